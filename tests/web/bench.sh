#!/usr/bin/env bash
# bench.sh WEB_BUILD [SCRIPT ARGS...]: serves the site locally and runs a
# script of this folder against it: bench.mjs (the web edition's figures) by
# default, or e.g. picture.mjs OUT.png. bench.mjs gets the site folder too.
set -euo pipefail
here=$(cd "$(dirname "$0")" && pwd)
site=$(cd "$1/site" && pwd)
log=$(mktemp)
python3 -u "$here/../../backends/web/serve.py" "$site" 0 >"$log" 2>&1 &
server=$!
trap 'kill $server 2>/dev/null || true; rm -f "$log"' EXIT
for _ in $(seq 50); do grep -q http "$log" && break; sleep 0.1; done
url=$(grep -o 'http://[^ ]*' "$log")
cd "$here"
if [ $# -gt 1 ]; then
  script=$2
  shift 2
  node "$script" "$url" "$@"
else
  node bench.mjs "$site" "$url"
fi
