"""Fruit drawings shared by the icons, the plants, the basket and the cups."""

import math

from svglib import (P, Svg, circle, dark, ellipse, group, leaf_path, light, line, path, polygon,
                    star_points)

FRUITS = ["orange", "blueberry", "lemon", "cranberry", "grape", "pomegranate", "acai",
          "watermelon"]

LEAF = "#4CAF3A"
LEAF_DARK = "#2E6B22"
STEM = "#7A4A22"

# ripe colour, outline colour; unripe fruit is a pale green of the same shape
RIPE = {
    "orange": ("#FF9419", "#B4520A"),
    "lemon": ("#FFE03A", "#C39A00"),
    "blueberry": ("#4662C8", "#1E2A66"),
    "cranberry": ("#D91A3A", "#7E0C1E"),
    "grape": ("#8E44AD", "#4A1D63"),
    "pomegranate": ("#D8283C", "#7C0F1C"),
    "acai": ("#4B1F5C", "#1E0828"),
    "watermelon": ("#3E9B36", "#1F5A1A"),
}
UNRIPE = ("#9BD35A", "#4F8A23")


def colours(kind, ripe=True):
    return RIPE[kind] if ripe else UNRIPE


def shade(s, base):
    return s.cached(("ball", base), lambda: s.ball(base))


def leaf(s, x, y, length, width, angle, sw=3, col=LEAF):
    fill = s.cached(("leaf", col), lambda: s.lin([(0, light(col, 0.25)), (1, dark(col, 0.12))],
                                                 0, 0, 100, 100))
    a = math.radians(angle)
    tip = (x + math.cos(a) * length * 0.8, y + math.sin(a) * length * 0.8)
    return [path(leaf_path(x, y, length, width, angle), fill=fill, stroke=dark(col, 0.45),
                 stroke_width=sw, stroke_linejoin="round"),
            line(x, y, tip[0], tip[1], stroke=dark(col, 0.3), stroke_width=max(1, sw * 0.5),
                 stroke_linecap="round", opacity=0.7)]


def gloss(x, y, r, op=0.55):
    """Small white highlight up-left of a round shape."""
    return ellipse(x - r * 0.36, y - r * 0.4, r * 0.3, r * 0.17, fill="#FFFFFF", opacity=op,
                   transform=f"rotate(-35 {x - r * 0.36:.1f} {y - r * 0.4:.1f})")


# ---------------------------------------------------------------- fruit bodies

def orange_ball(s, x, y, r, ripe=True, sw=3.5):
    base, ol = colours("orange", ripe)
    out = [circle(x, y, r, fill=shade(s, base), stroke=ol, stroke_width=sw)]
    if r > 14:
        for dx, dy in ((0.3, 0.1), (0.45, -0.25), (0.05, 0.5), (-0.4, 0.35), (0.55, 0.4),
                       (-0.1, -0.05), (0.2, 0.7)):
            out.append(circle(x + dx * r, y + dy * r, max(0.8, r * 0.035), fill=dark(base, 0.25),
                              opacity=0.35))
    out.append(gloss(x, y, r))
    return out


def lemon_body(s, x, y, half, angle=-25, ripe=True, sw=3.5):
    base, ol = colours("lemon", ripe)
    k = half
    d = P("M", -k, 0, "Q", -0.95 * k, -0.14 * k, -0.8 * k, -0.2 * k,
          "C", -0.6 * k, -0.74 * k, 0.6 * k, -0.74 * k, 0.8 * k, -0.2 * k,
          "Q", 0.95 * k, -0.14 * k, k, 0, "Q", 0.95 * k, 0.14 * k, 0.8 * k, 0.2 * k,
          "C", 0.6 * k, 0.74 * k, -0.6 * k, 0.74 * k, -0.8 * k, 0.2 * k,
          "Q", -0.95 * k, 0.14 * k, -k, 0, "Z")
    hl = P("M", -0.55 * k, -0.3 * k, "Q", -0.2 * k, -0.5 * k, 0.25 * k, -0.45 * k)
    body = [path(d, fill=shade(s, base), stroke=ol, stroke_width=sw, stroke_linejoin="round")]
    if k > 12:
        body.append(path(hl, fill="none", stroke="#FFFFFF", stroke_width=max(1.5, k * 0.09),
                         stroke_linecap="round", opacity=0.6))
    return [group(body, transform=f"translate({x:.1f} {y:.1f}) rotate({angle})")]


