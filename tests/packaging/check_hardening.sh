#!/usr/bin/env bash
# Checks that a built program is hardened as Debian hardens its own packages: a position-independent
# executable, relocations read-only after start (RELRO) and all bound at start (BIND_NOW), and functions
# with arrays on their stack guarded by the stack protector. The plain build's own flags and Debian's
# (in the package) must both give that.
#
#   check_hardening.sh PROGRAM
set -euo pipefail

# shellcheck source=scripts/lib/require_tools.sh source-path=SCRIPTDIR/../..
source "$(dirname "$0")/../../scripts/lib/require_tools.sh"
require_tools readelf

program=$1
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT

readelf -hW "$program" >"$work/header"
readelf -dW "$program" >"$work/dynamic"
readelf -lW "$program" >"$work/segments"
readelf --dyn-syms -W "$program" >"$work/symbols"

failures=0
expect() {
    local what=$1 file=$2 pattern=$3
    if grep -Eq "$pattern" "$work/$file"; then
        echo "ok: $what"
    else
        echo "FAIL: $program is not $what" >&2
        failures=$((failures + 1))
    fi
}
expect "position-independent (ELF type DYN)" header 'Type:[[:space:]]+DYN'
expect "marked PIE" dynamic '\(FLAGS_1\).*\bPIE\b'
expect "bound at start (BIND_NOW)" dynamic '\(FLAGS\).*\bBIND_NOW\b|\(BIND_NOW\)'
expect "given a read-only relocation segment (GNU_RELRO)" segments '^[[:space:]]*GNU_RELRO[[:space:]]'
expect "built with the stack protector" symbols '[[:space:]]__stack_chk_fail(@|$)'

# _FORTIFY_SOURCE turns a call into its checked __*_chk form only where the compiler cannot prove it
# safe, so a hardened program may have none; lintian, which the package's build is checked with, reports
# a program that calls unchecked forms only.
fortified=$(grep -Eo '[[:space:]]__[a-z0-9_]+_chk(@|$)' "$work/symbols" | grep -v __stack_chk_fail | tr -d ' @' | sort -u || true)
echo "fortified calls: ${fortified:-none needed}"

[ "$failures" -eq 0 ]
