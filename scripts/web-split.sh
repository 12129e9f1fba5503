#!/usr/bin/env bash
# Sorts the game's files into the page's two packages. The first holds what the main menu
# shows (its pictures, named by its scene snapshots) and every other asset that is not a
# picture; the page starts on it. The second holds the other scenes' pictures and arrives
# while the menu plays; a scene that needs it waits for it.
#   scripts/web-split.sh <out folder> <assets folder> <menu snapshot>...
# Writes <out>/first/assets and <out>/more/assets.
set -euo pipefail
out=$1 assets=$2
shift 2
[ $# -gt 0 ] || { echo "web-split: no menu snapshot given" >&2; exit 2; }

mapfile -t menu < <(sed -n 's/^  image \([^ ]*\) .*/\1/p' "$@" | sort -u)
[ ${#menu[@]} -gt 0 ] || { echo "web-split: the menu snapshots name no picture" >&2; exit 1; }

rm -rf "$out/first" "$out/more"
mkdir -p "$out/first/assets" "$out/more/assets/sprites"
for entry in "$assets"/*; do
  [ "$(basename "$entry")" = sprites ] || cp -r "$entry" "$out/first/assets/"
done
mkdir -p "$out/first/assets/sprites"
for name in "${menu[@]}"; do
  # A box with no picture (a plain colour) is written as "rect" in the snapshots.
  [ "$name" = rect ] && continue
  svg=$assets/sprites/$name.svg
  [ -f "$svg" ] || { echo "web-split: the menu shows $name, but $svg is missing" >&2; exit 1; }
  cp "$svg" "$out/first/assets/sprites/"
done
for svg in "$assets"/sprites/*.svg; do
  [ -f "$out/first/assets/sprites/$(basename "$svg")" ] || cp "$svg" "$out/more/assets/sprites/"
done
touch "$out/stamp"
