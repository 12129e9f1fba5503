"""Plant growth pictures: plant_<fruit>_<0..7>, 260x320, stage 0 seedling .. 7 ripe."""

import math
import random

import fruits
from svglib import (P, Svg, circle, dark, ellipse, light, line, path, rect, smooth_closed,
                    smooth_open)

W, H = 260, 320
BX, BY = 130, 284          # where the plant leaves the soil
SW = 3.2                   # outline width


# ---------------------------------------------------------------- shared parts

def mound(s):
    soil = s.cached("soil", lambda: s.vgrad("#9A6238", "#6B3F20"))
    return [ellipse(BX, 292, 104, 24, fill=soil, stroke="#4A2812", stroke_width=SW),
            ellipse(BX - 10, 284, 70, 9, fill="#B0774A", opacity=0.6),
            ellipse(BX - 62, 296, 7, 4, fill="#C9A27E"),
            ellipse(BX + 70, 292, 6, 3.5, fill="#C9A27E"),
            ellipse(BX + 30, 302, 5, 3, fill="#C9A27E")]


def seedling(s):
    out = [path(P("M", BX, BY + 2, "Q", BX - 4, BY - 14, BX, BY - 28), fill="none",
                stroke="#4E8A2A", stroke_width=5, stroke_linecap="round")]
    out += fruits.leaf(s, BX, BY - 27, 30, 11, -150, SW, "#7CCB4A")
    out += fruits.leaf(s, BX, BY - 27, 30, 11, -30, SW, "#7CCB4A")
    return out


def trunk(s, x0, y0, x1, y1, w0, w1, bend=0.0, col="#8A5A30"):
    """Tapered trunk as one filled shape from (x0, y0) up to (x1, y1)."""
    mx, my = (x0 + x1) / 2 + bend, (y0 + y1) / 2
    d = P("M", x0 - w0 / 2, y0, "Q", mx - (w0 + w1) / 4, my, x1 - w1 / 2, y1, "L", x1 + w1 / 2, y1,
          "Q", mx + (w0 + w1) / 4, my, x0 + w0 / 2, y0, "Z")
    fill = s.cached(("bark", col), lambda: s.lin([(0, light(col, 0.2)), (1, dark(col, 0.15))],
                                                 0, 0, 100, 0))
    return [path(d, fill=fill, stroke=dark(col, 0.5), stroke_width=SW, stroke_linejoin="round")]


def canopy(s, blobs, col, key):
    """Union of circles with one outline: thick dark pass, then fill, shade and light."""
    top = min(y - r for x, y, r in blobs)
    bottom = max(y + r for x, y, r in blobs)
    fill = s.cached(("canopy", key), lambda: s.lin([(0, light(col, 0.18)), (1, dark(col, 0.12))],
                                                   0, top, 0, bottom, user=True))
    ol = dark(col, 0.55)
    out = [circle(x, y, r, fill=ol, stroke=ol, stroke_width=SW * 2) for x, y, r in blobs]
    out += [circle(x, y, r, fill=fill) for x, y, r in blobs]
    out += [circle(x + r * 0.08, y + r * 0.2, r * 0.72, fill=dark(col, 0.2), opacity=0.22)
            for x, y, r in blobs if y > (top + bottom) / 2]
    out += [circle(x - r * 0.22, y - r * 0.25, r * 0.45, fill=light(col, 0.35), opacity=0.35)
            for x, y, r in blobs if y < (top + bottom) / 2 + 4]
    return out


def round_blobs(cx, cy, rx, ry, n=8, seed=1):
    rng = random.Random(seed)
    out = [(cx, cy, min(rx, ry) * 0.62)]
    for i in range(n):
        a = math.radians(-90 + i * 360 / n + rng.uniform(-10, 10))
        rr = min(rx, ry) * rng.uniform(0.4, 0.5)
        out.append((cx + math.cos(a) * (rx - rr), cy + math.sin(a) * (ry - rr), rr))
    return out


