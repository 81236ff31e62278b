"""Logo, group titles, full-screen backgrounds, the transition cover, the showcase
backgrounds and sparkles, and the small controls of the editors."""
import math
import letters
import nails
from svg import Svg, heart_d, star_pts, sparkle_d, poly_d, rrect_d, fmt, mix, lighten, darken, seeded
from ui import PINK, LAV, MINT, SKY, PEACH, YELLOW, CORAL, GREEN, PLUM

SW, SH = 1080, 1920


# ---------- logo and titles ----------
def polish_bottle(s, x, y, k, colour):
    s.open(transform=f"translate({fmt(x)},{fmt(y)}) scale({fmt(k)})")
    s.path(rrect_d(-16, -92, 32, 50, 8), fill=s.lin(-16, 0, 16, 0, [(0, "#4a3050"), (0.4, "#8a6a90"), (1, "#3a2040")]))
    s.rect(-22, -46, 44, 12, rx=4, fill="#2f1f38")
    s.path("M-40,-24 Q-40,-36 -28,-36 L28,-36 Q40,-36 40,-24 L40,38 Q40,52 26,52 L-26,52 Q-40,52 -40,38 Z",
           fill=s.lin(-40, 0, 40, 0, [(0, darken(colour, 0.2)), (0.35, lighten(colour, 0.25)), (1, darken(colour, 0.3))]),
           stroke=darken(colour, 0.4), stroke_width=3)
    s.path("M-26,-24 L-26,36", stroke="#ffffff", stroke_width=7, stroke_linecap="round", stroke_opacity=0.6)
    s.path(heart_d(6, 10, 13), fill="#ffffff", opacity=0.85)
    s.close()


def logo():
    s = Svg(900, 480)
    s.path(rrect_d(30, 198, 840, 220, 110), fill="#5a2a4a", opacity=0.14, transform="translate(0,10)")
    s.path(rrect_d(30, 190, 840, 220, 110), fill=s.lin(0, 190, 0, 410, [(0, "#ffffff"), (1, "#ffe6f1")]), stroke="#ffb3d1", stroke_width=8)
    letters.draw_word(s, "LACQUERLY", 460, 300, 118, fill="#ffffff", fill2="#ffd6e8", outline="#e2508e", shadow="#8a2a5a",
                      weight=2.5, max_width=740)
    s.open(transform="rotate(-16 118 176)")
    polish_bottle(s, 118, 176, 1.15, "#ff6fa8")
    s.close()
    s.path(sparkle_d(828, 168, 36), fill="#ffd34d")
    s.path(sparkle_d(772, 118, 16), fill="#ffe98a")
    s.path(sparkle_d(232, 96, 18), fill="#ffd34d")
    for x, c in ((360, LAV), (420, MINT), (480, SKY), (540, PEACH)):
        s.circle(x, 446, 11, fill=c)
    return s


TITLES = [("glitterynailpolish", "GLITTER", LAV), ("patterns", "PATTERNS", SKY), ("stickers", "STICKERS", PINK),
          ("decals", "DECALS", PEACH), ("rhinestones", "RHINESTONES", MINT), ("rings", "RINGS", YELLOW),
          ("Bracelets", "BRACELETS", LAV), ("tattoos", "TATTOOS", "#8a8fb8"), ("nailshapes", "NAIL SHAPES", PINK)]


def title(word, colour):
    s = Svg(720, 180)
    # ribbon banner: folded ends behind, a rounded band in front
    for sx in (-1, 1):
        x = 360 + sx * 300
        s.path(f"M{x - sx * 40},70 L{x + sx * 56},70 L{x + sx * 30},108 L{x + sx * 56},146 L{x - sx * 40},146 Z", fill=darken(colour, 0.2))
    s.path(rrect_d(60, 34, 600, 104, 52), fill="#5a2a4a", opacity=0.15, transform="translate(0,8)")
    s.path(rrect_d(60, 30, 600, 104, 52), fill=s.lin(0, 30, 0, 134, [(0, lighten(colour, 0.35)), (1, colour)]), stroke="#ffffff",
           stroke_width=5)
    s.path("M110,50 L610,50", stroke="#ffffff", stroke_width=8, stroke_linecap="round", stroke_opacity=0.4)
    letters.draw_word(s, word, 360, 84, 54, fill="#ffffff", outline=darken(colour, 0.3), shadow=darken(colour, 0.6), weight=2.4,
                      max_width=540)
    s.path(sparkle_d(40, 40, 18), fill="#ffd34d")
    s.path(sparkle_d(684, 150, 14), fill="#ffffff")
    return s


