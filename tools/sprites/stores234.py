"""Sprites of the stores that mix juice from four ingredients: each store's wall and counter,
the ice machine, sugar bag, water bottle, fruit baskets, recipe board, what the blender holds,
and the juices of the fruits those stores add. Fruits keep the one look of fruits.py."""

import math

import fruits
import store
from svglib import P, Svg, circle, dark, ellipse, group, light, line, path, polygon, rect, star_points

# Juice colours (top, bottom) of the fruits new to the stores.
NEW_JUICE = {
    "cranberry": ("#F0506A", "#A3102C"),
    "grape": ("#B26AD8", "#5E2380"),
    "pomegranate": ("#F2566A", "#9C1428"),
    "acai": ("#7A3D68", "#2E0F2A"),
    "watermelon": ("#FF7A86", "#E0304A"),
}
store.JUICE.update(NEW_JUICE)

STRAW = {"cranberry": "#FFD34E", "grape": "#8BE36B", "pomegranate": "#2FB4E8", "acai": "#FF8A3D",
         "watermelon": "#4CAF3A"}


# ---------------------------------------------------------------- juices

def cup_juice(kind):
    s = Svg(80, 110)
    ox, oy = 40, 28
    s.add(store.straw(ox + 8, oy + 30, ox + 24, oy - 24, STRAW[kind]))
    s.add(store.cup(s, ox, oy, 1.0, kind, 0.1))
    if kind in ("cranberry", "grape", "acai"):
        for dx, dy, r in ((-20, -3, 8), (-7, -6, 7.5)):
            s.add(fruits.berry(s, ox + dx, oy + dy, r, kind, sw=2, crown=False))
    elif kind == "pomegranate":
        for dx, dy in ((-22, -4), (-14, -8), (-6, -3), (-16, 1)):
            s.add(ellipse(ox + dx, oy + dy, 4, 5, fill="#E8344C", stroke="#7C0F1C", stroke_width=1.5))
    else:
        s.add(fruits.watermelon_slice(s, (ox - 10, oy + 2), (ox - 34, oy - 20), (ox - 4, oy - 26), 6,
                                      sw=2))
    return s


def juices():
    for kind in NEW_JUICE:
        yield f"cup_{kind}", cup_juice(kind)
        yield f"blender_juice_{kind}", store.blender_juice(kind)


# ---------------------------------------------------------------- the stores' looks

LOOKS = {
    2: dict(wall=("#CDEFF2", "#9AD6DE"), tile="#FFFFFF", wood=("#3E8FA3", "#24667A"),
            frame="#1F5466", sky=("#4FB8E8", "#BDEBFF"), awning=("#2E86DE", "#FFFFFF"),
            counter=("#2F7F95", "#1D5A6B"), band="#FFC94A", top=("#F4F1E6", "#D8D2BE"),
            window="round", theme="sea"),
    3: dict(wall=("#E6F4D2", "#C6E3A6"), tile="#FFFFFF", wood=("#7BA05B", "#557A3B"),
            frame="#3F5E2A", sky=("#9ED8F5", "#E6F8FF"), awning=("#4CAF50", "#FFF8E1"),
            counter=("#8B6A3E", "#6A4C28"), band="#8BC34A", top=("#F2E2C0", "#D9C296"),
            window="arch", theme="garden"),
    4: dict(wall=("#4A3772", "#2E2150"), tile="#8C74C8", wood=("#6A4A9E", "#45307A"),
            frame="#1C1236", sky=("#16163A", "#3C2C78"), awning=("#FF4F9A", "#FFE1F0"),
            counter=("#3A2A5E", "#23173F"), band="#FF4F9A", top=("#D8CFEF", "#A99ACF"),
            window="wide", theme="night"),
}


