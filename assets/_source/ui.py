"""Interface pictures: logo, titles, buttons and icons, pop-up frames, bars and controls.

Reference resolution 1080 x 1920 portrait. Round buttons are 160 x 160 (small ones
120 x 120, the play button 280 x 280); text is never drawn here (the game writes labels
with DejaVu Sans), except the bubble-letter words of the logo, the titles and "OK".
"""
import math
import letters
from svg import Svg, heart_d, star_pts, sparkle_d, poly_d, rrect_d, circle_d, fmt, mix, lighten, darken, seeded

PINK, LAV, MINT, SKY, PEACH, YELLOW, CORAL, GREEN = ("#ff7eb3", "#a98bf0", "#4fcfa6", "#5fb4f5", "#ff9f6e",
                                                    "#ffc23c", "#ff6b7a", "#5cc97b")
PLUM = "#7a3a6a"


# ---------- round buttons ----------
def round_button(size, colour):
    s = Svg(size, size)
    c, r = size / 2, size * 0.45
    s.circle(c, c + size * 0.035, r, fill="#5a2a4a", opacity=0.18)
    s.circle(c, c + size * 0.02, r, fill=darken(colour, 0.25))
    s.circle(c, c, r, fill=s.lin(0, c - r, 0, c + r, [(0, lighten(colour, 0.35)), (1, colour)]))
    s.circle(c, c, r, fill="none", stroke="#ffffff", stroke_width=size * 0.025, stroke_opacity=0.7)
    s.path(f"M{fmt(c - r * 0.62)},{fmt(c - r * 0.45)} A{fmt(r * 0.78)},{fmt(r * 0.78)} 0 0 1 {fmt(c + r * 0.3)},{fmt(c - r * 0.74)}",
           fill="none", stroke="#ffffff", stroke_width=size * 0.045, stroke_linecap="round", stroke_opacity=0.55)
    return s


def glyph_group(s, size):
    """Icons are drawn in a 160-unit frame; this maps them onto the button with a soft shadow."""
    k = size / 160
    return k


def icon(s, size, draw, colour):
    k = size / 160
    s.open(transform=f"translate(0,{fmt(3 * k)}) scale({fmt(k)})")
    draw(s, "#000000", 0.16, colour)
    s.close()
    s.open(transform=f"scale({fmt(k)})")
    draw(s, "#ffffff", 1.0, colour)
    s.close()


def W(s, d, col, op, w=11):
    s.path(d, fill="none", stroke=col, stroke_opacity=op, stroke_width=w, stroke_linecap="round", stroke_linejoin="round")


def F(s, d, col, op, **kw):
    s.path(d, fill=col, fill_opacity=op, **kw)


def g_back(s, c, op, bg):
    W(s, "M112,80 L52,80 M76,54 L50,80 L76,106", c, op, 13)


def g_next(s, c, op, bg):
    W(s, "M48,80 L108,80 M84,54 L110,80 L84,106", c, op, 13)


def g_prev_chev(s, c, op, bg):
    W(s, "M92,48 L60,80 L92,112", c, op, 15)


def g_next_chev(s, c, op, bg):
    W(s, "M68,48 L100,80 L68,112", c, op, 15)


def g_home(s, c, op, bg):
    F(s, "M80,40 L120,76 L110,76 L110,118 L50,118 L50,76 L40,76 Z", c, op, stroke=c, stroke_opacity=op, stroke_width=8,
      stroke_linejoin="round")
    if op == 1:
        s.rect(71, 90, 18, 28, rx=5, fill=bg)


def g_undo(s, c, op, bg):
    W(s, "M56,70 L104,70 C122,70 124,112 104,112 L78,112", c, op, 12)
    W(s, "M72,50 L52,70 L72,90", c, op, 12)


def g_redo(s, c, op, bg):
    W(s, "M104,70 L56,70 C38,70 36,112 56,112 L82,112", c, op, 12)
    W(s, "M88,50 L108,70 L88,90", c, op, 12)


def g_reset(s, c, op, bg):
    # an eraser wiping: back to the bare nail
    s.open(transform="rotate(-35 80 80)")
    F(s, rrect_d(44, 60, 72, 40, 10), c, op)
    if op == 1:
        s.rect(44, 60, 26, 40, fill=bg, opacity=0.55)
    s.close()
    W(s, "M48,122 L116,122", c, op, 8)


