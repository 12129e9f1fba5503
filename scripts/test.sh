#!/usr/bin/env bash
# Installs what is missing, builds, and runs every test twice: a normal build and one
# with AddressSanitizer and UndefinedBehaviorSanitizer. Any sanitizer report fails.
set -euo pipefail
here=$(cd "$(dirname "$0")/.." && pwd)
"$here/scripts/install-deps.sh"
"$here/scripts/build.sh"
"$here/scripts/build.sh" --sanitize
jobs=$(nproc)
echo "== tests (normal build)"
ctest --test-dir "$here/build" --output-on-failure -j "$jobs"
echo "== tests (address and undefined-behaviour sanitizers)"
ASAN_OPTIONS=detect_leaks=1:abort_on_error=1:halt_on_error=1 \
UBSAN_OPTIONS=print_stacktrace=1:halt_on_error=1 \
  ctest --test-dir "$here/build-asan" --output-on-failure -j "$jobs"
echo "== browser build, played in headless Chromium"
"$here/scripts/web.sh" --test
