#!/usr/bin/env bash
# The benchmarks: tuvonel on a pty beside dialog's menu and less (pty_bench),
# then the renderer benchmark when the build has it, the window, and the
# library's search beside grep -rniF (find_bench).
# Usage: bench/run.sh <build-dir>; scratch files and results.md go to <build-dir>/bench/.
set -euo pipefail

die() { echo "bench: $*" >&2; exit 1; }

[ $# -eq 1 ] || die "usage: bench/run.sh <build-dir>"
build=$(cd "$1" 2>/dev/null && pwd) || die "no build folder '$1': configure first (make configure)"
[ -f "$build/CMakeCache.txt" ] || die "$build is not a configured CMake build folder (make configure)"
scratch="$build/bench"
mkdir -p "$scratch"

for program in less dialog timeout; do
  command -v "$program" >/dev/null 2>&1 ||
    die "'$program' is missing: install it with tools/setup.sh bench (apt-get install $program)"
done
[ -e /dev/ptmx ] || die "this machine has no pseudo-terminals (/dev/ptmx)"

# Configured again first: packages that tools/setup.sh bench just installed
# (Google Benchmark for the renderer) are only found by a new configure.
cmake "$build" >"$scratch/configure.log" 2>&1 ||
  { tail -n 30 "$scratch/configure.log" >&2; die "configuring $build failed (whole log: $scratch/configure.log)"; }

# Builds the targets named into the log: 0 when built, 2 when the build does
# not define one of them, 1 on any other failure.
build_targets() {
  local log=$1
  shift
  if cmake --build "$build" --target "$@" >"$log" 2>&1; then return 0; fi
  if grep -Eq "unknown target|No rule to make target" "$log"; then return 2; fi
  return 1
}

echo "bench: building tuvonel and pty_bench"
outcome=0
build_targets "$scratch/build.log" tuvonel library_texts library_fonts pty_bench || outcome=$?
if [ "$outcome" -eq 2 ]; then
  grep -E "unknown target|No rule to make target" "$scratch/build.log" >&2 || true
  die "the build lacks a target: pty_bench needs add_subdirectory(bench) in CMakeLists.txt (and bench/CMakeLists.txt reaching its lines)"
elif [ "$outcome" -ne 0 ]; then
  tail -n 30 "$scratch/build.log" >&2
  die "the build failed (whole log: $scratch/build.log)"
fi

find_built() { find "$build" -name "$1" -type f -perm -u+x -not -path '*/CMakeFiles/*' | head -n 1; }
harness=$(find_built pty_bench)
[ -n "$harness" ] || die "pty_bench was built but cannot be found under $build"
[ -x "$build/tuvonel" ] || die "$build/tuvonel is missing after the build"

versions="less $(dpkg-query -W -f='${Version}' less 2>/dev/null || echo '?')"
versions+=", dialog $(dpkg-query -W -f='${Version}' dialog 2>/dev/null || echo '?')"
status=0
# A run takes about a minute and a half; the time-out only guards against a fault of the harness.
timeout --kill-after=5 240 "$harness" --tuvonel "$build/tuvonel" --library "$build/library" \
  --scratch "$scratch" --less "$(command -v less)" --dialog "$(command -v dialog)" \
  --versions "$versions" --markdown "$scratch/results.md" || status=$?

outcome=0
build_targets "$scratch/renderer-build.log" renderer_bench kitty_level_bench || outcome=$?
if [ "$outcome" -eq 0 ] && renderer=$(find_built renderer_bench) && [ -n "$renderer" ]; then
  echo
  echo "Renderer (Google Benchmark):"
  "$renderer" --benchmark_min_time=0.2 | tee "$scratch/renderer.txt" || status=$?
elif [ "$outcome" -eq 1 ]; then
  echo "bench: renderer_bench did not build (log: $scratch/renderer-build.log)" >&2
  status=1
fi
if [ "$outcome" -eq 0 ] && kitty_levels=$(find_built kitty_level_bench) && [ -n "$kitty_levels" ]; then
  echo
  echo "Kitty picture rows at zlib's levels (Google Benchmark):"
  "$kitty_levels" --benchmark_min_time=0.2 | tee "$scratch/kitty-levels.txt" || status=$?
fi

echo
echo "Window:"
build_targets "$scratch/window-build.log" tuvonel-window window_bench >/dev/null 2>&1 || true
if [ -x "$build/tuvonel-window" ]; then
  bench/window.sh "$build" | tee "$scratch/window.md" || status=$?
  { echo; echo "### Window"; echo; cat "$scratch/window.md"; } >>"$scratch/results.md"
fi

echo
echo "Search:"
if build_targets "$scratch/find-build.log" find_bench && finder=$(find_built find_bench) && [ -n "$finder" ]; then
  "$finder" "$build/library" "$build/tuvonel" | tee "$scratch/find.md" || status=$?
  { echo; echo "### Search"; echo; cat "$scratch/find.md"; } >>"$scratch/results.md"
else
  echo "bench: find_bench did not build (log: $scratch/find-build.log)" >&2
  status=1
fi

[ "$status" -eq 0 ] || die "a measurement failed (exit $status): see the messages above"
echo "bench: results in $scratch/results.md"
