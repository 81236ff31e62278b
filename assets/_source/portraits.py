"""The clients who bring requests: eight round portraits in the game's soft, glossy style.

Each is a face with its own skin, hair style and colour, top and one small accessory, on a
pastel disc with a white rim, so that they read at the size of a card's corner.
"""
import math

from svg import Svg, darken, lighten

SIZE = 320
C = SIZE / 2

# name, skin, hair colour, hair style, top colour, disc colour, accessory
CLIENTS = [
    ("Mia", "#f6d2bd", "#6b3b22", "bob", "#ff8fb8", "#ffe3ef", "bow"),
    ("Amara", "#8d5a3b", "#231613", "puff", "#7fd6b5", "#dff7ee", "hoops"),
    ("Lena", "#f3cfb4", "#e7b458", "long", "#9fb8ff", "#e5ecff", "none"),
    ("Priya", "#c08a64", "#1f1410", "braid", "#ffb45e", "#fff0dc", "studs"),
    ("Hana", "#f1d0b2", "#2a201d", "bun", "#c6a2f2", "#f1e6ff", "glasses"),
    ("Sofia", "#dba27e", "#4a2a1c", "wavy", "#ff7a7a", "#ffe6e3", "hoops"),
    ("Zoe", "#5e3a26", "#140d0b", "curls", "#ffd451", "#fff6d6", "bow"),
    ("Nora", "#fadfcd", "#b5542d", "pixie", "#6fc3ef", "#e0f3fc", "studs"),
]


def hair_back(s, style, hair):
    dark = darken(hair, 0.15)
    if style == "long":
        s.path("M86,150 C80,230 92,270 110,292 L210,292 C228,270 240,230 234,150 Z", fill=dark)
    elif style == "wavy":
        s.path("M82,150 C70,200 84,230 76,262 C96,280 120,270 124,292 L196,292 C200,270 224,280 244,262 "
               "C236,230 250,200 238,150 Z", fill=dark)
    elif style == "braid":
        for i in range(5):
            s.ellipse(226 + (i % 2) * 4, 190 + i * 22, 16, 14, fill=dark if i % 2 else hair)
    elif style == "puff":
        s.circle(C, 104, 76, fill=hair)
        for a, r in ((200, 26), (240, 24), (270, 24), (300, 24), (340, 26)):
            s.circle(C + 62 * math.cos(math.radians(a)), 104 + 44 * math.sin(math.radians(a)), r, fill=hair)
    elif style == "curls":
        for i in range(14):
            a = math.radians(180 + i * 180 / 13)
            s.circle(C + 84 * math.cos(a), 150 + 84 * math.sin(a), 28, fill=hair)
        for y in (160, 196, 230):
            s.circle(C - 88, y, 24, fill=hair)
            s.circle(C + 88, y, 24, fill=hair)
    elif style == "bun":
        s.circle(C, 56, 34, fill=hair)
        s.circle(C - 8, 48, 10, fill=lighten(hair, 0.18), opacity=0.5)


def hair_front(s, style, hair):
    shine = lighten(hair, 0.3)
    if style in ("bob", "long", "wavy", "braid"):
        s.path("M88,160 C84,96 120,66 160,66 C200,66 236,96 232,160 C214,128 190,106 150,104 "
               "C126,110 104,130 88,160 Z", fill=hair)
        if style == "bob":
            s.path("M88,150 C84,190 90,214 104,228 L112,170 Z", fill=hair)
            s.path("M232,150 C236,190 230,214 216,228 L208,170 Z", fill=hair)
    elif style == "bun":
        s.path("M92,156 C88,100 122,74 160,74 C198,74 232,100 228,156 C208,122 186,110 160,110 "
               "C134,110 112,122 92,156 Z", fill=hair)
    elif style == "pixie":
        s.path("M90,158 C82,94 124,62 166,66 C210,70 238,104 230,150 C214,116 178,96 140,112 "
               "C120,122 104,138 90,158 Z", fill=hair)
    elif style in ("puff", "curls"):
        s.path("M100,140 C110,104 134,92 160,92 C186,92 210,104 220,140 C200,124 180,118 160,118 "
               "C140,118 120,124 100,140 Z", fill=hair)
    s.path("M120,92 C136,80 160,76 178,80", fill="none", stroke=shine, stroke_width=7,
           stroke_linecap="round", stroke_opacity=0.55)


