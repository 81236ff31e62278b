"""Glittery polishes and patterns: tiles that repeat seamlessly over the nail.

The paint engine tiles these over the canvas, aligned to the canvas, and paints only
pixels whose alpha is above 100, so every tile is opaque except the French tip, which
is a nail-sized picture transparent below its smile line.
"""
import math
from svg import Svg, seeded, wrapped, sparkle_d, heart_d, star_pts, poly_d, fmt, mix, lighten, darken

T = 128


def hexagon(cx, cy, r, rot):
    return [(cx + r * math.cos(math.radians(rot + 60 * i)), cy + r * math.sin(math.radians(rot + 60 * i))) for i in range(6)]


def glitter(name, base, tones, sparkle="#ffffff", dense=1.0):
    s = Svg(T, T)
    s.rect(0, 0, T, T, fill=base)
    rnd = seeded(name)
    # three layers: fine dust, medium flakes, big hexagonal flakes
    for count, rmin, rmax, op in ((int(140 * dense), 0.8, 1.6, 0.7), (int(60 * dense), 1.6, 3.0, 0.9), (int(16 * dense), 3.0, 5.0, 1.0)):
        for _ in range(count):
            x, y = rnd.uniform(0, T), rnd.uniform(0, T)
            r = rnd.uniform(rmin, rmax)
            col = rnd.choice(tones)
            rot = rnd.uniform(0, 60)
            for px, py in wrapped(x, y, r + 1, T):
                if r < 2:
                    s.circle(px, py, r, fill=col, opacity=op)
                else:
                    s.poly(hexagon(px, py, r, rot), fill=col, opacity=op)
                    s.poly(hexagon(px - r * 0.2, py - r * 0.2, r * 0.45, rot), fill="#ffffff", opacity=0.45)
    for _ in range(5):
        x, y, r = rnd.uniform(0, T), rnd.uniform(0, T), rnd.uniform(5, 9)
        for px, py in wrapped(x, y, r, T):
            s.path(sparkle_d(px, py, r), fill=sparkle, opacity=0.95)
    return s


GLITTERS = [
    ("gold", "#e2b656", ["#fff1b8", "#b8892a", "#f7d77a", "#ffffff"], "#fffbe6"),
    ("silver", "#c5c9d6", ["#ffffff", "#8e93a3", "#e6e9f2", "#a9aec0"], "#ffffff"),
    ("rosegold", "#e6a697", ["#ffe1d6", "#b46d62", "#f5c4b6", "#ffffff"], "#fff3ee"),
    ("pink", "#ff8cc0", ["#ffd1e6", "#d9468a", "#ffb3d6", "#ffffff"], "#ffffff"),
    ("holographic", "#d8cdf5", ["#8fe0ff", "#ffb3e6", "#fff59a", "#b2ffcf", "#ffffff", "#c4a6ff"], "#ffffff"),
    ("blue", "#6f9df0", ["#cfe2ff", "#2f4fb0", "#9fc1ff", "#ffffff"], "#ffffff"),
    ("emerald", "#35ad84", ["#b8f5dc", "#137055", "#6fdcb4", "#ffffff"], "#f0fff8"),
    ("purple", "#9a6cdc", ["#e2d1ff", "#5a2ca0", "#c3a4ff", "#ffffff"], "#ffffff"),
    ("red", "#dd4457", ["#ffc2c8", "#99182a", "#ff8593", "#ffffff"], "#fff0f2"),
    ("midnight", "#2b2b4a", ["#c9ccd6", "#8fa2ff", "#ff9ed2", "#ffffff", "#5d5f8a"], "#ffffff"),
]


def write_glitter():
    files = []
    for i, (name, base, tones, sp) in enumerate(GLITTERS):
        files.append(glitter(name, base, tones, sp).save(f"catalogue/glitterynailpolish/{i + 1:02d}_{name}.svg"))
    return files


# ---------- patterns ----------
def stripes():
    s = Svg(T, T)
    s.rect(0, 0, T, T, fill="#fff4f8")
    for c in range(-T, 2 * T, 32):
        s.poly([(c, 0), (c + 16, 0), (c + 16 - T, T), (c - T, T)], fill="#ff9cc4")
        s.poly([(c + 18, 0), (c + 21, 0), (c + 21 - T, T), (c + 18 - T, T)], fill="#ffd3e4")
    return s


