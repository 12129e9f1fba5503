"""Panels, buttons, bars and small icons. Glyph icons are white so the game can tint them."""

import math

import store
from svglib import P, Svg, circle, dark, light, line, path, polyline, rect

GLYPH_LINE = "#B9C0C8"


def _glyph_fill(s):
    return s.cached("glyph", lambda: s.lin([(0, "#FFFFFF"), (0.6, "#FFFFFF"), (1, "#E4E8EC")],
                                           0, 0, 0, 100))


def _glyph(s, d):
    return path(d, fill=_glyph_fill(s), stroke=GLYPH_LINE, stroke_width=3.5,
                stroke_linejoin="round")


def _poly_d(points):
    return "M" + " L".join(f"{x:.1f} {y:.1f}" for x, y in points) + " Z"


def _plus_points(cx, cy, arm, half):
    a, h = arm, half
    return [(cx - h, cy - a), (cx + h, cy - a), (cx + h, cy - h), (cx + a, cy - h),
            (cx + a, cy + h), (cx + h, cy + h), (cx + h, cy + a), (cx - h, cy + a),
            (cx - h, cy + h), (cx - a, cy + h), (cx - a, cy - h), (cx - h, cy - h)]


def _rotate(points, cx, cy, deg):
    a = math.radians(deg)
    c, s_ = math.cos(a), math.sin(a)
    return [(cx + (x - cx) * c - (y - cy) * s_, cy + (x - cx) * s_ + (y - cy) * c)
            for x, y in points]


def ui_panel():
    s = Svg(400, 300)
    s.add(rect(6, 10, 388, 284, 36, fill="#6B4426", opacity=0.35))
    s.add(rect(6, 6, 388, 282, 36, fill=s.vgrad("#FFF9EA", "#F6E2BC"), stroke="#8A5A34",
               stroke_width=7))
    s.add(rect(20, 20, 360, 254, 26, fill="none", stroke="#E8CFA2", stroke_width=3))
    s.add(rect(34, 14, 332, 10, 5, fill="#FFFFFF", opacity=0.6))
    return s


def _pill(s, x, y, w, h, col):
    r = h / 2
    return [rect(x, y + 7, w, h, r, fill=dark(col, 0.35)),
            rect(x, y, w, h, r, fill=s.vgrad(light(col, 0.3), dark(col, 0.05)),
                 stroke=dark(col, 0.5), stroke_width=4),
            rect(x + r * 0.5, y + 6, w - r, h * 0.3, h * 0.15, fill="#FFFFFF", opacity=0.4)]


def ui_button():
    s = Svg(240, 100)
    s.add(_pill(s, 6, 6, 228, 80, "#4CC04A"))
    return s


def ui_button_round():
    s = Svg(100, 100)
    col = "#FF9A2E"
    s.add(circle(50, 54, 44, fill=dark(col, 0.35)))
    s.add(circle(50, 48, 44, fill=s.vgrad(light(col, 0.3), dark(col, 0.05)), stroke=dark(col, 0.5),
                 stroke_width=4))
    s.add(path(P("M", 22, 38, "Q", 30, 14, 58, 12), fill="none", stroke="#FFFFFF", stroke_width=8,
               opacity=0.45, stroke_linecap="round"))
    return s


def icon_plus():
    s = Svg(100, 100)
    s.add(_glyph(s, _poly_d(_plus_points(50, 50, 38, 12))))
    return s


def icon_minus():
    s = Svg(100, 100)
    s.add(rect(12, 38, 76, 24, 8, fill=_glyph_fill(s), stroke=GLYPH_LINE, stroke_width=3.5))
    return s


def icon_close():
    s = Svg(100, 100)
    s.add(_glyph(s, _poly_d(_rotate(_plus_points(50, 50, 40, 11), 50, 50, 45))))
    return s


def icon_city():
    s = Svg(100, 100)
    f = _glyph_fill(s)
    kw = dict(fill=f, stroke=GLYPH_LINE, stroke_width=3, stroke_linejoin="round")
    win = "#D2D8DE"
    s.add(rect(50, 10, 28, 78, 3, **kw))
    s.add(rect(26, 30, 26, 58, 3, **kw))
    for y in range(18, 80, 12):
        s.add(rect(56, y, 6, 7, 1, fill=win))
        s.add(rect(66, y, 6, 7, 1, fill=win))
    for y in range(38, 80, 12):
        s.add(rect(32, y, 6, 7, 1, fill=win))
        s.add(rect(41, y, 6, 7, 1, fill=win))
    s.add(path(P("M", 68, 90, "L", 68, 60, "L", 82, 46, "L", 96, 60, "L", 96, 90, "Z"), **kw))
    s.add(rect(78, 72, 9, 18, 2, fill=win))
    s.add(path(P("M", 4, 90, "L", 4, 64, "L", 16, 52, "L", 28, 64, "L", 28, 90, "Z"), **kw))
    s.add(rect(12, 66, 8, 8, 1, fill=win))
    s.add(rect(2, 88, 96, 6, 3, **kw))
    return s


