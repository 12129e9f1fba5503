"""Farm backdrops (four screens that join left to right) and farm badges and effects."""

import math
import random

import fruits
import ui
from svglib import P, Svg, circle, dark, ellipse, light, line, path, polygon, rect, star_points

SCREEN_W, SCREEN_H = 1920, 1080
BEDS_X = (480, 1440)
BED_TOP, BED_BOTTOM = 430, 830
FENCE_Y = 372


def far_hill(X):
    return 318 + 34 * math.sin(X / 460) + 18 * math.sin(X / 170 + 1.3)


def near_hill(X):
    return 380 + 22 * math.sin(X / 300 + 2) + 10 * math.sin(X / 115)


def _hill_path(fn, x0, bottom):
    pts = [(x, fn(x0 + x)) for x in range(-40, SCREEN_W + 41, 40)]
    top = " ".join(f"L{x} {y:.0f}" for x, y in pts)
    return f"M-40 {bottom} {top} L{SCREEN_W + 40} {bottom} Z", pts


def _tree(s, x, y, r, col="#4E9E3E"):
    out = [rect(x - r * 0.12, y - r * 0.8, r * 0.24, r * 0.9, 3, fill="#7A5232",
                stroke="#4A2E16", stroke_width=3)]
    blobs = [(x, y - r * 1.3, r * 0.62), (x - r * 0.42, y - r * 0.95, r * 0.48),
             (x + r * 0.42, y - r * 0.95, r * 0.48)]
    ol = dark(col, 0.5)
    out += [circle(bx, by, br, fill=ol, stroke=ol, stroke_width=7) for bx, by, br in blobs]
    out += [circle(bx, by, br, fill=col) for bx, by, br in blobs]
    out.append(circle(x - r * 0.2, y - r * 1.5, r * 0.25, fill=light(col, 0.3), opacity=0.6))
    return out


def _barn(s, x, y):
    red, ol = "#D9473B", "#7A1E16"
    out = [rect(x + 150, y - 200, 70, 200, 10, fill="#C9CED6", stroke="#5F666E", stroke_width=4),
           path(P("M", x + 150, y - 198, "Q", x + 185, y - 250, x + 220, y - 198, "Z"),
                fill="#9AA3AD", stroke="#5F666E", stroke_width=4),
           polygon([(x, y), (x, y - 110), (x + 80, y - 170), (x + 160, y - 110), (x + 160, y)],
                   fill=red, stroke=ol, stroke_width=5, stroke_linejoin="round"),
           polygon([(x - 12, y - 104), (x + 80, y - 182), (x + 172, y - 104)], fill="none",
                   stroke="#FFF3E6", stroke_width=10, stroke_linejoin="round"),
           rect(x + 48, y - 78, 64, 78, 4, fill="#FFF3E6", stroke=ol, stroke_width=4),
           line(x + 48, y - 78, x + 112, y, stroke=red, stroke_width=7),
           line(x + 112, y - 78, x + 48, y, stroke=red, stroke_width=7),
           rect(x + 66, y - 140, 28, 26, 4, fill="#FFF3E6", stroke=ol, stroke_width=3)]
    return out


def _windmill(s, x, y):
    out = [polygon([(x - 40, y), (x - 24, y - 190), (x + 24, y - 190), (x + 40, y)],
                   fill="#F2E6D2", stroke="#8A6A4A", stroke_width=4, stroke_linejoin="round"),
           polygon([(x - 32, y - 186), (x, y - 226), (x + 32, y - 186)], fill="#C8553D",
                   stroke="#7A2E1E", stroke_width=4, stroke_linejoin="round"),
           rect(x - 12, y - 52, 24, 52, 10, fill="#8A5A30", stroke="#4E2E15", stroke_width=3)]
    hub = (x, y - 180)
    for k in range(4):
        a = math.radians(20 + k * 90)
        ex, ey = hub[0] + math.cos(a) * 130, hub[1] + math.sin(a) * 130
        nx, ny = -math.sin(a) * 18, math.cos(a) * 18
        out.append(polygon([(hub[0] + math.cos(a) * 30, hub[1] + math.sin(a) * 30),
                            (ex, ey), (ex + nx, ey + ny),
                            (hub[0] + math.cos(a) * 30 + nx, hub[1] + math.sin(a) * 30 + ny)],
                           fill="#FFFFFF", stroke="#8A6A4A", stroke_width=3.5,
                           stroke_linejoin="round"))
    out.append(circle(hub[0], hub[1], 12, fill="#8A6A4A"))
    return out


