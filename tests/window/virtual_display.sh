# Sourced by the window's shell tests: a scratch folder and a virtual X
# display of their own, both gone on exit, with DISPLAY set. Each tool named
# must be installed, or the test is skipped (exit 0). `pid` is the program
# a test starts, ended on exit too.
#   source virtual_display.sh TOOL...
for tool in Xvfb "$@"; do
  command -v "$tool" >/dev/null || { echo "$tool missing: skipped"; exit 0; }
done
scratch="$(mktemp -d)"
server="" pid=""
cleanup() {
  [ -n "$pid" ] && kill "$pid" 2>/dev/null && wait "$pid" 2>/dev/null
  [ -n "$server" ] && kill "$server" 2>/dev/null && wait "$server" 2>/dev/null
  rm -rf "$scratch"
}
trap cleanup EXIT

Xvfb -displayfd 5 -screen 0 1024x768x24 -nolisten tcp 5>"$scratch/display" 2>/dev/null &
server=$!
for _ in $(seq 200); do [ -s "$scratch/display" ] && break; sleep 0.1; done
[ -s "$scratch/display" ] || { echo "Xvfb did not start"; exit 1; }
export DISPLAY=":$(head -1 "$scratch/display")"

# Grabs the display with import (its arguments: `-window root`, or a window
# and a crop) into SHOT until two grabs in a row are alike: the picture once
# it has stopped changing. Fails after about 10 s.
#   settled SHOT IMPORT_ARGUMENTS...
settled() {
  local shot="$1" last=""
  shift
  for _ in $(seq 50); do
    sleep 0.2
    import "$@" "$shot" 2>/dev/null || continue
    [ -n "$last" ] && [ "$(compare -metric AE "$shot" "$last" null: 2>&1)" = 0 ] && return 0
    cp "$shot" "$scratch/last.png"
    last="$scratch/last.png"
  done
  return 1
}
