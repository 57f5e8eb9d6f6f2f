# shellcheck shell=bash
# Sourced by the scripts that build the program for use rather than for its tests: run and
# screenshots. Run from the source tree's root.
#
#   build_release TARGET...    configures the release preset quietly and builds the TARGETs (all: what
#                              the preset builds by default) on every core

build_release() {
    cmake --preset release >/dev/null
    cmake --build --preset release -j "$(nproc)" --target "$@"
}
