#!/usr/bin/env python3
"""Plays the four tutorials from a fresh save through the control protocol and renders
every step: docs/tutorial_<tutorial>_<lang>_<step>.png; then each scene in Russian
(docs/ru_<scene>.png). All at half size."""
import subprocess
import sys

binary, out = sys.argv[1], sys.argv[2]
written = []


def shrink(png):
    """Half size (960 x 540) with netpbm: these pictures only show what a step looks like."""
    small = subprocess.run(f"pngtopnm '{png}' | pnmscale -xsize 960 | pnmtopng", shell=True, check=True,
                           capture_output=True).stdout
    with open(png, "wb") as f:
        f.write(small)


class Game:
    def __init__(self, save):
        self.p = subprocess.Popen([binary, "--headless", "--control", "--save", save, "--seed", "4"],
                                  stdin=subprocess.PIPE, stdout=subprocess.PIPE, stderr=subprocess.DEVNULL,
                                  text=True)

    def ok(self, command):
        if command.startswith("screenshot "):
            written.append(command.split(" ", 1)[1])
        self.p.stdin.write(command + "\n")
        self.p.stdin.flush()
        answer = self.p.stdout.readline().strip()
        if not answer.startswith("ok"):
            raise SystemExit(f"{command}: {answer}")
        return answer[3:]

    def until(self, path, seconds=40):
        for _ in range(int(seconds * 10)):
            if self.ok("visible " + path) == "true":
                return True
            self.ok("wait 0.1")
        raise SystemExit(f"{path} never showed")

    def close(self):
        self.ok("quit")
        self.p.wait()


def tutorials(lang, save):
    g = Game(save)
    shots = {"city": 0, "farm": 0, "store1": 0, "store2": 0}

    def step(tutorial, button="tutorialButton", seconds=40):
        g.until(button, seconds)
        g.ok("frames 2")
        shots[tutorial] += 1
        g.ok(f"screenshot {out}/tutorial_{tutorial}_{lang}_{shots[tutorial]:02d}.png")
        g.ok("tap " + button)

    g.ok("locale " + lang)
    g.ok("load 0")
    g.ok("tap playButton")
    g.ok("wait 3.2")
    for _ in range(7):
        step("city", "button")
    g.ok("wait 1")
    shots["city"] += 1
    g.ok(f"screenshot {out}/tutorial_city_{lang}_{shots['city']:02d}.png")  # the finger on the farm
    g.ok("tap farm")
    g.ok("wait 0.5")
    g.ok("tap GoFarm")
    g.ok("wait 3.2")
    step("farm")
    step("farm")
    g.ok("tap seedBut")
    g.until("collectButton")
    g.ok("tap collectButton")
    step("farm")
    g.ok("tap upgradeBut")
    g.ok("wait 3.1")
    g.ok("tap seedBut")
    step("farm")
    g.ok("tap boostBut")
    g.until("collectButton")
    g.ok("tap collectButton")
    for _ in range(3):
        step("farm")
    g.ok("tap GoToCity")
    g.ok("wait 3.4")
    shots["city"] += 1
    g.ok(f"screenshot {out}/tutorial_city_{lang}_{shots['city']:02d}.png")  # the finger on the first store
    g.ok("tap store01")
    g.ok("wait 0.5")
    g.ok("tap GoStore1")
    g.ok("wait 3.2")
    for _ in range(5):
        step("store1")
    g.until("tutorialButton", 90)
    juice = next(j for j in ("Orange", "Blueberry", "Lemon")
                 if g.ok("visible " + ("bubblBlueberry" if j == "Blueberry" else "bubble" + j)) == "true")
    step("store1")
    g.ok("drag Cups blender")
    g.ok("wait 0.3")
    g.ok("tap Make" + juice)
    g.ok("wait 3.2")
    g.ok(f"drag {juice.lower()}Cup spawner2")
    g.until("tutorialButton")
    g.ok("tap money2")
    g.ok("wait 1")
    step("store1")
    step("store1")
    g.ok("set Store2 int 1")
    g.ok("set cOrange int 3")
    g.ok("load 4")
    step("store2")
    step("store2")
    for source in ("orangeBasket", "iceMachine", "sugarBag", "waterBottle"):
        g.until(source)
        shots["store2"] += 1
        g.ok(f"screenshot {out}/tutorial_store2_{lang}_{shots['store2']:02d}.png")  # the finger on it
        g.ok(f"drag {source} blender")
        g.ok("wait 0.4")
    g.ok("wait 2.1")
    g.ok("drag Cups blender")
    step("store2", seconds=60)
    g.ok("wait 1")
    shots["store2"] += 1
    g.ok(f"screenshot {out}/tutorial_store2_{lang}_{shots['store2']:02d}.png")
    g.close()


def russian_scenes(save):
    g = Game(save)
    for key in ("TutorialCity1 int 2", "Tutorialfarm int 1", "TutorialStore1 int 1", "TutorialStore2 int 1",
                "Level int 9", "Store2 int 1", "Store3 int 1", "Store4 int 1", "Money int 1200"):
        g.ok("set " + key)
    g.ok("locale ru")
    g.ok("load 0")
    g.ok("wait 1")
    g.ok(f"screenshot {out}/ru_menu.png")
    g.ok("load 1")
    g.ok("wait 0.5")
    g.ok(f"screenshot {out}/ru_city_loading.png")
    g.ok("wait 3")
    g.ok(f"screenshot {out}/ru_city.png")
    g.ok("tap store02")
    g.ok("wait 0.5")
    g.ok(f"screenshot {out}/ru_city_store2_panel.png")
    g.ok("load 1")
    g.ok("wait 3.5")
    g.ok("tap PullTask")
    g.ok("wait 1")
    g.ok(f"screenshot {out}/ru_city_tasks.png")
    g.ok("load 1")
    g.ok("wait 3.5")
    g.ok("tap shopButton")
    g.ok("wait 0.5")
    g.ok(f"screenshot {out}/ru_city_shop.png")
    g.ok("load 2")
    g.ok("wait 2")
    g.ok(f"screenshot {out}/ru_farm.png")
    for scene, name in ((3, "store1"), (4, "store2"), (5, "store3"), (6, "store4")):
        g.ok(f"load {scene}")
        g.ok("wait 12")
        g.ok(f"screenshot {out}/ru_{name}.png")
    g.close()


if __name__ == "__main__":
    tmp = sys.argv[3]
    for lang in ("en", "ar"):
        tutorials(lang, f"{tmp}/tutorials_{lang}.db")
    russian_scenes(f"{tmp}/ru.db")
    for png in written:
        shrink(png)
