"""Sprites of the first juice store: cups, blender, customers, counter items."""

import math
import random

import fruits
from svglib import (P, Svg, circle, dark, ellipse, group, light, line, path, polygon, rect,
                    star_points)

JUICE = {
    "lemon": ("#FFF06A", "#F7C600"),
    "blueberry": ("#7446C8", "#3A1E86"),
    "orange": ("#FFB347", "#F57600"),
}
CUP_LINE = "#7C93A6"
BAND = "#E2574C"

# The juice overlay sits inside the blender jar at this offset (blender.svg pixels).
JAR_JUICE_OFFSET = (30, 45)


# ---------------------------------------------------------------- cups

def _hw(k, t):
    return 32 * k - 9 * k * t


def _cup_body(ox, oy, k):
    return P("M", ox - 32 * k, oy, "L", ox - 23 * k, oy + 80 * k,
             "Q", ox, oy + 85 * k, ox + 23 * k, oy + 80 * k, "L", ox + 32 * k, oy, "Z")


def _cup_band(ox, oy, k):
    y1, y2 = oy + 47 * k, oy + 66 * k
    h1, h2 = _hw(k, 47 / 80), _hw(k, 66 / 80)
    return P("M", ox - h1, y1, "Q", ox, y1 + 7 * k, ox + h1, y1, "L", ox + h2, y2,
             "Q", ox, y2 + 7 * k, ox - h2, y2, "Z")


def _juice_shape(ox, oy, k, tt):
    yt = oy + 80 * k * tt
    h = _hw(k, tt) - 2.5
    return P("M", ox - h, yt, "L", ox - 23 * k + 2.5, oy + 79 * k,
             "Q", ox, oy + 83 * k, ox + 23 * k - 2.5, oy + 79 * k, "L", ox + h, yt, "Z"), yt, h


def cup(s, ox, oy, k=1.0, juice=None, level=0.08, sw=3):
    """Cup with its rim centred at (ox, oy); juice fills from fraction level down."""
    out = []
    if juice is None:
        inner = s.cached("cupinner", lambda: s.vgrad("#B9C8D4", "#EEF3F7"))
        out.append(ellipse(ox, oy, 32 * k, 6 * k, fill=inner))
        body = s.cached("cupwhite", lambda: s.lin([(0, "#FFFFFF"), (0.6, "#F4F8FB"),
                                                  (1, "#D3DFE8")], 0, 0, 100, 0))
        out.append(path(_cup_body(ox, oy, k), fill=body))
    else:
        top, bottom = JUICE[juice]
        out.append(path(_cup_body(ox, oy, k), fill="#F2F7FA", opacity=0.7))
        jf = s.cached(("juice", juice), lambda: s.vgrad(top, bottom))
        d, yt, h = _juice_shape(ox, oy, k, level)
        out.append(path(d, fill=jf))
        out.append(ellipse(ox, yt, h, 5 * k, fill=light(top, 0.35), stroke=dark(bottom, 0.1),
                           stroke_width=1.5))
        out.append(path(_cup_body(ox, oy, k), fill="#FFFFFF", opacity=0.12))
    out.append(path(P("M", ox - _hw(k, 0.12) + 7 * k, oy + 9 * k, "L",
                      ox - _hw(k, 0.88) + 6 * k, oy + 72 * k), stroke="#FFFFFF",
                    stroke_width=4 * k, stroke_linecap="round", opacity=0.7, fill="none"))
    band = s.cached("band", lambda: s.vgrad(light(BAND, 0.15), dark(BAND, 0.1)))
    out.append(path(_cup_band(ox, oy, k), fill=band, stroke=dark(BAND, 0.3), stroke_width=1.5))
    # little leaf logo on the band
    out.append(path(P("M", ox - 6 * k, oy + 61 * k, "Q", ox - 5 * k, oy + 52 * k, ox + 6 * k,
                      oy + 51 * k, "Q", ox + 5 * k, oy + 60 * k, ox - 6 * k, oy + 61 * k, "Z"),
                    fill="#FFFFFF", opacity=0.9))
    out.append(path(_cup_body(ox, oy, k), fill="none", stroke=CUP_LINE, stroke_width=sw,
                    stroke_linejoin="round"))
    out.append(ellipse(ox, oy, 32 * k, 6 * k, fill="none", stroke=CUP_LINE, stroke_width=sw))
    return out


def fruit_wheel(s, x, y, r, kind):
    rind, flesh = {"lemon": ("#F7D000", "#FFF27A"), "orange": ("#F57C00", "#FFB347")}[kind]
    out = [circle(x, y, r, fill=rind, stroke=dark(rind, 0.35), stroke_width=2),
           circle(x, y, r * 0.8, fill="#FFF8E0")]
    for i in range(8):
        a0 = math.radians(i * 45 + 4)
        a1 = math.radians(i * 45 + 41)
        rr = r * 0.72
        out.append(polygon([(x + 1.2 * math.cos((a0 + a1) / 2), y + 1.2 * math.sin((a0 + a1) / 2)),
                            (x + rr * math.cos(a0), y + rr * math.sin(a0)),
                            (x + rr * math.cos(a1), y + rr * math.sin(a1))], fill=flesh))
    return out


def straw(x1, y1, x2, y2, col="#E84C5A"):
    return [line(x1, y1, x2, y2, stroke=dark(col, 0.4), stroke_width=9, stroke_linecap="round"),
            line(x1, y1, x2, y2, stroke="#FFFFFF", stroke_width=6, stroke_linecap="round"),
            line(x1, y1, x2, y2, stroke=col, stroke_width=6, stroke_dasharray="5 5")]


def cup_filled(kind):
    s = Svg(80, 110)
    ox, oy = 40, 28
    straw_col = {"lemon": "#2FB4E8", "blueberry": "#FF8A3D", "orange": "#E84C5A"}[kind]
    s.add(straw(ox + 8, oy + 30, ox + 24, oy - 24, straw_col))
    s.add(cup(s, ox, oy, 1.0, kind, 0.1))
    if kind == "blueberry":
        s.add(fruits.berry(s, ox - 20, oy - 3, 9, sw=2))
        s.add(fruits.berry(s, ox - 5, oy - 6, 8, sw=2))
    else:
        s.add(fruit_wheel(s, ox - 19, oy - 8, 13, kind))
    return s


