"""Hands (four skin tones), their skin masks, the finger close-ups and layout.json.

One geometry serves every skin: the numbers below place the palm, the five fingers and
the nails, and layout.json is computed from the same numbers, so the nail, ring and
bracelet positions always match the drawing.

Picture coordinates: pixels from the top-left, y down. Angles: degrees, 0 = pointing
straight up, positive = turned counter-clockwise on screen.
"""
import json
import math
import os

import nails
from svg import ASSETS, Svg, fmt, mix, poly_d, rot_pt

HAND_W, HAND_H = 900, 1300
FINGER_W, FINGER_H = 700, 1500

SKINS = [  # base skin, the darker tone used for outline and shading, warm flush
    ("#f7d7c4", "#b97a63", "#f3a8a0"),
    ("#eab792", "#a8694a", "#e79a86"),
    ("#c98d64", "#7c4a2e", "#cf7f6c"),
    ("#8d583a", "#472516", "#a35a4c"),
]
HL = 1.0  # strength of the white highlights; darker skins take them softer (set per skin)

# Left hand seen from the back, fingers up, thumb on the right of the picture.
# finger index, base point (knuckle), angle, length base to tip, width at the base
FINGERS = [
    (0, (628, 1004), -38.0, 330, 134),  # thumb
    (1, (584, 664), -8.5, 492, 114),    # index
    (2, (468, 640), -1.5, 545, 120),    # middle
    (3, (351, 652), 5.0, 500, 113),     # ring
    (4, (240, 694), 13.0, 392, 100),    # little
]
TIP_TAPER = 0.92        # tip width / base width
NAIL_OF_TIP = 0.923     # nail canvas width / fingertip width
TIP_IN_CANVAS = 0.325   # fingertip sits this far (of canvas height) below the canvas top
RING_AT = {0: 0.47, 1: 0.27, 2: 0.27, 3: 0.27, 4: 0.28}   # along the finger, from the base
RING_BAND = 224 / 256   # the band of a ring picture spans this share of its width
BRACELET_BAND = 496 / 512
WRIST_Y = 1204

PALM = [  # cubic segments, clockwise from the bottom-left of the wrist
    (300, 1300),
    ((298, 1200), (268, 1122), (236, 1012)),
    ((204, 922), (190, 806), (202, 736)),
    ((212, 676), (262, 640), (334, 624)),
    ((414, 606), (512, 610), (570, 630)),
    ((618, 646), (646, 690), (642, 752)),
    ((638, 800), (628, 842), (632, 880)),
    ((650, 950), (702, 1006), (702, 1070)),
    ((700, 1150), (638, 1222), (622, 1300)),
]


def cubic_points(segments, n=24):
    pts = [segments[0]]
    p0 = segments[0]
    for c1, c2, p3 in segments[1:]:
        for i in range(1, n + 1):
            t = i / n
            u = 1 - t
            pts.append((u ** 3 * p0[0] + 3 * u * u * t * c1[0] + 3 * u * t * t * c2[0] + t ** 3 * p3[0],
                        u ** 3 * p0[1] + 3 * u * u * t * c1[1] + 3 * u * t * t * c2[1] + t ** 3 * p3[1]))
        p0 = p3
    return pts


def palm_d():
    d = f"M{PALM[0][0]},{PALM[0][1]}"
    for c1, c2, p in PALM[1:]:
        d += f" C{c1[0]},{c1[1]} {c2[0]},{c2[1]} {p[0]},{p[1]}"
    return d + " Z"


def span_at(pts, y):
    xs = []
    for i in range(len(pts)):
        (x1, y1), (x2, y2) = pts[i], pts[(i + 1) % len(pts)]
        if (y1 > y) != (y2 > y):
            xs.append(x1 + (y - y1) * (x2 - x1) / (y2 - y1))
    return min(xs), max(xs)