def _house(s, x, y):
    out = [rect(x, y - 120, 180, 120, 6, fill="#FFE9B8", stroke="#8A6A4A", stroke_width=4),
           polygon([(x - 18, y - 112), (x + 90, y - 190), (x + 198, y - 112)], fill="#4F7FC9",
                   stroke="#243F6E", stroke_width=5, stroke_linejoin="round"),
           rect(x + 130, y - 196, 24, 50, 3, fill="#B8574A", stroke="#6E2A20", stroke_width=3),
           rect(x + 74, y - 70, 34, 70, 4, fill="#8A5A30", stroke="#4E2E15", stroke_width=3),
           rect(x + 20, y - 92, 36, 32, 4, fill="#9FDBFF", stroke="#8A6A4A", stroke_width=3),
           rect(x + 126, y - 92, 36, 32, 4, fill="#9FDBFF", stroke="#8A6A4A", stroke_width=3)]
    return out


def _cloud(cx, cy, k):
    out = []
    for dx, dy, r in ((0, 0, 40), (48, -20, 52), (100, 0, 40), (50, 12, 36)):
        out.append(circle(cx + dx * k, cy + dy * k, r * k, fill="#FFFFFF", opacity=0.95))
    return out


def _bed(s, cx):
    x0, x1 = cx - 300, cx + 300
    soil = s.cached("bedsoil", lambda: s.vgrad("#7E4E2C", "#5C371D"))
    wood = s.cached("bedwood", lambda: s.vgrad("#C58A4E", "#8E5A2E"))
    out = [rect(x0 - 4, BED_TOP + 10, x1 - x0 + 8, BED_BOTTOM - BED_TOP, 44, fill="#3E6E2A",
                opacity=0.35),
           rect(x0, BED_TOP, x1 - x0, BED_BOTTOM - BED_TOP, 44, fill=wood, stroke="#5A3518",
                stroke_width=5),
           rect(x0 + 22, BED_TOP + 22, x1 - x0 - 44, BED_BOTTOM - BED_TOP - 44, 28, fill=soil,
                stroke="#4A2812", stroke_width=4)]
    for i in range(5):
        y = BED_TOP + 70 + i * 68
        out.append(path(P("M", x0 + 50, y, "Q", cx, y - 14, x1 - 50, y), fill="none",
                        stroke="#94603A", stroke_width=12, stroke_linecap="round"))
        out.append(path(P("M", x0 + 50, y + 10, "Q", cx, y - 4, x1 - 50, y + 10), fill="none",
                        stroke="#4A2812", stroke_width=4, stroke_linecap="round", opacity=0.6))
    for x in range(int(x0) + 100, int(x1) - 60, 150):
        out.append(line(x, BED_TOP + 4, x, BED_TOP + 18, stroke="#5A3518", stroke_width=3,
                        opacity=0.7))
        out.append(line(x, BED_BOTTOM - 18, x, BED_BOTTOM - 4, stroke="#5A3518", stroke_width=3,
                        opacity=0.7))
    return out


def _tuft(x, y, k, col="#4E9A32"):
    d = P("M", x - 10 * k, y, "Q", x - 12 * k, y - 14 * k, x - 20 * k, y - 26 * k,
          "Q", x - 7 * k, y - 16 * k, x - 3 * k, y - 8 * k, "Q", x - 3 * k, y - 22 * k, x,
          y - 36 * k, "Q", x + 4 * k, y - 20 * k, x + 4 * k, y - 8 * k, "Q", x + 9 * k,
          y - 17 * k, x + 20 * k, y - 26 * k, "Q", x + 12 * k, y - 12 * k, x + 10 * k, y, "Z")
    return path(d, fill=col, stroke=dark(col, 0.4), stroke_width=2.5, stroke_linejoin="round")


