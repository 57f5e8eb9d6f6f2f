# The warnings every target of the program, its tests, benchmarks and fuzzers is compiled with.
# Included once from the top-level CMakeLists.txt, before any target is made.
add_compile_options(-Wall -Wextra -Wpedantic -Wconversion -Wshadow)
