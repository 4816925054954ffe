#!/usr/bin/env bash
# Idle CPU of tuvonel-window at the main menu over 5 s, on a virtual X
# display (Xvfb), beside a bare loop waking at the same 70 Hz, which is what
# waking once a frame costs on this machine at the least.
# Usage: bench/window_idle.sh <build-dir>; prints one Markdown table.
set -euo pipefail
build=$(cd "$1" && pwd)
command -v Xvfb >/dev/null || { echo "window idle: Xvfb is missing (tools/setup.sh bench)" >&2; exit 1; }

cpu_ns() { awk '{print $1}' "/proc/$1/schedstat"; }
idle_percent() {  # pid seconds
  local a b
  a=$(cpu_ns "$1"); sleep "$2"; b=$(cpu_ns "$1")
  awk -v a="$a" -v b="$b" -v s="$2" 'BEGIN { printf "%.3f", (b - a) / 1e9 / s * 100 }'
}

display=:$((90 + RANDOM % 9))
Xvfb "$display" -screen 0 1024x768x24 -nolisten tcp >/dev/null 2>&1 &
xvfb=$!
trap 'kill $xvfb $window $floor 2>/dev/null || true' EXIT
sleep 1
(cd "$build/library" && DISPLAY=$display SDL_AUDIODRIVER=dummy exec ../tuvonel-window) </dev/null >/dev/null 2>&1 &
window=$!
sleep 2  # start-up and the font load
window_idle=$(idle_percent "$window" 5)

# The floor: a loop that only sleeps a frame at a time.
perl -MTime::HiRes=sleep -e 'sleep(0.014268) while 1' &
floor=$!
sleep 0.5
floor_idle=$(idle_percent "$floor" 5)

echo "| figure | tuvonel-window | bare 70 Hz loop | target | met |"
echo "|---|---:|---:|---|---|"
met=$(awk -v v="$window_idle" 'BEGIN { print (v <= 0.5) ? "yes" : "**NO**" }')
echo "| idle CPU at the main menu over 5 s (% of one core) | $window_idle % | $floor_idle % | <= 0.5 % | $met |"
