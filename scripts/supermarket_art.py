#!/usr/bin/env python3
"""Writes the supermarket's drawings (SVG) under assets/art/supermarket/.

Each good is drawn from a row of the table GOODS below: a shape of a small family (bottle, can,
box, fruit...) with its colours from the palette (assets/art/supermarket/palette.md) and a detail
or two. The other drawings (shelves, customers, baskets, scale, till, flies, cleaning tools,
dirt, the shop floor, the map's game tiles) are written by the functions after the table.
Then render them: python3 scripts/render_art.py supermarket
Run from the repository root: python3 scripts/supermarket_art.py
"""
import math
import os

HERE = os.path.dirname(os.path.abspath(__file__))
ART = os.path.join(HERE, "..", "assets", "art", "supermarket")

# The palette: every drawing takes its colours from here (the same in palette.md).
P = {
    "outline": "#3a2a20", "white": "#fffaf0", "cream": "#fff1c9", "paper": "#f4ede0",
    "red": "#e84a4a", "darkred": "#a8322e", "pink": "#f59ab8", "orange": "#f59a3a",
    "yellow": "#ffd84a", "lemon": "#fff07a", "green": "#5cb85c", "leaf": "#3f9a4a",
    "lime": "#a9dc5a", "mint": "#9fe0c8", "sky": "#7ec4f0", "blue": "#3f7fd0",
    "navy": "#2f4f8f", "purple": "#9a6ad0", "lilac": "#c9a8ef", "brown": "#9a6438",
    "wood": "#d29a5c", "darkwood": "#a8703c", "tan": "#e8c08a", "grey": "#a8acb4",
    "darkgrey": "#5c6068", "silver": "#d8dce2", "black": "#34302e", "skin": "#f6c9a0",
    "skin2": "#d9a070", "floor": "#efe6d2", "tile": "#e4d8bf", "wall": "#fdf3dc",
    "dirt": "#8a6a3a", "water": "#6aa8e8", "fly": "#4a4a52", "wing": "#dff2ff",
}
OUT = 'stroke="%s" stroke-width="3.5" stroke-linejoin="round" stroke-linecap="round"' % P["outline"]
THIN = 'stroke="%s" stroke-width="2.5" stroke-linecap="round" fill="none"' % P["outline"]


def c(name):
    return P.get(name, name)


def svg(w, h, body):
    return ('<svg xmlns="http://www.w3.org/2000/svg" width="%d" height="%d" viewBox="0 0 %d %d">\n'
            % (w, h, w, h) + "\n".join("  " + line for line in body) + "\n</svg>\n")


def write(rel, w, h, body):
    path = os.path.join(ART, rel + ".svg")
    os.makedirs(os.path.dirname(path), exist_ok=True)
    with open(path, "w", encoding="utf-8") as f:
        f.write(svg(w, h, body))


# ---- Shapes of the goods, drawn in a 120 x 120 box ----

def rect(x, y, w, h, fill, r=6, extra=""):
    return '<rect x="%g" y="%g" width="%g" height="%g" rx="%g" fill="%s" %s %s/>' % (
        x, y, w, h, r, c(fill), OUT, extra)


def flat_rect(x, y, w, h, fill, r=3):
    return '<rect x="%g" y="%g" width="%g" height="%g" rx="%g" fill="%s"/>' % (x, y, w, h, r, c(fill))


def ellipse(cx, cy, rx, ry, fill, outline=True):
    return '<ellipse cx="%g" cy="%g" rx="%g" ry="%g" fill="%s" %s/>' % (
        cx, cy, rx, ry, c(fill), OUT if outline else "")


def circle(cx, cy, r, fill, outline=True):
    return ellipse(cx, cy, r, r, fill, outline)


def path(d, fill, outline=True):
    return '<path d="%s" fill="%s" %s/>' % (d, c(fill), OUT if outline else "")


def line(d):
    return '<path d="%s" %s/>' % (d, THIN)


def text(x, y, value, size=18, fill="outline"):
    return ('<text x="%g" y="%g" font-family="sans-serif" font-weight="bold" font-size="%d" '
            'text-anchor="middle" fill="%s">%s</text>' % (x, y, size, c(fill), value))


def bottle(body, cap, label="white", stripe=None):
    out = [rect(48, 10, 24, 16, cap, 4), path("M50 26 L70 26 L74 40 Q88 46 88 60 L88 104 Q88 110 82 110 "
                                            "L38 110 Q32 110 32 104 L32 60 Q32 46 46 40 Z", body),
           rect(36, 62, 48, 30, label, 4)]
    if stripe:
        out.append(flat_rect(40, 72, 40, 10, stripe))
    return out


def can(body, band="white", ring="silver"):
    return [rect(34, 16, 52, 92, body, 10), ellipse(60, 18, 26, 7, ring), flat_rect(38, 50, 44, 24, band, 4),
            line("M60 14 L66 12")]


def carton(body, top="white", mark="yellow"):
    return [path("M34 30 L60 12 L86 30 Z", top), rect(34, 30, 52, 80, body, 3), circle(60, 70, 12, mark)]


def juice_box(body, straw="red"):
    return [rect(32, 28, 56, 82, body, 5), path("M70 28 L76 8 L80 9 L74 30", straw), circle(60, 70, 14, "white"),
            circle(60, 70, 7, "orange", False)]


def jar(body, lid, label="cream", dots=None):
    out = [rect(34, 14, 52, 16, lid, 4), rect(30, 28, 60, 80, body, 12), rect(36, 52, 48, 32, label, 4)]
    for (x, y) in dots or []:
        out.append(circle(x, y, 3, "red", False))
    return out


def shaker(body, cap, holes=3):
    out = [path("M40 38 Q40 18 60 16 Q80 18 80 38 Z", cap), rect(34, 36, 52, 74, body, 10)]
    for i in range(holes):
        out.append(circle(50 + 10 * i, 28, 2.5, "outline", False))
    return out


