"""Rhinestones (128 x 128 gems of several cuts), rings (256 x 256) and bracelets (512 x 256).

A ring picture is seen from above as worn: its band crosses the picture from x 16 to
x 240 (224 of 256 px), so a ring drawn 256/224 times the finger width wraps the finger.
A bracelet's band crosses from x 8 to x 504 (496 of 512 px) in the same way for the wrist.
"""
import math
from svg import Svg, star_pts, sparkle_d, poly_d, fmt, mix, lighten, darken, heart_d

LIGHT = math.radians(-125)  # light comes from the top left


def centroid(pts):
    return (sum(p[0] for p in pts) / len(pts), sum(p[1] for p in pts) / len(pts))


def gem(s, pts, colour, table=0.5, c=None, fire=None, outline=None, sparkle=True):
    """Faceted flat-back stone: outer girdle `pts`, a table, shaded crown facets."""
    c = c or centroid(pts)
    dark, light = darken(colour, 0.35), lighten(colour, 0.55)
    inner = [(c[0] + (x - c[0]) * table, c[1] + (y - c[1]) * table) for x, y in pts]
    s.path(poly_d(pts), fill=dark, stroke=outline or darken(colour, 0.5), stroke_width=2, stroke_linejoin="round")
    n = len(pts)
    for i in range(n):
        p0, p1 = pts[i], pts[(i + 1) % n]
        q0, q1 = inner[i], inner[(i + 1) % n]
        mid = ((p0[0] + p1[0]) / 2, (p0[1] + p1[1]) / 2)
        ang = math.atan2(mid[1] - c[1], mid[0] - c[0])
        t = (math.cos(ang - LIGHT) + 1) / 2
        a = mix(dark, light, 0.15 + 0.7 * t)
        b = mix(dark, light, 0.05 + 0.55 * (1 - t) if i % 2 else 0.3 + 0.5 * t)
        if fire and i % 3 == 0:
            b = mix(b, fire[i % len(fire)], 0.45)
        s.poly([p0, mid, q0], fill=a)
        s.poly([mid, p1, q1, q0], fill=b)
        s.poly([q0, mid, q1], fill=mix(a, light, 0.3))
    s.path(poly_d(inner), fill=s.lin(c[0], c[1] - 30, c[0], c[1] + 30, [(0, lighten(colour, 0.7)), (1, lighten(colour, 0.15))]))
    # glint on the table
    g = [(c[0] + (x - c[0]) * 0.55 - (c[0] - pts[0][0]) * 0.0, c[1] + (y - c[1]) * 0.55) for x, y in inner]
    s.poly([g[i] for i in range(len(g)) if math.atan2(g[i][1] - c[1], g[i][0] - c[0]) < -1.2 and math.atan2(g[i][1] - c[1], g[i][0] - c[0]) > -3.0] + [c],
           fill="#ffffff", opacity=0.55)
    if sparkle:
        xs = [p[0] for p in pts]
        ys = [p[1] for p in pts]
        r = (max(xs) - min(xs)) * 0.2
        s.path(sparkle_d(c[0] - (c[0] - min(xs)) * 0.45, c[1] - (c[1] - min(ys)) * 0.5, r), fill="#ffffff", opacity=0.95)


def ngon(cx, cy, rx, ry, n, rot=-90):
    return [(cx + rx * math.cos(math.radians(rot + 360 * i / n)), cy + ry * math.sin(math.radians(rot + 360 * i / n))) for i in range(n)]


def heart_pts(cx, cy, k, n=28):
    pts = []
    for i in range(n):
        t = 2 * math.pi * i / n
        x = 16 * math.sin(t) ** 3
        y = -(13 * math.cos(t) - 5 * math.cos(2 * t) - 2 * math.cos(3 * t) - math.cos(4 * t))
        pts.append((cx + x * k, cy + y * k))
    return pts


def pear_pts(cx, cy, a, b, n=26):
    return [(cx + a * math.sin(t) * abs(math.sin(t / 2)) ** 0.9, cy - b * math.cos(t))
            for t in (2 * math.pi * i / n for i in range(n))]


