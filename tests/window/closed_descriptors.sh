#!/usr/bin/env bash
# The window program on a virtual X display, started with standard input,
# output and error closed in every combination: a screenshot that cannot be
# saved says so on standard error and in the title, and Esc still ends the
# program with status 0. (Were a closed descriptor's number taken by the X
# connection, the message would go into it and the window freeze.)
#   closed_descriptors.sh WINDOW_BINARY LIBRARY
set -uo pipefail
window="$(realpath "$1")" library="$(realpath "$2")"
source "$(dirname "$0")/virtual_display.sh" xdotool

# Started in its library, with no home and no pictures folder: nowhere to
# save a picture.
cp -r "$library" "$scratch/library"
failed=0
for closed in 1 2 3 4 5 6 7; do
  redirections=""
  for fd in 0 1 2; do
    if (( closed & (1 << fd) )); then
      if [ "$fd" = 0 ]; then redirections+=" 0<&-"; else redirections+=" $fd>&-"; fi
    fi
  done
  (cd "$scratch/library" && HOME="$scratch/no-home" XDG_CONFIG_HOME="$scratch/no-home" XDG_PICTURES_DIR= \
    SDL_AUDIODRIVER=dummy eval "exec \"\$window\" $redirections") &
  pid=$!
  fail() { echo "closed$redirections: $1"; failed=1; kill "$pid" 2>/dev/null; }
  id="$(timeout 20 xdotool search --sync --onlyvisible --pid "$pid" 2>/dev/null | head -1)"
  if [ -z "$id" ]; then fail "no window"; wait "$pid"; continue; fi
  told=""
  for _ in $(seq 100); do
    xdotool windowfocus "$id" 2>/dev/null
    xdotool key Print 2>/dev/null
    for _ in $(seq 10); do
      title="$(xdotool getwindowname "$id" 2>/dev/null)"
      if [[ "$title" == *"Screenshot not saved: no folder for pictures"* ]]; then told=yes; break 2; fi
      sleep 0.1
    done
  done
  if [ -z "$told" ]; then fail "the failed screenshot was not told in the title"; wait "$pid"; continue; fi
  status=""
  for _ in $(seq 100); do
    xdotool windowfocus "$id" 2>/dev/null
    xdotool key Escape 2>/dev/null
    for _ in $(seq 10); do
      if ! kill -0 "$pid" 2>/dev/null; then wait "$pid"; status=$?; break 2; fi
      sleep 0.1
    done
  done
  if [ -z "$status" ]; then fail "Esc did not end it"; wait "$pid"; continue; fi
  [ "$status" = 0 ] || fail "status $status"
done
[ "$failed" = 0 ] && echo "every combination: told and ended with 0"
exit "$failed"
