#!/usr/bin/env python3
"""Writes the small pictures of the item locks and the daily sign-in under
assets/resources/locks/: the five tag icons of the costume table (tag_1.png .. tag_5.png), the coin
and star marks of prices and rewards (coin.png, star.png), the rewarded-video mark of a card
(video.png) and the sign-in tick (tick.png). Run from anywhere after changing a picture; the output
is committed."""
import math
import os

import plain_png

ROOT = os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "assets", "resources", "locks")
CLEAR = (0, 0, 0, 0)

# Tag number -> colour of its mark and the shape drawn on it.
TAGS = {
    1: ((236, 96, 150), "heart"),    # cute
    2: ((150, 100, 220), "diamond"), # elegant
    3: ((70, 180, 220), "drop"),     # sparkling
    4: ((235, 180, 40), "crown"),    # royal
    5: ((80, 175, 90), "flower"),    # fresh
}


def picture(n, pixel):
    rows = []
    for y in range(n):
        row = bytearray()
        for x in range(n):
            # Centred coordinates in -1..1, y upwards.
            u = (x + 0.5) / n * 2 - 1
            v = 1 - (y + 0.5) / n * 2
            row += bytes(pixel(u, v))
        rows.append(bytes(row))
    return plain_png.encode(n, n, rows)


def inside_star(u, v, outer=0.95, inner=0.42):
    r = math.hypot(u, v)
    a = math.atan2(u, v) % (2 * math.pi / 5)
    half = math.pi / 5
    t = abs(a - half) / half  # 1 at a point, 0 between two points
    return r <= inner + (outer - inner) * t ** 1.6


def shape(kind, u, v):
    if kind == "heart":
        return (u * u + (v - 0.6 * math.sqrt(abs(u))) ** 2) < 0.28
    if kind == "diamond":
        return abs(u) + abs(v) < 0.55
    if kind == "drop":
        return math.hypot(u, v + 0.1) < 0.35 or (abs(u) < 0.35 * (0.55 - v) / 0.9 and 0 < v < 0.55)
    if kind == "crown":
        base = -0.35 < v < -0.05 and abs(u) < 0.5
        spikes = -0.05 <= v < 0.45 and abs(u) < 0.5 and (abs((u + 0.5) % 0.5 - 0.25) < 0.25 * (0.45 - v) / 0.5)
        return base or spikes
    if kind == "flower":
        petals = any(math.hypot(u - 0.3 * math.sin(a), v - 0.3 * math.cos(a)) < 0.2
                     for a in (k * 2 * math.pi / 5 for k in range(5)))
        return petals and math.hypot(u, v) > 0.12
    return False


def on_tick(u, v, width):
    def near(ax, ay, bx, by):
        dx, dy = bx - ax, by - ay
        t = max(0.0, min(1.0, ((u - ax) * dx + (v - ay) * dy) / (dx * dx + dy * dy)))
        return math.hypot(u - ax - t * dx, v - ay - t * dy) < width
    return near(-0.5, 0.0, -0.15, -0.4) or near(-0.15, -0.4, 0.55, 0.45)


def tag(rgb, kind):
    def pixel(u, v):
        r = math.hypot(u, v)
        if r > 0.97:
            return CLEAR
        if shape(kind, u, v):
            return (255, 255, 255, 255)
        return rgb + (255,)
    return picture(32, pixel)


def coin():
    def pixel(u, v):
        r = math.hypot(u, v)
        if r > 0.95:
            return CLEAR
        if r > 0.78:
            return (200, 140, 20, 255)
        if inside_star(u, v, 0.45, 0.2):
            return (255, 240, 150, 255)
        return (245, 190, 40, 255)
    return picture(48, pixel)


def star():
    def pixel(u, v):
        if inside_star(u, v):
            return (250, 200, 40, 255) if inside_star(u, v, 0.8, 0.34) else (200, 140, 20, 255)
        return CLEAR
    return picture(48, pixel)


def tick():
    def pixel(u, v):
        if math.hypot(u, v) > 0.97:
            return CLEAR
        return (255, 255, 255, 255) if on_tick(u, v, 0.13) else (60, 170, 80, 255)
    return picture(64, pixel)


def video():
    def pixel(u, v):
        if abs(u) > 0.95 or abs(v) > 0.7:
            return CLEAR
        # A play triangle pointing right.
        if -0.3 < u < 0.45 and abs(v) < 0.42 * (0.45 - u) / 0.75:
            return (255, 255, 255, 255)
        return (220, 60, 60, 255)
    return picture(40, pixel)


def main():
    for number, (rgb, kind) in TAGS.items():
        plain_png.write(os.path.join(ROOT, f"tag_{number}.png"), tag(rgb, kind))
    plain_png.write(os.path.join(ROOT, "coin.png"), coin())
    plain_png.write(os.path.join(ROOT, "star.png"), star())
    plain_png.write(os.path.join(ROOT, "video.png"), video())
    plain_png.write(os.path.join(ROOT, "tick.png"), tick())


if __name__ == "__main__":
    main()