def farm_bg(i):
    """Screen i (1..4); hills and fence follow the global x so the screens join."""
    s = Svg(SCREEN_W, SCREEN_H)
    gx = (i - 1) * SCREEN_W
    rng = random.Random(40 + i)
    s.add(rect(0, 0, SCREEN_W, SCREEN_H, fill=s.lin([(0, "#6EC1F0"), (0.32, "#CDEFFF"),
                                                    (0.33, "#9ED86C"), (1, "#5FAE3E")],
                                                   0, 0, 0, 100)))
    if i == 1:
        s.add(circle(300, 150, 110, fill="#FFF3A0", opacity=0.45))
        s.add(circle(300, 150, 72, fill="#FFE45C", stroke="#F5B82E", stroke_width=5))
    for cx, cy, k in ((520 + 200 * (i % 2), 110, 1.1), (1250 - 150 * (i % 2), 170, 0.85),
                      (1650, 90, 0.7)):
        s.add(_cloud(cx, cy, k))
    d, far = _hill_path(far_hill, gx, 480)
    s.add(path(d, fill="#A9DB86"))
    s.add(path("M" + " L".join(f"{x} {y:.0f}" for x, y in far), fill="none", stroke="#6FA852",
               stroke_width=4, stroke_linejoin="round"))
    # landmarks on the far hill, each inside its own screen
    if i == 1:
        s.add(_barn(s, 1320, far_hill(gx + 1400) + 20))
    elif i == 2:
        for x, r in ((300, 46), (380, 36), (1500, 50), (1580, 40)):
            s.add(_tree(s, x, far_hill(gx + x) + 14, r))
    elif i == 3:
        s.add(_windmill(s, 900, far_hill(gx + 900) + 20))
    elif i == 4:
        s.add(_house(s, 700, far_hill(gx + 790) + 24))
        s.add(_tree(s, 960, far_hill(gx + 960) + 14, 44))
    d, near = _hill_path(near_hill, gx, 520)
    s.add(path(d, fill="#8ACB62"))
    s.add(path("M" + " L".join(f"{x} {y:.0f}" for x, y in near), fill="none", stroke="#5E9E40",
               stroke_width=4, stroke_linejoin="round"))
    s.add(rect(0, 470, SCREEN_W, SCREEN_H - 470, fill=s.vgrad("#92D262", "#5DAE3E")))
    s.add(rect(0, 440, SCREEN_W, 60, fill=s.vgrad("#8ACB62", "#92D262")))
    # fence: posts on a global 96 px grid, rails across the whole width
    rail = s.vgrad("#F5E6CC", "#D9C2A0")
    for y in (FENCE_Y + 14, FENCE_Y + 46):
        s.add(rect(-10, y, SCREEN_W + 20, 14, fill=rail, stroke="#8A6A4A", stroke_width=3))
    first = -((gx) % 96)
    for x in range(first, SCREEN_W + 96, 96):
        s.add(path(P("M", x - 11, FENCE_Y + 80, "L", x - 11, FENCE_Y + 6, "L", x, FENCE_Y - 6,
                     "L", x + 11, FENCE_Y + 6, "L", x + 11, FENCE_Y + 80, "Z"), fill="#FFF4E0",
                   stroke="#8A6A4A", stroke_width=3, stroke_linejoin="round"))
    for _ in range(14):
        x = rng.randrange(60, SCREEN_W - 60)
        s.add(_tuft(x, FENCE_Y + 84 + rng.randrange(0, 6), 0.8, "#6DB548"))
    for cx in BEDS_X:
        s.add(_bed(s, cx))
    # foreground grass and flowers below the beds
    for _ in range(26):
        x = rng.randrange(40, SCREEN_W - 40)
        y = rng.randrange(860, 1060)
        s.add(_tuft(x, y, rng.uniform(0.9, 1.4)))
    for _ in range(18):
        x = rng.randrange(40, SCREEN_W - 40)
        y = rng.randrange(850, 1060)
        col = rng.choice(("#FFFFFF", "#FFE14D", "#FF8FB8", "#B48CFF"))
        for k in range(5):
            a = math.radians(k * 72)
            s.add(circle(x + math.cos(a) * 7, y + math.sin(a) * 7, 6, fill=col,
                         stroke=dark(col, 0.3), stroke_width=1.5))
        s.add(circle(x, y, 5, fill="#F5A623"))
    for x in (90, SCREEN_W - 90):
        s.add(_tuft(x, BED_BOTTOM + 10, 1.2))
    return s


