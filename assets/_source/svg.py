"""Small SVG writer for the Lacquerly art: shapes, gradients, colours, seeded randomness.

Only what nanosvg (SDL2_image's SVG reader) draws is offered here: paths and basic
shapes, flat fills and strokes, opacity, linear and radial gradients, transforms.
Gradients are always in user space so that they turn together with their shape.
"""
import math
import os
import random

ASSETS = os.path.dirname(os.path.dirname(os.path.abspath(__file__)))


def fmt(v):
    if isinstance(v, float):
        s = f"{v:.2f}".rstrip("0").rstrip(".")
        return "0" if s in ("-0", "") else s
    return str(v)


def attrs(**kw):
    out = []
    for k, v in kw.items():
        if v is None:
            continue
        k = k.rstrip("_").replace("_", "-")
        out.append(f'{k}="{fmt(v)}"')
    return " ".join(out)


# ---------- colours ----------
def rgb(c):
    c = c.lstrip("#")
    return tuple(int(c[i:i + 2], 16) for i in (0, 2, 4))


def hexc(t):
    return "#%02x%02x%02x" % tuple(max(0, min(255, int(round(v)))) for v in t)


def mix(a, b, t):
    a, b = rgb(a), rgb(b)
    return hexc(tuple(a[i] + (b[i] - a[i]) * t for i in range(3)))


def lighten(c, t):
    return mix(c, "#ffffff", t)


def darken(c, t):
    return mix(c, "#2a1420", t)


# ---------- geometry ----------
def poly_d(pts, close=True):
    d = "M" + " L".join(f"{fmt(float(x))},{fmt(float(y))}" for x, y in pts)
    return d + (" Z" if close else "")


def star_pts(cx, cy, r_out, r_in, n=5, rot=-90.0):
    pts = []
    for i in range(2 * n):
        r = r_out if i % 2 == 0 else r_in
        a = math.radians(rot + i * 180.0 / n)
        pts.append((cx + r * math.cos(a), cy + r * math.sin(a)))
    return pts


def sparkle_d(cx, cy, r, thin=0.22):
    """Four-pointed twinkle star with concave sides."""
    k = r * thin
    return (f"M{fmt(cx)},{fmt(cy - r)} Q{fmt(cx + k)},{fmt(cy - k)} {fmt(cx + r)},{fmt(cy)} "
            f"Q{fmt(cx + k)},{fmt(cy + k)} {fmt(cx)},{fmt(cy + r)} "
            f"Q{fmt(cx - k)},{fmt(cy + k)} {fmt(cx - r)},{fmt(cy)} "
            f"Q{fmt(cx - k)},{fmt(cy - k)} {fmt(cx)},{fmt(cy - r)} Z")


def heart_d(cx, cy, s):
    """Heart of width about 2s centred on (cx, cy)."""
    return (f"M{fmt(cx)},{fmt(cy + 0.85 * s)} "
            f"C{fmt(cx - 0.3 * s)},{fmt(cy + 0.6 * s)} {fmt(cx - s)},{fmt(cy + 0.15 * s)} {fmt(cx - s)},{fmt(cy - 0.3 * s)} "
            f"C{fmt(cx - s)},{fmt(cy - 0.75 * s)} {fmt(cx - 0.62 * s)},{fmt(cy - 0.95 * s)} {fmt(cx - 0.45 * s)},{fmt(cy - 0.95 * s)} "
            f"C{fmt(cx - 0.2 * s)},{fmt(cy - 0.95 * s)} {fmt(cx - 0.05 * s)},{fmt(cy - 0.8 * s)} {fmt(cx)},{fmt(cy - 0.6 * s)} "
            f"C{fmt(cx + 0.05 * s)},{fmt(cy - 0.8 * s)} {fmt(cx + 0.2 * s)},{fmt(cy - 0.95 * s)} {fmt(cx + 0.45 * s)},{fmt(cy - 0.95 * s)} "
            f"C{fmt(cx + 0.62 * s)},{fmt(cy - 0.95 * s)} {fmt(cx + s)},{fmt(cy - 0.75 * s)} {fmt(cx + s)},{fmt(cy - 0.3 * s)} "
            f"C{fmt(cx + s)},{fmt(cy + 0.15 * s)} {fmt(cx + 0.3 * s)},{fmt(cy + 0.6 * s)} {fmt(cx)},{fmt(cy + 0.85 * s)} Z")