def cup_empty():
    s = Svg(80, 100)
    s.add(cup(s, 40, 14, 1.0))
    return s


def cup_stack():
    s = Svg(110, 170)
    k = 1.28
    n = 6
    step = 11
    bottom_top = 168 - 84 * k
    for i in range(n):
        oy = bottom_top - (n - 1 - i) * step
        s.add(cup(s, 55, oy, k, sw=3))
    return s


def pour(kind):
    s = Svg(80, 110)
    ox, oy = 40, 28
    top, bottom = JUICE[kind]
    s.add(cup(s, ox, oy, 1.0, kind, 0.45))
    ys = oy + 36
    sf = s.vgrad(light(top, 0.2), top)
    d = P("M", ox - 3, 0, "C", ox - 6, 20, ox - 2, 40, ox - 5, ys, "L", ox + 6, ys,
          "C", ox + 4, 40, ox + 8, 20, ox + 5, 0, "Z")
    s.add(path(d, fill=sf, stroke=dark(bottom, 0.2), stroke_width=2))
    s.add(line(ox - 0.5, 4, ox, ys - 6, stroke="#FFFFFF", stroke_width=1.8, opacity=0.6,
               stroke_linecap="round"))
    s.add(ellipse(ox, ys, 12, 3.5, fill=light(top, 0.5), opacity=0.9))
    for dx, dy, r in ((-14, -8, 2.6), (13, -10, 2.2), (-9, -15, 1.8), (18, -4, 1.6),
                      (-19, -2, 1.5)):
        s.add(circle(ox + dx, ys + dy, r, fill=top, stroke=dark(bottom, 0.2), stroke_width=1))
    return s


# ---------------------------------------------------------------- blender

JAR_TOP, JAR_BOTTOM = 40, 212
JAR_TL, JAR_TR, JAR_BL, JAR_BR = 24, 186, 48, 162


def _jar_x(y, side):
    t = (y - JAR_TOP) / (JAR_BOTTOM - JAR_TOP)
    if side < 0:
        return JAR_TL + (JAR_BL - JAR_TL) * t
    return JAR_TR + (JAR_BR - JAR_TR) * t


def blender():
    s = Svg(210, 320)
    glass = "#5E8FA8"
    # handle
    s.add(path(P("M", 178, 70, "C", 212, 70, 210, 90, 206, 150, "C", 204, 176, 190, 182, 166, 186),
               fill="none", stroke=glass, stroke_width=14, stroke_linecap="round"))
    s.add(path(P("M", 178, 70, "C", 212, 70, 210, 90, 206, 150, "C", 204, 176, 190, 182, 166, 186),
               fill="none", stroke="#D8EEF6", stroke_width=7, stroke_linecap="round"))
    jar = P("M", JAR_TL, JAR_TOP, "L", JAR_BL, JAR_BOTTOM, "Q", 105, JAR_BOTTOM + 8, JAR_BR,
            JAR_BOTTOM, "L", JAR_TR, JAR_TOP, "Z")
    s.add(path(jar, fill=s.lin([(0, "#E6F6FB", 0.75), (0.5, "#CFEAF3", 0.45),
                                (1, "#B5DCEA", 0.7)], 0, 0, 100, 0)))
    # blades
    s.add(ellipse(105, 204, 22, 5, fill="#9AA6AE", stroke="#5D6970", stroke_width=2))
    s.add(circle(105, 202, 5, fill="#5D6970"))
    # glass highlights and measure ticks
    s.add(path(P("M", 40, 56, "L", 58, 196), stroke="#FFFFFF", stroke_width=7, opacity=0.7,
               stroke_linecap="round", fill="none"))
    s.add(path(P("M", 54, 56, "L", 60, 100), stroke="#FFFFFF", stroke_width=3, opacity=0.6,
               stroke_linecap="round", fill="none"))
    for i, y in enumerate((80, 110, 140, 170)):
        x = _jar_x(y, 1) - 6
        s.add(line(x - (16 if i % 2 == 0 else 9), y, x, y, stroke=glass, stroke_width=3,
                   stroke_linecap="round", opacity=0.8))
    s.add(path(jar, fill="none", stroke=glass, stroke_width=4, stroke_linejoin="round"))
    # lid
    lid = s.vgrad("#5B6770", "#38424A")
    s.add(rect(92, 8, 26, 20, 6, fill=lid, stroke="#232A30", stroke_width=3))
    s.add(rect(16, 24, 178, 22, 10, fill=lid, stroke="#232A30", stroke_width=3.5))
    s.add(rect(26, 28, 120, 5, 2.5, fill="#FFFFFF", opacity=0.3))
    # collar and base
    s.add(rect(44, 208, 122, 22, 8, fill="#3E474E", stroke="#232A30", stroke_width=3.5))
    base_col = "#4FC3B0"
    base = P("M", 40, 226, "L", 170, 226, "Q", 184, 226, 186, 240, "L", 192, 300,
             "Q", 193, 314, 178, 314, "L", 32, 314, "Q", 17, 314, 18, 300, "L", 24, 240,
             "Q", 26, 226, 40, 226, "Z")
    s.add(path(base, fill=s.vgrad(light(base_col, 0.25), dark(base_col, 0.15)),
               stroke=dark(base_col, 0.55), stroke_width=4, stroke_linejoin="round"))
    s.add(rect(40, 232, 130, 6, 3, fill="#FFFFFF", opacity=0.35))
    s.add(rect(46, 250, 118, 46, 14, fill=dark(base_col, 0.35), stroke=dark(base_col, 0.55),
               stroke_width=2.5))
    for x, c in ((70, "#FF6B5B"), (105, "#FFD34E"), (140, "#8BE36B")):
        s.add(circle(x, 273, 12, fill=s.cached(("btn", c), lambda c=c: s.ball(c)),
                     stroke=dark(c, 0.5), stroke_width=2.5))
    s.add(rect(36, 312, 30, 6, 3, fill="#2B3136"))
    s.add(rect(144, 312, 30, 6, 3, fill="#2B3136"))
    return s


