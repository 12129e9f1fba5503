"""The tutorials' pointing hand and their text panel."""

from svglib import Svg, circle, path, rect

SKIN, SKIN_DARK, CUFF = "#FFD2A6", "#C98A5A", "#3D8BE8"


def finger():
    """A hand pointing down; the fingertip is the middle of the bottom edge."""
    s = Svg(160, 220)
    fill = s.vgrad("#FFE0BF", SKIN)
    # the index finger, pointing down to (80, 214)
    s.add(path("M66 110 L66 196 Q66 214 80 214 Q94 214 94 196 L94 110 Z", fill=fill, stroke=SKIN_DARK,
               stroke_width=5))
    # the fist with three folded fingers
    s.add(path("M40 60 Q36 40 58 36 L118 36 Q138 40 136 66 L132 118 Q128 140 104 140 L58 140 "
               "Q38 138 38 116 Z", fill=fill, stroke=SKIN_DARK, stroke_width=5))
    for y in (74, 96, 118):
        s.add(path(f"M96 {y} Q120 {y - 4} 132 {y + 2}", fill="none", stroke=SKIN_DARK, stroke_width=4))
    s.add(circle(80, 200, 6, fill="#FFFFFF", opacity=0.5))
    # the sleeve's cuff
    s.add(rect(44, 8, 92, 34, 10, fill=CUFF, stroke="#1F5FAF", stroke_width=5))
    return s


def tutorial_panel():
    """A wide speech box for the tutorials' texts."""
    s = Svg(900, 240)
    s.add(rect(8, 14, 884, 220, 40, fill="#000000", opacity=0.25))
    s.add(rect(6, 6, 884, 220, 40, fill=s.vgrad("#FFFDF6", "#FFEFD0"), stroke="#8A5A34", stroke_width=8))
    s.add(rect(24, 22, 848, 188, 28, fill="none", stroke="#F0D7A8", stroke_width=3))
    return s


def sprites():
    yield "tutorial_finger", finger()
    yield "tutorial_panel", tutorial_panel()
