# shellcheck shell=bash disable=SC2034 # the titles and places are for the scripts that source this file
# Sourced by the scripts that run the built program on a real X desktop: its whole-program test, the
# screenshots and the start-up benchmark. Starts a private Xvfb on a free display with openbox as the
# window manager, so windows get title bars, focus and polite close requests as on a user's desktop.
#
#   desktop_start WORK_DIR [bare]
#                              start both, export DISPLAY and the Qt settings; logs go to WORK_DIR. Exits
#                              with status 77 (skipped) when a tool is missing. With "bare", Xvfb alone:
#                              no window manager moves the X focus, which stays where the caller puts it.
#   desktop_stop               end both (safe to call twice, and when desktop_start failed half-way)
#   window_id TITLE            ids of the mapped windows titled exactly TITLE, one per line
#   wait_for_window TITLE TIMEOUT_MS PID
#                              the id of the window titled TITLE once it is mapped; on failure (timed out,
#                              PID ended first, more than one such window) the reason, and status 1
#   type_scores SCORE...       types the scores into the focused box onwards, Tab between them
#   click_at WINDOW X Y        clicks the left button at X,Y in WINDOW's client area
#   now_ms                     wall-clock milliseconds, without starting a process
#   session_bus_start WORK_DIR a private D-Bus session bus for the desktop, exported to the programs
#                              started after it; the accessibility bus starts on it when asked for
#   session_bus_stop           end it, and with it the accessibility bus (safe to call twice)
#   skip_unless_atspi_readable ends the calling test as skipped (status 77, as require_tools does)
#                              unless the accessibility bus can be started and read with $atspi_python

welcome_title='Welcome to Tarnwick Grader'
grader_title='Tarnwick Grader'
# Centres of the grading window's buttons, in its client area.
compute_button=(56 208)
exit_button=(264 208)

desktop_screen=1024x768x24
desktop_xvfb_pid=
desktop_wm_pid=
session_bus_pid=
# Debian's own interpreter, for which python3-gi installs the Atspi bindings, whichever python3 comes
# first on PATH.
atspi_python=/usr/bin/python3

now_ms() {
    local micros=${EPOCHREALTIME/./}
    echo $((micros / 1000))
}

# Waits until CHECK... succeeds while PID runs, for 10 s at most; otherwise shows NAME's LOG.
desktop_await() {
    local pid=$1 name=$2 log=$3 deadline=$(($(now_ms) + 10000))
    shift 3
    until "$@"; do
        if ! kill -0 "$pid" 2>/dev/null || [ "$(now_ms)" -gt "$deadline" ]; then
            echo "$name did not start:" >&2
            cat "$log" >&2
            return 1
        fi
        sleep 0.05
    done
}

window_manager_running() {
    wmctrl -m >/dev/null 2>&1
}

# shellcheck source=scripts/lib/require_tools.sh
source "$(dirname "${BASH_SOURCE[0]}")/require_tools.sh"

desktop_start() {
    local dir=$1 bare=${2:-}
    require_tools Xvfb xdotool import compare
    [ "$bare" = bare ] || require_tools openbox wmctrl

    # Xvfb writes the display number it picked to the descriptor once it accepts connections. It would
    # reset whenever its last client leaves, turning away whoever connects meanwhile; with no window
    # manager to stay connected, each xdotool that ends would leave it so.
    Xvfb -displayfd 3 -nolisten tcp -noreset -screen 0 "$desktop_screen" 3>"$dir/display" >"$dir/xvfb.log" 2>&1 &
    desktop_xvfb_pid=$!
    desktop_await "$desktop_xvfb_pid" Xvfb "$dir/xvfb.log" test -s "$dir/display" || return 1
    DISPLAY=":$(cat "$dir/display")"
    export DISPLAY

    if [ "$bare" != bare ]; then
        openbox --sm-disable >"$dir/openbox.log" 2>&1 &
        desktop_wm_pid=$!
        desktop_await "$desktop_wm_pid" "openbox on $DISPLAY" "$dir/openbox.log" window_manager_running || return 1
    fi

    export QT_QPA_PLATFORM=xcb
    # Qt wants a private runtime directory; a desktop session would provide one.
    export XDG_RUNTIME_DIR="$dir/runtime"
    mkdir -m 0700 "$XDG_RUNTIME_DIR"
    export LC_ALL=C.UTF-8
}

desktop_stop() {
    local pid
    for pid in "$desktop_wm_pid" "$desktop_xvfb_pid"; do
        [ -n "$pid" ] || continue
        kill "$pid" 2>/dev/null || true
        wait "$pid" 2>/dev/null || true
    done
    desktop_wm_pid=
    desktop_xvfb_pid=
}

window_id() {
    xdotool search --onlyvisible --name "^$1\$" 2>/dev/null || true
}

wait_for_window() {
    local title=$1 timeout=$2 pid=$3 deadline=$(($(now_ms) + $2)) id
    while :; do
        id=$(window_id "$title")
        if [ -n "$id" ]; then
            if [ "$(wc -l <<<"$id")" -ne 1 ]; then
                echo "more than one window titled \"$title\""
                return 1
            fi
            echo "$id"
            return
        fi
        if ! kill -0 "$pid" 2>/dev/null; then
            echo "the program ended before a window titled \"$title\" appeared"
            return 1
        fi
        if [ "$(now_ms)" -gt "$deadline" ]; then
            echo "no window titled \"$title\" appeared within $timeout ms"
            return 1
        fi
        sleep 0.05
    done
}

type_scores() {
    local score first=1
    for score in "$@"; do
        [ -n "$first" ] || xdotool key Tab
        first=
        xdotool type --delay 20 "$score"
    done
}

click_at() {
    xdotool mousemove --window "$1" "$2" "$3" click 1
}

skip_unless_atspi_readable() {
    require_tools dbus-daemon /usr/libexec/at-spi-bus-launcher "$atspi_python"
    "$atspi_python" -c 'import gi; gi.require_version("Atspi", "2.0")' 2>/dev/null \
        || { echo "SKIP: the Atspi bindings for $atspi_python are missing: scripts/setup.sh test installs them"; exit 77; }
}

# Started after desktop_start, so that the services it starts, the accessibility bus among them, live on
# this desktop and keep their sockets in its private runtime directory, apart from any other session.
session_bus_start() {
    local dir=$1
    dbus-daemon --session --nofork --print-address=3 3>"$dir/session-bus" >"$dir/session-bus.log" 2>&1 &
    session_bus_pid=$!
    desktop_await "$session_bus_pid" "the session bus" "$dir/session-bus.log" test -s "$dir/session-bus" || return 1
    DBUS_SESSION_BUS_ADDRESS=$(head -n 1 "$dir/session-bus")
    export DBUS_SESSION_BUS_ADDRESS
}

session_bus_stop() {
    [ -n "$session_bus_pid" ] || return 0
    kill "$session_bus_pid" 2>/dev/null || true
    wait "$session_bus_pid" 2>/dev/null || true
    session_bus_pid=
}