def g_restart(s, c, op, bg):
    W(s, "M112,84 A32,32 0 1 1 100,56", c, op, 12)
    F(s, "M92,38 L118,50 L98,70 Z", c, op, stroke=c, stroke_opacity=op, stroke_width=5, stroke_linejoin="round")


def g_camera(s, c, op, bg):
    F(s, "M40,62 Q40,54 48,54 L62,54 L70,44 L90,44 L98,54 L112,54 Q120,54 120,62 L120,110 Q120,118 112,118 L48,118 Q40,118 40,110 Z",
      c, op)
    if op == 1:
        s.circle(80, 85, 22, fill=bg)
        s.circle(80, 85, 13, fill="#ffffff")
        s.circle(106, 66, 5, fill=bg)


def g_share(s, c, op, bg):
    W(s, "M58,80 L102,54 M58,80 L102,106", c, op, 9)
    for x, y in ((56, 80), (104, 52), (104, 108)):
        s.circle(x, y, 15, fill=c, fill_opacity=op)


def g_copy(s, c, op, bg):
    # two nails, the second a copy of the first
    nail = "M0,-34 C18,-34 24,-16 24,0 L24,26 C24,36 16,40 0,40 C-16,40 -24,36 -24,26 L-24,0 C-24,-16 -18,-34 0,-34 Z"
    s.open(transform="translate(64,76) rotate(-12)")
    F(s, nail, c, op, stroke=c, stroke_opacity=op, stroke_width=5)
    s.close()
    s.open(transform="translate(98,86) rotate(12)")
    F(s, nail, c, op, stroke=bg if op == 1 else c, stroke_opacity=op, stroke_width=7)
    s.close()
    if op == 1:
        s.path(heart_d(98, 84, 10), fill=bg)


def g_speaker(s, c, op):
    F(s, "M40,66 L58,66 L82,44 L82,116 L58,94 L40,94 Z", c, op, stroke=c, stroke_opacity=op, stroke_width=6, stroke_linejoin="round")


def g_sound_on(s, c, op, bg):
    g_speaker(s, c, op)
    W(s, "M96,64 Q106,80 96,96", c, op, 9)
    W(s, "M108,52 Q126,80 108,108", c, op, 9)


def g_sound_off(s, c, op, bg):
    g_speaker(s, c, op)
    W(s, "M98,66 L124,94 M124,66 L98,94", c, op, 9)


def g_palette(s, c, op, bg):
    F(s, "M80,36 C112,36 128,58 126,80 C124,98 108,98 100,96 C90,94 86,104 92,112 C98,122 90,128 78,126 C50,124 34,104 34,80 C34,56 54,36 80,36 Z",
      c, op)
    if op == 1:
        for (x, y), col in zip(((58, 64), (78, 52), (100, 60), (54, 90)), ("#ff5c8a", "#ffc23c", "#4fb4f5", "#5cc97b")):
            s.circle(x, y, 8.5, fill=col)


def g_glitter(s, c, op, bg):
    # a polish bottle with sparkles
    F(s, rrect_d(66, 30, 28, 34, 6), c, op)
    F(s, "M52,72 Q52,62 62,62 L98,62 Q108,62 108,72 L108,116 Q108,126 98,126 L62,126 Q52,126 52,116 Z", c, op)
    if op == 1:
        for x, y, r in ((70, 84, 5), (90, 98, 6), (74, 108, 4), (92, 78, 3.5)):
            s.path(sparkle_d(x, y, r * 1.6), fill=bg)
    s.path(sparkle_d(124, 44, 12), fill=c, fill_opacity=op)
    s.path(sparkle_d(34, 96, 8), fill=c, fill_opacity=op)


def g_patterns(s, c, op, bg):
    F(s, rrect_d(40, 40, 80, 80, 16), c, op)
    if op == 1:
        for y in (54, 76, 98):
            s.rect(42, y, 76, 10, fill=bg, opacity=0.6)
        for x, y in ((60, 70), (100, 92)):
            s.circle(x, y, 5, fill="#ffffff")


