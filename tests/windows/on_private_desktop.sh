#!/usr/bin/env bash
# Runs a window test with Qt's xcb platform on a private X desktop (Xvfb under openbox, as the
# whole-program tests have it), for what the offscreen platform lacks, such as the X selection. Cannot
# run (see scripts/lib/require_tools.sh) when a tool is missing.
#
#   tests/windows/on_private_desktop.sh PROGRAM [ARGUMENT...]
set -euo pipefail

# shellcheck source=scripts/lib/desktop.sh source-path=SCRIPTDIR/../..
source "$(dirname "$0")/../../scripts/lib/desktop.sh"

work=$(mktemp -d "${TMPDIR:-/tmp}/on-private-desktop.XXXXXX")
trap 'desktop_stop; rm -rf "$work"' EXIT
trap 'exit 130' INT TERM

desktop_start "$work"
"$@"