def blender_juice(kind):
    """Jar content, drawn on top of blender.svg at JAR_JUICE_OFFSET."""
    s = Svg(150, 170)
    ox, oy = JAR_JUICE_OFFSET
    top, bottom = JUICE[kind]
    ys = 28
    lx = lambda y: _jar_x(y + oy, -1) - ox + 5
    rx = lambda y: _jar_x(y + oy, 1) - ox - 5
    yb = JAR_BOTTOM - oy - 4
    surface = []
    n = 6
    for i in range(n + 1):
        x = lx(ys) + (rx(ys) - lx(ys)) * i / n
        surface.append((x, ys + (5 if i % 2 else -4)))
    d = ["M", lx(ys), ys, "L", lx(yb) + 2, yb - 6, "Q", lx(yb) + 4, yb + 2, lx(yb) + 14, yb + 3,
         "Q", 75, yb + 7, rx(yb) - 14, yb + 3, "Q", rx(yb) - 4, yb + 2, rx(yb) - 2, yb - 6,
         "L", rx(ys), ys]
    for i in range(n, 0, -1):
        x0, y0 = surface[i]
        x1, y1 = surface[i - 1]
        d += ["Q", (x0 + x1) / 2, y0 + (y0 - ys) * 0.8, x1, y1]
    d.append("Z")
    s.add(path(P(*d), fill=s.lin([(0, light(top, 0.15)), (0.55, top), (1, bottom)], 0, 0, 0, 100),
               stroke=dark(bottom, 0.2), stroke_width=2.5, stroke_linejoin="round"))
    # swirl streaks
    for y, a, op in ((62, 1, 0.55), (98, -1, 0.45), (132, 1, 0.4)):
        x0, x1 = lx(y) + 14, rx(y) - 14
        s.add(path(P("M", x0, y, "C", x0 + 30, y - 22 * a, x1 - 40, y + 22 * a, x1, y - 6 * a),
                   fill="none", stroke=light(top, 0.55), stroke_width=6, opacity=op,
                   stroke_linecap="round"))
    # foam on the surface and a few bubbles
    s.add(path(P("M", lx(ys) + 8, ys + 6, "Q", 75, ys - 4, rx(ys) - 8, ys + 6), fill="none",
               stroke="#FFFFFF", stroke_width=4, opacity=0.55, stroke_linecap="round"))
    for x, y, r in ((30, 52, 4), (118, 76, 3), (44, 118, 3.5), (104, 140, 3), (70, 84, 2.5),
                    (90, 50, 2.5), (58, 150, 2)):
        s.add(circle(x, y, r, fill="#FFFFFF", opacity=0.55))
    return s


# ---------------------------------------------------------------- customers

CUSTOMERS = [
    # skin, hair colour, hair style, clothes colour, clothes style
    ("#F6CFAE", "#6B3F1F", "short", "#3D8BD9", "hoodie"),
    ("#F3C9A0", "#F2C14E", "long", "#5CBF6A", "tee"),
    ("#8D5A3B", "#2B1D16", "afro", "#F7B733", "sweater"),
    ("#FAD9C1", "#C8502B", "bun", "#2F4A7A", "stripes"),
    ("#D9A27A", "#C9CCD4", "elder", "#8A5A3A", "vest"),
    ("#6B3F2A", "#2A1E33", "pigtails", "#F27BA7", "dress"),
]

TORSO = P("M", 16, 340, "L", 18, 238, "C", 18, 198, 44, 182, 70, 178, "L", 110, 178,
          "C", 136, 182, 162, 198, 162, 238, "L", 164, 340, "Z")


def _hair_back(s, style, col, ol):
    fill = s.vgrad(light(col, 0.15), dark(col, 0.1))
    kw = dict(fill=fill, stroke=ol, stroke_width=3.5, stroke_linejoin="round")
    if style == "long":
        return [path(P("M", 40, 104, "C", 34, 40, 146, 40, 140, 104, "L", 150, 200,
                       "Q", 120, 214, 90, 206, "Q", 60, 214, 30, 200, "Z"), **kw)]
    if style == "afro":
        out = []
        for i in range(11):
            a = math.radians(170 + i * 20)
            out.append(circle(90 + 54 * math.cos(a), 92 + 50 * math.sin(a), 25, **kw))
        out.append(circle(90, 78, 50, fill=fill))
        return out
    if style == "bun":
        return [circle(90, 38, 22, **kw),
                ellipse(90, 58, 14, 5, fill=dark(col, 0.2))]
    if style == "pigtails":
        out = []
        for x in (34, 146):
            out.append(ellipse(x, 122, 20, 28, **kw))
            out.append(circle(x + (12 if x < 90 else -12), 100, 7, fill="#FF5FA2",
                              stroke="#B8306A", stroke_width=2.5))
        return out
    return []


def _hair_front(s, style, col, ol):
    fill = s.vgrad(light(col, 0.2), col)
    kw = dict(fill=fill, stroke=ol, stroke_width=3.5, stroke_linejoin="round")
    if style == "short":
        return [path(P("M", 42, 106, "C", 36, 52, 78, 34, 102, 42, "C", 132, 48, 146, 72, 138, 106,
                       "C", 132, 86, 124, 76, 110, 72, "C", 100, 82, 76, 84, 60, 78,
                       "C", 50, 86, 45, 96, 42, 106, "Z"), **kw)]
    if style == "long":
        return [path(P("M", 44, 110, "C", 38, 50, 86, 38, 104, 46, "C", 134, 54, 144, 80, 136, 112,
                       "C", 128, 90, 116, 76, 98, 66, "C", 86, 82, 64, 90, 50, 92, "Z"), **kw)]
    if style == "afro":
        out = []
        for x, y in ((52, 74), (68, 62), (90, 58), (112, 62), (128, 74)):
            out.append(circle(x, y, 15, fill=fill))
        return out
    if style == "bun":
        return [path(P("M", 42, 108, "C", 38, 56, 70, 46, 90, 48, "C", 110, 46, 142, 56, 138, 108,
                       "C", 130, 84, 112, 70, 90, 68, "C", 68, 70, 50, 84, 42, 108, "Z"), **kw)]
    if style == "elder":
        return [path(P("M", 42, 112, "C", 38, 92, 44, 80, 54, 74, "C", 52, 88, 52, 98, 50, 110,
                       "Z"),
                     **kw),
                path(P("M", 138, 112, "C", 142, 92, 136, 80, 126, 74, "C", 128, 88, 128, 98, 130,
                       110, "Z"), **kw),
                ellipse(78, 66, 14, 6, fill="#FFFFFF", opacity=0.35,
                        transform="rotate(-20 78 66)")]
    if style == "pigtails":
        return [path(P("M", 42, 108, "C", 38, 52, 76, 42, 90, 46, "C", 104, 42, 142, 52, 138, 108,
                       "C", 132, 84, 112, 68, 94, 62, "L", 90, 72, "L", 86, 62,
                       "C", 68, 68, 48, 84, 42, 108, "Z"), **kw),
                path(P("M", 46, 84, "Q", 90, 36, 134, 84), fill="none", stroke="#FF5FA2",
                     stroke_width=7, stroke_linecap="round")]
    return []