def g_stickers(s, c, op, bg):
    F(s, heart_d(80, 84, 44), c, op)
    if op == 1:
        s.path("M104,106 L124,86 Q108,82 104,106 Z", fill=lighten(bg, 0.5), stroke="#ffffff", stroke_width=3, stroke_linejoin="round")
        s.circle(66, 74, 5, fill=bg)
        s.circle(94, 74, 5, fill=bg)
        s.path("M72,90 Q80,98 88,90", fill="none", stroke=bg, stroke_width=4, stroke_linecap="round")


def g_decals(s, c, op, bg):
    for sx in (-1, 1):
        F(s, f"M80,78 C{80 + sx * 10},44 {80 + sx * 46},34 {80 + sx * 44},62 C{80 + sx * 42},78 {80 + sx * 22},82 80,82 Z", c, op)
        F(s, f"M80,86 C{80 + sx * 22},88 {80 + sx * 40},98 {80 + sx * 32},116 C{80 + sx * 24},128 {80 + sx * 8},110 80,90 Z", c, op)
    if op == 1:
        s.path("M80,58 L80,116", stroke=bg, stroke_width=6, stroke_linecap="round")
    W(s, "M78,60 Q70,44 62,40 M82,60 Q90,44 98,40", c, op, 4)


def g_gem(s, c, op, bg):
    F(s, "M52,48 L108,48 L126,72 L80,124 L34,72 Z", c, op, stroke=c, stroke_opacity=op, stroke_width=6, stroke_linejoin="round")
    if op == 1:
        W(s, "M34,72 L126,72 M66,48 L58,72 L80,124 L102,72 L94,48", bg, 0.8, 4)


def g_ring(s, c, op, bg):
    s.circle(80, 94, 32, fill="none", stroke=c, stroke_opacity=op, stroke_width=12)
    F(s, "M66,48 L94,48 L102,58 L80,76 L58,58 Z", c, op, stroke=c, stroke_opacity=op, stroke_width=5, stroke_linejoin="round")
    s.path(sparkle_d(118, 46, 10), fill=c, fill_opacity=op)


def g_bracelet(s, c, op, bg):
    for k in range(10):
        a = math.radians(k * 36)
        s.circle(80 + 36 * math.cos(a), 82 + 36 * math.sin(a), 11, fill=c, fill_opacity=op)
    if op == 1:
        s.circle(80, 118, 7, fill=bg)


def g_tattoo(s, c, op, bg):
    W(s, "M80,40 L80,116", c, op, 9)
    s.circle(80, 34, 9, fill="none", stroke=c, stroke_opacity=op, stroke_width=7)
    W(s, "M62,56 L98,56", c, op, 8)
    W(s, "M42,92 C46,114 62,122 80,122 C98,122 114,114 118,92", c, op, 9)


def g_shapes(s, c, op, bg):
    shapes = ["M0,-40 C16,-40 20,-20 20,0 L20,24 C20,34 12,38 0,38 C-12,38 -20,34 -20,24 L-20,0 C-20,-20 -16,-40 0,-40 Z",
              "M-20,-30 L20,-30 L20,24 C20,34 12,38 0,38 C-12,38 -20,34 -20,24 Z",
              "M0,-46 L20,0 L20,24 C20,34 12,38 0,38 C-12,38 -20,34 -20,24 L-20,0 Z"]
    for d, x, rot in zip(shapes, (46, 80, 114), (-10, 0, 10)):
        s.open(transform=f"translate({x},84) rotate({rot}) scale(0.68)")
        F(s, d, c, op)
        s.close()


def g_hand(s, c, op, bg):
    F(s, "M52,126 C44,110 40,96 40,84 L40,62 C40,54 52,54 52,62 L52,80 L54,80 L54,44 C54,36 66,36 66,44 L66,76 L70,76 L70,36 "
         "C70,28 82,28 82,36 L82,76 L86,76 L86,42 C86,34 98,34 98,42 L98,86 L106,72 C110,64 122,68 118,78 L104,112 C98,124 90,128 80,128 Z",
      c, op, stroke=c, stroke_opacity=op, stroke_width=3, stroke_linejoin="round")


def g_play(s, c, op, bg):
    F(s, "M62,42 L120,80 L62,118 Z", c, op, stroke=c, stroke_opacity=op, stroke_width=14, stroke_linejoin="round")