def berry(s, x, y, r, kind="blueberry", ripe=True, sw=3, crown=True):
    base, ol = colours(kind, ripe)
    out = [circle(x, y, r, fill=shade(s, base), stroke=ol, stroke_width=sw)]
    if kind == "blueberry" and ripe:
        # dusty bloom typical of blueberries
        out.append(circle(x + r * 0.15, y + r * 0.15, r * 0.7, fill="#9DB3F0", opacity=0.18))
    if crown:
        cy = y - r * 0.42
        out.append(polygon(star_points(x, cy, r * 0.36, r * 0.16, 5), fill=dark(base, 0.45),
                           stroke=dark(base, 0.55), stroke_width=max(0.8, sw * 0.4),
                           stroke_linejoin="round"))
        out.append(circle(x, cy, r * 0.1, fill=light(base, 0.2)))
    out.append(gloss(x, y, r, 0.6))
    return out


def grape_bunch(s, x, y, r, counts=(4, 3, 2, 1), ripe=True, sw=3):
    """Bunch hanging from (x, y): rows of grapes, widest row on top."""
    base, ol = colours("grape", ripe)
    fill = shade(s, base)
    out = []
    dx, dy = 1.9 * r, 1.7 * r
    for row, n in enumerate(counts):
        cy = y + r + row * dy
        for i in range(n):
            cx = x + (i - (n - 1) / 2) * dx + (0.15 * r if row % 2 else -0.1 * r)
            out.append(circle(cx, cy, r, fill=fill, stroke=ol, stroke_width=sw))
            out.append(gloss(cx, cy, r, 0.5))
    return out


def pomegranate(s, x, y, r, ripe=True, sw=3.5):
    base, ol = colours("pomegranate", ripe)
    crown_col = dark(base, 0.2)
    k = r / 35.0
    crown = [(-10, -28), (-12, -41), (-6, -35), (-4, -45), (0, -37), (4, -45), (6, -35),
             (12, -41), (10, -28)]
    out = [polygon([(x + px * k, y + py * k) for px, py in crown], fill=crown_col, stroke=ol,
                   stroke_width=sw, stroke_linejoin="round"),
           circle(x, y, r, fill=shade(s, base), stroke=ol, stroke_width=sw)]
    if r > 14:
        out.append(path(P("M", x + 0.35 * r, y - 0.85 * r, "Q", x + 0.75 * r, y, x + 0.3 * r,
                          y + 0.88 * r), fill="none", stroke=dark(base, 0.2),
                        stroke_width=max(1, sw * 0.5), opacity=0.5, stroke_linecap="round"))
    out.append(ellipse(x, y - r * 0.86, 7 * k, 3 * k, fill=dark(base, 0.35)))
    out.append(gloss(x, y, r, 0.55))
    return out


def acai_cluster(s, x, y, size, ripe=True, sw=2.5, shine=True):
    """Beads on thin strands hanging from a twig point (x, y); size ~ cluster height."""
    base, ol = colours("acai", ripe)
    fill = shade(s, base)
    k = size / 60.0
    strands = [(-20, 42), (-8, 55), (6, 58), (20, 46), (30, 30), (-28, 26)]
    out = []
    for ex, ey in strands:
        out.append(path(P("M", x, y, "Q", x + ex * k * 0.3, y + ey * k * 0.2, x + ex * k,
                          y + ey * k), fill="none", stroke="#8A5A2B" if ripe else "#6E9A3A",
                        stroke_width=max(1, 2 * k), stroke_linecap="round"))
    beads = []
    for ex, ey in strands:
        for t in (0.55, 0.8, 1.0):
            beads.append((x + ex * k * t + (2 * k if t == 0.8 else -1 * k), y + ey * k * t))
    beads += [(x + 1 * k, y + 24 * k), (x + 1 * k, y + 40 * k)]
    rr = 6.5 * k
    for bx, by in sorted(beads, key=lambda b: b[1]):
        out.append(circle(bx, by, rr, fill=fill, stroke=ol, stroke_width=sw))
        if shine:
            out.append(circle(bx - rr * 0.35, by - rr * 0.35, rr * 0.28, fill="#FFFFFF",
                              opacity=0.45))
    return out


