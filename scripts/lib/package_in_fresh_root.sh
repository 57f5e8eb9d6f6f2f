#!/usr/bin/env bash
# Builds and checks the Debian packages as Debian's own builders do, from the sources in the working
# directory, inside a fresh Debian root that holds nothing but build-essential. Run as root there by
# scripts/test-on-debian.sh, which makes the root and throws it away afterwards.
#
#   package_in_fresh_root.sh build
#       makes the source package; checks that dpkg-buildpackage refuses to start, naming the unmet
#       Build-Depends; installs the Build-Depends a nocheck build needs and builds the binary packages,
#       as a user other than root, without the tests; installs the rest and builds them once more from
#       the same source package, at another path, later and with its files' times changed, with the tests;
#       checks that both builds made the same bytes, that the packaged program is hardened and depends on
#       nothing for SVG, and that lintian finds no error and no warning in the source and binary packages;
#       installs the package and what its autopkgtest needs
#   package_in_fresh_root.sh autopkgtest
#       runs the autopkgtest against the installed package; needs no network, so it can run where the
#       X servers it starts meet no others
#
# The packages are left where the second build ran; each step's time in seconds is printed.
set -euo pipefail

builder=builder
first=/home/$builder/first
second=/home/$builder/a/second/place/further/down
version=$(dpkg-parsechangelog -S Version)
dsc=tarnwick-grader_$version.dsc
architecture=$(dpkg --print-architecture)
changes=$second/tarnwick-grader_${version}_$architecture.changes
program_package=$second/tarnwick-grader_${version}_$architecture.deb

as_builder() {
    setpriv --reuid="$builder" --regid="$builder" --clear-groups env HOME="/home/$builder" "$@"
}

apt_install() {
    DEBIAN_FRONTEND=noninteractive apt-get "$@" -y -qq >/dev/null
}

timed() {
    local what=$1 started
    shift
    started=$(date +%s)
    "$@"
    echo "=== $what: $(($(date +%s) - started)) s ==="
}

unpack_in() {
    (cd "$1" && as_builder dpkg-source -x "$dsc" source >/dev/null 2>&1)
}

# The binary packages from the source package unpacked in DIR/source, built there with the environment
# settings given after DIR; the log goes to DIR/build.log.
build_in() {
    local dir=$1
    shift
    if ! (cd "$dir/source" && as_builder env "$@" dpkg-buildpackage --jobs=auto -us -uc) >"$dir/build.log" 2>&1; then
        cat "$dir/build.log" >&2
        return 1
    fi
}

build() {
    # A user of the root's own, without the tools that would make one: the root has no passwd package.
    echo "$builder:x:2000:2000:package builder:/home/$builder:/bin/sh" >>/etc/passwd
    echo "$builder:x:2000:" >>/etc/group
    mkdir -p "$first" "$second"
    chown -R "$builder:" "/home/$builder"
    local sources=$PWD
    (cd "$first" && as_builder dpkg-source -b "$sources")
    as_builder cp "$first/$dsc" "$first"/tarnwick-grader_"$version".tar.* "$second"
    unpack_in "$first"
    unpack_in "$second"

    local refusal
    if refusal=$(cd "$first/source" && as_builder dpkg-buildpackage -us -uc 2>&1); then
        echo "FAIL: dpkg-buildpackage built without the Build-Depends" >&2
        return 1
    fi
    if ! grep -i 'unmet build dependencies' <<<"$refusal"; then
        echo "FAIL: without the Build-Depends, dpkg-buildpackage failed otherwise:" >&2
        echo "$refusal" >&2
        return 1
    fi

    apt-get update -qq
    timed "Build-Depends for nocheck installed" apt_install build-dep -P nocheck "$first/$dsc"
    timed "built without its tests (nocheck)" build_in "$first" DEB_BUILD_OPTIONS=nocheck DEB_BUILD_PROFILES=nocheck
    timed "Build-Depends installed" apt_install build-dep "$first/$dsc"
    # Halfway between debian/changelog's newest entry and now: dpkg-deb dates every file by that entry if
    # it is later, and a time earlier than it could only come from the source package itself, the same
    # for both builds; a time to come would have the build tools rebuild without end.
    local released
    released=$(dpkg-parsechangelog -S Timestamp)
    find "$second/source" -exec touch -h -d "@$(((released + $(date +%s)) / 2))" {} +
    timed "built with its tests" build_in "$second"

    local deb
    for deb in "$first"/*.deb; do
        cmp "$deb" "$second/${deb##*/}"
        echo "reproducible: ${deb##*/} $(sha256sum <"$deb" | cut -d' ' -f1)"
    done

    timed "lintian and autopkgtest installed" apt_install install --no-install-recommends lintian autopkgtest
    dpkg-deb -x "$program_package" "$second/unpacked"
    bash tests/packaging/check_hardening.sh "$second/unpacked/usr/bin/tarnwick-grader"
    # The window icon is drawn from PNG files built into the program, which needs nothing for SVG.
    local depends
    depends=$(dpkg-deb -f "$program_package" Depends)
    if grep -qi svg <<<"$depends"; then
        echo "FAIL: the package depends on an SVG library, which the program does not use: $depends" >&2
        return 1
    fi
    as_builder lintian --info --pedantic --fail-on error,warning "$changes"
    echo "=== lintian: no error, no warning ==="

    # The package and its test's needs, installed while the root still has the network. autopkgtest then
    # only finds them there.
    local needs
    needs=$(python3 -c '
from debian.deb822 import Deb822, PkgRelation
names = set()
for stanza in Deb822.iter_paragraphs(open("debian/tests/control")):
    for alternatives in PkgRelation.parse_relations(stanza.get("Depends", "").strip().rstrip(",")):
        names.add(alternatives[0]["name"])
print(" ".join(sorted(names - {"tarnwick-grader", "@"})))')
    # shellcheck disable=SC2086 # a list of package names
    timed "the package and its test's needs installed" apt_install install "$second"/tarnwick-grader_*.deb $needs
}

case "${1:-}" in
build) build ;;
autopkgtest) timed "autopkgtest" autopkgtest "$changes" -- null ;;
*)
    echo "usage: $0 build|autopkgtest" >&2
    exit 2
    ;;
esac
