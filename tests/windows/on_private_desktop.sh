#!/usr/bin/env bash
# Runs a window test with Qt's xcb platform on a private X desktop (Xvfb under openbox, as the
# whole-program tests have it), for what the offscreen platform lacks, such as the X selection, a window
# manager's maximising and struts, or several monitors. Cannot run (see scripts/lib/require_tools.sh) when
# a tool is missing.
#
#   tests/windows/on_private_desktop.sh [--monitors WxH+X+Y...] PROGRAM [ARGUMENT...]
#
# With --monitors (a space-separated list, the first at 0,0), the X screen is just large enough for them
# all and RandR divides it into those monitors, which Qt takes for screens of their own.
set -euo pipefail

# shellcheck source=scripts/lib/desktop.sh source-path=SCRIPTDIR/../..
source "$(dirname "$0")/../../scripts/lib/desktop.sh"

monitors=()
if [ "${1:-}" = --monitors ]; then
    read -ra monitors <<<"$2"
    shift 2
    require_tools xrandr
    width=0 height=0
    for monitor in "${monitors[@]}"; do
        IFS='x+' read -r w h x y <<<"$monitor"
        width=$((x + w > width ? x + w : width))
        height=$((y + h > height ? y + h : height))
    done
    desktop_screen=${width}x${height}x24
fi

work=$(mktemp -d "${TMPDIR:-/tmp}/on-private-desktop.XXXXXX")
trap 'desktop_stop; rm -rf "$work"' EXIT
trap 'exit 130' INT TERM

desktop_start "$work"
# The first monitor takes over the X screen's one output; the others are monitors of no output, as RandR
# allows. Their sizes in millimetres are those of 96 dots per inch.
output=screen
for index in "${!monitors[@]}"; do
    IFS='x+' read -r w h x y <<<"${monitors[$index]}"
    xrandr --setmonitor "monitor-$index" "$w/$((w * 254 / 960))x$h/$((h * 254 / 960))+$x+$y" "$output"
    output=none
done
"$@"