def sapling(s, n, col, leaf_col):
    """Stages 1 and 2 of the trees: a thin stem with a few leaves."""
    h = 60 if n == 1 else 100
    out = trunk(s, BX, BY + 2, BX + 2, BY - h, 7, 4, 4, col)
    leaves = [(-0.55, -150, 30), (-0.6, -30, 30), (-0.95, -120, 32), (-0.95, -60, 32)]
    if n == 2:
        leaves += [(-0.35, -160, 28), (-0.4, -20, 28), (-1.0, -90, 30)]
    for t, a, L in leaves:
        out += fruits.leaf(s, BX + 2 * (-t), BY + h * t, L * (0.8 if n == 1 else 1.0), 10, a, SW,
                           leaf_col)
    return out


def grape_leaf(s, x, y, r, angle, col="#5DB246", inner=0.74, lobes=5):
    """Rounded lobed leaf centred at (x, y); angle points the middle lobe."""
    pts = []
    for i in range(lobes * 2):
        a = math.radians(angle + i * 180 / lobes)
        rr = r if i % 2 == 0 else r * inner
        pts.append((x + math.cos(a) * rr, y + math.sin(a) * rr))
    fill = s.cached(("gleaf", col), lambda: s.lin([(0, light(col, 0.25)), (1, dark(col, 0.1))],
                                                  0, 0, 100, 100))
    return [path(smooth_closed(pts, 1.0), fill=fill, stroke=dark(col, 0.5), stroke_width=SW * 0.9,
                 stroke_linejoin="round"),
            line(x, y, x + math.cos(math.radians(angle)) * r * 0.7,
                 y + math.sin(math.radians(angle)) * r * 0.7, stroke=dark(col, 0.3),
                 stroke_width=1.5, opacity=0.6)]


def flower(x, y, r, col="#FFFFFF", centre="#FFC933"):
    out = []
    for i in range(5):
        a = math.radians(-90 + i * 72)
        out.append(circle(x + math.cos(a) * r * 0.6, y + math.sin(a) * r * 0.6, r * 0.5, fill=col,
                          stroke=dark(col, 0.35), stroke_width=1.2))
    out.append(circle(x, y, r * 0.38, fill=centre))
    return out


# ---------------------------------------------------------------- citrus trees

TREE_R = {3: 44, 4: 60, 5: 74, 6: 86, 7: 86}
TRUNK_H = {3: 110, 4: 126, 5: 138, 6: 146, 7: 146}
FRUIT_SPOTS = [(-0.5, -0.05), (0.42, -0.3), (0.08, 0.36), (-0.18, -0.52), (0.6, 0.22),
               (-0.62, 0.36), (0.2, -0.05), (-0.3, 0.5), (0.35, 0.58)]


def citrus(s, kind, n):
    leaf_col = "#3E9B3A" if kind == "orange" else "#62B546"
    bark = "#8A5A30"
    if n <= 2:
        return sapling(s, n, bark, leaf_col)
    R, h = TREE_R[n], TRUNK_H[n]
    top = BY - h
    cx, cy = BX, top - R * 0.2
    out = trunk(s, BX, BY + 2, BX + 2, top + 10, 10 + n * 2, 6 + n, 6, bark)
    out += trunk(s, BX + 1, top + 40, BX + R * 0.45, top + 4, 7, 4, -6, bark)
    ry = R * (1.0 if kind == "orange" else 1.08)
    out += canopy(s, round_blobs(cx, cy, R, ry, 8, 3 if kind == "orange" else 5), leaf_col,
                  kind)
    spots = FRUIT_SPOTS[:4 + (n - 3)] if n < 6 else FRUIT_SPOTS
    if n == 5:
        for dx, dy in spots[:5]:
            out += flower(cx + dx * R, cy + dy * ry, 6)
    if n >= 6:
        for dx, dy in spots:
            x, y = cx + dx * R * 0.95, cy + dy * ry * 0.95
            if kind == "orange":
                out += fruits.orange_ball(s, x, y, 15 if n == 7 else 7, n == 7, 2.6)
            else:
                out += fruits.lemon_body(s, x, y, 18 if n == 7 else 8, 60, n == 7, 2.6)
    return out


