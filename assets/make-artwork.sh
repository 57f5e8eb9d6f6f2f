#!/bin/sh
# Repaints assets/welcome.jpg from assets/artwork/paint_welcome.cpp, and renders assets/icon.svg into
# assets/icons/NxN.png at 16-256 px: the program's window icon and the installed icon's fixed sizes.
#
#   assets/make-artwork.sh
#
# Needs: cmake, a C++20 compiler, qt6-base-dev, fonts-dejavu-core, and the Qt SVG image plugin
# (libqt6svg6) to render the icon. Output depends only on those, not on the desktop it runs on.
# Rerun it, and commit the results, whenever paint_welcome.cpp or icon.svg changes.
set -eu

assets=$(cd "$(dirname "$0")" && pwd)

while [ $# -gt 0 ]; do
    case $1 in
    -h | --help)
        sed -n '2,9p' "$0" | sed 's/^# \{0,1\}//'
        exit 0
        ;;
    *)
        echo "unknown argument: $1" >&2
        exit 2
        ;;
    esac
done

build=$(mktemp -d "${TMPDIR:-/tmp}/tarnwick-artwork.XXXXXX")
trap 'rm -rf "$build"' EXIT INT TERM

cmake -S "$assets/artwork" -B "$build" -DCMAKE_BUILD_TYPE=Release >/dev/null
cmake --build "$build" --parallel >/dev/null

export QT_QPA_PLATFORM=offscreen
# Qt wants a private runtime directory even offscreen; the 0700 build directory will do.
export XDG_RUNTIME_DIR="$build"
"$build/paint_welcome" "$assets/welcome.jpg"

# Some image loaders refuse progressive JPEGs; the picture must stay baseline (SOF0, never SOF2).
if ! LC_ALL=C grep -aq "$(printf '\377\300')" "$assets/welcome.jpg" \
    || LC_ALL=C grep -aq "$(printf '\377\302')" "$assets/welcome.jpg"; then
    echo "welcome.jpg is not a baseline JPEG" >&2
    exit 1
fi
echo "wrote $assets/welcome.jpg"

mkdir -p "$assets/icons"
"$build/render_icon" "$assets/icon.svg" "$assets/icons"
echo "wrote $assets/icons/*.png"
