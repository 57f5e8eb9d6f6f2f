#!/usr/bin/env bash
# Retakes docs/screenshots/welcome.png and docs/screenshots/grader.png from the real program, run on a
# private X server under openbox so that the windows wear a title bar.
#
#   scripts/make-screenshots.sh              builds the program in the release preset first, then shoots
#   scripts/make-screenshots.sh BUILD_DIR    shoots BUILD_DIR/app/tarnwick-grader as it is; BUILD_DIR holds
#                                            program-facts.sh, which builds with the tests or the
#                                            program_facts target
#
# Needs what scripts/setup.sh test installs. Rerun it whenever a window or the welcome picture changes.
set -euo pipefail
cd "$(dirname "$0")/.."
# shellcheck source=scripts/lib/build_release.sh source-path=SCRIPTDIR/..
source scripts/lib/build_release.sh

if [ $# -eq 0 ]; then
    build_release tarnwick-grader program_facts
    build=build/release
else
    build=$1
fi
program="$build/app/tarnwick-grader"
[ -x "$program" ] || { echo "no program at $program" >&2; exit 1; }

# shellcheck source=scripts/lib/desktop.sh source-path=SCRIPTDIR/..
source scripts/lib/desktop.sh
# Set by the file the build writes.
welcome_title='' grader_title=''
declare -A grader_controls=()
# shellcheck source=/dev/null
source "$build/program-facts.sh"

shots=docs/screenshots
scores=(9 8.5 10 9 8)
# Long enough after a window maps for it to be painted.
settle=1

work=$(mktemp -d "${TMPDIR:-/tmp}/tarnwick-screenshots.XXXXXX")
program_pid=
cleanup() {
    [ -z "$program_pid" ] || kill "$program_pid" 2>/dev/null || true
    desktop_stop
    rm -rf "$work"
}
trap cleanup EXIT
trap 'exit 130' INT TERM

give_up() {
    echo "$*" >&2
    cat "$work/program.log" >&2
    exit 1
}

desktop_start "$work"
mkdir -p "$shots"

"$program" >"$work/program.log" 2>&1 &
program_pid=$!

welcome=$(wait_for_window "$welcome_title" 5000 "$program_pid") || give_up "$welcome"
sleep "$settle"
# -frame takes the window manager's frame too, title bar and all.
import -frame -window "$welcome" "$shots/welcome.png"

grader=$(wait_for_window "$grader_title" 12000 "$program_pid") || give_up "$grader"
sleep "$settle"
type_scores "${scores[@]}"
click_on "$grader" "${grader_controls[btnGrade]}"
# The pointer would leave the button it clicked lit up; the screen's corner is clear of both windows.
xdotool mousemove 0 0
sleep "$settle"
import -frame -window "$grader" "$shots/grader.png"

click_on "$grader" "${grader_controls[btnExit]}"
wait "$program_pid"
program_pid=
echo "Wrote $shots/welcome.png and $shots/grader.png"
