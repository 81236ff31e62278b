"""Tattoos: 160 x 160 small line-art motifs in soft dark ink on transparent ground.

Each motif is drawn twice: first as a light halo (every line and dot widened, in a pale
cream), then in ink on top, so the line art reads on the darkest skin as on the lightest."""
import math
from svg import Svg, heart_d, star_pts, sparkle_d, poly_d, fmt

T = 160
INK = "#2d2a40"
HALO = "#fff4ec"
HALO_WIDTH = 7.0     # added to every line, and drawn round every filled dot
HALO_OPACITY = 0.7


class Halo(Svg):
    """Draws what it is given as the light rim round it: pale, wider, soft."""

    def add(self, tag, **kw):
        filled = kw.get("fill", "none") != "none"
        kw["stroke_width"] = float(kw.get("stroke_width", 0)) + HALO_WIDTH
        kw["stroke"] = HALO
        kw["stroke_linecap"] = "round"
        kw["stroke_linejoin"] = "round"
        kw["fill"] = HALO if filled else "none"
        for key in ("opacity", "stroke_opacity", "fill_opacity"):
            kw.pop(key, None)
        kw["opacity"] = HALO_OPACITY
        super().add(tag, **kw)


def ink(s, d, w=5.0, **kw):
    s.path(d, fill="none", stroke=INK, stroke_width=w, stroke_linecap="round", stroke_linejoin="round", stroke_opacity=0.9, **kw)


def dot(s, x, y, r=3.2):
    s.circle(x, y, r, fill=INK, opacity=0.9)


def t_heart(s):
    ink(s, heart_d(80, 84, 56))
    ink(s, heart_d(80, 84, 20), 4)
    for x, y in ((30, 30), (134, 40), (126, 130)):
        s.path(sparkle_d(x, y, 9), fill=INK, opacity=0.85)


def t_star(s):
    ink(s, poly_d(star_pts(80, 84, 60, 26)))
    ink(s, poly_d(star_pts(80, 84, 22, 10)), 3)
    for x, y in ((24, 30), (140, 126), (136, 30)):
        dot(s, x, y)


def t_moon(s):
    ink(s, "M92,18 A64,64 0 1 0 146,104 A50,50 0 1 1 92,18 Z")
    s.path(sparkle_d(118, 50, 14), fill=INK, opacity=0.9)
    dot(s, 132, 80, 3)
    dot(s, 104, 78, 2.4)


def t_butterfly(s):
    for sx in (-1, 1):
        ink(s, f"M80,74 C{80 + sx * 12},34 {80 + sx * 66},16 {80 + sx * 62},54 C{80 + sx * 60},72 {80 + sx * 32},78 80,78", 4.5)
        ink(s, f"M80,82 C{80 + sx * 30},84 {80 + sx * 54},98 {80 + sx * 44},124 C{80 + sx * 36},140 {80 + sx * 10},118 80,86", 4.5)
        dot(s, 80 + sx * 40, 52, 4)
    ink(s, "M80,60 L80,118", 6)
    ink(s, "M78,60 Q70,40 60,36 M82,60 Q90,40 100,36", 3)


def t_rose(s):
    ink(s, "M80,64 C66,64 60,52 68,44 C76,36 92,38 94,50 C96,62 84,66 78,58 C74,52 80,46 86,50", 4)
    ink(s, "M56,48 C50,70 64,88 80,88 C96,88 110,70 104,48", 4.5)
    ink(s, "M58,52 C40,40 50,26 64,30 M102,52 C120,40 110,26 96,30", 4)
    ink(s, "M80,88 C80,110 76,128 70,148", 4.5)
    ink(s, "M78,112 C92,100 108,104 112,112 C100,120 88,118 78,112 Z", 3.5)
    ink(s, "M74,128 C62,118 48,120 44,128 C56,136 66,134 74,128 Z", 3.5)


def t_infinity(s):
    ink(s, "M80,80 C64,56 28,56 28,80 C28,104 64,104 80,80 C96,56 132,56 132,80 C132,104 96,104 80,80 Z", 5)
    s.path(heart_d(118, 62, 11), fill=INK, opacity=0.9)


def t_wave(s):
    ink(s, "M14,116 C30,106 40,120 56,112 C60,82 84,58 112,62 C138,66 146,94 128,104 C114,112 100,100 108,88 "
           "C112,82 120,84 120,90", 5)
    ink(s, "M56,112 C72,104 84,118 100,112 C116,106 126,118 146,114", 4.5)
    ink(s, "M24,134 C44,126 56,140 76,132 C96,124 110,138 136,132", 4)


