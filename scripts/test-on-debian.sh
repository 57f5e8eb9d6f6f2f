#!/usr/bin/env bash
# Builds the Debian packages and runs the whole test suite on a fresh Debian release: makes a minimal
# Debian root with mmdebstrap (build-essential and what it needs, no more), clones this repository's last
# commit into it, builds and checks the packages there as Debian's builders do
# (scripts/lib/package_in_fresh_root.sh: Build-Depends, a build without root, reproducibility, lintian,
# autopkgtest), then runs the README's test command (scripts/test.sh), which installs everything else the
# suite needs, as a new user of that release would. The root lives in a private mount namespace and is
# deleted afterwards.
#
#   scripts/test-on-debian.sh bookworm|trixie|forky [desktop]
#
# With "desktop", the root is given, before the suite, what most Debian desktops have beside Qt and that
# changes what Qt programs look like: Qt's GTK platform theme, qt6ct, and GNOME's and Noto's fonts, each
# with the packages it recommends, as apt installs them by default. The suite must pass there as in a
# bare root.
#
# Needs root, Debian's archive, and the right to make mount and network namespaces (unshare), as root on
# a Debian machine has, and inside a plain chroot of one too: there / is no mount point, whose
# propagation could be changed, so the new root is bound onto itself to become one. A container that
# withholds namespaces from its root (no CAP_SYS_ADMIN) cannot run it.
set -euo pipefail
cd "$(dirname "$0")/.."

usage="usage: $0 bookworm|trixie|forky [desktop]"
case "${1:-}" in
bookworm | trixie | forky) release=$1 ;;
*)
    echo "$usage" >&2
    exit 2
    ;;
esac
case "${2:-}" in
'') desktop_packages=() ;;
desktop) desktop_packages=(qt6-gtk-platformtheme qt6ct fonts-cantarell fonts-noto-core) ;;
*)
    echo "$usage" >&2
    exit 2
    ;;
esac
if [ "$(id -u)" -ne 0 ]; then
    echo "$0: making and entering a Debian root needs root" >&2
    exit 2
fi

scripts/setup.sh fresh-root
root=$(mktemp -d "${TMPDIR:-/var/tmp}/tarnwick-$release.XXXXXX")
# The mounts below live only in the namespace of the one command that uses them, so nothing is mounted
# under the root by the time it is deleted; --one-file-system guards the host all the same. Only the root
# bound onto itself, when that was needed, may show in this namespace too (see below): it goes first.
trap 'umount "$root" 2>/dev/null || true; rm -rf --one-file-system "$root"' EXIT

echo "=== a fresh Debian $release root in $root ==="
started=$(date +%s)
# dpkg skips fsync, there and in every later install: the root is thrown away. A mirror may serve a
# snapshot of a release whose index has since passed its valid-until date (testing's does within days);
# apt in the root takes it as it is.
mmdebstrap --variant=buildd --dpkgopt=force-unsafe-io \
    --aptopt='Acquire::Check-Valid-Until "false"' \
    "$release" "$root" >"$root.log" 2>&1 || { cat "$root.log" >&2; rm -f "$root.log"; exit 1; }
rm -f "$root.log"
git clone --quiet --no-hardlinks "file://$PWD" "$root/src/tarnwick-grader"

status=0
# The set-ups reach Debian's archive; the autopkgtest and the suite then run in a network namespace of
# their own, where their X servers and buses cannot meet the host's: an X client looks for display :N in
# the network-wide abstract socket namespace first, and would find the host's server there. The suite
# runs even when the packages fail, so that one run shows all that is wrong.
# shellcheck disable=SC2016 # expanded by the shell in the new namespace, which gets the root as $1
unshare --mount --propagation unchanged -- bash -c '
    root=$1
    # No mount made here may reach the namespace the script was started in. Where / is no mount point,
    # as inside a plain chroot, it cannot be made private; the root, bound onto itself, is made private
    # instead, and what is mounted under it stays here. That one binding shows outside too if the
    # chroot lies on a shared mount; the EXIT trap undoes it.
    if ! mount --make-rprivate / 2>/dev/null; then
        mount --bind "$root" "$root" && mount --make-rprivate "$root" || exit
    fi
    mount -t proc proc "$root/proc"
    mount --rbind /sys "$root/sys"
    mount --rbind /dev "$root/dev"
    # Their copies follow the mounts they come from, but send nothing back.
    mount --make-rslave "$root/sys"
    mount --make-rslave "$root/dev"
    in_root=(chroot "$root" /usr/bin/env -i HOME=/root TERM="${TERM:-dumb}" LANG=C.UTF-8
        PATH=/usr/local/sbin:/usr/local/bin:/usr/sbin:/usr/bin:/sbin:/bin bash -c)
    offline() {
        unshare --net -- sh -c "ip link set lo up && exec \"\$@\"" _ "${in_root[@]}" "$@"
    }
    echo "=== the Debian packages, built on Debian $3 ==="
    packaged=0
    "${in_root[@]}" "cd /src/tarnwick-grader && scripts/lib/package_in_fresh_root.sh build" &&
        offline "cd /src/tarnwick-grader && scripts/lib/package_in_fresh_root.sh autopkgtest" || packaged=$?
    echo "=== the Debian packages: status $packaged ==="

    echo "=== the test suite on Debian $3${2:+, with $2} ==="
    if [ -n "$2" ]; then
        "${in_root[@]}" "apt-get update -qq && DEBIAN_FRONTEND=noninteractive apt-get install -y -qq -o APT::Install-Recommends=true $2 >/dev/null" || exit
    fi
    "${in_root[@]}" "cd /src/tarnwick-grader && scripts/setup.sh test" || exit
    offline "cd /src/tarnwick-grader && scripts/test.sh" || exit
    exit "$packaged"
' _ "$root" "${desktop_packages[*]}" "$release" || status=$?
echo "=== Debian $release: the packages and the test suite ended with status $status after $(($(date +%s) - started)) s ==="
exit "$status"
