#!/usr/bin/env bash
# Runs fuzz targets of a TUVONEL_FUZZ build tree from their seed corpora.
#   fuzz/run.sh BUILD [--time SECONDS | --runs N] [--workers N] [TARGET...]
# --time: each target for that long (every worker); --runs: that many
# executions per target in all, shared among the workers. Each target keeps
# what it learns in BUILD/fuzz-runs/TARGET/corpus and any failing input in
# BUILD/fuzz-runs/TARGET/artifacts. Exits non-zero when any target failed.
set -euo pipefail
shopt -s nullglob
here="$(cd "$(dirname "$0")" && pwd)"
build="$(cd "${1:?usage: fuzz/run.sh BUILD [--time S | --runs N] [--workers N] [TARGET...]}" && pwd)"
shift
limit=(-max_total_time=15)
runs=0
workers=1
targets=()
while [ $# -gt 0 ]; do
  case "$1" in
    --time) limit=(-max_total_time="$2"); runs=0; shift 2 ;;
    --runs) runs="$2"; limit=(); shift 2 ;;
    --workers) workers="$2"; shift 2 ;;
    *) targets+=("$1"); shift ;;
  esac
done
[ ${#targets[@]} -gt 0 ] || targets=($(cd "$here/corpus" && ls))

failed=0
for target in "${targets[@]}"; do
  binary="$build/fuzz/$target"
  [ -x "$binary" ] || { echo "fuzz: $binary is not built" >&2; exit 2; }
  work="$build/fuzz-runs/$target"
  mkdir -p "$work/corpus" "$work/artifacts"
  rm -f "$work"/fuzz-*.log "$work/run.log"
  options=(-timeout=10 -print_final_stats=1 -artifact_prefix="$work/artifacts/"
           -max_len=4096 "${limit[@]}")
  if [ "$runs" -gt 0 ]; then options+=(-runs=$(( (runs + workers - 1) / workers ))); fi
  if [ "$workers" -gt 1 ]; then options+=(-jobs="$workers" -workers="$workers"); fi
  before=$(ls "$work/artifacts" | wc -l)
  start=$(date +%s)
  status=0
  # Absolute paths: a target makes its own scratch folder the current one.
  (cd "$work" && "$binary" "${options[@]}" "$work/corpus" "$here/corpus/$target" >run.log 2>&1) || status=$?
  seconds=$(( $(date +%s) - start ))
  logs=("$work"/run.log)
  # With workers, each writes fuzz-N.log, which run.log then repeats.
  stats=("$work"/fuzz-*.log)
  [ ${#stats[@]} -gt 0 ] || stats=("$work"/run.log)
  execs=$(awk '/stat::number_of_executed_units/ {n += $2} END {print n + 0}' "${stats[@]}")
  after=$(ls "$work/artifacts" | wc -l)
  if [ "$status" -ne 0 ] || [ "$after" -ne "$before" ] || grep -qs 'ERROR: libFuzzer\|invariant broken' "${logs[@]}"; then
    failed=1
    echo "fuzz: $target FAILED after $execs executions in ${seconds}s; see $work (run.log, artifacts/)"
    grep -hs -m3 'invariant broken\|ERROR:\|SUMMARY:' "${logs[@]}" | sed 's/^/  /' || true
  else
    echo "fuzz: $target clean, $execs executions in ${seconds}s ($(ls "$work/corpus" | wc -l) inputs in its corpus)"
  fi
done
exit $failed
