# What the build does when something a test group needs is missing. A packager's build without it leaves
# the group out with a word; scripts/test.sh, which has just installed everything the suite needs, sets
# TARNWICK_REQUIRE_EVERY_TEST in the environment, and there a group left out is an error, as every test
# must run. The Debian packages that bring each need are named in scripts/lib/test_needs.txt, which the
# test scripts read too.

# Sets OUT_VAR to the packages test_needs.txt names for NEED.
function(tarnwick_packages_of need out_var)
    file(STRINGS "${PROJECT_SOURCE_DIR}/scripts/lib/test_needs.txt" lines REGEX "^[^#]")
    foreach(line IN LISTS lines)
        if(line MATCHES "^([^ \t]+)[ \t]+(.+)$" AND CMAKE_MATCH_1 STREQUAL need)
            set(${out_var} "${CMAKE_MATCH_2}" PARENT_SCOPE)
            return()
        endif()
    endforeach()
    message(FATAL_ERROR "scripts/lib/test_needs.txt names no package that brings ${need}")
endfunction()

# For want of NEED, WHAT is left out: says so, or stops under TARNWICK_REQUIRE_EVERY_TEST.
function(tarnwick_leave_out need what)
    tarnwick_packages_of(${need} packages)
    set(reason "${need} not found: ${what}; install Debian's ${packages} (scripts/setup.sh test does)")
    if(NOT "$ENV{TARNWICK_REQUIRE_EVERY_TEST}" STREQUAL "")
        message(FATAL_ERROR "${reason}. Not left out, as TARNWICK_REQUIRE_EVERY_TEST asks every test to run.")
    endif()
    message(STATUS "${reason}")
endfunction()