def face(s, skin):
    shade = darken(skin, 0.12)
    s.rect(C - 22, 200, 44, 50, fill=shade)                      # neck
    s.ellipse(C, 160, 66, 76, fill=skin)
    s.ellipse(C - 66, 166, 11, 16, fill=skin)                     # ears
    s.ellipse(C + 66, 166, 11, 16, fill=skin)
    for x in (C - 25, C + 25):
        s.ellipse(x, 162, 8, 11, fill="#3a2630")
        s.circle(x + 3, 158, 3, fill="#ffffff")
        s.path(f"M{x - 12},146 Q{x},138 {x + 12},146", fill="none", stroke="#3a2630", stroke_width=4,
               stroke_linecap="round", stroke_opacity=0.7)
    s.ellipse(C - 40, 186, 13, 8, fill="#ff7fa8", opacity=0.35)  # blush
    s.ellipse(C + 40, 186, 13, 8, fill="#ff7fa8", opacity=0.35)
    s.path(f"M{C - 16},196 Q{C},212 {C + 16},196", fill="none", stroke="#b2405f", stroke_width=5,
           stroke_linecap="round")


def accessory(s, kind, top):
    if kind == "bow":
        s.path("M196,88 L226,70 L224,108 Z", fill="#ff5fa2")
        s.path("M196,88 L168,66 L172,104 Z", fill="#ff5fa2")
        s.circle(197, 88, 9, fill="#ff8fc0")
    elif kind == "hoops":
        for x in (C - 68, C + 68):
            s.circle(x, 194, 12, fill="none", stroke="#f2c24f", stroke_width=5)
    elif kind == "studs":
        for x in (C - 68, C + 68):
            s.circle(x, 182, 6, fill="#ffffff", stroke="#b8c7ff", stroke_width=2)
    elif kind == "glasses":
        for x in (C - 25, C + 25):
            s.circle(x, 162, 20, fill="#ffffff", fill_opacity=0.15, stroke="#7a4ea8", stroke_width=5)
        s.path(f"M{C - 5},160 L{C + 5},160", stroke="#7a4ea8", stroke_width=5)


def write_cards():
    """The showcase's request card: a soft white banner with a rose rim and a drop shadow for
    the client and her request, and a slim strip of the same for her words under the nails."""
    out = []
    for name, w, h, r in (("request_banner", 600, 160, 48), ("request_strip", 920, 84, 38)):
        s = Svg(w, h)
        s.rect(6, 10, w - 12, h - 14, rx=r, fill="#5a2a4a", opacity=0.16)
        s.rect(6, 4, w - 12, h - 14, rx=r, fill=s.lin(0, 4, 0, h - 10, [(0, "#ffffff"), (1, "#fff1f7")]),
               stroke="#ffb3d1", stroke_width=5)
        out.append(s.save(f"ui/panels/{name}.svg"))
    return out


def write():
    write_cards()
    written = []
    for i, (name, skin, hair, style, top, disc, extra) in enumerate(CLIENTS):
        s = Svg(SIZE, SIZE)
        s.circle(C, C + 6, 152, fill="#5a2a4a", opacity=0.12)
        s.circle(C, C, 152, fill=s.lin(0, 8, 0, 312, [(0, lighten(disc, 0.4)), (1, disc)]))
        hair_back(s, style, hair)
        # shoulders, ending on the disc's rim (the reader has no clipping)
        s.path("M52,262 C70,244 112,234 160,234 C208,234 250,244 268,262 A152,152 0 0 1 52,262 Z",
               fill=s.lin(0, 234, 0, 312, [(0, lighten(top, 0.2)), (1, top)]))
        face(s, skin)
        hair_front(s, style, hair)
        accessory(s, extra, top)
        s.circle(C, C, 150, fill="none", stroke="#ffffff", stroke_width=10)
        written.append(s.save(f"ui/clients/client_{i}.svg"))
    return written


if __name__ == "__main__":
    write()
