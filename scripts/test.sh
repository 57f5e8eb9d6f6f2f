#!/usr/bin/env bash
# Sets up what is missing, checks the sources' layout, then builds and runs the whole test suite: once as
# shipped, once under AddressSanitizer and UndefinedBehaviorSanitizer, and once more replaying the fuzzing
# corpus.
# Needs no display: window tests run offscreen, whole-program tests start their own X server.
set -euo pipefail
cd "$(dirname "$0")/.."

scripts/setup.sh test
scripts/check-style.sh
jobs=$(nproc)

for preset in default asan fuzz; do
    echo "=== $preset ==="
    cmake --preset "$preset" >/dev/null
    cmake --build --preset "$preset" -j "$jobs"
    ctest --preset "$preset" -j "$jobs"
done