# ---------------------------------------------------------------- pomegranate

def pomegranate_tree(s, n):
    leaf_col = "#4F9F3A"
    bark = "#7E5330"
    if n <= 2:
        return sapling(s, n, bark, leaf_col)
    R, h = TREE_R[n] * 0.95, TRUNK_H[n] - 14
    top = BY - h
    out = []
    for dx, w in ((-0.5, 0.8), (0.5, 0.8), (0, 1.0)):
        out += trunk(s, BX + dx * 8, BY + 2, BX + dx * R * 0.8, top + 18, (7 + n) * w, 4 + n * 0.5,
                     -dx * 10, bark)
    blobs = []
    for i, (dx, dy, k) in enumerate(((-0.55, 0.05, 0.55), (0.55, 0.05, 0.55), (0, -0.3, 0.62))):
        blobs += round_blobs(BX + dx * R, top + dy * R, R * k, R * k * 0.9, 6, 11 + i)
    out += canopy(s, blobs, leaf_col, "pome")
    # narrow leaves poking out of the crown give it a looser look than citrus
    for dx, dy, a in ((-1.05, 0.05, 190), (1.05, 0.0, -10), (-0.3, -0.85, -110),
                      (0.35, -0.82, -70), (-0.85, -0.35, 220), (0.85, -0.38, -40)):
        out += fruits.leaf(s, BX + dx * R * 0.95, top + dy * R, 20, 5, a, 2.2, leaf_col)
    spots = [(-0.6, 0.15), (0.5, -0.1), (0.0, -0.45), (0.25, 0.3), (-0.3, -0.25), (0.75, 0.3)]
    if n in (4, 5):
        for dx, dy in spots[:n - 1]:
            x, y = BX + dx * R, top + dy * R
            out.append(path(P("M", x - 6, y - 2, "L", x - 4, y + 8, "L", x + 4, y + 8, "L", x + 6,
                              y - 2, "L", x + 2, y + 1, "L", x, y - 4, "L", x - 2, y + 1, "Z"),
                            fill="#FF5A36", stroke="#A3281A", stroke_width=1.8,
                            stroke_linejoin="round"))
    if n >= 6:
        for dx, dy in spots:
            out += fruits.pomegranate(s, BX + dx * R, top + dy * R + 6, 15 if n == 7 else 8,
                                      n == 7, 2.6)
    return out


# ---------------------------------------------------------------- berry bushes

BUSH = {3: (56, 46), 4: (72, 60), 5: (86, 74), 6: (96, 84), 7: (96, 84)}


def bush_stems(s, n, count, col, height):
    out = []
    for i in range(count):
        a = -90 + (i - (count - 1) / 2) * 24
        ex = BX + math.cos(math.radians(a)) * height
        ey = BY + math.sin(math.radians(a)) * height
        out.append(path(P("M", BX + (i - (count - 1) / 2) * 4, BY + 2, "Q", BX, BY - height * 0.4,
                          ex, ey), fill="none", stroke=dark(col, 0.4), stroke_width=SW + 2.5,
                        stroke_linecap="round"))
        out.append(path(P("M", BX + (i - (count - 1) / 2) * 4, BY + 2, "Q", BX, BY - height * 0.4,
                          ex, ey), fill="none", stroke=col, stroke_width=SW,
                        stroke_linecap="round"))
    return out


