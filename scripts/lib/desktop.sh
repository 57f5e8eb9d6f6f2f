# shellcheck shell=bash
# Sourced by the scripts that run the built program on a real X desktop: its whole-program tests, the
# screenshots and the start-up benchmark. Starts a private Xvfb on a free display with openbox as the
# window manager, so windows get title bars, focus and polite close requests as on a user's desktop.
# What the scripts know of the program's windows, their titles and places, the build writes into a file
# of its own (program-facts.sh in the build tree).
#
#   desktop_start WORK_DIR [bare]
#                              start both, export DISPLAY and the Qt settings; logs go to WORK_DIR. Nothing
#                              of the desktop the caller runs on reaches the programs started on this one
#                              (see desktop_forget_callers_desktop). The test cannot run when a tool is
#                              missing (see require_tools.sh). With "bare", Xvfb alone: no window manager
#                              moves the X focus, which stays where the caller puts it.
#   desktop_stop               end both (safe to call twice, and when desktop_start failed half-way)
#   wait_until TIMEOUT_MS CHECK...
#                              runs CHECK... until it succeeds; status 1 if it has not within TIMEOUT_MS
#   window_id TITLE            ids of the mapped windows titled exactly TITLE, one per line
#   wait_for_window TITLE TIMEOUT_MS PID
#                              the id of the window titled TITLE once it is mapped; on failure (timed out,
#                              PID ended first, more than one such window) the reason, and status 1
#   has_keyboard_focus WINDOW  whether WINDOW is the active window
#   type_scores SCORE...       types the scores into the focused box onwards, Tab between them
#   centre_of PLACE            "X Y" of the centre of PLACE, "LEFT TOP WIDTH HEIGHT"
#   click_at WINDOW X Y        clicks the left button at X,Y in WINDOW's client area
#   click_on WINDOW PLACE      clicks the left button in the centre of PLACE in WINDOW's client area
#   now_ms                     wall-clock milliseconds, without starting a process
#   session_bus_start WORK_DIR a private D-Bus session bus for the desktop, exported to the programs
#                              started after it; the accessibility bus starts on it when asked for
#   session_bus_stop           end it, and with it the accessibility bus (safe to call twice)
#   skip_unless_atspi_readable ends the calling test as one that cannot run (see require_tools.sh) unless
#                              the accessibility bus can be started and read with $atspi_python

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

wait_until() {
    local deadline=$(($(now_ms) + $1))
    shift
    until "$@"; do
        [ "$(now_ms)" -le "$deadline" ] || return 1
        sleep 0.05
    done
}

# A check for wait_until that also stops the wait once PID has ended: awaited_met then tells whether
# CHECK... succeeded.
met_or_ended() {
    local pid=$1
    shift
    awaited_met=
    if "$@"; then
        awaited_met=yes
        return 0
    fi
    ! kill -0 "$pid" 2>/dev/null
}

# Waits until CHECK... succeeds while PID runs, for 10 s at most; otherwise shows NAME's LOG.
desktop_await() {
    local pid=$1 name=$2 log=$3
    shift 3
    if wait_until 10000 met_or_ended "$pid" "$@" && [ -n "$awaited_met" ]; then
        return 0
    fi
    echo "$name did not start:" >&2
    cat "$log" >&2
    return 1
}

window_manager_running() {
    wmctrl -m >/dev/null 2>&1
}

# shellcheck source=scripts/lib/require_tools.sh
source "$(dirname "${BASH_SOURCE[0]}")/require_tools.sh"

# The private desktop has no name, no session bus until session_bus_start, and Qt's own platform theme
# for no particular desktop (the "generic" one) with its default style and scale: whatever the desktop the
# caller runs on tells Qt programs is forgotten. A caller that plays a desktop names it afterwards.
desktop_forget_callers_desktop() {
    unset XDG_CURRENT_DESKTOP XDG_SESSION_DESKTOP XDG_SESSION_TYPE DESKTOP_SESSION KDE_FULL_SESSION \
        KDE_SESSION_VERSION GNOME_DESKTOP_SESSION_ID GTK_THEME WAYLAND_DISPLAY DBUS_SESSION_BUS_ADDRESS \
        QT_STYLE_OVERRIDE QT_SCALE_FACTOR QT_SCREEN_SCALE_FACTORS QT_ENABLE_HIGHDPI_SCALING \
        QT_SCALE_FACTOR_ROUNDING_POLICY QT_FONT_DPI QT_USE_PHYSICAL_DPI QT_WAYLAND_DECORATION \
        QT_WAYLAND_DISABLE_WINDOWDECORATION QT_IM_MODULE QT_ACCESSIBILITY QT_LINUX_ACCESSIBILITY_ALWAYS_ON \
        DESKTOP_STARTUP_ID XDG_ACTIVATION_TOKEN
    export QT_QPA_PLATFORMTHEME=generic
}

