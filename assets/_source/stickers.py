"""Stickers (stamped into the nail texture) and decals (placed, moved and turned on the nail).

Stickers: 128 x 128, bold kawaii shapes on a white die-cut border; the engine stamps
only their pixels with alpha above 100, so the soft shadow under the border stays out
of the nail. Decals: 192 x 192, finer metallic and line motifs shown as pictures.
"""
import math
from svg import Svg, heart_d, star_pts, sparkle_d, poly_d, circle_d, fmt, mix, lighten, darken

S = 128
D = 192


def gold(s, x1, y1, x2, y2):
    return s.lin(x1, y1, x2, y2, [(0, "#fff4b8"), (0.35, "#eabd4e"), (0.7, "#b9822a"), (1, "#f8da7c")])


def silver(s, x1, y1, x2, y2):
    return s.lin(x1, y1, x2, y2, [(0, "#ffffff"), (0.4, "#cfd4df"), (0.75, "#8f96a8"), (1, "#eef1f6")])


def face(s, cx, cy, k=1.0, eye="#4a2a3a"):
    for dx in (-13, 13):
        s.ellipse(cx + dx * k, cy, 3.6 * k, 4.6 * k, fill=eye)
        s.circle(cx + dx * k + 1.2 * k, cy - 1.6 * k, 1.3 * k, fill="#ffffff")
        s.ellipse(cx + dx * 1.55 * k, cy + 8 * k, 5 * k, 3 * k, fill="#ff7fa8", opacity=0.55)
    s.path(f"M{fmt(cx - 5 * k)},{fmt(cy + 6 * k)} Q{fmt(cx)},{fmt(cy + 11 * k)} {fmt(cx + 5 * k)},{fmt(cy + 6 * k)}",
           fill="none", stroke=eye, stroke_width=2.4 * k, stroke_linecap="round")


def die_cut(s, draw):
    """White sticker border with a soft shadow, around whatever `draw` outlines."""
    s.open(transform="translate(0,3)")
    draw(s, fill="#6a4060", fill_opacity=0.16, stroke="#6a4060", stroke_opacity=0.16, stroke_width=16, stroke_linejoin="round")
    s.close()
    draw(s, fill="#ffffff", stroke="#ffffff", stroke_width=12, stroke_linejoin="round")


def gloss_spot(s, x, y, rx, ry, rot=-30, op=0.75):
    s.ellipse(x, y, rx, ry, fill="#ffffff", opacity=op, transform=f"rotate({rot} {fmt(x)} {fmt(y)})")


# ---------- stickers ----------
def st_heart():
    s = Svg(S, S)
    d = heart_d(64, 68, 46)
    die_cut(s, lambda s, **k: s.path(d, **k))
    s.path(d, fill=s.lin(0, 20, 0, 110, [(0, "#ff8fb5"), (1, "#f0457d")]))
    gloss_spot(s, 40, 44, 10, 6)
    face(s, 64, 66)
    return s


def st_star():
    s = Svg(S, S)
    pts = star_pts(64, 68, 52, 25)
    die_cut(s, lambda s, **k: s.poly(pts, **{**k, "stroke_width": k.get("stroke_width", 0) + 8}))
    s.poly(pts, fill=s.lin(0, 16, 0, 112, [(0, "#fff08a"), (1, "#ffb834")]), stroke="#ffc845", stroke_width=8, stroke_linejoin="round")
    gloss_spot(s, 52, 46, 7, 4)
    face(s, 64, 72, 0.85, "#6a3a1a")
    return s


def st_butterfly():
    s = Svg(S, S)
    def wings(s, **k):
        for sx in (-1, 1):
            s.ellipse(64 + sx * 28, 46, 27, 30, transform=f"rotate({-sx * 20} {64 + sx * 28} 46)", **k)
            s.ellipse(64 + sx * 24, 86, 19, 20, transform=f"rotate({sx * 25} {64 + sx * 24} 86)", **k)
    die_cut(s, wings)
    for sx in (-1, 1):
        s.ellipse(64 + sx * 28, 46, 27, 30, transform=f"rotate({-sx * 20} {64 + sx * 28} 46)",
                  fill=s.lin(0, 16, 0, 76, [(0, "#c6a6ff"), (1, "#8d67e8")]))
        s.ellipse(64 + sx * 24, 86, 19, 20, transform=f"rotate({sx * 25} {64 + sx * 24} 86)",
                  fill=s.lin(0, 66, 0, 106, [(0, "#ffb3d9"), (1, "#ff7ab8")]))
        s.circle(64 + sx * 33, 42, 8, fill="#ffffff", opacity=0.8)
        s.circle(64 + sx * 26, 88, 5, fill="#ffffff", opacity=0.8)
    s.ellipse(64, 66, 6, 30, fill="#5a3a6a")
    s.path("M61,38 Q54,22 46,20 M67,38 Q74,22 82,20", fill="none", stroke="#5a3a6a", stroke_width=3, stroke_linecap="round")
    s.circle(46, 20, 3.5, fill="#5a3a6a")
    s.circle(82, 20, 3.5, fill="#5a3a6a")
    return s


