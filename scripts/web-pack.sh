#!/usr/bin/env bash
# Finishes the page in a build folder once the game is linked: the icons drawn from the
# game's own icon, the manifest, the page with the sizes its loading bar counts, the service
# worker with this build's files, and a .br and a .gz beside each file a host may send
# compressed (Debian's brotli and gzip).
#   scripts/web-pack.sh <build folder>
set -euo pipefail
here=$(cd "$(dirname "$0")/.." && pwd)
out=$1
icon=$here/assets/icon/pulpora.svg

cp "$icon" "$out/icon.svg"
for s in 32 192 512; do rsvg-convert -w $s -h $s "$icon" -o "$out/icon-$s.png"; done
# Maskable icons fill the square and keep the drawing inside the middle 80 %, which every
# launcher's mask leaves whole; phones that draw their own corners get the same.
full=$(mktemp --suffix=.svg)
trap 'rm -f "$full"' EXIT
{
  echo '<svg xmlns="http://www.w3.org/2000/svg" width="256" height="256" viewBox="0 0 256 256">'
  echo '<rect width="256" height="256" fill="#F59A2F"/><g transform="translate(25.6 25.6) scale(0.8)">'
  sed -e '1d' -e '$d' "$icon"
  echo '</g></svg>'
} > "$full"
for s in 192 512; do rsvg-convert -w $s -h $s "$full" -o "$out/icon-maskable-$s.png"; done
rsvg-convert -w 180 -h 180 "$full" -o "$out/icon-180.png"
cp "$here/web/manifest.webmanifest" "$out/"

sed -e "s/@WASM_SIZE@/$(stat -c %s "$out/pulpora.wasm")/" -e "s/@DATA_SIZE@/$(stat -c %s "$out/pulpora.data")/" \
  -e "s/@MORE_SIZE@/$(stat -c %s "$out/pulpora-more.data")/" "$here/web/index.html" > "$out/index.html"

files=(index.html pulpora.js pulpora.wasm pulpora.data pulpora-more.js pulpora-more.data manifest.webmanifest icon.svg icon-32.png icon-180.png
       icon-192.png icon-512.png icon-maskable-192.png icon-maskable-512.png)
build=$(cd "$out" && cat "${files[@]}" | sha256sum | cut -c1-16)
list=$(printf '"%s", ' ./ "${files[@]}")
sed -e "s/@BUILD@/$build/" -e "s|@FILES@|${list%, }|" "$here/web/sw.js" > "$out/sw.js"

for f in index.html pulpora.js pulpora.wasm pulpora.data pulpora-more.js pulpora-more.data sw.js manifest.webmanifest icon.svg; do
  gzip -9 -n -k -f "$out/$f"
  brotli -q 11 -f -k "$out/$f"
done
