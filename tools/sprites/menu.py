"""Main menu: the backdrop, the title ribbon, the settings' switch pictures and glyphs,
the play and quit glyphs, and the five link badges (our own simple pictures)."""

import math

import ui
from svglib import P, Svg, circle, dark, ellipse, light, line, path, polygon, rect

W, H = 1920, 1080


def _ridge(fn, bottom, step=40):
    top = " ".join(f"L{x} {fn(x):.0f}" for x in range(-40, W + 41, step))
    return f"M-40 {bottom} {top} L{W + 40} {bottom} Z"


def _cloud(cx, cy, k):
    return [circle(cx + dx * k, cy + dy * k, r * k, fill="#FFFFFF", opacity=0.95)
            for dx, dy, r in ((0, 0, 40), (48, -18, 50), (100, 0, 38), (50, 14, 36))]


def _stand(s, x, y):
    """A juice stand: striped awning, counter, a big orange sign and jars of juice."""
    out = []
    wood, ol = "#B9774A", "#5E3419"
    out.append(rect(x - 300, y - 330, 26, 330, 6, fill=wood, stroke=ol, stroke_width=5))
    out.append(rect(x + 274, y - 330, 26, 330, 6, fill=wood, stroke=ol, stroke_width=5))
    n, x0, x1 = 8, x - 340, x + 340
    sw = (x1 - x0) / n
    for i in range(n):
        c = "#E85A4F" if i % 2 == 0 else "#FFF3E0"
        out.append(rect(x0 + i * sw, y - 400, sw, 80, fill=c))
        out.append(path(P("M", x0 + i * sw, y - 322, "Q", x0 + (i + 0.5) * sw, y - 280,
                          x0 + (i + 1) * sw, y - 322, "Z"), fill=c, stroke="#B8403A",
                        stroke_width=3))
    out.append(rect(x0, y - 410, x1 - x0, 20, 8, fill="#C8453C", stroke="#7A1E16", stroke_width=4))
    for i, col in enumerate(("#FFC629", "#FF9A2E", "#7B4FC9", "#E8443B")):
        jx = x - 200 + i * 130
        out.append(rect(jx, y - 230, 80, 100, 14, fill="#EAF6FB", stroke="#7FA7B8",
                        stroke_width=4, opacity=0.95))
        out.append(rect(jx + 8, y - 190, 64, 54, 10, fill=col, opacity=0.9))
        out.append(rect(jx + 6, y - 246, 68, 20, 6, fill=dark(col, 0.2), stroke=dark(col, 0.5),
                        stroke_width=3))
    out.append(rect(x - 330, y - 130, 660, 130, 16, fill=s.vgrad("#F2B36B", "#C98D57"),
                    stroke=ol, stroke_width=6))
    for i in range(6):
        out.append(rect(x - 310 + i * 108, y - 110, 92, 96, 10, fill="none", stroke="#8E5A2E",
                        stroke_width=4, opacity=0.6))
    out.append(rect(x - 350, y - 142, 700, 24, 8, fill="#FFF3E0", stroke=ol, stroke_width=5))
    return out


def menu_bg():
    s = Svg(W, H)
    s.add(rect(0, 0, W, H, fill=s.vgrad("#6EC3F0", "#DDF3FF")))
    s.add(circle(1640, 190, 120, fill="#FFE27A", opacity=0.35))
    s.add(circle(1640, 190, 82, fill=s.rad([(0, "#FFF6B0"), (1, "#FFD23F")])))
    for cx, cy, k in ((180, 170, 1.1), (560, 110, 0.8), (1180, 150, 0.9), (1420, 330, 0.6)):
        s.add(_cloud(cx, cy, k))
    s.add(path(_ridge(lambda x: 640 + 40 * math.sin(x / 330) + 18 * math.sin(x / 120 + 1), H),
               fill="#9BD37A"))
    s.add(path(_ridge(lambda x: 730 + 26 * math.sin(x / 260 + 2) + 10 * math.sin(x / 90), H),
               fill="#6DB54C"))
    s.add(rect(0, 900, W, 180, fill=s.vgrad("#5AA23E", "#4A8E32")))
    for i in range(40):
        gx = (i * 211) % W
        gy = 930 + (i * 67) % 130
        s.add(path(P("M", gx, gy, "l", 6, -22, "l", 6, 22, "l", 6, -16, "l", 6, 16),
                   fill="none", stroke="#3E7F2A", stroke_width=4, stroke_linejoin="round"))
    s.add(_stand(s, 960, 900))
    return s


def menu_ribbon():
    s = Svg(1000, 240)
    red, ol = "#E85A4F", "#7A1E16"
    for side in (-1, 1):
        cx = 500 + side * 420
        s.add(polygon([(cx - 90 * side, 70), (cx + 80 * side, 70), (cx + 40 * side, 130),
                       (cx + 80 * side, 190), (cx - 90 * side, 190)],
                      fill=dark(red, 0.2), stroke=ol, stroke_width=6, stroke_linejoin="round"))
    s.add(rect(110, 30, 780, 180, 40, fill=s.vgrad(light(red, 0.25), dark(red, 0.05)), stroke=ol,
               stroke_width=7))
    s.add(rect(140, 44, 720, 30, 15, fill="#FFFFFF", opacity=0.3))
    return s


