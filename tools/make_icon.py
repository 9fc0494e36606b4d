#!/usr/bin/env python3
"""Draws the brickrun icon: a house of bricks under a red roof on a sky-blue tile.

The picture is a list of flat shapes on a 256 x 256 canvas (y down).  It is written as an SVG
and rasterised here (no other tool) into PNGs at the usual hicolor sizes, and into the window
icon under content/ui/.  Run from anywhere: tools/make-icon.  With --check it only says whether
the committed files match what it would write (PNGs are compared by their pixels)."""
import argparse
import math
import os
import sys

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
from raster import paint_over, png, rgba_rows, update  # noqa: E402

ROOT = os.path.normpath(os.path.join(os.path.dirname(__file__), ".."))
HICOLOR = os.path.join(ROOT, "dist", "icons", "hicolor")
WINDOW_ICON = os.path.join(ROOT, "content", "ui", "icon.png")
NAME = "org.brickrun.Brickrun"
SIZES = [16, 22, 24, 32, 48, 64, 128, 256]
WINDOW_ICON_SIZE = 64

SKY = (0x4f, 0xa8, 0xe8)
GRASS = (0x5c, 0xb8, 0x4a)
BRICK = (0xd9, 0x6a, 0x3b)
BRICK_DARK = (0xb4, 0x4e, 0x2a)
ROOF = (0xa8, 0x2a, 0x2a)
DOOR = (0x6b, 0x3e, 0x22)


def rect(x, y, w, h, colour):
    return ("poly", [(x, y), (x + w, y), (x + w, y + h), (x, y + h)], colour)


def bricks():
    """The wall: four courses, every other one shifted by half a brick, cut to the wall."""
    shapes = []
    left, right, top, course, length, gap = 56, 200, 118, 22, 36, 3
    for row in range(4):
        y = top + row * course
        x = left - (length / 2 if row % 2 else 0)
        while x < right:
            x0, x1 = max(x, left), min(x + length - gap, right)
            colour = BRICK if (row + int((x - left) // length)) % 2 == 0 else BRICK_DARK
            if x1 > x0:
                shapes.append(rect(x0, y, x1 - x0, course - gap, colour))
            x += length
    return shapes


def lower_part(top, colour, x=8, size=240, r=44, steps=12):
    """The part of the rounded tile below y = top, as a polygon following its corners."""
    bottom = x + size
    points = [(x, top), (bottom, top)]
    for i in range(steps + 1):  # bottom-right corner, then bottom-left
        t = math.pi / 2 * i / steps
        points.append((round(bottom - r + r * math.cos(t), 3), round(bottom - r + r * math.sin(t), 3)))
    for i in range(steps + 1):
        t = math.pi / 2 + math.pi / 2 * i / steps
        points.append((round(x + r + r * math.cos(t), 3), round(bottom - r + r * math.sin(t), 3)))
    return ("poly", points, colour)


def picture():
    return ([("rrect", 8, 8, 240, 240, 44, SKY), lower_part(200, GRASS)]
            + bricks()
            + [("poly", [(40, 122), (128, 48), (216, 122)], ROOF), rect(112, 162, 32, 44, DOOR)])


def svg():
    out = ['<svg xmlns="http://www.w3.org/2000/svg" width="256" height="256" viewBox="0 0 256 256">']
    for shape in picture():
        colour = "#%02x%02x%02x" % shape[-1]
        if shape[0] == "rrect":
            _, x, y, w, h, r, _ = shape
            out.append(f'  <rect x="{x:g}" y="{y:g}" width="{w:g}" height="{h:g}" rx="{r:g}" fill="{colour}"/>')
        else:
            points = " ".join(f"{x:g},{y:g}" for x, y in shape[1])
            out.append(f'  <polygon points="{points}" fill="{colour}"/>')
    out.append("</svg>")
    return "\n".join(out) + "\n"


def inside(shape, x, y):
    if shape[0] == "rrect":
        _, sx, sy, w, h, r, _ = shape
        if not (sx <= x <= sx + w and sy <= y <= sy + h):
            return False
        cx = min(max(x, sx + r), sx + w - r)
        cy = min(max(y, sy + r), sy + h - r)
        return (x - cx) ** 2 + (y - cy) ** 2 <= r * r
    points = shape[1]
    hit = False
    for (x0, y0), (x1, y1) in zip(points, points[1:] + points[:1]):
        if (y0 > y) != (y1 > y) and x < x0 + (y - y0) * (x1 - x0) / (y1 - y0):
            hit = not hit
    return hit


def bounds(shape):
    if shape[0] == "rrect":
        _, x, y, w, h, _, _ = shape
        return x, y, x + w, y + h
    xs, ys = [p[0] for p in shape[1]], [p[1] for p in shape[1]]
    return min(xs), min(ys), max(xs), max(ys)


def rasterise(size, samples=4):
    """RGBA rows: each shape painted over the last with its coverage of every pixel."""
    scale = 256.0 / size
    rgba = [[0.0, 0.0, 0.0, 0.0] for _ in range(size * size)]
    offsets = [(i + 0.5) / samples for i in range(samples)]
    for shape in picture():
        colour = [c / 255.0 for c in shape[-1]]
        x0, y0, x1, y1 = bounds(shape)
        for py in range(max(0, int(y0 / scale)), min(size, int(y1 / scale) + 1)):
            for px in range(max(0, int(x0 / scale)), min(size, int(x1 / scale) + 1)):
                hits = sum(inside(shape, (px + ox) * scale, (py + oy) * scale)
                           for oy in offsets for ox in offsets)
                if not hits:
                    continue
                paint_over(rgba[py * size + px], colour, hits / (samples * samples))
    return rgba_rows(size, size, rgba)


def outputs():
    files = {os.path.join(HICOLOR, "scalable", "apps", NAME + ".svg"): ("svg", svg())}
    for size in SIZES:
        files[os.path.join(HICOLOR, f"{size}x{size}", "apps", NAME + ".png")] = ("png", size)
    files[WINDOW_ICON] = ("png", WINDOW_ICON_SIZE)
    return files


def main():
    parser = argparse.ArgumentParser(description=__doc__.splitlines()[0])
    parser.add_argument("--check", action="store_true", help="only compare with the committed files")
    args = parser.parse_args()
    rasters, files = {}, []
    for path, (kind, what) in outputs().items():
        if kind == "svg":
            files.append((path, what.encode(), None))
            continue
        if what not in rasters:
            rasters[what] = rasterise(what)
        files.append((path, png(what, what, rasters[what]), rasters[what]))
    return update(files, args.check, "make-icon", ROOT)


if __name__ == "__main__":
    sys.exit(main())