def blueberry_bush(s, n):
    leaf_col = "#4E9A58"
    stem = "#8A4E3A"
    if n <= 2:
        out = bush_stems(s, n, 3, stem, 40 if n == 1 else 70)
        h = 40 if n == 1 else 70
        for a in (-150, -120, -60, -30) + ((-170, -10, -90) if n == 2 else ()):
            out += fruits.leaf(s, BX + math.cos(math.radians(a)) * h * 0.8,
                               BY + math.sin(math.radians(a)) * h * 0.8, 22, 8, a, SW, leaf_col)
        return out
    rx, ry = BUSH[n]
    cy = BY - ry * 1.05
    out = bush_stems(s, n, 3, stem, ry * 0.7)
    out += canopy(s, round_blobs(BX, cy, rx, ry, 9, 21), leaf_col, "blue")
    spots = [(-0.55, -0.1), (0.45, -0.35), (0.1, 0.35), (-0.2, -0.55), (0.6, 0.25), (-0.5, 0.45)]
    if n == 5:
        for dx, dy in spots[:4]:
            x, y = BX + dx * rx, cy + dy * ry
            for k in range(3):
                out.append(ellipse(x - 6 + k * 6, y + (k % 2) * 4, 3.5, 5, fill="#FFF5F0",
                                   stroke="#C9A0A0", stroke_width=1.2))
    if n >= 6:
        r = 9 if n == 7 else 6
        for dx, dy in spots:
            x, y = BX + dx * rx * 0.9, cy + dy * ry * 0.9
            for bx, by in ((x - r, y), (x + r, y - 2), (x, y + r * 1.2)):
                out += fruits.berry(s, bx, by, r, "blueberry", n == 7, 2)
    return out


def cranberry_bush(s, n):
    leaf_col = "#3F8A3A"
    stem = "#9A3B2A"
    if n <= 2:
        out = []
        reach = 40 if n == 1 else 70
        for a in (-170, -130, -50, -10) + ((-150, -30, -90) if n == 2 else ()):
            ex = BX + math.cos(math.radians(a)) * reach
            ey = BY + math.sin(math.radians(a)) * reach * 0.5
            out.append(path(P("M", BX, BY + 2, "Q", (BX + ex) / 2, ey - 12, ex, ey), fill="none",
                            stroke=stem, stroke_width=SW, stroke_linecap="round"))
            out += fruits.leaf(s, ex, ey, 16, 6, a, 2.4, leaf_col)
            out += fruits.leaf(s, (BX + ex) / 2, ey - 8, 14, 5, a - 50, 2.4, leaf_col)
        return out
    rx, ry = BUSH[n]
    rx, ry = rx * 1.2, ry * 0.62
    cy = BY - ry * 0.75
    blobs = []
    for i in range(7):
        t = i / 6
        x = BX - rx * 0.82 + t * rx * 1.64
        blobs.append((x, cy + (1 - math.sin(t * math.pi)) * ry * 0.45, ry * (0.5 + 0.25 *
                                                                            math.sin(t * math.pi))))
    blobs.append((BX, cy - ry * 0.2, ry * 0.7))
    out = canopy(s, blobs, leaf_col, "cran")
    # small upright runners with tiny leaves, typical of cranberry
    rng = random.Random(4)
    for i in range(5 + n):
        x = BX - rx * 0.7 + rng.uniform(0, rx * 1.4)
        y = cy - ry * 0.1 + rng.uniform(-ry * 0.4, ry * 0.4)
        out += fruits.leaf(s, x, y, 12, 4, rng.choice((-120, -60, -100, -80)), 1.8,
                           light(leaf_col, 0.15))
    spots = [(-0.7, 0.1), (-0.4, -0.3), (-0.1, 0.2), (0.2, -0.35), (0.45, 0.15), (0.7, -0.1),
             (0.05, -0.6), (-0.55, 0.45), (0.6, 0.5)]
    if n == 5:
        for dx, dy in spots[:5]:
            out += flower(BX + dx * rx, cy + dy * ry, 5, "#FFD6E0", "#C2185B")
    if n >= 6:
        r = 9 if n == 7 else 6
        for dx, dy in spots:
            out += fruits.berry(s, BX + dx * rx, cy + dy * ry, r, "cranberry", n == 7, 2,
                                crown=False)
    return out


# ---------------------------------------------------------------- grape vine on a stake