class Finger:
    def __init__(self, index, base, angle, length, width):
        self.index, self.base, self.angle, self.L, self.w = index, base, angle, length, width
        self.wt = width * TIP_TAPER / 2          # half width at the tip
        self.ry = self.wt * 1.06                 # tip roundness
        self.cw = NAIL_OF_TIP * 2 * self.wt      # nail canvas width
        self.ch = self.cw * 4 / 3

    def half_width(self, s):
        """Half width at fraction s of the length from the base (slight knuckle bulge)."""
        hw = self.w / 2 + (self.wt - self.w / 2) * s
        return hw * (1 + 0.035 * math.exp(-((s - 0.5) / 0.08) ** 2))

    def outline(self):
        """Finger polygon in its local frame (base at 0,0, tip at 0,-L)."""
        top = -self.L + self.ry
        n = 20
        left = [(-self.half_width(i / n * (self.L - self.ry) / self.L), -i / n * (self.L - self.ry)) for i in range(n + 1)]
        arc = [(-self.wt * math.cos(math.radians(a)), top - self.ry * math.sin(math.radians(a))) for a in range(6, 175, 6)]
        right = [(-x, y) for x, y in reversed(left)]
        bottom = [(self.w / 2 * math.cos(math.radians(a)), self.w / 2 * 0.7 * math.sin(math.radians(a))) for a in range(10, 171, 10)]
        return left + arc + right + bottom

    def to_picture(self, p):
        x, y = rot_pt(p, -self.angle)
        return (self.base[0] + x, self.base[1] + y)

    def transform(self):
        return f"translate({fmt(float(self.base[0]))},{fmt(float(self.base[1]))}) rotate({fmt(-self.angle)})"

    def canvas_local(self):
        """Centre of the nail canvas in the finger frame."""
        top = -self.L - TIP_IN_CANVAS * self.ch
        return (0.0, top + self.ch / 2)

    def canvas_transform(self):
        """Maps the 300 x 400 nail canvas into the finger frame."""
        cx, cy = self.canvas_local()
        k = self.cw / nails.W
        return f"translate({fmt(cx - self.cw / 2)},{fmt(cy - self.ch / 2)}) scale({fmt(k)})"

    def canvas_to_local(self, p):
        cx, cy = self.canvas_local()
        k = self.cw / nails.W
        return (cx - self.cw / 2 + p[0] * k, cy - self.ch / 2 + p[1] * k)


def fingers():
    return [Finger(*f) for f in FINGERS]


def draw_skin_shapes(s, fs, **style):
    s.path(palm_d(), **style)
    for f in fs:
        s.open(transform=f.transform())
        s.path(poly_d(f.outline()), **style)
        s.close()


def draw_nail_bed(s, f, skin, shade, flush):
    """The natural nail drawn on the finger; every nail shape covers it in the game."""
    bed = nails.common_region()
    nail_pink = mix(skin, "#f6b6b4", 0.45)
    s.open(transform=f.canvas_transform())
    s.path(poly_d(nails.base_curve() + [(25, 300), (275, 300)][::-1]), fill=mix(skin, flush, 0.3), opacity=0.5)
    s.path(poly_d(bed), fill=s.lin(0, 120, 0, 400, [(0, mix(nail_pink, "#ffffff", 0.35)), (1, nail_pink)]),
           stroke=mix(skin, shade, 0.45), stroke_width=7)
    s.ellipse(150, 396, 78, 40, fill="#ffffff", opacity=0.16)
    s.path("M92,200 C82,250 84,300 96,350", fill="none", stroke="#ffffff", stroke_width=16,
           stroke_linecap="round", stroke_opacity=0.45)
    s.close()


