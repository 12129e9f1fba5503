#!/usr/bin/env bash
# Renders the settings, larger text, fruit marks and focus ring pictures of the README
# through the control protocol (./scripts/screenshots.sh runs it too).
set -euo pipefail
here=$(cd "$(dirname "$0")/.." && pwd)
bin="$here/build/pulpora"
out="$here/docs"
mkdir -p "$out"
tmp=$(mktemp -d)
trap 'rm -rf "$tmp"' EXIT
past='set TutorialCity1 int 2
set Tutorialfarm int 1
set TutorialStore1 int 1
set TutorialStore2 int 1
set Level int 9
set Store2 int 1
set Store3 int 1
set Store4 int 1'
stock=$(for f in Orange Blueberry Lemon Cranberry Grape Pomegranate Acai Watermelon; do echo "set c$f int 9"; done)
run() {
    { echo "$past"; echo "$stock"; cat; } | "$bin" --headless --control --save "$tmp/$1.db" --seed "$2" >/dev/null
}

# The panel in English and Arabic, over the city.
for lang in en ar; do
run "settings_$lang" 4 <<CMD
set Language string $lang
load 1
wait 4
tap settingsButton
tap MusicQuieter
tap MusicQuieter
tap lessMotionToggle
screenshot $out/settings_$lang.png
CMD
done

# Larger text in Russian: a store's price panel and the city's task list.
run large_ru 4 <<CMD
set Language string ru
set LargeText int 1
load 3
wait 12
tap pricesTab
wait 1
screenshot $out/large_text_ru_store1.png
load 1
wait 4
tap PullTask
wait 1.5
screenshot $out/large_text_ru_city_tasks.png
CMD

# Marks on every fruit of each store: orders, ready juices, juice buttons, baskets.
run marks1 7 <<CMD
set FruitMarks int 1
load 3
wait 12
drag Cups blender
tap MakeLemon
wait 2.4
drag Cups blender
screenshot $out/marks_store1.png
CMD
first=([4]=orange [5]=blueberry [6]=acai)
for scene in 4 5 6; do
run "marks$scene" 7 <<CMD
set FruitMarks int 1
load $scene
wait 14
drag ${first[$scene]}Basket blender
drag iceMachine blender
drag sugarBag blender
drag water blender
wait 2.4
drag Cups blender
wait 0.5
screenshot $out/marks_store$((scene - 2)).png
CMD
done

# The focus ring, moved by keys: over a building in the city, and a cup held in the first store
# with the ring on the blender it will be dropped on.
run focus_city 4 <<CMD
load 1
wait 4
key tab
key right
screenshot $out/focus_city.png
CMD
run focus_store 4 <<CMD
load 3
wait 12
key c
key right
screenshot $out/focus_store1.png
CMD
echo "settings pictures written to $out"