def st_flower():
    s = Svg(S, S)
    petals = [(64 + 32 * math.cos(math.radians(-90 + 72 * i)), 66 + 32 * math.sin(math.radians(-90 + 72 * i))) for i in range(5)]
    def sil(s, **k):
        for x, y in petals:
            s.circle(x, y, 22, **k)
    die_cut(s, sil)
    for x, y in petals:
        s.circle(x, y, 22, fill=s.rad(x, y, 22, [(0, "#ffd6e8"), (1, "#ff8dbd")]))
    s.circle(64, 66, 24, fill=s.rad(60, 60, 26, [(0, "#fff3a0"), (1, "#ffc93c")]))
    face(s, 64, 64, 0.75, "#7a4a1a")
    return s


def st_cherry():
    s = Svg(S, S)
    def sil(s, **k):
        s.circle(42, 88, 24, **k)
        s.circle(86, 84, 24, **k)
        s.path("M42,66 Q52,34 74,16 Q80,40 86,62", **{**k, "fill": "none"})
        s.ellipse(86, 22, 18, 9, transform="rotate(-25 86 22)", **k)
    die_cut(s, sil)
    s.path("M42,66 Q52,34 74,16 Q80,40 86,62", fill="none", stroke="#6b8f3a", stroke_width=4.5, stroke_linecap="round")
    s.ellipse(88, 22, 18, 9, transform="rotate(-25 88 22)", fill=s.lin(70, 14, 104, 30, [(0, "#9fe07a"), (1, "#4fae4f")]))
    for cx, cy in ((42, 88), (86, 84)):
        s.circle(cx, cy, 24, fill=s.rad(cx - 6, cy - 8, 30, [(0, "#ff6b7d"), (1, "#c81f3c")]))
        gloss_spot(s, cx - 9, cy - 9, 7, 4)
    return s


def st_strawberry():
    s = Svg(S, S)
    body = "M64,116 C40,110 20,84 22,60 C24,42 40,34 64,36 C88,34 104,42 106,60 C108,84 88,110 64,116 Z"
    die_cut(s, lambda s, **k: s.path(body, **k))
    s.path(body, fill=s.lin(0, 36, 0, 116, [(0, "#ff6d7f"), (1, "#e0304f")]))
    for x, y in ((44, 58), (64, 54), (84, 58), (36, 76), (92, 76), (50, 96), (78, 96), (64, 106)):
        s.ellipse(x, y, 2, 3, fill="#fff1a6")
    s.path("M40,40 L52,26 L60,36 L64,20 L70,36 L78,26 L90,40 Q64,50 40,40 Z", fill="#5fbf5a", stroke="#5fbf5a",
           stroke_width=4, stroke_linejoin="round")
    gloss_spot(s, 40, 56, 7, 4, op=0.6)
    face(s, 64, 76, 0.8)
    return s


def st_rainbow():
    s = Svg(S, S)
    cols = ["#ff8fa3", "#ffc48f", "#fff08f", "#a7e89a", "#9fd3ff", "#c7a8ff"]
    def sil(s, **k):
        s.path("M20,92 A44,44 0 0 1 108,92", **{**k, "fill": "none", "stroke_width": 44 + k.get("stroke_width", 0), "stroke_linecap": "round"})
        for cx in (22, 106):
            s.circle(cx, 96, 16, **k)
            s.circle(cx - 10, 102, 11, **k)
            s.circle(cx + 10, 102, 11, **k)
    die_cut(s, sil)
    for i, c in enumerate(cols):
        r = 58 - i * 7
        s.path(f"M{64 - r},92 A{r},{r} 0 0 1 {64 + r},92", fill="none", stroke=c, stroke_width=7.5)
    for cx in (22, 106):
        for dx, dy, r in ((0, 0, 16), (-10, 6, 11), (10, 6, 11)):
            s.circle(cx + dx, 96 + dy, r, fill="#ffffff", stroke="#dfe9f7", stroke_width=1.5)
        s.ellipse(cx, 102, 18, 9, fill="#ffffff")
    return s


