#!/usr/bin/env bash
# Writes the scene snapshots (tests/snapshots/scenes/) again from the game as it is now, for
# a layout change made on purpose; `git diff tests/snapshots` then shows what changed.
# Builds the tests into build/ first (JOBS=N to limit the build's parallel jobs).
set -euo pipefail
here=$(cd "$(dirname "$0")/.." && pwd)
dir="$here/build"
cmake -S "$here" -B "$dir" -DCMAKE_BUILD_TYPE=RelWithDebInfo >/dev/null
cmake --build "$dir" -j "${JOBS:-$(nproc)}" --target pulpora_tests
rm -f "$here"/tests/snapshots/scenes/*.txt
PULPORA_UPDATE_SNAPSHOTS=1 "$dir/pulpora_tests" --gtest_filter='Scenes/Walk.*' --gtest_brief=1
echo "snapshots written to tests/snapshots/scenes/ ($(ls "$here"/tests/snapshots/scenes | wc -l) files)"