def menu_row():
    s = Svg(440, 110)
    s.add(rect(4, 8, 432, 98, 30, fill="#6B4426", opacity=0.25))
    s.add(rect(4, 4, 432, 96, 30, fill=s.vgrad("#FFFDF6", "#F6E6C6"), stroke="#C9A27C",
               stroke_width=4))
    return s


def _switch(on):
    s = Svg(200, 100)
    col = "#43B53C" if on else "#9AA3AD"
    s.add(rect(6, 14, 188, 80, 40, fill=dark(col, 0.4)))
    s.add(rect(6, 8, 188, 80, 40, fill=s.vgrad(dark(col, 0.1), light(col, 0.2)),
               stroke=dark(col, 0.5), stroke_width=5))
    kx = 146 if on else 54
    s.add(circle(kx, 52, 34, fill="#8E8E8E", opacity=0.35))
    s.add(circle(kx, 48, 34, fill=s.vgrad("#FFFFFF", "#DDE2E6"), stroke="#6F7780", stroke_width=4))
    if on:
        s.add(ui.check_mark(58, 48, 0.8, "#FFFFFF", dark(col, 0.45)))
    else:
        s.add(ui.cross_mark(146, 48, 13, 9, "#FFFFFF", "#5F666E"))
    return s


def switch_on():
    return _switch(True)


def switch_off():
    return _switch(False)


def icon_sound():
    s = Svg(100, 100)
    s.add(ui._glyph(s, P("M", 12, 38, "L", 32, 38, "L", 56, 16, "L", 56, 84, "L", 32, 62,
                         "L", 12, 62, "Z")))
    for r in (16, 30):
        s.add(path(P("M", 62 + r * 0.2, 50 - r, "A", r, r, 0, 0, 1, 62 + r * 0.2, 50 + r),
                   fill="none", stroke="#FFFFFF", stroke_width=8, stroke_linecap="round"))
    return s


def icon_music():
    s = Svg(100, 100)
    s.add(ui._glyph(s, P("M", 36, 22, "L", 84, 10, "L", 84, 70, "A", 13, 11, 0, 1, 1, 74, 60,
                         "L", 74, 30, "L", 46, 37, "L", 46, 80, "A", 13, 11, 0, 1, 1, 36, 70,
                         "Z")))
    return s


def icon_play():
    s = Svg(100, 100)
    s.add(ui._glyph(s, P("M", 28, 14, "L", 86, 50, "L", 28, 86, "Z")))
    return s


def icon_power():
    s = Svg(100, 100)
    s.add(path(P("M", 32, 24, "A", 32, 32, 0, 1, 0, 68, 24), fill="none", stroke="#FFFFFF",
               stroke_width=12, stroke_linecap="round"))
    s.add(line(50, 10, 50, 50, stroke="#FFFFFF", stroke_width=12, stroke_linecap="round"))
    return s


def ui_button_red():
    s = Svg(100, 100)
    col = "#E5443B"
    s.add(ui.badge(s, col))
    return s


def _link(col, glyph):
    s = Svg(100, 100)
    s.add(ui.badge(s, col))
    s.add(glyph(s))
    return s


def _camera(s):
    return [rect(24, 26, 52, 50, 16, fill="none", stroke="#FFFFFF", stroke_width=8),
            circle(50, 51, 12, fill="none", stroke="#FFFFFF", stroke_width=8),
            circle(66, 37, 4, fill="#FFFFFF")]


def _letter_f(s):
    return [path(P("M", 56, 80, "L", 56, 44, "L", 68, 44, "M", 44, 52, "L", 66, 52, "M", 56, 44,
                   "Q", 56, 26, 72, 26), fill="none", stroke="#FFFFFF", stroke_width=10,
                 stroke_linecap="round", stroke_linejoin="round")]


def _bird(s):
    return [path(P("M", 22, 62, "Q", 40, 70, 56, 60, "Q", 74, 48, 72, 34, "L", 82, 28, "L", 72, 28,
                   "Q", 64, 20, 54, 28, "Q", 48, 34, 52, 42, "Q", 36, 42, 26, 30, "Q", 24, 44, 34, 50,
                   "Q", 28, 52, 22, 62, "Z"), fill="#FFFFFF")]


def _screen_play(s):
    return [rect(20, 28, 60, 44, 14, fill="#FFFFFF"),
            polygon([(44, 38), (60, 50), (44, 62)], fill="#D9342B")]


def _globe(s):
    return [circle(50, 50, 28, fill="none", stroke="#FFFFFF", stroke_width=7),
            ellipse(50, 50, 12, 28, fill="none", stroke="#FFFFFF", stroke_width=6),
            line(22, 50, 78, 50, stroke="#FFFFFF", stroke_width=6)]


ITEMS = {
    "menu_bg": menu_bg,
    "menu_ribbon": menu_ribbon,
    "menu_row": menu_row,
    "switch_on": switch_on,
    "switch_off": switch_off,
    "icon_sound": icon_sound,
    "icon_music": icon_music,
    "icon_play": icon_play,
    "icon_power": icon_power,
    "ui_button_red": ui_button_red,
    "link_instagram": lambda: _link("#C13584", _camera),
    "link_facebook": lambda: _link("#3B5BA5", _letter_f),
    "link_twitter": lambda: _link("#2FA3E6", _bird),
    "link_youtube": lambda: _link("#E5443B", _screen_play),
    "link_site": lambda: _link("#43B53C", _globe),
}
