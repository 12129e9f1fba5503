#!/usr/bin/env bash
# Runs clang-tidy (the checks and naming rule in .clang-tidy) over the project's C++ files
# in src/, tests/ and bench/, several at a time, and fails if it finds anything.
# Needs a configured build (compile_commands.json): build/ by default, BUILD=<dir> for another.
# Files can be named to check only those; JOBS=N sets how many run at once (default: every core).
set -euo pipefail
here=$(cd "$(dirname "$0")/.." && pwd)
cd "$here"
build=${BUILD:-$here/build}
tidy=$(command -v clang-tidy-14 || command -v clang-tidy || true)
[ -n "$tidy" ] || { echo "tidy: clang-tidy is not installed (scripts/install-deps.sh)" >&2; exit 2; }
[ -f "$build/compile_commands.json" ] || { echo "tidy: no $build/compile_commands.json; build first (scripts/build.sh)" >&2; exit 2; }
files=("$@")
if [ ${#files[@]} -eq 0 ]; then
  mapfile -t files < <(sed -n 's/^ *"file": "\(.*\)",\{0,1\}$/\1/p' "$build/compile_commands.json" |
    grep -E "^$here/(src|tests|bench)/" | sort -u)
fi
out=$(mktemp)
trap 'rm -f "$out"' EXIT
printf '%s\0' "${files[@]}" | xargs -0 -r -n 2 -P "${JOBS:-$(nproc)}" "$tidy" -p "$build" --quiet >"$out" 2>&1 || true
# A header's finding shows once for every file that includes it: each is listed once.
findings=$(grep -E '^/[^:]+:[0-9]+:[0-9]+: (warning|error):|^Error while processing' "$out" | sed "s|^$here/||; s|[^/ ]*/\.\./||g" | sort -u || true)
if [ -n "$findings" ]; then
  echo "tidy: $(echo "$findings" | wc -l) findings in ${#files[@]} files:"
  echo "$findings"
  exit 1
fi
echo "tidy: ${#files[@]} files clean"
