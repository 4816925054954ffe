#!/usr/bin/env bash
# Alt+Return on an X display with no window manager: SDL takes the window as
# full screen at once, but nothing grows it, so the window keeps its size.
# The picture must stay laid out in what the display shows (before, it was
# laid out for the whole screen and cut off), and so after the way back.
#   fullscreen_under_xvfb.sh WINDOW_BINARY LIBRARY
set -uo pipefail
window="$(realpath "$1")" library="$(realpath "$2")"
source "$(dirname "$0")/virtual_display.sh" xdotool import compare
xdotool mousemove 0 0  # the pointer off the window

(cd "$scratch" && HOME="$scratch" SDL_AUDIODRIVER=dummy exec "$window" --library "$library") &
pid=$!
id="$(timeout 20 xdotool search --sync --onlyvisible --pid "$pid" 2>/dev/null | head -1)"
[ -n "$id" ] || { echo "no window"; exit 1; }
xdotool windowfocus --sync "$id" 2>/dev/null

failed=0
settled "$scratch/before.png" -window root || { echo "the window never settled"; exit 1; }
for step in "full screen" "back"; do
  xdotool key alt+Return
  settled "$scratch/after.png" -window root || { echo "$step: the window never settled"; failed=1; continue; }
  # SDL, believing the window moved to the screen's corner, may report the
  # pointer over it: the mouse cursor's one cell (9x22 pixels here) may
  # differ. A picture laid out for the whole screen differs in most of it.
  differing="$(compare -metric AE "$scratch/before.png" "$scratch/after.png" null: 2>&1)"
  [ "$differing" -le 400 ] 2>/dev/null ||
    { echo "$step: $differing pixels differ from the window before Alt+Return"; failed=1; }
done
xdotool key Escape
wait "$pid"
status=$?
pid=""
[ "$status" = 0 ] || { echo "Esc ended the window with $status"; failed=1; }
exit "$failed"