def _clothes(s, style, col):
    ol = dark(col, 0.5)
    fill = s.vgrad(light(col, 0.12), dark(col, 0.08))
    out = []
    if style == "stripes":
        out.append(path(TORSO, fill="#F8F8F2"))
        for y in range(238, 340, 24):
            out.append(rect(18, y, 144, 11, fill=col))
        out.append(path(P("M", 19, 214, "C", 21, 206, 24, 203, 27, 200, "L", 153, 200,
                          "C", 156, 203, 159, 206, 161, 214, "Z"), fill=col))
        out.append(path(TORSO, fill="none", stroke=ol, stroke_width=3.5, stroke_linejoin="round"))
        out.append(path(P("M", 70, 178, "Q", 90, 204, 110, 178), fill="#F8F8F2", stroke=ol,
                        stroke_width=3))
    elif style == "tee":
        out.append(path(TORSO, fill=fill, stroke=ol, stroke_width=3.5, stroke_linejoin="round"))
        out.append(path(P("M", 68, 178, "Q", 90, 206, 112, 178), fill="none",
                        stroke=light(col, 0.45), stroke_width=7, stroke_linecap="round"))
        out.append(circle(118, 250, 14, fill="#FFFFFF", opacity=0.85))
        out.append(path(P("M", 112, 246, "Q", 118, 236, 126, 240, "Q", 126, 252, 112, 246, "Z"),
                        fill=col))
    else:
        out.append(path(TORSO, fill=fill, stroke=ol, stroke_width=3.5, stroke_linejoin="round"))
    # arm seams
    for x0, x1 in ((48, 46), (132, 134)):
        out.append(path(P("M", x0, 226, "L", x1, 340), fill="none", stroke=ol, stroke_width=3,
                        opacity=0.55, stroke_linecap="round"))
    if style == "hoodie":
        out.append(path(P("M", 56, 182, "Q", 90, 226, 124, 182, "Q", 112, 176, 90, 196,
                          "Q", 68, 176, 56, 182, "Z"), fill=light(col, 0.2), stroke=ol,
                        stroke_width=3, stroke_linejoin="round"))
        for x in (80, 100):
            out.append(line(x, 200, x - 1, 240, stroke="#FFFFFF", stroke_width=3.5,
                            stroke_linecap="round"))
            out.append(circle(x - 1, 243, 3.5, fill="#FFFFFF", stroke=ol, stroke_width=1.5))
        out.append(path(P("M", 56, 340, "L", 62, 290, "L", 118, 290, "L", 124, 340), fill="none",
                        stroke=ol, stroke_width=3, opacity=0.6, stroke_linejoin="round"))
    elif style == "sweater":
        out.append(path(P("M", 64, 178, "Q", 90, 212, 116, 178), fill="none",
                        stroke=dark(col, 0.2), stroke_width=10, stroke_linecap="round"))
        for y in (262, 296):
            for x in range(58, 128, 16):
                out.append(path(P("M", x, y, "l", 6, 6, "l", 6, -6), fill="none",
                                stroke=light(col, 0.5), stroke_width=3, stroke_linecap="round",
                                stroke_linejoin="round"))
    elif style == "vest":
        out.append(path(P("M", 70, 178, "L", 90, 250, "L", 110, 178, "Z"), fill="#FFFFFF",
                        stroke=dark("#FFFFFF", 0.4), stroke_width=2))
        out.append(line(90, 250, 90, 340, stroke=ol, stroke_width=3))
        for y in (266, 296, 326):
            out.append(circle(98, y, 4, fill=light(col, 0.5), stroke=ol, stroke_width=1.5))
        out.append(polygon([(76, 178), (90, 188), (76, 198)], fill="#D93A3A", stroke="#7E1A1A",
                           stroke_width=2.5, stroke_linejoin="round"))
        out.append(polygon([(104, 178), (90, 188), (104, 198)], fill="#D93A3A", stroke="#7E1A1A",
                           stroke_width=2.5, stroke_linejoin="round"))
        out.append(circle(90, 188, 5, fill="#B82A2A", stroke="#7E1A1A", stroke_width=2))
    elif style == "dress":
        for sx in (-1, 1):
            out.append(path(P("M", 90, 182, "Q", 90 + sx * 34, 176, 90 + sx * 34, 196,
                              "Q", 90 + sx * 28, 214, 90, 204, "Z"), fill="#FFFFFF",
                            stroke=dark(col, 0.45), stroke_width=2.5, stroke_linejoin="round"))
        for y in (236, 266, 296):
            out.append(circle(90, y, 4.5, fill="#FFFFFF", stroke=ol, stroke_width=1.5))
    return out


def customer(i):
    s = Svg(180, 340)
    person(s, CUSTOMERS[i])
    return s


