#!/usr/bin/env bash
# Runs the built program as a user would: on an X server through Qt's xcb platform, under a window
# manager, driven by synthetic key presses and mouse clicks. This is what the offscreen window tests
# cannot see: a platform or image plugin missing at run time, a window that never maps, focus that is
# not where the user starts typing.
#
# PROGRAM_FACTS is the build's program-facts.sh: the windows' titles and their controls' places.
#
#   program_on_desktop.sh PROGRAM PROGRAM_FACTS WELCOME_PICTURE grading      welcome, hand-over, four grades, Exit
#   program_on_desktop.sh PROGRAM PROGRAM_FACTS WELCOME_PICTURE early-close  welcome closed before the hand-over
#   program_on_desktop.sh PROGRAM PROGRAM_FACTS WELCOME_PICTURE style-sheet  four grades under a dark -stylesheet
set -euo pipefail

program=$1
welcome_picture=$3
case_name=$4

# shellcheck source=scripts/lib/desktop.sh source-path=SCRIPTDIR/../..
source "$(dirname "$0")/../../scripts/lib/desktop.sh"
# Set by PROGRAM_FACTS, which the build writes.
welcome_title='' grader_title=''
declare -A grader_controls=()
# shellcheck source=/dev/null
source "$2"

# Written here, not taken from the windows: a test of the sizes against what the windows say they are
# could never fail.
welcome_size=409x339
grader_size=451x258

# As ImageMagick crops: WIDTHxHEIGHT+LEFT+TOP of PLACE ("LEFT TOP WIDTH HEIGHT") with INSET pixels
# taken off each side.
crop_of() {
    local left top width height inset=$2
    read -r left top width height <<<"$1"
    echo "$((width - 2 * inset))x$((height - 2 * inset))+$((left + inset))+$((top + inset))"
}

grade_label=$(crop_of "${grader_controls[lblGrade]}" 0)
read -r _ _ grade_label_width grade_label_height <<<"${grader_controls[lblGrade]}"
grade_label_pixels=$((grade_label_width * grade_label_height))
# Inside each score box, clear of its border.
score_box_inside=()
for box in 0 1 2 3 4; do
    score_box_inside+=("$(crop_of "${grader_controls[txtQuiz($box)]}" 3)")
done
score_box_background='255,255,255'
grade_background='128,255,255'

work=$(mktemp -d "${TMPDIR:-/tmp}/program-on-desktop.XXXXXX")
program_pid=

cleanup() {
    if [ -n "$program_pid" ]; then
        kill "$program_pid" 2>/dev/null || true
        wait "$program_pid" 2>/dev/null || true
    fi
    desktop_stop
    rm -rf "$work"
}
trap cleanup EXIT
trap 'exit 130' INT TERM

fail() {
    echo "FAIL ($case_name): $*" >&2
    if [ -s "$work/program.log" ]; then
        echo "--- the program's output ---" >&2
        cat "$work/program.log" >&2
    fi
    exit 1
}

# Starts the program with ARGUMENTS, which Qt takes for itself (the program has none of its own).
launch() {
    "$program" "$@" >"$work/program.log" 2>&1 &
    program_pid=$!
    launched_at=$(now_ms)
}

program_ended() {
    ! kill -0 "$program_pid" 2>/dev/null
}

# Sets exit_status once the program has ended, or fails after TIMEOUT_MS.
expect_exit_within() {
    local timeout=$1 what=$2
    wait_until "$timeout" program_ended || fail "the program was still running ${timeout} ms after $what"
    exit_status=0
    wait "$program_pid" || exit_status=$?
    program_pid=
}

no_window_titled() {
    [ -z "$(window_id "$1")" ]
}

expect_client_size() {
    local id=$1 expected=$2 actual
    actual=$(xdotool getwindowgeometry "$id" | sed -n 's/^ *Geometry: //p')
    [ "$actual" = "$expected" ] || fail "window $id has a client area of $actual, not $expected"
}