# ---------------------------------------------------------------- farm items

def _wicker(s, x0, y0, x1, y1, bottom_inset):
    """Basket body from a rim (x0..x1, y0) to a narrower base at y1, with weave."""
    wick = s.vgrad("#E2A85E", "#B0733A")
    ol = "#6E4220"
    body = P("M", x0, y0, "L", x1, y0, "L", x1 - bottom_inset, y1 - 8, "Q", x1 - bottom_inset, y1,
             x1 - bottom_inset - 10, y1, "L", x0 + bottom_inset + 10, y1, "Q", x0 + bottom_inset,
             y1, x0 + bottom_inset, y1 - 8, "Z")
    out = [path(body, fill=wick, stroke=ol, stroke_width=3.5, stroke_linejoin="round")]
    rows = 3
    for r in range(1, rows + 1):
        y = y0 + (y1 - y0) * r / (rows + 1)
        inset = bottom_inset * r / (rows + 1)
        out.append(line(x0 + inset + 2, y, x1 - inset - 2, y, stroke="#8E5A2C", stroke_width=2.5,
                        opacity=0.8))
    n = 7
    for k in range(1, n):
        t = k / n
        out.append(line(x0 + (x1 - x0) * t, y0 + 4, x0 + bottom_inset + (x1 - x0 - 2 *
                                                                         bottom_inset) * t,
                        y1 - 3, stroke="#8E5A2C", stroke_width=2.5, opacity=0.7))
    out.append(rect(x0 - 6, y0 - 8, x1 - x0 + 12, 16, 8, fill="#C98B4A", stroke=ol,
                    stroke_width=3.5))
    out.append(rect(x0 + 4, y0 - 5, x1 - x0 - 8, 4, 2, fill="#FFFFFF", opacity=0.35))
    return out


def basket():
    s = Svg(160, 140)
    s.add(path(P("M", 24, 70, "Q", 80, -10, 136, 70), fill="none", stroke="#6E4220",
               stroke_width=12, stroke_linecap="round"))
    s.add(path(P("M", 24, 70, "Q", 80, -10, 136, 70), fill="none", stroke="#D9A05A",
               stroke_width=6, stroke_linecap="round"))
    s.add(fruits.leaf(s, 74, 40, 24, 8, -120, 2.5))
    s.add(fruits.orange_ball(s, 50, 56, 23, sw=3))
    s.add(fruits.lemon_body(s, 110, 58, 24, -20, sw=3))
    s.add(fruits.berry(s, 80, 50, 12, sw=2.5))
    s.add(fruits.berry(s, 86, 68, 11, sw=2.5))
    s.add(fruits.berry(s, 70, 68, 10, "cranberry", sw=2.5, crown=False))
    s.add(_wicker(s, 14, 76, 146, 134, 14))
    return s