def marquise_pts(cx, cy, a, b, n=24):
    pts = []
    for i in range(n):
        t = 2 * math.pi * i / n
        st = math.sin(t)
        pts.append((cx + a * math.copysign(abs(st) ** 1.25, st), cy - b * math.cos(t)))
    return pts


def trillion_pts(cx, cy, r):
    pts = []
    corners = ngon(cx, cy, r, r, 3, -90)
    for i in range(3):
        a, b = corners[i], corners[(i + 1) % 3]
        for k in range(6):
            t = k / 6
            x, y = a[0] + (b[0] - a[0]) * t, a[1] + (b[1] - a[1]) * t
            bulge = 7 * math.sin(math.pi * t)
            dx, dy = x - cx, y - cy
            d = math.hypot(dx, dy)
            pts.append((x + dx / d * bulge, y + dy / d * bulge))
    return pts


def octagon_pts(cx, cy, w, h, cut):
    x0, x1, y0, y1 = cx - w / 2, cx + w / 2, cy - h / 2, cy + h / 2
    return [(x0 + cut, y0), (x1 - cut, y0), (x1, y0 + cut), (x1, y1 - cut), (x1 - cut, y1), (x0 + cut, y1), (x0, y1 - cut), (x0, y0 + cut)]


def pearl(s, cx, cy, r, tint="#fff4f2"):
    s.circle(cx, cy + r * 0.12, r * 1.02, fill="#6a4a5a", opacity=0.18)
    s.circle(cx, cy, r, fill=s.rad(cx - r * 0.35, cy - r * 0.4, r * 1.5, [(0, "#ffffff"), (0.45, tint), (0.85, "#e3d2dc"), (1, "#c9b3c4")]))
    s.ellipse(cx - r * 0.35, cy - r * 0.38, r * 0.26, r * 0.16, fill="#ffffff", opacity=0.9,
              transform=f"rotate(-35 {fmt(cx - r * 0.35)} {fmt(cy - r * 0.38)})")
    s.circle(cx + r * 0.4, cy + r * 0.42, r * 0.2, fill="#ffd9ef", opacity=0.35)


CRYSTAL_FIRE = ["#ffb3e6", "#9fe8ff", "#fff39a", "#c4a6ff"]
C = {"crystal": "#cfe6ff", "pink": "#ff8ac0", "ruby": "#e0245a", "sapphire": "#2f6fe0", "emerald": "#1fa870",
     "amethyst": "#9b5ce0", "topaz": "#f5b23a", "aqua": "#3fd0e0", "rose": "#ff9fb0", "jet": "#3d3858"}

STONES = [
    ("round_crystal", lambda s: gem(s, ngon(64, 64, 52, 52, 16), C["crystal"], fire=CRYSTAL_FIRE)),
    ("round_pink", lambda s: gem(s, ngon(64, 64, 50, 50, 16), C["pink"])),
    ("heart_ruby", lambda s: gem(s, heart_pts(64, 62, 3.2), C["ruby"], c=(64, 66))),
    ("pear_sapphire", lambda s: gem(s, pear_pts(64, 64, 44, 54), C["sapphire"], c=(64, 76))),
    ("princess_emerald", lambda s: gem(s, ngon(64, 64, 62, 62, 4, -45), C["emerald"], table=0.55)),
    ("marquise_amethyst", lambda s: gem(s, marquise_pts(64, 64, 36, 58), C["amethyst"], table=0.45)),
    ("oval_topaz", lambda s: gem(s, ngon(64, 64, 40, 54, 18), C["topaz"])),
    ("star_aqua", lambda s: gem(s, star_pts(64, 68, 58, 28), C["aqua"], table=0.42, c=(64, 68))),
    ("trillion_rose", lambda s: gem(s, trillion_pts(64, 70, 54), C["rose"], table=0.45, c=(64, 70))),
    ("baguette_crystal", lambda s: gem(s, octagon_pts(64, 64, 46, 104, 4), C["crystal"], table=0.55, fire=CRYSTAL_FIRE)),
    ("pearl", lambda s: pearl(s, 64, 62, 50)),
    ("octagon_jet", lambda s: gem(s, octagon_pts(64, 64, 84, 100, 22), C["jet"], table=0.55)),
]


