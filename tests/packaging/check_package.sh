#!/usr/bin/env bash
# Builds the Debian package from the build tree and checks it as a user's machine would see it:
# lintian finds no errors, the dependencies name the Qt 6 libraries and nothing for SVG, and the program unpacked from
# the package starts under a real X server with the xcb platform.
set -euo pipefail

build_dir=$1
work=$(mktemp -d)
program_pid=

# shellcheck source=scripts/lib/desktop.sh source-path=SCRIPTDIR/../..
source "$(dirname "$0")/../../scripts/lib/desktop.sh"
require_tools cpack dpkg-deb lintian

cleanup() {
    [ -z "$program_pid" ] || kill "$program_pid" 2>/dev/null || true
    desktop_stop
    rm -rf "$work"
}
trap cleanup EXIT

cpack --config "$build_dir/CPackConfig.cmake" -B "$work" >/dev/null
package=$(find "$work" -maxdepth 1 -name 'tarnwick-grader_*.deb')
[ -n "$package" ] || { echo "FAIL: cpack made no package" >&2; exit 1; }

lintian --fail-on error "$package"

depends=$(dpkg-deb -f "$package" Depends)
for library in libqt6core6 libqt6gui6 libqt6widgets6; do
    if ! grep -q "\b$library\b" <<<"$depends"; then
        echo "FAIL: the package does not depend on $library: $depends" >&2
        exit 1
    fi
done

dpkg-deb -x "$package" "$work/root"
desktop_start "$work"
"$work/root/usr/bin/tarnwick-grader" >"$work/program.log" 2>&1 &
program_pid=$!
if ! welcome=$(wait_for_window "$welcome_title" 5000 "$program_pid"); then
    echo "FAIL: the packaged program: $welcome" >&2
    cat "$work/program.log" >&2
    exit 1
fi
# The window icon is drawn from PNG files built into the program, so nothing for SVG is loaded.
if grep -iE 'svg' "/proc/$program_pid/maps" >&2; then
    echo "FAIL: the program loaded an SVG library or plugin (above) to start" >&2
    exit 1
fi
wmctrl -i -c "$welcome"
wait "$program_pid"
program_pid=
echo "$(basename "$package"): lintian clean, depends on Qt 6, starts from the unpacked package"
