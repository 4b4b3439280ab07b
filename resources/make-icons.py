#!/usr/bin/env python3
"""Draws the program's icon for the desktop icon theme at 16, 32, 48, 64, 128
and 256 pixels, into icons/ next to itself (tesmoral-16.png .. tesmoral-256.png).
Standard library only; the output is deterministic.

Every size is drawn from the same artwork as the window's 32 x 32 icon
(make-pictures.py): a brick wall corner in 2:1 isometric projection, laid out
on a 32 x 32 grid of units. Nothing is scaled from another size:

    32        the window's icon itself (make-pictures.draw_icon)
    16        drawn anew at pixel centres with fewer, larger bricks and one-pixel
              lines, so the courses stay readable
    48..256   drawn anew as shapes, sixteen samples per pixel for smooth edges;
              outlines and mortar are never thinner than a pixel, the edges
              where the tops meet the faces are drawn, and from 64 pixels on
              each brick gets a lit top edge and a shaded bottom
"""

import importlib.util
import os

HERE = os.path.dirname(os.path.abspath(__file__))

_spec = importlib.util.spec_from_file_location("make_pictures", os.path.join(HERE, "make-pictures.py"))
pictures = importlib.util.module_from_spec(_spec)
_spec.loader.exec_module(pictures)

SIZES = (16, 32, 48, 64, 128, 256)

RED = (178, 74, 44)
RIGHT_FACE = 0.72            # the right face is in shade
MORTAR = (205, 195, 175)
TOP = (222, 200, 168)
OUTLINE = (60, 30, 20)
CORNER_EDGE = pictures.scale(OUTLINE, 1.6)

# The artwork on its 32 x 32 grid of units (the same points as the window's icon).
LEFT_FACE = [(1, 23.5), (16, 31), (16, 15), (1, 7.5)]
RIGHT_FACE_POINTS = [(16, 31), (31, 23.5), (31, 7.5), (16, 15)]
LEFT_TOP = [(1, 7.5), (16, 15), (22, 12), (7, 4.5)]
RIGHT_TOP = [(16, 15), (31, 7.5), (25, 4.5), (10, 12)]
SILHOUETTE = [(1, 7.5), (1, 23.5), (16, 31), (31, 23.5), (31, 7.5), (25, 4.5), (16, 9), (7, 4.5)]
CORNER = [(16, 15), (16, 31)]
TOP_FRONT = [(1, 7.5), (16, 15), (31, 7.5)]  # where the tops meet the faces
COURSE = 4.0                 # brick course height in units, mortar included
BRICK = 7.0                  # brick length in units, joint included


def face_position(x, y, left):
    """(along, up) in units of the point (x, y) on the left or the right face:
    along runs from the face's outer edge, up from its bottom edge."""
    if left:
        along = x - 1
    else:
        along = 31 - x
    return along, (23.5 + along / 2) - y


