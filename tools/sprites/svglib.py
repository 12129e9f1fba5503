"""Tiny SVG writer limited to what SDL2_image's nanosvg rasteriser understands.

nanosvg quirks this module works around:
- gradients in objectBoundingBox units need percentages ("35%"), plain numbers
  are read as user-space pixels;
- no <text>, filters, clipPath, mask, <use>, <style> or patterns.
"""

import math
import os


def fmt(v):
    """Short number text: at most one decimal, no trailing zeros."""
    if isinstance(v, str):
        return v
    r = round(float(v), 1)
    if r == int(r):
        return str(int(r))
    return f"{r:.1f}"


def _attrs(kw):
    out = []
    for k, v in kw.items():
        if v is None:
            continue
        name = k.rstrip("_").replace("_", "-")
        out.append(f'{name}="{fmt(v)}"')
    return (" " + " ".join(out)) if out else ""


# ---------------------------------------------------------------- colours

def _rgb(c):
    c = c.lstrip("#")
    if len(c) == 3:
        c = "".join(ch * 2 for ch in c)
    return tuple(int(c[i:i + 2], 16) for i in (0, 2, 4))


def _hex(rgb):
    return "#%02X%02X%02X" % tuple(max(0, min(255, int(round(x)))) for x in rgb)


def mix(a, b, t):
    """Blend colour a towards b by t (0..1)."""
    ra, rb = _rgb(a), _rgb(b)
    return _hex([ra[i] + (rb[i] - ra[i]) * t for i in range(3)])


def dark(c, t=0.35):
    """Outline-style darker tone: towards a warm near-black keeps it friendly."""
    return mix(c, "#2A1408", t)


def light(c, t=0.35):
    return mix(c, "#FFFFFF", t)


# ---------------------------------------------------------------- shapes

def circle(cx, cy, r, **kw):
    return f"<circle cx=\"{fmt(cx)}\" cy=\"{fmt(cy)}\" r=\"{fmt(r)}\"{_attrs(kw)}/>"


def ellipse(cx, cy, rx, ry, **kw):
    return (f"<ellipse cx=\"{fmt(cx)}\" cy=\"{fmt(cy)}\" rx=\"{fmt(rx)}\" "
            f"ry=\"{fmt(ry)}\"{_attrs(kw)}/>")


def rect(x, y, w, h, rx=None, **kw):
    r = f' rx="{fmt(rx)}"' if rx else ""
    return (f"<rect x=\"{fmt(x)}\" y=\"{fmt(y)}\" width=\"{fmt(w)}\" "
            f"height=\"{fmt(h)}\"{r}{_attrs(kw)}/>")


def line(x1, y1, x2, y2, **kw):
    return (f"<line x1=\"{fmt(x1)}\" y1=\"{fmt(y1)}\" x2=\"{fmt(x2)}\" "
            f"y2=\"{fmt(y2)}\"{_attrs(kw)}/>")


def pts(points):
    return " ".join(f"{fmt(x)},{fmt(y)}" for x, y in points)


def polygon(points, **kw):
    return f"<polygon points=\"{pts(points)}\"{_attrs(kw)}/>"


def polyline(points, **kw):
    return f"<polyline points=\"{pts(points)}\"{_attrs(kw)}/>"


def path(d, **kw):
    return f"<path d=\"{d}\"{_attrs(kw)}/>"


def group(items, transform=None, **kw):
    t = f' transform="{transform}"' if transform else ""
    body = "".join(items) if isinstance(items, (list, tuple)) else items
    return f"<g{t}{_attrs(kw)}>{body}</g>"


# ---------------------------------------------------------------- path helpers

def P(*parts):
    """Join path commands; numbers are shortened."""
    return " ".join(fmt(p) if not isinstance(p, str) else p for p in parts)


def smooth_closed(points, tension=1.0):
    """Closed Catmull-Rom curve through points as a cubic path."""
    n = len(points)
    d = [f"M{fmt(points[0][0])} {fmt(points[0][1])}"]
    for i in range(n):
        p0, p1 = points[(i - 1) % n], points[i]
        p2, p3 = points[(i + 1) % n], points[(i + 2) % n]
        c1 = (p1[0] + (p2[0] - p0[0]) / 6 * tension, p1[1] + (p2[1] - p0[1]) / 6 * tension)
        c2 = (p2[0] - (p3[0] - p1[0]) / 6 * tension, p2[1] - (p3[1] - p1[1]) / 6 * tension)
        d.append(f"C{fmt(c1[0])} {fmt(c1[1])} {fmt(c2[0])} {fmt(c2[1])} "
                 f"{fmt(p2[0])} {fmt(p2[1])}")
    return " ".join(d) + " Z"


