#!/bin/sh
# Builds the fuzz preset, then fuzzes both grade rule targets at once, one per core, until each has
# fuzzed for SECONDS or, with --runs, until each has run RUNS inputs.
# New inputs go to a scratch corpus under build/fuzz/work/<target>/corpus, never into the committed
# fuzz/corpus, which is only read as seeds. Inputs that crash land in build/fuzz/work/<target>/ as crash-*;
# each target's full log is build/fuzz/work/<target>/log.
#
# Usage: fuzz/run-fuzzers.sh SECONDS
#        fuzz/run-fuzzers.sh --runs RUNS
set -eu

case "$*" in
--runs\ [0-9]*) limit="-runs=$2" ;;
[0-9]*) limit="-max_total_time=$1" ;;
*)
    echo "usage: $0 SECONDS | --runs RUNS" >&2
    exit 2
    ;;
esac
targets="leading_number course_grade"
# Matches the longest text the fuzzers' slow reference accepts (reference_number.h).
max_len=4096

cd "$(dirname "$0")/.."
cmake --preset fuzz
cmake --build --preset fuzz -j2

work=build/fuzz/work
pids=""
for target in $targets; do
    mkdir -p "$work/$target/corpus"
    "build/fuzz/fuzz/${target}_fuzzer" "$limit" -max_len="$max_len" -print_final_stats=1 \
        -artifact_prefix="$work/$target/" "$work/$target/corpus" "fuzz/corpus/$target" \
        >"$work/$target/log" 2>&1 &
    pids="$pids $!"
done

status=0
for pid in $pids; do
    wait "$pid" || status=1
done

for target in $targets; do
    echo "== $target"
    grep -E "^(Done [0-9]+ runs|stat::number_of_executed_units|==[0-9]+==ERROR|SUMMARY)" "$work/$target/log" || true
    ls "$work/$target"/crash-* "$work/$target"/leak-* "$work/$target"/timeout-* "$work/$target"/oom-* 2>/dev/null || true
done
exit $status
