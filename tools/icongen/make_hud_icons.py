#!/usr/bin/env python3
"""Draws the title screen's and the HUD's marks (white shapes on transparent, tinted in the UI) into
data/ui/sprites/hud/.

music, sound, haptic: the settings toggles; shop: the shop button's bag; menu: the HUD's way home.
off: the slash laid over a toggle that is switched off, drawn in two colours in one picture: a white
bar inside a band of the toggles' off colour, so it cuts the mark under it instead of merging into it.
"""
import math
import os
import sys

from make_roadmap_icons import inside_polygon, png, render
from make_shop_icons import render_layers, rounded_box_distance, segment_distance

SIZE = 128
OFF_BACKGROUND = "#9A9A9E"  # the toggles' off colour (data/config/UIConfig.json)


def ellipse(x, y, cx, cy, rx, ry, angle):
    c, s = math.cos(angle), math.sin(angle)
    dx, dy = x - cx, y - cy
    u, v = dx * c + dy * s, -dx * s + dy * c
    return (u / rx) ** 2 + (v / ry) ** 2 < 1


def music(x, y):
    heads = ellipse(x, y, -0.42, -0.52, 0.27, 0.19, 0.4) or ellipse(x, y, 0.48, -0.36, 0.27, 0.19, 0.4)
    stems = (-0.2 < x < -0.08 and -0.5 < y < 0.55) or (0.7 < x < 0.82 and -0.34 < y < 0.72)
    beam = inside_polygon(x, y, [(-0.2, 0.38), (0.82, 0.56), (0.82, 0.82), (-0.2, 0.64)])
    return 1.0 if heads or stems or beam else 0.0


def arc(x, y, inner, outer, half_angle):
    r = math.hypot(x, y)
    return inner < r < outer and x > 0 and abs(math.atan2(y, x)) < half_angle


def sound(x, y):
    cone = inside_polygon(x, y, [(-0.85, -0.26), (-0.5, -0.26), (-0.08, -0.66), (-0.08, 0.66), (-0.5, 0.26), (-0.85, 0.26)])
    waves = arc(x + 0.02, y, 0.3, 0.43, 0.85) or arc(x + 0.02, y, 0.6, 0.73, 0.85)
    return 1.0 if cone or waves else 0.0


def haptic(x, y):
    body = rounded_box_distance(x, y, 0.34, 0.66, 0.12) < 0
    screen = rounded_box_distance(x, y + 0.04, 0.21, 0.46, 0.04) < 0
    waves = any(abs(abs(x) - cx) < 0.055 and abs(y) < h for cx, h in ((0.56, 0.4), (0.78, 0.24)))
    return 1.0 if (body and not screen) or waves else 0.0


def shop(x, y):
    body = rounded_box_distance(x, y + 0.22, 0.72, 0.56, 0.14) < 0
    handle = 0.24 < math.hypot(x, y - 0.36) < 0.37 and y > 0.2
    holes = math.hypot(abs(x) - 0.3, y - 0.12) < 0.08
    return 1.0 if (body and not holes) or handle else 0.0


def menu(x, y):
    roof = inside_polygon(x, y, [(-0.92, 0.02), (0.0, 0.86), (0.92, 0.02), (0.76, -0.12), (0.0, 0.58), (-0.76, -0.12)])
    house = -0.58 < x < 0.58 and -0.82 < y < 0.2 and not (abs(x) < 0.17 and y < -0.3)
    chimney = 0.4 < x < 0.6 and 0.3 < y < 0.74
    return 1.0 if roof or house or chimney else 0.0


def slash(width):
    return lambda x, y: 1.0 if segment_distance(x, y, -0.72, 0.72, 0.72, -0.72) < width else 0.0


ICONS = {"music": music, "sound": sound, "haptic": haptic, "shop": shop, "menu": menu}

if __name__ == "__main__":
    out = sys.argv[1] if len(sys.argv) > 1 else os.path.join(os.path.dirname(__file__), "../../data/ui/sprites/hud")
    os.makedirs(out, exist_ok=True)
    for name, shape in ICONS.items():
        png(os.path.join(out, name + ".png"), render(shape, SIZE), SIZE)
    off = [(slash(0.17), OFF_BACKGROUND), (slash(0.08), "#FFFFFF")]
    png(os.path.join(out, "off.png"), render_layers(off, SIZE), SIZE)
