"""Nail canvas pictures: the bare nail, the default nail, the gloss overlay and the shapes.

Every shape is a 300 x 400 picture, tip at the top, flat opaque white inside the nail
and transparent outside (a flat colour is required: the paint engine grows its lock
region over pixels of exactly the seed colour). All shapes share the same cuticle
curve at the bottom and the same width, so the bottom of the nail sits at the same
place on the finger whatever the shape; only the free edge differs.
"""
import math
from svg import Svg, poly_d, fmt, sparkle_d

W, H = 300, 400
CX = 150.0
HALF = 125.0          # half width of the nail between the side walls (x 25 .. 275)
SHOULDER = 330.0      # where the side walls meet the cuticle curve
BOTTOM = 394.0        # lowest point of the cuticle curve


def base_curve():
    """Cuticle curve from the right wall round to the left wall (superellipse)."""
    pts = []
    n = 40
    for i in range(n + 1):
        t = 1 - 2 * i / n          # 1 .. -1
        y = SHOULDER + (BOTTOM - SHOULDER) * (1 - abs(t) ** 2.6) ** (1 / 2.6)
        pts.append((CX + HALF * t, y))
    return pts


def symmetric(top_half):
    """Full outline from the left half of the top (list from left wall upwards to centre)."""
    left = top_half
    right = [(2 * CX - x, y) for x, y in reversed(left)]
    if right and left and abs(right[0][0] - left[-1][0]) < 1e-6:
        right = right[1:]
    return base_curve() + left + right


def arc_pts(cx, cy, r, a0, a1, n=16):
    return [(cx + r * math.cos(math.radians(a0 + (a1 - a0) * i / n)),
             cy + r * math.sin(math.radians(a0 + (a1 - a0) * i / n))) for i in range(n + 1)]


def profile(top_y, k, m, start=300.0, n=48):
    """Left side from the wall at `start` to the tip: half width 125 * (1 - u^k)^m."""
    pts = [(CX - HALF, SHOULDER)]
    for i in range(n + 1):
        u = i / n
        y = start + (top_y - start) * u
        hw = HALF * max(0.0, 1 - u ** k) ** m
        pts.append((CX - hw, y))
    return pts


def square():
    pts = [(CX - HALF, SHOULDER), (CX - HALF, 170)]
    pts += arc_pts(CX - HALF + 16, 166, 16, 180, 270, 8)[1:]
    pts += [(CX, 150)]
    return symmetric(pts)


def squoval():
    pts = [(CX - HALF, SHOULDER), (CX - HALF, 215)]
    c = (CX - HALF + 58, 208)
    pts += [(c[0] - 58 * math.cos(math.radians(a)) , c[1] - 58 * math.sin(math.radians(a)) * 0.98)
            for a in range(0, 91, 6)]
    pts += [(CX, 150)]
    return symmetric(pts)


def round_():
    pts = [(CX - HALF, SHOULDER)]
    for i in range(0, 31):
        a = math.radians(180 + 90 * i / 30)
        pts.append((CX + HALF * math.cos(a), 250 + 125 * math.sin(a)))
    return symmetric(pts)


def oval():
    pts = [(CX - HALF, SHOULDER)]
    for i in range(0, 41):
        a = math.radians(180 + 90 * i / 40)
        pts.append((CX + HALF * math.cos(a), 300 + 210 * math.sin(a)))
    return symmetric(pts)


def almond():
    return symmetric(profile(40, 2.0, 0.78))


def stiletto():
    return symmetric(profile(8, 1.7, 1.12, start=310))


def coffin():
    pts = [(CX - HALF, SHOULDER), (CX - HALF, 262)]
    # straight taper to a flat top 118 wide, small rounded corners
    x0, y0, x1, y1 = CX - HALF, 262, CX - 59, 34
    n = 24
    for i in range(1, n):
        t = i / n
        pts.append((x0 + (x1 - x0) * t, y0 + (y1 - y0) * t))
    pts += [(x1 + 1.5, 28), (x1 + 6, 25), (CX, 25)]
    return symmetric(pts)