def lock():
    s = Svg(300, 360)
    wood = s.lin([(0, "#C8904F"), (1, "#9E6434")], 0, 0, 100, 0)
    ol = "#5A3518"
    for k in range(5):
        x = 14 + k * 55
        s.add(rect(x, 20 + (k % 2) * 6, 52, 320 - (k % 2) * 6, 8, fill=wood, stroke=ol,
                   stroke_width=4))
        s.add(line(x + 16, 60 + k * 20, x + 16, 110 + k * 20, stroke=ol, stroke_width=2.5,
                   opacity=0.4, stroke_linecap="round"))
    for y0, y1 in ((60, 290), (290, 60)):
        s.add(line(24, y0, 276, y1, stroke=ol, stroke_width=36, stroke_linecap="round"))
        s.add(line(24, y0, 276, y1, stroke="#B77A40", stroke_width=28, stroke_linecap="round"))
    for x, y in ((40, 66), (260, 66), (40, 284), (260, 284), (150, 175)):
        s.add(circle(x, y, 6, fill="#9AA3AD", stroke="#4E565C", stroke_width=2))
    # padlock
    s.add(path(P("M", 104, 150, "L", 104, 118, "A", 46, 46, 0, 0, 1, 196, 118, "L", 196, 150),
               fill="none", stroke="#5F666E", stroke_width=24, stroke_linecap="round"))
    s.add(path(P("M", 104, 150, "L", 104, 118, "A", 46, 46, 0, 0, 1, 196, 118, "L", 196, 150),
               fill="none", stroke="#C9D0D8", stroke_width=14, stroke_linecap="round"))
    gold = s.lin([(0, "#FFE27A"), (0.5, "#FFC629"), (1, "#E09A10")], 0, 0, 0, 100)
    s.add(rect(78, 140, 144, 118, 22, fill=gold, stroke="#8E5A08", stroke_width=5))
    s.add(rect(92, 150, 116, 12, 6, fill="#FFFFFF", opacity=0.45))
    s.add(circle(150, 190, 15, fill="#5A3A12"))
    s.add(path(P("M", 143, 196, "L", 157, 196, "L", 161, 228, "L", 139, 228, "Z"), fill="#5A3A12"))
    return s


def _sparkle(x, y, r, col="#FFF6A0"):
    return polygon(star_points(x, y, r, r * 0.32, 4), fill=col, stroke="#E0A800",
                   stroke_width=1.5, stroke_linejoin="round")


def marker(direction):
    s = Svg(90, 90)
    s.add(ui.badge(s, "#FF9A2E", 45, 47, 36))
    pts = [(22, 38), (44, 38), (44, 24), (68, 47), (44, 70), (44, 56), (22, 56)]
    if direction < 0:
        pts = [(90 - x, y) for x, y in pts]
    s.add(polygon(pts, fill="#FFFFFF", stroke="#A8500A", stroke_width=3.5,
                  stroke_linejoin="round"))
    # The corner at fx stays free: the scene puts the ripe plant's own fruit there.
    fx = 70 if direction > 0 else 20
    s.add(_sparkle(fx - 16 * direction, 8, 7))
    s.add(_sparkle(fx + 10 * direction, 32, 5))
    return s


def bolt(x, y, k):
    pts = [(4, -30), (-14, 4), (-2, 4), (-8, 30), (14, -6), (2, -6), (10, -30)]
    return [(x + px * k, y + py * k) for px, py in pts]


def badge_x6():
    s = Svg(120, 80)
    col = "#7A4FE0"
    s.add(rect(4, 8, 112, 68, 26, fill=dark(col, 0.35)))
    s.add(rect(4, 4, 112, 68, 26, fill=s.vgrad(light(col, 0.3), col), stroke=dark(col, 0.5),
               stroke_width=4))
    s.add(rect(18, 9, 84, 14, 7, fill="#FFFFFF", opacity=0.3))
    s.add(circle(32, 38, 22, fill=dark(col, 0.25)))
    s.add(polygon(bolt(32, 38, 0.9), fill="#FFD93B", stroke="#9A6A00", stroke_width=3,
                  stroke_linejoin="round"))
    return s