def person(s, look):
    """A customer from the hips up (the counter hides the rest), drawn into s."""
    skin, hair, hstyle, cloth, cstyle = look
    sol = dark(skin, 0.45)
    hol = dark(hair, 0.45) if hstyle != "elder" else "#7D7F88"
    s.add(_hair_back(s, hstyle, hair, hol))
    s.add(rect(72, 134, 36, 56, 12, fill=dark(skin, 0.12), stroke=sol, stroke_width=3))
    s.add(_clothes(s, cstyle, cloth))
    face = s.rad([(0, light(skin, 0.2)), (0.8, skin), (1, dark(skin, 0.06))], 45, 40, 65)
    for x in (45, 135):
        s.add(circle(x, 106, 11, fill=skin, stroke=sol, stroke_width=3))
        s.add(circle(x, 106, 5, fill=dark(skin, 0.15)))
    s.add(ellipse(90, 100, 46, 50, fill=face, stroke=sol, stroke_width=3.5))
    s.add(_hair_front(s, hstyle, hair, hol))
    brow = dark(hair, 0.25) if hstyle != "elder" else "#8E9098"
    for x in (70, 110):
        s.add(path(P("M", x - 9, 89, "Q", x, 83, x + 9, 89), fill="none", stroke=brow,
                   stroke_width=4, stroke_linecap="round"))
        s.add(ellipse(x, 104, 6, 8, fill="#2B1A12"))
        s.add(circle(x + 2, 101, 2.4, fill="#FFFFFF"))
        s.add(ellipse(x - 10 if x < 90 else x + 10, 122, 9, 5.5, fill="#FF7F7A", opacity=0.45))
    s.add(path(P("M", 87, 112, "Q", 90, 117, 93, 112), fill="none", stroke=sol, stroke_width=2.5,
               stroke_linecap="round"))
    if hstyle == "elder":
        for x in (70, 110):
            s.add(circle(x, 104, 13, fill="#FFFFFF", fill_opacity=0.18, stroke="#3B2A20",
                         stroke_width=3.5))
        s.add(path(P("M", 83, 102, "Q", 90, 97, 97, 102), fill="none", stroke="#3B2A20",
                   stroke_width=3))
        s.add(path(P("M", 72, 126, "Q", 81, 116, 90, 122, "Q", 99, 116, 108, 126,
                     "Q", 99, 128, 90, 126, "Q", 81, 128, 72, 126, "Z"), fill="#D8D9DE",
                   stroke="#7D7F88", stroke_width=2.5, stroke_linejoin="round"))
        s.add(path(P("M", 82, 132, "Q", 90, 138, 98, 132), fill="none", stroke="#8E2B2B",
                   stroke_width=3, stroke_linecap="round"))
    else:
        s.add(path(P("M", 77, 124, "Q", 90, 142, 103, 124, "Q", 90, 129, 77, 124, "Z"),
                   fill="#9B2F35", stroke=dark("#9B2F35", 0.4), stroke_width=2.5,
                   stroke_linejoin="round"))
        s.add(path(P("M", 84, 133, "Q", 90, 128, 96, 133, "Q", 90, 137, 84, 133, "Z"),
                   fill="#FF8A8A"))


# ---------------------------------------------------------------- counter props

def bubble():
    s = Svg(200, 170)
    d = P("M", 58, 8, "H", 142, "A", 50, 50, 0, 0, 1, 192, 58, "V", 82, "A", 50, 50, 0, 0, 1, 142,
          132, "H", 86, "L", 22, 164, "L", 56, 131, "A", 50, 50, 0, 0, 1, 8, 82, "V", 58,
          "A", 50, 50, 0, 0, 1, 58, 8, "Z")
    s.add(path(d, fill=s.lin([(0, "#FFFFFF"), (0.75, "#FFFFFF"), (1, "#E4EAF1")], 0, 0, 0, 100),
               stroke="#8E9BAB", stroke_width=4, stroke_linejoin="round"))
    s.add(path(P("M", 30, 50, "Q", 34, 22, 62, 18), fill="none", stroke="#DCE4EC", stroke_width=5,
               stroke_linecap="round"))
    return s


def thinking():
    s = Svg(120, 40)
    g = s.ball("#A8ADB5")
    for x in (24, 60, 96):
        s.add(circle(x, 20, 13, fill=g, stroke="#6E747D", stroke_width=3))
    return s


def banknote(s, x, y, w, h, angle):
    col = "#6CC25A"
    note = s.cached("note", lambda: s.vgrad("#8FDB7A", "#4FA83F"))
    items = [rect(-w / 2, -h / 2, w, h, 6, fill=note,
                  stroke="#2F6B26", stroke_width=3),
             rect(-w / 2 + 6, -h / 2 + 6, w - 12, h - 12, 4, fill="none", stroke="#E9F8DF",
                  stroke_width=2, opacity=0.8),
             ellipse(0, 0, h * 0.28, h * 0.3, fill=light(col, 0.4), stroke="#2F6B26",
                     stroke_width=2),
             circle(-w / 2 + 14, -h / 2 + 13, 3.5, fill="#E9F8DF"),
             circle(w / 2 - 14, h / 2 - 13, 3.5, fill="#E9F8DF")]
    return group(items, transform=f"translate({x} {y}) rotate({angle})")


def coin(s, x, y, r, sw=3):
    """Gold coin with an engraved dollar sign drawn as paths."""
    gold = s.cached("gold", lambda: s.rad([(0, "#FFF3A6"), (0.55, "#FFCC33"), (1, "#E09A10")],
                                          38, 32, 70))
    k = r / 40
    d = P("M", x + 12 * k, y - 14 * k, "C", x + 8 * k, y - 22 * k, x - 16 * k, y - 22 * k,
          x - 14 * k, y - 8 * k, "C", x - 12 * k, y + 2 * k, x + 14 * k, y - 2 * k,
          x + 14 * k, y + 10 * k, "C", x + 14 * k, y + 24 * k, x - 10 * k, y + 22 * k,
          x - 14 * k, y + 13 * k)
    return [circle(x, y, r, fill=gold, stroke="#A8690A", stroke_width=sw),
            circle(x, y, r * 0.78, fill="none", stroke="#E8A516", stroke_width=max(1.5, 3 * k)),
            path(d, fill="none", stroke="#B8740C", stroke_width=max(2, 7 * k),
                 stroke_linecap="round", stroke_linejoin="round"),
            line(x, y - 28 * k, x, y + 28 * k, stroke="#B8740C", stroke_width=max(2, 6 * k),
                 stroke_linecap="round"),
            ellipse(x - r * 0.4, y - r * 0.45, r * 0.22, r * 0.12, fill="#FFFFFF", opacity=0.6,
                    transform=f"rotate(-40 {x - r * 0.4:.1f} {y - r * 0.45:.1f})")]


def cash():
    s = Svg(120, 70)
    s.add(banknote(s, 52, 40, 88, 42, -8))
    s.add(banknote(s, 54, 34, 88, 42, 4))
    s.add(banknote(s, 50, 30, 88, 42, -2))
    s.add(coin(s, 95, 48, 18, 2.5))
    return s


def cash_glow():
    s = Svg(170, 110)
    g = s.rad([(0, "#FFF6B0", 0.45), (0.5, "#FFE45C", 0.55), (0.7, "#FFD21F", 0.85),
               (0.85, "#FFD21F", 0.4), (1, "#FFD21F", 0)], 50, 50, 50)
    s.add(circle(0, 0, 50, fill=g, transform="translate(85 55) scale(1.66 1.06)"))
    for x, y, r in ((22, 22, 8), (150, 30, 7), (140, 90, 6), (30, 88, 5)):
        s.add(polygon(star_points(x, y, r, r * 0.35, 4), fill="#FFFFFF", opacity=0.9))
    return s


