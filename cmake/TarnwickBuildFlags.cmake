# Flags every target is built with, besides the warnings: Debian's hardening, and build paths kept out of
# the binaries. Included once from the top-level CMakeLists.txt, before any target is made.

# The same hardening as Debian's own packages: stack protector, fortified C library calls, format-string
# checks, read-only relocations bound at start. Asked of dpkg-buildflags, so it follows Debian's
# defaults and a packager's DEB_*_MAINT_* settings; without dpkg-dev the build is simply not hardened.
# The build type keeps choosing optimisation and debug info, so dpkg-buildflags' -g -O2 are left out.
# The sanitizer presets turn it off: fortified calls run checks of their own in place of the ones
# AddressSanitizer intercepts, and _FORTIFY_SOURCE wants an optimised build.
option(TARNWICK_HARDENING "Compile and link with Debian's hardening flags (from dpkg-buildflags)" ON)

if(TARNWICK_HARDENING)
    find_program(TARNWICK_DPKG_BUILDFLAGS dpkg-buildflags)
    if(TARNWICK_DPKG_BUILDFLAGS)
        foreach(kind CPPFLAGS CXXFLAGS LDFLAGS)
            execute_process(
                COMMAND ${CMAKE_COMMAND} -E env
                    "DEB_BUILD_MAINT_OPTIONS=hardening=+all reproducible=-fixfilepath,-fixdebugpath"
                    "DEB_CXXFLAGS_MAINT_STRIP=-g -O2"
                    ${TARNWICK_DPKG_BUILDFLAGS} --get ${kind}
                OUTPUT_VARIABLE flags
                OUTPUT_STRIP_TRAILING_WHITESPACE
                COMMAND_ERROR_IS_FATAL ANY)
            separate_arguments(flags UNIX_COMMAND "${flags}")
            if(kind STREQUAL LDFLAGS)
                add_link_options(${flags})
            else()
                add_compile_options(${flags})
            endif()
            list(APPEND hardening_flags ${flags})
        endforeach()
        message(STATUS "Hardening from dpkg-buildflags: ${hardening_flags}")
    else()
        tarnwick_leave_out(dpkg-buildflags "building without Debian's hardening flags")
    endif()
endif()

# Source and build paths are replaced in debug info and __FILE__, so that clones at different paths
# build identical binaries. The build folder needs its own map only when it lies outside the sources.
add_compile_options("-ffile-prefix-map=${PROJECT_SOURCE_DIR}=.")
cmake_path(IS_PREFIX PROJECT_SOURCE_DIR "${PROJECT_BINARY_DIR}" build_inside_sources)
if(NOT build_inside_sources)
    add_compile_options("-ffile-prefix-map=${PROJECT_BINARY_DIR}=build")
endif()