def lipstick():
    """Slanted free edge: long on the left (thumb side of a left hand), short on the right."""
    pts = base_curve()
    pts += [(CX - HALF, 120)]
    pts += arc_pts(CX - HALF + 30, 110, 30, 180, 250, 8)[1:]
    # slightly convex diagonal from upper left to lower right
    a, b = (CX - HALF + 20, 83), (CX + HALF - 22, 189)
    for i in range(1, 16):
        t = i / 16
        x = a[0] + (b[0] - a[0]) * t
        y = a[1] + (b[1] - a[1]) * t - 10 * math.sin(math.pi * t)
        pts.append((x, y))
    pts += arc_pts(CX + HALF - 26, 214, 26, -80, 0, 8)
    pts += [(CX + HALF, SHOULDER)]
    return pts


# Index order matters: the sticker point of the nail scene is chosen by index modulo 3
# (0 = medium length, 1 = long, 2 = short), so the shapes follow that rhythm.
SHAPES = [
    ("oval", oval), ("almond", almond), ("squoval", squoval),
    ("round", round_), ("stiletto", stiletto), ("square", square),
    ("lipstick", lipstick), ("coffin", coffin),
]


def inside(pts, x, y):
    c = False
    n = len(pts)
    for i in range(n):
        x1, y1 = pts[i]
        x2, y2 = pts[(i + 1) % n]
        if (y1 > y) != (y2 > y) and x < x1 + (y - y1) * (x2 - x1) / (y2 - y1):
            c = not c
    return c


def clip(subject, clipper):
    """Sutherland-Hodgman: subject polygon clipped by a convex polygon."""
    def side(a, b, p):
        return (b[0] - a[0]) * (p[1] - a[1]) - (b[1] - a[1]) * (p[0] - a[0])
    # orientation of clipper
    area = sum(clipper[i][0] * clipper[(i + 1) % len(clipper)][1] - clipper[(i + 1) % len(clipper)][0] * clipper[i][1]
               for i in range(len(clipper)))
    sign = 1 if area > 0 else -1
    out = subject
    for i in range(len(clipper)):
        a, b = clipper[i], clipper[(i + 1) % len(clipper)]
        if (a[0] - b[0]) ** 2 + (a[1] - b[1]) ** 2 < 1e-9:
            continue
        inp, out = out, []
        if not inp:
            break
        s = inp[-1]
        for e in inp:
            ein = side(a, b, e) * sign >= 0
            sin_ = side(a, b, s) * sign >= 0
            if ein:
                if not sin_:
                    out.append(_cross(s, e, a, b))
                out.append(e)
            elif sin_:
                out.append(_cross(s, e, a, b))
            s = e
    return out


def _cross(p1, p2, a, b):
    x1, y1 = p1; x2, y2 = p2; x3, y3 = a; x4, y4 = b
    den = (x1 - x2) * (y3 - y4) - (y1 - y2) * (x3 - x4)
    if abs(den) < 1e-12:
        return p2
    t = ((x1 - x3) * (y3 - y4) - (y1 - y3) * (x3 - x4)) / den
    return (x1 + t * (x2 - x1), y1 + t * (y2 - y1))


def hull(points):
    pts = sorted(set((round(x, 3), round(y, 3)) for x, y in points))
    def cross(o, a, b):
        return (a[0] - o[0]) * (b[1] - o[1]) - (a[1] - o[1]) * (b[0] - o[0])
    lower, upper = [], []
    for p in pts:
        while len(lower) >= 2 and cross(lower[-2], lower[-1], p) <= 0:
            lower.pop()
        lower.append(p)
    for p in reversed(pts):
        while len(upper) >= 2 and cross(upper[-2], upper[-1], p) <= 0:
            upper.pop()
        upper.append(p)
    return lower[:-1] + upper[:-1]


def common_region():
    """The part of the canvas that every shape covers (drawn as the nail bed on hands)."""
    region = stiletto()
    for name, f in SHAPES:
        if name != "stiletto":
            region = clip(region, hull(f()))
    return region


def any_region():
    """Convex hull of every shape: where some nail may lie (kept off the skin mask)."""
    allp = []
    for _, f in SHAPES:
        allp += f()
    return hull(allp)


def check_shapes():
    for name, f in SHAPES:
        pts = f()
        assert inside(pts, 50, H - 50), name + ": (50, 50) from bottom-left must be inside"
        assert inside(pts, 150, 200), name + ": centre must be inside"


def write_shapes():
    check_shapes()
    files = []
    for i, (name, f) in enumerate(SHAPES):
        s = Svg(W, H)
        s.path(poly_d(f()), fill="#ffffff")
        files.append(s.save(f"nails/shapes/shape_{i:02d}_{name}.svg"))
    return files