def _wall(s, look):
    out = [rect(0, 0, 1920, 1080, fill=s.vgrad(*look["wall"]))]
    if look["window"] == "round":
        for y in range(60, 640, 64):
            out.append(line(0, y, 1920, y, stroke=look["tile"], stroke_width=4, opacity=0.5))
        for row, y in enumerate(range(60, 640, 64)):
            for x in range(-32 if row % 2 else 0, 1920, 64):
                out.append(line(x, y, x, y + 64, stroke=look["tile"], stroke_width=4, opacity=0.5))
    elif look["window"] == "arch":
        for x in range(0, 1920, 80):
            out.append(rect(x + 6, 40, 68, 600, 6, fill="#FFFFFF", opacity=0.18))
        for x in range(40, 1920, 240):
            for y in (120, 420):
                out += fruits.leaf(s, x, y, 40, 12, -60, 2, "#A5D17E")
    else:
        for i in range(70):
            x = (i * 397) % 1900 + 10
            y = (i * 211) % 580 + 50
            out.append(circle(x, y, 2 + i % 3, fill=look["tile"], opacity=0.6))
    out.append(rect(0, 0, 1920, 40, fill=s.vgrad(*look["wood"])))
    out.append(rect(0, 38, 1920, 8, fill=look["frame"]))
    out.append(rect(0, 640, 1920, 440, fill=s.vgrad(*look["wood"])))
    for x in range(0, 1920, 160):
        out.append(rect(x + 14, 676, 132, 380, 10, fill="none", stroke=dark(look["wood"][1], 0.2),
                        stroke_width=5, opacity=0.6))
    out.append(rect(0, 628, 1920, 22, 4, fill=look["wood"][1], stroke=look["frame"], stroke_width=4))
    return out


def _view(s, look, x0, y0, x1, y1):
    """What the window shows: sea, garden or the town at night."""
    out = [rect(x0, y0, x1 - x0, y1 - y0, fill=s.vgrad(*look["sky"]))]
    kind = look["window"]
    if kind == "round":
        out.append(circle(x1 - 120, y0 + 110, 46, fill="#FFF3B0"))
        sea = y0 + (y1 - y0) * 0.6
        out.append(rect(x0, sea, x1 - x0, y1 - sea, fill=s.vgrad("#2E9FD8", "#1E6FA8")))
        for i in range(6):
            yy = sea + 20 + i * 26
            out.append(path(P("M", x0, yy, "Q", (x0 + x1) / 2, yy - 10, x1, yy), fill="none",
                            stroke="#FFFFFF", stroke_width=3, opacity=0.5))
        out.append(polygon([(x0 + 170, sea - 4), (x0 + 250, sea - 4), (x0 + 236, sea + 14),
                            (x0 + 184, sea + 14)], fill="#FFFFFF"))
        out.append(polygon([(x0 + 212, sea - 90), (x0 + 212, sea - 8), (x0 + 262, sea - 8)],
                           fill="#FFF6E8"))
    elif kind == "arch":
        for cx, cy, r, col in ((x0 + 110, y1 - 90, 110, "#6DB54C"), (x1 - 140, y1 - 70, 130, "#5AA13E"),
                               ((x0 + x1) / 2, y1 - 40, 150, "#7CC257")):
            out.append(circle(cx, cy, r, fill=col))
        for tx in (x0 + 150, x1 - 190):
            out.append(rect(tx - 10, y1 - 200, 20, 120, fill="#7A4A22"))
            out.append(circle(tx, y1 - 220, 70, fill="#3E8E3A"))
            for a in range(0, 360, 60):
                out.append(circle(tx + 40 * math.cos(math.radians(a)), y1 - 220 + 40 * math.sin(math.radians(a)),
                                  9, fill="#D8283C"))
    else:
        for i, (w, h) in enumerate(((90, 220), (70, 300), (110, 180), (80, 260), (100, 200), (90, 320),
                                    (70, 240))):
            bx = x0 + 20 + i * ((x1 - x0 - 40) / 7)
            out.append(rect(bx, y1 - h, w, h, fill="#241A48"))
            for wy in range(int(y1 - h + 20), int(y1 - 20), 34):
                for wx in range(int(bx + 12), int(bx + w - 16), 24):
                    if (wx * 7 + wy * 3) % 5 < 3:
                        out.append(rect(wx, wy, 10, 14, fill="#FFD86A", opacity=0.85))
        out.append(circle(x0 + 110, y0 + 90, 40, fill="#FFF6D0"))
        out.append(circle(x0 + 128, y0 + 80, 36, fill=look["sky"][0]))
    return out


def _panel_with_hole(x0, y0, x1, y1, hole, col, frame):
    """A flat panel around a window opening (even-odd fill keeps the opening clear)."""
    d = P("M", x0, y0, "L", x1, y0, "L", x1, y1, "L", x0, y1, "Z") + " " + hole
    return path(d, fill=col, fill_rule="evenodd", stroke=frame, stroke_width=6)


