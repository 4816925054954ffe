#!/usr/bin/env bash
# lintian on the three packages `make deb` made in BUILD: any error or
# warning fails. Informational tags are shown; the README lists those that
# stay and why. Overrides ship in the packages (packaging/lintian/).
set -euo pipefail
build=${1:-build}
cd "$(dirname "$0")/.."
debs=("$build"/tuvonel_*.deb "$build"/tuvonel-window_*.deb "$build"/tuvonel-data_*.deb)
for deb in "${debs[@]}"; do
  [ -f "$deb" ] || { echo "deb-check: $deb is missing; run make deb" >&2; exit 1; }
done
# --info shows what each tag means; informational tags are shown, not fatal.
lintian --info --display-info --fail-on error,warning "${debs[@]}"
echo "deb-check: lintian finds no error or warning in ${debs[*]}"
