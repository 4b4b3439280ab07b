#!/usr/bin/env python3
"""Draws the program's pictures: the icon, the toolbar pictures and the
shadow pattern. Standard library only; run it from anywhere, it writes next
to itself:

    tesmoral.png  32 x 32 program icon, an isometric brick wall corner
    open.png      16 x 16 toolbar picture, an opening folder
    save.png      16 x 16 toolbar picture, a floppy disk
    room.png      16 x 16 toolbar picture, a corner of a room seen from above
    shadow.dib    the 8 x 8 shadow checker as a header-less BMP (DIB)

The output is deterministic: running it again gives the same bytes.
"""

import os
import struct
import zlib

HERE = os.path.dirname(os.path.abspath(__file__))

TRANSPARENT = (0, 0, 0, 0)


class Canvas:
    """An RGBA picture with a few drawing operations sampled at pixel centres."""

    def __init__(self, width, height):
        self.width = width
        self.height = height
        self.pixels = [[TRANSPARENT] * width for _ in range(height)]

    def put(self, x, y, colour):
        if 0 <= x < self.width and 0 <= y < self.height:
            self.pixels[y][x] = colour if len(colour) == 4 else colour + (255,)

    def rect(self, left, top, right, bottom, colour):
        """Fills left..right-1, top..bottom-1."""
        for y in range(top, bottom):
            for x in range(left, right):
                self.put(x, y, colour)

    def polygon(self, points, shade):
        """Fills every pixel whose centre lies inside the polygon; shade(x, y)
        gives the colour of each covered pixel."""
        for y in range(self.height):
            for x in range(self.width):
                if inside(points, x + 0.5, y + 0.5):
                    self.put(x, y, shade(x, y))

    def line(self, x0, y0, x1, y1, colour):
        """A one-pixel line from (x0, y0) to (x1, y1), both ends included."""
        steps = max(abs(x1 - x0), abs(y1 - y0), 1)
        for i in range(steps + 1):
            self.put(round(x0 + (x1 - x0) * i / steps), round(y0 + (y1 - y0) * i / steps), colour)


def inside(points, px, py):
    """Even-odd test of the point (px, py) against a closed polygon."""
    result = False
    n = len(points)
    for i in range(n):
        x0, y0 = points[i]
        x1, y1 = points[(i + 1) % n]
        if (y0 > py) != (y1 > py):
            cross = x0 + (py - y0) * (x1 - x0) / (y1 - y0)
            if px < cross:
                result = not result
    return result


def png_bytes(canvas):
    """Encodes the canvas as an 8-bit RGBA PNG."""
    raw = bytearray()
    for row in canvas.pixels:
        raw.append(0)  # filter type None
        for r, g, b, a in row:
            raw += bytes((r, g, b, a))

    def chunk(kind, data):
        body = kind + data
        return struct.pack(">I", len(data)) + body + struct.pack(">I", zlib.crc32(body) & 0xFFFFFFFF)

    header = struct.pack(">IIBBBBB", canvas.width, canvas.height, 8, 6, 0, 0, 0)
    return (b"\x89PNG\r\n\x1a\n" + chunk(b"IHDR", header)
            + chunk(b"IDAT", zlib.compress(bytes(raw), 9)) + chunk(b"IEND", b""))


def scale(colour, factor):
    return tuple(max(0, min(255, round(c * factor))) for c in colour)


