#!/usr/bin/env bash
# Installs the built program into a scratch prefix and checks what lands there: exactly the program,
# its manual page, its desktop entry, its icon (scalable, and drawn ahead at fixed sizes) and its
# AppStream metainfo, each valid, and a binary that looks for libraries only where the system keeps them.
set -euo pipefail

# shellcheck source=scripts/lib/require_tools.sh source-path=SCRIPTDIR/../..
source "$(dirname "$0")/../../scripts/lib/require_tools.sh"
require_tools desktop-file-validate appstreamcli readelf

build_dir=$1
app_id=$2
prefix=$(mktemp -d)
trap 'rm -rf "$prefix"' EXIT

cmake --install "$build_dir" --prefix "$prefix" >/dev/null

expected=$(
    printf '%s\n' \
        bin/tarnwick-grader \
        share/man/man1/tarnwick-grader.1 \
        "share/applications/$app_id.desktop" \
        "share/icons/hicolor/scalable/apps/$app_id.svg" \
        "share/metainfo/$app_id.metainfo.xml"
    for size in 16 22 24 32 48 64 128 256; do
        echo "share/icons/hicolor/${size}x$size/apps/$app_id.png"
    done
)
expected=$(sort <<<"$expected")
installed=$(cd "$prefix" && find . -type f -printf '%P\n' | sort)
if [ "$installed" != "$expected" ]; then
    echo "FAIL: the install holds other files than expected" >&2
    diff <(echo "$expected") <(echo "$installed") >&2 || true
    exit 1
fi

desktop-file-validate "$prefix/share/applications/$app_id.desktop"
appstreamcli validate --no-net --pedantic "$prefix/share/metainfo/$app_id.metainfo.xml"

if readelf -d "$prefix/bin/tarnwick-grader" | grep -E 'RPATH|RUNPATH'; then
    echo "FAIL: the installed program carries a library search path of its own" >&2
    exit 1
fi
echo "install holds exactly: ${expected//$'\n'/ }"
