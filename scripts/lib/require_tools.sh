# shellcheck shell=bash
# Sourced by the test scripts. A test that cannot run because a tool is missing is skipped, not failed:
# status 77, which the tests' CMake files declare as their SKIP_RETURN_CODE, with the reason.
#
#   require_tools TOOL...      skip unless every TOOL is on PATH

require_tools() {
    local tool
    for tool in "$@"; do
        if ! command -v "$tool" >/dev/null; then
            echo "SKIP: $tool is not installed (scripts/setup.sh test installs it)"
            exit 77
        fi
    done
}
