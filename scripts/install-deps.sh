#!/usr/bin/env bash
# Installs the Debian packages listed in packages.txt that are not installed yet.
# With --web also those marked "web" (the browser build and its test).
set -euo pipefail
here=$(cd "$(dirname "$0")/.." && pwd)
web=0
[ "${1:-}" = "--web" ] && web=1
wanted=()
while read -r first second command; do
  case "$first" in ''|'#'*) continue ;; esac
  if [ "$first" = "web" ]; then
    [ $web -eq 1 ] || continue
    [ -n "$command" ] && command -v "$command" >/dev/null && continue
    wanted+=("$second")
  else
    wanted+=("$first")
  fi
done < "$here/packages.txt"
missing=()
for p in "${wanted[@]}"; do
  dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q 'install ok installed' || missing+=("$p")
done
[ ${#missing[@]} -eq 0 ] && exit 0
echo "installing: ${missing[*]}"
sudo=""
[ "$(id -u)" -ne 0 ] && sudo="sudo"
$sudo apt-get update -qq
DEBIAN_FRONTEND=noninteractive $sudo apt-get install -y -qq --no-install-recommends "${missing[@]}"
