#!/usr/bin/env bash
# Checks the Debian package as a distribution and a user's machine would see it: lintian, informational
# tags included, reports no error, no warning and no hardening tag; the dependencies name the Qt 6
# libraries and nothing for SVG; the AppStream release is the package's version, dated like its
# changelog; and the program unpacked from the package starts under a real X server with the xcb
# platform, without loading Qt SVG.
#
#   check_package.sh PACKAGE_DIR PROGRAM_FACTS        PROGRAM_FACTS: the build's program-facts.sh
set -euo pipefail

# shellcheck source=scripts/lib/desktop.sh source-path=SCRIPTDIR/../..
source "$(dirname "$0")/../../scripts/lib/desktop.sh"
# Sets the welcome window's title.
welcome_title=''
# shellcheck source=/dev/null
source "$2"
# shellcheck source=tests/packaging/find_package.sh source-path=SCRIPTDIR/../..
source "$(dirname "$0")/find_package.sh"
require_tools dpkg-deb dpkg-parsechangelog lintian

package=$(find_package "$1")
work=$(mktemp -d)
program_pid=

cleanup() {
    [ -z "$program_pid" ] || kill "$program_pid" 2>/dev/null || true
    desktop_stop
    rm -rf "$work"
}
trap cleanup EXIT

fail() {
    echo "FAIL: $*" >&2
    exit 1
}

lintian -I "$package" >"$work/lintian" 2>&1 || true
cat "$work/lintian"
if grep -E '^[EW]: |hardening' "$work/lintian" >&2; then
    fail "lintian reports the tags above"
fi
grep -Eq '^[EWIPX]: |^N: ' "$work/lintian" || [ ! -s "$work/lintian" ] || fail "lintian did not run"

depends=$(dpkg-deb -f "$package" Depends)
# Debian 13's move to 64-bit time renamed some libraries' packages with a "t64" suffix.
for library in libqt6core6 libqt6gui6 libqt6widgets6; do
    grep -Eq "\b$library(t64)?\b" <<<"$depends" || fail "the package does not depend on $library: $depends"
done
if grep -qi 'svg' <<<"$depends"; then
    fail "the package depends on an SVG library, which the program does not use: $depends"
fi

dpkg-deb -x "$package" "$work/root"
metainfo=$(find "$work/root/usr/share/metainfo" -name '*.metainfo.xml')
release=$(grep -o '<release [^>]*>' "$metainfo")
version=$(dpkg-deb -f "$package" Version)
released=$(date -u -d "$(zcat "$work/root/usr/share/doc/tarnwick-grader/changelog.gz" | dpkg-parsechangelog -l- -S Date)" +%F)
[ "$release" = "<release version=\"$version\" date=\"$released\">" ] ||
    fail "the AppStream release $release is not version $version of $released"

desktop_start "$work"
"$work/root/usr/bin/tarnwick-grader" >"$work/program.log" 2>&1 &
program_pid=$!
if ! welcome=$(wait_for_window "$welcome_title" 5000 "$program_pid"); then
    cat "$work/program.log" >&2
    fail "the packaged program: $welcome"
fi
# The window icon is drawn from PNG files built into the program, so nothing for SVG is loaded.
if grep -iE 'svg' "/proc/$program_pid/maps" >&2; then
    fail "the program loaded an SVG library or plugin (above) to start"
fi
wmctrl -i -c "$welcome"
wait "$program_pid"
program_pid=
echo "$(basename "$package"): lintian -I clean, depends on Qt 6 but not Qt SVG, AppStream release" \
    "$version of $released, starts from the unpacked package without SVG"