def grape_vine(s, n):
    out = []
    post = s.cached("post", lambda: s.lin([(0, "#C48A52"), (1, "#8E5A2E")], 0, 0, 100, 0))
    top = 56
    if n >= 1:
        out.append(rect(BX - 7, top, 14, BY - top + 6, 4, fill=post, stroke="#5A3518",
                        stroke_width=SW))
    if n >= 3:
        out.append(rect(24, top + 10, 212, 12, 5, fill=post, stroke="#5A3518", stroke_width=SW))
    reach = {1: 60, 2: 130, 3: 200, 4: 228, 5: 228, 6: 228, 7: 228}.get(n, 0)
    vine = "#6E4A2A"
    # the vine winds around the post
    pts = []
    y = BY
    i = 0
    while y > BY - min(reach, 218):
        pts.append((BX + (9 if i % 2 else -9), y))
        y -= 20
        i += 1
    pts.append((BX, BY - min(reach, 218)))
    if len(pts) > 1:
        out.append(path(smooth_open(pts), fill="none", stroke=dark(vine, 0.3), stroke_width=7,
                        stroke_linecap="round"))
        out.append(path(smooth_open(pts), fill="none", stroke=vine, stroke_width=4,
                        stroke_linecap="round"))
    arm = {4: 50, 5: 80, 6: 100, 7: 100}.get(n, 0)
    if arm:
        for sx in (-1, 1):
            d = P("M", BX, top + 14, "Q", BX + sx * arm * 0.5, top + 4, BX + sx * arm, top + 16)
            out.append(path(d, fill="none", stroke=vine, stroke_width=4.5, stroke_linecap="round"))
    leaves = []
    for k, (ly, side) in enumerate(((BY - 40, -1), (BY - 70, 1), (BY - 100, -1), (BY - 130, 1),
                                    (BY - 160, -1), (BY - 190, 1))):
        if BY - ly < reach:
            leaves.append((BX + side * 22, ly, 20, 90 + side * 60))
    if n >= 3:
        leaves.append((BX - 4, top - 4, 22, -90))
    if arm:
        for t in (0.45, 0.8, 1.0)[:1 + (n >= 5) + (n >= 6)]:
            for sx in (-1, 1):
                leaves.append((BX + sx * arm * t, top + 4 - 10 * t, 22 + 2 * t, -90 + sx * 20))
    for x, y, r, a in leaves:
        out += grape_leaf(s, x, y, r, a)
    if n >= 6:
        for x in (BX - 84, BX - 36, BX + 36, BX + 84):
            out.append(line(x, top + 20, x, top + 30, stroke=vine, stroke_width=3))
            out += fruits.grape_bunch(s, x, top + 26, 8 if n == 7 else 5.5,
                                      (3, 2, 2, 1) if n == 7 else (2, 2, 1), n == 7, 2.2)
    return out


# ---------------------------------------------------------------- acai palm

def frond(s, x, y, length, angle, droop, col):
    """Arching pinnate frond: a curved rib with narrow leaflets hanging from it."""
    a = math.radians(angle)
    ex, ey = x + math.cos(a) * length, y + math.sin(a) * length + droop
    cx, cy = x + math.cos(a) * length * 0.55, y + math.sin(a) * length * 0.55 - droop * 0.3
    d = []
    for i in range(1, 8):
        t = i / 8
        px = (1 - t) ** 2 * x + 2 * (1 - t) * t * cx + t * t * ex
        py = (1 - t) ** 2 * y + 2 * (1 - t) * t * cy + t * t * ey
        ll = length * 0.4 * (1 - t * 0.5)
        for side in (-1, 1):
            # leaflets fan out from the rib and droop towards the ground
            la = math.degrees(a) + side * 60
            la = 90 + (la - 90) * 0.6
            d += ["M", round(px), round(py), "L", round(px + math.cos(math.radians(la)) * ll),
                  round(py + math.sin(math.radians(la)) * ll)]
    leaflets = P(*d)
    rib = P("M", x, y, "Q", cx, cy, ex, ey)
    return [path(leaflets, fill="none", stroke=dark(col, 0.5), stroke_width=6,
                 stroke_linecap="round"),
            path(leaflets, fill="none", stroke=col, stroke_width=3.2, stroke_linecap="round"),
            path(rib, fill="none", stroke=dark(col, 0.45), stroke_width=4.5,
                 stroke_linecap="round"),
            path(rib, fill="none", stroke=light(col, 0.2), stroke_width=2, stroke_linecap="round")]


