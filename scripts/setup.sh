#!/usr/bin/env bash
# Installs, from Debian's packages, whatever is missing to build and run the program ("run"), to build
# its Debian packages ("package": Debian's packaging tools, and what debian/control's Build-Depends
# name), to run its whole test suite ("test") or to make a fresh Debian root to run the suite in
# ("fresh-root"). Installs nothing when everything is already there. Every name here is a package of
# Debian 12, 13 and testing alike, so nothing depends on the release.
set -euo pipefail

run_packages=(
    cmake g++ make
    qt6-base-dev      # Qt Widgets, with the xcb and offscreen platform plugins and the JPEG decoder
    libxcb1-dev       # the end of a launch's feedback, sent to the X server through Qt's connection
    fonts-dejavu-core
)
package_packages=(
    build-essential dpkg-dev lintian   # build the Debian packages and check them; the rest is Build-Depends
)
test_packages=(
    "${run_packages[@]}"
    libgtest-dev libbenchmark-dev
    clang libclang-rt-dev   # libFuzzer and the sanitizers
    locales                    # a comma-decimal locale for the number-reading tests
    xvfb xauth xdotool x11-utils
    x11-xserver-utils   # xrandr: a private desktop of two monitors
    openbox wmctrl imagemagick   # the program on a real desktop: a window manager, its close, window captures
    desktop-file-utils appstream   # validate the desktop entry and the AppStream metainfo
    weston qt6-wayland   # the program natively on a Wayland compositor
    dbus at-spi2-core python3-gi gir1.2-atspi-2.0   # the program read through the accessibility bus
    procps   # the desktop's services ended with its session bus
    xclip python3-xlib   # the paste measurement: fills the X clipboard, pings the window after each key
    clang-format shellcheck   # scripts/check-style.sh: the C++ layout and the shell scripts
    orca   # the program heard through a real screen reader
    qt6ct fontconfig   # a larger font chosen through qt6ct, and the font file to measure it against
    xdg-desktop-portal xdg-desktop-portal-gtk   # GNOME's text-scaling factor as applications read it,
    dconf-gsettings-backend dconf-service libglib2.0-bin   # kept in dconf and changed with gsettings
)

case "${1:-}" in
run) wanted=("${run_packages[@]}") ;;
package) wanted=("${package_packages[@]}") ;;
test) wanted=("${test_packages[@]}") ;;
fresh-root) wanted=(mmdebstrap iproute2 git) ;;
*)
    echo "usage: $0 run|package|test|fresh-root" >&2
    exit 2
    ;;
esac

as_root() {
    if [ "$(id -u)" -eq 0 ]; then "$@"; else sudo "$@"; fi
}

missing=()
for package in "${wanted[@]}"; do
    status=$(dpkg-query -W -f='${db:Status-Status}' "$package" 2>/dev/null || true)
    [ "$status" = installed ] || missing+=("$package")
done

if [ ${#missing[@]} -gt 0 ]; then
    echo "Installing: ${missing[*]}"
    as_root apt-get update -qq
    as_root env DEBIAN_FRONTEND=noninteractive apt-get install -y -qq --no-install-recommends "${missing[@]}"
fi

# debian/control says what the package's build needs, for apt as for this script.
sources=$(cd "$(dirname "$0")/.." && pwd)
if [ "$1" = package ] && ! dpkg-checkbuilddeps "$sources/debian/control" 2>/dev/null; then
    echo "Installing the Build-Depends of debian/control"
    as_root apt-get update -qq
    as_root env DEBIAN_FRONTEND=noninteractive apt-get build-dep -y -qq --no-install-recommends "$sources"
fi

if [ "$1" = test ] && ! locale -a 2>/dev/null | grep -qi '^de_DE\.utf-\?8$'; then
    echo "Generating the de_DE.UTF-8 locale"
    as_root sed -i 's/^# *\(de_DE.UTF-8 UTF-8\)/\1/' /etc/locale.gen
    grep -q '^de_DE.UTF-8 UTF-8' /etc/locale.gen || echo 'de_DE.UTF-8 UTF-8' | as_root tee -a /etc/locale.gen >/dev/null
    as_root locale-gen >/dev/null
fi