# Prints "WIDTH BACKGROUND CLEARANCE" for the area GEOMETRY of window ID: the width of the dark text
# drawn there (0 for none), how many of its pixels are of the colour BACKGROUND ("r,g,b"), and how many
# columns stay free of that text at the area's right edge.
read_area() {
    import -window "$1" -crop "$2" +repage -depth 8 txt:- | awk -F'[(),]' -v bg="$3" -v columns="${2%%x*}" '
        /^#/ { next }
        {
            x = $1 + 0
            if ($3 + $4 + $5 < 3 * 128) {
                if (!inked || x < left) { left = x }
                if (!inked || x > right) { right = x }
                inked = 1
            }
            if ($3 "," $4 "," $5 == bg) { background++ }
        }
        END { printf "%d %d %d\n", inked ? right - left + 1 : 0, background, inked ? columns - 1 - right : columns }'
}

# The longer of two typed scores must be drawn wider: scores that went into the wrong box show up here
# even where they would add up to the same grade.
expect_scores_in_boxes() {
    local id=$1 scores=("${@:2}") widths=() box width background i j
    for box in "${!score_box_inside[@]}"; do
        read -r width background _ < <(read_area "$id" "${score_box_inside[box]}" "$score_box_background")
        [ "$background" -gt 0 ] || fail "score box $box is not where expected"
        widths+=("$width")
    done
    for i in "${!scores[@]}"; do
        for j in "${!scores[@]}"; do
            if [ "${#scores[i]}" -lt "${#scores[j]}" ] && [ "${widths[i]}" -ge "${widths[j]}" ]; then
                fail "typed ${scores[*]} with Tab between, but the boxes' texts are ${widths[*]} pixels wide"
            fi
        done
    done
}

# Reads the grade label of window ID into label_width, label_background and label_clearance (as
# read_area prints them); succeeds if it shows dark text (WANT=text) or none (WANT=empty).
grade_label_shows() {
    local id=$1 want=$2
    read -r label_width label_background label_clearance < <(read_area "$id" "$grade_label" "$grade_background")
    [ "$label_background" -gt 0 ] || fail "the grade label's colour is nowhere in its place ($grade_label)"
    { [ "$want" = text ] && [ "$label_width" -gt 0 ]; } || { [ "$want" = empty ] && [ "$label_width" -eq 0 ]; }
}

# Waits until the grade label shows dark text (want=text) or none (want=empty); prints the text's
# width and how many columns it leaves free at the label's right edge.
wait_for_grade_label() {
    local id=$1 want=$2 label_width label_background label_clearance
    wait_until 3000 grade_label_shows "$id" "$want" || fail "the grade label did not become $want"
    [ $((2 * label_background)) -ge "$grade_label_pixels" ] \
        || fail "only $label_background of the grade label's $grade_label_pixels pixels keep its colour $grade_background"
    echo "$label_width $label_clearance"
}

expect_welcome_picture() {
    local id=$1 shot="$work/welcome.png" differing
    import -window "$id" "$shot"
    # A little leeway for JPEG decoders that round differently from Qt's.
    differing=$(compare -metric AE -fuzz 3% "$shot" "${welcome_picture}[$welcome_size+0+0]" null: 2>&1 || true)
    [[ "$differing" =~ ^[0-9]+$ ]] || fail "could not compare the welcome window with the picture: $differing"
    [ "$differing" -le 1000 ] \
        || fail "the welcome window does not show the top left of the welcome picture ($differing pixels differ)"
}

wait_for_keyboard_focus() {
    wait_until 3000 has_keyboard_focus "$1" || fail "the grading window did not get the keyboard focus"
}