def g_more(s, c, op, bg):
    for x in (46, 84):
        for y in (46, 84):
            F(s, rrect_d(x, y, 30, 30, 9), c, op)


def g_star(s, c, op, bg):
    F(s, poly_d(star_pts(80, 84, 46, 21)), c, op, stroke=c, stroke_opacity=op, stroke_width=8, stroke_linejoin="round")


def g_privacy(s, c, op, bg):
    F(s, "M80,34 L120,48 L120,80 C120,104 102,120 80,128 C58,120 40,104 40,80 L40,48 Z", c, op, stroke=c, stroke_opacity=op,
      stroke_width=4, stroke_linejoin="round")
    if op == 1:
        W(s, "M62,80 L76,94 L100,68", bg, 1, 10)


def g_yes(s, c, op, bg):
    W(s, "M46,82 L70,106 L116,56", c, op, 16)


def g_no(s, c, op, bg):
    W(s, "M54,54 L106,106 M106,54 L54,106", c, op, 16)


def g_ok(s, c, op, bg):
    if op == 1:
        letters.draw_word(s, "OK", 80, 80, 46, fill="#ffffff", outline=darken(bg, 0.2), shadow=darken(bg, 0.5), weight=2.6)


def g_background(s, c, op, bg):
    F(s, rrect_d(36, 46, 88, 70, 12), c, op)
    if op == 1:
        s.path("M44,108 L70,78 L88,96 L98,86 L116,108 Z", fill=bg)
        s.circle(104, 64, 8, fill=bg)


def g_sparkles(s, c, op, bg):
    s.path(sparkle_d(72, 86, 40), fill=c, fill_opacity=op)
    s.path(sparkle_d(114, 50, 18), fill=c, fill_opacity=op)
    s.path(sparkle_d(116, 112, 12), fill=c, fill_opacity=op)


def g_save(s, c, op, bg):
    W(s, "M80,36 L80,96 M56,74 L80,98 L104,74", c, op, 12)
    W(s, "M42,100 L42,120 L118,120 L118,100", c, op, 10)


def g_brush(s, c, op, bg):
    s.open(transform="rotate(40 80 80)")
    F(s, rrect_d(72, 24, 16, 64, 6), c, op)
    F(s, "M68,88 L92,88 L94,106 C94,122 86,136 80,138 C74,136 66,122 66,106 Z", c, op)
    if op == 1:
        s.rect(68, 84, 24, 8, fill=bg)
    s.close()


def g_size(radius):
    # a drop of polish as wide as the brush, the three sizes in the brushes' ratio (15 : 30 : 60)
    def draw(s, c, op, bg):
        s.circle(80, 80, radius, fill=c, fill_opacity=op)
        if op == 1 and radius > 14:
            s.path(f"M{fmt(80 - radius * 0.55)},{fmt(80 - radius * 0.2)} A{fmt(radius * 0.6)},{fmt(radius * 0.6)} 0 0 1 "
                   f"{fmt(80 - radius * 0.1)},{fmt(80 - radius * 0.6)}", fill="none", stroke=bg, stroke_width=radius * 0.16,
                   stroke_linecap="round", stroke_opacity=0.45)
    return draw


def g_close(s, c, op, bg):
    W(s, "M56,56 L104,104 M104,56 L56,104", c, op, 15)


BUTTONS = [
    ("back", g_back, SKY, 160), ("home", g_home, PINK, 160), ("next", g_next, GREEN, 160),
    ("undo", g_undo, LAV, 160), ("redo", g_redo, LAV, 160), ("reset", g_reset, PEACH, 160),
    ("restart", g_restart, PEACH, 160), ("camera", g_camera, PINK, 160), ("share", g_share, SKY, 160),
    ("copy", g_copy, MINT, 160), ("sound_on", g_sound_on, YELLOW, 160), ("sound_off", g_sound_off, "#b9a9c4", 160),
    ("palette", g_palette, PINK, 160), ("glitterynailpolish", g_glitter, LAV, 160), ("patterns", g_patterns, SKY, 160),
    ("stickers", g_stickers, PINK, 160), ("decals", g_decals, PEACH, 160), ("rhinestones", g_gem, MINT, 160),
    ("rings", g_ring, YELLOW, 160), ("bracelets", g_bracelet, LAV, 160), ("tattoos", g_tattoo, "#8a8fb8", 160),
    ("nailshapes", g_shapes, PINK, 160), ("hand", g_hand, PEACH, 160), ("play", g_play, PINK, 280),
    ("moregames", g_more, SKY, 160), ("rate", g_star, YELLOW, 160), ("privacy", g_privacy, MINT, 160),
    ("yes", g_yes, GREEN, 160), ("no", g_no, CORAL, 160), ("ok", g_ok, SKY, 160), ("close", g_close, CORAL, 120),
    ("arrow_prev", g_prev_chev, LAV, 120), ("arrow_next", g_next_chev, LAV, 120), ("background", g_background, SKY, 160),
    ("sparkles", g_sparkles, YELLOW, 160), ("save", g_save, GREEN, 160), ("brush", g_brush, PINK, 160),
    ("size_small", g_size(11), LAV, 120), ("size_medium", g_size(22), LAV, 120), ("size_large", g_size(44), LAV, 120),
]