def melon_stripes(cx, cy, rx, ry, col, width):
    out = []
    for c in (-0.75, -0.38, 0.0, 0.38, 0.75):
        cy1 = c * ry * 1.25
        d = P("M", cx - rx, cy,
              "C", cx - rx * 0.45, cy + cy1 - width, cx + rx * 0.45, cy + cy1 - width, cx + rx, cy,
              "C", cx + rx * 0.45, cy + cy1 + width, cx - rx * 0.45, cy + cy1 + width,
              cx - rx, cy, "Z")
        out.append(path(d, fill=col))
    return out


def watermelon_whole(s, x, y, rx, ry, angle=-12, ripe=True, sw=3.5):
    base = "#4CAF45" if ripe else "#A6D86A"
    stripe = "#1E6B1E" if ripe else "#5E9A32"
    ol = "#1B4D17" if ripe else "#4F8A23"
    fill = s.cached(("melon", base), lambda: s.rad([(0, light(base, 0.3)), (0.7, base),
                                                   (1, dark(base, 0.15))], 40, 35, 70))
    items = [ellipse(0, 0, rx, ry, fill=fill)]
    items += melon_stripes(0, 0, rx, ry, stripe, ry * 0.13)
    items.append(ellipse(0, 0, rx, ry, fill="none", stroke=ol, stroke_width=sw))
    items.append(ellipse(-rx * 0.3, -ry * 0.5, rx * 0.3, ry * 0.14, fill="#FFFFFF", opacity=0.35))
    return [group(items, transform=f"translate({x:.1f} {y:.1f}) rotate({angle})")]


def watermelon_slice(s, tip, left, right, sag, sw=3.5):
    """Wedge slice: tip point, two rind corners and how far the rind arc bulges."""
    def wedge(inset):
        lx, ly = left[0] + (tip[0] - left[0]) * inset, left[1] + (tip[1] - left[1]) * inset
        rx, ry = right[0] + (tip[0] - right[0]) * inset, right[1] + (tip[1] - right[1]) * inset
        mx, my = (lx + rx) / 2, (ly + ry) / 2 + sag * (1 - inset * 1.6)
        return P("M", tip[0], tip[1], "L", lx, ly, "Q", mx, my, rx, ry, "Z")

    flesh = s.cached("melonflesh", lambda: s.lin([(0, "#FF7A7A"), (1, "#E8213A")], 0, 0, 0, 100))
    out = [path(wedge(0), fill="#3C9A35", stroke="#1B4D17", stroke_width=sw,
                stroke_linejoin="round"),
           path(wedge(0.08), fill="#E8F5C8"),
           path(wedge(0.13), fill=flesh)]
    # seeds: small dark teardrops inside the flesh
    for t, u in ((0.35, 0.45), (0.55, 0.3), (0.55, 0.62), (0.72, 0.2), (0.72, 0.48), (0.72, 0.78)):
        bx = tip[0] + ((left[0] + (right[0] - left[0]) * u) - tip[0]) * t
        by = tip[1] + ((left[1] + (right[1] - left[1]) * u) - tip[1]) * t
        out.append(ellipse(bx, by, 2.2, 3.4, fill="#2A1A12"))
    return out


# ---------------------------------------------------------------- 100x100 icons

