#!/usr/bin/env bash
# run_vm_test.sh TUVONEL TESTHOOKS PICTURES LIBRARY WORK: the program on a
# real Linux VGA text console. QEMU (software emulation, no network) boots
# Debian's kernel with an initramfs of our own; keys go in through the
# monitor's sendkey, the screen comes out through its screendump, commands
# (start the program, signal it, continue it) through a second serial line.
# Compared with the window renderer's pictures of the same journeys: the
# start screen, ROMAN-1 loaded, then FIRE. After every way out (Esc, a stop
# and the return from it, SIGTERM, the error stop, a crash) the console's own
# font and palette: the shell prompt as before the program ran. The test
# build (TESTHOOKS: F11 fails, F12 crashes) is linked dynamically.
set -euo pipefail
program=$(realpath "$1") testhooks=$(realpath "$2") pictures=$(realpath "$3") library=$(realpath "$4") work=$5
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
"$here/make_initramfs.sh" "$run/initramfs.gz" "$library" "$program" "$testhooks"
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
  local what=$1 seconds=$2 deadline=$((SECONDS + $2))
  shift 2
  until "$@"; do
    [ $SECONDS -lt $deadline ] || fail "not seen within $seconds s: $what"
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
keep() { mkdir -p "$work/shots" && cp shot.ppm "$work/shots/$1.ppm"; }  # for the README

wait_for "boot" 240 said ready
wait_for "socket" 30 test -S monitor.sock
monitor "screendump prompt.ppm"
wait_for "prompt picture" 30 test -s prompt.ppm
cp prompt.ppm before.ppm

# Esc: ROMAN-1 and FIRE on the real character generator and palette, then gone.
command "run tuvonel"
wait_for "start screen" 120 screen_is start-screen
keys down down ret down down ret
wait_for "ROMAN-1" 120 screen_is roman-1
keys up ret down ret
wait_for "FIRE over ROMAN-1" 60 screen_is roman-1-fire
keep roman-1-fire
keys esc
wait_for "exit 0" 60 said "exit 0"
wait_for "the console's own font and palette after Esc" 30 screen_is before.ppm

# A continue without a stop, a stop (the prompt shows in the console's own),
# the return (ours again), then SIGTERM.
command "run tuvonel"
wait_for "start screen" 120 screen_is start-screen
keys down ret down ret
wait_for "FIRE" 60 screen_is fire
command "kill CONT"  # with no stop before it: nothing to take anew
wait_for "FIRE after a lone continue" 60 screen_is fire
command "kill TSTP"
wait_for "the stop" 60 said stopped
wait_for "the console's own font and palette while stopped" 30 screen_is before.ppm
command fg
wait_for "FIRE after the return" 60 screen_is fire
command "kill TERM"
wait_for "exit 143" 60 said "exit 143"
wait_for "the console's own font and palette after SIGTERM" 30 screen_is before.ppm

# A crash.
command "run tuvonel-testhooks"
wait_for "start screen" 120 screen_is start-screen
keys f12
wait_for "exit 139" 60 said "exit 139"
wait_for "the console's own font and palette after a crash" 30 screen_is before.ppm

# The error stop, last: its prompt waits for a key, typed until the program
# ends (a key typed after that stays in the console for whoever reads next).
command "run tuvonel-testhooks"
wait_for "start screen" 120 screen_is start-screen
keys f11
key_until_exit() { keys ret && said "exit 255"; }
wait_for "exit 255" 60 key_until_exit
wait_for "the console's own font and palette after the error stop" 30 screen_is before.ppm
echo "vm test: passed"