def finger_details(s, f, skin, shade):
    """Side shading, a highlight, the knuckle creases and a warm fingertip."""
    L = f.L
    line = dict(fill="none", stroke=shade, stroke_linecap="round")
    # side shading: strokes inside the finger edges, fading out towards the palm
    g = s.lin(0, -0.14 * L, 0, -0.3 * L, [(0, shade, 0), (1, shade, 0.3)])
    inset = 10
    pts = [(x * (1 - inset * 2 / f.w), y) for x, y in f.outline()]
    left = [p for p in pts if p[0] < 0 and p[1] < -0.1 * L]
    right = [p for p in pts if p[0] > 0 and p[1] < -0.1 * L]
    tip = [p for p in pts if p[1] <= -L + f.ry]
    s.path(poly_d(sorted(left, key=lambda p: -p[1]), close=False), stroke=g, stroke_width=15,
           fill="none", stroke_linecap="round", stroke_linejoin="round")
    s.path(poly_d(sorted(right, key=lambda p: -p[1]), close=False), stroke=g, stroke_width=12,
           fill="none", stroke_linecap="round", stroke_linejoin="round", opacity=0.6)
    # highlight along the top of the finger
    s.path(f"M{fmt(-f.w*0.16)},{fmt(-0.2*L)} C{fmt(-f.w*0.2)},{fmt(-0.5*L)} {fmt(-f.w*0.18)},{fmt(-0.75*L)} {fmt(-f.wt*0.45)},{fmt(-0.86*L)}",
           fill="none", stroke=s.lin(0, -0.2 * L, 0, -0.9 * L, [(0, "#ffffff", 0), (0.4, "#ffffff", 0.28 * HL), (1, "#ffffff", 0.05)]),
           stroke_width=f.w * 0.16, stroke_linecap="round")
    # knuckle creases: middle joint (three small arcs) and end joint (two)
    for s_, n, wid in ((0.48, 3, 0.34), (0.745, 2, 0.26)):
        if f.index == 0:
            s_ = {0.48: 0.62, 0.745: 0.8}[s_]
            n = 2
        y0 = -s_ * L
        for k in range(n):
            y = y0 + (k - (n - 1) / 2) * 9
            hw = f.w * wid * (1 - 0.15 * abs(k - (n - 1) / 2))
            s.path(f"M{fmt(-hw)},{fmt(y+3)} Q0,{fmt(y-5)} {fmt(hw)},{fmt(y+3)}", stroke_width=3.2,
                   stroke_opacity=0.32 if k != (n - 1) / 2 else 0.42, **line)
    # warm fingertip
    s.ellipse(0, -L + f.ry * 0.9, f.wt * 0.9, f.ry * 1.3, fill=s.rad(0, -L + f.ry, f.wt * 1.2, [(0, "#ff9a8a", 0.16), (1, "#ff9a8a", 0)]))


def palm_details(s, fs, skin, shade):
    pts = cubic_points(PALM)
    # soft edges of the palm
    s.path(palm_d(), fill=s.lin(190, 0, 690, 0, [(0, shade, 0.3), (0.17, shade, 0.0), (0.8, shade, 0.0), (1, shade, 0.26)]))
    s.path(palm_d(), fill=s.lin(0, 1150, 0, 1300, [(0, shade, 0), (1, shade, 0.18)]))
    # tendons: faint light lines from each knuckle towards the wrist
    for f in fs[1:]:
        bx, by = f.base
        s.path(f"M{fmt(bx)},{fmt(by + 30)} Q{fmt((bx + 462) / 2 + (bx - 462) * 0.25)},{fmt(by + 230)} {fmt(462 + (bx - 462) * 0.35)},{fmt(1160)}",
               fill="none", stroke=s.lin(0, by + 30, 0, 1160, [(0, "#ffffff", 0), (0.3, "#ffffff", 0.07 * HL), (0.7, "#ffffff", 0.05 * HL), (1, "#ffffff", 0)]),
               stroke_width=18, stroke_linecap="round")
    # knuckle bumps
    for f in fs[1:]:
        cx, cy = f.to_picture((0, -8))
        s.ellipse(0, 0, f.w * 0.34, f.w * 0.22, transform=f"translate({fmt(cx)},{fmt(cy)}) rotate({fmt(-f.angle)})",
                  fill=s.rad(0, 0, f.w * 0.34, [(0, "#ffffff", 0.2 * HL), (1, "#ffffff", 0)]))
        cx, cy = f.to_picture((0, 26))
        s.path(f"M{fmt(cx - f.w*0.22)},{fmt(cy)} Q{fmt(cx)},{fmt(cy + 10)} {fmt(cx + f.w*0.22)},{fmt(cy)}",
               fill="none", stroke=shade, stroke_width=3, stroke_opacity=0.18, stroke_linecap="round",
               transform=f"rotate({fmt(-f.angle)} {fmt(cx)} {fmt(cy)})")
    # a soft light on the back of the hand
    s.ellipse(430, 860, 150, 190, fill=s.rad(430, 860, 190, [(0, "#ffffff", 0.16 * HL), (1, "#ffffff", 0)]))


