# shellcheck shell=bash
# Sourced by the packaging tests.
#
#   find_package DIR      the path of the one tarnwick-grader .deb in DIR; fails when there is none or
#                         more than one (a package of an earlier version left behind)

find_package() {
    local packages
    packages=$(find "$1" -maxdepth 1 -name 'tarnwick-grader_*.deb' | sort)
    if [ -z "$packages" ]; then
        echo "FAIL: no tarnwick-grader package in $1" >&2
        return 1
    fi
    if [ "$(wc -l <<<"$packages")" -ne 1 ]; then
        echo "FAIL: more than one tarnwick-grader package in $1: ${packages//$'\n'/ }" >&2
        return 1
    fi
    echo "$packages"
}