def st_cloud():
    s = Svg(S, S)
    def sil(s, **k):
        for x, y, r in ((40, 74, 24), (64, 56, 30), (90, 72, 24), (64, 84, 26)):
            s.circle(x, y, r, **k)
    die_cut(s, sil)
    sil(s, fill=s.lin(0, 26, 0, 110, [(0, "#e6f4ff"), (1, "#9fd0ff")]))
    gloss_spot(s, 54, 44, 9, 5, op=0.8)
    face(s, 64, 76, 0.9, "#3a4a7a")
    return s


def st_moon():
    s = Svg(S, S)
    d = "M78,16 A50,50 0 1 0 112,88 A40,40 0 1 1 78,16 Z"
    die_cut(s, lambda s, **k: s.path(d, **k))
    s.path(d, fill=s.lin(20, 20, 100, 110, [(0, "#fff3a6"), (1, "#ffc94a")]))
    s.path("M38,70 Q44,75 50,70 M58,84 Q64,89 70,84", fill="none", stroke="#7a4a1a", stroke_width=2.6, stroke_linecap="round")
    s.ellipse(40, 84, 6, 3.5, fill="#ff8fa8", opacity=0.55)
    s.path(sparkle_d(100, 28, 12), fill="#ffffff", stroke="#fff3a6", stroke_width=1)
    return s


def st_bow():
    s = Svg(S, S)
    left = "M60,62 C44,40 16,34 14,52 C12,70 16,86 28,90 C40,92 52,76 60,66 Z"
    right = "M68,62 C84,40 112,34 114,52 C116,70 112,86 100,90 C88,92 76,76 68,66 Z"
    tails = "M58,70 L40,112 L52,108 L58,118 L64,76 L70,118 L76,108 L88,112 L70,70 Z"
    def sil(s, **k):
        for d in (tails, left, right):
            s.path(d, **k)
        s.circle(64, 64, 12, **k)
    die_cut(s, sil)
    g = s.lin(0, 30, 0, 100, [(0, "#ff9cc6"), (1, "#ff5d9e")])
    s.path(tails, fill="#f0508e")
    s.path(left, fill=g)
    s.path(right, fill=g)
    s.path("M24,52 C30,50 44,54 54,62 M104,52 C98,50 84,54 74,62", fill="none", stroke="#ffffff", stroke_width=3,
           stroke_opacity=0.5, stroke_linecap="round")
    s.rect(54, 54, 20, 22, rx=8, fill="#ff7fb0")
    gloss_spot(s, 60, 59, 4, 2.5)
    return s


def st_crown():
    s = Svg(S, S)
    d = "M18,96 L12,38 L40,62 L64,24 L88,62 L116,38 L110,96 Z"
    die_cut(s, lambda s, **k: s.path(d, **{**k, "stroke_width": k.get("stroke_width", 0) + 6}))
    s.path(d, fill=gold(s, 0, 24, 0, 100), stroke="#f0c255", stroke_width=6, stroke_linejoin="round")
    s.rect(16, 90, 96, 16, rx=6, fill=gold(s, 0, 86, 0, 108))
    for x, c in ((40, "#5ec2ff"), (64, "#ff5c8a"), (88, "#7be3a6")):
        s.circle(x, 98, 5, fill=c)
    for x, y in ((12, 38), (64, 24), (116, 38)):
        s.circle(x, y, 7, fill="#ff8fb5", stroke="#ffffff", stroke_width=2)
    s.circle(64, 68, 9, fill="#ff5c8a")
    gloss_spot(s, 61, 65, 3, 2)
    return s


