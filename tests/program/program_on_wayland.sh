#!/usr/bin/env bash
# Runs the built program natively on Wayland, through Qt's wayland platform: in weston, nested as a window
# in a private X desktop so that xdotool can type into it (weston hands the keys on to the focused
# Wayland window). The program is read through the accessibility bus as on X (atspi_reads_program.py:
# both windows by their titles, one grading typed and read back, Exit with status 0); the program's own
# Wayland requests show which titles and which app id reached the compositor.
#
#   program_on_wayland.sh PROGRAM APP_ID PROGRAM_FACTS     PROGRAM_FACTS: the build's program-facts.sh
set -euo pipefail

program=$1
here=$(dirname "$0")
app_id=$2
# weston names its X window only in UTF-8, which xdotool cannot search by; its class serves instead.
compositor_class='^Weston Compositor$'

# shellcheck source=scripts/lib/desktop.sh source-path=SCRIPTDIR/../..
source "$here/../../scripts/lib/desktop.sh"
# Sets the windows' titles.
welcome_title='' grader_title=''
# shellcheck source=/dev/null
source "$3"

require_tools Xvfb openbox wmctrl xdotool weston
skip_unless_atspi_readable
compgen -G '/usr/lib/*/qt6/plugins/platforms/libqwayland-generic.so' >/dev/null \
    || { echo "SKIP: Qt's Wayland platform is missing: scripts/setup.sh test installs qt6-wayland"; exit 77; }

work=$(mktemp -d "${TMPDIR:-/tmp}/program-on-wayland.XXXXXX")
weston_pid=

cleanup() {
    if [ -n "$weston_pid" ]; then
        kill "$weston_pid" 2>/dev/null || true
        wait "$weston_pid" 2>/dev/null || true
    fi
    session_bus_stop
    desktop_stop
    rm -rf "$work"
}
trap cleanup EXIT
trap 'exit 130' INT TERM

fail() {
    echo "FAIL: $*" >&2
    if [ -s "$work/weston.log" ]; then
        echo "--- weston's log ---" >&2
        cat "$work/weston.log" >&2
    fi
    exit 1
}

desktop_start "$work" || fail "no X desktop to run on"
session_bus_start "$work" || fail "no session bus"

# Pixman draws without a GPU, which neither Xvfb nor a build machine has.
weston --backend=x11-backend.so --use-pixman --socket=wayland-test --idle-time=0 \
    --log="$work/weston.log" >"$work/weston.out" 2>&1 &
weston_pid=$!
compositor=
compositor_shown() {
    compositor=$(xdotool search --onlyvisible --class "$compositor_class" 2>/dev/null | head -n 1)
    [ -n "$compositor" ] && [ -S "$XDG_RUNTIME_DIR/wayland-test" ]
}
desktop_await "$weston_pid" weston "$work/weston.out" compositor_shown || fail "weston did not start"
# The X keyboard focus must be on weston's window for xdotool's keys to reach it.
wait_until 5000 has_keyboard_focus "$compositor" || fail "weston's window did not get the keyboard focus"

export QT_QPA_PLATFORM=wayland WAYLAND_DISPLAY=wayland-test
# Qt otherwise serves the accessibility bus only once a screen reader says it is running.
export QT_LINUX_ACCESSIBILITY_ALWAYS_ON=1
# libwayland then logs each request the program sends to the compositor.
export WAYLAND_DEBUG=client

if ! "$atspi_python" "$here/atspi_reads_program.py" "$program" "$work/program.log"; then
    echo "--- the program's output, less its Wayland requests ---" >&2
    grep -v '^\[[0-9. ]*\] ' "$work/program.log" >&2 || true
    fail "read through the accessibility bus on Wayland"
fi

# Each window's title in the order first set, then each app id sent.
requested() {
    sed -n "s/^.*-> xdg_toplevel@[0-9]*\.$1(\"\(.*\)\")\$/\1/p" "$work/program.log"
}
titles=$(requested set_title | awk '!seen[$0]++')
expected_titles=$(printf '%s\n' "$welcome_title" "$grader_title")
[ "$titles" = "$expected_titles" ] || fail "the windows' titles were, in order: $titles"
app_ids=$(requested set_app_id)
if [ "$(wc -l <<<"$app_ids")" -lt 2 ] || grep -qvx "$app_id" <<<"$app_ids"; then
    fail "expected the app id $app_id for both windows; sent: $app_ids"
fi
echo PASS
