#!/usr/bin/env bash
# Makes the Debian package twice with scripts/package.sh, as a user would, in two fresh clones of this
# checkout's last commit, one after the other, at paths of different lengths and with every file's
# modification time different, and no SOURCE_DATE_EPOCH set: the two packages must be the same bytes.
# Also checks the release package's hardening, which the other packaging tests check on this build.
#
#   check_reproducible.sh SOURCE_DIR
#
# Uncommitted changes are not in the clones, so commit before trusting this test.
set -euo pipefail

# shellcheck source=scripts/lib/require_tools.sh source-path=SCRIPTDIR/../..
source "$(dirname "$0")/../../scripts/lib/require_tools.sh"
# shellcheck source=tests/packaging/find_package.sh source-path=SCRIPTDIR/../..
source "$(dirname "$0")/find_package.sh"
require_tools git cpack dpkg-deb sha256sum

source_dir=$1
git -C "$source_dir" rev-parse --verify --quiet HEAD >/dev/null ||
    cannot_run "$source_dir is not a git checkout with a commit, so there is nothing to clone"
work=$(mktemp -d "${TMPDIR:-/tmp}/reproducible.XXXXXX")
trap 'rm -rf "$work"' EXIT

first="$work/first"
second="$work/a/second/clone/further/down"
echo "Packaging commit $(git -C "$source_dir" rev-parse --short HEAD) in $first and in $second"
for clone in "$first" "$second"; do
    git clone --quiet --no-hardlinks "$source_dir" "$clone"
done
find "$second" -path "$second/.git" -prune -o -exec touch -h -d '2001-02-03 04:05:06' {} +

for clone in "$first" "$second"; do
    if ! (cd "$clone" && env -u SOURCE_DATE_EPOCH scripts/package.sh >"$clone.log" 2>&1); then
        cat "$clone.log" >&2
        echo "FAIL: scripts/package.sh failed in $clone" >&2
        exit 1
    fi
done
first_package=$(find_package "$first/build/package")
second_package=$(find_package "$second/build/package")

first_sum=$(sha256sum <"$first_package")
second_sum=$(sha256sum <"$second_package")
echo "first:  ${first_sum%% *}"
echo "second: ${second_sum%% *}"
if [ "$first_sum" != "$second_sum" ]; then
    echo "FAIL: the two packages differ. Their archive members:" >&2
    diff <(ar tv "$first_package") <(ar tv "$second_package") >&2 || true
    echo "Their files (mode, owner, size, time):" >&2
    diff <(dpkg-deb -c "$first_package") <(dpkg-deb -c "$second_package") >&2 || true
    dpkg-deb -R "$first_package" "$work/first-files"
    dpkg-deb -R "$second_package" "$work/second-files"
    echo "Files whose contents differ:" >&2
    diff -rq "$work/first-files" "$work/second-files" >&2 || true
    exit 1
fi
echo "The two packages are identical: $(basename "$first_package")"

bash "$(dirname "$0")/check_hardening.sh" "$first/build/package"
