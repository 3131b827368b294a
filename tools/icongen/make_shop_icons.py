#!/usr/bin/env python3
"""Draws the shop's marks (white shapes on transparent, tinted in the UI) into data/ui/sprites/shop/.

tick: an owned item; padlock: a locked card or tab; advert: a price or reward paid by watching a video;
glow: the soft frame around advert items; card: the rounded square behind cards and tabs.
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
