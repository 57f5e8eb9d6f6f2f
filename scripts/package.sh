#!/usr/bin/env bash
# Makes the program's Debian packages in build/package as Debian builds them: the source package (.dsc
# and its tarball), then, from that source alone, the binary packages (the program, and its debug symbols
# in a -dbgsym package) with dpkg-buildpackage and debhelper, running the tests that need no display, and
# lintian's verdict on them all. Installs what debian/control's Build-Depends name first, through sudo
# when not root; the build itself needs no root.
#
# The binary packages are reproducible: built from the same sources, at any path and any time, they are
# the same bytes; every timestamp in them is the date of debian/changelog's newest entry.
set -euo pipefail
cd "$(dirname "$0")/.."

scripts/setup.sh package
out=build/package
rm -rf "$out"
mkdir -p "$out"
# The source package holds the sources alone (debian/source/options leaves out the build trees).
sources=$PWD
(cd "$out" && dpkg-source -b "$sources")
source_package=$(cd "$out" && echo tarnwick-grader_*.dsc)
(cd "$out" && dpkg-source -x "$source_package" source >/dev/null)
(cd "$out/source" && dpkg-buildpackage --jobs=auto -us -uc)
rm -rf "$out/source"
lintian --info --fail-on error,warning "$out"/tarnwick-grader_*.changes
