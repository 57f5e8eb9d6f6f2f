#!/usr/bin/env bash
# Measures how long pasting a huge text into "Quiz 1" keeps the grading window from answering, and how
# much memory it costs. Runs the program on a private Xvfb under openbox, once per SIZE, fresh each time.
#
#   bench/paste/measure-paste.sh BUILD_DIR [SIZE...]     SIZE: characters, with an optional k or M
#                                                        (10^3, 10^6); defaults to 1M 10M 50M
#
# Per size: digits are put on the X clipboard (xclip), and once the grading window is up these steps run
# one after another, each timed by bench/paste/time_steps.py (how long until the window answers a
# _NET_WM_PING promptly again): Ctrl+V in Quiz 1; Return, which closes a warning if one opened and
# otherwise does nothing; Tab out of the box; Shift+Tab back in; End and a digit typed; a click on
# "Compute Course Grade"; a click back into the box; Ctrl+A and Ctrl+C, which copy the box's text to the
# clipboard, where its length is counted. Last, the peak memory (VmHWM in /proc/PID/status) is read.
# Fails if the box holds neither the whole paste nor nothing of it. Cannot run if a tool is missing (see
# scripts/lib/require_tools.sh).
set -euo pipefail

if [ $# -lt 1 ]; then
    sed -n '5,6p' "$0" | sed 's/^# \{0,1\}//' >&2
    exit 2
fi
build=$1
shift
sizes=("$@")
[ ${#sizes[@]} -gt 0 ] || sizes=(1M 10M 50M)
program="$build/app/tarnwick-grader"
[ -x "$program" ] || { echo "no $program: build it first" >&2; exit 1; }
here=$(cd "$(dirname "$0")" && pwd)

# shellcheck source=scripts/lib/desktop.sh source-path=SCRIPTDIR/../..
source "$here/../../scripts/lib/desktop.sh"
# Set by the file the build writes.
grader_title=''
declare -A grader_controls=()
# shellcheck source=/dev/null
source "$build/program-facts.sh"
require_tools xclip /usr/bin/python3
/usr/bin/python3 -c 'import Xlib' 2>/dev/null ||
    lacks python3-Xlib "the Xlib module for /usr/bin/python3 is missing"

# The grading window appears 8 s after the launch.
grader_timeout=20000
# How long a warning may take to get the keyboard after it appears.
warning_patience_ms=5000
read -r compute_x compute_y <<<"$(centre_of "${grader_controls[btnGrade]}")"
read -r first_box_x first_box_y <<<"$(centre_of "${grader_controls[txtQuiz(0)]}")"

work=$(mktemp -d "${TMPDIR:-/tmp}/measure-paste.XXXXXX")
pid=
clipboard_pid=
cleanup() {
    [ -z "$pid" ] || kill "$pid" 2>/dev/null || true
    [ -z "$clipboard_pid" ] || kill "$clipboard_pid" 2>/dev/null || true
    desktop_stop
    rm -rf "$work"
}
trap cleanup EXIT
trap 'exit 130' INT TERM

desktop_start "$work" || { echo "no X desktop to run on" >&2; exit 1; }

characters() {
    case $1 in
    *k) echo $((${1%k} * 1000)) ;;
    *M) echo $((${1%M} * 1000000)) ;;
    *) echo "$1" ;;
    esac
}

lost_keyboard_focus() {
    ! has_keyboard_focus "$1"
}

# Prints "STEP<TAB>MS" lines, then "holds<TAB>CHARACTERS" and "peak<TAB>MIB".
measure() {
    local count=$1 window holds
    # Leading zeros then a 7: a valid score however long, so grading reads all of it.
    { head -c "$((count - 1))" /dev/zero | tr '\0' '0'; printf 7; } >"$work/digits"
    xclip -quiet -selection clipboard -i "$work/digits" 2>>"$work/xclip.log" &
    clipboard_pid=$!

    "$program" >>"$work/program.log" 2>&1 &
    pid=$!
    window=$(wait_for_window "$grader_title" "$grader_timeout" "$pid") || { echo "$window" >&2; exit 1; }

    /usr/bin/python3 "$here/time_steps.py" "$window" "key ctrl+v"
    # A refused paste opens a warning, which Return must reach: on a busy machine the window manager may
    # hand it the keyboard only a while after it appears. A paste that fits opens none, and the grading
    # window keeps the keyboard until the wait runs out.
    wait_until "$warning_patience_ms" lost_keyboard_focus "$window" || true
    /usr/bin/python3 "$here/time_steps.py" "$window" \
        "key Return" "key Tab" "key shift+Tab" "key End" "key 7" \
        "mousemove --window $window $compute_x $compute_y click 1" \
        "mousemove --window $window $first_box_x $first_box_y click 1" "key ctrl+a" "key ctrl+c"

    kill "$clipboard_pid" 2>/dev/null || true
    wait "$clipboard_pid" 2>/dev/null || true
    clipboard_pid=
    holds=$(xclip -selection clipboard -o 2>/dev/null | wc -c)
    printf 'holds\t%s\n' "$holds"
    # The box holds the paste whole and the digit typed after it, or only that digit: never a part.
    if [ "$holds" -ne $((count + 1)) ] && [ "$holds" -ne 1 ]; then
        echo "the box holds $holds characters: the paste was cut" >&2
        exit 1
    fi
    printf 'peak\t%s\n' "$(awk '/^VmHWM:/ { printf "%.0f", $2 / 1024 }' "/proc/$pid/status")"

    kill "$pid"
    wait "$pid" 2>/dev/null || true
    pid=
}

for size in "${sizes[@]}"; do
    count=$(characters "$size")
    echo "== $size ($count characters pasted)"
    measure "$count"
done
