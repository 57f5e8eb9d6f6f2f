#!/bin/sh
# Repaints assets/welcome.jpg and its high-DPI twin welcome@2x.jpg from assets/artwork/paint_welcome.cpp,
# and renders assets/icon.svg into assets/icons/NxN.png at each size cmake/TarnwickIconSizes.cmake lists:
# the program's window icon and the installed icon's fixed sizes.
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
        sed -n '2,10p' "$0" | sed 's/^# \{0,1\}//'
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
# Qt picks name@2x.jpg over name.jpg on screens with more than one device pixel to a logical one.
"$build/paint_welcome" "$assets/welcome.jpg"
"$build/paint_welcome" --scale 2 "$assets/welcome@2x.jpg"

for picture in welcome.jpg welcome@2x.jpg; do
    # Some image loaders refuse progressive JPEGs; the pictures must stay baseline (SOF0, never SOF2).
    if ! LC_ALL=C grep -aq "$(printf '\377\300')" "$assets/$picture" \
        || LC_ALL=C grep -aq "$(printf '\377\302')" "$assets/$picture"; then
        echo "$picture is not a baseline JPEG" >&2
        exit 1
    fi
    echo "wrote $assets/$picture"
done

mkdir -p "$assets/icons"
"$build/render_icon" "$assets/icon.svg" "$assets/icons"
echo "wrote $assets/icons/*.png"
