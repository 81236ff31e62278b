"""What a client's stars unlock in the showcase: four more backgrounds and four more
sparkle effects (eight frames each, like the first three), in the showcase's own style.
"""
import math

from scenes import FRAMES, SH, SW, bokeh, gradient_bg, sparkles
from svg import Svg, fmt, heart_d, poly_d, seeded, sparkle_d, star_pts


def backgrounds():
    out = []
    s = gradient_bg([(0, "#efe2ff"), (0.5, "#d9c2ff"), (1, "#bfa2f2")])
    rnd = seeded("rw1")
    bokeh(s, rnd, 36, ["#ffffff", "#f3e6ff", "#ffd1f0"], 30, 160, (0.2, 0.45))
    for _ in range(220):
        s.circle(rnd.uniform(0, SW), rnd.uniform(0, SH), rnd.uniform(1.5, 4), fill=rnd.choice(["#ffffff", "#fff2a6", "#ffc6ea"]),
                 opacity=rnd.uniform(0.5, 1))
    sparkles(s, rnd, 24, ["#ffffff"], 8, 24)
    out.append(("08_lilac_glitter", s))

    s = gradient_bg([(0, "#c8f1ff"), (0.6, "#8fd6f0"), (1, "#5fb4dc")])
    rnd = seeded("rw2")
    for k in range(7):
        y = 260 + k * 260
        d = f"M-40,{y}"
        for x in range(0, SW + 200, 180):
            d += f" Q{x + 45},{y - 40} {x + 90},{y} T{x + 180},{y}"
        s.path(d, fill="none", stroke="#ffffff", stroke_width=10, stroke_opacity=0.28, stroke_linecap="round")
    for _ in range(40):
        x, y, r = rnd.uniform(0, SW), rnd.uniform(0, SH), rnd.uniform(10, 26)
        s.circle(x, y, r, fill=s.rad(x - r * 0.3, y - r * 0.3, r * 1.3, [(0, "#ffffff"), (0.6, "#f4eef6"), (1, "#d8cfe6")]))
        s.circle(x - r * 0.35, y - r * 0.35, r * 0.22, fill="#ffffff", opacity=0.9)
    out.append(("09_ocean_pearls", s))

    s = gradient_bg([(0, "#fff3c4"), (0.5, "#ffd98a"), (1, "#ffb36b")])
    rnd = seeded("rw3")
    s.circle(540, 360, 520, fill=s.rad(540, 360, 520, [(0, "#fffbe6", 0.95), (0.6, "#ffe9a8", 0.45), (1, "#ffe9a8", 0)]))
    for i in range(16):
        a = math.radians(i * 22.5)
        x2, y2 = 540 + 1500 * math.cos(a), 360 + 1500 * math.sin(a)
        x3, y3 = 540 + 1500 * math.cos(a + 0.12), 360 + 1500 * math.sin(a + 0.12)
        s.path(poly_d([(540, 360), (x2, y2), (x3, y3)]), fill="#ffffff", opacity=0.12)
    sparkles(s, rnd, 30, ["#ffffff", "#fff6c2"], 8, 22)
    out.append(("10_golden_hour", s))

    s = gradient_bg([(0, "#ffffff"), (1, "#fff0f6")])
    rnd = seeded("rw4")
    colours = ["#ff7eb3", "#ffb45e", "#ffd34d", "#7be3a6", "#7fc8ff", "#b48cff"]
    for _ in range(150):
        x, y = rnd.uniform(0, SW), rnd.uniform(0, SH)
        w, h, rot = rnd.uniform(14, 30), rnd.uniform(7, 12), rnd.uniform(0, 180)
        s.rect(x - w / 2, y - h / 2, w, h, rx=3, fill=rnd.choice(colours), opacity=rnd.uniform(0.55, 0.95),
               transform=f"rotate({fmt(rot)} {fmt(x)} {fmt(y)})")
    for _ in range(30):
        x, y = rnd.uniform(0, SW), rnd.uniform(0, SH)
        s.circle(x, y, rnd.uniform(6, 12), fill=rnd.choice(colours), opacity=0.8)
    out.append(("11_rainbow_confetti", s))
    return [s.save(f"showcase/bg_{name}.svg") for name, s in out]


def snowflake(s, cx, cy, r, opacity):
    for k in range(6):
        a = math.radians(k * 60)
        x, y = cx + r * math.cos(a), cy + r * math.sin(a)
        s.path(f"M{fmt(cx)},{fmt(cy)} L{fmt(x)},{fmt(y)}", stroke="#ffffff", stroke_width=max(2.0, r * 0.14),
               stroke_linecap="round", opacity=opacity)
    s.circle(cx, cy, r * 0.2, fill="#eaf6ff", opacity=opacity)


def effects():
    files = []
    for f in range(FRAMES):
        t = f / FRAMES
        # 4: snowflakes drifting down and turning
        s = Svg(192, 192)
        for i, (x, r) in enumerate(((50, 16), (100, 22), (148, 14))):
            u = (t + i / 3) % 1
            snowflake(s, x + 12 * math.sin(u * 6.28), 20 + 150 * u, r, math.sin(math.pi * u))
        files.append(s.save(f"showcase/sparkles/sparkle_4_{f}.svg"))
        # 5: a rainbow ring spreading out
        s = Svg(192, 192)
        for i, c in enumerate(("#ff7eb3", "#ffd34d", "#7be3a6", "#7fc8ff", "#b48cff")):
            r = 10 + 78 * t - i * 6
            if r > 2:
                s.circle(96, 96, r, fill="none", stroke=c, stroke_width=5, opacity=1 - t)
        s.path(sparkle_d(96, 96, 30 * (1 - t) + 6, 0.15), fill="#ffffff", opacity=1 - t)
        files.append(s.save(f"showcase/sparkles/sparkle_5_{f}.svg"))
        # 6: golden stars falling in a shower
        s = Svg(192, 192)
        for i in range(5):
            u = (t + i / 5) % 1
            x = 24 + i * 36
            pts = star_pts(x, 10 + 170 * u, 14 * math.sin(math.pi * u) + 4, 6 * math.sin(math.pi * u) + 2)
            s.poly(pts, fill="#ffd34d", stroke="#fff6c2", stroke_width=2, opacity=math.sin(math.pi * u))
        files.append(s.save(f"showcase/sparkles/sparkle_6_{f}.svg"))
        # 7: little hearts circling a glow
        s = Svg(192, 192)
        glow = 0.6 + 0.4 * math.sin(math.pi * 2 * t)
        s.circle(96, 96, 36, fill=s.rad(96, 96, 36, [(0, "#fff0f7", glow), (1, "#fff0f7", 0)]))
        for i in range(6):
            a = math.radians(i * 60 + 360 * t / 2)
            s.path(heart_d(96 + 62 * math.cos(a), 96 + 62 * math.sin(a), 12), fill=["#ff7eb3", "#ffb3d6", "#ff9cc6"][i % 3],
                   opacity=0.5 + 0.5 * glow)
        files.append(s.save(f"showcase/sparkles/sparkle_7_{f}.svg"))
    return files


def write():
    return backgrounds() + effects()


if __name__ == "__main__":
    write()
