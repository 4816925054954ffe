#!/usr/bin/env bash
# tuvonel-window on a virtual X display without a GPU (Xvfb, 1280x1024):
# start-up, a changed frame and memory (window_bench, in a window, full
# screen, and full screen in whole steps), then what waiting for a key costs
# at every place where the program waits, one window each, all over the same
# 10 s, beside a bare loop waking at 70 Hz.
# Usage: bench/window.sh <build-dir>; prints Markdown tables.
set -euo pipefail
build=$(cd "$1" && pwd)
scratch="$build/bench"
mkdir -p "$scratch"
for program in Xvfb xdotool python3; do
  command -v "$program" >/dev/null || { echo "window: $program is missing (tools/setup.sh bench)" >&2; exit 1; }
done
harness=$(find "$build" -name window_bench -type f -perm -u+x -not -path '*/CMakeFiles/*' | head -n 1)
[ -n "$harness" ] || { echo "window: window_bench is not built" >&2; exit 1; }

pids=()
cleanup() { for pid in "${pids[@]}"; do kill "$pid" 2>/dev/null || true; done; }
trap cleanup EXIT

# Xvfb picks a free display and says which.
exec {displayfd}<> <(:)
Xvfb -displayfd "$displayfd" -screen 0 1280x1024x24 -nolisten tcp >/dev/null 2>&1 &
pids+=($!)
read -r -t 10 number <&"$displayfd" || { echo "window: Xvfb did not start" >&2; exit 1; }
export DISPLAY=:$number SDL_AUDIODRIVER=dummy

# CPU nanoseconds and context switches of all a process's threads.
cpu_ns() { cat /proc/"$1"/task/*/schedstat 2>/dev/null | awk '{ s += $1 } END { print s + 0 }'; }
switches() {
  cat /proc/"$1"/task/*/status 2>/dev/null | awk '/^(non)?voluntary_ctxt_switches/ { s += $2 } END { print s + 0 }'
}
yes_no() { awk -v v="$1" -v limit="$2" 'BEGIN { print (v + 0 <= limit + 0) ? "yes" : "**NO**" }'; }

pointer_rows=()
echo "| figure | tuvonel-window | target | met |"
echo "|---|---:|---|---|"
for run in window fullscreen integer; do
  case $run in
    window) args=(); label="in a 720x540 window" ;;
    fullscreen) args=(--fullscreen); label="full screen, sharp" ;;
    integer) args=(--fullscreen --integer-scale); label="full screen, --integer-scale" ;;
  esac
  line=$(cd "$build/library" && "$harness" "${args[@]}" </dev/null 2>/dev/null | tail -n 1)
  field() { awk -v key="$1" '{ for (i = 1; i < NF; ++i) if ($i == key) print $(i + 1) }' <<<"$line"; }
  render=$(field render_ms)
  frame_limit=$(awk -v r="$render" 'BEGIN { printf "%.3f", r * 10 }')
  echo "| $label ($(field window)): CPU per changed frame (highlight move, median of 21) | $(field move_cpu_ms) ms | <= 10x the renderer ($frame_limit ms) | $(yes_no "$(field move_cpu_ms)" "$frame_limit") |"
  echo "| $label: key to frame handed to the display (median) | $(field move_wall_ms) ms | < 1 ms | $(yes_no "$(field move_wall_ms)" 0.999) |"
  echo "| $label: a new colour theme, every pixel changed: CPU, key to frame | $(field theme_cpu_ms) ms, $(field theme_wall_ms) ms | <= 10x the renderer ($frame_limit ms) | $(yes_no "$(field theme_cpu_ms)" "$frame_limit") |"
  pointer_rows+=("| $label: program CPU per pointer move into a new cell (median of 21) | $(field pointer_cpu_us) us |")
  echo "| $label: start-up CPU, to the main menu drawn | $(field startup_cpu_ms) ms | < 150 ms | $(yes_no "$(field startup_cpu_ms)" 149.9) |"
  echo "| $label: peak RSS | $(field peak_rss_mb) MB | < 40 MB | $(yes_no "$(field peak_rss_mb)" 39.9) |"
done
echo "| the renderer alone: one busy 720x400 frame | $render ms | - | - |"
echo