def _window(s, look):
    kind = look["window"]
    frame, wood = look["frame"], look["wood"][0]
    if kind == "round":
        cx, cy, r = 960, 370, 230
        hole = P("M", cx - r, cy, "A", r, r, 0, 1, 0, cx + r, cy, "A", r, r, 0, 1, 0, cx - r, cy, "Z")
        out = _view(s, look, cx - r, cy - r, cx + r, cy + r)
        out.append(_panel_with_hole(cx - r - 40, cy - r - 40, cx + r + 40, cy + r + 40, hole, light(wood, 0.55),
                                    frame))
        out.append(circle(cx, cy, r, fill="none", stroke=frame, stroke_width=12))
        for a in range(0, 360, 45):
            out.append(circle(cx + (r + 20) * math.cos(math.radians(a)), cy + (r + 20) * math.sin(math.radians(a)),
                              8, fill="#D9E4E8", stroke=frame, stroke_width=3))
        return out
    if kind == "arch":
        x0, y0, x1, y1 = 700, 130, 1220, 600
        hole = P("M", x0, y1, "L", x0, y0 + 200, "A", (x1 - x0) / 2, 200, 0, 0, 1, x1, y0 + 200, "L", x1, y1, "Z")
        out = _view(s, look, x0, y0, x1, y1)
        out.append(_panel_with_hole(x0 - 36, y0 - 30, x1 + 36, y1 + 10, hole, light(wood, 0.45), frame))
        out.append(path(hole, fill="none", stroke=frame, stroke_width=8))
        out.append(line((x0 + x1) / 2, y0, (x0 + x1) / 2, y1, stroke=light(wood, 0.45), stroke_width=14))
        out.append(rect(x0 - 60, y1 + 10, x1 - x0 + 120, 26, 8, fill=light(wood, 0.3), stroke=frame,
                        stroke_width=5))
        return out
    x0, y0, x1, y1 = 560, 160, 1360, 580
    out = [rect(x0 - 24, y0 - 24, x1 - x0 + 48, y1 - y0 + 48, 20, fill=light(wood, 0.2), stroke=frame,
                stroke_width=6)]
    out += _view(s, look, x0, y0, x1, y1)
    for xx in (x0 + (x1 - x0) / 3, x0 + 2 * (x1 - x0) / 3):
        out.append(rect(xx - 7, y0, 14, y1 - y0, fill=light(wood, 0.2)))
    out.append(rect(x0, y0, x1 - x0, y1 - y0, 8, fill="none", stroke=frame, stroke_width=5))
    return out


def _awning(s, look, x0, x1, y0, y1):
    a, b = look["awning"]
    n = 10
    sw = (x1 - x0) / n
    out = []
    for i in range(n):
        x = x0 + i * sw
        out.append(path(P("M", x, y0, "L", x + sw, y0, "L", x + sw, y1, "A", sw / 2, sw / 2.6, 0, 0, 1, x, y1,
                          "Z"), fill=a if i % 2 == 0 else b))
    out.append(rect(x0 - 16, y0 - 14, x1 - x0 + 32, 22, 10, fill=dark(a, 0.15), stroke=dark(a, 0.45),
                    stroke_width=5))
    return out


def store_bg(n):
    look = LOOKS[n]
    s = Svg(1920, 1080)
    s.add(_wall(s, look))
    s.add(_window(s, look))
    if look["window"] != "round":
        s.add(_awning(s, look, 640, 1280, 92, 170))
    # shelves with jars and bottles in the store's own colours
    jars = [store.JUICE[k][0] for k in NEW_JUICE] + ["#FFD43B", "#FF9A2E"]
    # the left wall keeps room for the recipe board and the water shelf
    if look["theme"] != "night":  # the bar keeps its sign there
        s.add(store._shelf(s, 1400, 1850, 330))
        for i, x in enumerate((1440, 1566, 1692)):
            s.add(store._jar(s, x, 330, 96, 120 + (i % 2) * 20, jars[(i + 2 * n) % len(jars)],
                             dark(look["wood"][0], 0.1)))
    s.add(WALL_PROPS[look["theme"]](s, look, jars, n))
    return s


# ---------------------------------------------------------------- what makes each store its own