# Grades four sets of scores in the grading window ID, one for each grade word, and checks what the
# grade label shows each time: its own colour, dark text, and the word whole. With read_boxes=yes it
# also reads the score boxes, which takes dark text on white.
grade_four_ways() {
    local grader=$1 read_boxes=$2
    # Scores go into whichever box has the focus: Clear must hand it back to Quiz 1 each time, or the
    # next scores land elsewhere and the grade comes out wrong.
    local scores shown grade_width clearance grade_widths=()
    for scores in '9 8.5 10 9 8' '9 8.5 10 9.25 9.125' '7 7 7 7 7.5' '5 6 7 4 3'; do
        # shellcheck disable=SC2086 # five scores, split on purpose
        type_scores $scores
        click_on "$grader" "${grader_controls[btnGrade]}"
        shown=$(wait_for_grade_label "$grader" text)
        read -r grade_width clearance <<<"$shown"
        # A word cut at the label's edge runs right up to it.
        [ "$clearance" -gt 0 ] || fail "the grade for $scores runs into the right edge of the grade label"
        grade_widths+=("$grade_width")
        # Read once the focus has left the boxes, so that no text cursor is taken for text.
        # shellcheck disable=SC2086
        [ "$read_boxes" != yes ] || expect_scores_in_boxes "$grader" $scores
        # Computing moves the focus to Clear, so Space presses Clear.
        xdotool key space
        wait_for_grade_label "$grader" empty >/dev/null
    done
    # Good, Excellent, Satisfactory, Unsatisfactory: each word is wider than the one before, so any
    # grade swapped for another, or repeated, breaks the order.
    local i
    for i in 1 2 3; do
        [ "${grade_widths[i - 1]}" -lt "${grade_widths[i]}" ] \
            || fail "grade words were ${grade_widths[*]} pixels wide; expected Good < Excellent < Satisfactory < Unsatisfactory"
    done
}

grading_case() {
    launch
    local welcome grader
    welcome=$(wait_for_window "$welcome_title" 5000 "$program_pid") || fail "$welcome"
    expect_client_size "$welcome" "$welcome_size"
    expect_welcome_picture "$welcome"
    [ -z "$(window_id "$grader_title")" ] || fail "the grading window is open during the welcome"

    grader=$(wait_for_window "$grader_title" $((12000 - ($(now_ms) - launched_at))) "$program_pid") || fail "$grader"
    local handed_over_after=$(($(now_ms) - launched_at))
    [ "$handed_over_after" -ge 7500 ] || fail "the grading window appeared after only $handed_over_after ms"
    wait_until 1000 no_window_titled "$welcome_title" \
        || fail "the welcome window is still open a second after the hand-over"
    expect_client_size "$grader" "$grader_size"

    wait_for_keyboard_focus "$grader"
    grade_four_ways "$grader" yes

    click_on "$grader" "${grader_controls[btnExit]}"
    expect_exit_within 3000 "Exit was clicked"
    [ "$exit_status" -eq 0 ] || fail "Exit ended the program with status $exit_status"
}

# Desktop tools start Qt programs with an application style sheet; a dark one repaints every widget that
# has no look of its own.
style_sheet_case() {
    printf '%s\n' 'QWidget { background-color: #222020; color: #e0e0e0; }' >"$work/dark.qss"
    launch -stylesheet "$work/dark.qss"
    local grader
    grader=$(wait_for_window "$grader_title" 12000 "$program_pid") || fail "$grader"
    expect_client_size "$grader" "$grader_size"
    wait_for_keyboard_focus "$grader"
    # The sheet paints the score boxes dark with light text; the grade label keeps its own look.
    grade_four_ways "$grader" no

    click_on "$grader" "${grader_controls[btnExit]}"
    expect_exit_within 3000 "Exit was clicked"
    [ "$exit_status" -eq 0 ] || fail "Exit ended the program with status $exit_status"
}

early_close_case() {
    launch
    local welcome closed_after
    welcome=$(wait_for_window "$welcome_title" 5000 "$program_pid") || fail "$welcome"
    closed_after=$(($(now_ms) - launched_at))
    [ "$closed_after" -lt 6000 ] || fail "the welcome window took $closed_after ms to appear: too late to close it early"

    # Through the window manager, which asks the program with WM_DELETE_WINDOW as a title bar's close would.
    wmctrl -i -c "$welcome"
    expect_exit_within 3000 "its welcome window was closed"
    [ "$exit_status" -eq 0 ] || fail "closing the welcome window ended the program with status $exit_status"

    # Past the moment the hand-over would have come.
    while [ $(($(now_ms) - launched_at)) -lt 9000 ]; do
        [ -z "$(window_id "$grader_title")" ] || fail "the grading window appeared after the welcome window was closed"
        sleep 0.2
    done
}

desktop_start "$work" || fail "no X desktop to run on"
case $case_name in
grading) grading_case ;;
early-close) early_close_case ;;
style-sheet) style_sheet_case ;;
*) fail "unknown case" ;;
esac
echo "PASS ($case_name)"