def icon_infinity():
    s = Svg(100, 60)
    d = P("M", 50, 30, "C", 62, 12, 88, 10, 88, 30, "C", 88, 50, 62, 48, 50, 30,
          "C", 38, 12, 12, 10, 12, 30, "C", 12, 50, 38, 48, 50, 30, "Z")
    s.add(path(d, fill="none", stroke="#4A2C8E", stroke_width=15, stroke_linejoin="round"))
    s.add(path(d, fill="none", stroke=s.lin([(0, "#B99BFF"), (1, "#7A4FE0")], 0, 0, 0, 100),
               stroke_width=9, stroke_linejoin="round"))
    s.add(path(P("M", 20, 24, "C", 24, 17, 32, 17, 38, 22), fill="none", stroke="#FFFFFF",
               stroke_width=3, opacity=0.6, stroke_linecap="round"))
    return s


def icon_seed():
    s = Svg(100, 100)
    bag = s.vgrad("#E8C48A", "#C9995A")
    ol = "#7A5228"
    s.add(path(P("M", 26, 24, "L", 74, 24, "L", 82, 88, "Q", 82, 94, 76, 94, "L", 24, 94,
                 "Q", 18, 94, 18, 88, "Z"), fill=bag, stroke=ol, stroke_width=3.5,
               stroke_linejoin="round"))
    s.add(path(P("M", 24, 24, "L", 30, 10, "L", 38, 20, "L", 46, 10, "L", 54, 20, "L", 62, 10,
                 "L", 70, 20, "L", 76, 24, "Z"), fill="#D8B070", stroke=ol, stroke_width=3,
               stroke_linejoin="round"))
    s.add(rect(26, 38, 48, 40, 10, fill="#FFF6E0", stroke=ol, stroke_width=2.5))
    s.add(path(P("M", 50, 72, "Q", 48, 60, 50, 52), fill="none", stroke="#4E8A2A", stroke_width=3.5,
               stroke_linecap="round"))
    s.add(fruits.leaf(s, 50, 54, 16, 6, -150, 2))
    s.add(fruits.leaf(s, 50, 54, 16, 6, -30, 2))
    for x, y, a in ((36, 72, 30), (64, 72, -30), (58, 86, 10)):
        s.add(ellipse(x, y, 3.5, 5.5, fill="#8A5A2B", transform=f"rotate({a} {x} {y})"))
    return s


def icon_boost():
    s = Svg(100, 100)
    col = "#4FA8E8"
    ol = dark(col, 0.5)
    can = s.vgrad(light(col, 0.3), col)
    s.add(path(P("M", 66, 42, "L", 92, 22), stroke=ol, stroke_width=12, stroke_linecap="round",
               fill="none"))
    s.add(path(P("M", 66, 42, "L", 92, 22), stroke=light(col, 0.2), stroke_width=6,
               stroke_linecap="round", fill="none"))
    s.add(rect(84, 14, 14, 14, 4, fill=light(col, 0.2), stroke=ol, stroke_width=3,
               transform="rotate(-35 91 21)"))
    s.add(path(P("M", 22, 46, "Q", 6, 46, 8, 62, "Q", 10, 76, 22, 76), fill="none", stroke=ol,
               stroke_width=6, stroke_linecap="round"))
    s.add(rect(20, 36, 50, 54, 12, fill=can, stroke=ol, stroke_width=3.5))
    s.add(rect(26, 30, 38, 10, 5, fill=light(col, 0.1), stroke=ol, stroke_width=3))
    s.add(polygon(bolt(45, 63, 0.72), fill="#FFD93B", stroke="#9A6A00", stroke_width=2.5,
                  stroke_linejoin="round"))
    for x, y in ((88, 40), (95, 52), (82, 54)):
        s.add(ellipse(x, y, 3, 4.5, fill="#7CC8FF", stroke=ol, stroke_width=1.5))
    return s


def icon_upgrade():
    s = Svg(100, 100)
    s.add(ui.badge(s, "#43B53C"))
    s.add(polygon([(50, 14), (80, 46), (62, 46), (62, 80), (38, 80), (38, 46), (20, 46)],
                  fill="#FFFFFF", stroke="#1F6B1E", stroke_width=4, stroke_linejoin="round"))
    s.add(polygon(star_points(76, 22, 16, 7, 5), fill="#FFD93B", stroke="#9A6A00",
                  stroke_width=2.5, stroke_linejoin="round"))
    return s


