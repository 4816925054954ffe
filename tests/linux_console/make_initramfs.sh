#!/usr/bin/env bash
# make_initramfs.sh OUT LIBRARY PROGRAM...: the root file system of the test's
# virtual machine, a gzipped cpio archive: busybox, the programs in /bin (each
# with its shared libraries and their loader when it is linked dynamically),
# the library in /library and an init that obeys commands read from the
# second serial line and reports on the first.
set -euo pipefail
out=$1 library=$2
shift 2
root=$(mktemp -d "${out}.root.XXXXXX")
trap 'rm -rf "$root"' EXIT
mkdir -p "$root"/{bin,dev,proc,sys,tmp,library}
cp /bin/busybox "$root/bin/busybox"
for program in "$@"; do
  cp "$program" "$root/bin/"
  # Each library ldd names by path, the loader included, at that same path.
  if ldd "$program" >/dev/null 2>&1; then
    ldd "$program" | grep -o '/[^ ]*' | while read -r lib; do
      mkdir -p "$root$(dirname "$lib")"
      cp -L "$lib" "$root$lib"
    done
  fi
done
cp -r "$library"/. "$root/library/"

# The prompt the console shows before and after the program: its own font
# and palette (bright colours, line-drawing characters) and its own Unicode
# map: the em dash is one of the console's stand-ins (for a line) that the
# program's map of code page 437 does not have, so a map not put back shows.
cat >"$root/bin/prompt" <<'PROMPT'
#!/bin/sh
printf '\033[H\033[2J\033[1;33mtuvonel-vm\033[0m:\033[1;34m/library\033[0;32m \342\224\200\342\224\200 \342\200\224\033[0m# ' >/dev/tty1
PROMPT

# A session on tty1 as a login shell runs it: the program a job of its own in
# the foreground (job control), the prompt while it is stopped and when it
# has ended; `fg` on request.
cat >"$root/bin/session" <<'SESSION'
#!/bin/sh
exec </dev/tty1 >/dev/tty1 2>&1
set -m
"$@"
status=$?
while [ "$status" -eq 148 ]; do  # stopped by SIGTSTP
  prompt
  echo "vm: stopped" >/dev/ttyS0
  read -r _ </tmp/fg
  fg
  status=$?
done
prompt
echo "vm: exit $status" >/dev/ttyS0
SESSION

cat >"$root/init" <<'INIT'
#!/bin/busybox sh
/bin/busybox --install -s /bin
mount -t proc proc /proc
mount -t sysfs sys /sys
mount -t devtmpfs dev /dev
export PATH=/bin TERM=linux HOME=/
mkfifo /tmp/fg
prompt
stty -F /dev/ttyS1 -echo
echo "vm: ready" >/dev/ttyS0
cd /library
while read -r command args; do
  case "$command" in
    run) setsid session $args & ;;
    fg) echo >/tmp/fg ;;
    prompt) prompt ;;
    kill) kill "-$args" $(pidof tuvonel tuvonel-testhooks) ;;
    *) echo "vm: unknown command $command" >/dev/ttyS0 ;;
  esac
done </dev/ttyS1
INIT
chmod +x "$root/init" "$root/bin/prompt" "$root/bin/session"
(cd "$root" && find . | cpio -o -H newc --quiet | gzip -1) >"$out.part"
mv "$out.part" "$out"
