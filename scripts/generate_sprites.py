#!/usr/bin/env python3
"""Writes the interface's sprites into content/sprites/: one atlas, InterfaceAtlas.png, of
pictures drawn here from simple shapes (antialiased by their distance to the edge), and for
each a Name.sprite.json with its rectangle in the atlas and the border that a sliced image
keeps. Sharing one texture, images batch into few draws. White sprites are tinted by their
images' colours. The PNG is written with the standard library's zlib; run from anywhere,
output committed."""
import json
import math
import struct
import zlib
from pathlib import Path

OUT = Path(__file__).resolve().parent.parent / "content" / "sprites"


def write_png(path, width, height, pixels):
    """pixels: rows from the top, each a list of (r, g, b, a) in 0..1."""
    raw = bytearray()
    for row in pixels:
        raw.append(0)
        for r, g, b, a in row:
            raw += bytes(max(0, min(255, round(v * 255))) for v in (r, g, b, a))

    def chunk(kind, data):
        body = kind + data
        return struct.pack(">I", len(data)) + body + struct.pack(">I", zlib.crc32(body) & 0xFFFFFFFF)

    header = struct.pack(">IIBBBBB", width, height, 8, 6, 0, 0, 0)
    path.write_bytes(b"\x89PNG\r\n\x1a\n" + chunk(b"IHDR", header) +
                     chunk(b"IDAT", zlib.compress(bytes(raw), 9)) + chunk(b"IEND", b""))


# Shapes are signed distances in pixels (negative inside), in a y-up frame centred on the image.
def circle(r):
    return lambda x, y: math.hypot(x, y) - r


def ring(r, width):
    return lambda x, y: abs(math.hypot(x, y) - r) - width / 2


def box(hw, hh, radius=0.0):
    def d(x, y):
        qx, qy = abs(x) - hw + radius, abs(y) - hh + radius
        return math.hypot(max(qx, 0), max(qy, 0)) + min(max(qx, qy), 0) - radius
    return d


def segment(ax, ay, bx, by, width):
    def d(x, y):
        px, py, vx, vy = x - ax, y - ay, bx - ax, by - ay
        t = max(0.0, min(1.0, (px * vx + py * vy) / (vx * vx + vy * vy)))
        return math.hypot(px - vx * t, py - vy * t) - width / 2
    return d


def polygon(points):
    """A convex or concave polygon, by its corners in order."""
    def d(x, y):
        best, inside = float("inf"), False
        for i, (ax, ay) in enumerate(points):
            bx, by = points[i - 1]
            best = min(best, segment(ax, ay, bx, by, 0)(x, y))
            if (ay > y) != (by > y) and x < (bx - ax) * (y - ay) / (by - ay) + ax:
                inside = not inside
        return -best if inside else best
    return d


def offset(shape, dx, dy):
    return lambda x, y: shape(x - dx, y - dy)


def union(*shapes):
    return lambda x, y: min(s(x, y) for s in shapes)


def cut(shape, hole):
    return lambda x, y: max(shape(x, y), -hole(x, y))


def star(outer, inner, points=5):
    corners = []
    for i in range(points * 2):
        r = outer if i % 2 == 0 else inner
        a = math.pi / 2 + i * math.pi / points
        corners.append((r * math.cos(a), r * math.sin(a)))
    return polygon(corners)


def coverage(distance):
    return max(0.0, min(1.0, 0.5 - distance))


def draw(size, layers):
    """layers: (shape, colour) painted in order, each over the ones before."""
    w, h = size
    rows = []
    for j in range(h):
        y = h / 2 - j - 0.5
        row = []
        for i in range(w):
            x = i + 0.5 - w / 2
            r = g = b = a = 0.0
            for shape, (cr, cg, cb, ca) in layers:
                k = coverage(shape(x, y)) * ca
                na = k + a * (1 - k)
                if na > 0:
                    r, g, b = ((cr * k + c * a * (1 - k)) / na for c, cr in ((r, cr), (g, cg), (b, cb)))
                a = na
            row.append((r, g, b, a))
        rows.append(row)
    return rows


WHITE = (1, 1, 1, 1)
GOLD = (1.0, 0.78, 0.15, 1)
GOLD_DARK = (0.8, 0.5, 0.05, 1)
OUTLINE = (0.1, 0.1, 0.12, 0.85)


def outlined(shape, colour, width=3):
    return [(lambda x, y: shape(x, y) - width, OUTLINE), (shape, colour)]


def coin_layers(r):
    return [(circle(r), GOLD_DARK), (circle(r - 4), GOLD), (ring(r - 9, 3), GOLD_DARK)]


ROCKET = union(box(9, 20, 9), polygon([(-9, -6), (-18, -22), (-9, -18)]), polygon([(9, -6), (18, -22), (9, -18)]))