def brick_colour(along, up, shade, course, brick, mortar_along, mortar_up, bevel, mortar_colour=MORTAR):
    """The colour of a face at (along, up): mortar lines mortar_up units high
    at the bottom of each course and joints mortar_along units wide, every
    other course offset by half a brick; bricks tinted one by one. With bevel,
    the top of a brick is lit and its bottom shaded over bevel units."""
    row = int(up // course)
    within_up = up - row * course
    if within_up < mortar_up:
        return pictures.scale(mortar_colour, shade)
    offset = brick / 2 if row % 2 else 0.0
    position = along + offset
    if position % brick < mortar_along:
        return pictures.scale(mortar_colour, shade)
    number = int(position // brick) + row * 5
    tint = 1.0 + ((number * 37) % 7 - 3) * 0.03
    if bevel:
        if within_up > course - bevel:
            tint *= 1.12
        elif within_up < mortar_up + bevel:
            tint *= 0.86
    return pictures.scale(RED, shade * tint)


def draw_small():
    """16 x 16: the artwork sampled at pixel centres (half a unit per pixel),
    with courses of four pixels, bricks of six and one-pixel mortar toned
    towards the brick colour: full-contrast mortar at this size turns the
    faces into noise."""
    c = pictures.Canvas(16, 16)
    mortar = tuple(round(m * 0.65 + r * 0.35) for m, r in zip(MORTAR, RED))

    def half(points):
        return [(x / 2, y / 2) for x, y in points]

    def face(left, shade):
        def colour(x, y):
            along, up = face_position((x + 0.5) * 2, (y + 0.5) * 2, left)
            return brick_colour(along, up, shade, 8.0, 12.0, 2.0, 2.0, 0, mortar)
        return colour

    c.polygon(half(LEFT_FACE), face(True, 1.0))
    c.polygon(half(RIGHT_FACE_POINTS), face(False, RIGHT_FACE))
    c.polygon(half(LEFT_TOP), lambda x, y: TOP)
    c.polygon(half(RIGHT_TOP), lambda x, y: TOP)
    c.line(0, 4, 0, 11, OUTLINE)
    c.line(15, 4, 15, 11, OUTLINE)
    c.line(0, 12, 7, 15, OUTLINE)
    c.line(8, 15, 15, 12, OUTLINE)
    c.line(8, 8, 8, 14, CORNER_EDGE)
    c.line(0, 3, 3, 2, OUTLINE)
    c.line(12, 2, 15, 3, OUTLINE)
    c.line(4, 2, 7, 4, OUTLINE)
    c.line(8, 4, 11, 2, OUTLINE)
    return c


def segment_distance(px, py, a, b):
    ax, ay = a
    bx, by = b
    dx, dy = bx - ax, by - ay
    t = ((px - ax) * dx + (py - ay) * dy) / (dx * dx + dy * dy)
    t = max(0.0, min(1.0, t))
    ex, ey = ax + t * dx - px, ay + t * dy - py
    return (ex * ex + ey * ey) ** 0.5


class Stroke:
    """A polyline of the given width (in units) with round ends."""

    def __init__(self, points, width, colour, closed=False):
        pairs = list(zip(points, points[1:]))
        if closed:
            pairs.append((points[-1], points[0]))
        self.segments = pairs
        self.half = width / 2
        self.colour = colour + (255,)

    def hit(self, x, y):
        return any(segment_distance(x, y, a, b) <= self.half for a, b in self.segments)


def draw_smooth(size):
    """size x size, from 48 pixels up: the artwork as shapes, painted front to
    back at 4 x 4 samples per pixel and averaged."""
    unit = size / 32            # pixels per unit
    pixel = 1 / unit            # one pixel in units
    outline = max(1.0, size * 0.018) * pixel
    mortar = max(1.0, size * 0.022) * pixel
    bevel = 1.2 * mortar if size >= 64 else 0
    strokes = [
        Stroke(CORNER, outline * 0.8, CORNER_EDGE),
        Stroke(SILHOUETTE, outline, OUTLINE, closed=True),
        Stroke(TOP_FRONT, outline * 0.45, pictures.scale(TOP, 0.78)),
    ]
    tops = (LEFT_TOP, RIGHT_TOP)

    def sample(x, y):
        for stroke in strokes:
            if stroke.hit(x, y):
                return stroke.colour
        if any(pictures.inside(points, x, y) for points in tops):
            return TOP + (255,)
        for points, left, shade in ((LEFT_FACE, True, 1.0), (RIGHT_FACE_POINTS, False, RIGHT_FACE)):
            if pictures.inside(points, x, y):
                along, up = face_position(x, y, left)
                return brick_colour(along, up, shade, COURSE, BRICK, mortar, mortar, bevel) + (255,)
        return pictures.TRANSPARENT

    steps = 4
    c = pictures.Canvas(size, size)
    for py in range(size):
        for px in range(size):
            total = [0, 0, 0, 0]
            for sy in range(steps):
                for sx in range(steps):
                    r, g, b, a = sample((px + (sx + 0.5) / steps) * pixel, (py + (sy + 0.5) / steps) * pixel)
                    total[0] += r * a
                    total[1] += g * a
                    total[2] += b * a
                    total[3] += a
            if total[3]:
                alpha = total[3]
                c.pixels[py][px] = (round(total[0] / alpha), round(total[1] / alpha), round(total[2] / alpha),
                                    round(alpha / (steps * steps)))
    return c


def draw(size):
    if size == 16:
        return draw_small()
    if size == 32:
        return pictures.draw_icon()
    return draw_smooth(size)


def main():
    folder = os.path.join(HERE, "icons")
    os.makedirs(folder, exist_ok=True)
    for size in SIZES:
        with open(os.path.join(folder, "tesmoral-%d.png" % size), "wb") as f:
            f.write(pictures.png_bytes(draw(size)))


if __name__ == "__main__":
    main()
