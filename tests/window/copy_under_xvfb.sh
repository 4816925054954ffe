#!/usr/bin/env bash
# The window's copies on a virtual X display, read back with xclip: Ctrl+F6
# puts the screen's text on the clipboard, Shift with a drag the cells'
# text on the clipboard and the primary selection, Ctrl+F7 in the viewer the
# whole file; none of them reaches the program, and Esc still ends it.
#   copy_under_xvfb.sh WINDOW_BINARY LIBRARY
set -uo pipefail
window="$(realpath "$1")" library="$(realpath "$2")"
source "$(dirname "$0")/virtual_display.sh" xdotool xclip

# A readme with trailing blanks and code page 437 shades.
cp -r "$library" "$scratch/library"
printf 'heading\r\nshade \xb0\xb1\xb2   \r\nlast line\r\n' >"$scratch/library/readme.txt"
(cd "$scratch" && HOME="$scratch" SDL_AUDIODRIVER=dummy exec "$window" --library "$scratch/library") &
pid=$!
id="$(timeout 20 xdotool search --sync --onlyvisible --pid "$pid" 2>/dev/null | head -1)"
[ -n "$id" ] || { echo "no window"; exit 1; }
failed=0
fail() { echo "$1"; failed=1; }

# Reads `selection` until it holds `want` (the window owns the selection,
# and serves it once its event loop runs).
expect_copy() {
  local selection="$1" want="$2" what="$3" got=""
  for _ in $(seq 50); do
    got="$(xclip -o -selection "$selection" 2>/dev/null; echo .)"
    got="${got%.}"
    [ "$got" = "$want" ] && return 0
    sleep 0.1
  done
  fail "$what: the $selection held $(printf %q "$got"), not $(printf %q "$want")"
}

# The middle of cell (row, column), the picture being the largest 4:3 area
# of the window, centred.
eval "$(xdotool getwindowgeometry --shell "$id")"
if (( WIDTH * 3 > HEIGHT * 4 )); then ph=$HEIGHT; pw=$(( HEIGHT * 4 / 3 )); else pw=$WIDTH; ph=$(( WIDTH * 3 / 4 )); fi
px=$(( (WIDTH - pw) / 2 )) py=$(( (HEIGHT - ph) / 2 ))
cell() { echo $(( px + (2 * $2 - 1) * pw / 160 )) $(( py + (2 * $1 - 1) * ph / 50 )); }

xdotool windowfocus --sync "$id" 2>/dev/null
# Copied again until the copy holds the main menu: on a loaded machine the
# first Ctrl+F6 may come while the start font is still loading.
screen=""
for _ in $(seq 50); do
  xdotool key ctrl+F6
  sleep 0.2
  screen="$(xclip -o -selection clipboard 2>/dev/null; echo .)"
  [[ "$screen" == *"-= The main menu =-"* ]] && break
done
screen="${screen%.}"
[[ "$screen" == $'\n           The Tuvonel\n           Written by the Tuvonel team\n'* ]] ||
  fail "Ctrl+F6: the first rows are not the start screen's: $(printf %q "${screen:0:120}")"
[[ "$screen" == *$'\n                 ║        -= The main menu =-         ║\n'* ]] ||
  fail "Ctrl+F6: no menu box in $(printf %q "$screen")"
[[ "$screen" == *$'[ESC] key to exit\n' ]] || fail "Ctrl+F6: the help line is not the last"
grep -q ' $' <<<"$screen" && fail "Ctrl+F6: a line ends in a blank"

# Shift and a drag over "-= The main menu =-" (row 6, columns 27 to 45).
read -r x1 y1 <<<"$(cell 6 27)"
read -r x2 y2 <<<"$(cell 6 45)"
xdotool mousemove --window "$id" "$x1" "$y1" keydown shift mousedown 1 mousemove --window "$id" "$x2" "$y2" \
  mouseup 1 keyup shift
expect_copy primary "-= The main menu =-" "Shift+drag"
expect_copy clipboard "-= The main menu =-" "Shift+drag"

# The drag chose nothing: README.TXT is still highlighted, Return opens it.
xdotool key Return
printf -v file 'heading\nshade ░▒▓\nlast line\n'
# Copied again until it holds the file: the viewer may still be opening.
for _ in $(seq 50); do
  xdotool key ctrl+F7
  sleep 0.2
  [ "$(xclip -o -selection clipboard 2>/dev/null; echo .)" = "$file." ] && break
done
expect_copy clipboard "$file" "Ctrl+F7 in the viewer"

xdotool key Escape
sleep 0.3
xdotool key Escape
for _ in $(seq 100); do kill -0 "$pid" 2>/dev/null || break; sleep 0.1; done
if kill -0 "$pid" 2>/dev/null; then
  fail "Esc, Esc did not end the program: a copy key or the drag reached it"
else
  wait "$pid"
  status=$?
  pid=""
  [ "$status" = 0 ] || fail "ended with status $status"
fi
exit "$failed"