def effect_upgrade():
    s = Svg(260, 260)
    s.add(circle(130, 130, 100, fill="none", stroke="#FFE45C", stroke_width=10, opacity=0.45))
    s.add(circle(130, 130, 80, fill="none", stroke="#FFFFFF", stroke_width=4, opacity=0.5))
    for k in range(10):
        a = math.radians(-90 + k * 36)
        r = 18 if k % 2 == 0 else 11
        x, y = 130 + math.cos(a) * 100, 130 + math.sin(a) * 100
        s.add(polygon(star_points(x, y, r, r * 0.45, 5, -90 + k * 36), fill="#FFD93B",
                      stroke="#C98A00", stroke_width=2.5, stroke_linejoin="round"))
    for k in range(10):
        a = math.radians(-72 + k * 36)
        x, y = 130 + math.cos(a) * 72, 130 + math.sin(a) * 72
        s.add(polygon(star_points(x, y, 7, 2.2, 4), fill="#FFFFFF", opacity=0.9))
    return s


def effect_boost():
    s = Svg(260, 260)
    for k in range(3):
        a0 = k * 120
        pts = []
        for j in range(13):
            t = j / 12
            a = math.radians(a0 + t * 200)
            r = 40 + t * 80
            pts.append((130 + math.cos(a) * r, 130 + math.sin(a) * r))
        d = "M" + " L".join(f"{x:.0f} {y:.0f}" for x, y in pts)
        s.add(path(d, fill="none", stroke="#2F86D6", stroke_width=9, stroke_linecap="round",
                   stroke_linejoin="round", opacity=0.8))
        s.add(path(d, fill="none", stroke="#9ED8FF", stroke_width=4, stroke_linecap="round",
                   stroke_linejoin="round"))
        ex, ey = pts[-1]
        s.add(path(P("M", ex, ey - 14, "Q", ex + 10, ey, ex, ey + 8, "Q", ex - 10, ey, ex, ey - 14,
                     "Z"), fill="#7CC8FF", stroke="#2F6FB0", stroke_width=2.5))
    for x, y, k in ((130, 130, 1.0), (60, 70, 0.5), (200, 190, 0.5)):
        s.add(polygon(bolt(x, y, k * 1.3), fill="#FFD93B", stroke="#9A6A00", stroke_width=3,
                      stroke_linejoin="round"))
    return s


def ripe_mark():
    s = Svg(110, 110)
    s.add(ui.badge(s, "#43B53C", 55, 55, 48))
    s.add(ui.check_mark(55, 57, 1.15))
    s.add(circle(55, 55, 52, fill="none", stroke="#FFFFFF", stroke_width=3, opacity=0.7))
    return s


def basket_full():
    s = Svg(110, 110)
    s.add(ui.badge(s, "#E5443B", 55, 55, 48))
    s.add(path(P("M", 30, 50, "Q", 55, 14, 80, 50), fill="none", stroke="#FFFFFF", stroke_width=6,
               stroke_linecap="round"))
    s.add(path(P("M", 24, 50, "L", 86, 50, "L", 78, 84, "L", 32, 84, "Z"), fill="#FFFFFF",
               stroke="#8E1E18", stroke_width=3, stroke_linejoin="round"))
    for x in (42, 55, 68):
        s.add(line(x, 56, x - (x - 55) * 0.15, 78, stroke="#E5A09A", stroke_width=3))
    s.add(ui.cross_mark(78, 80, 10, 7, "#FFFFFF", "#8E1E18"))
    return s


ITEMS = {
    "basket": basket, "lock": lock, "marker_left": lambda: marker(-1),
    "marker_right": lambda: marker(1), "badge_x6": badge_x6, "icon_infinity": icon_infinity,
    "icon_seed": icon_seed, "icon_boost": icon_boost, "icon_upgrade": icon_upgrade,
    "effect_upgrade": effect_upgrade, "effect_boost": effect_boost, "ripe_mark": ripe_mark,
    "basket_full": basket_full,
}
