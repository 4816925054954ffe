#!/usr/bin/env bash
# What the window shows after changes handed over piece by piece is what it
# shows drawn whole, on an X display that shares memory with the program
# (small changes copied into the request, whole pictures read from the
# shared memory) and on one without the shared-memory extension (SDL's own
# window surface). The journey: a new colour theme (every pixel), the
# viewer scrolled by keys (moved rows), the pointer into cell after cell;
# then the window is covered and uncovered, which draws it whole. The two
# displays show the same picture too. The status line's clock is left out.
#   shared_pixels_under_xvfb.sh WINDOW_BINARY LIBRARY
set -uo pipefail
window="$(realpath "$1")" library="$(realpath "$2")"
source "$(dirname "$0")/virtual_display.sh" xdotool import compare convert

# A second display, without the shared-memory extension.
Xvfb -displayfd 6 -screen 0 1024x768x24 -nolisten tcp -extension MIT-SHM 6>"$scratch/plain-display" 2>/dev/null &
plain_server=$!
trap 'kill $plain_server 2>/dev/null; cleanup' EXIT
for _ in $(seq 200); do [ -s "$scratch/plain-display" ] && break; sleep 0.1; done
[ -s "$scratch/plain-display" ] || { echo "the second Xvfb did not start"; exit 1; }
shared_display=$DISPLAY plain_display=":$(head -1 "$scratch/plain-display")"
failed=0

# The window's picture once it has stopped changing, its two bottom text
# rows (the viewer's status line with the clock) cut off.
window_settled() {
  local id="$1" shot="$2" WIDTH HEIGHT
  eval "$(xdotool getwindowgeometry --shell "$id" | grep -E '^(WIDTH|HEIGHT)=')"
  settled "$shot" -window "$id" -crop "${WIDTH}x$((HEIGHT * 23 / 25))+0+0" +repage
}

# The journey on display $1; its pictures are $2-pieces.png and $2-whole.png.
journey() {
  export DISPLAY="$1"
  local name="$2" id
  xdotool mousemove 0 0
  (cd "$scratch" && HOME="$scratch" SDL_AUDIODRIVER=dummy exec "$window" --library "$library") &
  pid=$!
  id="$(timeout 20 xdotool search --sync --onlyvisible --pid "$pid" 2>/dev/null | head -1)"
  [ -n "$id" ] || { echo "$name: no window"; return 1; }
  xdotool windowfocus --sync "$id" 2>/dev/null
  window_settled "$id" "$scratch/$name-pieces.png" || { echo "$name: the main menu never settled"; return 1; }
  # CHANGE COLORS, FIRE; then README.TXT, scrolled down and back.
  for key in Down Return Down Return Up Return Down Down Down Up; do xdotool key "$key"; sleep 0.3; done
  for x in 100 300 310 500 200; do xdotool mousemove --window "$id" "$x" 200; sleep 0.1; done
  for key in Down Down; do xdotool key "$key"; sleep 0.3; done
  # Off the window: uncovered, it has no pointer over it either.
  xdotool mousemove 0 0
  window_settled "$id" "$scratch/$name-pieces.png" || { echo "$name: the journey never settled"; return 1; }
  xdotool windowunmap --sync "$id"
  xdotool windowmap --sync "$id"
  xdotool windowfocus --sync "$id" 2>/dev/null
  window_settled "$id" "$scratch/$name-whole.png" || { echo "$name: the uncovered window never settled"; return 1; }
  # Esc back out of the viewer and the menu.
  for _ in $(seq 5); do
    kill -0 "$pid" 2>/dev/null || break
    xdotool key Escape
    sleep 0.5
  done
  wait "$pid" || { echo "$name: Esc ended the window with $?"; return 1; }
  pid=""
}

differ() { compare -metric AE "$1" "$2" null: 2>&1; }
for display in shared plain; do
  address="${display}_display"
  journey "${!address}" "$display" || exit 1
  n="$(differ "$scratch/$display-pieces.png" "$scratch/$display-whole.png")"
  [ "$n" = 0 ] || { echo "$display display: $n pixels differ from the window drawn whole"; failed=1; }
done
n="$(differ "$scratch/shared-whole.png" "$scratch/plain-whole.png")"
[ "$n" = 0 ] || { echo "$n pixels differ between the shared and the plain display"; failed=1; }
# The viewer in FIRE's colours, not the start screen's blue nor black.
colours="$(convert "$scratch/shared-whole.png" -format %k info:)"
[ "$colours" -ge 3 ] || { echo "the window shows only $colours colours"; failed=1; }
[ -n "${TUVONEL_KEEP_PICTURES:-}" ] && cp "$scratch"/*-pieces.png "$scratch"/*-whole.png "$TUVONEL_KEEP_PICTURES"/
exit "$failed"