def st_kitty():
    s = Svg(S, S)
    head = "M22,48 L24,16 L48,34 Q64,28 80,34 L104,16 L106,48 Q114,66 106,84 Q94,108 64,108 Q34,108 22,84 Q14,66 22,48 Z"
    die_cut(s, lambda s, **k: s.path(head, **k))
    s.path(head, fill=s.lin(0, 16, 0, 108, [(0, "#ffffff"), (1, "#e9e3f2")]), stroke="#d6cfe4", stroke_width=2)
    s.path("M30,42 L31,26 L44,36 Z M98,42 L97,26 L84,36 Z", fill="#ffb3cc")
    face(s, 64, 68, 1.0)
    s.path("M60,78 L68,78 L64,82 Z", fill="#ff7fa8")
    for sx in (-1, 1):
        s.path(f"M{64 + sx * 26},78 L{64 + sx * 44},74 M{64 + sx * 26},84 L{64 + sx * 44},86", stroke="#bfb5cf", stroke_width=2,
               stroke_linecap="round", fill="none")
    s.path("M84,30 Q92,22 98,30 Q92,38 84,30 Z M84,30 Q76,22 70,30 Q76,38 84,30 Z", fill="#ff6f9f")
    return s


def st_icecream():
    s = Svg(S, S)
    def sil(s, **k):
        s.path("M42,70 L64,120 L86,70 Z", **k)
        s.circle(64, 50, 26, **k)
        s.circle(46, 64, 17, **k)
        s.circle(82, 64, 17, **k)
        s.circle(64, 20, 8, **k)
    die_cut(s, sil)
    s.path("M40,68 L64,120 L88,68 Z", fill=s.lin(0, 68, 0, 120, [(0, "#f7c27a"), (1, "#d9954a")]))
    for k in range(4):
        s.path(f"M{44 + k * 12},70 L{60 + k * 5},112", stroke="#c7843c", stroke_width=1.6, fill="none", opacity=0.6)
    s.circle(64, 48, 26, fill=s.rad(58, 40, 30, [(0, "#ffd0e4"), (1, "#ff8fbd")]))
    s.circle(46, 64, 17, fill=s.rad(42, 58, 18, [(0, "#c9f5e2"), (1, "#7fd9b6")]))
    s.circle(82, 64, 17, fill=s.rad(78, 58, 18, [(0, "#fff4c2"), (1, "#ffd56b")]))
    s.circle(64, 21, 8, fill="#e8324f")
    s.path("M64,14 Q66,6 72,4", fill="none", stroke="#6b8f3a", stroke_width=2)
    gloss_spot(s, 56, 38, 6, 3.5)
    face(s, 64, 50, 0.7)
    return s


def st_lips():
    s = Svg(S, S)
    d = ("M12,64 C28,42 44,36 54,42 C60,45 62,46 64,46 C66,46 68,45 74,42 C84,36 100,42 116,64 "
         "C100,90 84,100 64,100 C44,100 28,90 12,64 Z")
    die_cut(s, lambda s, **k: s.path(d, **k))
    s.path(d, fill=s.lin(0, 40, 0, 100, [(0, "#ff5d7e"), (1, "#d31f4c")]))
    s.path("M14,64 C34,62 50,70 64,70 C78,70 94,62 114,64", fill="none", stroke="#a0153a", stroke_width=3, stroke_linecap="round")
    gloss_spot(s, 52, 84, 12, 4, rot=-6, op=0.6)
    gloss_spot(s, 40, 52, 6, 3, op=0.5)
    return s


STICKERS = [("heart", st_heart), ("star", st_star), ("butterfly", st_butterfly), ("flower", st_flower),
            ("cherry", st_cherry), ("strawberry", st_strawberry), ("rainbow", st_rainbow), ("cloud", st_cloud),
            ("moon", st_moon), ("bow", st_bow), ("crown", st_crown), ("kitty", st_kitty),
            ("icecream", st_icecream), ("lips", st_lips)]


# ---------- decals ----------
def dc_swirl():
    s = Svg(D, D)
    g = gold(s, 20, 20, 170, 170)
    s.path("M96,96 C96,84 112,84 112,98 C112,118 84,122 76,100 C66,72 104,56 124,74 C148,96 132,140 96,146 "
           "C56,152 30,118 38,84 C46,52 78,34 108,36", fill="none", stroke=g, stroke_width=7, stroke_linecap="round")
    s.path("M108,36 C130,38 150,50 160,66", fill="none", stroke=g, stroke_width=5, stroke_linecap="round")
    for x, y, r in ((160, 66, 6), (40, 150, 5), (150, 150, 4), (30, 40, 3.5)):
        s.circle(x, y, r, fill=g)
    s.path(sparkle_d(156, 30, 12), fill="#fff4b8")
    return s


