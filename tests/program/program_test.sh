#!/usr/bin/env bash
# Runs the built program as a user does, on a private desktop made for CASE, and checks it with
# drive_program.py, which says what each case does. This is what the offscreen window tests cannot see:
# a platform or image plugin missing at run time, a window that never maps, focus that is not where the
# user starts typing, a screen reader that hears something else than the screen shows.
#
#   program_test.sh CASE PROGRAM WELCOME_PICTURE APP_ID [BOUND_S]
#
# BOUND_S (100 unless given) bounds the driver's part in seconds, short of the test's own time-out.
#
#   grading, style-sheet, keyboard, early-close, large-font, launch-x
#             Xvfb with openbox as the window manager
#   wayland, launch-wayland
#             weston, nested as a window in an Xvfb of its own so that xdotool can type into it (weston
#             hands the keys on to the focused Wayland window), and Qt's wayland platform
#   orca      Xvfb with openbox, and the Orca screen reader following the program; Orca's speech goes
#             nowhere, as it has no speech server, and every utterance is read from its debug log
#   large-text, large-text-x, large-text-kde, large-text-font-change, appearance, appearance-x
#             GNOME's settings in GSettings (dconf), handed to applications by the real desktop portal
#             (xdg-desktop-portal with its GTK backend) on the session bus: on Wayland as in the wayland
#             case, and, for the cases named -x, on X (Xvfb with openbox)
#
# Each desktop has a private session bus, so the accessibility bus that starts on it is the test's alone.
set -euo pipefail

case_name=$1
program=$2
welcome_picture=$3
app_id=$4
bound_s=${5:-100}
here=$(dirname "$0")

# shellcheck source=scripts/lib/desktop.sh source-path=SCRIPTDIR/../..
source "$here/../../scripts/lib/desktop.sh"

work=$(mktemp -d "${TMPDIR:-/tmp}/program-$case_name.XXXXXX")
weston_pid=
compositor=
orca_pid=

process_ended() {
    ! kill -0 "$1" 2>/dev/null
}