def _sea_wall(s, look, jars, n):
    """A beach bar: a life ring and a surfboard on the wall, a garland of shells."""
    out = []
    for i, x in enumerate(range(40, 1920, 120)):  # shells on a rope under the ceiling
        y = 60 + 14 * math.sin(i * 1.3)
        out.append(ellipse(x, y, 16, 12, fill=("#FFD6C9", "#FFF1D6", "#F9B8A6")[i % 3], stroke="#C98B72",
                           stroke_width=2))
    out.append(path(P("M", 0, 52, *[v for i, x in enumerate(range(40, 1920, 120))
                                     for v in ("L", x, 60 + 14 * math.sin(i * 1.3) - 10)]),
                    fill="none", stroke="#B58B5A", stroke_width=3))
    ring = [circle(1340, 440, 70, fill="none", stroke="#E8412F", stroke_width=34),
            circle(1340, 440, 70, fill="none", stroke="#7A1C12", stroke_width=2, opacity=0.6)]
    for a in (45, 135, 225, 315):
        x, y = 1340 + 70 * math.cos(math.radians(a)), 440 + 70 * math.sin(math.radians(a))
        ring.append(circle(x, y, 17, fill="#FFFFFF"))
    ring.append(path(P("M", 1280, 380, "Q", 1340, 350, 1400, 380), fill="none", stroke="#E9D9B0",
                     stroke_width=6))
    out += ring
    board = [path(P("M", 1860, 690, "Q", 1800, 420, 1836, 150, "Q", 1880, 420, 1860, 690, "Z"), fill="#FFC94A",
                  stroke="#8A5A12", stroke_width=4),
             path(P("M", 1846, 660, "Q", 1818, 420, 1836, 190), fill="none", stroke="#2E86DE", stroke_width=10)]
    out += board
    for i, x in enumerate((1480, 1580)):
        out += (store._bottle(s, x, 560, 130 + 20 * i, jars[(n + i) % len(jars)]))
    return out


def _garden_wall(s, look, jars, n):
    """A garden café: hanging planters with trailing vines, a sunflower, a watering can."""
    out = []
    for x, cord in ((1330, 150), (1870, 110)):
        out.append(line(x, 0, x, cord, stroke="#7B5B3A", stroke_width=4))
        for k in range(-2, 3):  # the vines trailing down
            out.append(path(P("M", x + k * 14, cord + 40, "Q", x + k * 26, cord + 120, x + k * 18, cord + 200),
                            fill="none", stroke="#4E8F34", stroke_width=5, stroke_linecap="round"))
            for t in range(3):
                out += fruits.leaf(s, x + k * (18 + t * 3), cord + 90 + t * 45, 26, 9, 90 + k * 25, 2.5)
        out.append(path(P("M", x - 60, cord, "L", x + 60, cord, "L", x + 44, cord + 50, "L", x - 44, cord + 50,
                          "Z"), fill="#C8643C", stroke="#7A3418", stroke_width=3.5, stroke_linejoin="round"))
    # a sunflower in a tall pot
    out.append(line(1300, 600, 1300, 430, stroke="#4E8F34", stroke_width=9, stroke_linecap="round"))
    out += fruits.leaf(s, 1300, 520, 50, 16, -150, 3)
    out += fruits.leaf(s, 1300, 480, 50, 16, -30, 3)
    for a in range(0, 360, 30):
        x, y = 1300 + 38 * math.cos(math.radians(a)), 410 + 38 * math.sin(math.radians(a))
        out.append(ellipse(x, y, 18, 18, fill="#FFC928", stroke="#C98B12", stroke_width=2))
    out.append(circle(1300, 410, 28, fill="#7A4A1C", stroke="#4A2A0C", stroke_width=3))
    out.append(path(P("M", 1262, 600, "L", 1338, 600, "L", 1328, 660, "L", 1272, 660, "Z"), fill="#C8643C",
                    stroke="#7A3418", stroke_width=3.5))
    # a watering can on the floor of the shelf
    can = "#5FA8D3"
    out += [rect(1520, 500, 110, 70, 14, fill=can, stroke=dark(can, 0.45), stroke_width=3.5),
            path(P("M", 1630, 520, "L", 1690, 470), fill="none", stroke=dark(can, 0.2), stroke_width=12,
                 stroke_linecap="round"),
            path(P("M", 1540, 500, "Q", 1575, 446, 1610, 500), fill="none", stroke=dark(can, 0.3), stroke_width=9)]
    return out


