#!/usr/bin/env python3
"""Writes every Lacquerly picture into assets/ (plus the JSON manifests).

    python3 assets/_source/make_art.py

The SVG files it writes are the game's assets and are committed; this script is how
they were made, kept so that the set can be changed consistently (same palette, same
hand geometry behind layout.json). Standard library only.
"""
import json
import os
import sys

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))

import hands  # noqa: E402
import icon  # noqa: E402
import jewels  # noqa: E402
import nails  # noqa: E402
import portraits  # noqa: E402
import rewards  # noqa: E402
import scenes  # noqa: E402
import stickers  # noqa: E402
import tattoos  # noqa: E402
import textures  # noqa: E402
import ui  # noqa: E402
from svg import ASSETS, Svg  # noqa: E402

COLOURS = [  # name, RGBA 0..255, in colour-button order
    ("Cherry", [220, 30, 62, 255]), ("Coral", [255, 112, 97, 255]), ("Tangerine", [255, 146, 48, 255]),
    ("Sunshine", [255, 212, 64, 255]), ("Mint", [112, 218, 176, 255]), ("Emerald", [22, 150, 112, 255]),
    ("Sky", [96, 178, 240, 255]), ("Navy", [38, 52, 122, 255]), ("Lavender", [182, 150, 232, 255]),
    ("Plum", [122, 42, 112, 255]), ("Bubblegum", [255, 122, 182, 255]), ("Berry", [200, 40, 120, 255]),
    ("Nude", [232, 186, 166, 255]), ("Snow", [250, 250, 250, 255]), ("Midnight", [32, 30, 38, 255]),
    ("Lilac", [214, 190, 250, 255]),
]


def swatches():
    # white drop of polish: the colour button tints it with its own colour
    s = Svg(140, 140)
    s.circle(70, 74, 60, fill="#000000", opacity=0.14)
    s.circle(70, 70, 60, fill=s.lin(0, 10, 0, 130, [(0, "#ffffff"), (0.6, "#f2f2f2"), (1, "#c8c8c8")]))
    s.path("M70,10 A60,60 0 0 1 130,70 A60,60 0 0 1 70,130", fill="none", stroke="#b0b0b0", stroke_width=8, stroke_opacity=0.35)
    a = s.save("colors/swatch.svg")
    # untinted shine laid over the tinted drop
    s = Svg(140, 140)
    s.circle(70, 70, 60, fill="none", stroke="#ffffff", stroke_width=6, stroke_opacity=0.9)
    s.path("M34,56 A40,40 0 0 1 70,28", fill="none", stroke="#ffffff", stroke_width=10, stroke_linecap="round", stroke_opacity=0.75)
    s.circle(42, 76, 5, fill="#ffffff", opacity=0.7)
    b = s.save("colors/swatch_gloss.svg")
    # ring around the colour in use
    s = Svg(140, 140)
    s.circle(70, 70, 66, fill="none", stroke="#ffffff", stroke_width=8)
    s.circle(70, 70, 66, fill="none", stroke="#ff5fa2", stroke_width=4, stroke_dasharray="10 7")
    c = s.save("colors/swatch_selected.svg")
    with open(os.path.join(ASSETS, "colors", "colors.json"), "w") as f:
        json.dump({"swatch": a, "gloss": b, "selected": c,
                   "colors": [{"name": n, "rgba": v} for n, v in COLOURS]}, f, indent=2)
        f.write("\n")


def main():
    shapes = nails.write_shapes()
    nails.write_nails()
    hands.write_all()
    swatches()
    groups = [
        ("glitterynailpolish", textures.write_glitter()),
        ("patterns", textures.write_patterns()),
        ("stickers", None), ("decals", None),
        ("rhinestones", jewels.write_rhinestones()),
        ("rings", jewels.write_rings()),
        ("Bracelets", jewels.write_bracelets()),
        ("tattoos", tattoos.write()),
    ]
    st = stickers.write()
    groups[2] = ("stickers", [f for f in st if "/stickers/" in f])
    groups[3] = ("decals", [f for f in st if "/decals/" in f])
    scenes.write_titles()
    manifest = {"groups": [{"name": n, "title": f"catalogue/{n}/title.svg", "items": items} for n, items in groups]}
    manifest["groups"].append({"name": "nailshapes", "title": "catalogue/nailshapes/title.svg", "items": shapes})
    with open(os.path.join(ASSETS, "catalogue", "catalogue.json"), "w") as f:
        json.dump(manifest, f, indent=2)
        f.write("\n")
    ui.write_buttons()
    ui.write_frames()
    scenes.write_backgrounds()
    scenes.write_sparkles()
    scenes.write_showcase_shot()
    scenes.controls()
    portraits.write()
    rewards.write()
    icon.write()


if __name__ == "__main__":
    main()