NUDE_TOP = "#f9ddd7"
NUDE = "#f2c4bc"
NUDE_BASE = "#eab3ad"


def natural_nail(s, w=W, h=H):
    """Full-rectangle natural nail: nude pink, paler free edge, lunula, soft gloss."""
    s.rect(0, 0, w, h, fill=s.lin(0, 0, 0, h, [(0, "#fbe9e3"), (0.3, NUDE_TOP), (0.62, NUDE), (1, NUDE_BASE)]))
    # faint lengthwise ridges of a real nail
    for i, x in enumerate((70, 112, 150, 190, 232)):
        s.rect(x - 5, 0, 10, h, fill="#ffffff", opacity=0.07 if i % 2 else 0.05)
    # lunula: the pale half moon at the cuticle
    s.ellipse(w / 2, h * 0.99, w * 0.3, h * 0.14,
              fill=s.rad(w / 2, h * 0.99, w * 0.3, [(0, "#fff4f0", 0.85), (0.75, "#fbe3de", 0.55), (1, "#fbe3de", 0)],
                         transform=f"translate({fmt(w/2)},{fmt(h*0.99)}) scale(1,{fmt(0.14*h/(0.3*w))}) translate({fmt(-w/2)},{fmt(-h*0.99)})"))
    # cuticle shadow along the bottom edge
    s.rect(0, h * 0.93, w, h * 0.07, fill=s.lin(0, h * 0.93, 0, h, [(0, NUDE_BASE, 0), (1, "#d9918b", 0.6)]))
    gloss(s, w, h, 0.55)


def gloss(s, w, h, strength):
    """Soft highlight of a glossy nail: a long stripe left of centre and a small glint."""
    s.path(f"M{fmt(w*0.27)},{fmt(h*0.16)} C{fmt(w*0.22)},{fmt(h*0.4)} {fmt(w*0.22)},{fmt(h*0.62)} {fmt(w*0.28)},{fmt(h*0.82)} "
           f"C{fmt(w*0.33)},{fmt(h*0.86)} {fmt(w*0.38)},{fmt(h*0.84)} {fmt(w*0.38)},{fmt(h*0.78)} "
           f"C{fmt(w*0.34)},{fmt(h*0.6)} {fmt(w*0.34)},{fmt(h*0.4)} {fmt(w*0.37)},{fmt(h*0.2)} "
           f"C{fmt(w*0.36)},{fmt(h*0.13)} {fmt(w*0.3)},{fmt(h*0.12)} {fmt(w*0.27)},{fmt(h*0.16)} Z",
           fill=s.lin(0, h * 0.12, 0, h * 0.86, [(0, "#ffffff", 0.0), (0.25, "#ffffff", 0.8 * strength),
                                                  (0.7, "#ffffff", 0.45 * strength), (1, "#ffffff", 0)]))
    s.ellipse(w * 0.66, h * 0.3, w * 0.045, h * 0.05, fill="#ffffff", opacity=0.5 * strength)
    s.path(f"M{fmt(w*0.78)},{fmt(h*0.42)} C{fmt(w*0.8)},{fmt(h*0.52)} {fmt(w*0.79)},{fmt(h*0.62)} {fmt(w*0.76)},{fmt(h*0.7)}",
           fill="none", stroke="#ffffff", stroke_width=w * 0.03, stroke_linecap="round", stroke_opacity=0.3 * strength)


def write_nails():
    files = []
    s = Svg(W, H)
    natural_nail(s)
    files.append(s.save("nails/bare_nail.svg"))
    s = Svg(W, H)
    natural_nail(s)
    files.append(s.save("nails/default_nail.svg"))
    s = Svg(W, H)
    gloss(s, W, H, 1.0)
    files.append(s.save("nails/nail_gloss.svg"))
    # a glint on glitter: a soft white glow with a thin four-pointed twinkle through it
    s = Svg(64, 64)
    s.circle(32, 32, 16, fill=s.rad(32, 32, 16, [(0, "#ffffff", 0.9), (0.35, "#ffffff", 0.45), (1, "#ffffff", 0)]))
    s.path(sparkle_d(32, 32, 31, 0.09), fill="#ffffff")
    s.path(sparkle_d(32, 32, 14, 0.12), fill="#ffffff", transform="rotate(45 32 32)", opacity=0.7)
    files.append(s.save("nails/glint.svg"))
    return files