def _night_wall(s, look, jars, n):
    """A night juice bar: a neon glass sign, strings of lights and a mirror ball."""
    out = []
    bulbs = ("#FF4F9A", "#FFD43B", "#4FE3FF", "#8CFF6B")
    out.append(path(P("M", 0, 40, "Q", 480, 110, 960, 40, "Q", 1440, 110, 1920, 40), fill="none",
                    stroke="#1C1236", stroke_width=3))
    for i, x in enumerate(range(30, 1920, 80)):
        y = 40 + 70 * math.sin(math.pi * ((x % 960) / 960)) * 0.9
        col = bulbs[i % len(bulbs)]
        out.append(circle(x, y + 10, 18, fill=col, opacity=0.25))
        out.append(circle(x, y + 10, 8, fill=col))
    # the neon sign: a juice glass with a straw, in two glowing tubes
    glass = P("M", 1470, 110, "L", 1500, 300, "L", 1580, 300, "L", 1610, 110, "Z")
    for w, op in ((26, 0.25), (9, 1)):
        out.append(path(glass, fill="none", stroke="#4FE3FF", stroke_width=w, opacity=op, stroke_linejoin="round"))
        out.append(line(1560, 110, 1610, 40, stroke="#FF4F9A", stroke_width=w, opacity=op, stroke_linecap="round"))
        out.append(path(P("M", 1480, 160, "Q", 1540, 140, 1600, 160), fill="none", stroke="#FF4F9A",
                        stroke_width=w * 0.8, opacity=op))
    for cx, cy in ((1680, 180), (1420, 230), (1700, 280)):
        out.append(polygon(star_points(cx, cy, 18, 7), fill="#FFD43B", opacity=0.9))
    # the mirror ball
    out.append(line(1340, 0, 1340, 120, stroke="#B9B2D8", stroke_width=3))
    out.append(circle(1340, 180, 62, fill=s.ball("#C9C3E6", 35, 30), stroke="#5B4E8A", stroke_width=3))
    for k in range(-2, 3):
        out.append(line(1280, 180 + k * 22, 1400, 180 + k * 22, stroke="#8E84B8", stroke_width=2, opacity=0.7))
        out.append(line(1340 + k * 22, 120, 1340 + k * 22, 240, stroke="#8E84B8", stroke_width=2, opacity=0.7))
    for i, x in enumerate((1440, 1520, 1600, 1680)):
        out += (store._bottle(s, x, 560, 120 + 15 * (i % 3), jars[(n + i) % len(jars)]))
    return out


WALL_PROPS = {"sea": _sea_wall, "garden": _garden_wall, "night": _night_wall}


def _sea_front(s, look):
    out = []
    for x in range(-40, 1920, 80):  # surf along the foot of the counter
        out.append(path(P("M", x, 360, "Q", x + 20, 326, x + 40, 350, "Q", x + 60, 374, x + 80, 340, "L", x + 80,
                          390, "L", x, 390, "Z"), fill="#FFFFFF", opacity=0.35))
    out.append(path(P("M", 480, 110, *[v for x in range(480, 1921, 60) for v in ("Q", x + 30, 130, x + 60, 110)]),
                    fill="none", stroke="#E9D9B0", stroke_width=8))
    for x, y, r in ((760, 230, 40), (1320, 250, 34), (1760, 220, 38)):
        out.append(polygon(star_points(x, y, r, r * 0.45), fill="#FF8A5C", stroke="#B24A24", stroke_width=3,
                           stroke_linejoin="round"))
    for x, y in ((1040, 230), (1560, 250)):
        out.append(path(P("M", x - 36, y + 20, "Q", x, y - 40, x + 36, y + 20, "Z"), fill="#FFE1D6",
                        stroke="#C98B72", stroke_width=3))
        for k in (-18, 0, 18):
            out.append(line(x, y + 16, x + k, y - 8, stroke="#C98B72", stroke_width=2.5))
    return out


def _garden_front(s, look):
    out = []
    for x in range(520, 1920, 280):  # flower boxes on the planks
        out.append(rect(x, 200, 200, 60, 8, fill="#A0522D", stroke="#5E2E12", stroke_width=3))
        for k in range(5):
            fx = x + 22 + k * 39
            out += fruits.leaf(s, fx, 200, 36, 12, -90 + (k - 2) * 18, 2.5)
            col = ("#F05A7E", "#FFFFFF", "#FFB03B", "#B07CF0", "#F05A7E")[k]
            out.append(circle(fx, 170 - (k % 2) * 14, 13, fill=col, stroke=dark(col, 0.35), stroke_width=2))
            out.append(circle(fx, 170 - (k % 2) * 14, 4.5, fill="#FFE066"))
    for x in range(0, 1920, 36):  # grass at the foot
        out.append(path(P("M", x, 392, "L", x + 10, 350 - (x % 3) * 8, "L", x + 18, 392, "Z"), fill="#6DBB48",
                        stroke="#3E7A2E", stroke_width=1.5))
    return out