def write_titles():
    return [title(word, col).save(f"catalogue/{key}/title.svg") for key, word, col in TITLES] + [logo().save("ui/logo.svg")]


# ---------- backgrounds ----------
def bokeh(s, rnd, n, cols, rmin, rmax, op=(0.15, 0.35), w=SW, h=SH):
    for _ in range(n):
        x, y, r = rnd.uniform(0, w), rnd.uniform(0, h), rnd.uniform(rmin, rmax)
        c = rnd.choice(cols)
        s.circle(x, y, r, fill=s.rad(x, y, r, [(0, c, rnd.uniform(*op)), (0.8, c, 0.12), (1, c, 0)]))


def sparkles(s, rnd, n, cols, rmin=6, rmax=18, w=SW, h=SH, top=0):
    for _ in range(n):
        x, y, r = rnd.uniform(0, w), rnd.uniform(top, h), rnd.uniform(rmin, rmax)
        s.path(sparkle_d(x, y, r), fill=rnd.choice(cols), opacity=rnd.uniform(0.5, 0.95))


def gradient_bg(stops):
    s = Svg(SW, SH)
    s.rect(0, 0, SW, SH, fill=s.lin(0, 0, SW * 0.3, SH, stops))
    return s


def bg_main():
    s = gradient_bg([(0, "#ffd6e8"), (0.55, "#f3d4ff"), (1, "#cfe6ff")])
    rnd = seeded("main")
    # soft polka pattern
    for y in range(0, SH + 120, 120):
        for x in range(0, SW + 120, 120):
            s.circle(x + (60 if (y // 120) % 2 else 0), y, 14, fill="#ffffff", opacity=0.22)
    bokeh(s, rnd, 18, ["#ffffff", "#ffb3d6", "#c9b6ff"], 60, 180)
    s.ellipse(540, 1880, 760, 260, fill=s.rad(540, 1880, 760, [(0, "#ffffff", 0.6), (1, "#ffffff", 0)]))
    sparkles(s, rnd, 26, ["#ffffff", "#fff2a6"])
    for x, y, k, c in ((120, 1640, 1.0, "#ff7eb3"), (960, 1560, 0.9, "#a98bf0"), (880, 300, 0.7, "#5fb4f5")):
        polish_bottle(s, x, y, k, c)
    return s


def bg_hand():
    s = gradient_bg([(0, "#ffe9dc"), (1, "#ffd3e2")])
    rnd = seeded("hand")
    for k in range(-20, 30):
        x = k * 90
        s.path(f"M{x},0 L{x + 40},0 L{x + 40 - 700},{SH} L{x - 700},{SH} Z", fill="#ffffff", opacity=0.12)
    s.ellipse(540, 1000, 620, 760, fill=s.rad(540, 1000, 700, [(0, "#ffffff", 0.55), (1, "#ffffff", 0)]))
    bokeh(s, rnd, 10, ["#ffffff", "#ffc2d8"], 50, 140)
    sparkles(s, rnd, 18, ["#ffffff"])
    return s


def bg_finger():
    s = gradient_bg([(0, "#efe6ff"), (1, "#d7ecff")])
    rnd = seeded("finger")
    for y in range(0, SH + 90, 90):
        for x in range(0, SW + 90, 90):
            s.circle(x + (45 if (y // 90) % 2 else 0), y, 8, fill="#ffffff", opacity=0.35)
    s.ellipse(540, 820, 560, 700, fill=s.rad(540, 820, 640, [(0, "#ffffff", 0.6), (1, "#ffffff", 0)]))
    bokeh(s, rnd, 8, ["#ffffff", "#d9c9ff"], 60, 160)
    return s


def bg_splash():
    s = gradient_bg([(0, "#ff9cc6"), (0.6, "#ffc4dc"), (1, "#ffe3d0")])
    rnd = seeded("splash")
    bokeh(s, rnd, 16, ["#ffffff", "#ffe0ef"], 80, 220)
    s.circle(540, 820, 420, fill=s.rad(540, 820, 420, [(0, "#ffffff", 0.5), (1, "#ffffff", 0)]))
    sparkles(s, rnd, 30, ["#ffffff", "#fff2a6"])
    return s


def transition_cover():
    s = gradient_bg([(0, "#ff8fbf"), (0.5, "#ffa8cf"), (1, "#c9a8f5")])
    rnd = seeded("cover")
    for y in range(-60, SH + 160, 160):
        for x in range(-60, SW + 160, 160):
            ox = 80 if ((y + 60) // 160) % 2 else 0
            s.path(heart_d(x + ox, y, 22), fill="#ffffff", opacity=0.18)
    s.circle(540, 960, 230, fill="#ffffff", opacity=0.9)
    s.circle(540, 960, 230, fill="none", stroke="#ffffff", stroke_width=18, stroke_opacity=0.5, transform="")
    polish_bottle(s, 540, 980, 2.4, "#ff6fa8")
    sparkles(s, rnd, 20, ["#ffffff"], 8, 22)
    return s


def showcase_backgrounds():
    out = []
    s = gradient_bg([(0, "#ffc1dc"), (1, "#ff9cc6")])
    rnd = seeded("sc1")
    bokeh(s, rnd, 40, ["#ffffff", "#ffe0ef", "#ffd34d"], 40, 200, (0.2, 0.5))
    sparkles(s, rnd, 30, ["#ffffff"])
    out.append(("01_pink_bokeh", s))

    s = gradient_bg([(0, "#2e2f6e"), (0.6, "#6a4fb0"), (1, "#c98fd8")])
    rnd = seeded("sc2")
    for _ in range(160):
        s.circle(rnd.uniform(0, SW), rnd.uniform(0, SH), rnd.uniform(1, 3.5), fill="#ffffff", opacity=rnd.uniform(0.4, 1))
    sparkles(s, rnd, 26, ["#ffffff", "#fff2a6", "#ffd1f0"], 8, 26)
    s.path("M880,220 A120,120 0 1 0 990,380 A96,96 0 1 1 880,220 Z", fill="#fff2a6")
    out.append(("02_starry_night", s))

    s = gradient_bg([(0, "#e2fff1"), (1, "#b8eed8")])
    rnd = seeded("sc3")
    for _ in range(70):
        x, y = rnd.choice([(rnd.uniform(0, 200), rnd.uniform(0, SH)), (rnd.uniform(880, SW), rnd.uniform(0, SH)),
                           (rnd.uniform(0, SW), rnd.uniform(1650, SH)), (rnd.uniform(0, SW), rnd.uniform(0, 220))])
        r = rnd.uniform(26, 48)
        rot = rnd.uniform(0, 360)
        s.ellipse(x, y, r * 0.9, r * 0.38, fill=rnd.choice(["#7fd39f", "#5fbf85", "#a6e6b8"]), transform=f"rotate({fmt(rot)} {fmt(x)} {fmt(y)})")
    for _ in range(26):
        x, y = rnd.choice([(rnd.uniform(0, 220), rnd.uniform(0, SH)), (rnd.uniform(860, SW), rnd.uniform(0, SH)),
                           (rnd.uniform(0, SW), rnd.uniform(1640, SH))])
        r = rnd.uniform(26, 44)
        for k in range(6):
            s.ellipse(x, y - r * 0.55, r * 0.3, r * 0.52, fill=rnd.choice(["#ffffff", "#ffe3ef"]),
                      transform=f"rotate({k * 60} {fmt(x)} {fmt(y)})")
        s.circle(x, y, r * 0.3, fill="#ffd34d")
    out.append(("03_mint_garden", s))

    s = gradient_bg([(0, "#ffe4b8"), (0.5, "#ffc2b0"), (1, "#ff9fc0")])
    rnd = seeded("sc4")
    s.circle(540, 1500, 420, fill=s.rad(540, 1500, 420, [(0, "#fff4c2", 0.9), (0.7, "#ffd79a", 0.5), (1, "#ffd79a", 0)]))
    for cx, cy, k in ((220, 320, 1.2), (860, 560, 1.0), (300, 1180, 0.9), (880, 1380, 1.1)):
        for dx, dy, r in ((0, 0, 70), (-70, 20, 50), (70, 20, 56), (-30, 36, 50), (34, 40, 50)):
            s.circle(cx + dx * k, cy + dy * k, r * k, fill="#ffffff", opacity=0.85)
    sparkles(s, rnd, 16, ["#ffffff"])
    out.append(("04_peach_sunset", s))

    s = gradient_bg([(0, "#d6efff"), (1, "#ffe0f0")])
    rnd = seeded("sc5")
    for _ in range(34):
        x, y, r = rnd.uniform(0, SW), rnd.uniform(0, SH), rnd.uniform(18, 60)
        s.path(heart_d(x, y, r), fill=rnd.choice(["#ff9cc6", "#ffb3d6", "#ffffff", "#c9b6ff"]), opacity=rnd.uniform(0.35, 0.8),
               transform=f"rotate({fmt(rnd.uniform(-25, 25))} {fmt(x)} {fmt(y)})")
    out.append(("05_sky_hearts", s))

    s = gradient_bg([(0, "#ffffff"), (1, "#f4eef2")])
    rnd = seeded("sc6")
    for _ in range(14):
        x0, y0 = rnd.uniform(-200, SW), rnd.uniform(0, SH)
        d = f"M{fmt(x0)},{fmt(y0)}"
        x, y = x0, y0
        for _ in range(6):
            nx, ny = x + rnd.uniform(80, 220), y + rnd.uniform(-140, 140)
            d += f" Q{fmt((x + nx) / 2 + rnd.uniform(-60, 60))},{fmt((y + ny) / 2 + rnd.uniform(-60, 60))} {fmt(nx)},{fmt(ny)}"
            x, y = nx, ny
        s.path(d, fill="none", stroke=rnd.choice(["#d9ccd6", "#e4dbe2", "#e8c77a"]), stroke_width=rnd.uniform(2, 7), stroke_linecap="round",
               opacity=0.8)
    sparkles(s, rnd, 14, ["#e8c77a"], 8, 20)
    out.append(("06_marble_gold", s))

    s = gradient_bg([(0, "#c9a8f5"), (0.5, "#ff9cc6"), (1, "#ffd3a6")])
    rnd = seeded("sc7")
    for k in range(14):
        y = k * 150
        s.path(f"M0,{y} C270,{y - 80} 810,{y + 80} 1080,{y}", fill="none", stroke="#ffffff", stroke_width=26, stroke_opacity=0.16)
    bokeh(s, rnd, 20, ["#ffffff"], 30, 120)
    sparkles(s, rnd, 24, ["#ffffff", "#fff2a6"])
    out.append(("07_candy_waves", s))
    return [bg.save(f"showcase/bg_{name}.svg") for name, bg in out]


# ---------- sparkles ----------
FRAMES = 8


def write_sparkles():
    files = []
    for f in range(FRAMES):
        t = f / FRAMES
        # 1: a twinkling star that grows, turns and fades
        s = Svg(192, 192)
        k = math.sin(math.pi * (t + 0.5 / FRAMES))
        s.circle(96, 96, 80 * k, fill=s.rad(96, 96, 80, [(0, "#fff6c2", 0.7 * k), (1, "#fff6c2", 0)]))
        s.open(transform=f"rotate({fmt(45 * t)} 96 96)")
        s.path(sparkle_d(96, 96, 10 + 80 * k, 0.1), fill="#ffffff", opacity=0.4 + 0.6 * k)
        s.path(sparkle_d(96, 96, 6 + 40 * k, 0.12), fill="#fff2a6", opacity=0.8 * k, transform="rotate(45 96 96)")
        s.close()
        files.append(s.save(f"showcase/sparkles/sparkle_1_{f}.svg"))
        # 2: hearts rising and fading
        s = Svg(192, 192)
        for i, (x, c) in enumerate(((60, "#ff7eb3"), (104, "#ffb3d6"), (140, "#ff9cc6"))):
            u = (t + i / 3) % 1
            y = 170 - 140 * u
            r = 12 + 16 * math.sin(math.pi * u)
            s.path(heart_d(x + 10 * math.sin(u * 6), y, r), fill=c, opacity=math.sin(math.pi * u))
            s.ellipse(x + 10 * math.sin(u * 6) - r * 0.4, y - r * 0.4, r * 0.2, r * 0.12, fill="#ffffff", opacity=0.8 * math.sin(math.pi * u))
        files.append(s.save(f"showcase/sparkles/sparkle_2_{f}.svg"))
        # 3: a burst of glitter dots spreading out
        s = Svg(192, 192)
        r = 14 + 70 * t
        op = 1 - t
        cols = ["#ffd34d", "#ff9cc6", "#9fd3ff", "#c9b6ff", "#ffffff", "#7be3a6"]
        for i in range(12):
            a = math.radians(i * 30 + 15 * t)
            s.circle(96 + r * math.cos(a), 96 + r * math.sin(a), 7 * (1 - 0.6 * t), fill=cols[i % 6], opacity=op)
            a2 = a + math.radians(15)
            s.path(sparkle_d(96 + r * 0.6 * math.cos(a2), 96 + r * 0.6 * math.sin(a2), 9 * (1 - t) + 2), fill="#ffffff", opacity=op)
        s.circle(96, 96, 22 * (1 - t), fill="#ffffff", opacity=op * 0.9)
        files.append(s.save(f"showcase/sparkles/sparkle_3_{f}.svg"))
    # particle sprites for effects built from many small pieces
    s = Svg(64, 64)
    s.path(sparkle_d(32, 32, 30, 0.2), fill="#ffffff")
    files.append(s.save("showcase/sparkles/particle_star.svg"))
    s = Svg(64, 64)
    s.circle(32, 32, 28, fill=s.rad(32, 32, 28, [(0, "#ffffff", 1), (0.4, "#ffffff", 0.6), (1, "#ffffff", 0)]))
    files.append(s.save("showcase/sparkles/particle_glow.svg"))
    s = Svg(64, 64)
    s.path(heart_d(32, 34, 26), fill="#ffffff")
    files.append(s.save("showcase/sparkles/particle_heart.svg"))
    return files


# ---------- editor controls ----------
def controls():
    files = []
    # selection frame: dashed rounded square (9-slice: corners within 48 px)
    s = Svg(256, 256)
    s.path(rrect_d(8, 8, 240, 240, 32), fill="#ffffff", fill_opacity=0.08, stroke="#ffffff", stroke_width=10, stroke_opacity=0.9)
    s.path(rrect_d(8, 8, 240, 240, 32), fill="none", stroke="#ff5fa2", stroke_width=5, stroke_dasharray="18 12")
    files.append(s.save("ui/controls/selection_frame.svg"))
    # resize-and-turn handle
    s = Svg(96, 96)
    s.circle(48, 51, 42, fill="#5a2a4a", opacity=0.2)
    s.circle(48, 48, 42, fill=s.lin(0, 6, 0, 90, [(0, "#8fd0ff"), (1, "#3f9ff0")]), stroke="#ffffff", stroke_width=5)
    s.path("M66,54 A20,20 0 1 1 58,30", fill="none", stroke="#ffffff", stroke_width=7, stroke_linecap="round")
    s.path("M52,20 L68,28 L54,40 Z", fill="#ffffff", stroke="#ffffff", stroke_width=3, stroke_linejoin="round")
    s.path("M28,70 L20,78 M20,70 L20,78 L28,78", fill="none", stroke="#ffffff", stroke_width=4, stroke_linecap="round", stroke_linejoin="round")
    files.append(s.save("ui/controls/handle_rotate.svg"))
    # delete control
    s = Svg(96, 96)
    s.circle(48, 51, 42, fill="#5a2a4a", opacity=0.2)
    s.circle(48, 48, 42, fill=s.lin(0, 6, 0, 90, [(0, "#ff9aa6"), (1, "#f0475e")]), stroke="#ffffff", stroke_width=5)
    s.path("M34,34 L62,62 M62,34 L34,62", stroke="#ffffff", stroke_width=8, stroke_linecap="round")
    files.append(s.save("ui/controls/delete.svg"))
    # tap-here arrow: white so the game can tint it (green on the copy source)
    s = Svg(120, 150)
    d = "M60,142 L112,84 L80,84 L80,12 Q80,6 74,6 L46,6 Q40,6 40,12 L40,84 L8,84 Z"
    s.path(d, fill="#3a2a4a", opacity=0.2, transform="translate(0,4)")
    s.path(d, fill="#ffffff", stroke="#b9a9c8", stroke_width=4, stroke_linejoin="round")
    s.path("M52,18 L52,78", stroke="#e9e2f0", stroke_width=6, stroke_linecap="round")
    files.append(s.save("ui/controls/tap_arrow.svg"))
    # tap-here hand
    s = Svg(200, 200)
    d = ("M82,186 C64,170 44,146 36,128 C30,116 42,106 54,116 L70,132 L70,44 C70,30 92,30 92,44 L92,98 L96,98 L96,78 "
         "C96,66 116,66 116,78 L116,100 L120,100 L120,86 C120,74 140,74 140,86 L140,104 L144,104 L144,96 C144,86 162,86 162,98 "
         "L162,140 C162,164 150,186 128,186 Z")
    s.circle(81, 40, 30, fill="none", stroke="#ffffff", stroke_width=6, stroke_opacity=0.8)
    s.circle(81, 40, 44, fill="none", stroke="#ffffff", stroke_width=4, stroke_opacity=0.45)
    s.path(d, fill="#3a2a4a", opacity=0.2, transform="translate(3,5)")
    s.path(d, fill="#ffffff", stroke="#b9a9c8", stroke_width=5, stroke_linejoin="round")
    s.path("M76,44 C76,38 86,38 86,44", fill="none", stroke="#ffc6dc", stroke_width=6, stroke_linecap="round")
    files.append(s.save("ui/controls/tap_hand.svg"))
    # ring placeholder: a dashed band with a plus, same frame as the ring pictures
    s = Svg(256, 256)
    s.path("M16,112 Q128,144 240,112 L240,146 Q128,178 16,146 Z", fill="#ffffff", fill_opacity=0.35, stroke="#ffffff", stroke_width=5,
           stroke_dasharray="14 10", stroke_linejoin="round")
    s.circle(128, 128, 34, fill="#ffffff", opacity=0.9, stroke="#ff7eb3", stroke_width=5)
    s.path("M128,110 L128,146 M110,128 L146,128", stroke="#ff7eb3", stroke_width=8, stroke_linecap="round")
    files.append(s.save("ui/controls/ring_placeholder.svg"))
    # the remove mark on the worn bracelet's button (same size as a bracelet picture)
    s = Svg(512, 256)
    s.path("M20,104 Q256,164 492,104 L492,150 Q256,210 20,150 Z", fill="#d9cfe0", opacity=0.6)
    s.circle(256, 128, 70, fill="#5a2a4a", opacity=0.18, transform="translate(0,5)")
    s.circle(256, 128, 70, fill=s.lin(0, 58, 0, 198, [(0, "#ff9aa6"), (1, "#f0475e")]), stroke="#ffffff", stroke_width=8)
    s.path("M228,100 L284,156 M284,100 L228,156", stroke="#ffffff", stroke_width=16, stroke_linecap="round")
    files.append(s.save("ui/controls/bracelet_remove.svg"))
    # copy mode: glow behind the copy button
    s = Svg(200, 200)
    s.circle(100, 100, 96, fill=s.rad(100, 100, 96, [(0, "#fff6a6", 0), (0.62, "#fff6a6", 0.0), (0.72, "#ffe45c", 0.9), (0.86, "#ffd34d", 0.5), (1, "#ffd34d", 0)]))
    for k in range(8):
        a = math.radians(k * 45)
        s.path(sparkle_d(100 + 86 * math.cos(a), 100 + 86 * math.sin(a), 9), fill="#ffffff")
    files.append(s.save("ui/controls/copy_active_bg.svg"))
    # loading spinner
    s = Svg(200, 200)
    for k in range(12):
        a = math.radians(k * 30 - 90)
        s.circle(100 + 70 * math.cos(a), 100 + 70 * math.sin(a), 6 + k * 0.9, fill=PINK, opacity=0.25 + 0.06 * k)
    files.append(s.save("ui/controls/loading_spinner.svg"))
    # splash progress bar: 12 segments of 64 x 72 side by side inside the frame
    s = Svg(840, 120)
    s.path(rrect_d(4, 10, 832, 106, 53), fill="#5a2a4a", opacity=0.15)
    s.path(rrect_d(4, 4, 832, 106, 53), fill="#ffffff", stroke="#ffb3d1", stroke_width=6)
    s.path(rrect_d(30, 20, 780, 76, 38), fill="#fbe6ef")
    files.append(s.save("ui/splash/progress_frame.svg"))
    s = Svg(64, 72)
    s.path(rrect_d(5, 4, 54, 64, 18), fill=s.lin(0, 4, 0, 68, [(0, "#ffb3d6"), (1, "#ff5fa2")]))
    s.path("M16,16 L48,16", stroke="#ffffff", stroke_width=6, stroke_linecap="round", stroke_opacity=0.6)
    files.append(s.save("ui/splash/progress_segment.svg"))
    return files


def write_backgrounds():
    files = [bg_main().save("ui/backgrounds/bg_main.svg"), bg_hand().save("ui/backgrounds/bg_hand.svg"),
             bg_finger().save("ui/backgrounds/bg_finger.svg"), bg_splash().save("ui/backgrounds/bg_splash.svg"),
             transition_cover().save("ui/transition_cover.svg")]
    return files + showcase_backgrounds()


# ---------- the showcase's composed shot ----------
SLEEVE_W, SLEEVE_H = 900, 520    # in hand-picture pixels; its top at hand y 1236, so it covers the wrist's end (y 1300)


def sleeve():
    """A soft knit sleeve the hand comes out of: the cuff wraps the wrist just below the
    bracelet, the sleeve widens below it and runs off the picture."""
    s = Svg(SLEEVE_W, SLEEVE_H)
    body, shade, cuff, rib = "#cbb8f2", "#a991e0", "#ddd0f8", "#b9a3ea"
    top = 26          # the cuff's top at the middle (the wrist's edge lies at y 64 here)
    # the cuff's shadow on the wrist just above it
    s.path(f"M250,{top + 4} Q462,{top - 22} 674,{top + 4} L674,{top + 22} Q462,{top} 250,{top + 22} Z", fill="#5a3040",
           opacity=0.14)
    # the sleeve, widening downwards
    s.path(f"M236,120 C214,260 178,400 150,{SLEEVE_H} L750,{SLEEVE_H} C722,400 696,260 688,120 Z",
           fill=s.lin(0, 120, 0, SLEEVE_H, [(0, body), (1, mix(body, shade, 0.35))]))
    for x0, x1 in ((300, 250), (462, 462), (624, 674)):
        s.path(f"M{x0},150 Q{(x0 + x1) / 2 + 8},330 {x1},{SLEEVE_H}", fill="none", stroke=shade, stroke_width=5,
               stroke_opacity=0.35, stroke_linecap="round")
    s.path(f"M236,120 C214,260 178,400 150,{SLEEVE_H}", fill="none", stroke=shade, stroke_width=10, stroke_opacity=0.5)
    s.path(f"M688,120 C696,260 722,400 750,{SLEEVE_H}", fill="none", stroke=shade, stroke_width=10, stroke_opacity=0.5)
    # the ribbed cuff, its top edge curving round the wrist
    cuff_d = (f"M246,{top + 10} Q462,{top - 16} 678,{top + 10} L690,{top + 112} Q462,{top + 136} 234,{top + 112} Z")
    s.path(cuff_d, fill=s.lin(0, top, 0, top + 130, [(0, lighten(cuff, 0.3)), (1, cuff)]), stroke=shade, stroke_width=6,
           stroke_linejoin="round")
    for i in range(1, 18):
        t = i / 18
        x_top = 246 + (678 - 246) * t
        x_bot = 234 + (690 - 234) * t
        sag = 16 * (1 - (2 * t - 1) ** 2)
        s.path(f"M{fmt(x_top)},{fmt(top + 14 - sag)} L{fmt(x_bot)},{fmt(top + 106 + sag)}", stroke=rib, stroke_width=6,
               stroke_linecap="round", stroke_opacity=0.8)
    s.path(f"M270,{top + 16} Q462,{top - 6} 654,{top + 16}", fill="none", stroke="#ffffff", stroke_width=6,
           stroke_opacity=0.6, stroke_linecap="round")
    return s


CLOSEUP_W, CLOSEUP_H = 1064, 340


def closeup_card():
    """The card the painted nails are shown on, large, above the hand."""
    s = Svg(CLOSEUP_W, CLOSEUP_H)
    m, r = 16, 48
    for k, op in ((14, 0.05), (8, 0.07), (3, 0.08)):
        s.path(rrect_d(m - k, m - k + 10, CLOSEUP_W - 2 * m + 2 * k, CLOSEUP_H - 2 * m + 2 * k, r + k), fill="#5a2a4a",
               opacity=op)
    s.path(rrect_d(m, m, CLOSEUP_W - 2 * m, CLOSEUP_H - 2 * m, r),
           fill=s.lin(0, m, 0, CLOSEUP_H - m, [(0, "#ffffff"), (1, "#fff0f6")]), stroke="#ffc6dc", stroke_width=6)
    s.path(rrect_d(m + 14, m + 14, CLOSEUP_W - 2 * m - 28, CLOSEUP_H - 2 * m - 28, r - 12), fill="none", stroke="#ffe0ec",
           stroke_width=3, stroke_dasharray=None)
    for x, y, rr, c in ((m + 36, m + 34, 14, YELLOW), (CLOSEUP_W - m - 40, CLOSEUP_H - m - 38, 16, PINK),
                        (CLOSEUP_W - m - 80, m + 30, 9, LAV)):
        s.path(sparkle_d(x, y, rr), fill=c, opacity=0.9)
    return s


def mark():
    """The small "Lacquerly" mark in a corner of the showcase's picture."""
    s = Svg(340, 96)
    s.path(rrect_d(6, 10, 328, 78, 39), fill="#5a2a4a", opacity=0.12)
    s.path(rrect_d(6, 6, 328, 78, 39), fill="#ffffff", opacity=0.82, stroke="#ffc6dc", stroke_width=4)
    letters.draw_word(s, "LACQUERLY", 182, 45, 34, fill="#ffffff", fill2="#ffd6e8", outline="#e2508e", shadow="#8a2a5a",
                      weight=2.4, max_width=250)
    s.open(transform="rotate(-16 38 45)")
    polish_bottle(s, 38, 47, 0.36, "#ff6fa8")
    s.close()
    s.path(sparkle_d(314, 26, 10), fill="#ffd34d")
    return s


def write_showcase_shot():
    return [sleeve().save("showcase/sleeve.svg"), closeup_card().save("showcase/closeup_card.svg"),
            mark().save("showcase/mark.svg")]
