# The release the AppStream metadata and the manual page name: the project's version, dated by the
# newest entry of debian/changelog, which must be for that version. The project is its own upstream and
# keeps that one changelog. Sets TARNWICK_RELEASE_DATE (YYYY-MM-DD).
set(changelog "${PROJECT_SOURCE_DIR}/debian/changelog")
set_property(DIRECTORY "${PROJECT_SOURCE_DIR}" APPEND PROPERTY CMAKE_CONFIGURE_DEPENDS "${changelog}")

file(STRINGS "${changelog}" newest_heading LIMIT_COUNT 1)
if(NOT newest_heading MATCHES "^tarnwick-grader \\(([^)]+)\\)")
    message(FATAL_ERROR "${changelog} does not start with a tarnwick-grader entry")
endif()
if(NOT CMAKE_MATCH_1 STREQUAL PROJECT_VERSION)
    message(FATAL_ERROR "${changelog}'s newest entry is for ${CMAKE_MATCH_1}, the project is ${PROJECT_VERSION}")
endif()

# The entry's trailer, as Debian writes it: " -- Name <address>  Sun, 13 Dec 2026 09:00:00 +0000".
file(STRINGS "${changelog}" newest_trailer REGEX "^ -- " LIMIT_COUNT 1)
if(NOT newest_trailer MATCHES ", ([0-9]?[0-9]) ([A-Z][a-z][a-z]) ([0-9][0-9][0-9][0-9]) ")
    message(FATAL_ERROR "${changelog}'s newest entry carries no date: ${newest_trailer}")
endif()
set(day "${CMAKE_MATCH_1}")
set(month_name "${CMAKE_MATCH_2}")
set(year "${CMAKE_MATCH_3}")
set(months Jan Feb Mar Apr May Jun Jul Aug Sep Oct Nov Dec)
list(FIND months "${month_name}" month_index)
if(month_index EQUAL -1)
    message(FATAL_ERROR "${changelog}: no such month: ${month_name}")
endif()
math(EXPR month "${month_index} + 1")
string(REGEX REPLACE "^([0-9])$" "0\\1" month "${month}")
string(REGEX REPLACE "^([0-9])$" "0\\1" day "${day}")
set(TARNWICK_RELEASE_DATE "${year}-${month}-${day}")
