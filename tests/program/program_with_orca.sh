#!/usr/bin/env bash
# Runs the built program on an X desktop with the Orca screen reader following it, and checks what Orca
# says while a user works the program from the keyboard (orca_hears_program.py drives it and says what is
# checked). Orca's speech goes nowhere: it has no speech server, so it needs no audio, and every
# utterance is read from its debug log. Orca, the program and the accessibility bus share a private
# session bus and a private home, apart from any other session and any settings of the user's.
#
#   program_with_orca.sh PROGRAM
set -euo pipefail

program=$1
here=$(dirname "$0")

# shellcheck source=scripts/lib/desktop.sh source-path=SCRIPTDIR/../..
source "$here/../../scripts/lib/desktop.sh"

require_tools Xvfb openbox xdotool xclip orca dbus-daemon /usr/libexec/at-spi-bus-launcher python3

work=$(mktemp -d "${TMPDIR:-/tmp}/program-with-orca.XXXXXX")
orca_pid=

orca_ended() {
    ! kill -0 "$orca_pid" 2>/dev/null
}

cleanup() {
    if [ -n "$orca_pid" ]; then
        kill "$orca_pid" 2>/dev/null || true
        # Orca says goodbye on the accessibility bus first; a stuck Orca must not hold up the test.
        wait_until 10000 orca_ended || kill -KILL "$orca_pid" 2>/dev/null || true
        wait "$orca_pid" 2>/dev/null || true
    fi
    session_bus_stop
    desktop_stop
    rm -rf "$work"
}
trap cleanup EXIT
trap 'exit 130' INT TERM

desktop_start "$work" || { echo "FAIL: no X desktop to run on" >&2; exit 1; }
session_bus_start "$work" || { echo "FAIL: no session bus" >&2; exit 1; }

export HOME="$work/home"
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

if ! python3 "$here/orca_hears_program.py" "$program" "$work/orca.log" "$work/program.log"; then
    for log in orca.out program.log; do
        echo "--- $log ---" >&2
        cat "$work/$log" >&2
    done
    exit 1
fi
echo PASS