def _arrow(angle):
    s = Svg(100, 100)
    pts = [(14, 40), (52, 40), (52, 18), (88, 50), (52, 82), (52, 60), (14, 60)]
    s.add(_glyph(s, _poly_d(_rotate(pts, 50, 50, angle))))
    return s


def icon_arrow_right():
    return _arrow(0)


def icon_arrow_down():
    return _arrow(90)


def icon_arrow_left():
    return _arrow(180)


def badge(s, col, cx=50, cy=50, r=44):
    return [circle(cx, cy + 3, r, fill=dark(col, 0.4)),
            circle(cx, cy, r, fill=s.rad([(0, light(col, 0.35)), (0.7, col), (1, dark(col, 0.1))],
                                         40, 30, 70), stroke=dark(col, 0.5), stroke_width=4),
            path(P("M", cx - r * 0.62, cy - r * 0.3, "Q", cx - r * 0.45, cy - r * 0.72,
                   cx + r * 0.05, cy - r * 0.78), fill="none", stroke="#FFFFFF",
                 stroke_width=r * 0.14, opacity=0.45, stroke_linecap="round")]


def check_mark(cx, cy, k=1.0, col="#FFFFFF", outline="#1F6B1E"):
    pts = [(cx - 20 * k, cy + 1 * k), (cx - 6 * k, cy + 15 * k), (cx + 22 * k, cy - 15 * k)]
    return [polyline(pts, fill="none", stroke=outline, stroke_width=19 * k,
                     stroke_linecap="round", stroke_linejoin="round"),
            polyline(pts, fill="none", stroke=col, stroke_width=12 * k, stroke_linecap="round",
                     stroke_linejoin="round")]


def cross_mark(cx, cy, half, width, col, outline):
    out = []
    for w, c in ((width + 7, outline), (width, col)):
        out.append(line(cx - half, cy - half, cx + half, cy + half, stroke=c, stroke_width=w,
                        stroke_linecap="round"))
        out.append(line(cx + half, cy - half, cx - half, cy + half, stroke=c, stroke_width=w,
                        stroke_linecap="round"))
    return out


def icon_check():
    s = Svg(100, 100)
    s.add(badge(s, "#43B53C"))
    s.add(check_mark(50, 50))
    return s


def icon_cross():
    s = Svg(100, 100)
    s.add(badge(s, "#E5443B"))
    s.add(cross_mark(50, 50, 17, 12, "#FFFFFF", "#8E1E18"))
    return s


def icon_coin():
    s = Svg(100, 100)
    s.add(circle(50, 53, 44, fill="#B07412"))
    s.add(store.coin(s, 50, 50, 44, 4))
    return s


def icon_alert():
    s = Svg(100, 100)
    s.add(badge(s, "#FFC629"))
    s.add(rect(42, 18, 16, 44, 8, fill="#5A3A12"))
    s.add(circle(50, 76, 9, fill="#5A3A12"))
    return s


def ui_bar_bg():
    s = Svg(400, 40)
    s.add(rect(2, 2, 396, 36, 18, fill="#3A2A22", stroke="#1E140E", stroke_width=3))
    s.add(rect(10, 24, 380, 8, 4, fill="#000000", opacity=0.25))
    return s


def ui_bar_fill():
    s = Svg(400, 40)
    s.add(rect(4, 4, 392, 32, 16, fill=s.lin([(0, "#FFFFFF"), (0.55, "#F4F4F4"), (1, "#D6D6D6")],
                                             0, 0, 0, 100)))
    s.add(rect(16, 8, 368, 8, 4, fill="#FFFFFF", opacity=0.9))
    return s


def mark_x():
    s = Svg(100, 100)
    s.add(cross_mark(50, 50, 32, 20, "#E8312A", "#7A1010"))
    s.add(line(22, 22, 40, 40, stroke="#FF8A80", stroke_width=5, stroke_linecap="round",
               opacity=0.8))
    return s


ALL = {
    "ui_panel": ui_panel, "ui_button": ui_button, "ui_button_round": ui_button_round,
    "icon_plus": icon_plus, "icon_minus": icon_minus, "icon_close": icon_close,
    "icon_city": icon_city, "icon_arrow_down": icon_arrow_down,
    "icon_arrow_left": icon_arrow_left, "icon_arrow_right": icon_arrow_right,
    "icon_check": icon_check, "icon_cross": icon_cross, "icon_coin": icon_coin,
    "icon_alert": icon_alert, "ui_bar_bg": ui_bar_bg, "ui_bar_fill": ui_bar_fill,
    "mark_x": mark_x,
}
