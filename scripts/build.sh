#!/usr/bin/env bash
# Builds into build/ (or build-asan/ with --sanitize).
set -euo pipefail
here=$(cd "$(dirname "$0")/.." && pwd)
dir="$here/build"; extra=()
if [ "${1:-}" = "--sanitize" ]; then
  dir="$here/build-asan"; extra=(-DPULPORA_SANITIZE=ON -DPULPORA_BENCHMARKS=OFF)
fi
cmake -S "$here" -B "$dir" -DCMAKE_BUILD_TYPE=RelWithDebInfo "${extra[@]}" >/dev/null
cmake --build "$dir" -j "$(nproc)"