def hand_svg(skin, shade, flush):
    s = Svg(HAND_W, HAND_H)
    fs = fingers()
    # soft drop shadow: a few widened copies of the silhouette
    s.open(transform="translate(10,14)")
    for wdt, op in ((34, 0.035), (20, 0.045), (8, 0.06)):
        draw_skin_shapes(s, fs, fill="#5a3040", fill_opacity=op, stroke="#5a3040", stroke_opacity=op, stroke_width=wdt,
                         stroke_linejoin="round")
    s.close()
    outline = mix(skin, shade, 0.72)
    draw_skin_shapes(s, fs, fill=outline, stroke=outline, stroke_width=8, stroke_linejoin="round")
    draw_skin_shapes(s, fs, fill=skin)
    palm_details(s, fs, skin, shade)
    for f in fs:
        s.open(transform=f.transform())
        finger_details(s, f, skin, shade)
        draw_nail_bed(s, f, skin, shade, flush)
        s.close()
    return s


def mask_svg():
    """Opaque exactly on the skin; the nail area (any shape) of every finger is left out."""
    s = Svg(HAND_W, HAND_H)
    fs = fingers()
    s.path(palm_d(), fill="#ffffff")
    hole_canvas = nails.any_region()
    for f in fs:
        body = f.outline()
        hole = [f.canvas_to_local(p) for p in hole_canvas]
        hole = nails.clip(hole, nails.hull(body))
        s.open(transform=f.transform())
        s.path(poly_d(body) + " " + poly_d(list(reversed(hole))), fill="#ffffff", fill_rule="evenodd")
        s.close()
    return s


def finger_closeup():
    """The single finger of the nail scene, as a Finger scaled up and standing upright."""
    cw = 480.0
    tip_w = cw / NAIL_OF_TIP
    ch = cw * 4 / 3
    cx, cy = FINGER_W / 2, 140 + ch / 2
    tip_y = cy - ch / 2 + TIP_IN_CANVAS * ch
    length = FINGER_H + 260 - tip_y
    f = Finger(2, (cx, FINGER_H + 260), 0.0, length, tip_w / TIP_TAPER)
    # the close-up keeps the hand's nail proportions; only knuckle positions differ
    return f, {"x": round(cx, 1), "y": round(cy, 1), "width": round(cw, 1), "height": round(ch, 1), "rotation": 0.0}


