#!/bin/sh
# check_format.sh [SOURCE_DIR]: every C++ file of the tree is as clang-format
# leaves it under .clang-format; names each that is not, with the lines.
# Exits 77 (a skip to ctest) when clang-format is not installed.
set -eu
cd "${1:-$(dirname "$0")/..}"
command -v clang-format >/dev/null 2>&1 || { echo "clang-format is not installed: tools/setup.sh test"; exit 77; }
if git rev-parse --is-inside-work-tree >/dev/null 2>&1; then
  files=$(git ls-files '*.cpp' '*.h')
else
  files=$(find . -path './build*' -prune -o -path '*/node_modules' -prune -o \( -name '*.cpp' -o -name '*.h' \) -print)
fi
# shellcheck disable=SC2086  # one word a file: the tree's names have no blanks
clang-format --dry-run --Werror $files
