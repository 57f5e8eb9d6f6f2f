#!/usr/bin/env bash
# Checks that the sources keep their shape, and changes nothing: every C++ source and header laid out as
# the root .clang-format says, and every shell script clean under shellcheck. Prints each finding and
# exits with status 1 when there is one. scripts/test.sh runs it before it builds anything.
#
#   scripts/check-style.sh
#
# Needs clang-format and shellcheck (scripts/setup.sh test installs them).
set -euo pipefail
cd "$(dirname "$0")/.."

# The sources as they are in the tree, whether or not it is a git checkout; build output is not ours.
sources() {
    find . \( -path ./build -o -path ./.git \) -prune -o -type f "$@" -print | sed 's|^\./||' | LC_ALL=C sort
}

status=0

# Debian 12 has clang-format 14 and Debian 13 clang-format 19, and the check runs on both: .clang-format
# keeps to options 14 knows, and where the two lay a construct out differently (a call chain continued
# inside a call's arguments) the code is written another way rather than for one of them.
mapfile -t cpp_files < <(sources \( -name '*.cpp' -o -name '*.h' \))
echo "clang-format: ${#cpp_files[@]} C++ files"
clang-format --style=file --dry-run -Werror "${cpp_files[@]}" || status=1

# Shell scripts are those named *.sh, and those named without a suffix that start with a shell's #! line.
shell_files=()
while IFS= read -r file; do
    case ${file##*/} in
    *.sh) shell_files+=("$file") ;;
    *.*) ;;
    *) if head -n 1 "$file" | grep -Eq '^#!.*[/ ](ba)?sh$'; then shell_files+=("$file"); fi ;;
    esac
done < <(sources)
echo "shellcheck: ${#shell_files[@]} shell scripts"
# Scripts name the files they source relative to the repository's root, as they are run from anywhere.
shellcheck --external-sources "${shell_files[@]}" || status=1

exit "$status"