def write_buttons():
    files = []
    for name, draw, colour, size in BUTTONS:
        s = round_button(size, colour)
        icon(s, size, draw, colour)
        files.append(s.save(f"ui/buttons/btn_{name}.svg"))
    return files


# ---------- wide buttons, panels, frames ----------
PILL_COLOURS = [("pink", PINK), ("mint", MINT), ("lavender", LAV), ("sky", SKY), ("peach", PEACH), ("yellow", YELLOW)]


def pill(w, h, colour):
    s = Svg(w, h)
    r = (h - 16) / 2
    s.path(rrect_d(6, 12, w - 12, h - 16, r), fill="#5a2a4a", opacity=0.16)
    s.path(rrect_d(6, 8, w - 12, h - 16, r), fill=darken(colour, 0.25))
    s.path(rrect_d(6, 2, w - 12, h - 16, r), fill=s.lin(0, 2, 0, h - 14, [(0, lighten(colour, 0.35)), (1, colour)]),
           stroke="#ffffff", stroke_width=4, stroke_opacity=0.6)
    s.path(f"M{fmt(r + 10)},{fmt(h * 0.2)} L{fmt(w - r - 10)},{fmt(h * 0.2)}", stroke="#ffffff", stroke_width=h * 0.08,
           stroke_linecap="round", stroke_opacity=0.45)
    return s


def panel(w, h, header=0, header_colour=PINK, motif=None, content=True, radius=56, buttons=True):
    """White rounded panel with a soft shadow, an optional coloured header band for the title text."""
    s = Svg(w, h)
    m = 18
    for k, op in ((14, 0.05), (8, 0.07), (3, 0.08)):
        s.path(rrect_d(m - k, m - k + 12, w - 2 * m + 2 * k, h - 2 * m + 2 * k, radius + k), fill="#5a2a4a", opacity=op)
    s.path(rrect_d(m, m, w - 2 * m, h - 2 * m, radius), fill=s.lin(0, m, 0, h - m, [(0, "#ffffff"), (1, "#fff4f8")]),
           stroke=lighten(header_colour, 0.5), stroke_width=6)
    if header:
        s.path(f"M{m},{m + radius} A{radius},{radius} 0 0 1 {m + radius},{m} L{w - m - radius},{m} "
               f"A{radius},{radius} 0 0 1 {w - m},{m + radius} L{w - m},{m + header} L{m},{m + header} Z",
               fill=s.lin(0, m, 0, m + header, [(0, lighten(header_colour, 0.3)), (1, header_colour)]))
        # scalloped lower edge of the header
        n = max(6, int((w - 2 * m) / 60))
        step = (w - 2 * m) / n
        for i in range(n):
            s.circle(m + step * (i + 0.5), m + header, step / 2, fill=header_colour)
        s.path(f"M{m + radius * 0.6},{m + header * 0.22} L{w - m - radius * 0.6},{m + header * 0.22}", stroke="#ffffff",
               stroke_width=8, stroke_linecap="round", stroke_opacity=0.35)
        for x, y, r in ((m + 40, m + 30, 12), (w - m - 44, m + header - 36, 10), (w - m - 90, m + 28, 7)):
            s.path(sparkle_d(x, y, r), fill="#ffffff", opacity=0.8)
    if content:
        top = m + header + (40 if header else 40)
        bottom = 190 if buttons else 40   # room for the buttons below the inner box, or none
        s.path(rrect_d(m + 40, top, w - 2 * m - 80, h - top - m - bottom, 36), fill="#fff8fb", stroke="#ffe0ec", stroke_width=4)
    if motif:
        motif(s, w, h)
    return s


