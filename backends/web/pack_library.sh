#!/usr/bin/env bash
# pack_library.sh LIBRARY SITE START_FONT: the files of the built library
# folder as gzipped ustar archives (plain files, names only): the start font
# alone in SITE/start.tar.gz, the first thing the page needs, and the rest in
# SITE/library.tar.gz, whose names SITE/library-names.txt lists so the page
# knows them before they arrive. Its licences/ folder goes to SITE/licences.
set -euo pipefail
library=$1 site=$2 start=$3
cd "$library"
[ -f "$start" ] || { echo "pack_library.sh: no $start in $library" >&2; exit 1; }
rest=()
for f in *; do [ -f "$f" ] && [ "$f" != "$start" ] && rest+=("$f"); done
pack() { tar --format=ustar --owner=0 --group=0 --numeric-owner --mtime=@0 -cf - "${@:2}" | gzip -9n >"$site/$1"; }
pack start.tar.gz "$start"
pack library.tar.gz "${rest[@]}"
printf '%s\n' "${rest[@]}" >"$site/library-names.txt"
rm -rf "$site/licences"
cp -r licences "$site/licences"
