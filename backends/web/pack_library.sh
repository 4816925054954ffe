#!/usr/bin/env bash
# pack_library.sh LIBRARY SITE: the files of the built library folder as
# SITE/library.tar.gz (plain ustar, names only), and its licences/ folder
# copied to SITE/licences.
set -euo pipefail
library=$1 site=$2
cd "$library"
files=()
for f in *; do [ -f "$f" ] && files+=("$f"); done
tar --format=ustar --owner=0 --group=0 --numeric-owner --mtime=@0 -cf - "${files[@]}" | gzip -9n > "$site/library.tar.gz"
rm -rf "$site/licences"
cp -r licences "$site/licences"