def write_frames():
    files = []
    for name, colour in PILL_COLOURS:
        files.append(pill(480, 160, colour).save(f"ui/buttons/button_{name}.svg"))
    files.append(panel(600, 600, content=False).save("ui/panels/panel.svg"))
    files.append(panel(900, 700, 150, PINK).save("ui/panels/popup_message.svg"))
    files.append(panel(900, 800, 150, LAV).save("ui/panels/popup_dialog.svg"))
    files.append(panel(1000, 1560, 200, PINK, content=False).save("ui/panels/popup_selection.svg"))
    files.append(panel(1000, 1300, 170, PEACH, content=False).save("ui/panels/popup_hand_select.svg"))
    files.append(panel(960, 1500, 150, SKY, motif=photo_area).save("ui/panels/popup_save_picture.svg"))
    files.append(panel(900, 1000, 170, YELLOW, motif=hearts_motif).save("ui/panels/popup_rate.svg"))
    files.append(panel(900, 760, 150, LAV, motif=moon_motif).save("ui/panels/panel_exit.svg"))
    files.append(panel(900, 900, 150, YELLOW, motif=hearts_motif).save("ui/panels/panel_rateus.svg"))
    files.append(panel(900, 1300, 150, MINT, motif=shield_motif).save("ui/panels/panel_privacy.svg"))
    files.append(item_slot().save("ui/panels/item_slot.svg"))
    files.append(item_slot(408, 220).save("ui/panels/item_slot_wide.svg"))
    files.append(edge_fade(110, 720).save("ui/panels/edge_fade.svg"))
    files.append(slot_selected().save("ui/panels/item_slot_selected.svg"))
    files.append(panel(900, 660, 150, PINK, buttons=False).save("ui/panels/popup_shapes.svg"))
    files.append(bottom_sheet(1080, 540).save("ui/panels/sheet_colours.svg"))
    files.append(bottom_sheet(1080, 340).save("ui/panels/sheet_tools.svg"))
    files.append(star(False).save("ui/rate/star_dim.svg"))
    files.append(star(True).save("ui/rate/star_lit.svg"))
    return files


def photo_area(s, w, h):
    # polaroid-like frame round the captured picture's preview, which fills the photo area
    # exactly: the screen's 9:16, x 235.3..724.7, y 230..1100 (no bars at its sides)
    pw = 870 * 9 / 16
    x = (w - pw) / 2
    s.rect(x - 22, 208, pw + 44, 952, rx=20, fill="#ffffff", stroke="#e6dced", stroke_width=4)
    s.rect(x, 230, pw, 870, fill="#f2ecf6")
    s.path(sparkle_d(x + pw + 16, 210, 22), fill=YELLOW)
    s.path(sparkle_d(x - 14, 1150, 14), fill=PINK, opacity=0.8)


def hearts_motif(s, w, h):
    for x, y, r, c in ((70, h - 90, 22, PINK), (w - 80, h - 110, 16, PEACH), (w - 120, h - 60, 10, PINK)):
        s.path(heart_d(x, y, r), fill=c, opacity=0.8)


def moon_motif(s, w, h):
    s.path(f"M{w - 110},{h - 150} A50,50 0 1 0 {w - 60},{h - 70} A40,40 0 1 1 {w - 110},{h - 150} Z", fill=LAV, opacity=0.5)
    s.path(sparkle_d(90, h - 90, 16), fill=LAV, opacity=0.6)


def shield_motif(s, w, h):
    s.path(f"M{w - 100},{h - 170} L{w - 60},{h - 156} L{w - 60},{h - 124} C{w - 60},{h - 100} {w - 78},{h - 84} {w - 100},{h - 76} "
           f"C{w - 122},{h - 84} {w - 140},{h - 100} {w - 140},{h - 124} L{w - 140},{h - 156} Z", fill=MINT, opacity=0.45)


