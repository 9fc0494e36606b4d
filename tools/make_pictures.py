#!/usr/bin/env python3
"""Draws the interface pictures under content/ui/ from flat vector shapes.

Each picture is a list of layers drawn in order, each a shape with a colour and an optional
growth (a shape grown by w and drawn first in a dark colour makes an outline w wide).  Shapes
are measured by their signed distance, so every edge is anti-aliased from one sample per pixel.
Coordinates are pixels of the picture, y down.  Run from anywhere: tools/make-pictures; with
--check it only says whether the committed files match what it would write (by their pixels).

The pictures: the tutorial's pointing hand, the settings and restart buttons, the switches' icons (a speaker and a
buzzing phone, crossed out by a slash when off, so on and off read without colour), the
settings card, the buttons' rounded face, the progress bar and the fading band behind the
result panels' titles."""
import argparse
import math
import os
import sys

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
from raster import paint_over, png, rgba_rows, update  # noqa: E402

ROOT = os.path.normpath(os.path.join(os.path.dirname(__file__), ".."))
UI = os.path.join(ROOT, "content", "ui")

INK = (0.09, 0.11, 0.22, 1.0)      # outlines: dark navy
WHITE = (1.0, 1.0, 1.0, 1.0)
SKIN = (1.0, 0.9, 0.78, 1.0)
NAIL = (1.0, 0.97, 0.95, 1.0)
CUFF = (0.22, 0.52, 0.95, 1.0)
SCREEN = (0.2, 0.3, 0.55, 1.0)
SHADE = (0.72, 0.72, 0.72, 1.0)    # the lower edge of a button face (tinted with the face)


# Signed distances: negative inside, pixels.
def circle(cx, cy, r):
    return lambda x, y: math.hypot(x - cx, y - cy) - r


def capsule(x0, y0, x1, y1, r):
    dx, dy = x1 - x0, y1 - y0
    length2 = dx * dx + dy * dy or 1e-9

    def d(x, y):
        t = max(0.0, min(1.0, ((x - x0) * dx + (y - y0) * dy) / length2))
        return math.hypot(x - x0 - t * dx, y - y0 - t * dy) - r
    return d


def rrect(x, y, w, h, r):
    cx, cy, hx, hy = x + w / 2, y + h / 2, w / 2 - r, h / 2 - r

    def d(px, py):
        qx, qy = abs(px - cx) - hx, abs(py - cy) - hy
        return math.hypot(max(qx, 0), max(qy, 0)) + min(max(qx, qy), 0) - r
    return d


def poly(points):
    def d(x, y):
        best, inside = 1e9, False
        for (x0, y0), (x1, y1) in zip(points, points[1:] + points[:1]):
            dx, dy = x1 - x0, y1 - y0
            t = max(0.0, min(1.0, ((x - x0) * dx + (y - y0) * dy) / (dx * dx + dy * dy)))
            best = min(best, math.hypot(x - x0 - t * dx, y - y0 - t * dy))
            if (y0 > y) != (y1 > y) and x < x0 + (y - y0) * dx / dy:
                inside = not inside
        return -best if inside else best
    return d


def arc(cx, cy, radius, start, end, width):
    """A stroke `width` wide along a circle from angle `start` to `end` (degrees, y down), with
    round ends."""
    ends = [(cx + radius * math.cos(math.radians(a)), cy + radius * math.sin(math.radians(a)))
            for a in (start, end)]

    def d(x, y):
        angle = math.degrees(math.atan2(y - cy, x - cx))
        if start <= angle <= end or start <= angle + 360 <= end or start <= angle - 360 <= end:
            return abs(math.hypot(x - cx, y - cy) - radius) - width / 2
        return min(math.hypot(x - ex, y - ey) for ex, ey in ends) - width / 2
    return d


def union(*shapes):
    return lambda x, y: min(s(x, y) for s in shapes)


def outlined(shape, fill, width=5):
    """The shape in `fill` with an ink outline `width` wide."""
    return [(shape, INK, width), (shape, fill, 0)]


# The pictures.
def hand():
    index = capsule(54, 20, 54, 74, 11)
    palm = rrect(40, 58, 58, 52, 18)
    layers = [(union(index, palm), INK, 5), (index, SKIN, 0), (palm, SKIN, 0)]
    layers += [(rrect(48, 14, 12, 13, 5), NAIL, 0)]
    for x, y in ((72, 64), (84, 67), (95, 72)):  # the folded fingers' knuckles
        layers += outlined(capsule(x, y, x - 2, y + 10, 9), SKIN, 4)
    layers += outlined(capsule(46, 92, 31, 74, 9), SKIN, 4)  # the thumb
    layers += outlined(rrect(44, 106, 52, 18, 4), CUFF, 4)
    return 128, 128, layers


def speaker():
    body = union(rrect(18, 48, 24, 32, 4), poly([(38, 50), (66, 28), (66, 100), (38, 78)]))
    return outlined(body, WHITE)


