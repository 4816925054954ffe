#!/usr/bin/env bash
# fetch_kernel.sh DIR: Debian's kernel image, read from its package without
# installing it: DIR/vmlinuz. Kept once fetched.
set -euo pipefail
dir=$1
[ -s "$dir/vmlinuz" ] && exit 0
mkdir -p "$dir"
# Package lists missing or stale (a fresh machine, an old mirror snapshot):
# read them again once, where we may.
refresh() {
  [ "$(id -u)" -eq 0 ] || return 1
  echo "fetch_kernel: reading the package lists again" >&2
  apt-get update -qq
}
apt-cache show linux-image-amd64 >/dev/null 2>&1 || refresh ||
  { echo "fetch_kernel: apt knows no linux-image-amd64; run apt-get update first" >&2; exit 1; }
# The exact package the meta-package names: a pattern would fetch every kernel.
package=$(apt-cache depends linux-image-amd64 | sed -n 's/^ *Depends: \(linux-image-[0-9][^ ]*\)$/\1/p' | head -n 1)
[ -n "$package" ] || { echo "fetch_kernel: no kernel package named by linux-image-amd64" >&2; exit 1; }
scratch=$(mktemp -d "$dir/fetch.XXXXXX")
trap 'rm -rf "$scratch"' EXIT
chmod a+rwx "$scratch"  # apt fetches as its own user where it can
(cd "$scratch" && apt-get download -qq "$package") || {
  refresh || exit 1
  package=$(apt-cache depends linux-image-amd64 | sed -n 's/^ *Depends: \(linux-image-[0-9][^ ]*\)$/\1/p' | head -n 1)
  (cd "$scratch" && apt-get download -qq "$package")
}
dpkg-deb -x "$scratch"/*.deb "$scratch/tree"
cp "$scratch"/tree/boot/vmlinuz-* "$dir/vmlinuz.part"
mv "$dir/vmlinuz.part" "$dir/vmlinuz"
