#!/usr/bin/env bash
# run.sh BUILD WEB_BUILD: the web edition's tests in headless Chromium. The
# native renderer's pictures of the same journeys (tuvonel-screenshots on
# the headless console) are what the canvas must match dot for dot.
set -euo pipefail
here=$(cd "$(dirname "$0")" && pwd)
build=$(cd "$1" && pwd) web=$(cd "$2" && pwd)
scratch=$(mktemp -d)
server=
cleanup() {
  [ -n "$server" ] && kill "$server" 2>/dev/null || true
  rm -rf "$scratch"
}
trap cleanup EXIT
"$build/tools/screenshots/tuvonel-screenshots" --web "$build/library" "$scratch/reference" >/dev/null
# Port 0: the server takes a free port and prints its address.
python3 -u "$here/../../backends/web/serve.py" "$web/site" 0 >"$scratch/server.log" 2>&1 &
server=$!
for _ in $(seq 50); do grep -q http "$scratch/server.log" && break; sleep 0.1; done
export TUVONEL_SITE_URL=$(grep -o 'http://[^ ]*' "$scratch/server.log")
export TUVONEL_REFERENCE="$scratch/reference" TUVONEL_LIBRARY="$build/library" TUVONEL_SITE_DIR="$web/site"
cd "$here" && node --test ${TUVONEL_WEB_TESTS:-}
