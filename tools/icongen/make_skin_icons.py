#!/usr/bin/env python3
"""Draws a card icon for each skin from its own materials into data/ui/sprites/skins/ and points the catalogue at it.

The body takes the skin's part materials (one stripe each), the dress materials become spots, and a bun or pastry
dress is drawn as a wrap behind the body, so every card reads as its skin without hand-painted art.
"""
import json
import math
import os
import sys

from make_roadmap_icons import png

SIZE = 96
SAMPLES = 3
ROOT = os.path.join(os.path.dirname(__file__), "../../data")
WRAPS = {"skins/bun", "skins/pastry"}


def colour(material, key="_ColorMain"):
    with open(os.path.join(ROOT, "materials", material + ".json")) as f:
        value = json.load(f)["properties"].get(key, "#FFFFFF")
    return tuple(int(value[i : i + 2], 16) for i in (1, 3, 5))


def materials(template):
    with open(os.path.join(ROOT, "templates", template + ".json")) as f:
        data = json.load(f)
    parts = [m for c in data.get("components", []) if c.get("type") == "SkinDress" for m in c.get("PartMaterials", [])]
    dress = []

    def walk(node):
        if isinstance(node, dict):
            if isinstance(node.get("Material"), str) and node["Material"] not in dress:
                dress.append(node["Material"])
            for value in node.values():
                walk(value)
        elif isinstance(node, list):
            for value in node:
                walk(value)

    walk(data.get("children", []))
    return parts or ["sausage/skin"], [m for m in dress if m not in parts or len(parts) == 1 and m != parts[0]]


def capsule(x, y, half_length, radius):
    dx = max(abs(x) - half_length, 0.0)
    return math.hypot(dx, y) < radius


def painter(parts, dress):
    body = [colour(m) for m in parts]
    edge = colour(parts[0], "_MidColor")
    wraps = [colour(m) for m in dress if m in WRAPS]
    spots = [colour(m) for m in dress if m not in WRAPS][:4]
    spot_places = [(-0.35, 0.12), (0.05, -0.14), (0.42, 0.1), (-0.05, 0.2)]

    def paint(x, y):
        y += 0.1 * x * x  # a gentle bend, like the sausage lying on the table
        if capsule(x, y, 0.55, 0.28):
            for eye in (-0.42, -0.16):
                if (x - eye - 0.02) ** 2 + (y - 0.06) ** 2 < 0.045**2:
                    return (30, 30, 30)
                if (x - eye) ** 2 + (y - 0.06) ** 2 < 0.1**2:
                    return (255, 255, 255)
            for (cx, cy), c in zip(spot_places, spots):
                if (x - cx) ** 2 + (y - cy) ** 2 < 0.006:
                    return c
            if not capsule(x, y, 0.55, 0.23):
                return edge
            stripe = min(int((x + 0.83) / 1.66 * len(body)), len(body) - 1)
            return body[stripe]
        if wraps and capsule(x, y + 0.12, 0.42, 0.32):
            return wraps[0]
        return None

    return paint


def render(paint):
    rows = []
    for py in range(SIZE):
        row = []
        for px in range(SIZE):
            hits = []
            for sy in range(SAMPLES):
                for sx in range(SAMPLES):
                    x = ((px + (sx + 0.5) / SAMPLES) / SIZE) * 2 - 1
                    y = 1 - ((py + (sy + 0.5) / SAMPLES) / SIZE) * 2
                    hit = paint(x, y)
                    if hit is not None:
                        hits.append(hit)
            if hits:
                row += [round(sum(h[i] for h in hits) / len(hits)) for i in range(3)]
                row.append(round(255 * len(hits) / SAMPLES**2))
            else:
                row += [0, 0, 0, 0]
        rows.append(row)
    return rows


if __name__ == "__main__":
    catalogue_path = os.path.join(ROOT, "ContentTypes/Content Data.json")
    with open(catalogue_path) as f:
        catalogue = json.load(f)
    out = os.path.join(ROOT, "ui/sprites/skins")
    os.makedirs(out, exist_ok=True)
    for item in catalogue["Data"]:
        if item.get("DataType") != "Template" or not item.get("Template"):
            continue
        name = item["Template"].split("/")[-1]
        png(os.path.join(out, name + ".png"), render(painter(*materials(item["Template"]))))
        item["HasIcon"] = True
        item["Icon"] = "ui/sprites/skins/" + name + ".png"
    with open(catalogue_path, "w") as f:
        json.dump(catalogue, f, indent=2, ensure_ascii=False)
        f.write("\n")
    sys.exit(0)
