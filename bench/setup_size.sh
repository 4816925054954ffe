#!/usr/bin/env bash
# How much each set-up group of tools/setup.sh installs on a fresh minimal
# Debian: a minbase root made by mmdebstrap, where apt-get is asked (and
# answered no) for each group; nothing is installed. Needs root and the
# Debian mirror. Usage: bench/setup_size.sh [ROOT] (default: a scratch folder).
set -euo pipefail
cd "$(dirname "$0")/.."
root=${1:-}
if [ -z "$root" ]; then
  root=$(mktemp -d /tmp/tuvonel-minbase.XXXXXX)
  trap 'rm -rf "$root"' EXIT
fi
suite=$(. /etc/os-release && echo "$VERSION_CODENAME")
if [ ! -x "$root/usr/bin/apt-get" ]; then
  rmdir "$root" 2>/dev/null || true
  command -v mmdebstrap >/dev/null ||
    { echo "setup_size: mmdebstrap is missing (apt-get install mmdebstrap)" >&2; exit 1; }
  # The machine's own package sources, so the root reaches what it reaches.
  sources=()
  for file in /etc/apt/sources.list.d/debian.sources /etc/apt/sources.list; do
    if [ -s "$file" ]; then
      sources=("$file")
      break
    fi
  done
  mmdebstrap --quiet --variant=minbase "$suite" "$root" "${sources[@]}"
fi
chroot "$root" apt-get update -qq

# One row per make target: the groups its set-up asks for.
printf '| target | groups | packages | download | installed size |\n|---|---|---|---|---|\n'
while read -r target groups; do
  # shellcheck disable=SC2086
  packages=$(tools/setup.sh --list $groups | tr '\n' ' ')
  # shellcheck disable=SC2086
  answer=$(LC_ALL=C chroot "$root" apt-get install --no-install-recommends --assume-no $packages 2>&1 || true)
  count=$(grep -oE '[0-9]+ newly installed' <<<"$answer" | grep -oE '^[0-9]+' || echo "?")
  download=$(sed -nE 's/^Need to get ([^ ]+ [kMG]?B).*/\1/p' <<<"$answer")
  size=$(sed -nE 's/^After this operation, ([^ ]+ [kMG]?B) of additional.*/\1/p' <<<"$answer")
  printf '| `make %s` | %s | %s | %s | %s |\n' "$target" "$groups" "$count" "$download" "$size"
done <<'EOF'
run run
test run test
deb-check run deb
web run web
test-web run test web web-test
EOF