def acai_palm(s, n):
    col = "#3E9E3A"
    if n == 1:
        out = trunk(s, BX, BY + 2, BX, BY - 24, 7, 5, 0, "#8C7A5A")
        out += frond(s, BX, BY - 24, 40, -150, 6, col)
        out += frond(s, BX, BY - 24, 40, -30, 6, col)
        return out
    h = {2: 60, 3: 100, 4: 136, 5: 160, 6: 176, 7: 176}[n]
    L = {2: 50, 3: 66, 4: 80, 5: 90, 6: 96, 7: 96}[n]
    top = BY - h
    out = []
    if n >= 4:
        h2 = h * 0.55
        out += trunk(s, BX - 40, BY + 2, BX - 52, BY - h2, 8, 5, -4, "#8C7A5A")
        for a in (-160, -120, -60):
            out += frond(s, BX - 52, BY - h2, L * 0.55, a, 8, light(col, 0.1))
    out += trunk(s, BX + 6, BY + 2, BX, top, 12, 7, 6, "#8C7A5A")
    for y in range(int(top) + 20, BY - 4, 18):
        out.append(line(BX - 4, y, BX + 6, y + 2, stroke="#5E4E34", stroke_width=2, opacity=0.6))
    angles = {2: (-150, -30, -90), 3: (-165, -125, -55, -15), 4: (-170, -135, -100, -70, -35, -5)}
    for a in angles.get(n, (-175, -145, -115, -90, -65, -35, -5)):
        out += frond(s, BX, top, L * (0.85 if a in (-90, -100, -70) else 1.0), a, 16, col)
    if n >= 6:
        for x, k in ((BX - 30, 1.0), (BX + 28, 0.95), (BX - 2, 0.85)):
            out += acai_cluster_plant(s, x, top + 14, 56 * k if n == 7 else 36 * k, n == 7)
    out.append(circle(BX, top, 8, fill="#6E8F3A", stroke="#3C5A1E", stroke_width=2.5))
    return out


def acai_cluster_plant(s, x, y, size, ripe):
    return [path(P("M", BX, y - 10, "Q", (BX + x) / 2, y - 8, x, y), fill="none",
                 stroke="#C77A2E" if ripe else "#7FA23A", stroke_width=3,
                 stroke_linecap="round")] + fruits.acai_cluster(s, x, y, size, ripe, 1.6, False)


# ---------------------------------------------------------------- watermelon vine

def melon_leaf(s, x, y, r, angle):
    """Broad three-lobed leaf built from circles, one outline around the lobes."""
    col = "#4FA83E"
    fill = s.cached("mleaf", lambda: s.lin([(0, light(col, 0.25)), (1, dark(col, 0.1))],
                                           0, 0, 100, 100))
    a = math.radians(angle)
    lobes = [(x + math.cos(a) * r * 0.35, y + math.sin(a) * r * 0.35, r * 0.55)]
    for side in (-1, 1):
        b = a + side * 1.2
        lobes.append((x + math.cos(b) * r * 0.38, y + math.sin(b) * r * 0.38, r * 0.45))
    ol = dark(col, 0.5)
    out = [circle(cx, cy, rr, fill=ol, stroke=ol, stroke_width=SW * 1.8) for cx, cy, rr in lobes]
    out += [circle(cx, cy, rr, fill=fill) for cx, cy, rr in lobes]
    for cx, cy, rr in lobes:
        out.append(line(x, y, cx + (cx - x) * 0.4, cy + (cy - y) * 0.4, stroke=dark(col, 0.3),
                        stroke_width=1.5, opacity=0.6))
    return out