def write_rhinestones():
    files = []
    for i, (name, f) in enumerate(STONES):
        s = Svg(128, 128)
        f(s)
        files.append(s.save(f"catalogue/rhinestones/{i + 1:02d}_{name}.svg"))
    return files


# ---------- rings ----------
METALS = {
    "gold": ["#8a5a16", "#e9bb4c", "#fff2b0", "#d9a23c", "#7a4c10"],
    "silver": ["#6b7286", "#cdd2de", "#ffffff", "#b7bdcc", "#5e6476"],
    "rosegold": ["#8a4a40", "#e8a595", "#ffe3da", "#d78d7d", "#7a3c34"],
}
RX0, RX1 = 16, 240


def band_y(x, top, sag=16):
    u = (x - 128) / 112
    return top + sag * (1 - u * u)


def band(s, metal, top=110, thick=34, sag=16, x0=RX0, x1=RX1):
    m = METALS[metal]
    n = 24
    up = [(x0 + (x1 - x0) * i / n, band_y(x0 + (x1 - x0) * i / n, top, sag)) for i in range(n + 1)]
    dn = [(x, y + thick) for x, y in reversed(up)]
    d = poly_d(up + dn)
    s.path(d, fill=s.lin(0, top, 0, top + thick + sag, [(0, m[0]), (0.18, m[1]), (0.4, m[2]), (0.62, m[3]), (1, m[4])]),
           stroke=m[4], stroke_width=2, stroke_linejoin="round")
    # the band turns away at the sides of the finger
    s.path(d, fill=s.lin(x0, 0, x1, 0, [(0, "#2a1420", 0.45), (0.16, "#2a1420", 0), (0.84, "#2a1420", 0), (1, "#2a1420", 0.45)]))
    s.path(poly_d([(x, y + thick * 0.3) for x, y in up[3:-3]], close=False), fill="none", stroke="#ffffff", stroke_width=3,
           stroke_opacity=0.55, stroke_linecap="round")


def prongs(s, cx, cy, r, metal, k=4, rot=45):
    m = METALS[metal]
    for i in range(k):
        a = math.radians(rot + 360 * i / k)
        x, y = cx + r * math.cos(a), cy + r * math.sin(a)
        s.circle(x, y, 6, fill=s.rad(x - 2, y - 2, 7, [(0, m[2]), (1, m[3])]), stroke=m[4], stroke_width=1.2)


def setting(s, cx, cy, r, metal):
    m = METALS[metal]
    s.circle(cx, cy + 4, r + 8, fill="#3a2030", opacity=0.2)
    s.circle(cx, cy, r + 6, fill=s.rad(cx - r * 0.3, cy - r * 0.3, r * 1.6, [(0, m[2]), (0.6, m[1]), (1, m[4])]))


def halo(s, cx, cy, r, n, size, colour="#e8f4ff"):
    for i in range(n):
        a = 2 * math.pi * i / n
        x, y = cx + r * math.cos(a), cy + r * math.sin(a)
        s.circle(x, y, size, fill=s.rad(x - 1, y - 1, size, [(0, "#ffffff"), (1, colour)]), stroke="#9fa8c0", stroke_width=0.8)


ORNAMENT = "translate(128,143) scale(1.3) translate(-128,-143)"  # gems read better a little larger than life


def ring_solitaire(metal, stone_pts, colour, fire=None, table=0.5, c=None, halo_r=0):
    def draw(s):
        band(s, metal)
        s.open(transform=ORNAMENT)
        cx, cy = 128, band_y(128, 110) + 17
        if halo_r:
            setting(s, cx, cy, halo_r, metal)
            halo(s, cx, cy, halo_r - 4, 14, 5.5)
        else:
            setting(s, cx, cy, 34, metal)
        gem(s, [(x + cx - 128, y + cy - 128) for x, y in stone_pts], colour, fire=fire, table=table,
            c=(c[0] + cx - 128, c[1] + cy - 128) if c else None)
        if not halo_r:
            prongs(s, cx, cy, 33, metal)
        s.close()
    return draw


def ring_pearl(s):
    band(s, "gold")
    s.open(transform=ORNAMENT)
    cx, cy = 128, band_y(128, 110) + 17
    setting(s, cx, cy, 26, "gold")
    pearl(s, cx, cy - 4, 38)
    s.close()