cleanup() {
    if [ -n "$orca_pid" ]; then
        kill "$orca_pid" 2>/dev/null || true
        # Orca says goodbye on the accessibility bus first; a stuck Orca must not hold up the test.
        wait_until 10000 process_ended "$orca_pid" || kill -KILL "$orca_pid" 2>/dev/null || true
        wait "$orca_pid" 2>/dev/null || true
    fi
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

show_logs() {
    if [ -n "$compositor" ]; then
        # Keys reach the program only through weston's X window and then its keyboard focus.
        echo "X keyboard focus: window $(xdotool getwindowfocus 2>&1), weston's window: $compositor" >&2
        echo "--- the Wayland keyboard focus the program was given ---" >&2
        grep -E 'wl_keyboard[@#][0-9]+\.(enter|leave)\(|xdg_toplevel[@#][0-9]+\.configure\(' \
            "$work/program.log" >&2 || true
        echo "--- the program's output, less its Wayland requests ---" >&2
        grep -v '^\[[0-9. ]*\] ' "$work/program.log" >&2 || true
    elif [ -s "$work/program.log" ]; then
        echo "--- the program's output ---" >&2
        cat "$work/program.log" >&2
    fi
    local log
    for log in weston.log orca.out other.log; do
        if [ -s "$work/$log" ]; then
            echo "--- $log ---" >&2
            cat "$work/$log" >&2
        fi
    done
}

fail() {
    echo "FAIL ($case_name): $*" >&2
    show_logs
    exit 1
}

# Qt's platform plugins: where QT_PLUGIN_PATH adds some, where qtpaths6 says Qt keeps them, and Debian's
# places for when qtpaths6 (a development tool) is missing.
wayland_platform_plugin() {
    local dirs=() looked=() dir plugin
    IFS=: read -ra dirs <<<"${QT_PLUGIN_PATH:-}"
    dir=$(qtpaths6 --query QT_INSTALL_PLUGINS 2>/dev/null) && dirs+=("$dir")
    dirs+=(/usr/lib/*/qt6/plugins)
    for dir in "${dirs[@]}"; do
        [[ " ${looked[*]} " != *" $dir "* ]] || continue
        looked+=("$dir")
        # Its name changes between Qt releases (libqwayland-generic.so and libqwayland-egl.so in Qt 6.4
        # and 6.8, libqwayland.so later); any of them runs the program on Wayland.
        for plugin in "$dir"/platforms/libqwayland*.so; do
            [ -e "$plugin" ] && echo "$plugin" && return
        done
    done
    # Where it looked, for the reason it cannot run.
    echo "${looked[*]}"
    return 1
}

# No window manager: weston's window is the X server's only window, and the X focus, once put on it,
# stays there. Weston keeps the keyboard away from all its windows when its X window loses the X focus
# and gets it back, however briefly (as when a window manager refocuses it), so the window it had
# activated stays inactive and no key reaches the program.
start_weston() {
    # weston names its X window only in UTF-8, which xdotool cannot search by; its class serves instead.
    local compositor_class='^Weston Compositor$'
    compositor_shown() {
        compositor=$(xdotool search --onlyvisible --class "$compositor_class" 2>/dev/null | head -n 1)
        [ -n "$compositor" ] && [ -S "$XDG_RUNTIME_DIR/wayland-test" ]
    }
    # Pixman draws without a GPU, which neither Xvfb nor a build machine has.
    weston --backend=x11-backend.so --use-pixman --socket=wayland-test --idle-time=0 \
        --log="$work/weston.log" >"$work/weston.out" 2>&1 &
    weston_pid=$!
    desktop_await "$weston_pid" weston "$work/weston.out" compositor_shown || fail "weston did not start"
    # The X keyboard focus must be on weston's window for xdotool's keys to reach it.
    xdotool windowfocus --sync "$compositor" || fail "could not give weston's window the X keyboard focus"

    export QT_QPA_PLATFORM=wayland WAYLAND_DISPLAY=wayland-test
    # libwayland then logs each request the program sends to the compositor.
    export WAYLAND_DEBUG=client
}

# GNOME's settings in a home of their own, kept by dconf so that a change made with gsettings reaches the
# portal's backend, which reads them, and the desktop portal that hands them to applications.
start_gnome_settings_portal() {
    export XDG_CONFIG_HOME="$HOME/.config" XDG_DATA_HOME="$HOME/.local/share" XDG_CACHE_HOME="$HOME/.cache"
    export XDG_CURRENT_DESKTOP=GNOME GSETTINGS_BACKEND=dconf
    # Qt would give the program the GTK platform theme here wherever it is installed, as on most GNOME
    # desktops, and GTK's font with it: each case names its theme (qt6ct, in drive_program.py).
    mkdir -p "$XDG_CONFIG_HOME/xdg-desktop-portal" "$XDG_DATA_HOME" "$XDG_CACHE_HOME"
    # Portals from 1.18 on take their backends from portals.conf; earlier ones pick the backends whose
    # .portal file names the desktop in UseIn, as the GTK backend's names GNOME.
    printf '[preferred]\ndefault=gtk\n' >"$XDG_CONFIG_HOME/xdg-desktop-portal/portals.conf"
    # The bus starts the portal, its backend and dconf when first asked for them, with the environment it
    # was started with, which knows nothing of these. The backend, a GTK program, needs a display to start
    # at all.
    local wanted=(HOME XDG_CONFIG_HOME XDG_DATA_HOME XDG_CACHE_HOME XDG_RUNTIME_DIR XDG_CURRENT_DESKTOP
        GSETTINGS_BACKEND DISPLAY)
    [ -z "${WAYLAND_DISPLAY:-}" ] || wanted+=(WAYLAND_DISPLAY)
    dbus-update-activation-environment "${wanted[@]}" || fail "could not hand the session bus the environment"
}

start_orca() {
    export XDG_CONFIG_HOME="$HOME/.config" XDG_DATA_HOME="$HOME/.local/share" XDG_CACHE_HOME="$HOME/.cache"
    mkdir -p "$XDG_CONFIG_HOME" "$XDG_DATA_HOME" "$XDG_CACHE_HOME" "$work/orca" "$work/bin"

    # Speech stays on, so that Orca says everything it would, but no speech server is named or tried: what
    # Orca says goes to its debug log alone. Key echo is what the driver waits for before letting go of a key.
    cat >"$work/orca/user-settings.conf" <<'EOF'
{
    "general": {
        "enableSpeech": true,
        "speechServerFactory": "",
        "speechFactoryModules": [],
        "enableKeyEcho": true,
        "enableBraille": false,
        "enableSound": false
    },
    "profiles": {"default": {"profile": ["Default", "default"]}},
    "pronunciations": {},
    "keybindings": {}
}
EOF
    # Orca reads its user's customizations from the same folder. Its debug log is otherwise written in
    # blocks, and the last words before a pause would wait in Orca's buffer until it next spoke.
    cat >"$work/orca/orca-customizations.py" <<'EOF'
from orca import debug

if debug.debugFile:
    debug.debugFile.reconfigure(line_buffering=True)
EOF
    # Orca refuses to start while another Orca of the same user runs anywhere on the machine, such as one
    # another test or another desktop has started. Run in a session of its own, Orca looks for others in
    # that session only.
    cat >"$work/bin/pgrep" <<'EOF'
#!/bin/sh
exec /usr/bin/pgrep --session 0 "$@"
EOF
    chmod +x "$work/bin/pgrep"

    PATH="$work/bin:$PATH" setsid orca --user-prefs "$work/orca" --debug-file "$work/orca.log" \
        >"$work/orca.out" 2>&1 &
    orca_pid=$!
}

skip_unless_atspi_readable
case $case_name in
grading | style-sheet | keyboard) require_tools xdotool import compare ;;
early-close) require_tools xdotool wmctrl ;;
large-font) require_tools xdotool import convert fc-match qt6ct ;;
large-text-x) require_tools xdotool ;;
launch-x)
    require_tools xdotool
    "$atspi_python" -c 'import Xlib' 2>/dev/null || lacks python3-Xlib "the Xlib module for $atspi_python is missing"
    ;;
appearance-x) require_tools xdotool import ;;
wayland | launch-wayland | large-text | large-text-kde | large-text-font-change | appearance)
    require_tools Xvfb xdotool weston
    [ "$case_name" != launch-wayland ] || require_tools weston-clickdot
    searched=$(wayland_platform_plugin) ||
        lacks qt-wayland-platform "no Qt Wayland platform plugin (platforms/libqwayland*.so) in $searched"
    ;;
orca) require_tools xdotool xclip orca ;;
*) fail "unknown case" ;;
esac
[ "$case_name" != appearance ] || require_tools import
gnome_settings=
[[ $case_name != large-text* && $case_name != appearance* ]] || gnome_settings=yes
if [ -n "$gnome_settings" ]; then
    require_tools qt6ct gsettings gdbus dbus-update-activation-environment /usr/libexec/xdg-desktop-portal \
        /usr/libexec/xdg-desktop-portal-gtk /usr/libexec/dconf-service
    compgen -G "/usr/lib/*/gio/modules/libdconfsettings.so" >/dev/null ||
        lacks dconf-gsettings "GSettings cannot keep its settings in dconf (no libdconfsettings.so)"
fi
on_wayland=
case $case_name in
wayland | launch-wayland | large-text | large-text-kde | large-text-font-change | appearance) on_wayland=yes ;;
esac

if [ -n "$on_wayland" ]; then
    desktop_start "$work" bare || fail "no X server to run on"
else
    desktop_start "$work" || fail "no X desktop to run on"
fi
# A home of the test's own, so that none of the settings of the machine's user (a font, GNOME's Large Text)
# reaches the program or the services the bus starts for it, such as the desktop portal.
export HOME="$work/home"
mkdir -p "$HOME"
session_bus_start "$work" || fail "no session bus"
if [ -n "$on_wayland" ]; then
    start_weston
fi
if [ -n "$gnome_settings" ]; then
    start_gnome_settings_portal
fi
if [ "$case_name" = orca ]; then
    start_orca
else
    # Qt otherwise serves the accessibility bus only once a screen reader says it is running.
    export QT_LINUX_ACCESSIBILITY_ALWAYS_ON=1
fi

if ! "$atspi_python" "$here/drive_program.py" "$case_name" "$program" "$work" \
    --picture "$welcome_picture" --app-id "$app_id" --bound-s "$bound_s"; then
    show_logs
    exit 1
fi
echo "PASS ($case_name)"
