#!/usr/bin/env python3
"""Draws the interface's pictures (qml/images/*.png) from simple shapes.

Run from the repository root: tools/draw-images.py. Needs only the standard library; each picture
is a list of filled shapes in a unit square (0..1 on both axes), rendered with 4x4 supersampling.
"""
import math
import os
import struct
import sys
import zlib

ACCENT = (0x00, 0xde, 0xec, 255)
MEDIUM = (0x00, 0xbb, 0xbb, 255)
WHITE = (255, 255, 255, 255)
GREY = (0x99, 0x99, 0x99, 255)
RED = (0xff, 0x40, 0x40, 255)
YELLOW = (0xff, 0xc0, 0x20, 255)
GREEN = (0x40, 0xd0, 0x60, 255)
DARK = (0x00, 0x25, 0x2c, 255)


def circle(cx, cy, r):
    return lambda x, y: (x - cx) ** 2 + (y - cy) ** 2 <= r * r


def ring(cx, cy, r, w):
    return lambda x, y: (r - w) ** 2 <= (x - cx) ** 2 + (y - cy) ** 2 <= r * r


def arc(cx, cy, r, w, start, end):
    """A ring between two angles (degrees, 0 = up, clockwise)."""
    def inside(x, y):
        if not ring(cx, cy, r, w)(x, y):
            return False
        angle = math.degrees(math.atan2(x - cx, cy - y)) % 360
        return start <= angle <= end if start <= end else angle >= start or angle <= end
    return inside


def rect(x0, y0, x1, y1):
    return lambda x, y: x0 <= x <= x1 and y0 <= y <= y1


def frame(x0, y0, x1, y1, w):
    return lambda x, y: rect(x0, y0, x1, y1)(x, y) and not rect(x0 + w, y0 + w, x1 - w, y1 - w)(x, y)


def polygon(*points):
    def inside(x, y):
        result = False
        j = len(points) - 1
        for i in range(len(points)):
            xi, yi = points[i]
            xj, yj = points[j]
            if (yi > y) != (yj > y) and x < (xj - xi) * (y - yi) / (yj - yi) + xi:
                result = not result
            j = i
        return result
    return inside


def line(x0, y0, x1, y1, w):
    def inside(x, y):
        dx, dy = x1 - x0, y1 - y0
        t = max(0.0, min(1.0, ((x - x0) * dx + (y - y0) * dy) / (dx * dx + dy * dy)))
        return (x - x0 - t * dx) ** 2 + (y - y0 - t * dy) ** 2 <= (w / 2) ** 2
    return inside


def render(width, height, shapes):
    rows = []
    n = 4
    for py in range(height):
        row = bytearray([0])
        for px in range(width):
            acc = [0.0, 0.0, 0.0, 0.0]
            for sy in range(n):
                for sx in range(n):
                    x = (px + (sx + 0.5) / n) / width
                    y = (py + (sy + 0.5) / n) / height
                    colour = None
                    for shape, c in shapes:
                        if shape(x, y):
                            colour = c
                    if colour:
                        a = colour[3] / 255.0
                        for k in range(3):
                            acc[k] += colour[k] * a
                        acc[3] += a
            alpha = acc[3] / (n * n)
            if acc[3] > 0:
                row += bytes([int(acc[0] / acc[3]), int(acc[1] / acc[3]), int(acc[2] / acc[3]), int(alpha * 255)])
            else:
                row += bytes(4)
        rows.append(bytes(row))
    raw = b"".join(rows)

    def chunk(kind, data):
        return struct.pack(">I", len(data)) + kind + data + struct.pack(">I", zlib.crc32(kind + data) & 0xFFFFFFFF)

    return (b"\x89PNG\r\n\x1a\n" + chunk(b"IHDR", struct.pack(">IIBBBBB", width, height, 8, 6, 0, 0, 0))
            + chunk(b"IDAT", zlib.compress(raw, 9)) + chunk(b"IEND", b""))


def arrow_left(c):
    return [(polygon((0.75, 0.1), (0.25, 0.5), (0.75, 0.9), (0.75, 0.75), (0.45, 0.5), (0.75, 0.25)), c)]


def arrow_right(c):
    return [(polygon((0.25, 0.1), (0.75, 0.5), (0.25, 0.9), (0.25, 0.75), (0.55, 0.5), (0.25, 0.25)), c)]


def cross(c):
    return [(line(0.2, 0.2, 0.8, 0.8, 0.12), c), (line(0.8, 0.2, 0.2, 0.8, 0.12), c)]


