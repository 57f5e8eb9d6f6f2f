#!/usr/bin/env bash
# Sets up what is missing, builds the program and makes its Debian package in build/package.
set -euo pipefail
cd "$(dirname "$0")/.."

scripts/setup.sh package
cmake --preset release >/dev/null
cmake --build --preset release -j "$(nproc)"
cpack --config build/release/CPackConfig.cmake -B build/package