def register():
    s = Svg(200, 180)
    body_col = "#EE6F5E"
    bf = s.vgrad(light(body_col, 0.2), dark(body_col, 0.08))
    ol = dark(body_col, 0.55)
    # display on a stalk
    s.add(rect(94, 46, 22, 22, 4, fill="#C9CED4", stroke="#5F666E", stroke_width=3))
    s.add(rect(56, 8, 98, 46, 12, fill=bf, stroke=ol, stroke_width=3.5))
    s.add(rect(66, 16, 78, 30, 7, fill="#2F4D3A", stroke="#1C2E22", stroke_width=2.5))
    for x in (76, 96, 116):
        s.add(rect(x, 25, 14, 12, 3, fill="#8CF0A0", opacity=0.85))
    # sloped key face
    s.add(path(P("M", 40, 64, "L", 160, 64, "Q", 170, 64, 172, 74, "L", 184, 128, "L", 16, 128,
                 "L", 28, 74, "Q", 30, 64, 40, 64, "Z"), fill=bf, stroke=ol, stroke_width=3.5,
               stroke_linejoin="round"))
    s.add(path(P("M", 40, 72, "L", 132, 72, "L", 138, 118, "L", 30, 118, "Z"), fill="#FFF3E2",
               stroke=ol, stroke_width=2.5, stroke_linejoin="round"))
    for r_ in range(3):
        for c in range(4):
            # rows shift left a little, following the sloped face
            x = 42 + c * 23 - r_ * 3.5
            y = 78 + r_ * 13
            s.add(rect(x, y, 17, 9, 3, fill="#F7C9A8" if (r_ + c) % 2 else "#FFFFFF",
                       stroke=dark("#F7C9A8", 0.4), stroke_width=1.5))
    s.add(rect(146, 80, 24, 34, 7, fill="#6FCF6B", stroke="#2F7A2C", stroke_width=2.5))
    # drawer
    s.add(rect(8, 124, 184, 50, 12, fill=s.vgrad(light(body_col, 0.05), dark(body_col, 0.18)),
               stroke=ol, stroke_width=3.5))
    s.add(rect(70, 140, 60, 14, 7, fill=dark(body_col, 0.35), stroke=ol, stroke_width=2.5))
    s.add(rect(78, 144, 44, 5, 2.5, fill="#FFFFFF", opacity=0.35))
    s.add(rect(16, 130, 168, 5, 2.5, fill="#FFFFFF", opacity=0.3))
    s.add(coin(s, 168, 154, 12, 2))
    return s


def end_sign():
    s = Svg(600, 260)
    wood = "#C88A4E"
    ol = dark(wood, 0.6)
    post = s.vgrad("#9A6233", "#7A4A22")
    for x in (110, 470):
        s.add(rect(x, 150, 24, 106, 6, fill=post, stroke=ol, stroke_width=4))
    board = s.lin([(0, "#E2A868"), (1, "#C07E44")], 0, 0, 0, 100)
    s.add(rect(24, 14, 552, 170, 22, fill=board, stroke=ol, stroke_width=5))
    for y in (70, 127):
        s.add(line(34, y, 566, y, stroke=dark(wood, 0.3), stroke_width=3, opacity=0.6))
    for x, y, w in ((80, 40, 90), (330, 52, 120), (180, 100, 70), (420, 150, 90), (90, 160, 60)):
        s.add(path(P("M", x, y, "q", w / 2, -6, w, 0), fill="none", stroke=dark(wood, 0.2),
                   stroke_width=2.5, opacity=0.5, stroke_linecap="round"))
    s.add(rect(38, 26, 524, 146, 14, fill="none", stroke=light(wood, 0.35), stroke_width=3,
               opacity=0.7))
    for x, y in ((48, 38), (552, 38), (48, 160), (552, 160)):
        s.add(circle(x, y, 6, fill="#8F98A0", stroke="#4E565C", stroke_width=2))
    # empty crate at the right, open top showing it is empty
    x0, y0, cw, ch, dx, dy = 438, 178, 140, 78, 16, -20
    crate = s.vgrad("#D9A066", "#B27640")
    s.add(polygon([(x0, y0), (x0 + dx, y0 + dy), (x0 + cw + dx, y0 + dy), (x0 + cw, y0)],
                  fill="#6B4424", stroke=ol, stroke_width=3, stroke_linejoin="round"))
    s.add(rect(x0 + dx + 6, y0 + dy + 4, cw - 12, 8, 3, fill="#8A5A30", opacity=0.8))
    s.add(polygon([(x0 + cw, y0), (x0 + cw + dx, y0 + dy), (x0 + cw + dx, y0 + dy + ch - 4),
                   (x0 + cw, y0 + ch - 2)], fill="#9A6233", stroke=ol, stroke_width=3,
                  stroke_linejoin="round"))
    for i in range(3):
        s.add(rect(x0, y0 + i * 26, cw, 22, 4, fill=crate, stroke=ol, stroke_width=3))
    for x in (x0 + 4, x0 + cw - 20):
        s.add(rect(x, y0 - 2, 16, ch, 4, fill="#A96C38", stroke=ol, stroke_width=3))
    # fallen leaves
    s.add(fruits.leaf(s, 30, 238, 30, 9, -20, 2.5))
    s.add(fruits.leaf(s, 392, 246, 26, 8, -160, 2.5))
    return s


# ---------------------------------------------------------------- scene backdrop

def _jar(s, x, y, w, h, content, lid="#C0563E"):
    """Glass jar standing on a shelf at (x, y = shelf top)."""
    out = [rect(x, y - h, w, h, 12, fill="#EAF6FA", fill_opacity=0.55, stroke="#6F8F9E",
                stroke_width=4),
           rect(x + 6, y - h * 0.72, w - 12, h * 0.72 - 6, 8, fill=content, opacity=0.9),
           rect(x - 4, y - h - 14, w + 8, 18, 6, fill=lid, stroke=dark(lid, 0.5), stroke_width=4),
           rect(x + 10, y - h + 10, 8, h - 24, 4, fill="#FFFFFF", opacity=0.6)]
    return out


