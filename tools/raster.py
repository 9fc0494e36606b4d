"""Pictures as rows of RGBA bytes, and their PNG files, for the picture tools (make_icon.py,
make_pictures.py).

- `paint_over(pixel, colour, a)`: paints a colour with coverage `a` over an RGBA pixel of floats.
- `png(width, height, rows)`: an 8-bit RGBA PNG of rows of bytes, no filters, best compression.
- `png_rows(data)`: the rows of a PNG such a writer made, or None for anything else.
- `rgba_rows(width, height, pixels)`: rows of bytes from RGBA pixels of floats 0..1, row by row.
- `update(files, check, tool, root)`: the tools' last step: writes each file whose content
  differs from what is committed (PNGs compared by their pixels, so another encoder's file of
  the same picture stays), or with `check` only names them; returns the exit code.

Not a tool itself: the tools import it from their own folder."""
import os
import struct
import sys
import zlib

SIGNATURE = b"\x89PNG\r\n\x1a\n"


def png(width, height, rows):
    def chunk(kind, data):
        return struct.pack(">I", len(data)) + kind + data + struct.pack(">I", zlib.crc32(kind + data))
    raw = b"".join(b"\0" + row for row in rows)
    return (SIGNATURE + chunk(b"IHDR", struct.pack(">IIBBBBB", width, height, 8, 6, 0, 0, 0))
            + chunk(b"IDAT", zlib.compress(raw, 9)) + chunk(b"IEND", b""))


def png_rows(data):
    """The rows of a PNG written by `png` (8-bit RGBA, no filters), or None."""
    if not data.startswith(SIGNATURE):
        return None
    pos, idat, width = len(SIGNATURE), b"", 0
    while pos < len(data):
        length, kind = struct.unpack(">I4s", data[pos:pos + 8])
        body = data[pos + 8:pos + 8 + length]
        if kind == b"IHDR":
            width = struct.unpack(">I", body[:4])[0]
        elif kind == b"IDAT":
            idat += body
        pos += 12 + length
    raw = zlib.decompress(idat)
    stride = 1 + 4 * width
    rows = [raw[i:i + stride] for i in range(0, len(raw), stride)]
    return [row[1:] for row in rows] if all(row[0] == 0 for row in rows) else None


def paint_over(pixel, colour, a):
    """Paints `colour` (RGB 0..1) with coverage `a` over `pixel`, a list [r, g, b, alpha]."""
    out_a = a + pixel[3] * (1 - a)
    for c in range(3):
        pixel[c] = (colour[c] * a + pixel[c] * pixel[3] * (1 - a)) / out_a
    pixel[3] = out_a


def rgba_rows(width, height, pixels):
    """Rows of bytes from a list of width * height RGBA pixels, each channel 0..1."""
    rows = []
    for py in range(height):
        row = bytearray()
        for px in range(width):
            row += bytes(round(v * 255) for v in pixels[py * width + px])
        rows.append(bytes(row))
    return rows


def _current(path, data, rows):
    if not os.path.exists(path):
        return False
    with open(path, "rb") as f:
        held = f.read()
    return held == data if rows is None else png_rows(held) == rows


def update(files, check, tool, root):
    """`files`: (path, data, rows) triples, rows None for a file compared by its bytes.
    Writes the stale ones unless `check`; says which; 1 when checking finds any, else 0."""
    stale = []
    for path, data, rows in files:
        if _current(path, data, rows):
            continue
        stale.append(os.path.relpath(path, root))
        if not check:
            os.makedirs(os.path.dirname(path), exist_ok=True)
            with open(path, "wb") as out:
                out.write(data)
    if check and stale:
        print(f"out of date (run tools/{tool}): " + ", ".join(stale), file=sys.stderr)
        return 1
    for path in stale:
        print("wrote " + path)
    return 0