def item_slot(w=220, h=220):
    # A dusky rose tile, darker than every white item and lighter than every dark one, so a
    # white French tip reads on it as well as a midnight glitter; a white rim and a gloss line.
    s = Svg(w, h)
    s.path(rrect_d(10, 16, w - 20, h - 24, 40), fill="#5a2a4a", opacity=0.16)
    s.path(rrect_d(10, 8, w - 20, h - 24, 40), fill=s.lin(0, 8, 0, h - 16, [(0, "#ecc9df"), (1, "#d7a9c8")]), stroke="#ffffff",
           stroke_width=5)
    s.path(rrect_d(22, 20, w - 44, h - 48, 30), fill="none", stroke="#c58fb5", stroke_width=3, stroke_opacity=0.45)
    s.path(f"M48,30 L{w - 48},30", stroke="#ffffff", stroke_width=7, stroke_linecap="round", stroke_opacity=0.7)
    return s


def slot_selected(w=220, h=220):
    """The ring round the slot of the item in use: a bright pink rim with a white edge and a sparkle."""
    s = Svg(w, h)
    s.path(rrect_d(5, 3, w - 10, h - 14, 44), fill="none", stroke="#ffffff", stroke_width=12)
    s.path(rrect_d(5, 3, w - 10, h - 14, 44), fill="none", stroke="#ff4f97", stroke_width=7)
    s.path(sparkle_d(w - 24, 22, 18), fill="#ffd34d", stroke="#ffffff", stroke_width=2)
    return s


def edge_fade(w, h):
    """The panel's own near-white, opaque at the left edge and gone at the right: list items
    fade out at a panel's side instead of being cut there."""
    s = Svg(w, h)
    s.rect(0, 0, w, h, fill=s.lin(0, 0, w, 0, [(0, "#fffbfc", 1), (0.35, "#fffbfc", 0.85), (1, "#fffbfc", 0)]))
    return s


def bottom_sheet(w, h):
    """The sheet along the screen's bottom edge under a row of tools: a soft shadow in the top
    SHEET_SHADOW pixels, then opaque white with rounded top corners down to the edge."""
    s = Svg(w, h)
    top, r = SHEET_SHADOW, 48
    for k, op in ((SHEET_SHADOW, 0.04), (SHEET_SHADOW * 0.6, 0.06), (SHEET_SHADOW * 0.25, 0.08)):
        s.path(f"M0,{fmt(top - k + r)} A{r},{r} 0 0 1 {r},{fmt(top - k)} L{w - r},{fmt(top - k)} "
               f"A{r},{r} 0 0 1 {w},{fmt(top - k + r)} L{w},{h} L0,{h} Z", fill="#5a2a4a", opacity=op)
    s.path(f"M0,{top + r} A{r},{r} 0 0 1 {r},{top} L{w - r},{top} A{r},{r} 0 0 1 {w},{top + r} L{w},{h} L0,{h} Z",
           fill=s.lin(0, top, 0, h, [(0, "#ffffff"), (1, "#fff1f7")]))
    s.path(f"M{r},{top + 3} L{w - r},{top + 3}", stroke="#ffd6e6", stroke_width=4, stroke_linecap="round")
    return s


SHEET_SHADOW = 20


def star(lit):
    s = Svg(150, 150)
    pts = star_pts(75, 80, 64, 30)
    s.open(transform="translate(0,5)")
    s.path(poly_d(pts), fill="#5a2a4a", opacity=0.15, stroke="#5a2a4a", stroke_opacity=0.15, stroke_width=12, stroke_linejoin="round")
    s.close()
    if lit:
        s.path(poly_d(pts), fill=s.lin(0, 16, 0, 140, [(0, "#fff29a"), (1, "#ffb520")]), stroke="#f59e1b", stroke_width=9,
               stroke_linejoin="round")
        s.path(poly_d(star_pts(75, 80, 64, 30)), fill="none", stroke="#ffffff", stroke_width=3, stroke_opacity=0.6, stroke_linejoin="round")
        s.ellipse(58, 58, 12, 7, fill="#ffffff", opacity=0.8, transform="rotate(-30 58 58)")
    else:
        s.path(poly_d(pts), fill="#e9e1ee", stroke="#cbbfd6", stroke_width=9, stroke_linejoin="round")
        s.ellipse(58, 58, 12, 7, fill="#ffffff", opacity=0.6, transform="rotate(-30 58 58)")
    return s