def ring_flower(s):
    band(s, "silver")
    s.open(transform=ORNAMENT)
    cx, cy = 128, band_y(128, 110) + 17
    setting(s, cx, cy, 40, "silver")
    for i in range(5):
        a = math.radians(-90 + 72 * i)
        x, y = cx + 26 * math.cos(a), cy + 26 * math.sin(a)
        gem(s, ngon(x, y, 18, 18, 10), C["pink"], sparkle=False)
    gem(s, ngon(cx, cy, 14, 14, 10), C["topaz"], sparkle=False)
    s.path(sparkle_d(cx - 26, cy - 32, 12), fill="#ffffff")
    s.close()


def ring_twin(s):
    band(s, "gold", top=100, thick=18)
    band(s, "silver", top=124, thick=18)
    for dx in (-34, 0, 34):
        x = 128 + dx
        y = band_y(x, 118) + 7
        gem(s, ngon(x, y, 14, 14, 12), C["crystal"], fire=CRYSTAL_FIRE, sparkle=dx == 0)


def ring_moon(s):
    band(s, "gold", thick=30)
    s.open(transform=ORNAMENT)
    cx, cy = 128, band_y(128, 110) + 15
    m = METALS["gold"]
    s.path(f"M{cx + 6},{cy - 40} A40,40 0 1 0 {cx + 36},{cy + 18} A32,32 0 1 1 {cx + 6},{cy - 40} Z",
           fill=s.lin(cx - 40, cy - 40, cx + 40, cy + 40, [(0, m[2]), (0.5, m[1]), (1, m[3])]), stroke=m[4], stroke_width=2)
    s.poly(star_pts(cx + 18, cy - 8, 17, 7), fill=s.lin(0, cy - 25, 0, cy + 9, [(0, "#ffffff"), (1, m[1])]), stroke=m[4],
           stroke_width=1.5, stroke_linejoin="round")
    s.path(sparkle_d(cx + 44, cy - 30, 10), fill="#ffffff")
    s.close()


def ring_marquise(s):
    band(s, "silver")
    s.open(transform=ORNAMENT)
    cx, cy = 128, band_y(128, 110) + 17
    setting(s, cx, cy, 30, "silver")
    for dx in (-46, 46):
        gem(s, ngon(cx + dx, cy + 2, 11, 11, 10), C["crystal"], sparkle=False, fire=CRYSTAL_FIRE)
    gem(s, marquise_pts(cx, cy, 24, 44), C["amethyst"], table=0.45)
    prongs(s, cx, cy, 40, "silver", 2, 90)
    s.close()


RINGS = [
    ("gold_solitaire", ring_solitaire("gold", ngon(128, 128, 30, 30, 16), C["crystal"], fire=CRYSTAL_FIRE)),
    ("silver_sapphire", ring_solitaire("silver", ngon(128, 128, 26, 33, 16), C["sapphire"])),
    ("rosegold_heart", ring_solitaire("rosegold", heart_pts(128, 126, 1.9), C["pink"], c=(128, 130))),
    ("gold_pearl", ring_pearl),
    ("silver_flower", ring_flower),
    ("gold_emerald_halo", ring_solitaire("gold", ngon(128, 128, 28, 28, 4, -45), C["emerald"], table=0.55, halo_r=42)),
    ("twin_band", ring_twin),
    ("gold_moon", ring_moon),
    ("rosegold_ruby_halo", ring_solitaire("rosegold", ngon(128, 128, 22, 22, 14), C["ruby"], halo_r=38)),
    ("silver_marquise", ring_marquise),
]


def write_rings():
    files = []
    for i, (name, f) in enumerate(RINGS):
        s = Svg(256, 256)
        f(s)
        files.append(s.save(f"catalogue/rings/{i + 1:02d}_{name}.svg"))
    return files


# ---------- bracelets ----------
BX0, BX1 = 8, 504


def curve_y(x, mid=128, sag=30):
    u = (x - 256) / 248
    return mid - sag / 2 + sag * (1 - u * u)


def along(n, x0=BX0 + 14, x1=BX1 - 14, mid=128, sag=30):
    return [(x0 + (x1 - x0) * i / (n - 1), curve_y(x0 + (x1 - x0) * i / (n - 1), mid, sag)) for i in range(n)]


