# shellcheck shell=bash
# Sourced by the test scripts. A test that cannot run, because something it needs is missing, is skipped
# rather than failed where it is only a build without the desktop's tools: status 77, which the tests'
# CMake files declare as their SKIP_RETURN_CODE, with the reason. scripts/test.sh sets
# TARNWICK_REQUIRE_EVERY_TEST, having just installed everything the suite needs: there a missing need
# means something is broken, and the test fails instead (status 1).
#
#   require_tools TOOL...      cannot run unless every TOOL is on PATH, or is executable where its path
#                              says; each TOOL is a need named in test_needs.txt
#   lacks NEED REASON          cannot run for want of NEED, a name in scripts/lib/test_needs.txt, which
#                              says the Debian packages that bring it; REASON says what is missing
#   cannot_run REASON          ends the test as skipped, or as failed under TARNWICK_REQUIRE_EVERY_TEST

test_needs_file="$(dirname "${BASH_SOURCE[0]}")/test_needs.txt"

cannot_run() {
    if [ -n "${TARNWICK_REQUIRE_EVERY_TEST:-}" ]; then
        echo "FAIL: $1. Not skipped, as TARNWICK_REQUIRE_EVERY_TEST asks every test to run." >&2
        exit 1
    fi
    echo "SKIP: $1"
    exit 77
}

# The packages named beside NEED in test_needs.txt; status 1 when it names none. Read by the shell alone,
# as the tool that is missing may be any other.
packages_of() {
    local need packages
    while read -r need packages; do
        if [[ $need != \#* ]] && [ "$need" = "$1" ]; then
            echo "$packages"
            return 0
        fi
    done <"$test_needs_file"
    return 1
}

lacks() {
    local need=$1 reason=$2 packages
    if packages=$(packages_of "$need"); then
        cannot_run "$reason; install Debian's $packages (scripts/setup.sh test does)"
    else
        cannot_run "$reason, and scripts/lib/test_needs.txt names no package that brings $need"
    fi
}

require_tools() {
    local tool
    for tool in "$@"; do
        command -v "$tool" >/dev/null || lacks "$tool" "$tool is not installed"
    done
}
