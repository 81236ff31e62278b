"""Rounded single-stroke capitals drawn as thick round-capped paths.

nanosvg draws no text, so titles and the logo spell their words with these strokes:
each letter is a few centre-lines in a box 10 units tall, stroked wide (an outline
colour first, then the fill colour narrower) to get friendly bubble lettering.
"""
from svg import fmt

# (advance width, [path data in letter units, y down, cap height 10])
GLYPHS = {
    "A": (6.0, ["M0,10 L3,0 L6,10", "M1.25,6.6 L4.75,6.6"]),
    "B": (5.0, ["M0,10 L0,0 L2.6,0 C4.9,0 4.9,4.8 2.6,4.8 L0,4.8",
                "M0,4.8 L3,4.8 C5.4,4.8 5.4,10 3,10 L0,10"]),
    "C": (5.3, ["M5.1,1.7 C4.3,0.5 3.5,0 2.7,0 C0.9,0 0,2.4 0,5 C0,7.6 0.9,10 2.7,10 C3.5,10 4.3,9.5 5.1,8.3"]),
    "D": (5.3, ["M0,0 L0,10 L2,10 C4.4,10 5.3,7.6 5.3,5 C5.3,2.4 4.4,0 2,0 Z"]),
    "E": (4.4, ["M4.4,0 L0,0 L0,10 L4.4,10", "M0,5 L3.6,5"]),
    "F": (4.4, ["M4.4,0 L0,0 L0,10", "M0,5 L3.6,5"]),
    "G": (5.5, ["M5.1,1.7 C4.3,0.5 3.5,0 2.7,0 C0.9,0 0,2.4 0,5 C0,7.6 0.9,10 2.7,10 "
                "C4.4,10 5.5,8.7 5.5,6.2 L5.5,5.7 L3.3,5.7"]),
    "H": (5.0, ["M0,0 L0,10", "M5,0 L5,10", "M0,5 L5,5"]),
    "I": (0.0, ["M0,0 L0,10"]),
    "K": (4.9, ["M0,0 L0,10", "M4.7,0 L0.3,5.5", "M1.9,3.8 L4.9,10"]),
    "L": (4.3, ["M0,0 L0,10 L4.3,10"]),
    "M": (6.4, ["M0,10 L0,0 L3.2,6.4 L6.4,0 L6.4,10"]),
    "N": (5.0, ["M0,10 L0,0 L5,10 L5,0"]),
    "O": (5.8, ["M2.9,0 C0.9,0 0,2.4 0,5 C0,7.6 0.9,10 2.9,10 C4.9,10 5.8,7.6 5.8,5 C5.8,2.4 4.9,0 2.9,0 Z"]),
    "P": (4.6, ["M0,10 L0,0 L2.6,0 C5.1,0 5.1,5.4 2.6,5.4 L0,5.4"]),
    "Q": (5.8, ["M2.9,0 C0.9,0 0,2.4 0,5 C0,7.6 0.9,10 2.9,10 C4.9,10 5.8,7.6 5.8,5 C5.8,2.4 4.9,0 2.9,0 Z",
                "M3.7,7.4 L5.9,10.2"]),
    "R": (4.9, ["M0,10 L0,0 L2.6,0 C5.1,0 5.1,5.4 2.6,5.4 L0,5.4", "M2.5,5.4 L4.9,10"]),
    "S": (4.9, ["M4.7,1.5 C4.1,0.5 3.3,0 2.4,0 C1.1,0 0.2,1 0.2,2.5 C0.2,5.3 4.9,4.6 4.9,7.4 "
                "C4.9,9 3.8,10 2.4,10 C1.4,10 0.6,9.5 0,8.5"]),
    "T": (5.4, ["M0,0 L5.4,0", "M2.7,0 L2.7,10"]),
    "U": (5.2, ["M0,0 L0,6.6 C0,8.8 1.2,10 2.6,10 C4,10 5.2,8.8 5.2,6.6 L5.2,0"]),
    "V": (5.6, ["M0,0 L2.8,10 L5.6,0"]),
    "W": (7.0, ["M0,0 L1.7,10 L3.5,3.4 L5.3,10 L7,0"]),
    "Y": (5.4, ["M0,0 L2.7,5 L5.4,0", "M2.7,5 L2.7,10"]),
    " ": (2.2, []),
}
GAP = 1.7  # space between letters, in letter units, on top of the stroke width
# Letters whose open side leaves a visible hole next to their neighbour.
KERN = {"L": -1.0, "T": -0.5, "Y": -0.4, "P": -0.2}


def layout(word, weight):
    """Letter paths placed along a line; returns (list of (dx, path)), total width in units."""
    x = weight / 2
    placed = []
    for ch in word:
        adv, paths = GLYPHS[ch]
        for p in paths:
            placed.append((x, p))
        x += adv + weight + GAP + KERN.get(ch, 0.0) if ch != " " else adv
    return placed, x - GAP - weight / 2


def draw_word(svg, word, cx, cy, height, fill="#ffffff", outline="#c2467a", shadow="#7a2550",
              weight=2.3, max_width=None, fill2=None):
    """Bubble lettering centred on (cx, cy); height is the cap height in pixels."""
    placed, width_u = layout(word, weight)
    k = height / 10.0
    if max_width and width_u * k + weight * 2.2 * k > max_width:
        k = max_width / (width_u + weight * 2.2)
    ox = cx - width_u * k / 2
    oy = cy - 5 * k
    d = " ".join(_shift(p, dx) for dx, p in placed)
    t = f"translate({fmt(ox)},{fmt(oy)}) scale({fmt(k)})"
    common = dict(fill="none", stroke_linecap="round", stroke_linejoin="round")
    svg.open(transform=f"translate(0,{fmt(0.55 * k)}) {t}")
    svg.path(d, stroke=shadow, stroke_width=weight + 2.0, stroke_opacity=0.35, **common)
    svg.close()
    svg.open(transform=t)
    svg.path(d, stroke=outline, stroke_width=weight + 1.7, **common)
    if fill2:
        paint = svg.lin(0, 0, 0, 10, [(0, fill), (1, fill2)])
    else:
        paint = fill
    svg.path(d, stroke=paint, stroke_width=weight, **common)
    svg.path(d, stroke="#ffffff", stroke_width=weight * 0.28, stroke_opacity=0.45,
             transform="translate(-0.35,-0.45)", **common)
    svg.close()
    return width_u * k


def _shift(path, dx):
    """Moves a path's absolute coordinates right by dx (only M L C Z commands are used)."""
    res = []
    toks = path.replace(",", " ").split()
    cmd = None
    coord = 0
    for tok in toks:
        if tok[0].isalpha():
            cmd = tok[0]
            res.append(cmd)
            tok = tok[1:]
            coord = 0
            if not tok:
                continue
        v = float(tok)
        if coord % 2 == 0:
            v += dx
        res.append(fmt(v))
        coord += 1
    # join pairs with commas for readability
    out = []
    j = 0
    while j < len(res):
        r = res[j]
        if r.isalpha():
            out.append(r)
            j += 1
        else:
            out.append(f"{res[j]},{res[j + 1]}")
            j += 2
    return " ".join(out)
