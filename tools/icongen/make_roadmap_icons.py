#!/usr/bin/env python3
"""Draws the roadmap's stage icons (white shapes on transparent, tinted in the UI) into data/ui/sprites/roadmap/."""
import math
import os
import struct
import sys
import zlib

SIZE = 96
SAMPLES = 4


def png(path, pixels, size=SIZE):
    raw = b"".join(b"\x00" + bytes(row) for row in pixels)

    def chunk(kind, data):
        return struct.pack(">I", len(data)) + kind + data + struct.pack(">I", zlib.crc32(kind + data) & 0xFFFFFFFF)

    header = struct.pack(">IIBBBBB", size, size, 8, 6, 0, 0, 0)
    with open(path, "wb") as f:
        f.write(b"\x89PNG\r\n\x1a\n" + chunk(b"IHDR", header) + chunk(b"IDAT", zlib.compress(raw, 9)) + chunk(b"IEND", b""))


def inside_polygon(x, y, points):
    hit = False
    for (ax, ay), (bx, by) in zip(points, points[1:] + points[:1]):
        if (ay > y) != (by > y) and x < ax + (y - ay) * (bx - ax) / (by - ay):
            hit = not hit
    return hit


def render(shape, size=SIZE):
    """shape(x, y): whether (or, as a number 0..1, how much) the point is covered."""
    rows = []
    for py in range(size):
        row = []
        for px in range(size):
            covered = 0
            for sy in range(SAMPLES):
                for sx in range(SAMPLES):
                    # Unit square coordinates, y up, centre at (0, 0).
                    x = ((px + (sx + 0.5) / SAMPLES) / size) * 2 - 1
                    y = 1 - ((py + (sy + 0.5) / SAMPLES) / size) * 2
                    covered += shape(x, y)
            row += [255, 255, 255, round(255 * min(1.0, covered / SAMPLES**2))]
        rows.append(row)
    return rows


CROWN = [(-0.8, -0.55), (0.8, -0.55), (0.8, 0.5), (0.4, 0.05), (0.0, 0.7), (-0.4, 0.05), (-0.8, 0.5)]


def crown(x, y):
    jewel = any(math.hypot(x - cx, y - cy) < 0.13 for cx, cy in [(-0.8, 0.58), (0.0, 0.78), (0.8, 0.58)])
    return inside_polygon(x, y, CROWN) or jewel


def button(x, y):
    dome = y >= -0.1 and math.hypot(x / 0.6, (y + 0.1) / 0.55) < 1
    base = -0.55 <= y <= -0.2 and abs(x) <= 0.85
    return dome or base


def fan(x, y):
    r = math.hypot(x, y)
    if r < 0.18:
        return True
    for k in range(3):
        a = k * 2 * math.pi / 3
        cx, cy = 0.45 * math.cos(a), 0.45 * math.sin(a)
        # A blade: an ellipse along its spoke.
        u = (x - cx) * math.cos(a) + (y - cy) * math.sin(a)
        v = -(x - cx) * math.sin(a) + (y - cy) * math.cos(a)
        if (u / 0.42) ** 2 + (v / 0.22) ** 2 < 1:
            return True
    return False


def portal(x, y):
    r = math.hypot(x / 0.7, y / 0.9)
    return 0.62 < r < 1.0 or r < 0.25


ICONS = {"boss": crown, "mechanic_button": button, "mechanic_fan": fan, "mechanic_portal": portal}

if __name__ == "__main__":
    out = sys.argv[1] if len(sys.argv) > 1 else os.path.join(os.path.dirname(__file__), "../../data/ui/sprites/roadmap")
    os.makedirs(out, exist_ok=True)
    for name, shape in ICONS.items():
        png(os.path.join(out, name + ".png"), render(shape))