def _night_front(s, look):
    out = []
    for y, col in ((150, "#FF4F9A"), (300, "#4FE3FF")):  # two neon strips
        out.append(rect(480, y - 9, 1440, 18, 9, fill=col, opacity=0.25))
        out.append(rect(480, y - 4, 1440, 8, 4, fill=col))
    for x in range(640, 1920, 260):  # chrome stools with pink seats
        out.append(rect(x - 6, 200, 12, 180, 4, fill="#C9C3E6", stroke="#5B4E8A", stroke_width=2))
        out.append(ellipse(x, 382, 50, 10, fill="#8E84B8"))
        out.append(ellipse(x, 196, 58, 20, fill="#FF4F9A", stroke="#8A1F52", stroke_width=3))
        out.append(ellipse(x, 190, 40, 8, fill="#FF9ACB", opacity=0.7))
    return out


FRONT_PROPS = {"sea": _sea_front, "garden": _garden_front, "night": _night_front}


def counter(n):
    look = LOOKS[n]
    s = Svg(1920, 420)
    top, bottom = look["counter"]
    s.add(rect(0, 40, 1920, 380, fill=s.vgrad(top, bottom)))
    if n == 2:
        for x in range(0, 1920, 96):
            s.add(rect(x + 4, 90, 88, 290, 10, fill="#FFFFFF", opacity=0.07))
    elif n == 3:
        for x in range(0, 1920, 64):
            s.add(line(x, 80, x, 390, stroke=dark(bottom, 0.3), stroke_width=4, opacity=0.6))
    else:
        for x in range(0, 1920, 240):
            s.add(polygon([(x + 120, 110), (x + 200, 230), (x + 120, 350), (x + 40, 230)], fill="#FFFFFF",
                          opacity=0.06))
    s.add(FRONT_PROPS[look["theme"]](s, look))
    s.add(rect(0, 62, 1920, 18, fill=look["band"]))
    s.add(rect(0, 76, 1920, 5, fill=dark(look["band"], 0.4)))
    s.add(rect(0, 388, 1920, 32, fill=dark(bottom, 0.35)))
    s.add(rect(0, 0, 1920, 50, fill=s.vgrad(*look["top"])))
    s.add(rect(0, 6, 1920, 6, fill="#FFFFFF", opacity=0.4))
    s.add(rect(0, 46, 1920, 16, fill=s.vgrad(dark(look["top"][1], 0.1), dark(look["top"][1], 0.3))))
    s.add(line(0, 62, 1920, 62, stroke=dark(bottom, 0.4), stroke_width=4))
    return s


# ---------------------------------------------------------------- ingredients

ICE = "#BFEFFF"


def _cube(s, x, y, size, col, line_col, angle=0):
    h = size / 2
    pts = [(-h, -h), (h, -h), (h, h), (-h, h)]
    a = math.radians(angle)
    rot = [(x + px * math.cos(a) - py * math.sin(a), y + px * math.sin(a) + py * math.cos(a)) for px, py in pts]
    return [polygon(rot, fill=col, stroke=line_col, stroke_width=3, stroke_linejoin="round"),
            circle(x - h * 0.35, y - h * 0.35, size * 0.12, fill="#FFFFFF", opacity=0.8)]


def ice_cube():
    s = Svg(100, 100)
    for x, y, a in ((34, 60, -12), (66, 62, 14), (50, 36, 6)):
        s.add(_cube(s, x, y, 34, ICE, "#5AAFCF", a))
    return s


def in_ice():
    s = Svg(130, 100)
    for x, y, a in ((30, 70, -15), (60, 74, 10), (92, 68, 25), (46, 46, 5), (78, 44, -20)):
        s.add(_cube(s, x, y, 26, ICE, "#5AAFCF", a))
    return s


def sugar_cube():
    s = Svg(100, 100)
    for x, y, a in ((36, 62, -8), (64, 62, 10), (50, 38, 0)):
        s.add(_cube(s, x, y, 32, "#FFFFFF", "#B8A88A", a))
    return s


