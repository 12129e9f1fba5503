#!/usr/bin/env bash
# Formats every C++ file of the project with clang-format (the style is .clang-format).
#   scripts/format.sh            rewrites the files that differ
#   scripts/format.sh --check    changes nothing; lists the files that differ, fails if any
# Files can be named after the option to format or check only those.
set -euo pipefail
here=$(cd "$(dirname "$0")/.." && pwd)
cd "$here"
check=0
if [ "${1:-}" = "--check" ]; then check=1; shift; fi
format=$(command -v clang-format-14 || command -v clang-format || true)
[ -n "$format" ] || { echo "format: clang-format is not installed (scripts/install-deps.sh)" >&2; exit 2; }
files=("$@")
if [ ${#files[@]} -eq 0 ]; then
  if git rev-parse --is-inside-work-tree >/dev/null 2>&1; then
    mapfile -t files < <(git ls-files -- '*.cpp' '*.h')
  else
    mapfile -t files < <(find src tests bench dist -name '*.cpp' -o -name '*.h' | sort)
  fi
fi
if [ $check -eq 0 ]; then
  printf '%s\0' "${files[@]}" | xargs -0 -r -n 16 -P "${JOBS:-$(nproc)}" "$format" -i
  exit 0
fi
differ=$(printf '%s\0' "${files[@]}" | xargs -0 -r -n 1 -P "${JOBS:-$(nproc)}" \
  sh -c '"$0" --dry-run --Werror "$1" >/dev/null 2>&1 || echo "$1"' "$format" | sort)
if [ -n "$differ" ]; then
  echo "format: $(echo "$differ" | wc -l) of ${#files[@]} files differ from .clang-format (scripts/format.sh fixes them):"
  echo "$differ" | sed 's/^/  /'
  exit 1
fi
echo "format: ${#files[@]} files follow .clang-format"