def rrect_d(x, y, w, h, r):
    r = min(r, w / 2, h / 2)
    return (f"M{fmt(x + r)},{fmt(y)} H{fmt(x + w - r)} A{fmt(r)},{fmt(r)} 0 0 1 {fmt(x + w)},{fmt(y + r)} "
            f"V{fmt(y + h - r)} A{fmt(r)},{fmt(r)} 0 0 1 {fmt(x + w - r)},{fmt(y + h)} "
            f"H{fmt(x + r)} A{fmt(r)},{fmt(r)} 0 0 1 {fmt(x)},{fmt(y + h - r)} "
            f"V{fmt(y + r)} A{fmt(r)},{fmt(r)} 0 0 1 {fmt(x + r)},{fmt(y)} Z")


def circle_d(cx, cy, r, ccw=False):
    s = 0 if ccw else 1
    return (f"M{fmt(cx - r)},{fmt(cy)} A{fmt(r)},{fmt(r)} 0 1 {s} {fmt(cx + r)},{fmt(cy)} "
            f"A{fmt(r)},{fmt(r)} 0 1 {s} {fmt(cx - r)},{fmt(cy)} Z")


def rot_pt(p, deg, c=(0, 0)):
    a = math.radians(deg)
    x, y = p[0] - c[0], p[1] - c[1]
    return (c[0] + x * math.cos(a) - y * math.sin(a), c[1] + x * math.sin(a) + y * math.cos(a))


# ---------- document ----------
class Svg:
    def __init__(self, w, h):
        self.w, self.h = w, h
        self.defs = []
        self.body = []
        self._n = 0

    def _id(self, p):
        self._n += 1
        return f"{p}{self._n}"

    @staticmethod
    def _stops(stops):
        out = []
        for s in stops:
            off, col = s[0], s[1]
            op = s[2] if len(s) > 2 else 1
            out.append(f'<stop offset="{fmt(float(off))}" stop-color="{col}" stop-opacity="{fmt(float(op))}"/>')
        return "".join(out)

    def lin(self, x1, y1, x2, y2, stops):
        i = self._id("l")
        self.defs.append(f'<linearGradient id="{i}" gradientUnits="userSpaceOnUse" '
                         f'x1="{fmt(x1)}" y1="{fmt(y1)}" x2="{fmt(x2)}" y2="{fmt(y2)}">'
                         f'{self._stops(stops)}</linearGradient>')
        return f"url(#{i})"

    def rad(self, cx, cy, r, stops, fx=None, fy=None, transform=None):
        i = self._id("r")
        extra = ""
        if fx is not None:
            extra += f' fx="{fmt(fx)}" fy="{fmt(fy)}"'
        if transform:
            extra += f' gradientTransform="{transform}"'
        self.defs.append(f'<radialGradient id="{i}" gradientUnits="userSpaceOnUse" '
                         f'cx="{fmt(cx)}" cy="{fmt(cy)}" r="{fmt(r)}"{extra}>'
                         f'{self._stops(stops)}</radialGradient>')
        return f"url(#{i})"

    def add(self, tag, **kw):
        self.body.append(f"<{tag} {attrs(**kw)}/>")

    def path(self, d, **kw):
        self.add("path", d=d, **kw)

    def circle(self, cx, cy, r, **kw):
        self.add("circle", cx=float(cx), cy=float(cy), r=float(r), **kw)

    def ellipse(self, cx, cy, rx, ry, **kw):
        self.add("ellipse", cx=float(cx), cy=float(cy), rx=float(rx), ry=float(ry), **kw)

    def rect(self, x, y, w, h, rx=0, **kw):
        self.add("rect", x=float(x), y=float(y), width=float(w), height=float(h),
                 rx=float(rx) if rx else None, **kw)

    def poly(self, pts, **kw):
        self.path(poly_d(pts), **kw)

    def open(self, transform=None, **kw):
        self.body.append(f"<g {attrs(transform=transform, **kw)}>")

    def close(self):
        self.body.append("</g>")

    def text(self):
        return (f'<svg xmlns="http://www.w3.org/2000/svg" width="{self.w}" height="{self.h}" '
                f'viewBox="0 0 {self.w} {self.h}">\n'
                + (f"<defs>{''.join(self.defs)}</defs>\n" if self.defs else "")
                + "\n".join(self.body) + "\n</svg>\n")

    def save(self, rel):
        path = os.path.join(ASSETS, rel)
        os.makedirs(os.path.dirname(path), exist_ok=True)
        with open(path, "w") as f:
            f.write(self.text())
        return rel


def seeded(name):
    return random.Random(sum((i + 1) * ord(c) for i, c in enumerate(name)))


def wrapped(x, y, r, size):
    """Copies of a motif at (x, y) so that a size x size tile repeats seamlessly."""
    w, h = size if isinstance(size, tuple) else (size, size)
    out = []
    for dx in (-w, 0, w):
        for dy in (-h, 0, h):
            nx, ny = x + dx, y + dy
            if -r <= nx <= w + r and -r <= ny <= h + r:
                out.append((nx, ny))
    return out