def watermelon_vine(s, n):
    out = []
    reach = {1: 24, 2: 50, 3: 74, 4: 96, 5: 110, 6: 118, 7: 118}[n]
    vine = "#5E9A32"
    for sx in (-1, 1):
        pts = [(BX, BY)]
        for i in range(1, 5):
            t = i / 4
            pts.append((BX + sx * reach * t, BY + 4 - math.sin(t * math.pi * 1.5) * 14 * t))
        out.append(path(smooth_open(pts), fill="none", stroke=dark(vine, 0.4), stroke_width=6,
                        stroke_linecap="round"))
        out.append(path(smooth_open(pts), fill="none", stroke=vine, stroke_width=3.5,
                        stroke_linecap="round"))
        if n >= 3:
            ex, ey = pts[-1]
            out.append(path(P("M", ex, ey, "c", sx * 8, -4, sx * 10, -14, sx * 2, -14, "c",
                              -sx * 6, 0, -sx * 5, 8, 0, 6), fill="none", stroke=vine,
                            stroke_width=2, stroke_linecap="round"))
    leaves = [(0, -18, 20, -90)]
    for sx in (-1, 1):
        for t, dy, r in ((0.3, -22, 20), (0.6, -16, 22), (0.9, -18, 20), (0.45, -44, 18),
                         (0.75, -38, 19)):
            if t * 118 < reach + 6:
                leaves.append((sx * reach * t, dy - (n - 1) * 2, r + n, -90 + sx * 35))
    if n >= 5:
        leaves += [(-30, -58, 22, -100), (30, -60, 22, -80), (0, -50, 24, -90)]
    for dx, dy, r, a in leaves:
        out += melon_leaf(s, BX + dx, BY + dy, r, a)
    if n in (4, 5):
        for dx, dy in ((-60, -30), (50, -26), (10, -60)):
            out += flower(BX + dx, BY + dy, 8, "#FFE14D", "#E39A00")
    if n >= 6:
        big = n == 7
        melons = ((-64, -10, -8), (58, -6, 10), (0, 6, 0)) if big else ((-60, -14, -8),
                                                                        (56, -12, 10))
        for dx, dy, a in melons:
            out += fruits.watermelon_whole(s, BX + dx, BY + dy, 40 if big else 18,
                                           28 if big else 13, a, big, 3 if big else 2.2)
        if big:
            # a cut half shows the red inside
            hx, hy = BX + 92, BY + 16
            out.append(ellipse(hx, hy, 24, 17, fill="#3C9A35", stroke="#1B4D17",
                               stroke_width=SW))
            out.append(ellipse(hx - 3, hy - 2, 20, 14, fill="#E8F5C8"))
            out.append(ellipse(hx - 3, hy - 2, 17, 11.5, fill="#F0384D"))
            for sx_, sy_ in ((-8, -3), (0, 3), (6, -5), (-2, -8), (9, 2)):
                out.append(ellipse(hx - 3 + sx_, hy - 2 + sy_, 1.6, 2.4, fill="#2A1A12"))
    return out


# ---------------------------------------------------------------- assembly

def plant(kind, n):
    s = Svg(W, H)
    s.add(mound(s))
    if n == 0:
        s.add(seedling(s))
    elif kind in ("orange", "lemon"):
        s.add(citrus(s, kind, n))
    elif kind == "pomegranate":
        s.add(pomegranate_tree(s, n))
    elif kind == "blueberry":
        s.add(blueberry_bush(s, n))
    elif kind == "cranberry":
        s.add(cranberry_bush(s, n))
    elif kind == "grape":
        s.add(grape_vine(s, n))
    elif kind == "acai":
        s.add(acai_palm(s, n))
    elif kind == "watermelon":
        s.add(watermelon_vine(s, n))
    return s