def _bottle(s, x, y, h, col):
    w = h * 0.38
    body = P("M", x, y, "L", x, y - h * 0.62, "Q", x, y - h * 0.75, x + w * 0.3, y - h * 0.8,
             "L", x + w * 0.3, y - h, "L", x + w * 0.7, y - h, "L", x + w * 0.7, y - h * 0.8,
             "Q", x + w, y - h * 0.75, x + w, y - h * 0.62, "L", x + w, y, "Z")
    return [path(body, fill=col, stroke=dark(col, 0.5), stroke_width=4, stroke_linejoin="round"),
            rect(x + 4, y - h * 0.5, w - 8, h * 0.24, 4, fill="#FFF8EC", opacity=0.9),
            rect(x + w * 0.26, y - h - 10, w * 0.48, 12, 3, fill="#6B4A33"),
            rect(x + 7, y - h * 0.6, 6, h * 0.5, 3, fill="#FFFFFF", opacity=0.35)]


def _pot_plant(s, x, y, size):
    out = []
    for a, l in ((-140, 1.0), (-110, 1.15), (-80, 1.2), (-50, 1.05), (-25, 0.9)):
        out += fruits.leaf(s, x, y - size * 0.55, size * 0.75 * l, size * 0.16, a, 3.5)
    out.append(path(P("M", x - size * 0.4, y - size * 0.6, "L", x + size * 0.4, y - size * 0.6,
                      "L", x + size * 0.3, y, "L", x - size * 0.3, y, "Z"), fill="#D9734A",
                    stroke="#8A3F22", stroke_width=4, stroke_linejoin="round"))
    out.append(rect(x - size * 0.45, y - size * 0.68, size * 0.9, size * 0.14, 4, fill="#E88A5E",
                    stroke="#8A3F22", stroke_width=4))
    return out


def _shelf(s, x0, x1, y):
    wood = s.cached("shelfwood", lambda: s.vgrad("#B97A45", "#8E5A2E"))
    out = []
    for bx in (x0 + 50, x1 - 50):
        out.append(path(P("M", bx - 12, y + 20, "L", bx + 12, y + 20, "L", bx + 12, y + 70,
                          "Q", bx, y + 40, bx - 12, y + 36, "Z"), fill="#7A4A26",
                        stroke="#4E2E15", stroke_width=4, stroke_linejoin="round"))
    out.append(rect(x0, y, x1 - x0, 24, 6, fill=wood, stroke="#5A3518", stroke_width=4))
    out.append(rect(x0 + 8, y + 4, x1 - x0 - 16, 5, 2.5, fill="#FFFFFF", opacity=0.25))
    return out


def _lamp(s, x, cord_to):
    glow = s.cached("lampglow", lambda: s.rad([(0, "#FFF2C4", 0.8), (0.5, "#FFE08A", 0.3),
                                              (1, "#FFE08A", 0)], 50, 50, 50))
    shade = s.cached("lampshade", lambda: s.vgrad("#3E8E7E", "#2A6A5C"))
    cone = s.cached("lampcone", lambda: s.lin([(0, "#FFF8DC", 0.45), (1, "#FFF8DC", 0)],
                                              0, 0, 0, 100))
    y = cord_to
    return [circle(x, y + 70, 170, fill=glow),
            polygon([(x - 58, y + 64), (x + 58, y + 64), (x + 210, y + 470), (x - 210, y + 470)],
                    fill=cone),
            line(x, 34, x, y, stroke="#3B2A20", stroke_width=4),
            path(P("M", x - 70, y + 62, "Q", x - 64, y, x, y, "Q", x + 64, y, x + 70, y + 62,
                   "Z"), fill=shade, stroke="#1F4A40", stroke_width=5, stroke_linejoin="round"),
            rect(x - 14, y - 8, 28, 14, 4, fill="#3B2A20"),
            ellipse(x, y + 64, 26, 14, fill="#FFF6D0", stroke="#E8C66A", stroke_width=3),
            path(P("M", x - 44, y + 30, "Q", x - 30, y + 10, x - 8, y + 8), fill="none",
                 stroke="#FFFFFF", stroke_width=5, opacity=0.35, stroke_linecap="round")]


