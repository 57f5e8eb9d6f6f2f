#!/usr/bin/env bash
# Sets up what is missing, builds the program and makes its Debian package in build/package.
#
# The package is reproducible: any clean clone, at any path and any time, makes the same bytes. All
# its timestamps (the built-in resources', the archive members', the archives' own) are the last
# commit's time, unless the caller sets SOURCE_DATE_EPOCH; outside a git checkout, the changelog's date.
set -euo pipefail
cd "$(dirname "$0")/.."
# shellcheck source=scripts/lib/build_release.sh source-path=SCRIPTDIR/..
source scripts/lib/build_release.sh

scripts/setup.sh package
if [ -z "${SOURCE_DATE_EPOCH:-}" ]; then
    SOURCE_DATE_EPOCH=$(git log -1 --format=%ct 2>/dev/null ||
        date -d "$(dpkg-parsechangelog -l packaging/changelog -S Date)" +%s)
fi
export SOURCE_DATE_EPOCH

build_release all
cpack --config build/release/CPackConfig.cmake -B build/package
