#!/usr/bin/env bash
# Sets up what is missing, checks the sources' layout, then builds and runs the whole test suite: once as
# shipped, once under AddressSanitizer and UndefinedBehaviorSanitizer, and once more replaying the fuzzing
# corpus. Every preset runs even when one before it fails, so that one run shows all that is wrong.
# Needs no display: window tests run offscreen, whole-program tests start their own X server.
set -euo pipefail
cd "$(dirname "$0")/.."

scripts/setup.sh test
jobs=$(nproc)

failed=()
scripts/check-style.sh || failed+=(style)
for preset in default asan fuzz; do
    echo "=== $preset ==="
    cmake --preset "$preset" >/dev/null &&
        cmake --build --preset "$preset" -j "$jobs" &&
        ctest --preset "$preset" -j "$jobs" ||
        failed+=("$preset")
done

if [ ${#failed[@]} -gt 0 ]; then
    echo "=== failed: ${failed[*]} ===" >&2
    exit 1
fi
