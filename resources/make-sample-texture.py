#!/usr/bin/env python3
"""Writes sample-bricks.bmp next to itself: a 64 x 64 24-bit Windows BMP of a
red brick wall, for trying the program out and for tests. Standard library
only; the output is deterministic (fixed random seed).
"""

import os
import random
import struct

HERE = os.path.dirname(os.path.abspath(__file__))

SIZE = 64
COURSE = 8        # brick course height, mortar line included
BRICK = 16        # brick length, mortar joint included
MORTAR = (196, 188, 170)


def clamp(v):
    return max(0, min(255, int(round(v))))


def texture():
    rnd = random.Random(20260101)
    # One base colour per brick, so neighbouring bricks differ a little.
    tints = {}
    pixels = [[(0, 0, 0)] * SIZE for _ in range(SIZE)]
    for y in range(SIZE):
        course = y // COURSE
        offset = (BRICK // 2) if course % 2 else 0
        for x in range(SIZE):
            along = (x + offset) % SIZE
            noise = rnd.uniform(-10, 10)
            if y % COURSE == COURSE - 1 or along % BRICK == BRICK - 1:
                r, g, b = MORTAR
                pixels[y][x] = (clamp(r + noise), clamp(g + noise), clamp(b + noise))
                continue
            key = (course, along // BRICK)
            if key not in tints:
                tints[key] = (rnd.uniform(150, 190), rnd.uniform(55, 80), rnd.uniform(35, 55))
            r, g, b = tints[key]
            # A lighter top edge and a darker bottom edge give the bricks some depth.
            row = y % COURSE
            light = 1.12 if row == 0 else (0.85 if row == COURSE - 2 else 1.0)
            pixels[y][x] = (clamp(r * light + noise), clamp(g * light + noise * 0.6), clamp(b * light + noise * 0.5))
    return pixels


def bmp_bytes(pixels):
    """A 24-bit bottom-up BMP with the 54-byte header and no colour table."""
    height = len(pixels)
    width = len(pixels[0])
    stride = (width * 3 + 3) & ~3
    body = bytearray()
    for y in range(height - 1, -1, -1):
        row = bytearray()
        for r, g, b in pixels[y]:
            row += bytes((b, g, r))
        row += b"\0" * (stride - len(row))
        body += row
    file_header = struct.pack("<2sIHHI", b"BM", 54 + len(body), 0, 0, 54)
    info_header = struct.pack("<IiiHHIIiiII", 40, width, height, 1, 24, 0, len(body), 2835, 2835, 0, 0)
    return file_header + info_header + bytes(body)


def main():
    with open(os.path.join(HERE, "sample-bricks.bmp"), "wb") as f:
        f.write(bmp_bytes(texture()))


if __name__ == "__main__":
    main()
