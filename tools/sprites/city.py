"""City map, its buildings and markers, the loading frames and the city's small pictures."""

import math
import random
import re

import farm
import fruits
import store
from svglib import P, Svg, circle, dark, ellipse, group, light, line, path, polygon, rect, star_points

W, H = 1920, 1080
STREET_TOP, STREET_BOTTOM = 640, 760

# Store colours: awning and wall, store 1 to 4.
STORE_COLOURS = {1: ("#F5C02E", "#FFF1CF"), 2: ("#F07A2A", "#FFE3CC"),
                 3: ("#7E57C2", "#EDE3FF"), 4: ("#2FA36B", "#DDF6E8")}
STORE_FRUIT = {1: "lemon", 2: "orange", 3: "blueberry", 4: "watermelon"}


def city_bg():
    s = Svg(W, H)
    rng = random.Random(7)
    s.add(rect(0, 0, W, H, fill=s.lin([(0, "#7CC8F2"), (0.45, "#D4F0FF"), (0.46, "#9AD46A"),
                                      (1, "#6DBB48")], 0, 0, 0, 100)))
    for cx, cy, k in ((260, 150, 1.0), (900, 110, 0.8), (1500, 170, 1.1)):
        s.add(farm._cloud(cx, cy, k))
    # far town skyline
    x = 0
    while x < W:
        w = rng.randrange(90, 170)
        h = rng.randrange(90, 190)
        col = rng.choice(("#B7C9DC", "#A9BCD2", "#C4D3E3"))
        s.add(rect(x, 500 - h, w - 8, h, 6, fill=col))
        for wy in range(500 - h + 20, 490, 36):
            for wx in range(x + 14, x + w - 30, 30):
                s.add(rect(wx, wy, 14, 18, 2, fill="#E8F1FA", opacity=0.8))
        x += w
    s.add(rect(0, 496, W, 150, fill=s.vgrad("#A6DA78", "#8FCB5C")))
    # sidewalk, street and the near pavement
    s.add(rect(0, 600, W, 40, fill="#D8CBB6", stroke="#9E8E76", stroke_width=3))
    s.add(rect(0, STREET_TOP, W, STREET_BOTTOM - STREET_TOP, fill="#5A5F66"))
    for xx in range(20, W, 160):
        s.add(rect(xx, 694, 90, 12, 6, fill="#F5F1E6"))
    s.add(rect(0, STREET_BOTTOM, W, 320, fill=s.vgrad("#E2D6C2", "#CDBFA8")))
    for xx in range(0, W, 120):
        s.add(line(xx, STREET_BOTTOM, xx - 60, H, stroke="#B9AB93", stroke_width=3))
    for yy in (850, 960):
        s.add(line(0, yy, W, yy, stroke="#B9AB93", stroke_width=3))
    for tx in (140, 1000, 1780):
        s.add(farm._tree(s, tx, 600, 52))
    s.add(_pavement_scenery(s))
    return s


def _lamp_post(s, x, y0, y1):
    pole = "#3F5A4A"
    out = [rect(x - 7, y0, 14, y1 - y0, 5, fill=pole, stroke=dark(pole, 0.4), stroke_width=2),
           rect(x - 16, y1 - 12, 32, 14, 4, fill=pole),
           path(P("M", x, y0 + 8, "Q", x + 4, y0 - 26, x + 34, y0 - 24), fill="none", stroke=pole,
                stroke_width=9, stroke_linecap="round"),
           ellipse(x + 38, y0 - 6, 30, 30, fill="#FFF4B8", opacity=0.35),
           path(P("M", x + 18, y0 - 18, "L", x + 58, y0 - 18, "L", x + 50, y0 - 4, "L", x + 26, y0 - 4, "Z"),
                fill=pole, stroke=dark(pole, 0.4), stroke_width=2),
           ellipse(x + 38, y0 - 2, 12, 6, fill="#FFE98A")]
    return out


