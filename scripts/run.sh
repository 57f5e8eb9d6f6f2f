#!/usr/bin/env bash
# Sets up what is missing, builds the program and starts it.
set -euo pipefail
cd "$(dirname "$0")/.."
# shellcheck source=scripts/lib/build_release.sh source-path=SCRIPTDIR/..
source scripts/lib/build_release.sh

scripts/setup.sh run
build_release all

if [ -z "${DISPLAY:-}" ] && [ -z "${WAYLAND_DISPLAY:-}" ]; then
    echo "Tarnwick Grader is built (build/release/app/tarnwick-grader) but cannot start: no display is available (neither DISPLAY nor WAYLAND_DISPLAY is set)." >&2
    exit 1
fi
exec build/release/app/tarnwick-grader