def brick_shade(base, along, up):
    """Colour of a brick wall at position (along, up) on its face, in pixels:
    courses 4 pixels high, bricks 7 pixels long, every other course offset."""
    mortar = (205, 195, 175)
    course = int(up // 4)
    if up % 4 < 1:
        return scale(mortar, base[3])
    offset = 3.5 if course % 2 else 0.0
    if (along + offset) % 7 < 1:
        return scale(mortar, base[3])
    brick = int((along + offset) // 7) + course * 5
    tint = 1.0 + ((brick * 37) % 7 - 3) * 0.03
    return scale(base[:3], base[3] * tint)


def draw_icon():
    """The wall corner seen from outside: a left face, a right face and the
    L-shaped top of the two walls, in 2:1 isometric projection."""
    c = Canvas(32, 32)
    red = (178, 74, 44)
    outline = (60, 30, 20)
    # Left face: from (2, 23) at the bottom left to the corner (16, 30), 16 high.
    left = [(1, 23.5), (16, 31), (16, 15), (1, 7.5)]
    c.polygon(left, lambda x, y: brick_shade(red + (1.0,), x - 1, (23.5 + (x + 0.5 - 1) / 2) - (y + 0.5)))
    # Right face: darker, from the corner to (31, 23.5).
    right = [(16, 31), (31, 23.5), (31, 7.5), (16, 15)]
    c.polygon(right, lambda x, y: brick_shade(red + (0.72,), 31 - x, (23.5 + (31 - x - 0.5) / 2) - (y + 0.5)))
    # Tops of the two walls, three layers thick.
    top = (222, 200, 168)
    c.polygon([(1, 7.5), (16, 15), (22, 12), (7, 4.5)], lambda x, y: top)
    c.polygon([(16, 15), (31, 7.5), (25, 4.5), (10, 12)], lambda x, y: top)
    # Outline of the silhouette and the corner edge.
    c.line(1, 8, 1, 23, outline)
    c.line(31, 8, 31, 23, outline)
    c.line(1, 24, 15, 31, outline)
    c.line(16, 31, 30, 24, outline)
    c.line(16, 15, 16, 30, scale(outline, 1.6))
    c.line(1, 7, 7, 4, outline)
    c.line(25, 4, 31, 7, outline)
    c.line(7, 4, 16, 8, outline)
    c.line(16, 8, 25, 4, outline)
    return c


def draw_open_folder():
    c = Canvas(16, 16)
    edge = (120, 86, 10)
    back = (214, 166, 40)
    front = (250, 214, 100)
    # Back of the folder with its tab.
    c.rect(1, 3, 6, 5, back)
    c.rect(1, 4, 13, 13, back)
    c.line(1, 3, 5, 3, edge)
    c.line(6, 4, 12, 4, edge)
    c.line(1, 3, 1, 13, edge)
    c.line(13, 4, 13, 6, edge)
    # A sheet of paper sticking out.
    c.rect(3, 5, 12, 8, (255, 255, 255))
    # The opened front flap, tilted towards the viewer.
    flap = [(1, 13.5), (4, 7), (16, 7), (13, 13.5)]
    c.polygon(flap, lambda x, y: front)
    c.line(4, 7, 15, 7, edge)
    c.line(15, 7, 13, 13, edge)
    c.line(1, 13, 13, 13, edge)
    c.line(1, 13, 4, 7, edge)
    return c


def draw_floppy():
    c = Canvas(16, 16)
    body = (40, 64, 140)
    edge = (16, 28, 70)
    c.rect(1, 1, 15, 15, body)
    c.line(1, 1, 14, 1, edge)
    c.line(1, 1, 1, 14, edge)
    c.line(1, 14, 14, 14, edge)
    c.line(14, 2, 14, 14, edge)
    c.put(14, 1, TRANSPARENT)  # the cut corner
    c.put(13, 1, edge)
    c.put(14, 2, edge)
    # Metal shutter with its window.
    c.rect(4, 1, 12, 6, (196, 200, 208))
    c.rect(9, 2, 11, 5, (70, 74, 84))
    # Paper label.
    c.rect(3, 8, 13, 14, (250, 250, 244))
    for y in (10, 12):
        c.line(4, y, 11, y, (150, 150, 170))
    return c


def draw_room():
    """The inside of a room's corner from above: two brick walls standing on
    the far edges of a floor diamond marked with map cells, in the
    projection of the tiles."""
    c = Canvas(16, 16)
    lit = (196, 86, 52)
    shade = (140, 58, 36)
    mortar = (222, 200, 168)
    outline = (60, 30, 20)
    floor = (236, 224, 196)
    grid = (176, 160, 130)
    # The floor, a 2:1 diamond from (0, 11) to (16, 11), and its four cells.
    c.polygon([(0, 11), (8, 15), (16, 11), (8, 7)], lambda x, y: floor)
    c.line(4, 9, 11, 13, grid)
    c.line(4, 13, 11, 9, grid)
    # The far walls, 6 pixels high: the left one lit, the right one in shade,
    # each with a mortar course along the middle.
    c.polygon([(0, 11), (8, 7), (8, 1), (0, 5)], lambda x, y: lit)
    c.polygon([(8, 7), (16, 11), (16, 5), (8, 1)], lambda x, y: shade)
    c.line(1, 7, 7, 4, mortar)
    c.line(9, 4, 15, 7, scale(mortar, 0.8))
    # Outline: the tops and outer edges of the walls, the corner, the near
    # edges of the floor.
    c.line(0, 4, 7, 1, outline)
    c.line(8, 0, 15, 4, outline)
    c.line(0, 5, 0, 11, outline)
    c.line(15, 5, 15, 11, outline)
    c.line(8, 1, 8, 7, outline)
    c.line(1, 12, 7, 15, outline)
    c.line(8, 15, 14, 12, outline)
    return c


def shadow_dib():
    """The shadow checker, pixel (x, y) black when x + y is even, as a
    BITMAPINFOHEADER, a 256-entry colour table (a grey ramp: entry 0 black,
    entry 255 white) and 8 bottom-up rows of 8 palette indexes (0 or 255)."""
    width = height = 8
    header = struct.pack("<IiiHHIIiiII", 40, width, height, 1, 8, 0, width * height, 0, 0, 256, 0)
    table = b"".join(bytes((i, i, i, 0)) for i in range(256))
    rows = bytearray()
    for row in range(height):
        y = height - 1 - row  # bottom-up: the first stored row is the picture's last
        rows += bytes(0 if (x + y) % 2 == 0 else 255 for x in range(width))
    return header + table + bytes(rows)


def write(name, data):
    with open(os.path.join(HERE, name), "wb") as f:
        f.write(data)


def main():
    write("tesmoral.png", png_bytes(draw_icon()))
    write("open.png", png_bytes(draw_open_folder()))
    write("save.png", png_bytes(draw_floppy()))
    write("room.png", png_bytes(draw_room()))
    write("shadow.dib", shadow_dib())


if __name__ == "__main__":
    main()