def finger_svg(skin, shade, flush):
    f, _ = finger_closeup()
    s = Svg(FINGER_W, FINGER_H)
    outline = mix(skin, shade, 0.72)
    L = f.L
    s.open(transform=f.transform())
    s.open(transform="translate(14,18)")
    for wdt, op in ((60, 0.03), (34, 0.04), (14, 0.05)):
        s.path(poly_d(f.outline()), fill="#5a3040", fill_opacity=op, stroke="#5a3040", stroke_opacity=op,
               stroke_width=wdt, stroke_linejoin="round")
    s.close()
    s.path(poly_d(f.outline()), fill=mix(skin, "#ffffff", 0.04), stroke=outline, stroke_width=14, stroke_linejoin="round")
    line = dict(fill="none", stroke=shade, stroke_linecap="round")
    s.path(poly_d(f.outline()), fill=s.lin(-f.w / 2, 0, f.w / 2, 0, [(0, shade, 0.32), (0.2, shade, 0.0), (0.8, shade, 0.0), (1, shade, 0.24)]))
    s.path(poly_d(f.outline()), fill=s.lin(0, -L, 0, -L + 700, [(0, shade, 0.0), (1, shade, 0.0)]))
    s.path(f"M{fmt(-f.w*0.2)},{fmt(-150)} C{fmt(-f.w*0.24)},{fmt(-700)} {fmt(-f.w*0.22)},{fmt(-L+400)} {fmt(-f.wt*0.5)},{fmt(-L+160)}",
           fill="none", stroke=s.lin(0, -100, 0, -L + 150, [(0, "#ffffff", 0), (0.5, "#ffffff", 0.22), (1, "#ffffff", 0.04)]),
           stroke_width=f.w * 0.14, stroke_linecap="round")
    s.ellipse(0, -L + f.ry * 0.9, f.wt * 0.9, f.ry * 1.3, fill=s.rad(0, -L + f.ry, f.wt * 1.2, [(0, "#ff9a8a", 0.15), (1, "#ff9a8a", 0)]))
    # end-joint creases
    y0 = -L + 1.2 * 2 * f.wt
    for k, (hw, op) in enumerate(((0.28, 0.3), (0.34, 0.42), (0.27, 0.3))):
        y = y0 + (k - 1) * 26
        s.path(f"M{fmt(-f.w*hw)},{fmt(y+9)} Q0,{fmt(y-14)} {fmt(f.w*hw)},{fmt(y+9)}", stroke_width=6,
               stroke_opacity=op, **line)
    # small lines of the skin near the cuticle
    draw_nail_bed(s, f, skin, shade, flush)
    s.close()
    return s


def layout():
    fs = fingers()
    hand_pts = cubic_points(PALM)
    nails_out, rings = [], []
    for f in fs:
        cx, cy = f.to_picture(f.canvas_local())
        nails_out.append({"finger": f.index, "x": round(cx, 1), "y": round(cy, 1), "rotation": f.angle,
                          "width": round(f.cw, 1), "height": round(f.ch, 1)})
        sr = RING_AT[f.index]
        rx, ry = f.to_picture((0, -sr * f.L))
        rings.append({"finger": f.index, "x": round(rx, 1), "y": round(ry, 1), "rotation": f.angle,
                      "width": round(2 * f.half_width(sr) / RING_BAND, 1)})
    x0, x1 = span_at(hand_pts, WRIST_Y)
    _, canvas = finger_closeup()
    return {
        "about": "Nail, ring and wrist places on hand_<N>.svg and the nail canvas on finger_<N>.svg, "
                 "the same for every skin N. Pixels from the top-left of the picture (SVG coordinates, "
                 "y down); rotation in degrees, 0 = pointing straight up, positive = counter-clockwise. "
                 "Finger order: 0 thumb, 1 index, 2 middle, 3 ring, 4 little. "
                 "nails: the rectangle of the 300 x 400 nail canvas (width:height = 3:4), tip towards the rotation. "
                 "rings: where a ring picture (256 x 256) sits, drawn width x width; its band spans 224/256 of it, "
                 "so it wraps the finger. wrist: where a bracelet picture (512 x 256) sits, drawn width x width/2; "
                 "its band spans 496/512 of it. finger.canvas: the nail canvas on finger_<N>.svg, unrotated.",
        "skins": len(SKINS),
        "hand": {
            "size": [HAND_W, HAND_H],
            "nails": nails_out,
            "rings": rings,
            "wrist": {"x": round((x0 + x1) / 2, 1), "y": float(WRIST_Y), "rotation": 0.0,
                      "width": round((x1 - x0 + 14) / BRACELET_BAND, 1)},
        },
        "finger": {"size": [FINGER_W, FINGER_H], "canvas": canvas},
    }


def write_all():
    files = []
    global HL
    for n, (skin, shade, flush) in enumerate(SKINS):
        HL = (1.0, 0.9, 0.7, 0.5)[n]
        files.append(hand_svg(skin, shade, flush).save(f"hands/hand_{n}.svg"))
        files.append(mask_svg().save(f"hands/hand_{n}_skin.svg"))
        files.append(finger_svg(skin, shade, flush).save(f"hands/finger_{n}.svg"))
    with open(os.path.join(ASSETS, "hands", "layout.json"), "w") as fh:
        json.dump(layout(), fh, indent=2)
        fh.write("\n")
    return files
