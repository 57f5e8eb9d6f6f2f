#!/usr/bin/env bash
# Measures how fast the program puts its first window on screen and how much memory that takes, against
# startup_floor (one Qt window showing the same 800x600 picture), and when the grading window replaces
# the welcome window. Runs both on a private Xvfb under openbox, RUNS times each, alternating, after one
# unmeasured run of each to warm the caches, and prints the medians.
#
#   bench/startup/measure-startup.sh BUILD_DIR [RUNS]      RUNS defaults to 15
#
# Timing: an X client (xev) watches the root window for MapNotify, which the server sends the moment the
# window manager maps a new window's frame, i.e. when it is on screen. Each event is stamped as it
# arrives, and the launch is stamped just before the program is forked, both with bash's EPOCHREALTIME;
# nothing polls, so the measurement adds no delay of its own beyond passing the event down a pipe.
# Memory: VmHWM, the peak resident set, from /proc/PID/status a while after the first window is up (and
# for the program again after the hand-over), just before the window is closed through the window manager.
set -euo pipefail

if [ $# -lt 1 ] || [ $# -gt 2 ]; then
    echo "usage: $0 BUILD_DIR [RUNS]" >&2
    exit 2
fi
build=$1
runs=${2:-15}
program="$build/app/tarnwick-grader"
floor="$build/bench/startup/startup_floor"
for binary in "$program" "$floor"; do
    [ -x "$binary" ] || { echo "no $binary: build the tree with TARNWICK_BENCHMARKS on first" >&2; exit 1; }
done

# shellcheck source=scripts/lib/desktop.sh source-path=SCRIPTDIR/../..
source "$(dirname "$0")/../../scripts/lib/desktop.sh"
# Sets the grading window's title; the build writes it.
grader_title=''
# shellcheck source=/dev/null
source "$build/program-facts.sh"
require_tools xev

floor_title='Start-up floor'
# How long a window stays up before its memory is read: painting and the first events are done by then.
settle=1
# The longest any awaited window may take.
map_timeout=15

work=$(mktemp -d "${TMPDIR:-/tmp}/measure-startup.XXXXXX")
pid=
watcher_pid=
cleanup() {
    [ -z "$pid" ] || kill "$pid" 2>/dev/null || true
    [ -z "$watcher_pid" ] || kill "$watcher_pid" 2>/dev/null || true
    desktop_stop
    rm -rf "$work"
}
trap cleanup EXIT
trap 'exit 130' INT TERM

desktop_start "$work"

# One line per window mapped at the top level, with the microsecond it was seen. Menus and tooltips
# (override-redirect windows) do not count.
mkfifo "$work/maps"
exec {maps}<>"$work/maps"
xev -root -event substructure 2>"$work/xev.log" | grep --line-buffered --no-group-separator -A1 '^MapNotify' | {
    while IFS= read -r _; do
        stamp=${EPOCHREALTIME/./}
        IFS= read -r details
        [[ "$details" == *"override NO"* ]] && echo "$stamp"
    done
} >"$work/maps" &
watcher_pid=$!

# Prints when the next window was mapped, in microseconds.
next_map() {
    local stamp
    read -r -t "$map_timeout" -u "$maps" stamp || { echo "no window was mapped within $map_timeout s" >&2; exit 1; }
    echo "$stamp"
}

# Prints "CPU_US PEAK_KIB": the CPU time all the program's threads have had so far, and its peak memory.
usage_so_far() {
    local cpu_ns
    cpu_ns=$(awk '{ sum += $1 } END { printf "%d", sum }' "/proc/$pid/task/"*/schedstat)
    echo "$((cpu_ns / 1000)) $(sed -n 's/^VmHWM:[[:space:]]*\([0-9]*\) kB$/\1/p' "/proc/$pid/status")"
}

close_and_reap() {
    local title=$1 id status=0
    id=$(window_id "$title")
    [ -n "$id" ] || { echo "no window titled \"$title\" to close" >&2; exit 1; }
    wmctrl -i -c "$id"
    wait "$pid" || status=$?
    pid=
    [ "$status" -eq 0 ] || { echo "$title ended with status $status" >&2; exit 1; }
}

# Starts BINARY, logging to LOG, after dropping map events left over from earlier runs; sets pid and
# launched (in microseconds).
launch() {
    while read -r -t 0 -u "$maps" _; do :; done
    launched=${EPOCHREALTIME/./}
    "$1" >>"$2" 2>&1 &
    pid=$!
}

# Appends "START_US CPU_US PEAK_KIB" to floor.txt.
measure_floor() {
    local mapped
    launch "$floor" "$work/floor.log"
    mapped=$(next_map)
    sleep "$settle"
    echo "$((mapped - launched)) $(usage_so_far)" >>"$work/floor.txt"
    close_and_reap "$floor_title"
}

# Appends "START_US CPU_US PEAK_KIB HANDOVER_US WELCOME_TO_GRADER_US CPU_AFTER_HANDOVER_US
# PEAK_AFTER_HANDOVER_KIB" to program.txt.
measure_program() {
    local welcome_mapped grader_mapped welcome_usage
    launch "$program" "$work/program.log"
    welcome_mapped=$(next_map)
    sleep "$settle"
    welcome_usage=$(usage_so_far)
    grader_mapped=$(next_map)
    sleep "$settle"
    echo "$((welcome_mapped - launched)) $welcome_usage $((grader_mapped - launched))" \
        "$((grader_mapped - welcome_mapped)) $(usage_so_far)" >>"$work/program.txt"
    close_and_reap "$grader_title"
}

read -r load_before _ </proc/loadavg
echo "Warming up, then $runs runs each (about $((runs * 11 / 60 + 1)) min)" >&2
# The first run of each is not measured: it warms the caches. xev starts watching only some time after
# it is started, so the floor is started again until xev has seen its window.
for ((attempt = 1; ; attempt++)); do
    "$floor" >>"$work/floor.log" 2>&1 &
    pid=$!
    if read -r -t 2 -u "$maps" _; then
        close_and_reap "$floor_title"
        break
    fi
    [ "$attempt" -lt 5 ] || { echo "xev sees no window being mapped" >&2; exit 1; }
    window=$(wait_for_window "$floor_title" 5000 "$pid") || { echo "$window" >&2; exit 1; }
    close_and_reap "$floor_title"
done
measure_program
: >"$work/program.txt"
for ((run = 1; run <= runs; run++)); do
    measure_floor
    measure_program
done

# Prints the median of column COLUMN of FILE, divided by DIVISOR.
median() {
    sort -n -k "$2,$2" "$1" | awk -v column="$2" -v divisor="$3" '
        { values[NR] = $column }
        END {
            middle = int((NR + 1) / 2)
            value = NR % 2 ? values[middle] : (values[middle] + values[middle + 1]) / 2
            printf "%.1f\n", value / divisor
        }'
}

floor_start=$(median "$work/floor.txt" 1 1000)
floor_cpu=$(median "$work/floor.txt" 2 1000)
floor_peak=$(median "$work/floor.txt" 3 1024)
program_start=$(median "$work/program.txt" 1 1000)
program_cpu=$(median "$work/program.txt" 2 1000)
program_peak=$(median "$work/program.txt" 3 1024)
handover=$(median "$work/program.txt" 4 1000)
welcome_shown=$(median "$work/program.txt" 5 1000)
program_cpu_after=$(median "$work/program.txt" 6 1000)
program_peak_after=$(median "$work/program.txt" 7 1024)

awk -v runs="$runs" -v fs="$floor_start" -v fc="$floor_cpu" -v fp="$floor_peak" \
    -v ps="$program_start" -v pc="$program_cpu" -v pp="$program_peak" \
    -v ho="$handover" -v ws="$welcome_shown" -v pca="$program_cpu_after" -v ppa="$program_peak_after" \
    -v lb="$load_before" -v la="$(cut -d' ' -f1 /proc/loadavg)" 'BEGIN {
    printf "Medians of %d runs each\n\n", runs
    printf "%-42s %16s %14s %14s  %s\n", "", "tarnwick-grader", "startup_floor", "program/floor", "goal"
    printf "%-42s %13.1f ms %11.1f ms %13.2fx  %s\n", "launch to first window mapped", ps, fs, ps / fs, "<= 1.00x"
    printf "%-42s %13.1f ms %11.1f ms %13.2fx\n", "CPU time, first window up and idle", pc, fc, pc / fc
    printf "%-42s %12.1f MiB %10.1f MiB %+10.1f MiB  %s\n", "peak memory (VmHWM), first window up", pp, fp, pp - fp, "<= +1 MiB"
    printf "%-42s %13.1f ms %44s\n", "launch to grading window mapped", ho, "8000 +/- 50 ms"
    printf "%-42s %13.1f ms\n", "welcome mapped to grading window mapped", ws
    printf "%-42s %13.1f ms\n", "CPU time, grading window up and idle", pca
    printf "%-42s %12.1f MiB\n", "peak memory (VmHWM), grading window up", ppa
    printf "\nLoad average (1 min) before and after: %s, %s\n", lb, la
}'
