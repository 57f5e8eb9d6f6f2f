# Flags every target is built with, besides the warnings: hardening, and build paths kept out of the
# binaries. Included once from the top-level CMakeLists.txt, before any target is made.

# A plain build hardens the program with what GCC and Clang give on any distribution: a position-
# independent executable, the stack protector, fortified C library calls where the build optimises,
# and relocations read-only after start and all bound at start. A distribution that passes its own
# hardening flags in CXXFLAGS and LDFLAGS turns this off, as debian/rules does, so that they are not
# given twice. The sanitizer presets turn it off too: fortified calls run checks of their own in place of
# the ones AddressSanitizer intercepts.
option(TARNWICK_HARDENING "Compile and link with the compilers' own hardening flags" ON)

if(TARNWICK_HARDENING)
    include(CheckPIESupported)
    check_pie_supported(LANGUAGES CXX)
    set(CMAKE_POSITION_INDEPENDENT_CODE ON)
    add_compile_options(-fstack-protector-strong
        # The C library checks fortified calls only in an optimised build, and warns in any other.
        "$<$<CONFIG:Release,RelWithDebInfo,MinSizeRel>:-D_FORTIFY_SOURCE=2>")
    add_link_options(LINKER:-z,relro LINKER:-z,now)
endif()

# Source and build paths are replaced in debug info and __FILE__, so that clones at different paths
# build identical binaries. The build folder needs its own map only when it lies outside the sources.
add_compile_options("-ffile-prefix-map=${PROJECT_SOURCE_DIR}=.")
cmake_path(IS_PREFIX PROJECT_SOURCE_DIR "${PROJECT_BINARY_DIR}" build_inside_sources)
if(NOT build_inside_sources)
    add_compile_options("-ffile-prefix-map=${PROJECT_BINARY_DIR}=build")
endif()