def dc_rose():
    s = Svg(D, D)
    for sx, rot in ((-1, -30), (1, 30)):
        x = 96 + sx * 44
        s.ellipse(x, 132, 30, 14, transform=f"rotate({rot} {x} 132)", fill=s.lin(0, 118, 0, 146, [(0, "#8fdc8a"), (1, "#3f9a52")]))
        s.path(f"M{96 + sx * 14},126 L{96 + sx * 66},{138 + sx * 0}", stroke="#2f7a40", stroke_width=2, fill="none", opacity=0.6)
    s.circle(96, 88, 50, fill=s.rad(96, 88, 52, [(0, "#ff6f8c"), (1, "#c21d4a")]))
    for r, op in ((40, 0.9), (30, 0.9), (20, 0.9), (11, 1)):
        s.path(f"M{96 - r},{88} C{96 - r},{88 - r * 1.1} {96 + r},{88 - r * 1.1} {96 + r},{88 - r * 0.1} "
               f"C{96 + r * 0.8},{88 + r * 0.8} {96 - r * 0.6},{88 + r * 0.9} {96 - r * 0.5},{88 + r * 0.2}",
               fill="none", stroke="#a3123c", stroke_width=3.5, stroke_linecap="round", opacity=op)
    s.ellipse(78, 66, 12, 6, fill="#ffffff", opacity=0.35, transform="rotate(-35 78 66)")
    return s


def dc_snowflake():
    s = Svg(D, D)
    g = silver(s, 30, 30, 160, 160)
    for k in range(6):
        a = k * 60
        s.open(transform=f"rotate({a} 96 96)")
        s.path("M96,96 L96,20 M96,44 L78,30 M96,44 L114,30 M96,66 L82,56 M96,66 L110,56", stroke="#6fa6e6",
               stroke_width=10, stroke_linecap="round", fill="none", opacity=0.7)
        s.path("M96,96 L96,20 M96,44 L78,30 M96,44 L114,30 M96,66 L82,56 M96,66 L110,56", stroke=g,
               stroke_width=5, stroke_linecap="round", fill="none")
        s.circle(96, 20, 4.5, fill="#ffffff")
        s.close()
    s.circle(96, 96, 10, fill="#ffffff", stroke="#bcd8f5", stroke_width=3)
    return s


def dc_leaf():
    s = Svg(D, D)
    s.path("M96,176 C96,130 96,80 96,16", stroke="#c9a03a", stroke_width=4, fill="none", stroke_linecap="round")
    for i in range(7):
        y = 150 - i * 19
        L = 54 - i * 5
        for sx in (-1, 1):
            tip = (96 + sx * L, y - 24)
            s.path(f"M96,{y} C{96 + sx * L * 0.3},{y - 22} {tip[0] - sx * 8},{tip[1] - 4} {tip[0]},{tip[1]} "
                   f"C{tip[0] - sx * 14},{tip[1] + 12} {96 + sx * L * 0.3},{y + 4} 96,{y} Z",
                   fill=s.lin(96, y, tip[0], tip[1], [(0, "#4fae6a"), (1, "#9fe08a")]), stroke="#e8c15a", stroke_width=1.6)
    s.ellipse(96, 22, 8, 14, fill="#9fe08a", stroke="#e8c15a", stroke_width=1.6)
    return s


def dc_butterfly_line():
    s = Svg(D, D)
    g = gold(s, 20, 30, 170, 160)
    line = dict(fill="none", stroke=g, stroke_width=4.5, stroke_linecap="round", stroke_linejoin="round")
    for sx in (-1, 1):
        s.path(f"M96,90 C{96 + sx * 20},40 {96 + sx * 82},26 {96 + sx * 76},70 C{96 + sx * 72},92 {96 + sx * 40},96 96,94", **line)
        s.path(f"M96,98 C{96 + sx * 40},100 {96 + sx * 66},116 {96 + sx * 54},146 C{96 + sx * 44},166 {96 + sx * 14},140 96,102", **line)
        s.path(f"M{96 + sx * 24},80 C{96 + sx * 36},62 {96 + sx * 56},56 {96 + sx * 58},70", fill="none", stroke=g, stroke_width=2.5,
               stroke_linecap="round")
        s.circle(96 + sx * 50, 124, 5, fill="#ff9cc6")
        s.circle(96 + sx * 58, 58, 4, fill="#9fd3ff")
    s.path("M96,70 L96,134", stroke=g, stroke_width=7, stroke_linecap="round", fill="none")
    s.path("M94,70 Q84,44 72,40 M98,70 Q108,44 120,40", **{**line, "stroke_width": 3})
    return s