def waves(cx, cy, radii, spans):
    layers = []
    for radius in radii:
        for start, end in spans:
            layers += outlined(arc(cx, cy, radius, start, end, 9), WHITE, 4)
    return layers


SLASH = outlined(capsule(22, 22, 106, 106, 6), WHITE, 5)


def sound(on):
    layers = speaker()
    layers += waves(64, 64, (24, 40), [(-40, 40)]) if on else SLASH
    return 128, 128, layers


def phone():
    return [(rrect(42, 18, 44, 92, 10), INK, 5), (rrect(42, 18, 44, 92, 10), WHITE, 0),
            (rrect(49, 29, 30, 62, 3), SCREEN, 0), (circle(64, 100, 4), SCREEN, 0)]


def vibration(on):
    layers = phone()
    layers += waves(64, 64, (32, 44), [(-28, 28), (152, 208)]) if on else SLASH
    return 128, 128, layers


def gear():
    """The settings button: a cog of eight teeth round a hole, white with an ink outline."""
    teeth = []
    for i in range(8):
        a = math.radians(i * 45)
        teeth.append(capsule(64 + 30 * math.cos(a), 64 + 30 * math.sin(a),
                             64 + 44 * math.cos(a), 64 + 44 * math.sin(a), 9))
    body = union(circle(64, 64, 36), *teeth)
    cog = lambda x, y: max(body(x, y), -circle(64, 64, 15)(x, y))  # noqa: E731
    return 128, 128, outlined(cog, WHITE)


def restart():
    """The restart button: a circular arrow, white with an ink outline."""
    ring = arc(64, 66, 36, -60, 220, 14)
    # The head at the ring's upper right end, pointing on round the circle (anticlockwise).
    end = math.radians(-60)
    px, py = 64 + 36 * math.cos(end), 66 + 36 * math.sin(end)
    tx, ty = math.sin(end), -math.cos(end)      # on round, anticlockwise on the screen
    nx, ny = math.cos(end), math.sin(end)       # outwards
    bx, by = px - 2 * tx, py - 2 * ty
    head = poly([(px + 18 * tx, py + 18 * ty), (bx + 16 * nx, by + 16 * ny), (bx - 16 * nx, by - 16 * ny)])
    return 128, 128, [(union(ring, head), INK, 5), (ring, WHITE, 0), (head, WHITE, 0)]


def card():
    """The settings card: a white rounded face with a thin ink rim."""
    face = rrect(4, 4, 152, 192, 22)
    return 160, 200, [(face, (0.0, 0.0, 0.0, 0.18), 4), (face, WHITE, 0)]


def button_face():
    """A rounded button face, white (the image's colour tints it) over a darker lower edge."""
    return 190, 62, [(rrect(2, 6, 186, 54, 24), SHADE, 0), (rrect(2, 2, 186, 52, 24), WHITE, 0)]


def bar():
    """The progress bar's track and fill: a pill, white so that its image's colour tints it."""
    return 212, 24, [(rrect(2, 2, 208, 20, 10), WHITE, 0)]


def shade():
    """A vertical fade from ink at the top to clear at the bottom, for a band behind titles."""
    height = 64
    rows = []
    for py in range(height):
        t = (py + 0.5) / height
        alpha = 1.0 - t * t * (3 - 2 * t)
        rows.append(bytes(round(v * 255) for v in (INK[0], INK[1], INK[2], alpha)) * 4)
    return 4, height, rows


PICTURES = {
    "hand.png": hand,
    "sound-on.png": lambda: sound(True),
    "sound-off.png": lambda: sound(False),
    "vibration-on.png": lambda: vibration(True),
    "vibration-off.png": lambda: vibration(False),
    "settings.png": gear,
    "restart.png": restart,
    "card.png": card,
    "button.png": button_face,
    "bar.png": bar,
    "shade.png": shade,
}


def rasterise(width, height, layers):
    """RGBA rows: each layer painted over the last with its coverage of every pixel."""
    rgba = [[0.0, 0.0, 0.0, 0.0] for _ in range(width * height)]
    for shape, colour, grow in layers:
        for py in range(height):
            for px in range(width):
                a = max(0.0, min(1.0, 0.5 - (shape(px + 0.5, py + 0.5) - grow))) * colour[3]
                if a <= 0.0:
                    continue
                paint_over(rgba[py * width + px], colour, a)
    return rgba_rows(width, height, rgba)


def main():
    parser = argparse.ArgumentParser(description=__doc__.splitlines()[0])
    parser.add_argument("--check", action="store_true", help="only compare with the committed files")
    args = parser.parse_args()
    files = []
    for name, draw in PICTURES.items():
        width, height, layers = draw()
        rows = layers if isinstance(layers[0], bytes) else rasterise(width, height, layers)
        files.append((os.path.join(UI, name), png(width, height, rows), rows))
    return update(files, args.check, "make-pictures", ROOT)


if __name__ == "__main__":
    sys.exit(main())