def t_arrow(s):
    ink(s, "M22,138 L138,22", 4.5)
    ink(s, "M138,22 L112,28 M138,22 L132,48", 5)
    for k in range(3):
        x, y = 30 + k * 10, 130 - k * 10
        ink(s, f"M{x},{y} L{x - 16},{y - 4} M{x},{y} L{x + 4},{y + 16}", 3.5)


def t_anchor(s):
    ink(s, "M80,44 L80,136", 6)
    s.circle(80, 32, 11, fill="none", stroke=INK, stroke_width=5, stroke_opacity=0.9)
    ink(s, "M56,62 L104,62", 5)
    ink(s, "M30,100 C34,128 56,140 80,140 C104,140 126,128 130,100", 5)
    ink(s, "M22,108 L30,96 L40,106 M138,108 L130,96 L120,106", 4.5)


def t_feather(s):
    s.open(transform="rotate(35 80 80)")
    ink(s, "M80,12 C112,40 114,104 84,150 L76,150 C46,104 48,40 80,12 Z", 4)
    ink(s, "M80,24 L80,160", 3.5)
    for k in range(7):
        y = 40 + k * 15
        ink(s, f"M80,{y + 10} L{60 + k},{y - 2} M80,{y + 10} L{100 - k},{y - 2}", 2.2)
    s.close()


def t_swallow(s):
    d = ("M24,70 C50,66 66,72 76,80 C82,66 92,56 106,54 C114,46 126,44 134,48 C126,50 120,56 118,60 "
         "C114,76 104,90 88,96 L120,126 L100,124 L112,146 L78,110 C60,106 44,92 24,70 Z")
    s.path(d, fill=INK, opacity=0.88)
    s.circle(118, 54, 2.4, fill="#ffffff")


def t_paws(s):
    for cx, cy, k in ((58, 108, 1.0), (108, 54, 0.85)):
        s.ellipse(cx, cy, 18 * k, 15 * k, fill=INK, opacity=0.9)
        for dx, dy in ((-20, -18), (-7, -27), (7, -27), (20, -18)):
            s.ellipse(cx + dx * k, cy + dy * k, 6.5 * k, 8 * k, fill=INK, opacity=0.9)


def t_music(s):
    ink(s, "M52,118 L52,36 L120,22 L120,104", 5)
    ink(s, "M52,50 L120,36", 5)
    s.ellipse(40, 120, 14, 10, fill=INK, opacity=0.9, transform="rotate(-20 40 120)")
    s.ellipse(108, 106, 14, 10, fill=INK, opacity=0.9, transform="rotate(-20 108 106)")
    s.path(sparkle_d(140, 136, 9), fill=INK, opacity=0.85)


def t_sun(s):
    s.circle(80, 80, 28, fill="none", stroke=INK, stroke_width=5, stroke_opacity=0.9)
    dot(s, 80, 80, 5)
    for k in range(12):
        a = math.radians(k * 30)
        r0, r1 = 40, (64 if k % 2 == 0 else 54)
        ink(s, f"M{fmt(80 + r0 * math.cos(a))},{fmt(80 + r0 * math.sin(a))} L{fmt(80 + r1 * math.cos(a))},{fmt(80 + r1 * math.sin(a))}", 4.5)


def t_mountains(s):
    ink(s, "M14,126 L58,56 L80,88 L102,48 L146,126 Z", 5)
    ink(s, "M50,70 L58,78 L66,70 M94,62 L102,70 L110,62", 3.5)
    s.circle(124, 34, 10, fill="none", stroke=INK, stroke_width=4, stroke_opacity=0.9)
    ink(s, "M30,142 L130,142", 4)


TATTOOS = [("heart", t_heart), ("star", t_star), ("moon", t_moon), ("butterfly", t_butterfly), ("rose", t_rose),
           ("infinity", t_infinity), ("wave", t_wave), ("arrow", t_arrow), ("anchor", t_anchor), ("feather", t_feather),
           ("swallow", t_swallow), ("paws", t_paws), ("music", t_music), ("sun", t_sun), ("mountains", t_mountains)]


def write():
    files = []
    for i, (name, f) in enumerate(TATTOOS):
        s = Halo(T, T)
        f(s)
        halo = s.body
        s = Svg(T, T)
        f(s)
        s.body = halo + s.body
        files.append(s.save(f"catalogue/tattoos/{i + 1:02d}_{name}.svg"))
    return files