def dc_lightning():
    s = Svg(D, D)
    d = "M110,14 L46,106 L90,106 L74,178 L146,78 L100,78 L122,14 Z"
    s.path(d, fill="#b9822a", stroke="#b9822a", stroke_width=10, stroke_linejoin="round")
    s.path(d, fill=gold(s, 50, 14, 146, 178), stroke="#ffe79a", stroke_width=3, stroke_linejoin="round")
    s.path("M104,28 L62,96", stroke="#ffffff", stroke_width=4, stroke_linecap="round", opacity=0.6, fill="none")
    return s


def dc_evil_eye():
    s = Svg(D, D)
    s.circle(96, 96, 74, fill=gold(s, 30, 30, 160, 160))
    s.circle(96, 96, 66, fill=s.rad(96, 96, 66, [(0, "#2f6fe0"), (1, "#1e46a8")]))
    s.circle(96, 96, 46, fill="#ffffff")
    s.circle(96, 96, 30, fill=s.rad(96, 96, 30, [(0, "#9fd8ff"), (1, "#4fa8ee")]))
    s.circle(96, 96, 14, fill="#1c1c30")
    s.circle(88, 86, 6, fill="#ffffff", opacity=0.9)
    s.ellipse(66, 56, 18, 8, fill="#ffffff", opacity=0.35, transform="rotate(-40 66 56)")
    return s


def dc_music():
    s = Svg(D, D)
    d = ("M70,150 C70,136 86,128 98,132 L98,40 L158,24 L158,128 C158,142 142,150 130,146 C118,142 118,126 132,120 "
         "C138,117 144,117 148,119 L148,52 L108,62 L108,150 C108,164 92,172 80,168 C72,165 70,158 70,150 Z")
    s.path(d, fill="#2a2438", stroke=gold(s, 60, 20, 160, 170), stroke_width=5, stroke_linejoin="round")
    s.path("M104,48 L152,36", stroke="#ffffff", stroke_width=3, opacity=0.35, stroke_linecap="round")
    s.path(sparkle_d(44, 60, 14), fill="#fff4b8")
    s.path(sparkle_d(172, 160, 9), fill="#fff4b8")
    return s


def dc_feather():
    s = Svg(D, D)
    s.open(transform="rotate(-28 96 96)")
    d = "M96,10 C130,40 134,110 100,172 L92,172 C58,110 62,40 96,10 Z"
    s.path(d, fill=s.lin(0, 10, 0, 172, [(0, "#ff9cc6"), (0.5, "#c9a8f5"), (1, "#7fd9d0")]))
    for i in range(9):
        y = 36 + i * 14
        s.path(f"M96,{y + 10} L{72 + i * 0.5},{y - 4} M96,{y + 10} L{120 - i * 0.5},{y - 4}", stroke="#ffffff", stroke_width=1.8,
               opacity=0.55, fill="none")
    s.path("M96,20 L96,186", stroke="#fff4e6", stroke_width=3.5, stroke_linecap="round", fill="none")
    s.path("M70,118 L62,126 M124,86 L132,80", stroke="#ffffff", stroke_width=4, stroke_linecap="round", fill="none", opacity=0.9)
    s.close()
    return s


def dc_moon_stars():
    s = Svg(D, D)
    d = "M110,20 A76,76 0 1 0 172,120 A60,60 0 1 1 110,20 Z"
    s.path(d, fill=gold(s, 20, 20, 170, 170))
    s.path("M98,30 A64,64 0 0 0 40,110", stroke="#ffffff", stroke_width=4, opacity=0.45, fill="none", stroke_linecap="round")
    s.poly(star_pts(128, 70, 20, 9), fill=gold(s, 108, 50, 148, 90), stroke="#f3cc63", stroke_width=3, stroke_linejoin="round")
    s.path(sparkle_d(156, 40, 11), fill="#fff4b8")
    s.path(sparkle_d(150, 104, 8), fill="#fff4b8")
    return s