SPRITES = {
    # name: (size, layers, border)
    "Coin": ((64, 64), coin_layers(30), None),
    "star": ((64, 64), outlined(star(28, 12), GOLD), None),
    "token": ((64, 64), [(circle(30), (0.35, 0.2, 0.75, 1)), (star(20, 9), (0.95, 0.85, 1, 1))], None),
    "Lock": ((64, 64), outlined(union(box(18, 14, 4), offset(cut(box(12, 18, 12), box(6, 12, 6)), 0, 14)),
                                (0.85, 0.85, 0.9, 1)), None),
    "AdWhite": ((64, 64), [(box(28, 20, 8), WHITE),
                           (polygon([(-8, -11), (-8, 11), (12, 0)]), (0.2, 0.2, 0.25, 1))], None),
    "AdYellow": ((64, 64), [(box(28, 20, 8), GOLD), (polygon([(-8, -11), (-8, 11), (12, 0)]), WHITE)], None),
    "MissionIconCoins": ((128, 128), [(offset(circle(34), -14, -10), GOLD_DARK), (offset(circle(30), -14, -10), GOLD),
                                      (offset(circle(34), 14, 12), GOLD_DARK), (offset(circle(30), 14, 12), GOLD)],
                         None),
    "MissionIconHeadshots": ((128, 128), [(ring(52, 10), (0.9, 0.2, 0.15, 1)), (ring(30, 10), (0.9, 0.2, 0.15, 1)),
                                          (circle(10), (0.9, 0.2, 0.15, 1))], None),
    "MissionIconRanged": ((128, 128), [(ring(40, 8), WHITE), (segment(0, 20, 0, 60, 8), WHITE),
                                       (segment(0, -20, 0, -60, 8), WHITE), (segment(20, 0, 60, 0, 8), WHITE),
                                       (segment(-20, 0, -60, 0, 8), WHITE)], None),
    "MissionIconMelee": ((128, 128), [(segment(-40, -40, 36, 36, 14), (0.8, 0.85, 0.9, 1)),
                                      (segment(-46, -18, -18, -46, 10), (0.55, 0.35, 0.2, 1)),
                                      (segment(-52, -52, -38, -38, 10), (0.55, 0.35, 0.2, 1))], None),
    "MissionIconShielded": ((128, 128), outlined(polygon([(-40, 44), (40, 44), (40, 4), (0, -50), (-40, 4)]),
                                                 (0.25, 0.55, 0.95, 1), 4), None),
    "MissionIconLevels": ((128, 128), [(offset(box(12, 16), -34, -34), WHITE), (offset(box(12, 30), 0, -20), WHITE),
                                       (offset(box(12, 46), 34, -4), WHITE)], None),
    "MissionIconZiplines": ((128, 128), [(segment(-56, 40, 56, -30, 6), (0.7, 0.7, 0.75, 1)),
                                         (offset(circle(14), -6, 9), (0.95, 0.55, 0.1, 1)),
                                         (segment(-6, 0, -6, -40, 8), (0.95, 0.55, 0.1, 1))], None),
    "MissionIconMystery": ((128, 128), [(box(44, 44, 10), (0.6, 0.3, 0.8, 1)), (box(44, 6), GOLD), (box(6, 44), GOLD)],
                           None),
    "MissileLoaded": ((64, 64), outlined(ROCKET, (0.95, 0.45, 0.1, 1), 2), None),
    "MissileSpent": ((64, 64), [(ROCKET, (0.4, 0.4, 0.42, 0.6))], None),
    "BulletLoaded": ((32, 64), outlined(union(box(8, 18, 2), offset(circle(8), 0, 16)), GOLD, 2), None),
    "BulletEmpty": ((32, 64), [(union(box(8, 18, 2), offset(circle(8), 0, 16)), (0.3, 0.3, 0.3, 0.5))], None),
    # Tinted by their images: white with a dark edge, sliced so they stretch to any length.
    "CrosshairPiece": ((16, 16), [(box(7, 7, 3), OUTLINE), (box(5, 5, 2), WHITE)], (6, 6, 6, 6)),
    "CrosshairDot": ((16, 16), [(circle(7), OUTLINE), (circle(5), WHITE)], None),
    "RescueRing": ((128, 128), [(ring(56, 12), OUTLINE), (ring(56, 8), WHITE)], None),
    "Button": ((64, 64), [(box(31, 31, 20), WHITE), (offset(box(31, 4, 2), 0, -27), (0.8, 0.8, 0.8, 1))],
               (24, 24, 24, 24)),
    "HealthBarFrame": ((32, 32), [(box(15, 15, 8), WHITE)], (10, 10, 10, 10)),
    "HealthBarFill": ((32, 32), [(box(15, 15, 6), WHITE)], (8, 8, 8, 8)),
}
# Sprites that show another's picture.
SHARED = {"coin": "Coin"}
ATLAS = "InterfaceAtlas"
ATLAS_WIDTH = 512
PADDING = 2


def pack():
    """Shelves, left to right and top to bottom: each sprite's left and top in the atlas."""
    places, x, y, shelf = {}, PADDING, PADDING, 0
    for name, ((w, h), _, _) in sorted(SPRITES.items(), key=lambda item: -item[1][0][1]):
        if x + w + PADDING > ATLAS_WIDTH:
            x, y, shelf = PADDING, y + shelf + PADDING, 0
        places[name] = (x, y)
        x, shelf = x + w + PADDING, max(shelf, h)
    height = 1
    while height < y + shelf + PADDING:
        height *= 2
    return places, height


def main():
    places, height = pack()
    atlas = [[(0.0, 0.0, 0.0, 0.0)] * ATLAS_WIDTH for _ in range(height)]
    for name, (size, layers, border) in SPRITES.items():
        left, top = places[name]
        for j, row in enumerate(draw(size, layers)):
            atlas[top + j][left:left + size[0]] = row
    OUT.mkdir(parents=True, exist_ok=True)
    write_png(OUT / f"{ATLAS}.png", ATLAS_WIDTH, height, atlas)

    def sprite_file(name, source):
        (w, h), _, border = SPRITES[source]
        left, top = places[source]
        # The texture's rows count up from the bottom.
        sprite = {"texture": ATLAS, "rect": [left, height - top - h, w, h]}
        if border:
            sprite["border"] = list(border)
        folder = OUT / "missions" if name.startswith("MissionIcon") else OUT
        (folder / f"{name}.sprite.json").write_text(json.dumps(sprite) + "\n")

    for name in SPRITES:
        sprite_file(name, name)
    for name, source in SHARED.items():
        sprite_file(name, source)


if __name__ == "__main__":
    main()
