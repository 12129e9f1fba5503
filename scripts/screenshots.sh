#!/usr/bin/env bash
# Renders the screenshots shown in the README through the control protocol.
set -euo pipefail
here=$(cd "$(dirname "$0")/.." && pwd)
bin="$here/build/pulpora"
out="$here/docs"
mkdir -p "$out"
tmp=$(mktemp -d)
trap 'rm -rf "$tmp"' EXIT
# Every picture but the tutorials' own is of a player past the tutorials.
past='set TutorialCity1 int 2
set Tutorialfarm int 1
set TutorialStore1 int 1
set TutorialStore2 int 1'
run() {
    { [[ $1 == tutorial* ]] || echo "$past"; cat; } |
        "$bin" --headless --control --save "$tmp/$1.db" --seed "$2" >/dev/null
}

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

# Stores 2, 3 and 4: scene, then each fruit as the scene names it and as its key spells it.
for store in "2 4 orange Orange grape Grape cranberry Cranberry" \
             "3 5 blueberry Blueberry pomegranate Pomegranate lemon Lemon" \
             "4 6 acai Acai grape Grape watermelon Watermelon"; do
  read -r n scene f1 k1 f2 k2 f3 k3 <<<"$store"
  stock="set c$k1 int 5
set c$k2 int 5
set c$k3 int 5"
  juice() { printf 'drag %sBasket blender\ndrag iceMachine blender\ndrag sugarBag blender\ndrag water blender\nwait 2.1\ndrag Cups blender\n' "$1"; }
  run "idle$n" 4 <<CMD
$stock
load $scene
wait 1
screenshot $out/store${n}_idle.png
CMD
  run "mixing$n" 4 <<CMD
$stock
load $scene
wait 12
drag ${f2}Basket blender
drag iceMachine blender
wait 0.3
screenshot $out/store${n}_mixing.png
CMD
  run "full$n" 5 <<CMD
$stock
load $scene
wait 6
$(juice "$f1")
$(juice "$f2")
$(juice "$f3")
wait 3
screenshot $out/store${n}_full.png
CMD
  run "end$n" 4 <<CMD
set c$k1 int 0
set c$k2 int 0
set c$k3 int 0
load $scene
wait 3
screenshot $out/store${n}_end.png
CMD
done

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
# The city: a player at level 6 with a few tasks under way and store 2 to buy.
city_save() {
    cat <<CMD
set firstSet string No
set Level int 6
set LevelProcess int 470
set MaxProcess int 960
set soldOrange1 int 7
set soldBlueberry1 int 3
set PlantLemon int 12
set PlantOrange int 2
set Money int 1250
set cOrange int 8
set cBlueberry int 6
set cLemon int 4
set cGrape int 2
load 1
CMD
}
run city 3 <<CMD
$(city_save)
wait 1.2
screenshot $out/city_loading.png
wait 4
screenshot $out/city.png
tap PullTask
wait 1
screenshot $out/city_tasks.png
tap PullTask
wait 1
tap store02
wait 0.5
screenshot $out/city_store2_panel.png
tap store02Panel/close
tap ShowHideStorePanel
tap ShowRewardedVideo
wait 3
screenshot $out/city_house_video.png
wait 12.3
screenshot $out/city_reward.png
wait 4.5
tap ShowHideStorePanel
set LevelProcess int 960
tap PullTask
wait 1
tap targetSoldOrange1/_button
wait 1.2
screenshot $out/city_level_up.png
CMD
# Feel and look: the same top bar everywhere, the four stores side by side, the walkers, and
# what answers the player's acts (a wrong juice, a served and a lost customer, a harvest).
owner='set firstSet string No
set Money int 1250
set Level int 9
set LevelProcess int 470
set MaxProcess int 960
set Store2 int 1
set Store3 int 1
set Store4 int 1'
for scene in 1 2 3 4 5 6; do
run "look$scene" 4 <<CMD
$owner
$(for k in Orange Blueberry Lemon Cranberry Grape Pomegranate Acai Watermelon; do echo "set c$k int 4"; done)
load $scene
wait 10
screenshot $out/look_scene$scene.png
CMD
done
# Seed 4: the first customer orders blueberry 1170 frames in; a lemon juice is the wrong one.
run reactions 4 <<CMD
set Money int 30
set cOrange int 9
set cLemon int 9
set cBlueberry int 9
load 3
frames 1170
drag Cups blender
tap MakeLemon
wait 2.4
drag lemonCup spawner1
frames 4
screenshot $out/reaction_wrong_juice.png
wait 1
drag Cups blender
tap MakeBlueberry
wait 2.4
drag blueberryCup spawner1
frames 14
screenshot $out/reaction_served.png
frames 35
screenshot $out/reaction_lost.png
CMD
run harvest 4 <<CMD
set firstSet string No
set Money int 30
set Orangelvl int 3
set Orangegive int 3
set Orangetime float 30
set Orangeupgrade int 30
load 2
tap Orange/seedButton
wait 5.5
tap Orange/correctSign
frames 24
screenshot $out/farm_harvest.png
CMD

# Every step of the four tutorials in English and Arabic, and each scene in Russian.
python3 "$here/scripts/tutorial_shots.py" "$bin" "$out" "$tmp"
echo "screenshots written to $out"

"$here/scripts/settings_shots.sh"
