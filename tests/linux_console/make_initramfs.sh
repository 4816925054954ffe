#!/usr/bin/env bash
# make_initramfs.sh TUVONEL LIBRARY OUT: the root file system of the test's
# virtual machine, a gzipped cpio archive: busybox, the program (with its
# shared libraries and their loader when it is linked dynamically), the
# library in /library and an init that obeys commands read from the second
# serial line.
set -euo pipefail
program=$1 library=$2 out=$3
root=$(mktemp -d "${out}.root.XXXXXX")
trap 'rm -rf "$root"' EXIT
mkdir -p "$root"/{bin,dev,proc,sys,tmp,library}
cp /bin/busybox "$root/bin/busybox"
cp "$program" "$root/bin/tuvonel"
# Each library ldd names by path, the loader included, at that same path.
if ldd "$program" >/dev/null 2>&1; then
  ldd "$program" | grep -o '/[^ ]*' | while read -r lib; do
    mkdir -p "$root$(dirname "$lib")"
    cp -L "$lib" "$root$lib"
  done
fi
cp -r "$library"/. "$root/library/"
cat >"$root/init" <<'INIT'
#!/bin/busybox sh
/bin/busybox --install -s /bin
mount -t proc proc /proc
mount -t sysfs sys /sys
mount -t devtmpfs dev /dev
export PATH=/bin TERM=linux HOME=/
# The prompt the console shows before and after the program: its own font
# and palette (bright colours, line-drawing characters).
cat >/bin/prompt <<'PROMPT'
#!/bin/sh
printf '\033[H\033[2J\033[1;33mtuvonel-vm\033[0m:\033[1;34m/library\033[0;32m \342\224\200\342\224\200\033[0m# ' >/dev/tty1
PROMPT
chmod +x /bin/prompt
prompt
stty -F /dev/ttyS1 -echo
echo "vm: ready" >/dev/ttyS0
cd /library
while read -r command args; do
  case "$command" in
    run)  # the program on tty1, its controlling terminal
      setsid sh -c 'tuvonel </dev/tty1 >/dev/tty1 2>&1; status=$?; prompt; echo "vm: exit $status" >/dev/ttyS0' &
      ;;
    prompt) prompt ;;  # as a shell would draw it, while the program is stopped
    kill) kill "-$args" $(pidof tuvonel) ;;
    *) echo "vm: unknown command $command" >/dev/ttyS0 ;;
  esac
done </dev/ttyS1
INIT
chmod +x "$root/init"
(cd "$root" && find . | cpio -o -H newc --quiet | gzip -1) >"$out.part"
mv "$out.part" "$out"
