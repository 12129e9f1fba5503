#!/usr/bin/env bash
# Installs a build into a fresh prefix, moves the prefix elsewhere, and checks that the
# installed game has everything a desktop needs and runs from there on its own pictures.
# usage: check-install.sh <build folder> <application id>
set -euo pipefail
build=$1; id=$2
work=$(mktemp -d "${TMPDIR:-/tmp}/pulpora-install-XXXXXX")
trap 'rm -rf "$work"' EXIT
cmake --install "$build" --prefix "$work/first" >/dev/null
mv "$work/first" "$work/moved"  # nothing may depend on where it was installed
prefix="$work/moved"
share="$prefix/share"
fail() { echo "check-install: $*" >&2; exit 1; }

for f in "bin/pulpora" "share/applications/$id.desktop" "share/metainfo/$id.metainfo.xml" \
         "share/icons/hicolor/scalable/apps/$id.svg" "share/man/man6/pulpora.6" \
         "share/pulpora/assets/sprites/counter.svg"; do
  [ -e "$prefix/$f" ] || fail "missing $f"
done
for size in 16 22 24 32 48 64 128 256 512; do
  png="$share/icons/hicolor/${size}x${size}/apps/$id.png"
  [ -s "$png" ] || fail "missing the ${size}x${size} icon"
  # The PNG header says how large it is: bytes 16-23 hold width and height.
  dims=$(od -An -tu1 -j16 -N8 "$png" | awk '{print $3*256+$4 "x" $7*256+$8}')
  [ "$dims" = "${size}x${size}" ] || fail "the ${size}x${size} icon is $dims"
done
if command -v desktop-file-validate >/dev/null; then desktop-file-validate "$share/applications/$id.desktop"; fi
if command -v appstreamcli >/dev/null; then appstreamcli validate --no-net "$share/metainfo/$id.metainfo.xml" >/dev/null; fi
if command -v man >/dev/null; then
  man -l "$share/man/man6/pulpora.6" >/dev/null 2>&1 || fail "the man page does not format"
fi

# The installed game draws the first store exactly as the built one does.
shots() {
  printf 'load 3\nwait 1\nscreenshot %s\nquit\n' "$2" |
    env -u PULPORA_ASSETS "$1" --headless --control --save "$work/$(basename "$2").db" --seed 4 >"$work/answers" 2>"$work/stderr" \
    || fail "$1 failed: $(cat "$work/stderr")"
  grep -qv '^ok' "$work/answers" && fail "$1 answered: $(cat "$work/answers")"
  grep -q 'missing file' "$work/stderr" && fail "$1 is missing pictures: $(cat "$work/stderr")"
  return 0
}
shots "$prefix/bin/pulpora" "$work/installed.png"
shots "$build/pulpora" "$work/built.png"
cmp -s "$work/installed.png" "$work/built.png" || fail "the installed game draws the store differently"
echo "installed and ran from $prefix"