def polkadots():
    s = Svg(T, T)
    s.rect(0, 0, T, T, fill="#9fe3cc")
    for gx in range(0, T, 64):
        for gy in range(0, T, 64):
            for ox, oy in ((0, 0), (32, 32)):
                for px, py in wrapped(gx + ox, gy + oy, 12, T):
                    s.circle(px, py, 10.5, fill="#ffffff")
                    s.circle(px - 3, py - 3, 3, fill="#ffffff", opacity=0.0)
    return s


def gingham():
    s = Svg(T, T)
    s.rect(0, 0, T, T, fill="#ffffff")
    for k in range(0, T, 32):
        s.rect(k, 0, 16, T, fill="#ff8fb6", opacity=0.45)
        s.rect(0, k, T, 16, fill="#ff8fb6", opacity=0.45)
    return s


def leopard():
    s = Svg(T, T)
    s.rect(0, 0, T, T, fill="#f2cf9c")
    rnd = seeded("leopard")
    # jittered 3 x 3 grid: even coverage without a visible repeat
    spots = [((i + 0.5) * T / 3 + rnd.uniform(-12, 12) + (j % 2) * 14, (j + 0.5) * T / 3 + rnd.uniform(-10, 10))
             for i in range(3) for j in range(3)]
    for x, y in spots:
        r = rnd.uniform(11, 15)
        rot = rnd.uniform(0, 360)
        for px, py in wrapped(x, y, r + 8, T):
            s.ellipse(px, py, r * 0.8, r * 0.62, fill="#d3924c", transform=f"rotate({fmt(rot)} {fmt(px)} {fmt(py)})")
            for k in range(3):
                a = math.radians(rot + k * 120 + rnd.uniform(-20, 20))
                bx, by = px + r * 0.95 * math.cos(a), py + r * 0.8 * math.sin(a)
                s.ellipse(bx, by, r * 0.42, r * 0.26, fill="#4a2c1d",
                          transform=f"rotate({fmt(math.degrees(a) + 90)} {fmt(bx)} {fmt(by)})")
    for _ in range(7):
        x, y = rnd.uniform(0, T), rnd.uniform(0, T)
        for px, py in wrapped(x, y, 4, T):
            s.circle(px, py, rnd.uniform(1.8, 3), fill="#4a2c1d")
    return s


def hearts():
    s = Svg(T, T)
    s.rect(0, 0, T, T, fill="#ffe3ee")
    for gx in range(0, T, 64):
        for gy in range(0, T, 64):
            for ox, oy, sz, col in ((16, 16, 11, "#ff5c93"), (48, 48, 8, "#ffa3c4")):
                for px, py in wrapped(gx + ox, gy + oy, sz + 2, T):
                    s.path(heart_d(px, py, sz), fill=col)
                    s.ellipse(px - sz * 0.45, py - sz * 0.4, sz * 0.18, sz * 0.12, fill="#ffffff", opacity=0.7)
    return s


def daisy(s, x, y, r, petal="#ffffff", centre="#ffd34d", rot=0):
    for k in range(6):
        a = rot + k * 60
        s.ellipse(x, y - r * 0.55, r * 0.3, r * 0.52, fill=petal, transform=f"rotate({fmt(a)} {fmt(x)} {fmt(y)})")
    s.circle(x, y, r * 0.3, fill=centre)


def florals():
    s = Svg(T, T)
    s.rect(0, 0, T, T, fill="#c9b6f2")
    rnd = seeded("florals")
    pts = [(20, 22), (84, 14), (52, 60), (110, 74), (18, 96), (76, 112)]
    for i, (x, y) in enumerate(pts):
        r = 15 if i % 2 == 0 else 11
        rot = rnd.uniform(0, 60)
        for px, py in wrapped(x, y, r + 4, T):
            s.ellipse(px + r * 0.9, py + r * 0.5, r * 0.35, r * 0.16, fill="#7fcf9f",
                      transform=f"rotate(30 {fmt(px + r * 0.9)} {fmt(py + r * 0.5)})")
            daisy(s, px, py, r, "#ffffff" if i % 3 else "#ffd6ea", "#ffd34d" if i % 2 else "#ff9fb8", rot)
    for _ in range(10):
        x, y = rnd.uniform(0, T), rnd.uniform(0, T)
        for px, py in wrapped(x, y, 3, T):
            s.circle(px, py, 2, fill="#ffffff", opacity=0.85)
    return s