def _bench(s, x, y):
    wood, iron = "#B8753A", "#4A4F57"
    out = [rect(x - 90, y - 62, 180, 16, 5, fill=wood, stroke=dark(wood, 0.4), stroke_width=2.5),
           rect(x - 90, y - 40, 180, 16, 5, fill=wood, stroke=dark(wood, 0.4), stroke_width=2.5),
           rect(x - 96, y - 18, 192, 16, 5, fill=light(wood, 0.1), stroke=dark(wood, 0.4), stroke_width=2.5)]
    for lx in (x - 74, x + 74):
        out.append(rect(lx - 5, y - 66, 10, 80, 3, fill=iron))
    return out


def _planter(s, x, y, w, flowers):
    box = "#C8643C"
    out = [ellipse(x + dx, y - 34, 34, 30, fill=s.ball("#5DAA45", 40, 30), stroke="#3E7A2E", stroke_width=2.5)
           for dx in range(-w // 2 + 30, w // 2 - 20, 44)]
    rng = random.Random(x)
    for dx in range(-w // 2 + 26, w // 2 - 20, 22):
        col = flowers[rng.randrange(len(flowers))]
        fx, fy = x + dx + rng.randrange(-6, 7), y - 44 - rng.randrange(0, 26)
        out.append(circle(fx, fy, 8, fill=col, stroke=dark(col, 0.35), stroke_width=1.5))
        out.append(circle(fx, fy, 3, fill="#FFE066"))
    out.append(rect(x - w // 2, y - 20, w, 50, 8, fill=s.vgrad(light(box, 0.1), dark(box, 0.15)),
                    stroke=dark(box, 0.45), stroke_width=3))
    out.append(rect(x - w // 2 + 6, y - 14, w - 12, 8, 4, fill=light(box, 0.35), opacity=0.6))
    return out


def _pavement_scenery(s):
    """Street furniture on the near pavement: lamps and benches behind the walkers' lanes,
    flower planters along the bottom edge."""
    out = []
    for x in (120, 880, 1640):
        out += _lamp_post(s, x, 700, 850)
    for x in (500, 1260):
        out += _bench(s, x, 842)
    out.append(ellipse(1760, 836, 46, 10, fill="#000000", opacity=0.12))
    out += [rect(1730, 772, 60, 64, 10, fill="#2F7D4F", stroke="#1F5233", stroke_width=3),  # a bin
            rect(1724, 764, 72, 14, 6, fill="#3C9A62", stroke="#1F5233", stroke_width=3)]
    flowers = ("#F05A7E", "#FFB03B", "#B07CF0", "#FFFFFF")
    for x, w in ((200, 300), (700, 260), (1200, 300), (1700, 280)):
        out += _planter(s, x, 1062, w, flowers)
    return out


def _awning(s, x, y, w, col):
    out = []
    n = 6
    sw = w / n
    for k in range(n):
        c = col if k % 2 == 0 else "#FFFFFF"
        out.append(path(P("M", x + k * sw, y, "L", x + (k + 1) * sw, y, "L", x + (k + 1) * sw, y + 46,
                          "Q", x + (k + 0.5) * sw, y + 66, x + k * sw, y + 46, "Z"),
                        fill=c, stroke=dark(col, 0.45), stroke_width=3))
    return out


def store_building(n, state="open"):
    """Store n's house; state is 'open', 'sale' (can be bought) or 'closed'."""
    awning, wall = STORE_COLOURS[n]
    s = Svg(400, 400)
    s.add(ellipse(200, 388, 180, 14, fill="#000000", opacity=0.18))
    s.add(rect(40, 120, 320, 264, 10, fill=s.vgrad(wall, dark(wall, 0.08)), stroke=dark(awning, 0.5),
               stroke_width=6))
    s.add(rect(26, 70, 348, 62, 12, fill=awning, stroke=dark(awning, 0.5), stroke_width=6))
    s.add(circle(200, 101, 40, fill="#FFFFFF", stroke=dark(awning, 0.5), stroke_width=4))
    s.add(_fruit_badge(s, STORE_FRUIT[n], 200, 101, 30))
    s.add(_awning(s, 40, 132, 320, awning))
    s.add(rect(70, 220, 110, 90, 8, fill="#A8DEFF", stroke=dark(awning, 0.5), stroke_width=4))
    s.add(line(125, 220, 125, 310, stroke=dark(awning, 0.5), stroke_width=3))
    s.add(rect(220, 220, 110, 164, 8, fill="#8A5A30", stroke="#4E2E15", stroke_width=4))
    s.add(circle(310, 305, 7, fill="#F5C02E"))
    # number plate
    s.add(rect(60, 330, 56, 44, 8, fill="#FFFFFF", stroke=dark(awning, 0.5), stroke_width=3))
    for k in range(n):
        s.add(circle(74 + k * 10 + (4 - n) * 5, 352, 4, fill=dark(awning, 0.3)))
    if state == "sale":
        s.add(rect(90, 230, 220, 70, 10, fill="#FFFFFF", stroke="#C62828", stroke_width=6,
                   transform="rotate(-8 200 265)"))
        s.add(rect(112, 254, 176, 22, 6, fill="#E53935", transform="rotate(-8 200 265)"))
    elif state == "closed":
        s.add(rect(40, 120, 320, 264, 10, fill="#3A3A48", opacity=0.45))
        for k in range(4):
            s.add(line(70 + k * 80, 200, 110 + k * 80, 360, stroke="#8A5A30", stroke_width=16,
                       stroke_linecap="round"))
    return s


_badges = [0]


def _fruit_badge(s, kind, cx, cy, r):
    """A fruit icon drawn into s; its gradients get ids of their own."""
    icon = fruits.icon(kind)
    _badges[0] += 1
    prefix = f"f{_badges[0]}"

    def rename(text):
        return re.sub(r'(id="|url\(#)(g\d+)', lambda m: m.group(1) + prefix + m.group(2), text)

    s.defs.extend(rename(d) for d in icon.defs)
    k = r * 2 / icon.w
    return (f'<g transform="translate({cx - r:.1f} {cy - r:.1f}) scale({k:.3f})">'
            + rename("".join(icon.body)) + "</g>")


def building_farm():
    s = Svg(400, 400)
    s.add(ellipse(200, 388, 185, 14, fill="#000000", opacity=0.18))
    s.add(rect(10, 300, 380, 84, 20, fill="#8ACB62", stroke="#4E8A34", stroke_width=5))
    s.add(farm._barn(s, 70, 330))
    s.add(farm._tree(s, 330, 330, 40))
    for k, kind in enumerate(("orange", "lemon", "blueberry")):
        s.add(_fruit_badge(s, kind, 80 + k * 44, 356, 18))
    return s


def marker(ok):
    s = Svg(100, 120)
    col = "#43BE50" if ok else "#E53935"
    s.add(path(P("M", 50, 116, "L", 20, 70, "A", 38, 38, 0, 1, 1, 80, 70, "Z"), fill=col,
               stroke=dark(col, 0.5), stroke_width=5, stroke_linejoin="round"))
    s.add(circle(50, 46, 26, fill="#FFFFFF"))
    if ok:
        s.add(path(P("M", 36, 46, "L", 47, 58, "L", 66, 34), fill="none", stroke=col,
                   stroke_width=9, stroke_linecap="round", stroke_linejoin="round"))
    else:
        s.add(rect(38, 42, 24, 18, 3, fill=col))
        s.add(path(P("M", 42, 42, "L", 42, 34, "A", 8, 8, 0, 0, 1, 58, 34, "L", 58, 42), fill="none",
                   stroke=col, stroke_width=5))
    return s


def level_star():
    s = Svg(100, 100)
    s.add(polygon(star_points(50, 54, 46, 21), fill="#C98A12"))
    s.add(polygon(star_points(50, 50, 46, 21), fill=s.vgrad("#FFE680", "#F5B400"),
                  stroke="#B07A0A", stroke_width=4, stroke_linejoin="round"))
    s.add(circle(38, 36, 7, fill="#FFFFFF", opacity=0.7))
    return s


def burst():
    s = Svg(400, 400)
    for k in range(16):
        a0 = math.radians(k * 22.5)
        a1 = math.radians(k * 22.5 + 11)
        s.add(polygon([(200, 200), (200 + 200 * math.cos(a0), 200 + 200 * math.sin(a0)),
                       (200 + 200 * math.cos(a1), 200 + 200 * math.sin(a1))],
                      fill="#FFE66E" if k % 2 else "#FFC93C", opacity=0.85))
    s.add(circle(200, 200, 70, fill="#FFF6C8", opacity=0.9))
    return s


def reward_40():
    s = Svg(200, 200)
    for k, (x, y) in enumerate(((60, 140), (100, 150), (140, 140), (80, 105), (120, 105), (100, 70))):
        s.add(ellipse(x, y + 6, 36, 14, fill="#B07A0A"))
        s.add(ellipse(x, y, 36, 14, fill=s.cached("coin", lambda: s.vgrad("#FFE680", "#F5B400")),
                      stroke="#B07A0A", stroke_width=4))
    s.add(polygon(star_points(160, 40, 22, 9), fill="#FFFFFF", opacity=0.9))
    return s


def icon_tasks():
    s = Svg(100, 100)
    s.add(rect(22, 14, 56, 74, 8, fill="#FFFFFF", stroke="#B9C0C8", stroke_width=4))
    s.add(rect(38, 8, 24, 14, 4, fill="#B9C0C8"))
    for k in range(3):
        y = 38 + k * 16
        s.add(path(P("M", 30, y, "L", 35, y + 5, "L", 42, y - 4), fill="none", stroke="#43BE50",
                   stroke_width=4, stroke_linecap="round"))
        s.add(rect(48, y - 3, 22, 6, 3, fill="#B9C0C8"))
    return s


def icon_shop():
    s = Svg(100, 100)
    s.add(path(P("M", 18, 40, "L", 82, 40, "L", 76, 86, "L", 24, 86, "Z"), fill="#FFFFFF",
               stroke="#B9C0C8", stroke_width=4, stroke_linejoin="round"))
    s.add(path(P("M", 34, 40, "L", 34, 28, "A", 16, 16, 0, 0, 1, 66, 28, "L", 66, 40), fill="none",
               stroke="#FFFFFF", stroke_width=7, stroke_linecap="round"))
    s.add(polygon([(42, 52), (42, 76), (64, 64)], fill="#E53935"))
    return s


def icon_home():
    s = Svg(100, 100)
    s.add(path(P("M", 14, 50, "L", 50, 18, "L", 86, 50, "L", 76, 50, "L", 76, 84, "L", 24, 84, "L", 24, 50,
                 "Z"), fill="#FFFFFF", stroke="#B9C0C8", stroke_width=4, stroke_linejoin="round"))
    s.add(rect(42, 60, 16, 24, 3, fill="#B9C0C8"))
    return s


def loading_frame(k):
    """Frame k of 8: a juice cup filling up while fruits drop in."""
    s = Svg(300, 300)
    level = (k + 1) / 8
    s.add(circle(150, 150, 140, fill="#FFF6E2", stroke="#E8CFA2", stroke_width=6))
    top, bottom = 80, 250
    s.add(path(P("M", 90, top, "L", 210, top, "L", 196, bottom, "L", 104, bottom, "Z"),
               fill="#E9F6FF", stroke="#8AA8BE", stroke_width=6, stroke_linejoin="round"))
    y = bottom - (bottom - top - 10) * level
    inset = (y - top) / (bottom - top) * 14
    s.add(path(P("M", 92 + inset, y, "L", 208 - inset, y, "L", 196, bottom - 3, "L", 104, bottom - 3, "Z"),
               fill=s.vgrad("#FFB347", "#F57C00")))
    s.add(rect(160, 30, 12, 70, 5, fill="#E53935", transform="rotate(14 166 65)"))
    kind = ("orange", "lemon", "blueberry", "grape", "cranberry", "pomegranate", "acai", "watermelon")[k]
    s.add(_fruit_badge(s, kind, 120, 40 + (k % 2) * 12, 26))
    return s


def video_back():
    s = Svg(W, H)
    s.add(rect(0, 0, W, H, fill=s.lin([(0, "#FF9A3C"), (1, "#FFD86E")], 0, 0, 100, 100)))
    for k in range(12):
        s.add(circle(160 * k + 60, 980 - (k % 3) * 40, 60 + (k % 4) * 10, fill="#FFFFFF", opacity=0.15))
    return s


ITEMS = {
    "city_bg": city_bg,
    "building_farm": building_farm,
    "marker_red": lambda: marker(False),
    "marker_green": lambda: marker(True),
    "level_star": level_star,
    "unlock_burst": burst,
    "reward_40": reward_40,
    "icon_tasks": icon_tasks,
    "icon_shop": icon_shop,
    "icon_home": icon_home,
    "video_back": video_back,
}


# ---------------------------------------------------------------- walkers

# The customers, then four faces seen only in the street, so that no two walkers on the map
# share a figure: skin, hair colour, hair style, clothes colour, clothes style.
WALKERS = store.CUSTOMERS + [
    ("#E8B894", "#1E1E1E", "short", "#D9534F", "tee"),
    ("#FFE0C8", "#8B5A2B", "long", "#7E57C2", "sweater"),
    ("#A86B4C", "#111111", "bun", "#26A69A", "hoodie"),
    ("#F1C27D", "#E0E0E0", "elder", "#455A64", "stripes"),
]
TROUSERS = {"dress": None, "elder": "#6D5A48", "long": "#3B4F7A", "pigtails": None}
WALK_FRAMES = 4
WALKER_W, WALKER_H = 180, 540
HIP_Y = 326


def walker(i, frame):
    """A whole figure in one of four steps of a walk: legs swing from the hips, the body bobs."""
    skin, hair, hstyle, cloth, cstyle = WALKERS[i]
    s = Svg(WALKER_W, WALKER_H)
    swing = (20, 0, -20, 0)[frame]
    bob = (0, -7, 0, -7)[frame]
    dress = cstyle == "dress"
    leg_col = skin if dress else TROUSERS.get(hstyle, "#34495E")
    shoe = "#3A2A22" if i % 2 else "#F4F4F4"
    for x, sign in ((70, 1), (110, -1)):
        a = swing * sign
        col = dark(leg_col, 0.2) if a > 0 else leg_col  # the leg behind is in shade
        leg = [path(P("M", x - 17, HIP_Y - 10, "L", x - 15, 498, "L", x + 15, 498, "L", x + 17, HIP_Y - 10,
                      "Z"), fill=col, stroke=dark(leg_col, 0.45), stroke_width=3,
                    stroke_linejoin="round"),
               ellipse(x + 6, 506, 22, 12, fill=shoe, stroke=dark(shoe, 0.55), stroke_width=3)]
        if dress:
            leg.insert(1, rect(x - 15, 470, 30, 22, fill="#FFFFFF", stroke="#C9CCD4", stroke_width=2))
        s.add(group(leg, transform=f"rotate({a} {x} {HIP_Y}) translate(0 {bob})"))
    n = len(s.body)
    store.person(s, WALKERS[i])
    if dress:  # the skirt flares below the top
        s.add(path(P("M", 22, 330, "L", 4, 410, "Q", 90, 428, 176, 410, "L", 158, 330, "Z"), fill=cloth,
                   stroke=dark(cloth, 0.5), stroke_width=3.5, stroke_linejoin="round"))
    else:  # a belt where the top ends
        s.add(rect(20, 328, 140, 14, 5, fill=dark(leg_col, 0.25)))
    for x in (26, 154):  # hands at the ends of the sleeves
        s.add(circle(x, 344 - abs(swing) * 0.2, 14, fill=skin, stroke=dark(skin, 0.45), stroke_width=3))
    body = s.body[n:]
    del s.body[n:]
    s.add(group(body, transform=f"translate(0 {bob})"))
    return s


def sprites():
    for name, make in ITEMS.items():
        yield name, make()
    for n in range(1, 5):
        yield f"building_store{n}", store_building(n)
    for n in range(2, 5):
        yield f"store{n}_closed", store_building(n, "closed")
        yield f"store{n}_sale", store_building(n, "sale")
    for k in range(8):
        yield f"loading_{k}", loading_frame(k)
    for i in range(len(WALKERS)):
        for f in range(WALK_FRAMES):
            yield f"walker_{i + 1}_{f}", walker(i, f)