# The peer for pointer motion: xterm showing dialog's menu, the pointer moved
# across it by xdotool; the CPU of both per move.
if command -v xterm >/dev/null && command -v dialog >/dev/null; then
  xterm -geometry 80x25+0+0 -e dialog --no-tags --menu "-= The main menu =-" 14 38 4 1 README.TXT 2 "CHANGE COLORS" \
    3 "CHANGE FONT" 4 "ENTER THE TUTORIAL" >/dev/null 2>&1 &
  xterm_pid=$!
  pids+=($xterm_pid)
  dialog_pid=
  for _ in $(seq 100); do
    dialog_pid=$(cat /proc/"$xterm_pid"/task/*/children 2>/dev/null | awk '{ print $1 }')
    xwindow=$(xdotool search --onlyvisible --pid "$xterm_pid" 2>/dev/null | head -n 1 || true)
    [ -n "$dialog_pid" ] && [ -n "$xwindow" ] && break
    sleep 0.1
  done
  sleep 1
  moves=100
  both() { echo $(( $(cpu_ns "$xterm_pid") + $(cpu_ns "$dialog_pid") )); }
  xdotool mousemove --window "$xwindow" 5 100
  sleep 0.3
  before=$(both)
  for i in $(seq "$moves"); do xdotool mousemove --window "$xwindow" $((5 + (i % 60) * 7)) $((100 + (i % 2) * 14)); done
  sleep 0.5
  peer=$(awk -v a="$before" -v b="$(both)" -v n="$moves" 'BEGIN { printf "%.1f", (b - a) / 1e3 / n }')
  kill "$xterm_pid" 2>/dev/null || true
else
  peer="-"
fi
echo "| pointer motion | tuvonel-window | xterm + dialog (CPU of both per move) |"
echo "|---|---:|---:|"
for row in "${pointer_rows[@]}"; do echo "$row $peer us |"; done
echo

# A library without readme.txt: README.TXT ends in the error stop's prompt.
broken="$scratch/window-broken"
rm -rf "$broken" && mkdir -p "$broken" && cp "$build"/library/*.FNT "$broken"/

places=("main menu" "colour menu" "font menu" "themes menu" "topic menu" "viewer" "error stop prompt")
keys=("" "Down Return" "Down Down Return" "Up Return" "Up Return Return" "Return" "Return")
watched=()
for i in "${!places[@]}"; do
  if [ "${places[$i]}" = "error stop prompt" ]; then
    # The prompt needs standard input and output on a terminal: a pty of its own.
    (cd "$broken" && exec python3 -c 'import pty, sys; pty.spawn(sys.argv[1:])' "$build/tuvonel-window") \
      </dev/null >/dev/null 2>&1 &
  else
    (cd "$build/library" && exec ../tuvonel-window) </dev/null >/dev/null 2>&1 &
  fi
  pids+=($!)
  started=$!
  # Under the pty the window is the child's.
  pid=$started window=
  for _ in $(seq 300); do  # a busy machine may take a while to map it
    if [ "${places[$i]}" = "error stop prompt" ]; then
      pid=$(cat /proc/"$started"/task/*/children 2>/dev/null | awk '{ print $1 }')
    fi
    [ -n "$pid" ] && window=$(xdotool search --onlyvisible --pid "$pid" 2>/dev/null | head -n 1 || true)
    [ -n "$window" ] && break
    sleep 0.1
  done
  [ -n "$window" ] || { echo "window: no window for the ${places[$i]}" >&2; exit 1; }
  sleep 1.5  # the font load
  if [ -n "${keys[$i]}" ]; then
    xdotool windowfocus --sync "$window"
    for key in ${keys[$i]}; do xdotool key "$key"; sleep 0.3; done
  fi
  watched+=("$pid")
done
sleep 1

perl -MTime::HiRes=sleep -e 'sleep(0.014268) while 1' &
floor=$!
pids+=($floor)
sleep 0.5

declare -A cpu0 sw0
for pid in "${watched[@]}" "$floor"; do cpu0[$pid]=$(cpu_ns "$pid"); sw0[$pid]=$(switches "$pid"); done
sleep 10
echo "| waiting for a key, over the same 10 s | idle CPU (% of one core) | wake-ups (context switches) | target | met |"
echo "|---|---:|---:|---|---|"
for i in "${!places[@]}"; do
  pid=${watched[$i]}
  [ -d /proc/"$pid" ] || { echo "| ${places[$i]} | gone | gone | 0.000 %, 0 | **NO** |"; continue; }
  cpu=$(awk -v a="${cpu0[$pid]}" -v b="$(cpu_ns "$pid")" 'BEGIN { printf "%.3f", (b - a) / 1e9 / 10 * 100 }')
  wakes=$(( $(switches "$pid") - ${sw0[$pid]} ))
  met=$(awk -v c="$cpu" -v w="$wakes" 'BEGIN { print (c + 0 == 0 && w == 0) ? "yes" : "**NO**" }')
  echo "| ${places[$i]} | $cpu % | $wakes | 0.000 %, 0 | $met |"
done
floor_cpu=$(awk -v a="${cpu0[$floor]}" -v b="$(cpu_ns "$floor")" 'BEGIN { printf "%.3f", (b - a) / 1e9 / 10 * 100 }')
echo "| a bare loop waking at 70 Hz, for scale | $floor_cpu % | $(( $(switches "$floor") - ${sw0[$floor]} )) | - | - |"