def store_bg():
    s = Svg(1920, 1080)
    s.add(rect(0, 0, 1920, 1080, fill=s.vgrad("#FBE2BF", "#F2C796")))
    for x in range(0, 1920, 96):
        s.add(rect(x + 24, 40, 44, 620, fill="#FFF3DC", opacity=0.35))
    # ceiling beam
    s.add(rect(0, 0, 1920, 40, fill=s.vgrad("#9C6138", "#7E4A28")))
    s.add(rect(0, 38, 1920, 8, fill="#5E3419"))
    # wainscot behind the counter
    s.add(rect(0, 640, 1920, 440, fill=s.vgrad("#C98D57", "#A86F3E")))
    for x in range(0, 1920, 160):
        s.add(rect(x + 14, 676, 132, 380, 10, fill="none", stroke="#8E5A2E", stroke_width=5,
                   opacity=0.6))
    s.add(rect(0, 628, 1920, 22, 4, fill="#8E5A2E", stroke="#5E3419", stroke_width=4))
    # window with sky
    wx0, wy0, wx1, wy1 = 660, 150, 1260, 600
    s.add(rect(wx0 - 26, wy0 - 26, wx1 - wx0 + 52, wy1 - wy0 + 52, 24, fill="#FFF6E8",
               stroke="#9A6A44", stroke_width=6))
    s.add(rect(wx0, wy0, wx1 - wx0, wy1 - wy0, 10, fill=s.vgrad("#79C8F2", "#D6F1FF")))
    for cx, cy, k in ((780, 250, 1.0), (1120, 210, 0.8), (980, 320, 0.6)):
        for dx, dy, r in ((0, 0, 34), (40, -14, 42), (84, 0, 32), (40, 12, 30)):
            s.add(circle(cx + dx * k, cy + dy * k, r * k, fill="#FFFFFF", opacity=0.95))
    # distant hills seen through the window, kept inside its frame
    for step, base, amp, freq, phase, col in ((50, 70, 26, 1.3, 0, "#9BD37A"),
                                              (60, 40, 22, 0.9, 1, "#6DB54C")):
        n = (wx1 - wx0) // step
        ridge = " ".join(f"L{wx0 + i * step} {wy1 - base - amp * math.sin(i * freq + phase):.0f}"
                         for i in range(n + 1))
        s.add(path(f"M{wx0} {wy1} {ridge} L{wx1} {wy1} Z", fill=col))
    s.add(rect(955, wy0, 14, wy1 - wy0, fill="#FFF6E8", stroke="#C9A27C", stroke_width=3))
    s.add(rect(wx0, 368, wx1 - wx0, 14, fill="#FFF6E8", stroke="#C9A27C", stroke_width=3))
    s.add(rect(wx0, wy0, wx1 - wx0, wy1 - wy0, 10, fill="none", stroke="#9A6A44", stroke_width=5))
    s.add(rect(wx0 - 50, wy1 + 18, wx1 - wx0 + 100, 26, 8, fill="#E8D2B4", stroke="#9A6A44",
               stroke_width=5))
    # awning: red and cream stripes with a scalloped edge
    ax0, ax1, ay0, ay1 = 610, 1310, 92, 176
    n = 10
    sw = (ax1 - ax0) / n
    for i in range(n):
        c = "#E85A4F" if i % 2 == 0 else "#FFF3E0"
        x = ax0 + i * sw
        s.add(path(P("M", x, ay0, "L", x + sw, ay0, "L", x + sw, ay1, "A", sw / 2, sw / 2.6, 0,
                     0, 1, x, ay1, "Z"), fill=c))
    outline = ["M", ax0, ay0, "L", ax1, ay0, "L", ax1, ay1]
    for i in range(n, 0, -1):
        outline += ["A", sw / 2, sw / 2.6, 0, 0, 1, ax0 + (i - 1) * sw, ay1]
    outline += ["Z"]
    s.add(path(P(*outline), fill="none", stroke="#9E3A30", stroke_width=5, stroke_linejoin="round"))
    s.add(rect(ax0 - 16, ay0 - 14, ax1 - ax0 + 32, 22, 10, fill="#C8453B", stroke="#7E2A22",
               stroke_width=5))
    # potted plants on the sill
    s.add(_pot_plant(s, 640, wy1 + 20, 110))
    s.add(_pot_plant(s, 1280, wy1 + 20, 96))
    # shelves with jars and bottles
    for x0, x1 in ((70, 560), (1360, 1850)):
        for y in (330, 520):
            s.add(_shelf(s, x0, x1, y))
    s.add(_jar(s, 100, 330, 96, 120, "#FFD43B"))
    s.add(_jar(s, 226, 330, 96, 140, "#FF9A2E", "#3E8E7E"))
    s.add(_jar(s, 352, 330, 96, 110, "#6A3FB5"))
    s.add(_pot_plant(s, 500, 330, 90))
    s.add(_bottle(s, 110, 520, 150, "#F2A33A"))
    s.add(_bottle(s, 190, 520, 130, "#E8C531"))
    s.add(_bottle(s, 270, 520, 150, "#7E4FC4"))
    s.add(_fruit_bowl(s, 440, 520))
    s.add(_pot_plant(s, 1420, 330, 90))
    s.add(_jar(s, 1500, 330, 96, 130, "#E8405A", "#3E8E7E"))
    s.add(_jar(s, 1626, 330, 96, 110, "#7CC257"))
    s.add(_jar(s, 1752, 330, 80, 140, "#FFD43B"))
    s.add(_bottle(s, 1400, 520, 140, "#E8405A"))
    s.add(_bottle(s, 1480, 520, 150, "#FF9A2E"))
    s.add(_bottle(s, 1560, 520, 130, "#7E4FC4"))
    s.add(_jar(s, 1660, 520, 150, 100, "#F6E7C8", "#C0563E"))
    for i, (fx, fy) in enumerate(((1690, 470), (1735, 474), (1712, 448))):
        s.add(circle(fx, fy, 18, fill="#FF9419", stroke="#B4520A", stroke_width=3))
    # hanging lamps
    for x in (300, 1620):
        s.add(_lamp(s, x, 96))
    return s


def _fruit_bowl(s, x, y):
    out = []
    out += fruits.lemon_body(s, x - 30, y - 52, 24, -20, sw=3)
    out += fruits.orange_ball(s, x + 26, y - 56, 24, sw=3)
    out += fruits.orange_ball(s, x - 2, y - 66, 22, sw=3)
    out.append(path(P("M", x - 80, y - 50, "L", x + 80, y - 50, "Q", x + 74, y, x, y,
                      "Q", x - 74, y, x - 80, y - 50, "Z"), fill="#4FC3B0", stroke="#1F5E54",
                    stroke_width=4, stroke_linejoin="round"))
    out.append(rect(x - 70, y - 44, 140, 8, 4, fill="#FFFFFF", opacity=0.35))
    return out


def counter():
    s = Svg(1920, 420)
    front = s.cached("front", lambda: s.vgrad("#B9773F", "#8E5428"))
    s.add(rect(0, 40, 1920, 380, fill=front))
    for i, x in enumerate(range(0, 1920, 128)):
        s.add(rect(x, 70, 128, 320, fill="#FFFFFF" if i % 2 else "#000000", opacity=0.05))
        s.add(line(x, 70, x, 390, stroke="#6A3A1A", stroke_width=4, opacity=0.8))
    rng = random.Random(7)
    for _ in range(26):
        x = rng.randrange(20, 1880)
        y = rng.randrange(110, 360)
        w = rng.randrange(40, 90)
        s.add(path(P("M", x, y, "q", w / 2, -10, w, 0, "q", w / 3, 8, w / 2, 2), fill="none",
                   stroke="#6A3A1A", stroke_width=3, opacity=0.35, stroke_linecap="round"))
    # accent band and kick board
    s.add(rect(0, 62, 1920, 18, fill="#E2574C"))
    s.add(rect(0, 76, 1920, 5, fill="#9E3A30"))
    s.add(rect(0, 388, 1920, 32, fill="#5E3419"))
    # top surface
    s.add(rect(0, 0, 1920, 50, fill=s.vgrad("#F2CD98", "#D9A362")))
    s.add(rect(0, 6, 1920, 6, fill="#FFFFFF", opacity=0.35))
    s.add(rect(0, 46, 1920, 16, fill=s.vgrad("#C58A4E", "#9A6434")))
    s.add(line(0, 2, 1920, 2, stroke="#9A6434", stroke_width=4))
    s.add(line(0, 62, 1920, 62, stroke="#5E3419", stroke_width=4))
    return s