def tube(body, cap, band="white"):
    return [path("M30 20 L90 20 L84 86 L36 86 Z", body), flat_rect(36, 40, 48, 20, band, 3),
            rect(48, 86, 24, 22, cap, 4)]


def bag(body, band="white", mark="pink"):
    return [path("M30 28 L90 28 L96 110 L24 110 Z", body), rect(28, 16, 64, 14, body, 3),
            flat_rect(34, 58, 52, 28, band, 4), circle(60, 72, 8, mark, False)]


def box(body, band="white", mark="red", w=80, h=70):
    x, y = 60 - w / 2, 110 - h
    return [path("M%g %g L%g %g L%g %g L%g %g Z" % (x, y, x + 12, y - 12, x + w + 12, y - 12, x + w, y), body),
            rect(x, y, w, h, body, 3), flat_rect(x + 8, y + h / 2 - 12, w - 16, 24, band, 3),
            circle(60, y + h / 2, 8, mark, False)]


def wrapped_candy(body, spots="white"):
    return [path("M14 44 L36 58 L36 62 L14 76 Z", body), path("M106 44 L84 58 L84 62 L106 76 Z", body),
            ellipse(60, 60, 28, 22, body), circle(52, 54, 4, spots, False), circle(66, 64, 4, spots, False)]


def lollipop(a, b):
    return [rect(57, 62, 6, 50, "white", 3), circle(60, 44, 32, a),
            '<path d="M60 44 m-18 0 a18 18 0 1 1 18 18 a10 10 0 1 1 -10 -10" stroke="%s" stroke-width="7" '
            'fill="none" stroke-linecap="round"/>' % c(b)]