def in_sugar():
    s = Svg(130, 100)
    for x, y in ((40, 78), (66, 80), (92, 76), (54, 58), (80, 60)):
        s.add(_cube(s, x, y, 22, "#FFFFFF", "#B8A88A"))
    return s


def in_water():
    s = Svg(130, 100)
    s.add(path(P("M", 6, 40, "Q", 35, 30, 65, 40, "Q", 95, 50, 124, 40, "L", 118, 96, "L", 12, 96, "Z"),
               fill="#7FD3F7", opacity=0.55, stroke="#3D9CC8", stroke_width=3))
    s.add(path(P("M", 20, 48, "Q", 40, 42, 60, 48), fill="none", stroke="#FFFFFF", stroke_width=3, opacity=0.7))
    return s


def water_drop():
    s = Svg(100, 100)
    s.add(path(P("M", 50, 10, "C", 70, 40, 80, 55, 80, 66, "A", 30, 30, 0, 0, 1, 20, 66, "C", 20, 55, 30, 40, 50,
                 10, "Z"), fill=s.vgrad("#9BE3FF", "#2E9FD8"), stroke="#1E6FA8", stroke_width=4))
    s.add(ellipse(40, 62, 7, 12, fill="#FFFFFF", opacity=0.6))
    return s


def water_bottle():
    s = Svg(62, 136)
    body = P("M", 10, 132, "L", 10, 52, "Q", 10, 36, 24, 30, "L", 24, 14, "L", 38, 14, "L", 38, 30,
             "Q", 52, 36, 52, 52, "L", 52, 132, "Z")
    s.add(path(body, fill=s.lin([(0, "#CFF1FF", 0.9), (0.5, "#8ED8F5", 0.8), (1, "#5BBDE3", 0.9)], 0, 0, 100, 0),
               stroke="#2D86AE", stroke_width=4, stroke_linejoin="round"))
    s.add(rect(10, 70, 42, 30, fill="#2E86DE"))
    s.add(path(P("M", 31, 76, "C", 37, 84, 38, 88, 38, 91, "A", 7, 7, 0, 0, 1, 24, 91, "C", 24, 88, 25, 84, 31, 76,
                 "Z"), fill="#FFFFFF"))
    s.add(rect(21, 4, 20, 14, 3, fill="#2E86DE", stroke="#1A5A99", stroke_width=3))
    s.add(rect(16, 42, 6, 80, 3, fill="#FFFFFF", opacity=0.6))
    return s


def water_shelf():
    s = Svg(150, 42)
    s.add(store._shelf(s, 4, 146, 4))
    return s


def ice_machine():
    s = Svg(130, 190)
    body = s.vgrad("#E8EEF2", "#B9C6CE")
    s.add(rect(6, 6, 118, 180, 16, fill=body, stroke="#5F6F78", stroke_width=5))
    s.add(rect(18, 20, 94, 70, 10, fill="#DDF6FF", stroke="#5F6F78", stroke_width=4))
    for x, y, a in ((40, 62, -10), (64, 66, 12), (88, 60, -4), (52, 42, 8), (78, 40, -14)):
        s.add(_cube(s, x, y, 20, ICE, "#5AAFCF", a))
    s.add(rect(22, 104, 86, 20, 6, fill="#2E86DE", stroke="#1A5A99", stroke_width=3))
    s.add(circle(40, 114, 5, fill="#8BE36B"))
    s.add(rect(38, 132, 54, 30, 6, fill="#5F6F78"))
    s.add(rect(46, 160, 38, 18, 4, fill="#3C4A52"))
    s.add(rect(14, 12, 8, 160, 4, fill="#FFFFFF", opacity=0.5))
    return s


def sugar_bag():
    s = Svg(105, 124)
    bag = P("M", 16, 30, "L", 89, 30, "L", 98, 118, "Q", 52, 124, 7, 118, "Z")
    s.add(path(bag, fill=s.vgrad("#F6E7C8", "#DCC39A"), stroke="#8A6A3A", stroke_width=4,
               stroke_linejoin="round"))
    s.add(path(P("M", 16, 30, "L", 28, 8, "L", 40, 24, "L", 52, 6, "L", 64, 24, "L", 76, 8, "L", 89, 30, "Z"),
               fill="#EAD6AE", stroke="#8A6A3A", stroke_width=4, stroke_linejoin="round"))
    s.add(rect(24, 58, 57, 38, 8, fill="#E2574C", stroke="#9E3A30", stroke_width=3))
    for x, y in ((38, 77), (52, 72), (66, 78)):
        s.add(_cube(s, x, y, 12, "#FFFFFF", "#B8A88A"))
    return s