desktop_start() {
    local dir=$1 bare=${2:-}
    require_tools Xvfb xdotool import compare
    desktop_forget_callers_desktop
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

# Sets shown_id to the ids of the windows titled TITLE; succeeds if there is any.
window_shown() {
    shown_id=$(window_id "$1")
    [ -n "$shown_id" ]
}

wait_for_window() {
    local title=$1 timeout=$2 pid=$3
    if ! wait_until "$timeout" met_or_ended "$pid" window_shown "$title"; then
        echo "no window titled \"$title\" appeared within $timeout ms"
        return 1
    fi
    if [ -z "$awaited_met" ]; then
        echo "the program ended before a window titled \"$title\" appeared"
        return 1
    fi
    if [ "$(wc -l <<<"$shown_id")" -ne 1 ]; then
        echo "more than one window titled \"$title\""
        return 1
    fi
    echo "$shown_id"
}

has_keyboard_focus() {
    [ "$(xdotool getactivewindow 2>/dev/null || true)" = "$1" ]
}

type_scores() {
    local score first=1
    for score in "$@"; do
        [ -n "$first" ] || xdotool key Tab
        first=
        xdotool type --delay 20 "$score"
    done
}

centre_of() {
    local left top width height
    read -r left top width height <<<"$1"
    echo "$((left + width / 2)) $((top + height / 2))"
}

click_at() {
    xdotool mousemove --window "$1" "$2" "$3" click 1
}

click_on() {
    local x y
    read -r x y <<<"$(centre_of "$2")"
    click_at "$1" "$x" "$y"
}

skip_unless_atspi_readable() {
    require_tools dbus-daemon pkill /usr/libexec/at-spi-bus-launcher "$atspi_python"
    "$atspi_python" -c 'import gi; gi.require_version("Atspi", "2.0")' 2>/dev/null \
        || lacks python3-Atspi "the Atspi bindings for $atspi_python are missing"
}

# Started after desktop_start, so that the services it starts, the accessibility bus among them, live on
# this desktop and keep their sockets in its private runtime directory, apart from any other session.
session_bus_start() {
    local dir=$1
    # In a session of its own, which the services it starts join, so that they can be ended with it.
    setsid dbus-daemon --session --nofork --print-address=3 3>"$dir/session-bus" >"$dir/session-bus.log" 2>&1 &
    session_bus_pid=$!
    desktop_await "$session_bus_pid" "the session bus" "$dir/session-bus.log" test -s "$dir/session-bus" || return 1
    DBUS_SESSION_BUS_ADDRESS=$(head -n 1 "$dir/session-bus")
    export DBUS_SESSION_BUS_ADDRESS
}

session_ended() {
    ! pgrep -s "$1" >/dev/null
}

# Read from the mount table rather than asked of the folder: a file system whose process has ended
# without unmounting it cannot even be looked at, yet is still mounted.
not_mounted() {
    ! awk -v path="$1" '$2 == path { found = 1 } END { exit !found }' /proc/self/mounts
}

session_bus_stop() {
    [ -n "$session_bus_pid" ] || return 0
    local session=$session_bus_pid
    kill "$session_bus_pid" 2>/dev/null || true
    wait "$session_bus_pid" 2>/dev/null || true
    session_bus_pid=
    # The services the bus started (the accessibility bus, the desktop portals, dconf) would otherwise go
    # on a moment, writing into the desktop's folders while they are removed.
    pkill -TERM -s "$session" 2>/dev/null || true
    wait_until 5000 session_ended "$session" || pkill -KILL -s "$session" 2>/dev/null || true
    # The desktop portal starts the document portal, whose file system is mounted in the runtime directory
    # until it has seen the bus go; the directory cannot be removed before.
    local documents="${XDG_RUNTIME_DIR:-}/doc"
    wait_until 5000 not_mounted "$documents" || fusermount3 -u -z "$documents" 2>/dev/null || true
}
