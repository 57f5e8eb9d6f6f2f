#!/usr/bin/env bash
# Sets up what is missing, checks the sources' layout, then builds and runs the whole test suite: once as
# shipped, once under AddressSanitizer and UndefinedBehaviorSanitizer, and once more replaying the fuzzing
# corpus. Every preset runs even when one before it fails, so that one run shows all that is wrong.
# Needs no display: window tests run offscreen, whole-program tests start their own X server.
#
# The set-up has installed everything the suite needs, so here every test must run: a test group left out
# when the build is configured, or a test that skips itself, fails the run, naming what is missing and
# the Debian package that brings it. A plain ctest elsewhere, as in a packager's build without the
# desktop's tools, still skips what it cannot run.
set -euo pipefail
cd "$(dirname "$0")/.."

scripts/setup.sh test
jobs=$(nproc)
# Read by CMake (cmake/TarnwickTestNeeds.cmake) and by the tests that could otherwise skip.
export TARNWICK_REQUIRE_EVERY_TEST=1

# Runs PRESET's tests; fails also when ctest reports a test that did not run, whatever made it skip.
run_tests() {
    local preset=$1 log status=0 not_run
    log=$(mktemp)
    ctest --preset "$preset" -j "$jobs" | tee "$log" || status=$?
    # ctest lists them after this line, one a line, each indented with a tab.
    not_run=$(sed -n '/^The following tests did not run:/,/^[^[:space:]]/{/^[[:space:]]/p}' "$log")
    rm -f "$log"
    if [ -n "$not_run" ]; then
        echo "FAIL: these $preset tests did not run, and every test must here:" >&2
        echo "$not_run" >&2
        status=1
    fi
    return "$status"
}

failed=()
scripts/check-style.sh || failed+=(style)
for preset in default asan fuzz; do
    echo "=== $preset ==="
    cmake --preset "$preset" >/dev/null &&
        cmake --build --preset "$preset" -j "$jobs" &&
        run_tests "$preset" ||
        failed+=("$preset")
done

if [ ${#failed[@]} -gt 0 ]; then
    echo "=== failed: ${failed[*]} ===" >&2
    exit 1
fi