def side_fade(s, top, bottom):
    s.rect(BX0, top, BX1 - BX0, bottom - top, fill=s.lin(BX0, 0, BX1, 0, [(0, "#ffffff", 0), (1, "#ffffff", 0)]))


def solid_band(s, metal, thick, mid=128, sag=30):
    m = METALS[metal]
    n = 32
    up = [(BX0 + (BX1 - BX0) * i / n, curve_y(BX0 + (BX1 - BX0) * i / n, mid, sag) - thick / 2) for i in range(n + 1)]
    dn = [(x, y + thick) for x, y in reversed(up)]
    d = poly_d(up + dn)
    top = mid - sag / 2 - thick / 2
    s.path(d, fill=s.lin(0, top, 0, top + thick + sag, [(0, m[0]), (0.2, m[1]), (0.42, m[2]), (0.65, m[3]), (1, m[4])]),
           stroke=m[4], stroke_width=2)
    s.path(d, fill=s.lin(BX0, 0, BX1, 0, [(0, "#2a1420", 0.5), (0.14, "#2a1420", 0), (0.86, "#2a1420", 0), (1, "#2a1420", 0.5)]))
    return up


def bead(s, x, y, r, colour):
    s.circle(x, y + r * 0.15, r, fill="#3a2030", opacity=0.18)
    s.circle(x, y, r, fill=s.rad(x - r * 0.35, y - r * 0.4, r * 1.5, [(0, lighten(colour, 0.7)), (0.5, colour), (1, darken(colour, 0.3))]))
    s.ellipse(x - r * 0.35, y - r * 0.4, r * 0.28, r * 0.17, fill="#ffffff", opacity=0.85,
              transform=f"rotate(-35 {fmt(x - r * 0.35)} {fmt(y - r * 0.4)})")


def shade_ends(s, pts, r):
    for x, y in pts:
        u = abs(x - 256) / 248
        if u > 0.75:
            s.circle(x, y, r * 1.02, fill="#2a1420", opacity=0.28 * (u - 0.75) / 0.25)


def br_gold_chain(s):
    m = METALS["gold"]
    pts = along(13, x0=BX0 + 22, x1=BX1 - 22)
    for i, (x, y) in enumerate(pts):
        if i % 2 == 0:
            s.ellipse(x, y, 27, 21, fill="none", stroke=m[4], stroke_width=15)
            s.ellipse(x, y, 27, 21, fill="none", stroke=s.lin(0, y - 21, 0, y + 21, [(0, m[2]), (0.5, m[1]), (1, m[3])]), stroke_width=11)
        else:
            s.ellipse(x, y, 27, 8, fill=s.lin(0, y - 8, 0, y + 8, [(0, m[2]), (1, m[3])]), stroke=m[4], stroke_width=2)
    shade_ends(s, pts, 30)


def br_beads(s):
    cols = ["#ff9cc6", "#9fd3ff", "#fff08f", "#a7e89a", "#c7a8ff", "#ffc48f"]
    s.path(poly_d(along(30), close=False), fill="none", stroke="#d8c8d8", stroke_width=3)
    pts = along(10, x0=BX0 + 26, x1=BX1 - 26)
    for i, (x, y) in enumerate(pts):
        bead(s, x, y, 26, cols[i % len(cols)])
    shade_ends(s, pts, 26)