def power(c):
    return [(arc(0.5, 0.55, 0.35, 0.1, 35, 325), c), (line(0.5, 0.1, 0.5, 0.5, 0.1), c)]


def hide(c):
    return [(rect(0.2, 0.75, 0.8, 0.85), c)]


def battery(level, fill, charge=False):
    shapes = [(frame(0.1, 0.12, 0.9, 0.97, 0.12), WHITE), (rect(0.3, 0.03, 0.7, 0.12), WHITE)]
    if level > 0:
        shapes.append((rect(0.22, 0.97 - 0.12 - 0.73 * level, 0.78, 0.85), fill))
    if charge:
        shapes.append((polygon((0.6, 0.2), (0.25, 0.58), (0.5, 0.58), (0.4, 0.9), (0.75, 0.48), (0.5, 0.48)), YELLOW))
    return shapes


def trash(c):
    return [(rect(0.2, 0.2, 0.8, 0.28), c), (rect(0.4, 0.1, 0.6, 0.2), c),
            (polygon((0.25, 0.32), (0.75, 0.32), (0.7, 0.92), (0.3, 0.92)), c),
            (line(0.42, 0.42, 0.42, 0.82, 0.05), DARK), (line(0.58, 0.42, 0.58, 0.82, 0.05), DARK)]


def gauge(c):
    return [(ring(0.5, 0.55, 0.4, 0.08), c), (line(0.5, 0.55, 0.75, 0.35, 0.08), c), (circle(0.5, 0.55, 0.07), c)]