def frenchtip():
    s = Svg(300, 400)
    # white free edge above a smile line; transparent below, so strokes paint only the tip
    d = "M-2,-2 L302,-2 L302,150 C240,140 215,182 150,184 C85,182 60,140 -2,150 Z"
    s.path(d, fill=s.lin(0, 0, 0, 184, [(0, "#ffffff"), (1, "#fbf7f5")]))
    return s


def chevron():
    s = Svg(T, T)
    cols = ["#ffc39e", "#ffffff", "#9fd8ff", "#ffffff"]
    s.rect(0, 0, T, T, fill=cols[1])
    for band in range(-1, 5):
        y0 = band * 32
        pts = []
        for k in range(0, 9):
            x = k * 16
            pts.append((x, y0 + (0 if k % 2 == 0 else 12)))
        bottom = [(x, y + 16) for x, y in reversed(pts)]
        s.poly(pts + bottom, fill=cols[(band * 2) % 4 if band >= 0 else 2])
    return s


def plaid():
    s = Svg(T, T)
    s.rect(0, 0, T, T, fill="#f26d85")
    for pos, w, col, op in ((0, 40, "#2f3a78", 0.55), (56, 8, "#ffffff", 0.5), (76, 20, "#2f3a78", 0.35),
                            (104, 4, "#ffd34d", 0.8), (112, 4, "#ffd34d", 0.8)):
        s.rect(pos, 0, w, T, fill=col, opacity=op)
        s.rect(0, pos, T, w, fill=col, opacity=op)
    return s


def starry():
    s = Svg(T, T)
    s.rect(0, 0, T, T, fill="#2e3470")
    rnd = seeded("starry")
    for _ in range(5):
        x, y = rnd.uniform(0, T), rnd.uniform(0, T)
        for px, py in wrapped(x, y, 30, T):
            s.circle(px, py, 26, fill="#7a5ccf", opacity=0.18)
    for _ in range(8):
        x, y, r = rnd.uniform(0, T), rnd.uniform(0, T), rnd.uniform(4, 8)
        for px, py in wrapped(x, y, r + 1, T):
            s.poly(star_pts(px, py, r, r * 0.45, 5, rnd.uniform(-100, -80)), fill=rnd.choice(["#fff3a6", "#ffffff", "#ffd1f0"]))
    for _ in range(40):
        x, y = rnd.uniform(0, T), rnd.uniform(0, T)
        for px, py in wrapped(x, y, 2, T):
            s.circle(px, py, rnd.uniform(0.6, 1.5), fill="#ffffff", opacity=rnd.uniform(0.5, 1))
    return s


def ombre():
    s = Svg(300, 400)
    s.rect(0, 0, 300, 400, fill=s.lin(0, 0, 0, 400, [(0, "#ff9cc8"), (0.5, "#c9a8f5"), (1, "#a8dcff")]))
    rnd = seeded("ombre")
    for _ in range(36):
        x, y = rnd.uniform(10, 290), rnd.uniform(10, 250)
        s.circle(x, y, rnd.uniform(1, 2.6), fill="#ffffff", opacity=rnd.uniform(0.5, 0.9))
    return s


def rainbow():
    s = Svg(T, T)
    cols = ["#ff9aa8", "#ffbf8f", "#ffe58f", "#b6eb9c", "#9fdcf5", "#a9b8ff", "#cfa8f5", "#ffb3dc"]
    for i, c in enumerate(cols):
        s.rect(0, i * 16, T, 16, fill=c)
        s.rect(0, i * 16, T, 3, fill="#ffffff", opacity=0.35)
    return s


def zebra():
    s = Svg(T, T)
    s.rect(0, 0, T, T, fill="#ffffff")
    for k in range(4):
        y = k * 32 + 8
        d = (f"M0,{y} C20,{y - 10} 44,{y + 12} 64,{y + 2} C84,{y - 8} 108,{y + 10} 128,{y} "
             f"L128,{y + 11} C108,{y + 18} 84,{y + 6} 64,{y + 12} C44,{y + 20} 20,{y + 4} 0,{y + 11} Z")
        s.path(d, fill="#2b2a3a")
    return s


PATTERNS = [("stripes", stripes), ("polkadots", polkadots), ("gingham", gingham), ("leopard", leopard),
            ("hearts", hearts), ("florals", florals), ("frenchtip", frenchtip), ("chevron", chevron),
            ("plaid", plaid), ("starry", starry), ("ombre", ombre), ("rainbow", rainbow), ("zebra", zebra)]


def write_patterns():
    return [f().save(f"catalogue/patterns/{i + 1:02d}_{name}.svg") for i, (name, f) in enumerate(PATTERNS)]