def br_charms(s):
    m = METALS["gold"]
    pts = along(40, mid=100, sag=30)
    for i, (x, y) in enumerate(pts):
        s.ellipse(x, y, 7, 4 if i % 2 else 6, fill="none", stroke=s.lin(0, y - 6, 0, y + 6, [(0, m[2]), (1, m[3])]), stroke_width=3.2)
    charm_pts = [pts[k] for k in (8, 14, 20, 26, 32)]
    for k, (x, y) in enumerate(charm_pts):
        s.path(f"M{fmt(x)},{fmt(y + 4)} L{fmt(x)},{fmt(y + 22)}", stroke=m[3], stroke_width=3, fill="none")
        cy = y + 48
        if k == 0:
            s.path(heart_d(x, cy, 22), fill=s.lin(0, cy - 22, 0, cy + 22, [(0, "#ff9cc6"), (1, "#e0457d")]), stroke=m[3], stroke_width=3)
        elif k == 1:
            s.poly(star_pts(x, cy, 26, 12), fill=s.lin(0, cy - 26, 0, cy + 26, [(0, m[2]), (1, m[1])]), stroke=m[4], stroke_width=2,
                   stroke_linejoin="round")
        elif k == 2:
            gem(s, ngon(x, cy, 22, 22, 12), C["aqua"])
        elif k == 3:
            s.path(f"M{fmt(x + 4)},{fmt(cy - 24)} A24,24 0 1 0 {fmt(x + 22)},{fmt(cy + 10)} A19,19 0 1 1 {fmt(x + 4)},{fmt(cy - 24)} Z",
                   fill=s.lin(0, cy - 24, 0, cy + 24, [(0, m[2]), (1, m[1])]), stroke=m[4], stroke_width=2)
        else:
            pearl(s, x, cy - 4, 20)
    shade_ends(s, pts[:3] + pts[-3:], 8)


def br_bangle(s):
    up = solid_band(s, "silver", 50)
    for i in range(4, 29, 3):
        x, y = up[i]
        s.circle(x, y + 25, 5, fill="#8f96a8")
        s.circle(x - 1.5, y + 23.5, 2, fill="#ffffff")


def br_pearls(s):
    pts = along(12, x0=BX0 + 22, x1=BX1 - 22)
    for i, (x, y) in enumerate(pts):
        pearl(s, x, y, 22)
    shade_ends(s, pts, 22)


def br_tennis(s):
    up = solid_band(s, "silver", 48)
    for i in range(2, 31, 2):
        x, y = up[i]
        gem(s, ngon(x, y + 24, 16, 16, 12), C["crystal"], fire=CRYSTAL_FIRE, sparkle=i % 6 == 0)
    s.path(poly_d(up, close=False), fill="none", stroke="#ffffff", stroke_width=2, stroke_opacity=0.6)


def br_friendship(s):
    cols = ["#ff8fb5", "#8fd3ff", "#ffe58f"]
    for k, col in enumerate(cols):
        pts = []
        for i in range(0, 97):
            x = BX0 + (BX1 - BX0) * i / 96
            y = curve_y(x) + 15 * math.sin(i / 96 * 2 * math.pi * 9 + k * 2 * math.pi / 3)
            pts.append((x, y))
        s.path(poly_d(pts, close=False), fill="none", stroke=darken(col, 0.25), stroke_width=19, stroke_linecap="round")
        s.path(poly_d(pts, close=False), fill="none", stroke=col, stroke_width=14, stroke_linecap="round")
    for x in (180, 330):
        bead(s, x, curve_y(x), 19, "#ffffff")
    s.rect(BX0, 80, 40, 100, fill=s.lin(BX0, 0, BX0 + 40, 0, [(0, "#2a1420", 0.0), (1, "#2a1420", 0)]))


def br_cuff(s):
    up = solid_band(s, "gold", 72)
    for i in (8, 24):
        x, y = up[i]
        gem(s, ngon(x, y + 36, 17, 17, 12), C["crystal"], fire=CRYSTAL_FIRE, sparkle=False)
    x, y = up[16]
    setting(s, x, y + 36, 26, "gold")
    gem(s, ngon(x, y + 36, 26, 30, 14), C["ruby"])
    for i in range(1, 32):
        x, y = up[i]
        s.circle(x, y + 9, 2.5, fill="#fff2b0", opacity=0.7)
        s.circle(x, y + 63, 2.5, fill="#8a5a16", opacity=0.6)


BRACELETS = [("gold_chain", br_gold_chain), ("pastel_beads", br_beads), ("charms", br_charms), ("silver_bangle", br_bangle),
             ("pearls", br_pearls), ("tennis", br_tennis), ("friendship", br_friendship), ("gold_cuff", br_cuff)]


def write_bracelets():
    files = []
    for i, (name, f) in enumerate(BRACELETS):
        s = Svg(512, 256)
        f(s)
        files.append(s.save(f"catalogue/Bracelets/{i + 1:02d}_{name}.svg"))
    return files