def smooth_open(points, tension=1.0):
    n = len(points)
    d = [f"M{fmt(points[0][0])} {fmt(points[0][1])}"]
    for i in range(n - 1):
        p0 = points[i - 1] if i > 0 else points[i]
        p1, p2 = points[i], points[i + 1]
        p3 = points[i + 2] if i + 2 < n else points[i + 1]
        c1 = (p1[0] + (p2[0] - p0[0]) / 6 * tension, p1[1] + (p2[1] - p0[1]) / 6 * tension)
        c2 = (p2[0] - (p3[0] - p1[0]) / 6 * tension, p2[1] - (p3[1] - p1[1]) / 6 * tension)
        d.append(f"C{fmt(c1[0])} {fmt(c1[1])} {fmt(c2[0])} {fmt(c2[1])} "
                 f"{fmt(p2[0])} {fmt(p2[1])}")
    return " ".join(d)


def star_points(cx, cy, r_out, r_in, n=5, rot=-90):
    out = []
    for i in range(n * 2):
        r = r_out if i % 2 == 0 else r_in
        a = math.radians(rot + i * 180 / n)
        out.append((cx + r * math.cos(a), cy + r * math.sin(a)))
    return out


def leaf_path(x, y, length, width, angle):
    """Pointed leaf from its base (x, y) towards angle (degrees, 0 = right)."""
    a = math.radians(angle)
    ux, uy = math.cos(a), math.sin(a)
    nx, ny = -uy, ux
    tx, ty = x + ux * length, y + uy * length
    c1 = (x + ux * length * 0.3 + nx * width, y + uy * length * 0.3 + ny * width)
    c2 = (x + ux * length * 0.75 + nx * width * 0.8, y + uy * length * 0.75 + ny * width * 0.8)
    c3 = (x + ux * length * 0.75 - nx * width * 0.8, y + uy * length * 0.75 - ny * width * 0.8)
    c4 = (x + ux * length * 0.3 - nx * width, y + uy * length * 0.3 - ny * width)
    return P("M", x, y, "C", c1[0], c1[1], c2[0], c2[1], tx, ty,
             "C", c3[0], c3[1], c4[0], c4[1], x, y, "Z")


# ---------------------------------------------------------------- document

class Svg:
    def __init__(self, w, h):
        self.w, self.h = w, h
        self.defs = []
        self.body = []
        self._n = 0
        self._cache = {}

    def _id(self):
        self._n += 1
        return f"g{self._n}"

    @staticmethod
    def _stops(stops):
        out = []
        for s in stops:
            off, col = s[0], s[1]
            op = s[2] if len(s) > 2 else None
            o = f' stop-opacity="{fmt(op)}"' if op is not None else ""
            out.append(f'<stop offset="{fmt(off)}" stop-color="{col}"{o}/>')
        return "".join(out)

    def lin(self, stops, x1=0, y1=0, x2=0, y2=100, user=False):
        """Linear gradient; coordinates are percent of the shape box unless user."""
        gid = self._id()
        u = (lambda v: fmt(v)) if user else (lambda v: fmt(v) + "%")
        units = ' gradientUnits="userSpaceOnUse"' if user else ""
        self.defs.append(f'<linearGradient id="{gid}" x1="{u(x1)}" y1="{u(y1)}" '
                         f'x2="{u(x2)}" y2="{u(y2)}"{units}>{self._stops(stops)}'
                         f'</linearGradient>')
        return f"url(#{gid})"

    def vgrad(self, top, bottom):
        return self.lin([(0, top), (1, bottom)])

    def rad(self, stops, cx=50, cy=50, r=50, user=False):
        gid = self._id()
        u = (lambda v: fmt(v)) if user else (lambda v: fmt(v) + "%")
        units = ' gradientUnits="userSpaceOnUse"' if user else ""
        self.defs.append(f'<radialGradient id="{gid}" cx="{u(cx)}" cy="{u(cy)}" '
                         f'r="{u(r)}"{units}>{self._stops(stops)}</radialGradient>')
        return f"url(#{gid})"

    def ball(self, base, hx=35, hy=30):
        """Round-object shading: light spot up-left, base tone at the rim."""
        return self.rad([(0, light(base, 0.45)), (0.55, base), (1, dark(base, 0.18))],
                        cx=hx, cy=hy, r=75)

    def cached(self, key, make):
        """One gradient per key and file, however many shapes use it."""
        if key not in self._cache:
            self._cache[key] = make()
        return self._cache[key]

    def add(self, *items):
        for it in items:
            if isinstance(it, (list, tuple)):
                self.body.extend(it)
            else:
                self.body.append(it)

    def text(self):
        d = f"<defs>{''.join(self.defs)}</defs>" if self.defs else ""
        return (f'<svg xmlns="http://www.w3.org/2000/svg" width="{self.w}" height="{self.h}" '
                f'viewBox="0 0 {self.w} {self.h}">{d}' + "\n".join(self.body) + "</svg>\n")

    def save(self, folder, name):
        with open(os.path.join(folder, name + ".svg"), "w", encoding="utf-8") as f:
            f.write(self.text())
