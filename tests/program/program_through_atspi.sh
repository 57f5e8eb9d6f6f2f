#!/usr/bin/env bash
# Runs the built program on an X desktop and reads it through the accessibility bus, as a screen reader
# does, while typing into it: what a user who cannot see the window learns of it (atspi_reads_program.py
# starts the program and says what is checked). The program and the checker share a private session
# bus, so the accessibility bus that starts on it is theirs alone.
#
#   program_through_atspi.sh PROGRAM
set -euo pipefail

program=$1
here=$(dirname "$0")

# shellcheck source=scripts/lib/desktop.sh source-path=SCRIPTDIR/../..
source "$here/../../scripts/lib/desktop.sh"

require_tools Xvfb openbox wmctrl xdotool
skip_unless_atspi_readable

work=$(mktemp -d "${TMPDIR:-/tmp}/program-through-atspi.XXXXXX")

cleanup() {
    session_bus_stop
    desktop_stop
    rm -rf "$work"
}
trap cleanup EXIT
trap 'exit 130' INT TERM

desktop_start "$work" || { echo "FAIL: no X desktop to run on" >&2; exit 1; }
session_bus_start "$work" || { echo "FAIL: no session bus" >&2; exit 1; }
# Qt otherwise serves the accessibility bus only once a screen reader says it is running.
export QT_LINUX_ACCESSIBILITY_ALWAYS_ON=1

if ! "$atspi_python" "$here/atspi_reads_program.py" "$program" "$work/program.log"; then
    echo "--- the program's output ---" >&2
    cat "$work/program.log" >&2
    exit 1
fi
echo PASS
