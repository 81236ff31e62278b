"""The app's icon, from the logo's art: the logo's polish bottle, tilted as in the logo,
with its sparkles, on a rounded pink square. The square version is for desktops and
Android's legacy icons; the foreground alone, on a transparent 108-unit canvas with the
bottle inside the 66-unit safe circle, is Android's adaptive layer.
"""
from scenes import polish_bottle
from svg import Svg, sparkle_d, rrect_d

SIZE = 512


def mark(s, cx, cy, k):
    """The bottle and sparkles centred on (cx, cy), k = 1 fills a 512-unit square."""
    s.open(transform=f"rotate(-16 {cx} {cy})")
    polish_bottle(s, cx, cy + 50 * k, 2.5 * k, "#ff6fa8")
    s.close()
    s.path(sparkle_d(cx + 140 * k, cy - 120 * k, 50 * k), fill="#ffd34d")
    s.path(sparkle_d(cx + 84 * k, cy - 180 * k, 22 * k), fill="#fff2a6")
    s.path(sparkle_d(cx - 136 * k, cy - 96 * k, 26 * k), fill="#ffffff")


def square():
    s = Svg(SIZE, SIZE)
    s.path(rrect_d(16, 16, 480, 480, 112), fill=s.lin(0, 16, 0, 496, [(0, "#ffe3f0"), (1, "#ffb3d1")]))
    s.path(rrect_d(16, 16, 480, 480, 112), fill="none", stroke="#ffffff", stroke_width=10, stroke_opacity=0.8)
    mark(s, 256, 256, 1.0)
    return s.save("ui/icon/icon.svg")


def adaptive():
    # Android scales a 108 x 108 dp layer; 432 px here = 108 dp at 4 px a dp.
    s = Svg(432, 432)
    mark(s, 216, 216, 0.74)
    fg = s.save("ui/icon/icon_foreground.svg")
    s = Svg(432, 432)
    s.rect(0, 0, 432, 432, fill=s.lin(0, 0, 0, 432, [(0, "#ffe3f0"), (1, "#ffb3d1")]))
    return [fg, s.save("ui/icon/icon_background.svg")]


def write():
    return [square()] + adaptive()


if __name__ == "__main__":
    write()
