"""What answers the player's acts: a served customer's joy, a lost one's anger, the mark of a
juice nobody ordered."""

from svglib import P, Svg, circle, dark, ellipse, light, line, path


def _face(s, base):
    s.add(circle(60, 62, 50, fill=s.ball(base, 38, 30), stroke=dark(base, 0.45), stroke_width=5))
    s.add(path(P("M", 28, 40, "Q", 36, 22, 56, 18), fill="none", stroke=light(base, 0.6),
               stroke_width=6, stroke_linecap="round", opacity=0.8))


def _heart(x, y, r, col="#F0445A"):
    d = P("M", x, y + r * 0.9, "C", x - r * 1.6, y - r * 0.1, x - r * 0.9, y - r * 1.3, x, y - r * 0.45,
          "C", x + r * 0.9, y - r * 1.3, x + r * 1.6, y - r * 0.1, x, y + r * 0.9, "Z")
    return path(d, fill=col, stroke=dark(col, 0.45), stroke_width=3, stroke_linejoin="round")


def reaction_happy():
    s = Svg(120, 120)
    _face(s, "#FFC93C")
    ol = "#7A4A12"
    for x in (42, 78):  # eyes shut with joy
        s.add(path(P("M", x - 10, 54, "Q", x, 42, x + 10, 54), fill="none", stroke=ol,
                   stroke_width=5.5, stroke_linecap="round"))
        s.add(ellipse(x + (-8 if x < 60 else 8), 70, 9, 5.5, fill="#FF7F7A", opacity=0.6))
    s.add(path(P("M", 36, 72, "Q", 60, 104, 84, 72, "Z"), fill="#9B2F35", stroke=ol, stroke_width=4,
               stroke_linejoin="round"))
    s.add(path(P("M", 48, 88, "Q", 60, 80, 72, 88, "Q", 60, 97, 48, 88, "Z"), fill="#FF8A8A"))
    s.add(_heart(98, 22, 15))
    return s


def reaction_angry():
    s = Svg(120, 120)
    _face(s, "#F2653A")
    ol = "#6A1A0C"
    for x, tilt in ((42, 1), (78, -1)):
        s.add(line(x - 12, 44 - tilt * 7, x + 12, 44 + tilt * 7, stroke=ol, stroke_width=6,
                   stroke_linecap="round"))
        s.add(ellipse(x, 60, 6, 7.5, fill=ol))
    s.add(path(P("M", 38, 92, "Q", 60, 72, 82, 92), fill="none", stroke=ol, stroke_width=6,
               stroke_linecap="round"))
    # The cross-shaped vein of a cartoon temper, top right.
    for a, b in (((92, 8), (100, 22)), ((112, 12), (102, 24)), ((96, 38), (101, 27)),
                 ((116, 32), (104, 28))):
        s.add(path(P("M", a[0], a[1], "Q", (a[0] + b[0]) / 2 + 3, (a[1] + b[1]) / 2 + 3, b[0], b[1]),
                   fill="none", stroke="#D11A1A", stroke_width=5, stroke_linecap="round"))
    return s


def mark_no():
    """A round "no" sign: a red ring with a bar across."""
    s = Svg(120, 120)
    s.add(circle(60, 60, 50, fill="#FFFFFF", fill_opacity=0.85))
    s.add(circle(60, 60, 44, fill="none", stroke="#7A1010", stroke_width=20))
    s.add(circle(60, 60, 44, fill="none", stroke="#E8312A", stroke_width=13))
    s.add(line(29, 29, 91, 91, stroke="#7A1010", stroke_width=20, stroke_linecap="round"))
    s.add(line(29, 29, 91, 91, stroke="#E8312A", stroke_width=13, stroke_linecap="round"))
    return s


ITEMS = {"reaction_happy": reaction_happy, "reaction_angry": reaction_angry, "mark_no": mark_no}