def dc_sun():
    s = Svg(D, D)
    g = gold(s, 20, 20, 170, 170)
    for k in range(12):
        s.open(transform=f"rotate({k * 30} 96 96)")
        s.path("M90,40 L96,10 L102,40 Z" if k % 2 == 0 else "M92,44 L96,24 L100,44 Z", fill=g, stroke="#f3cc63",
               stroke_width=2, stroke_linejoin="round")
        s.close()
    s.circle(96, 96, 44, fill=g)
    s.circle(96, 96, 36, fill=s.rad(90, 88, 40, [(0, "#fff4b8"), (1, "#f0c255")]))
    s.path("M80,90 Q84,86 88,90 M104,90 Q108,86 112,90 M86,106 Q96,114 106,106", fill="none", stroke="#a8701f", stroke_width=3,
           stroke_linecap="round")
    return s


def dc_blossom():
    s = Svg(D, D)
    for k in range(5):
        s.open(transform=f"rotate({k * 72} 96 96)")
        s.path("M96,92 C70,76 70,36 88,24 L96,34 L104,24 C122,36 122,76 96,92 Z",
               fill=s.lin(0, 24, 0, 92, [(0, "#ffe6f0"), (1, "#ff9cc0")]), stroke="#ff8fb5", stroke_width=1.5)
        s.path("M96,88 L96,48", stroke="#ff7fa8", stroke_width=2, opacity=0.5, fill="none")
        s.close()
    s.circle(96, 96, 12, fill="#ff5d8f")
    for k in range(8):
        a = math.radians(k * 45)
        s.circle(96 + 18 * math.cos(a), 96 + 18 * math.sin(a), 3, fill="#ffd34d")
    return s


def dc_gold_heart():
    s = Svg(D, D)
    g = gold(s, 20, 20, 170, 170)
    s.path(heart_d(96, 100, 72), fill="none", stroke=g, stroke_width=8, stroke_linejoin="round")
    s.path(heart_d(96, 100, 52), fill="none", stroke=g, stroke_width=3.5, stroke_linejoin="round")
    s.path(heart_d(96, 100, 30), fill=s.lin(0, 70, 0, 130, [(0, "#ff8fb5"), (1, "#e0457d")]))
    s.path(sparkle_d(150, 46, 12), fill="#fff4b8")
    return s


def dc_dragonfly():
    s = Svg(D, D)
    wing = s.lin(0, 40, 0, 150, [(0, "#d6f5ff", 0.95), (1, "#b9a8ff", 0.9)])
    for sx in (-1, 1):
        s.ellipse(96 + sx * 44, 70, 46, 15, fill=wing, stroke="#8fa8e8", stroke_width=1.8, transform=f"rotate({sx * -12} {96 + sx * 44} 70)")
        s.ellipse(96 + sx * 40, 100, 40, 12, fill=wing, stroke="#8fa8e8", stroke_width=1.8, transform=f"rotate({sx * 14} {96 + sx * 40} 100)")
    s.path("M96,70 L96,178", stroke="#2c9c8f", stroke_width=9, stroke_linecap="round", fill="none")
    for y in range(96, 176, 12):
        s.path(f"M91,{y} L101,{y}", stroke="#9fe8d8", stroke_width=2, fill="none")
    s.circle(96, 60, 12, fill="#2c9c8f")
    s.circle(90, 56, 5, fill="#1c3a4a")
    s.circle(102, 56, 5, fill="#1c3a4a")
    return s


DECALS = [("swirl", dc_swirl), ("rose", dc_rose), ("snowflake", dc_snowflake), ("fern", dc_leaf),
          ("butterfly", dc_butterfly_line), ("lightning", dc_lightning), ("evileye", dc_evil_eye),
          ("music", dc_music), ("feather", dc_feather), ("moonstars", dc_moon_stars), ("sun", dc_sun),
          ("blossom", dc_blossom), ("goldheart", dc_gold_heart), ("dragonfly", dc_dragonfly)]


def write():
    files = [f().save(f"catalogue/stickers/{i + 1:02d}_{n}.svg") for i, (n, f) in enumerate(STICKERS)]
    files += [f().save(f"catalogue/decals/{i + 1:02d}_{n}.svg") for i, (n, f) in enumerate(DECALS)]
    return files