def fruit_basket():
    s = Svg(140, 105)
    s.add(path(P("M", 26, 44, "Q", 70, -4, 114, 44), fill="none", stroke="#8E5A2E", stroke_width=8,
               stroke_linecap="round"))
    body = P("M", 6, 44, "L", 134, 44, "L", 118, 100, "L", 22, 100, "Z")
    s.add(path(body, fill=s.vgrad("#E0A865", "#B97A45"), stroke="#6E4220", stroke_width=4,
               stroke_linejoin="round"))
    for y in (58, 72, 86):
        s.add(line(12, y, 128, y, stroke="#8E5A2E", stroke_width=3, opacity=0.7))
    for x in range(26, 120, 18):
        s.add(line(x, 46, x + (70 - x) * 0.12, 98, stroke="#8E5A2E", stroke_width=3, opacity=0.5))
    s.add(rect(2, 38, 136, 12, 6, fill="#C98D57", stroke="#6E4220", stroke_width=4))
    return s


def pour_place():
    s = Svg(95, 22)
    s.add(ellipse(47.5, 11, 44, 9, fill="#000000", opacity=0.18))
    s.add(ellipse(47.5, 10, 36, 6, fill="#FFFFFF", opacity=0.35))
    return s


def recipe_board():
    s = Svg(250, 210)
    s.add(rect(10, 14, 230, 190, 16, fill="#6B4426", opacity=0.35))
    s.add(rect(6, 8, 238, 192, 16, fill="#3B4A3F", stroke="#8A5A34", stroke_width=10))
    s.add(rect(18, 20, 214, 168, 8, fill="none", stroke="#FFFFFF", stroke_width=2, opacity=0.15))
    s.add(line(125, 30, 125, 180, stroke="#FFFFFF", stroke_width=2, opacity=0.2))
    s.add(line(24, 104, 226, 104, stroke="#FFFFFF", stroke_width=2, opacity=0.2))
    s.add(rect(80, 0, 90, 16, 6, fill="#8A5A34"))
    return s


def recipe_fruit():
    """Any fruit, on the recipe board: an apple-like fruit with a leaf."""
    s = Svg(100, 100)
    s.add(fruits.leaf(s, 54, 24, 26, 9, -35, 3))
    s.add(circle(50, 60, 32, fill=s.ball("#FF7043"), stroke="#A33A1A", stroke_width=3.5))
    s.add(path(P("M", 50, 30, "Q", 48, 22, 52, 16), fill="none", stroke=fruits.STEM, stroke_width=4,
               stroke_linecap="round"))
    return s


def check_box():
    s = Svg(100, 100)
    s.add(rect(8, 8, 84, 84, 16, fill="none", stroke="#FFFFFF", stroke_width=8, opacity=0.8))
    return s


def check_mark():
    s = Svg(100, 100)
    d = P("M", 14, 52, "L", 40, 78, "L", 88, 20)
    s.add(path(d, fill="none", stroke="#1E6B1A", stroke_width=22, stroke_linecap="round", stroke_linejoin="round"))
    s.add(path(d, fill="none", stroke="#7CE35A", stroke_width=14, stroke_linecap="round", stroke_linejoin="round"))
    return s


def sprites():
    yield from juices()
    for n in (2, 3, 4):
        yield f"store{n}_bg", store_bg(n)
        yield f"store{n}_counter", counter(n)
    for name, make in (("ice_cube", ice_cube), ("in_ice", in_ice), ("sugar_cube", sugar_cube),
                       ("in_sugar", in_sugar), ("in_water", in_water), ("water_drop", water_drop),
                       ("water_bottle", water_bottle), ("water_shelf", water_shelf),
                       ("ice_machine", ice_machine), ("sugar_bag", sugar_bag), ("fruit_basket", fruit_basket),
                       ("pour_place", pour_place), ("recipe_board", recipe_board),
                       ("recipe_fruit", recipe_fruit), ("check_box", check_box), ("check_mark", check_mark)):
        yield name, make()
