#!/usr/bin/env bash
# run_vm_test.sh TUVONEL PICTURES LIBRARY WORK: the program on a real Linux
# VGA text console. QEMU (software emulation, no network) boots Debian's
# kernel with an initramfs of our own; keys go in through the monitor's
# sendkey, the screen comes out through its screendump, commands (start the
# program, signal it, draw the prompt) through a second serial line.
# Compared with the window renderer's pictures of the same journeys: the
# start screen, ROMAN-1 loaded, then FIRE; and after Esc, a stop and SIGTERM
# and SIGTERM the console's own font and palette (the prompt as before the
# program ran). (A stop is not tried here: without job control the program's
# process group is orphaned, and the kernel discards the stop.)
set -euo pipefail
program=$(realpath "$1") pictures=$(realpath "$2") library=$(realpath "$3") work=$4
here=$(dirname "$(realpath "$0")")
mkdir -p "$work"
work=$(realpath "$work")
run=$(mktemp -d "$work/run.XXXXXX")
qemu_pid=
finish() {
  local status=$?
  [ -n "$qemu_pid" ] && kill "$qemu_pid" 2>/dev/null && wait "$qemu_pid" 2>/dev/null
  if [ $status -eq 0 ]; then rm -rf "$run"; else echo "vm test: pictures and logs kept in $run" >&2; fi
}
trap finish EXIT

fail() {
  echo "vm test: $*" >&2
  tail -n 20 "$run/serial.log" >&2 || true
  exit 1
}

"$here/fetch_kernel.sh" "$work/kernel"
"$here/make_initramfs.sh" "$program" "$library" "$run/initramfs.gz"
mkdir "$run/expected" "$run/library"
cp -r "$library"/. "$run/library/"
(cd "$run/library" && "$pictures" render "$run/expected")

cd "$run"
qemu-system-x86_64 -accel tcg -m 256 -smp 1 -kernel "$work/kernel/vmlinuz" -initrd initramfs.gz \
  -append "console=ttyS0 console=tty1 quiet" -vga std -display none -nic none -no-reboot \
  -monitor unix:monitor.sock,server=on,wait=off -serial file:serial.log \
  -chardev socket,id=commands,path=commands.sock,server=on,wait=off -serial chardev:commands &
qemu_pid=$!

# Waits on a condition with a generous deadline (TCG on a loaded machine).
wait_for() {
  local what=$1 deadline=$((SECONDS + $2))
  shift 2
  until "$@"; do
    [ $SECONDS -lt $deadline ] || fail "not seen within $2 s: $what"
    kill -0 "$qemu_pid" 2>/dev/null || fail "the virtual machine ended"
    sleep 0.2
  done
}
monitor() { printf '%s\n' "$@" | socat - UNIX-CONNECT:monitor.sock >/dev/null; }
command() { printf '%s\n' "$1" | socat - UNIX-CONNECT:commands.sock; }
keys() { monitor "${@/#/sendkey }"; }
screen_is() {  # the screen now, as NAME.ppm of the expected pictures (or a path)
  local expected=$1
  [ -f "$expected" ] || expected=expected/$1.ppm
  rm -f shot.ppm
  monitor "screendump shot.ppm"
  [ "$(stat -c %s shot.ppm 2>/dev/null || echo 0)" -ge 864000 ] || return 1
  "$pictures" same shot.ppm "$expected" >/dev/null
}
said() { grep -q "^vm: $1" serial.log 2>/dev/null; }
keep() { cp shot.ppm "$1.ppm"; }

wait_for "boot" 240 said ready
wait_for "socket" 30 test -S monitor.sock
monitor "screendump prompt.ppm"
wait_for "prompt picture" 30 test -s prompt.ppm
cp prompt.ppm before.ppm

# Esc: ROMAN-1 and FIRE on the real character generator and palette, then gone.
command run
wait_for "start screen" 120 screen_is start-screen
keys down down ret down down ret
wait_for "ROMAN-1" 120 screen_is roman-1
keys up ret down ret
wait_for "FIRE over ROMAN-1" 60 screen_is roman-1-fire
keep roman-1-fire
keys esc
wait_for "exit 0" 60 said "exit 0"
wait_for "the console's own font and palette after Esc" 30 screen_is before.ppm

# SIGTERM: the console's own again.
command run
wait_for "start screen" 120 screen_is start-screen
keys down ret down ret
wait_for "FIRE" 60 screen_is fire
command "kill TERM"
wait_for "exit 143" 60 said "exit 143"
wait_for "the console's own font and palette after SIGTERM" 30 screen_is before.ppm
echo "vm test: passed"