PICTURES = {
    "left": (48, 64, arrow_left(ACCENT)),
    "right": (120, 120, arrow_right(WHITE)),
    "prev": (120, 120, arrow_left(WHITE)),
    "hide_dark": (64, 64, hide(ACCENT)),
    "close_dark": (64, 64, cross(ACCENT)),
    "power_dark": (64, 64, power(ACCENT)),
    "hide": (64, 64, hide(WHITE)),
    "close": (64, 64, cross(WHITE)),
    "power": (64, 64, power(WHITE)),
    "sort": (64, 64, [(rect(0.15, 0.2, 0.85, 0.28), ACCENT), (rect(0.15, 0.46, 0.65, 0.54), ACCENT),
                      (rect(0.15, 0.72, 0.45, 0.8), ACCENT)]),
    "menu": (35, 64, [(circle(0.5, 0.25, 0.12), ACCENT), (circle(0.5, 0.5, 0.12), ACCENT),
                      (circle(0.5, 0.75, 0.12), ACCENT)]),
    "input_pressure": (55, 36, gauge(MEDIUM) + [(polygon((0.0, 0.4), (0.15, 0.55), (0.0, 0.7)), MEDIUM)]),
    "output_pressure": (55, 36, gauge(MEDIUM) + [(polygon((0.85, 0.4), (1.0, 0.55), (0.85, 0.7)), MEDIUM)]),
    "case": (38, 36, [(frame(0.1, 0.25, 0.9, 0.9, 0.1), WHITE), (frame(0.35, 0.1, 0.65, 0.25, 0.08), WHITE)]),
    "laptop": (48, 36, [(frame(0.15, 0.1, 0.85, 0.7, 0.08), WHITE), (rect(0.02, 0.78, 0.98, 0.88), WHITE)]),
    "battary100": (15, 36, battery(1.0, GREEN)),
    "battary75": (15, 36, battery(0.75, GREEN)),
    "battary50": (15, 36, battery(0.5, YELLOW)),
    "battary25": (15, 36, battery(0.25, RED)),
    "battary0": (15, 36, battery(0.0, RED)),
    "battary_charge": (15, 36, battery(0.5, GREEN, charge=True)),
    "progress": (182, 182, [(arc(0.5, 0.5, 0.45, 0.08, 0, 270), ACCENT), (circle(0.5, 0.08, 0.05), WHITE)]),
    "user": (100, 100, [(circle(0.5, 0.32, 0.2), ACCENT), (polygon((0.15, 0.95), (0.25, 0.6), (0.75, 0.6), (0.85, 0.95)), ACCENT)]),
    "list": (64, 64, [(rect(0.15, 0.2, 0.85, 0.28), WHITE), (rect(0.15, 0.46, 0.85, 0.54), WHITE), (rect(0.15, 0.72, 0.85, 0.8), WHITE)]),
    "upload": (64, 64, [(polygon((0.5, 0.1), (0.2, 0.45), (0.4, 0.45), (0.4, 0.7), (0.6, 0.7), (0.6, 0.45), (0.8, 0.45)), WHITE),
                        (rect(0.15, 0.8, 0.85, 0.88), WHITE)]),
    "download": (64, 64, [(polygon((0.5, 0.7), (0.2, 0.35), (0.4, 0.35), (0.4, 0.1), (0.6, 0.1), (0.6, 0.35), (0.8, 0.35)), WHITE),
                          (rect(0.15, 0.8, 0.85, 0.88), WHITE)]),
    "gear": (64, 64, [(ring(0.5, 0.5, 0.3, 0.12), WHITE)] + [
        (line(0.5 + 0.25 * math.cos(a), 0.5 + 0.25 * math.sin(a), 0.5 + 0.42 * math.cos(a), 0.5 + 0.42 * math.sin(a), 0.12), WHITE)
        for a in [k * math.pi / 4 for k in range(8)]]),
    "info": (64, 64, [(ring(0.5, 0.5, 0.42, 0.08), WHITE), (circle(0.5, 0.3, 0.06), WHITE), (rect(0.45, 0.42, 0.55, 0.75), WHITE)]),
    "bell": (64, 64, [(polygon((0.5, 0.12), (0.3, 0.3), (0.25, 0.7), (0.15, 0.78), (0.85, 0.78), (0.75, 0.7), (0.7, 0.3)), WHITE),
                      (circle(0.5, 0.86, 0.07), WHITE)]),
    "category": (32, 50, [(polygon((0.1, 0.1), (0.9, 0.1), (0.9, 0.9), (0.5, 0.7), (0.1, 0.9)), ACCENT)]),
    "trash": (64, 64, trash(ACCENT)),
    "trash_inactive": (64, 64, trash(GREY)),
    "plus": (120, 120, [(rect(0.42, 0.15, 0.58, 0.85), WHITE), (rect(0.15, 0.42, 0.85, 0.58), WHITE)]),
    "diagram": (64, 64, [(line(0.1, 0.1, 0.1, 0.9, 0.06), ACCENT), (line(0.1, 0.9, 0.9, 0.9, 0.06), ACCENT),
                         (line(0.15, 0.7, 0.4, 0.4, 0.06), WHITE), (line(0.4, 0.4, 0.6, 0.55, 0.06), WHITE),
                         (line(0.6, 0.55, 0.88, 0.2, 0.06), WHITE)]),
    "target": (52, 52, [(ring(0.5, 0.5, 0.35, 0.08), WHITE), (circle(0.5, 0.5, 0.08), WHITE),
                        (line(0.5, 0.05, 0.5, 0.25, 0.06), WHITE), (line(0.5, 0.75, 0.5, 0.95, 0.06), WHITE),
                        (line(0.05, 0.5, 0.25, 0.5, 0.06), WHITE), (line(0.75, 0.5, 0.95, 0.5, 0.06), WHITE)]),
    "deselection": (36, 36, [(frame(0.1, 0.1, 0.9, 0.9, 0.08), WHITE)] + cross(WHITE)),
    "save": (100, 100, [(frame(0.15, 0.15, 0.85, 0.85, 0.07), WHITE), (rect(0.3, 0.15, 0.7, 0.4), WHITE), (rect(0.3, 0.58, 0.7, 0.85), WHITE)]),
    "warning": (32, 32, [(polygon((0.5, 0.05), (0.95, 0.92), (0.05, 0.92)), YELLOW), (rect(0.45, 0.35, 0.55, 0.65), DARK),
                         (circle(0.5, 0.78, 0.06), DARK)]),
    "error": (32, 32, [(circle(0.5, 0.5, 0.45), RED), (line(0.32, 0.32, 0.68, 0.68, 0.1), WHITE), (line(0.68, 0.32, 0.32, 0.68, 0.1), WHITE)]),
    "header": (16, 40, [(rect(0.0, 0.0, 1.0, 1.0), (0xee, 0xee, 0xee, 255)), (rect(0.0, 0.0, 0.25, 1.0), (0xcc, 0xcc, 0xcc, 255))]),
}


def main():
    folder = sys.argv[1] if len(sys.argv) > 1 else os.path.join("qml", "images")
    os.makedirs(folder, exist_ok=True)
    for name, (width, height, shapes) in sorted(PICTURES.items()):
        with open(os.path.join(folder, name + ".png"), "wb") as out:
            out.write(render(width, height, shapes))


if __name__ == "__main__":
    main()
