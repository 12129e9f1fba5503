#!/usr/bin/env bash
# Renders the screenshots shown in the README through the control protocol.
set -euo pipefail
here=$(cd "$(dirname "$0")/.." && pwd)
bin="$here/build/pulpora"
out="$here/docs"
mkdir -p "$out"
tmp=$(mktemp -d)
trap 'rm -rf "$tmp"' EXIT
run() { "$bin" --headless --control --save "$tmp/$1.db" --seed "$2" >/dev/null; }

for lang in en ar; do
run "menu_$lang" 4 <<CMD
locale $lang
load 0
wait 1
screenshot $out/menu_$lang.png
CMD
done

run idle 4 <<CMD
load 3
wait 1
screenshot $out/store1_idle.png
CMD

run ordering 4 <<CMD
load 3
wait 14
drag Cups blender
tap MakeOrange
wait 0.8
screenshot $out/store1_ordering.png
CMD

run end 4 <<CMD
set cOrange int 0
set cBlueberry int 0
set cLemon int 0
load 3
wait 3
screenshot $out/store1_end.png
CMD

if "$bin" --headless --control --save "$tmp/probe.db" <<<"load 2" | grep -q '^ok'; then
run farm 4 <<CMD
set firstSet string No
set Money int 30
set cOrange int 5
set cBlueberry int 5
set cLemon int 5
set Blueberrylvl int 8
set Blueberrygive int 8
set Blueberryupgrade int 80
set Blueberrytime float 80
load 2
tap Orange/seedButton
tap Blueberry/seedButton
wait 2
screenshot $out/farm_screen1.png
tap GoRight
wait 1
tap GoRight
wait 1
tap GoRight
wait 1
screenshot $out/farm_screen4_locked.png
CMD
fi
echo "screenshots written to $out"