def icon(kind):
    s = Svg(100, 100)
    if kind == "orange":
        s.add(leaf(s, 52, 21, 32, 10, -25, 3))
        s.add(orange_ball(s, 50, 57, 37))
        s.add(path(P("M", 50, 22, "Q", 49, 16, 52, 12), fill="none", stroke=STEM,
                   stroke_width=4, stroke_linecap="round"))
        s.add(circle(50, 23, 3, fill=dark("#FF9419", 0.4)))
    elif kind == "blueberry":
        s.add(leaf(s, 58, 26, 30, 9, -40, 3))
        s.add(berry(s, 50, 36, 21))
        s.add(berry(s, 29, 64, 22))
        s.add(berry(s, 71, 64, 22))
    elif kind == "lemon":
        s.add(leaf(s, 78, 30, 24, 8, -75, 3))
        s.add(lemon_body(s, 49, 55, 44, -28))
    elif kind == "cranberry":
        s.add(path(P("M", 16, 14, "Q", 40, 18, 56, 32), fill="none", stroke=STEM, stroke_width=3.5,
                   stroke_linecap="round"))
        s.add(leaf(s, 28, 16, 22, 7, -40, 2.5))
        s.add(leaf(s, 42, 22, 20, 6, 200, 2.5))
        for bx, by, br in ((64, 44, 16), (36, 50, 17), (50, 72, 18), (76, 70, 16), (24, 76, 15)):
            s.add(berry(s, bx, by, br, "cranberry", crown=False))
            s.add(circle(bx, by + br * 0.75, br * 0.12, fill="#5A0A16", opacity=0.8))
    elif kind == "grape":
        s.add(leaf(s, 54, 18, 34, 13, -20, 3, "#5DBB46"))
        s.add(path(P("M", 44, 30, "Q", 45, 18, 50, 8), fill="none", stroke=STEM, stroke_width=4.5,
                   stroke_linecap="round"))
        s.add(path(P("M", 46, 18, "C", 34, 14, 30, 24, 36, 26, "C", 40, 27, 40, 21, 36, 21),
                   fill="none", stroke="#5DBB46", stroke_width=2.5, stroke_linecap="round"))
        s.add(grape_bunch(s, 47, 23, 10, (4, 3, 2, 1), sw=3))
    elif kind == "pomegranate":
        s.add(leaf(s, 60, 20, 26, 8, -30, 3))
        s.add(pomegranate(s, 48, 60, 35))
    elif kind == "acai":
        # An acai bowl, the way the fruit is known: a deep purple dome in a coconut bowl with
        # banana slices on top and two berries beside it; nothing like a bunch of grapes.
        for i, a in enumerate((-150, -120, -90)):
            s.add(leaf(s, 70, 40, 30 - i * 3, 6, a, 2.5, "#3E9E3A"))
        purple, pol = colours("acai")
        s.add(path(P("M", 12, 52, "Q", 14, 22, 50, 22, "Q", 86, 22, 88, 52, "Z"),
                   fill=s.rad([(0, light(purple, 0.35)), (0.7, purple), (1, dark(purple, 0.2))], 40, 30, 70),
                   stroke=pol, stroke_width=3, stroke_linejoin="round"))
        s.add(path(P("M", 30, 36, "Q", 44, 28, 60, 33), fill="none", stroke=light(purple, 0.5),
                   stroke_width=3.5, stroke_linecap="round", opacity=0.8))
        for bx, by in ((36, 38), (52, 32), (68, 40)):
            s.add(circle(bx, by, 8, fill="#FFF3C4", stroke="#C9A85A", stroke_width=2))
            s.add(circle(bx, by, 2.2, fill="#D9B96A"))
        s.add(circle(58, 46, 4.5, fill="#E8563F", stroke="#8E2418", stroke_width=1.5))
        bowl = "#9A5B2E"
        s.add(path(P("M", 8, 52, "L", 92, 52, "Q", 88, 88, 50, 90, "Q", 12, 88, 8, 52, "Z"),
                   fill=s.vgrad(light(bowl, 0.15), dark(bowl, 0.25)), stroke=dark(bowl, 0.5), stroke_width=3.5,
                   stroke_linejoin="round"))
        s.add(path(P("M", 18, 62, "Q", 50, 70, 82, 62), fill="none", stroke=light(bowl, 0.35),
                   stroke_width=3, stroke_linecap="round", opacity=0.7))
        for bx, by, br in ((84, 84, 8), (94, 74, 6.5)):
            s.add(berry(s, bx, by, br, "acai", crown=False, sw=2))
    elif kind == "watermelon":
        s.add(watermelon_whole(s, 62, 40, 34, 26, -15))
        s.add(watermelon_slice(s, (36, 40), (8, 86), (70, 90), 14))
    return s
