#!/usr/bin/env bash
# The browser build: installs what is missing, builds the libraries once (kept in a cache,
# see scripts/web-deps.sh) and the game into build-web/.
#   scripts/web.sh            build build-web/ (the page, the game, its compressed copies)
#   scripts/web.sh --serve    build, then serve build-web/ on http://127.0.0.1:8080/ (or
#                             $PULPORA_WEB_PORT) as a static host should (scripts/web-serve.py)
#   scripts/web.sh --test     build a test build into build-web-test/ and play it in headless
#                             Chromium (tests/web/play.mjs); then build build-web/ and check
#                             that it serves and starts without the test hooks (on
#                             $PULPORA_WEB_PORT when it is set, else on a free port)
# $PULPORA_JOBS caps the parallel compile jobs (default: every core).
set -euo pipefail
here=$(cd "$(dirname "$0")/.." && pwd)
mode=${1:-build}
"$here/scripts/install-deps.sh" --web
export NODE_PATH=/usr/share/nodejs
deps=$("$here/scripts/web-deps.sh")
jobs=${PULPORA_JOBS:-$(nproc)}

build() {  # build <folder> [cmake args...]
  local dir=$1; shift
  emcmake cmake -S "$here" -B "$dir" -DCMAKE_BUILD_TYPE=Release -DPULPORA_WEB_DEPS="$deps" "$@" >/dev/null
  cmake --build "$dir" -j "$jobs"
}

server=""
serve() {  # serve <folder>: in the background on $PULPORA_WEB_PORT or a free port, kept in $port
  port=${PULPORA_WEB_PORT:-$(python3 -c 'import socket; s=socket.socket(); s.bind(("127.0.0.1", 0)); print(s.getsockname()[1])')}
  python3 "$here/scripts/web-serve.py" "$1" "$port" >/dev/null 2>&1 &
  server=$!
  for _ in $(seq 50); do
    python3 -c "import urllib.request; urllib.request.urlopen('http://127.0.0.1:$port/index.html')" 2>/dev/null && return
    sleep 0.1
  done
}
trap '[ -n "$server" ] && kill $server 2>/dev/null || true' EXIT

case "$mode" in
  build)
    build "$here/build-web" -DPULPORA_WEB_TEST_HOOKS=OFF
    echo "built $here/build-web"
    ;;
  --serve)
    build "$here/build-web" -DPULPORA_WEB_TEST_HOOKS=OFF
    exec python3 "$here/scripts/web-serve.py" "$here/build-web" "${PULPORA_WEB_PORT:-8080}"
    ;;
  --test)
    build "$here/build-web-test" -DPULPORA_WEB_TEST_HOOKS=ON
    (cd "$here/tests/web" && npm install --no-audit --no-fund --silent)
    serve "$here/build-web-test"
    node "$here/tests/web/play.mjs" "http://127.0.0.1:$port/index.html" ${PULPORA_WEB_SHOTS:+"$PULPORA_WEB_SHOTS"}
    kill $server; server=""
    build "$here/build-web" -DPULPORA_WEB_TEST_HOOKS=OFF
    serve "$here/build-web"
    node "$here/tests/web/release.mjs" "http://127.0.0.1:$port/index.html"
    ;;
  *)
    echo "usage: scripts/web.sh [--serve|--test]" >&2
    exit 2
    ;;
esac
