#!/usr/bin/env python3
"""Draws the shop's marks (white shapes on transparent, tinted in the UI) into data/ui/sprites/shop/.

tick: an owned item; padlock: a locked card or tab; advert: a price or reward paid by watching a video;
glow: the soft frame around advert items; card: the rounded square behind cards and tabs.
Badges come in their own colours, drawn in one picture each so a card draws fewer pieces: coin, owned
(a white tick on green), vip (a white video mark on purple).
"""
import math
import os
import sys

from make_roadmap_icons import png, render


def segment_distance(x, y, ax, ay, bx, by):
    dx, dy = bx - ax, by - ay
    t = max(0.0, min(1.0, ((x - ax) * dx + (y - ay) * dy) / (dx * dx + dy * dy)))
    return math.hypot(x - ax - t * dx, y - ay - t * dy)


def rounded_box_distance(x, y, half_w, half_h, radius):
    """Signed distance to a rounded rectangle centred at (0, 0): negative inside."""
    qx, qy = abs(x) - half_w + radius, abs(y) - half_h + radius
    outside = math.hypot(max(qx, 0.0), max(qy, 0.0))
    return outside + min(max(qx, qy), 0.0) - radius


def tick(x, y):
    width = 0.17
    near = min(segment_distance(x, y, -0.6, 0.02, -0.18, -0.42), segment_distance(x, y, -0.18, -0.42, 0.62, 0.45))
    return 1.0 if near < width else 0.0


def padlock(x, y):
    body = rounded_box_distance(x, y + 0.28, 0.62, 0.45, 0.12) < 0
    keyhole = math.hypot(x, y + 0.2) < 0.12 or (abs(x) < 0.05 and -0.52 < y < -0.2)
    shackle_ring = 0.3 < math.hypot(x, y - 0.22) < 0.46 and y > 0.22
    shackle_legs = 0.3 < abs(x) < 0.46 and 0.1 < y <= 0.22
    return 1.0 if (body and not keyhole) or shackle_ring or shackle_legs else 0.0


def advert(x, y):
    screen = rounded_box_distance(x, y, 0.9, 0.68, 0.2) < 0
    # A play triangle cut out of the screen.
    a, b, c = (-0.24, 0.36), (-0.24, -0.36), (0.4, 0.0)

    def side(p, q):
        return (q[0] - p[0]) * (y - p[1]) - (q[1] - p[1]) * (x - p[0])

    play = side(a, b) >= 0 and side(b, c) >= 0 and side(c, a) >= 0
    return 1.0 if screen and not play else 0.0


def glow(x, y):
    # Bright along a rounded frame near the edge, fading inwards and outwards.
    d = rounded_box_distance(x, y, 0.86, 0.86, 0.22)
    return max(0.0, 1.0 - abs(d) / 0.13) ** 1.6


def disc(radius):
    return lambda x, y: 1.0 if math.hypot(x, y) < radius else 0.0


def scaled(shape, factor):
    return lambda x, y: shape(x / factor, y / factor)


def render_layers(layers, size):
    """layers: (shape, "#RRGGBB") painted in order, each over the ones before."""
    alphas = [(render(shape, size), tuple(int(hex[i : i + 2], 16) for i in (1, 3, 5))) for shape, hex in layers]
    rows = []
    for py in range(size):
        row = []
        for px in range(size):
            r = g = b = a = 0.0
            for pixels, (cr, cg, cb) in alphas:
                coverage = pixels[py][4 * px + 3] / 255
                r, g, b = (c * coverage + old * (1 - coverage) for c, old in ((cr, r), (cg, g), (cb, b)))
                a = coverage + a * (1 - coverage)
            row += [round(r), round(g), round(b), round(255 * a)]
        rows.append(row)
    return rows


BADGES = {
    "coin": [(disc(1.0), "#D98E04"), (disc(0.6), "#FFE27A")],
    "owned": [(disc(1.0), "#4CB944"), (scaled(tick, 0.62), "#FFFFFF")],
    "vip": [(disc(1.0), "#8E5CF7"), (scaled(advert, 0.58), "#FFFFFF")],
}


def card(x, y):
    # Anti-aliased edge one sample wide.
    d = rounded_box_distance(x, y, 1.0, 1.0, 0.24)
    return max(0.0, min(1.0, 0.5 - d * 96))


ICONS = {
    "tick": (tick, 96),
    "padlock": (padlock, 96),
    "advert": (advert, 96),
    "glow": (glow, 128),
    "card": (card, 192),
}

if __name__ == "__main__":
    out = sys.argv[1] if len(sys.argv) > 1 else os.path.join(os.path.dirname(__file__), "../../data/ui/sprites/shop")
    os.makedirs(out, exist_ok=True)
    for name, (shape, size) in ICONS.items():
        png(os.path.join(out, name + ".png"), render(shape, size), size)
    for name, layers in BADGES.items():
        png(os.path.join(out, name + ".png"), render_layers(layers, 96), 96)
