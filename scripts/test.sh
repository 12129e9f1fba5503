#!/usr/bin/env bash
# Installs what is missing, builds, checks the house style (clang-format and clang-tidy),
# and runs every test twice: a normal build and one with AddressSanitizer and
# UndefinedBehaviorSanitizer. Any sanitizer report fails the run, and so does a style
# finding, at the end, so that one run shows both.
set -euo pipefail
here=$(cd "$(dirname "$0")/.." && pwd)
"$here/scripts/install-deps.sh"
"$here/scripts/build.sh"
"$here/scripts/build.sh" --sanitize
jobs=$(nproc)
style=0
echo "== house style: clang-format"
"$here/scripts/format.sh" --check || style=1
echo "== house style: clang-tidy"
"$here/scripts/tidy.sh" || style=1
echo "== tests (normal build)"
ctest --test-dir "$here/build" --output-on-failure -j "$jobs"
echo "== tests (address and undefined-behaviour sanitizers)"
ASAN_OPTIONS=detect_leaks=1:abort_on_error=1:halt_on_error=1 \
UBSAN_OPTIONS=print_stacktrace=1:halt_on_error=1 \
  ctest --test-dir "$here/build-asan" --output-on-failure -j "$jobs"
echo "== browser build, played in headless Chromium"
"$here/scripts/web.sh" --test
if [ $style -ne 0 ]; then
  echo "house style: findings above (scripts/format.sh fixes the formatting)" >&2
  exit 1
fi