def candy_jar(sweets):
    out = [rect(36, 14, 48, 14, "red", 4), rect(28, 28, 64, 82, "#e8f6ff", 18)]
    for i, s in enumerate(sweets):
        out.append(circle(44 + 16 * (i % 3), 52 + 18 * (i // 3), 7, s))
    return out


def candy_cane(a):
    return [path("M66 110 L66 40 Q66 16 46 16 Q28 16 28 36", "none"),
            '<path d="M66 110 L66 40 Q66 16 46 16 Q28 16 28 36" stroke="%s" stroke-width="14" fill="none" '
            'stroke-linecap="round"/>' % P["outline"],
            '<path d="M66 110 L66 40 Q66 16 46 16 Q28 16 28 36" stroke="%s" stroke-width="8" fill="none" '
            'stroke-linecap="round"/>' % c("white"),
            '<path d="M66 110 L66 40 Q66 16 46 16 Q28 16 28 36" stroke="%s" stroke-width="8" fill="none" '
            'stroke-dasharray="8 8"/>' % c(a)]


def fruit(shape, *cols):
    return FRUIT[shape](*cols)


FRUIT = {
    "banana": lambda: [path("M20 40 Q30 100 96 92 Q104 86 98 80 Q46 82 34 36 Z", "yellow"),
                       path("M18 32 L30 28 L34 38 L22 42 Z", "brown")],
    "pineapple": lambda: [path("M60 40 L44 8 L56 22 L60 4 L64 22 L76 8 Z", "leaf"), ellipse(60, 78, 30, 38, "orange"),
                          line("M38 60 L80 100 M40 90 L78 56 M48 46 L84 80 M36 76 L66 46")],
    "grapes": lambda: [line("M60 12 L62 26"), path("M62 20 Q80 8 88 20 Q74 28 62 22 Z", "leaf")] +
    [circle(x, y, 12, "purple") for x, y in [(44, 40), (68, 40), (56, 58), (80, 58), (32, 58), (44, 76), (68, 76),
                                             (56, 94)]],
    "apple": lambda: [path("M60 30 Q84 16 98 40 Q108 80 78 104 Q66 110 60 104 Q54 110 42 104 Q12 80 22 40 "
                           "Q36 16 60 30 Z", "red"), line("M60 30 L64 14"),
                      path("M64 20 Q80 8 90 18 Q76 28 64 22 Z", "leaf"), ellipse(40, 52, 6, 10, "white", False)],
    "durian": lambda: [ellipse(60, 66, 38, 42, "lime")] +
    [path("M%g %g l-6 -8 l10 2 Z" % (40 + 20 * (i % 3), 40 + 22 * (i // 3)), "leaf") for i in range(9)] +
    [rect(56, 14, 8, 14, "brown", 2)],
    "watermelon": lambda: [path("M14 50 A46 46 0 0 0 106 50 Z", "green"), path("M22 50 A38 38 0 0 0 98 50 Z", "red"),
                           ] + [ellipse(x, y, 3, 5, "black", False) for x, y in [(44, 62), (60, 72), (76, 62),
                                                                                   (52, 80), (68, 80)]],
    "peach": lambda: [circle(60, 66, 40, "pink"), line("M60 28 Q50 66 60 104"), path("M60 28 Q74 10 90 18 Q76 30 60 28 Z",
                                                                                     "leaf")],
    "pear": lambda: [path("M60 18 Q74 18 74 42 Q98 60 92 88 Q84 110 60 110 Q36 110 28 88 Q22 60 46 42 Q46 18 60 18 Z",
                          "lime"), line("M60 18 L62 6"), ellipse(44, 80, 5, 9, "white", False)],
    "strawberry": lambda: [path("M20 40 Q60 24 100 40 Q96 80 60 110 Q24 80 20 40 Z", "red"),
                           path("M34 38 L46 20 L60 34 L74 20 L86 38 Z", "leaf")] +
    [ellipse(x, y, 2.5, 4, "lemon", False) for x, y in [(40, 54), (60, 56), (80, 54), (50, 72), (70, 72), (60, 88)]],
    # Vegetables
    "cucumber": lambda: [path("M24 96 Q10 84 26 70 L84 20 Q100 10 106 26 Q108 36 96 44 L38 96 Q30 104 24 96 Z", "green"),
                         ] + [circle(x, y, 2.5, "lime", False) for x, y in [(40, 78), (58, 60), (76, 44), (88, 34)]],
    "bokchoy": lambda: [path("M40 110 Q30 60 24 30 Q40 8 56 30 Q60 70 60 110 Z", "lime"),
                        path("M80 110 Q90 60 96 30 Q80 8 64 30 Q60 70 60 110 Z", "lime"),
                        path("M50 110 Q44 50 60 16 Q76 50 70 110 Z", "green"), line("M60 30 L60 104")],
    "chilli": lambda: [path("M30 28 Q20 60 40 90 Q60 112 100 108 Q70 96 56 64 Q48 40 46 28 Z", "red"),
                       path("M28 28 Q38 16 50 26 L46 32 Q38 26 32 34 Z", "leaf")],
    "cauliflower": lambda: [path("M20 70 Q30 100 60 108 Q90 100 100 70 Z", "leaf")] +
    [circle(x, y, 16, "cream") for x, y in [(40, 56), (60, 46), (80, 56), (50, 70), (70, 70)]],
    "spinach": lambda: [path("M60 110 Q20 90 22 50 Q30 20 52 34 Q60 60 60 110 Z", "leaf"),
                        path("M60 110 Q100 90 98 50 Q90 20 68 34 Q60 60 60 110 Z", "green"),
                        line("M60 110 L40 50 M60 110 L80 50")],
    "napa": lambda: [path("M36 110 Q20 70 34 30 Q60 4 86 30 Q100 70 84 110 Z", "cream"),
                     path("M34 30 Q60 4 86 30 Q80 56 60 50 Q40 56 34 30 Z", "lime"), line("M60 50 L60 104")],
    "broccoli": lambda: [path("M50 110 L54 66 L66 66 L70 110 Z", "lime")] +
    [circle(x, y, 17, "leaf") for x, y in [(40, 52), (60, 38), (80, 52), (60, 62)]],
    "carrot": lambda: [path("M44 40 Q60 30 76 40 Q70 80 56 110 Q48 80 44 40 Z", "orange"),
                       path("M52 38 L44 12 L58 30 L64 8 L66 32 L80 14 L70 40 Z", "leaf"),
                       line("M50 60 L58 60 M54 78 L62 78")],
    "garlic": lambda: [path("M60 16 Q66 34 84 48 Q104 70 90 96 Q76 110 60 110 Q44 110 30 96 Q16 70 36 48 "
                            "Q54 34 60 16 Z", "white"), line("M60 40 Q50 70 54 108 M60 40 Q72 70 68 108")],
}

# Kitchen, bathroom and other things
THING = {
    "bowl": lambda col: [path("M16 56 L104 56 Q100 100 60 104 Q20 100 16 56 Z", col),
                         ellipse(60, 56, 44, 10, "white"), flat_rect(40, 74, 40, 6, "white")],
    "spoon": lambda col: [ellipse(60, 34, 20, 26, col), rect(55, 56, 10, 56, col, 5)],
    "fork": lambda col: [path("M40 14 L44 50 Q60 62 76 50 L80 14 L72 14 L70 44 L64 44 L63 14 L57 14 L56 44 L50 44 "
                              "L48 14 Z", col), rect(55, 54, 10, 58, col, 5)],
    "pan": lambda col: [circle(48, 64, 38, "black"), circle(48, 64, 28, col), rect(84, 56, 32, 14, "wood", 6)],
    "knife": lambda col: [path("M16 30 L84 30 L84 74 L26 74 Q14 60 16 30 Z", col), rect(84, 40, 30, 22, "black", 6),
                          circle(30, 42, 4, "white", False)],
    "plate": lambda col: [circle(60, 62, 46, "white"), circle(60, 62, 32, col), circle(60, 62, 24, "white", False)],
    "toothbrush": lambda col: [rect(20, 70, 90, 12, col, 6), rect(18, 50, 30, 20, "white", 3),
                               line("M24 50 L24 62 M32 50 L32 62 M40 50 L40 62")],
    "towel": lambda col: [rect(24, 20, 72, 88, col, 8), flat_rect(24, 80, 72, 10, "white", 0),
                          flat_rect(24, 30, 72, 6, "white", 0), line("M30 108 L30 114 M42 108 L42 114 M54 108 L54 114 "
                                                                      "M66 108 L66 114 M78 108 L78 114 M90 108 L90 114")],
    "brush": lambda col: [rect(20, 30, 80, 34, col, 12), rect(26, 64, 68, 18, "wood", 3),
                          line("M32 82 L32 100 M44 82 L44 100 M56 82 L56 100 M68 82 L68 100 M80 82 L80 100")],
    "roll": lambda col: [rect(26, 22, 60, 84, "white", 10), ellipse(86, 64, 12, 42, col), ellipse(86, 64, 4, 12,
                                                                                                   "tan")],
    "cup": lambda col: [path("M28 24 L84 24 L78 108 L34 108 Z", col), path("M84 40 Q106 44 102 66 Q98 84 80 84",
                                                                           "none"),
                        flat_rect(34, 50, 46, 12, "white", 3)],
    "basin": lambda col: [path("M12 46 L108 46 L94 100 L26 100 Z", col), ellipse(60, 46, 48, 10, "white"),
                          flat_rect(36, 70, 48, 8, "white")],
    "puff": lambda col: [circle(60, 64, 40, col)] + [line("M%g %g q10 -10 20 0" % (x, y)) for x, y in
                                                    [(34, 50), (60, 44), (40, 74), (66, 70), (50, 92)]] +
    [path("M60 24 Q50 6 60 4 Q70 6 60 24", "none")],
    "battery": lambda col: [rect(26, 30, 70, 60, col, 8), rect(96, 48, 10, 24, "silver", 3), flat_rect(30, 34, 24, 52,
                                                                                                      "black", 5),
                            text(76, 68, "+", 28, "white")],
    "pen": lambda col: [path("M22 98 L86 22 L98 32 L34 108 Z", col), path("M22 98 L16 112 L34 108 Z", "cream"),
                        rect(80, 16, 20, 10, "silver", 3)],
    "plaster": lambda col: [rect(12, 44, 96, 34, col, 16), flat_rect(44, 48, 32, 26, "white", 4),
                            circle(20, 61, 2, "outline", False), circle(100, 61, 2, "outline", False)],
    "clipper": lambda col: [path("M20 50 L96 44 L100 52 L24 64 Z", col), path("M20 64 L98 64 L98 72 L22 74 Z", "silver"),
                            circle(30, 58, 5, "white")],
    "charm": lambda col: [circle(60, 26, 14, "none"), '<circle cx="60" cy="26" r="14" fill="none" stroke="%s" '
                          'stroke-width="6"/>' % P["silver"], line("M60 40 L60 52"),
                          path("M60 112 L30 82 Q14 60 34 52 Q52 48 60 64 Q68 48 86 52 Q106 60 90 82 Z", col)],
    "earbuds": lambda col: [circle(40, 46, 16, col), circle(80, 46, 16, col), line("M40 62 Q44 100 60 104 Q76 100 80 62"),
                            circle(60, 104, 4, "black")],
    "protector": lambda col: [rect(32, 12, 56, 100, "#e8f6ff", 10), line("M44 34 L60 18 M44 58 L76 26 M54 74 L76 52")],
    "usb": lambda col: [rect(30, 40, 64, 40, col, 8), rect(94, 48, 20, 24, "silver", 2), flat_rect(100, 54, 6, 5,
                                                                                                  "outline"),
                        flat_rect(100, 62, 6, 5, "outline"), circle(44, 60, 5, "white", False)],
    "mouse": lambda col: [path("M60 16 Q94 16 94 58 Q94 108 60 108 Q26 108 26 58 Q26 16 60 16 Z", col),
                          line("M26 54 L94 54 M60 16 L60 54"), rect(56, 28, 8, 16, "black", 4)],
    "case": lambda col: [rect(30, 10, 60, 102, col, 14), rect(40, 18, 24, 24, "black", 6), circle(52, 30, 7, "grey"),
                         circle(60, 74, 12, "white", False)],
    "cable": lambda col: [line("M24 98 Q24 60 60 60 Q96 60 96 26"), rect(14, 96, 20, 16, col, 3),
                          rect(86, 8, 20, 20, "white", 3), flat_rect(92, 2, 8, 8, "silver", 1)],
    "charger": lambda col: [rect(30, 56, 56, 52, "white", 8), rect(42, 40, 8, 16, "silver", 2), rect(66, 40, 8, 16,
                                                                                                   "silver", 2),
                            line("M86 84 Q108 84 104 40 Q100 16 80 18"), circle(58, 82, 6, col, False)],
    "headphones": lambda col: [path("M22 72 Q22 16 60 16 Q98 16 98 72", "none"),
                               '<path d="M22 72 Q22 16 60 16 Q98 16 98 72" stroke="%s" stroke-width="10" fill="none"/>'
                               % P["outline"], rect(12, 62, 26, 40, col, 10), rect(82, 62, 26, 40, col, 10)],
    "powerbank": lambda col: [rect(28, 14, 64, 96, col, 12), flat_rect(40, 30, 40, 10, "lime", 3),
                              path("M62 50 L48 76 L60 76 L54 98 L74 66 L62 66 L68 50 Z", "yellow")],
    "tissue": lambda col: [box(col, "white", "pink", 84, 56)[1], flat_rect(30, 70, 60, 22, "white", 4),
                           path("M46 54 Q60 22 74 54 Z", "white")],
    "wipes": lambda col: [rect(16, 44, 88, 62, col, 18), rect(38, 56, 44, 20, "white", 8), circle(88, 92, 6, "white",
                                                                                                    False)],
    "pizza": lambda col: [circle(60, 62, 48, "tan"), circle(60, 62, 40, "orange")] +
    [circle(x, y, 7, "red") for x, y in [(44, 46), (72, 44), (58, 66), (40, 78), (78, 74)]] +
    [line("M60 22 L60 102 M20 62 L100 62")],
    "fries": lambda col: [rect(40 + 8 * i, 14 + 6 * (i % 2), 8, 60, "yellow", 2) for i in range(5)] +
    [path("M28 50 L92 50 L82 110 L38 110 Z", col), circle(60, 80, 10, "yellow", False)],
    "icecream": lambda col: [path("M36 56 L84 56 L60 112 Z", "tan"), line("M44 66 L68 94 M76 66 L52 94"),
                             circle(60, 44, 26, col), circle(60, 22, 9, "red")],
    "steak": lambda col: [path("M20 52 Q24 22 62 22 Q104 22 100 58 Q96 96 58 98 Q20 96 20 52 Z", col),
                          ellipse(58, 58, 30, 22, "red", False), path("M68 48 Q80 50 78 62", "none"),
                          ellipse(76, 52, 8, 6, "white")],
    "steakbox": lambda col: [rect(14, 34, 92, 66, "white", 8), rect(24, 44, 72, 46, col, 10),
                             ellipse(60, 66, 22, 14, "red", False), flat_rect(14, 78, 92, 10, "sky", 0)],
    "nuggets": lambda col: [path("M26 46 L94 46 L86 110 L34 110 Z", col)] +
    [circle(x, y, 12, "tan") for x, y in [(42, 40), (62, 34), (80, 42), (52, 24)]] + [circle(60, 80, 10, "white", False)],
    "fish": lambda col: [path("M18 60 Q48 24 88 56 L108 40 L108 80 L88 64 Q48 96 18 60 Z", col), circle(36, 56, 4,
                                                                                                        "outline",
                                                                                                        False),
                         line("M56 46 Q62 60 56 74")],
    "drumstick": lambda col: [path("M20 44 Q22 16 52 18 Q82 22 80 54 Q76 78 50 78 Q24 76 20 44 Z", col),
                              rect(70, 66, 30, 12, "white", 6), circle(100, 66, 7, "white"), circle(100, 80, 7, "white")],
    "lolly": lambda col: [rect(32, 12, 56, 76, col, 22), rect(54, 86, 12, 28, "wood", 4),
                          flat_rect(42, 24, 8, 48, "white", 4)],
    "chicken": lambda col: [path("M16 66 Q18 32 60 30 Q100 32 104 66 Q100 96 60 96 Q20 96 16 66 Z", col),
                            path("M16 66 Q6 54 10 40 Q20 40 26 52", col), path("M104 66 Q114 54 110 40 Q100 40 94 52",
                                                                                 col), line("M44 52 Q60 44 76 52")],
}

GOODS = {  # name: drawing
    "糖果1": lambda: wrapped_candy("red"), "糖果2": lambda: wrapped_candy("sky"), "糖果3": lambda: lollipop("pink", "white"),
    "糖果4": lambda: wrapped_candy("yellow", "orange"), "糖果5": lambda: lollipop("lime", "green"),
    "糖果6": lambda: candy_jar(["red", "yellow", "sky", "pink", "lime", "purple"]), "糖果7": lambda: candy_cane("red"),
    "糖果8": lambda: wrapped_candy("purple", "lilac"), "糖果9": lambda: lollipop("orange", "yellow"),
    "yinliao1": lambda: can("red"), "yinliao2": lambda: bottle("sky", "blue", "white", "blue"),
    "yinliao3": lambda: carton("white", "sky", "blue"), "yinliao4": lambda: juice_box("orange"),
    "yinliao5": lambda: can("green", "lemon"), "yinliao6": lambda: bottle("orange", "darkred", "cream", "orange"),
    "yinliao7": lambda: carton("pink", "white", "red"), "yinliao8": lambda: can("blue", "sky"),
    "yinliao9": lambda: juice_box("lime", "yellow"), "yinliao10": lambda: bottle("lime", "leaf", "white", "green"),
    "yinliao11": lambda: can("purple", "lilac"), "yinliao12": lambda: carton("yellow", "white", "orange"),
    "香蕉": lambda: fruit("banana"), "菠萝": lambda: fruit("pineapple"), "葡萄": lambda: fruit("grapes"),
    "苹果": lambda: fruit("apple"), "榴莲": lambda: fruit("durian"), "西瓜": lambda: fruit("watermelon"),
    "桃": lambda: fruit("peach"), "梨": lambda: fruit("pear"), "草莓": lambda: fruit("strawberry"),
    "黄瓜": lambda: fruit("cucumber"), "青菜": lambda: fruit("bokchoy"), "辣椒": lambda: fruit("chilli"),
    "菜花": lambda: fruit("cauliflower"), "菠菜": lambda: fruit("spinach"), "白菜": lambda: fruit("napa"),
    "西兰花": lambda: fruit("broccoli"), "胡萝卜": lambda: fruit("carrot"), "大蒜": lambda: fruit("garlic"),
    "辣椒粉": lambda: jar("red", "darkred", "cream", [(52, 68), (62, 74), (70, 64)]),
    "碗": lambda: THING["bowl"]("sky"), "勺子": lambda: THING["spoon"]("silver"), "叉子": lambda: THING["fork"]("silver"),
    "盐": lambda: shaker("white", "sky"), "胡椒": lambda: shaker("black", "grey"), "平底锅": lambda: THING["pan"]("darkgrey"),
    "蕃茄酱": lambda: bottle("red", "white", "white", "red"), "糖": lambda: bag("white", "sky", "pink"),
    "芥末酱": lambda: tube("yellow", "green", "white"), "菜刀": lambda: THING["knife"]("silver"),
    "盘子": lambda: THING["plate"]("sky"),
    "洗面奶": lambda: tube("mint", "white", "white"), "牙刷": lambda: THING["toothbrush"]("blue"),
    "毛巾": lambda: THING["towel"]("pink"), "刷子": lambda: THING["brush"]("orange"), "卷纸": lambda: THING["roll"]("white"),
    "杯子": lambda: THING["cup"]("yellow"), "沐浴液": lambda: bottle("lilac", "purple", "white", "pink"),
    "洗发露": lambda: bottle("mint", "green", "white", "sky"), "盆": lambda: THING["basin"]("red"),
    "牙膏": lambda: tube("white", "red", "sky"), "护肤霜": lambda: jar("pink", "white", "white"),
    "沐浴球": lambda: THING["puff"]("lilac"),
    "披萨": lambda: THING["pizza"](None), "薯条": lambda: THING["fries"]("red"), "冰淇凌": lambda: THING["icecream"]("pink"),
    "牛排": lambda: THING["steak"]("brown"), "盒装牛排": lambda: THING["steakbox"]("darkred"),
    "鸡米花": lambda: THING["nuggets"]("red"), "鱼肉": lambda: THING["fish"]("sky"),
    "鸡腿": lambda: THING["drumstick"]("wood"), "蓝冰糕": lambda: THING["lolly"]("sky"),
    "黄冰糕": lambda: THING["lolly"]("yellow"), "鸡": lambda: THING["chicken"]("tan"),
    "纸巾小": lambda: THING["wipes"]("sky"), "电池": lambda: THING["battery"]("orange"), "笔": lambda: THING["pen"]("blue"),
    "创可贴": lambda: THING["plaster"]("tan"), "湿巾小": lambda: THING["wipes"]("mint"),
    "纸巾大": lambda: THING["tissue"]("pink"), "湿巾": lambda: THING["wipes"]("lime"),
    "指甲钳": lambda: THING["clipper"]("silver"), "挂饰": lambda: THING["charm"]("pink"),
    "耳机小": lambda: THING["earbuds"]("white"), "手机膜": lambda: THING["protector"](None),
    "U盘": lambda: THING["usb"]("blue"), "鼠标": lambda: THING["mouse"]("grey"), "手机壳": lambda: THING["case"]("pink"),
    "数据线": lambda: THING["cable"]("white"), "充电线": lambda: THING["charger"]("green"),
    "耳机": lambda: THING["headphones"]("red"), "充电宝": lambda: THING["powerbank"]("navy"),
}

# Goods that also have an old look (the ones thrown away or swapped): the same drawing, dulled,
# with brown spots and a wilting mark.
OLD = ["黄瓜", "青菜", "辣椒", "菜花", "牙刷", "毛巾", "杯子", "盆", "牙膏", "苹果", "香蕉", "梨", "桃", "草莓", "葡萄",
       "yinliao3"]


def good_svgs():
    for name, draw in GOODS.items():
        write("supermarket/goods/" + name, 120, 120, draw())
    for name in OLD:
        body = ['<g opacity="0.95" filter="url(#dull)">'] + GOODS[name]() + ["</g>"]
        spots = [ellipse(x, y, r, r * 0.8, "dirt", False) for x, y, r in [(44, 52, 7), (72, 70, 9), (56, 90, 6)]]
        defs = ['<defs><filter id="dull"><feColorMatrix type="saturate" values="0.35"/></filter></defs>']
        write("supermarket/old/" + name, 120, 120, defs + body + spots)


# ---- Shelves ----

CATEGORY_COLOUR = {"tangGuo": "pink", "yinLiao": "sky", "ShuiGuo": "yellow", "ShuCai": "lime",
                   "TiaoLiao": "orange", "RiYongPin": "lilac", "BingGui": "mint", "XiaoShangPin": "tan",
                   "DianZi": "grey"}


def shelves():
    for key, col in CATEGORY_COLOUR.items():
        # One tier of a shelf scene: the back panel in the category's colour, a wooden board.
        write("supermarket/shelf/" + key, 960, 150,
              # The goods' names stand on the board's edge, like price labels.
              [rect(4, 4, 952, 120, col, 10, 'fill-opacity="0.55"'), rect(2, 118, 956, 28, "tan", 6)])
        # The hub's shelf in its three looks: more goods and a sign at each level.
        for lv in range(3):
            body = [rect(6, 8, 158, 94, col, 8), rect(4, 44, 162, 10, "wood", 3), rect(4, 92, 162, 12, "wood", 3)]
            per = 3 + lv
            for row, y in enumerate((30, 78)):
                for i in range(per):
                    x = 22 + i * (126 / max(1, per - 1))
                    body.append(rect(x - 9, y - 12, 18, 14, ["red", "sky", "yellow", "green", "purple"][(i + row) % 5],
                                     3))
            if lv == 2:
                body.append(path("M138 4 L143 15 L155 15 L146 22 L149 34 L138 27 L127 34 L130 22 L121 15 L133 15 Z",
                                 "yellow"))
            write("supermarket/hub/%s_%d" % (key, lv), 170, 110, body)
            if lv == 1:
                # The next look, shown large in the upgrade dialog.
                write("supermarket/hub/%s_big" % key, 300, 180,
                      ['<g transform="scale(%g %g)">' % (300 / 170, 180 / 110)] + body + ["</g>"])


# ---- Customers ----

CUSTOMERS = [("red", "brown", "navy"), ("blue", "black", "darkgrey"), ("green", "orange", "brown"),
             ("yellow", "darkwood", "blue")]


def customers():
    for i, (shirt, hair, legs) in enumerate(CUSTOMERS):
        skin = "skin" if i % 2 == 0 else "skin2"
        body = [rect(26, 104, 14, 34, legs, 5), rect(50, 104, 14, 34, legs, 5),
                rect(18, 56, 54, 56, shirt, 14), rect(8, 62, 14, 38, shirt, 7), rect(68, 62, 14, 38, shirt, 7),
                circle(45, 32, 24, skin), path("M21 30 Q22 6 45 6 Q68 6 69 30 Q58 18 45 20 Q30 18 21 30 Z", hair),
                circle(37, 34, 3, "outline", False), circle(53, 34, 3, "outline", False),
                line("M37 44 Q45 51 53 44"), ellipse(30, 42, 4, 3, "pink", False), ellipse(60, 42, 4, 3, "pink", False)]
        write("supermarket/customer/%d" % i, 90, 140, body)


# ---- Baskets, crate, bin ----

def baskets():
    def basket(w, h):
        return [path("M%g %g Q%g %g %g %g" % (w * 0.25, h * 0.45, w * 0.5, -h * 0.15, w * 0.75, h * 0.45), "none"),
                '<path d="M%g %g Q%g %g %g %g" stroke="%s" stroke-width="%g" fill="none"/>' % (
                    w * 0.25, h * 0.45, w * 0.5, -h * 0.15, w * 0.75, h * 0.45, P["outline"], max(6, w / 30)),
                path("M4 %g L%g %g L%g %g L%g %g Z" % (h * 0.4, w - 4, h * 0.4, w * 0.88, h - 4, w * 0.12, h - 4), "red"),
                rect(2, h * 0.36, w - 4, h * 0.1, "darkred", 4)] + [
            line("M%g %g L%g %g" % (w * f, h * 0.5, w * (0.12 + 0.76 * (f - 0.12) / 0.76), h - 8))
            for f in (0.25, 0.4, 0.55, 0.7)]
    write("supermarket/basket_small", 160, 110, basket(160, 110))
    write("supermarket/basket_big", 320, 200, basket(320, 200))
    # The crate the new goods come in.
    body = [rect(4, 20, 752, 196, "wood", 10), rect(4, 20, 752, 22, "darkwood", 6), rect(4, 194, 752, 22, "darkwood", 6)]
    for x in (60, 200, 340, 480, 620):
        body.append(line("M%d 50 L%d 186" % (x, x + 60)))
    write("supermarket/crate", 760, 220, body)
    # The rubbish bin.
    write("supermarket/LaJiTong", 220, 240,
          [rect(30, 40, 160, 190, "green", 14), rect(16, 20, 188, 30, "leaf", 8), rect(86, 6, 48, 18, "leaf", 6),
           line("M70 70 L70 200 M110 70 L110 200 M150 70 L150 200"),
           path("M96 120 L110 100 L124 120 L116 120 L116 140 L104 140 L104 120 Z", "white")])


# ---- Scale and till ----

def stations():
    write("supermarket/scale", 420, 260,
          [rect(20, 150, 380, 100, "silver", 14), rect(130, 60, 160, 96, "grey", 8), rect(60, 30, 300, 36, "silver", 16),
           rect(150, 170, 120, 50, "black", 6), text(210, 205, "0.00", 30, "lime"), line("M40 230 L380 230")])
    write("supermarket/till", 420, 260,
          [rect(20, 140, 380, 110, "wood", 12), rect(230, 40, 150, 100, "darkgrey", 10), rect(244, 52, 122, 56, "sky", 6),
           text(305, 90, "¥", 30, "navy"), rect(40, 90, 150, 50, "black", 8), rect(66, 100, 98, 10, "red", 3),
           line("M46 200 L374 200")])
    write("supermarket/hub/scale", 180, 90,
          [rect(10, 46, 160, 40, "silver", 8), rect(70, 18, 40, 30, "grey", 4), rect(30, 8, 120, 14, "silver", 7),
           rect(64, 54, 52, 22, "black", 4)])
    write("supermarket/hub/till", 180, 90,
          [rect(8, 44, 164, 42, "wood", 8), rect(100, 6, 66, 40, "darkgrey", 6), rect(108, 12, 50, 22, "sky", 4),
           rect(18, 24, 60, 20, "black", 4)])


# ---- Flies and the swatter ----

FLY_BODIES = [["fly", "darkwood", "navy"], ["purple", "leaf", "brown"]]


def flies():
    for i, bodies in enumerate(FLY_BODIES):
        for k, col in enumerate(bodies):
            write("supermarket/fly/CangYing%d_%d" % (i + 1, k), 130, 110,
                  [ellipse(52, 34, 26, 18, "wing"), ellipse(82, 34, 26, 18, "wing"),
                   ellipse(66, 66, 34, 26, col), circle(100, 58, 16, col), circle(106, 52, 6, "red"),
                   line("M44 88 L36 104 M62 92 L60 106 M80 90 L86 104"), line("M54 56 L54 78 M70 52 L70 80")])
    write("supermarket/CangYingPai", 120, 170,
          [rect(54, 80, 12, 86, "wood", 5), rect(14, 6, 92, 84, "red", 14)] +
          [line("M%d 14 L%d 82" % (x, x)) for x in (34, 52, 70, 88)] +
          [line("M22 %d L98 %d" % (y, y)) for y in (28, 48, 68)])
    # An empty place on the shelf, where a new good goes.
    write("supermarket/place", 110, 110,
          ['<rect x="6" y="6" width="98" height="98" rx="14" fill="%s" fill-opacity="0.6" stroke="%s" '
           'stroke-width="4" stroke-dasharray="12 8"/>' % (P["white"], P["outline"])])
    # The customer's thought bubble.
    write("supermarket/bubble", 150, 90,
          [path("M30 70 Q6 66 10 44 Q8 20 36 18 Q50 2 76 10 Q100 0 118 16 Q146 20 140 46 Q148 70 120 72 "
                "Q104 86 78 78 Q54 88 30 70 Z", "white"), circle(18, 84, 5, "white")])
    write("supermarket/MarkStar", 70, 70,
          [path("M35 4 L44 25 L66 26 L49 41 L55 64 L35 51 L15 64 L21 41 L4 26 L26 25 Z", "yellow")])
    write("supermarket/XingXing", 60, 60,
          [path("M30 3 L38 21 L57 22 L42 35 L47 55 L30 44 L13 55 L18 35 L3 22 L22 21 Z", "yellow")])


# ---- Cleaning tools, dirt, litter ----

def cleaning():
    write("supermarket/tool/MaBu", 130, 100,
          [path("M14 30 Q40 8 70 22 Q100 8 118 30 L112 84 Q84 96 62 84 Q36 96 16 84 Z", "sky"),
           line("M26 46 Q64 34 104 46 M26 64 Q64 52 104 64")])
    write("supermarket/tool/TuoBa", 130, 100,
          [rect(96, 4, 12, 70, "wood", 5), rect(40, 66, 88, 16, "blue", 6)] +
          [line("M%d 82 Q%d 92 %d 98" % (x, x - 4, x - 8)) for x in range(50, 126, 12)])
    write("supermarket/tool/XiChenQi", 130, 100,
          [rect(10, 44, 70, 50, "red", 18), circle(28, 92, 8, "black"), circle(64, 92, 8, "black"),
           path("M76 58 Q110 40 104 12", "none"),
           '<path d="M76 58 Q110 40 104 12" stroke="%s" stroke-width="8" fill="none"/>' % P["outline"],
           rect(94, 4, 30, 16, "darkgrey", 5), circle(40, 62, 8, "white", False)])
    write("supermarket/dirt", 200, 200,
          [path("M40 60 Q50 20 96 34 Q140 14 162 56 Q194 90 160 132 Q150 182 100 166 Q56 190 40 146 Q6 110 40 60 Z",
                "dirt", False)] +
          [ellipse(x, y, r, r * 0.7, "brown", False) for x, y, r in [(70, 80, 14), (120, 110, 18), (90, 140, 10),
                                                                      (140, 70, 9)]])
    write("supermarket/puddle", 200, 200,
          [path("M30 90 Q40 40 100 50 Q170 36 176 96 Q186 150 120 156 Q60 176 36 140 Q14 118 30 90 Z", "water", False),
           ellipse(80, 80, 18, 8, "wing", False), ellipse(128, 120, 10, 5, "wing", False)])
    write("supermarket/dust", 120, 60,
          [ellipse(60, 34, 54, 22, "grey", False), circle(30, 30, 10, "silver", False), circle(84, 26, 12, "silver",
                                                                                               False)])
    litter = [[path("M10 30 Q8 8 30 10 Q50 4 60 22 Q66 44 44 44 Q20 50 10 30 Z", "paper"),
               line("M20 24 L34 32 L46 20")],
              [path("M8 40 Q20 10 34 24 Q40 6 50 18 Q64 12 60 36 Q40 48 8 40 Z", "yellow"), line("M30 30 L44 36")],
              [rect(12, 10, 46, 32, "sky", 4), line("M18 18 L52 34")]]
    for i, body in enumerate(litter):
        write("supermarket/litter/%d" % i, 70, 50, body)


# ---- Backgrounds ----

def backgrounds():
    # The shop floor: a light wall with a band, a tiled floor; nothing but background.
    body = [flat_rect(0, 0, 1920, 1080, "wall", 0), flat_rect(0, 620, 1920, 460, "floor", 0),
            flat_rect(0, 600, 1920, 24, "wood", 0)]
    for x in range(0, 1920, 160):
        body.append('<path d="M%d 624 L%d 1080" stroke="%s" stroke-width="3"/>' % (x, x - 120, P["tile"]))
    for y in (700, 800, 920):
        body.append('<path d="M0 %d L1920 %d" stroke="%s" stroke-width="3"/>' % (y, y, P["tile"]))
    for x in range(120, 1920, 360):
        body.append(flat_rect(x, 90, 200, 14, "cream", 7))
    write("supermarket/bg/shop", 1920, 1080, body)
    body = [flat_rect(0, 0, 1920, 1080, "tan", 0), flat_rect(0, 700, 1920, 380, "wood", 0)]
    for x in range(0, 1920, 240):
        body.append('<path d="M%d 700 L%d 1080" stroke="%s" stroke-width="4"/>' % (x, x, P["darkwood"]))
    for x in (140, 740, 1340):
        body += [rect(x, 420, 380, 260, "wood", 6), line("M%d 550 L%d 550" % (x + 10, x + 370))]
    write("supermarket/bg/storeroom", 1920, 1080, body)


# ---- The map's game tiles ----

def icon(kind):
    if kind == "melon":  # a melon cake: a slice of melon on a cake
        return [rect(44, 48, 92, 40, "cream", 8), rect(44, 40, 92, 14, "pink", 6),
                path("M58 38 A32 32 0 0 1 122 38 Z", "green"), path("M64 38 A26 26 0 0 1 116 38 Z", "orange")]
    if kind == "dress":  # a dress
        return [path("M74 12 L106 12 L112 34 L100 40 L122 88 L58 88 L80 40 L68 34 Z", "pink"),
                line("M78 40 L102 40")]
    if kind == "nail":  # a finger with a painted nail and a polish bottle
        return [rect(54, 30, 30, 60, "skin", 14), rect(58, 26, 22, 26, "red", 10), rect(100, 46, 28, 40, "purple", 6),
                rect(108, 28, 12, 20, "black", 3)]
    if kind == "story":  # an open book with a star
        return [path("M90 30 Q70 18 44 24 L44 86 Q70 80 90 92 Z", "white"),
                path("M90 30 Q110 18 136 24 L136 86 Q110 80 90 92 Z", "white"),
                path("M112 36 L116 46 L126 46 L118 52 L121 62 L112 56 L103 62 L106 52 L98 46 L108 46 Z", "yellow")]
    if kind == "puzzle":  # a puzzle piece
        return [path("M56 30 L80 30 Q78 16 90 16 Q102 16 100 30 L124 30 L124 54 Q138 52 138 64 Q138 76 124 74 "
                     "L124 92 L56 92 Z", "sky")]
    if kind == "shop":  # a shop front with an awning
        return [rect(52, 40, 76, 50, "white", 4), path("M46 40 L54 18 L126 18 L134 40 Z", "red"),
                rect(80, 60, 22, 30, "sky", 3), line("M64 18 L60 40 M82 18 L80 40 M100 18 L100 40 M118 18 L120 40")]
    raise ValueError(kind)


GAME_TILES = {  # button: tile colour, icon
    "MelonCakeBtn": ("lime", "melon"), "DressUpBtn": ("pink", "dress"), "FuZhuangDaLouBtn": ("lilac", "dress"),
    "StoryBtn": ("sky", "story"), "MakeoverBtn": ("orange", "nail"), "WardrobeBtn": ("pink", "dress"),
    "FashionShowBtn": ("yellow", "dress"), "SalonBtn": ("mint", "nail"), "PuzzleBtn": ("tan", "puzzle"),
    "yunYingBtn": ("lime", "shop"),
}


def game_tiles():
    for name, (col, kind) in GAME_TILES.items():
        # The icon in the upper part, a light strip below for the button's label.
        body = [rect(3, 3, 174, 124, col, 18), rect(8, 92, 164, 30, "white", 10)]
        body += ['<g transform="translate(0 -2)">'] + icon(kind) + ["</g>"]
        write("supermarket/map/" + name, 180, 130, body)
    # The open-shop button is smaller: its own drawing at its size.
    write("supermarket/map/yunYingBtn", 200, 90,
          [rect(3, 3, 194, 84, "lime", 16), '<g transform="translate(-24 2) scale(0.6)">'] + icon("shop") + ["</g>"]
          + [rect(68, 20, 124, 50, "white", 10)])


def main():
    good_svgs()
    shelves()
    customers()
    baskets()
    stations()
    flies()
    cleaning()
    backgrounds()
    game_tiles()


if __name__ == "__main__":
    main()
