#!/usr/bin/env python3
"""Writes the dress-up drawings: the SVG sources under assets/art/dress_up/, which
scripts/render_art.py renders to assets/resources/<path>.png at each drawing's own size.

Every colour comes from assets/art/dress_up/palette.md. The model's pieces are drawn in the
model's own frame, so that a garment drawn at its slot's size sits on the body where the slot
is: the body picture of "装扮" is 260 x 700 px with the model's centre at (130, 350), and each
piece's picture covers its rectangle in the scene. Run from the repository root, then
`python3 scripts/render_art.py dress_up`; both the SVGs and the PNGs are committed."""
import os

ROOT = os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "assets", "art", "dress_up")

P = {
    "outline": "#3a2a20", "skin": "#f8d5bc", "skin_shade": "#e9b594", "cheek": "#f4a0a0",
    "mouth": "#c4506a", "hair_brown": "#7b4a2b", "hair_blond": "#e9c46a", "hair_red": "#c8553d",
    "hair_dark": "#4a3020", "rose": "#ef7d98", "rose_light": "#f8bccb", "sky": "#78a6ee",
    "sky_light": "#bcd5fa", "lilac": "#b38de5", "lilac_light": "#dccaf6", "mint": "#8bd3a0",
    "sun": "#f4c542", "sun_light": "#fae39a", "coral": "#f08a5d", "navy": "#3f5b8c",
    "leaf": "#67b56c", "cream": "#fff5e8", "blush": "#fde4ec", "wood": "#c99a6b",
    "wood_dark": "#9c6f45", "stage_red": "#c83b4e", "stage_dark": "#962a3a", "floor": "#e0a96d",
    "light": "#fff4b8", "grey": "#a0a6ae", "white": "#ffffff",
}
LINE = f'stroke="{P["outline"]}" stroke-width="3" stroke-linejoin="round" stroke-linecap="round"'


def svg(path, w, h, body):
    full = os.path.join(ROOT, path + ".svg")
    os.makedirs(os.path.dirname(full), exist_ok=True)
    with open(full, "w", encoding="utf-8") as f:
        f.write(f'<svg xmlns="http://www.w3.org/2000/svg" width="{w}" height="{h}" '
                f'viewBox="0 0 {w} {h}">\n')
        for line in body:
            f.write("  " + line + "\n")
        f.write("</svg>\n")


def shape(d, fill, extra=""):
    return f'<path d="{d}" fill="{P.get(fill, fill)}" {LINE}{extra}/>'


def ellipse(cx, cy, rx, ry, fill, line=True):
    stroke = LINE if line else 'stroke="none"'
    return f'<ellipse cx="{cx}" cy="{cy}" rx="{rx}" ry="{ry}" fill="{P.get(fill, fill)}" {stroke}/>'


def rect(x, y, w, h, fill, r=0, line=True):
    stroke = LINE if line else 'stroke="none"'
    return (f'<rect x="{x}" y="{y}" width="{w}" height="{h}" rx="{r}" '
            f'fill="{P.get(fill, fill)}" {stroke}/>')


def stroke(d, colour="outline", width=3):
    return (f'<path d="{d}" fill="none" stroke="{P.get(colour, colour)}" stroke-width="{width}" '
            'stroke-linecap="round" stroke-linejoin="round"/>')


# ---- Faces and bodies -------------------------------------------------------------------------

def face_parts(cx, cy, r, hair="hair_brown", fringe=True):
    """A round face with eyes, cheeks and a smile, its fringe on top."""
    out = [ellipse(cx, cy, r, r, "skin")]
    if fringe:
        out.append(shape(f"M{cx - r} {cy - 2} Q{cx - r} {cy - r - 6} {cx} {cy - r - 4} "
                         f"Q{cx + r} {cy - r - 6} {cx + r} {cy - 2} Q{cx + r * 0.5} {cy - r * 0.55} "
                         f"{cx + r * 0.1} {cy - r * 0.45} Q{cx - r * 0.4} {cy - r * 0.7} "
                         f"{cx - r} {cy - 2}Z", hair))
    e = r * 0.38
    out += [ellipse(cx - e, cy + r * 0.05, r * 0.09, r * 0.13, "outline", False),
            ellipse(cx + e, cy + r * 0.05, r * 0.09, r * 0.13, "outline", False),
            ellipse(cx - e + 2, cy, r * 0.03, r * 0.04, "white", False),
            ellipse(cx + e + 2, cy, r * 0.03, r * 0.04, "white", False),
            ellipse(cx - r * 0.6, cy + r * 0.35, r * 0.14, r * 0.09, "cheek", False),
            ellipse(cx + r * 0.6, cy + r * 0.35, r * 0.14, r * 0.09, "cheek", False),
            stroke(f"M{cx - r * 0.25} {cy + r * 0.4} Q{cx} {cy + r * 0.65} {cx + r * 0.25} "
                   f"{cy + r * 0.4}", "mouth", 4)]
    return out


def girl_body(w, h, hair="hair_brown"):
    """A standing girl in her undershirt, head at the top, feet at the bottom."""
    sx, sy = w / 260, h / 700
    X = lambda x: round(x * sx, 1)
    Y = lambda y: round(y * sy, 1)
    return [
        # Long hair behind the head and shoulders.
        shape(f"M{X(58)} {Y(80)} Q{X(50)} {Y(0)} {X(130)} {Y(2)} Q{X(210)} {Y(0)} {X(202)} {Y(80)} "
              f"L{X(212)} {Y(230)} Q{X(130)} {Y(250)} {X(48)} {Y(230)}Z", hair),
        # Arms, legs, neck, then the undershirt's body.
        shape(f"M{X(78)} {Y(190)} Q{X(48)} {Y(200)} {X(46)} {Y(260)} L{X(44)} {Y(430)} "
              f"Q{X(58)} {Y(452)} {X(70)} {Y(430)} L{X(80)} {Y(270)}Z", "skin"),
        shape(f"M{X(182)} {Y(190)} Q{X(212)} {Y(200)} {X(214)} {Y(260)} L{X(216)} {Y(430)} "
              f"Q{X(202)} {Y(452)} {X(190)} {Y(430)} L{X(180)} {Y(270)}Z", "skin"),
        shape(f"M{X(96)} {Y(430)} L{X(94)} {Y(682)} Q{X(110)} {Y(698)} {X(126)} {Y(684)} "
              f"L{X(128)} {Y(440)}Z", "skin"),
        shape(f"M{X(134)} {Y(440)} L{X(136)} {Y(684)} Q{X(150)} {Y(698)} {X(166)} {Y(682)} "
              f"L{X(164)} {Y(430)}Z", "skin"),
        rect(X(114), Y(120), X(32), Y(70), "skin_shade"),
        shape(f"M{X(78)} {Y(188)} Q{X(130)} {Y(170)} {X(182)} {Y(188)} L{X(184)} {Y(450)} "
              f"L{X(76)} {Y(450)}Z", "cream"),
        stroke(f"M{X(110)} {Y(182)} Q{X(130)} {Y(205)} {X(150)} {Y(182)}"),
    ]


def boy_body(w, h):
    sx, sy = w / 300, h / 560
    X = lambda x: round(x * sx, 1)
    Y = lambda y: round(y * sy, 1)
    return [
        shape(f"M{X(96)} {Y(160)} Q{X(66)} {Y(170)} {X(64)} {Y(220)} L{X(60)} {Y(340)} "
              f"Q{X(74)} {Y(360)} {X(86)} {Y(340)} L{X(100)} {Y(230)}Z", "skin"),
        shape(f"M{X(204)} {Y(160)} Q{X(234)} {Y(170)} {X(236)} {Y(220)} L{X(240)} {Y(340)} "
              f"Q{X(226)} {Y(360)} {X(214)} {Y(340)} L{X(200)} {Y(230)}Z", "skin"),
        shape(f"M{X(112)} {Y(330)} L{X(110)} {Y(544)} Q{X(128)} {Y(558)} {X(146)} {Y(544)} "
              f"L{X(148)} {Y(340)}Z", "skin"),
        shape(f"M{X(152)} {Y(340)} L{X(154)} {Y(544)} Q{X(172)} {Y(558)} {X(190)} {Y(544)} "
              f"L{X(188)} {Y(330)}Z", "skin"),
        rect(X(135), Y(110), X(30), Y(55), "skin_shade"),
        shape(f"M{X(98)} {Y(160)} Q{X(150)} {Y(145)} {X(202)} {Y(160)} L{X(204)} {Y(340)} "
              f"L{X(96)} {Y(340)}Z", "cream"),
        # Short hair, then the face over it.
        ellipse(X(150), Y(70), X(62), Y(62), "hair_dark"),
    ] + face_parts(X(150), Y(80), X(52), "hair_dark")


# ---- Garments (drawn in their slot's frame: x across, y down from the slot's top) ----------------

def shirt(w, h, colour, trim, collar=True, long_sleeves=True):
    """A top with sleeves and a collar, shoulders at the top of its frame."""
    cx = w / 2
    t = w * 0.22  # half the torso's width at the shoulders
    sleeve = h * (0.62 if long_sleeves else 0.3)
    out = [
        shape(f"M{cx - t} {h * 0.08} L{w * 0.06} {h * 0.2} L{w * 0.04} {sleeve} "
              f"L{w * 0.16} {sleeve + 4} L{cx - t + 6} {h * 0.32}Z", colour),
        shape(f"M{cx + t} {h * 0.08} L{w * 0.94} {h * 0.2} L{w * 0.96} {sleeve} "
              f"L{w * 0.84} {sleeve + 4} L{cx + t - 6} {h * 0.32}Z", colour),
        shape(f"M{cx - t} {h * 0.06} Q{cx} {h * 0.0 + 4} {cx + t} {h * 0.06} L{cx + t + 4} {h * 0.97} "
              f"L{cx - t - 4} {h * 0.97}Z", colour),
        rect(cx - t - 4, h * 0.86, 2 * t + 8, h * 0.1, trim, 4),
    ]
    if collar:
        out += [shape(f"M{cx - t * 0.6} {h * 0.05} L{cx} {h * 0.2} L{cx - t * 0.1} {h * 0.04}Z", trim),
                shape(f"M{cx + t * 0.6} {h * 0.05} L{cx} {h * 0.2} L{cx + t * 0.1} {h * 0.04}Z", trim)]
    out += [ellipse(cx, h * (0.38 + 0.16 * i), 5, 5, trim) for i in range(3)]
    return out


def pinafore(w, h, colour, trim, top=0.0):
    """A sleeveless dress: straps and bodice from `top`, a flared skirt to the bottom."""
    cx = w / 2
    y0 = h * top
    body_h = h - y0
    waist = y0 + body_h * 0.42
    t = w * 0.2
    return [
        shape(f"M{cx - t} {y0 + 4} L{cx - t * 0.6} {y0 + 4} L{cx - t * 0.55} {y0 + body_h * 0.16} "
              f"L{cx + t * 0.55} {y0 + body_h * 0.16} L{cx + t * 0.6} {y0 + 4} L{cx + t} {y0 + 4} "
              f"L{cx + t} {waist} L{cx - t} {waist}Z", colour),
        shape(f"M{cx - t} {waist} L{cx + t} {waist} L{w * 0.96} {h - 6} "
              f"Q{cx} {h + 2} {w * 0.04} {h - 6}Z", colour),
        rect(cx - t - 2, waist - 6, 2 * t + 4, 14, trim, 5),
        stroke(f"M{w * 0.1} {h - 22} Q{cx} {h - 8} {w * 0.9} {h - 22}", trim, 6),
        ellipse(cx, waist + 1, 10, 8, trim),
    ]


def long_dress(w, h, colour, trim, top):
    """A long dress from the shoulders at `top` (a share of the height) to the hem."""
    cx = w / 2
    y0 = h * top
    t = w * 0.17
    waist = y0 + (h - y0) * 0.4
    return [
        shape(f"M{cx - t} {y0} Q{cx} {y0 - 6} {cx + t} {y0} L{cx + t * 1.5} {y0 + 30} "
              f"L{cx + t + 2} {y0 + 50} L{cx + t} {waist} L{cx - t} {waist} L{cx - t - 2} {y0 + 50} "
              f"L{cx - t * 1.5} {y0 + 30}Z", colour),
        shape(f"M{cx - t} {waist} L{cx + t} {waist} Q{w * 0.8} {h * 0.8} {w * 0.97} {h - 6} "
              f"Q{cx} {h + 4} {w * 0.03} {h - 6} Q{w * 0.2} {h * 0.8} {cx - t} {waist}Z", colour),
        rect(cx - t - 2, waist - 7, 2 * t + 4, 14, trim, 5),
        stroke(f"M{cx - t * 0.7} {y0 + 4} Q{cx} {y0 + 30} {cx + t * 0.7} {y0 + 4}", trim, 5),
        stroke(f"M{w * 0.18} {h * 0.86} Q{cx} {h * 0.95} {w * 0.82} {h * 0.86}", trim, 6),
        ellipse(cx - w * 0.15, h * 0.72, 9, 9, trim), ellipse(cx + w * 0.15, h * 0.72, 9, 9, trim),
        ellipse(cx, h * 0.8, 9, 9, trim),
    ]


def trousers(w, h, colour, top, bottom):
    """Trousers from the waist at `top` to `bottom`, both shares of the frame's height."""
    cx = w / 2
    y0, y1 = h * top, h * bottom
    return [shape(f"M{cx - w * 0.18} {y0} L{cx + w * 0.18} {y0} L{cx + w * 0.17} {y1} "
                  f"L{cx + w * 0.02} {y1} L{cx} {y0 + (y1 - y0) * 0.25} L{cx - w * 0.02} {y1} "
                  f"L{cx - w * 0.17} {y1}Z", colour)]


# ---- Hats and socks -----------------------------------------------------------------------------

def sun_hat(w, h, colour, band):
    return [ellipse(w / 2, h * 0.78, w * 0.47, h * 0.18, colour),
            shape(f"M{w * 0.27} {h * 0.78} Q{w * 0.27} {h * 0.08} {w / 2} {h * 0.08} "
                  f"Q{w * 0.73} {h * 0.08} {w * 0.73} {h * 0.78}Z", colour),
            rect(w * 0.27, h * 0.56, w * 0.46, h * 0.14, band, 3),
            ellipse(w * 0.68, h * 0.6, w * 0.06, h * 0.1, "rose_light")]


def beanie(w, h, colour, trim):
    return [shape(f"M{w * 0.12} {h * 0.85} Q{w * 0.1} {h * 0.2} {w / 2} {h * 0.2} "
                  f"Q{w * 0.9} {h * 0.2} {w * 0.88} {h * 0.85}Z", colour),
            rect(w * 0.08, h * 0.7, w * 0.84, h * 0.26, trim, 8),
            ellipse(w / 2, h * 0.14, w * 0.1, h * 0.11, trim)]


def tiara(w, h, colour, gem):
    pts = " ".join(f"L{w * (0.1 + 0.8 * i / 8)} {h * (0.2 if i % 2 else 0.6)}" for i in range(1, 8))
    return [shape(f"M{w * 0.08} {h * 0.92} L{w * 0.1} {h * 0.6} {pts} L{w * 0.9} {h * 0.6} "
                  f"L{w * 0.92} {h * 0.92}Z", colour),
            ellipse(w / 2, h * 0.62, w * 0.07, h * 0.12, gem),
            ellipse(w * 0.3, h * 0.7, w * 0.04, h * 0.07, gem),
            ellipse(w * 0.7, h * 0.7, w * 0.04, h * 0.07, gem)]


def cap(w, h, colour, trim):
    return [shape(f"M{w * 0.18} {h * 0.82} Q{w * 0.18} {h * 0.12} {w * 0.5} {h * 0.12} "
                  f"Q{w * 0.82} {h * 0.12} {w * 0.82} {h * 0.82}Z", colour),
            shape(f"M{w * 0.6} {h * 0.72} Q{w * 0.9} {h * 0.66} {w * 0.98} {h * 0.86} "
                  f"L{w * 0.6} {h * 0.92}Z", trim),
            ellipse(w * 0.5, h * 0.14, w * 0.05, h * 0.06, trim),
            stroke(f"M{w * 0.5} {h * 0.14} L{w * 0.5} {h * 0.8}", trim, 3)]


def socks(w, h, colour, stripe, legs=((25, 55), (65, 95))):
    """Two socks over the legs (x ranges in a 120 px frame), cuffs at the top, toes outwards."""
    s = w / 120
    out = []
    for k, (a, b) in enumerate(legs):
        a, b = a * s, b * s
        if k == 0:  # the left foot's toe points left
            foot = f"L{b} {96 * s} Q{b} {116 * s} {a} {116 * s} L{a - 16 * s} {116 * s} " \
                   f"Q{a - 22 * s} {100 * s} {a} {96 * s}Z"
        else:
            foot = f"L{b} {96 * s} Q{b + 22 * s} {100 * s} {b + 16 * s} {116 * s} " \
                   f"L{b} {116 * s} Q{a} {116 * s} {a} {96 * s}Z"
        out += [shape(f"M{a} {4 * s} L{b} {4 * s} " + foot, colour),
                rect(a, 4 * s, b - a, 16 * s, "white", 3),
                rect(a + 1.5, 40 * s, b - a - 3, 10 * s, stripe, 0, False),
                rect(a + 1.5, 64 * s, b - a - 3, 10 * s, stripe, 0, False)]
    return out


# ---- Pieces of the scenes -----------------------------------------------------------------------

def model_pieces():
    """The model of "装扮": body, face and every piece of its four categories."""
    svg("dress_up/body", 260, 700, girl_body(260, 700))
    svg("dress_up/face", 120, 120, face_parts(60, 62, 54))
    # Coats sit in the torso slot (the model's y 170 down to -90): shoulders at the top.
    svg("dress_up/coat_Clear", 300, 260, [
        shape("M96 10 Q150 0 204 10 L210 250 L90 250Z", "cream"),
        stroke("M122 6 Q150 40 178 6")])
    svg("dress_up/coat_1", 300, 260, shirt(300, 260, "rose", "rose_light"))
    svg("dress_up/coat_2", 320, 270, shirt(320, 270, "sky", "sky_light", long_sleeves=False))
    # The dresses of the coat type hang from the chest (their slot starts 40 px lower).
    svg("dress_up/qunzi_1", 340, 300, pinafore(340, 300, "rose", "white", top=0.12))
    svg("dress_up/qunzi_2", 360, 320, pinafore(360, 320, "sky", "sun_light", top=0.14))
    # Long dresses: their 480 px slot starts 70 px above the shoulders.
    svg("dress_up/dress_1", 360, 480, long_dress(360, 480, "lilac", "lilac_light", 70 / 480))
    svg("dress_up/yifu_1", 360, 480, long_dress(360, 480, "rose", "white", 70 / 480))
    svg("dress_up/yifu_2", 380, 500, long_dress(380, 500, "lilac", "sun_light", 80 / 500))
    svg("dress_up/hat_1", 200, 90, sun_hat(200, 90, "sun", "rose"))
    svg("dress_up/hat_2", 180, 110, beanie(180, 110, "sun", "white"))
    svg("dress_up/toushi_2", 160, 100, tiara(160, 100, "sun", "sky"))
    svg("dress_up/maozi_1", 190, 100, cap(190, 100, "leaf", "mint"))
    svg("dress_up/wazi_1", 120, 120, socks(120, 120, "sky", "sky_light"))
    svg("dress_up/wazi_2", 120, 120, socks(120, 120, "rose", "white"))
    svg("dress_up/icon_clear", 100, 100, [
        ellipse(50, 50, 40, 40, "white"),
        stroke("M22 78 L78 22", "stage_red", 10), ellipse(50, 50, 40, 40, "none")])


def room_pieces():
    """The dressing room of "装扮": its wall and floor, decorations, pet and buttons."""
    svg("dress_up/room_bg", 1920, 1080, [
        rect(0, 0, 1920, 1080, "blush", 0, False),
        rect(0, 820, 1920, 260, "wood", 0, False),
        stroke("M0 820 L1920 820", "wood_dark", 6),
        *[stroke(f"M{x} 830 L{x - 80} 1080", "wood_dark", 3) for x in range(160, 2000, 240)],
        *[ellipse(x, y, 10, 10, "rose_light", False) for x in range(120, 1920, 240)
          for y in (120, 360, 600)],
        # A window beside the model, clear of the category menu on the left.
        rect(400, 240, 300, 260, "wood", 10), rect(416, 256, 268, 228, "sky_light", 6),
        stroke("M550 256 L550 484", "wood", 8), stroke("M416 370 L684 370", "wood", 8),
        rect(1560, 180, 280, 360, "wood", 12), rect(1580, 200, 240, 320, "sky_light", 120),
    ])
    svg("dress_up/sticker", 90, 90, [
        shape("M45 8 L56 34 L84 36 L62 54 L70 82 L45 66 L20 82 L28 54 L6 36 L34 34Z", "rose_light")])
    svg("dress_up/flower", 100, 100, [
        stroke("M50 55 L50 96", "leaf", 6),
        *[ellipse(50 + 20 * dx, 40 + 20 * dy, 16, 16, "rose") for dx, dy in
          ((1, 0), (-1, 0), (0, 1), (0, -1))],
        ellipse(50, 40, 12, 12, "sun")])
    svg("dress_up/lamp", 100, 150, [
        shape("M20 70 L80 70 L65 10 L35 10Z", "sun_light"), rect(45, 70, 10, 60, "wood_dark"),
        rect(25, 130, 50, 14, "wood", 5)])
    svg("dress_up/pet", 160, 160, [
        shape("M30 50 L40 10 L65 38Z", "white"), shape("M130 50 L120 10 L95 38Z", "white"),
        ellipse(80, 90, 66, 60, "white"),
        ellipse(80, 110, 8, 6, "rose"), stroke("M80 116 Q70 128 60 120"),
        stroke("M80 116 Q90 128 100 120"),
        stroke("M20 104 L48 110"), stroke("M140 104 L112 110")])
    svg("dress_up/pet_eyes_open", 90, 30, [
        ellipse(15, 15, 11, 12, "outline", False), ellipse(75, 15, 11, 12, "outline", False),
        ellipse(18, 11, 4, 4, "white", False), ellipse(78, 11, 4, 4, "white", False)])
    svg("dress_up/pet_eyes_shut", 90, 8, [
        rect(3, 1, 24, 6, "outline", 3, False), rect(63, 1, 24, 6, "outline", 3, False)])
    svg("dress_up/coin_panel", 260, 90, [
        rect(3, 3, 254, 84, "sun_light", 40), ellipse(46, 45, 32, 32, "sun"),
        stroke("M46 28 L46 62", "wood_dark", 6)])
    svg("dress_up/finish", 200, 120, [
        rect(4, 4, 192, 112, "leaf", 30), stroke("M62 62 L90 88 L142 34", "white", 14)])
    svg("dress_up/next", 200, 120, [
        rect(4, 4, 192, 112, "coral", 30),
        shape("M50 48 L110 48 L110 26 L154 60 L110 94 L110 72 L50 72Z", "white")])
    svg("dress_up/menu", 130, 110, [
        rect(4, 4, 122, 102, "sky", 24), stroke("M65 24 Q78 24 78 36 Q78 44 65 48 L65 56"),
        shape("M20 84 L65 54 L110 84Z", "white")])
    svg("dress_up/arrow_left", 100, 100, [
        ellipse(50, 50, 44, 44, "sky"), shape("M62 24 L30 50 L62 76Z", "white")])
    svg("dress_up/arrow_right", 100, 100, [
        ellipse(50, 50, 44, 44, "sky"), shape("M38 24 L70 50 L38 76Z", "white")])
    svg("dress_up/brush", 100, 100, [
        rect(40, 40, 20, 56, "wood", 6), rect(32, 6, 36, 40, "sky_light", 12),
        rect(36, 36, 28, 10, "grey", 2)])
    svg("dress_up/category_coat", 120, 120, shirt(120, 120, "rose", "rose_light"))
    svg("dress_up/category_dress", 120, 120, long_dress(120, 120, "lilac", "lilac_light", 0.08))
    svg("dress_up/category_hat", 120, 120, sun_hat(120, 120, "sun", "rose"))
    svg("dress_up/category_wazi", 120, 120, socks(120, 120, "sky", "sky_light"))


def building_pieces():
    """The clothing building "服装大楼": its hall, the model and her two hair styles."""
    svg("dress_up/hall_bg", 1920, 1080, [
        rect(0, 0, 1920, 1080, "lilac_light", 0, False),
        rect(0, 860, 1920, 220, "wood", 0, False), stroke("M0 860 L1920 860", "wood_dark", 6),
        *[rect(x, 120, 160, 300, "cream", 80) for x in (140, 420, 1340, 1620)],
        *[rect(x + 20, 140, 120, 260, "sky_light", 60, False) for x in (140, 420, 1340, 1620)]])
    # The make-up model: a big head whose eyes lie under the eye-shadow canvas (the model's
    # y 160..240, that is 50..130 px down this 260 x 700 picture) and whose crown meets the hair
    # slot's lower edge.
    body = girl_body(260, 700)[1:]
    head = [ellipse(130, 110, 100, 98, "skin"),
            ellipse(90, 96, 10, 14, "outline", False), ellipse(170, 96, 10, 14, "outline", False),
            ellipse(93, 91, 3, 4, "white", False), ellipse(173, 91, 3, 4, "white", False),
            ellipse(70, 140, 16, 10, "cheek", False), ellipse(190, 140, 16, 10, "cheek", False),
            stroke("M110 150 Q130 172 150 150", "mouth", 5)]
    svg("dress_up/building_body", 260, 700, body + head)
    # Hair styles in their 300 x 160 slot: the crown sits at y 130, the style rises above it.
    crown = ("M40 160 Q30 100 150 92 Q270 100 260 160 Q230 128 200 140 Q175 118 150 138 "
             "Q125 118 100 140 Q70 128 40 160Z")
    svg("dress_up/faxing_1", 300, 160, [ellipse(150, 52, 48, 44, "hair_brown"),
                                        shape(crown, "hair_brown"),
                                        stroke("M120 70 Q150 40 180 70", "hair_dark", 3)])
    svg("dress_up/faxing_2", 300, 160, [
        shape("M40 150 Q10 120 20 60 Q40 96 70 110Z", "hair_blond"),
        shape("M260 150 Q290 120 280 60 Q260 96 230 110Z", "hair_blond"),
        shape(crown, "hair_blond"),
        shape("M150 90 L100 60 L104 110Z", "rose"), shape("M150 90 L200 60 L196 110Z", "rose"),
        ellipse(150, 90, 12, 12, "rose")])
    # The eye-shadow brushes: what a stroke lays on the 200 x 80 canvas over the eyes (x 60 and
    # 140, 46 px down), so the colour shows on the eyelids only.
    for name, colour in (("yanying_1", "lilac"), ("yanying_2", "mint")):
        svg(f"dress_up/{name}", 200, 80, [ellipse(60, 34, 36, 19, colour, False),
                                          ellipse(140, 34, 36, 19, colour, False)])
    # The canvas itself: the band of the face it lies on (the face's curve, its eyes), so that
    # the unpainted canvas shows the face beneath.
    svg("dress_up/yanying_canvas", 200, 80, [
        ellipse(100, 60, 100, 98, "skin"),
        ellipse(60, 46, 10, 14, "outline", False), ellipse(140, 46, 10, 14, "outline", False),
        ellipse(63, 41, 3, 4, "white", False), ellipse(143, 41, 3, 4, "white", False)])
    svg("dress_up/tick", 50, 50, [ellipse(25, 25, 22, 22, "leaf"),
                                  stroke("M14 26 L22 34 L37 16", "white", 6)])
    svg("dress_up/mirror", 300, 200, [rect(4, 4, 292, 192, "wood", 20),
                                      rect(22, 22, 256, 156, "sky_light", 12),
                                      stroke("M60 150 L120 50", "white", 8),
                                      stroke("M100 160 L150 80", "white", 6)])
    svg("dress_up/spot", 200, 200, [shape("M70 10 L130 10 L190 190 L10 190Z", "light"),
                                    rect(60, 4, 80, 24, "grey", 6)])
    svg("dress_up/category_yanying2", 120, 120, [
        ellipse(60, 66, 50, 32, "white"), ellipse(60, 56, 38, 18, "lilac", False),
        ellipse(60, 70, 15, 15, "outline", False)])
    svg("dress_up/category_faxing", 120, 120, [
        shape("M10 116 Q0 12 60 10 Q120 12 110 116 L90 116 Q92 48 60 44 Q28 48 30 116Z",
              "hair_brown")])
    for name, colour in (("yanying_1", "lilac"), ("yanying_2", "mint")):
        svg(f"dress_up/icon_{name}", 100, 100, [
            ellipse(50, 56, 40, 26, "white"), ellipse(50, 50, 30, 14, colour, False),
            ellipse(50, 60, 12, 12, "outline", False)])
    svg("dress_up/pen", 120, 120, [
        shape("M20 100 L80 40 L96 56 L36 116Z", "wood"), shape("M80 40 L100 14 L110 24 L96 56Z", "lilac")])


def wardrobe_pieces():
    """The wardrobe "衣橱": body, face, hair in front and behind, coats and sleeves, shoes."""
    base = "dress_up/wardrobe"
    svg(f"{base}/body", 180, 720, girl_body(180, 720, "none") [1:])
    svg(f"{base}/face", 200, 220, face_parts(100, 120, 90, "hair_brown", fringe=False))
    hair = ("hair_brown", "hair_blond", "hair_red")
    for i, colour in enumerate(hair):
        svg(f"{base}/toufa_hou_{i}", 280, 260, [
            shape("M20 250 Q0 30 140 10 Q280 30 260 250 Q140 230 20 250Z", colour)])
        svg(f"{base}/toufa_qian_{i}", 240, 90, [
            shape("M10 80 Q20 6 120 6 Q220 6 230 80 Q180 40 130 56 Q80 30 10 80Z", colour)])
        svg(f"{base}/icon_toufa_{i}", 100, 100, [
            shape("M10 96 Q0 10 50 8 Q100 10 90 96 L74 96 Q76 40 50 36 Q24 40 26 96Z", colour)])
    coats = ("rose", "sky", "mint", "sun")
    for i, colour in enumerate(coats):
        svg(f"{base}/yifu_{i}", 300, 380, shirt(300, 380, colour, "white", long_sleeves=False))
        svg(f"{base}/xiuzi_{i}", 420, 110, [
            shape("M10 20 Q10 4 60 8 L140 20 L140 100 L60 90 Q10 96 10 80Z", colour),
            shape("M410 20 Q410 4 360 8 L280 20 L280 100 L360 90 Q410 96 410 80Z", colour)])
        svg(f"{base}/icon_yifu_{i}", 100, 100, shirt(100, 100, colour, "white"))
    shoes = ("stage_red", "outline", "white")
    for i, colour in enumerate(shoes):
        svg(f"{base}/xie_{i}", 260, 60, [
            shape("M30 10 L110 10 L120 50 L10 50 Q10 20 30 10Z", colour),
            shape("M150 10 L230 10 Q250 20 250 50 L140 50Z", colour)])
        svg(f"{base}/icon_xie_{i}", 100, 100, [
            shape("M14 40 L60 40 L66 80 L8 80 Q6 54 14 40Z", colour),
            shape("M40 40 L86 40 Q96 54 94 80 L36 80Z", colour)])
    shadows = ("lilac", "sky", "rose")
    for i, colour in enumerate(shadows):
        svg(f"{base}/icon_yanying_{i}", 100, 100, [
            ellipse(50, 56, 40, 26, "white"), ellipse(50, 50, 30, 14, colour, False),
            ellipse(50, 60, 12, 12, "outline", False)])
    svg(f"{base}/class_toufa", 110, 110, [
        shape("M12 106 Q0 12 55 10 Q110 12 98 106 L80 106 Q82 44 55 40 Q28 44 30 106Z",
              "hair_brown")])
    # Eye shadow over the eyelids, above the eyes of the face picture (x 66 and 134).
    for i, colour in enumerate(shadows):
        svg(f"{base}/yanying_{i}", 200, 60, [ellipse(62, 36, 42, 22, colour, False),
                                             ellipse(138, 36, 42, 22, colour, False)])
    svg(f"{base}/next", 220, 100, [
        rect(4, 4, 212, 92, "coral", 28),
        shape("M60 38 L120 38 L120 18 L164 50 L120 82 L120 62 L60 62Z", "white")])
    svg(f"{base}/class_yifu", 110, 110, shirt(110, 110, "rose", "white"))
    svg(f"{base}/class_yanying", 110, 110, [
        ellipse(55, 60, 44, 28, "white"), ellipse(55, 52, 32, 16, "lilac", False),
        ellipse(55, 64, 13, 13, "outline", False)])
    svg(f"{base}/class_xie", 110, 110, [
        shape("M16 44 L66 44 L72 88 L8 88 Q6 60 16 44Z", "stage_red"),
        shape("M44 44 L94 44 Q104 60 102 88 L38 88Z", "stage_red")])
    svg(f"{base}/room_bg", 1920, 1080, [
        rect(0, 0, 1920, 1080, "cream", 0, False),
        rect(0, 840, 1920, 240, "wood", 0, False), stroke("M0 840 L1920 840", "wood_dark", 6),
        rect(1500, 160, 360, 640, "wood", 12), rect(1520, 180, 155, 600, "wood_dark", 6),
        rect(1685, 180, 155, 600, "wood_dark", 6), stroke("M1540 260 L1820 260", "grey", 6)])
    svg(f"{base}/sponge", 110, 110, [
        rect(8, 20, 94, 76, "sun_light", 24), *[ellipse(x, y, 6, 6, "sun", False) for x, y in
                                               ((30, 40), (60, 70), (80, 44), (42, 76))]])


def show_pieces():
    """The fashion show "时装秀": stage, the girl and the boy and each outfit in both cuts."""
    base = "dress_up/show"
    svg(f"{base}/stage_bg", 1920, 1080, [
        rect(0, 0, 1920, 1080, "stage_dark", 0, False),
        rect(300, 60, 1320, 760, "light", 0, False),
        *[shape(f"M{x} 0 Q{x + 40} 400 {x} 820 L{x + 150} 820 Q{x + 110} 400 {x + 150} 0Z",
                "stage_red") for x in (0, 150, 1620, 1770)],
        shape("M0 0 L1920 0 L1920 110 Q960 180 0 110Z", "stage_red"),
        rect(0, 820, 1920, 260, "floor", 0, False), stroke("M0 820 L1920 820", "wood_dark", 8),
        *[stroke(f"M{x} 830 L{x + (x - 960) // 4} 1080", "wood_dark", 3)
          for x in range(120, 1920, 240)]])
    svg(f"{base}/girl", 300, 560, girl_body(300, 560) + face_parts(150, 62, 58))
    svg(f"{base}/boy", 300, 560, boy_body(300, 560))
    colours = {"qunzi": ("rose", "sun", "lilac", "mint"), "taozhuang": ("navy", "coral", "leaf", "sun")}
    trims = {"rose": "white", "sun": "coral", "lilac": "sun_light", "mint": "white",
             "navy": "sky_light", "coral": "sun_light", "leaf": "sun_light"}
    # The girl's garments from her shoulders (y 130 of 560) down; the boy's shirts and trousers.
    svg(f"{base}/girl_moren", 300, 560, [
        f'<g transform="translate(0 130)">', *pinafore(300, 300, "sky_light", "white"), "</g>"])
    svg(f"{base}/boy_moren", 300, 560, [
        *trousers(300, 560, "grey", 0.6, 0.95),
        f'<g transform="translate(0 160)">', *shirt(300, 190, "white", "grey"), "</g>"])
    for tab, cols in colours.items():
        for i, c in enumerate(cols):
            name = f"{tab}_{i + 1}"
            if tab == "qunzi":
                girl = [f'<g transform="translate(0 130)">', *pinafore(300, 330, c, trims[c]), "</g>"]
                boy = [*trousers(300, 560, "navy", 0.6, 0.95), f'<g transform="translate(0 160)">',
                       *shirt(300, 190, c, trims[c], long_sleeves=False), "</g>"]
            else:
                girl = [*trousers(300, 560, c, 0.6, 0.95), f'<g transform="translate(0 130)">',
                        *shirt(300, 220, trims[c], c), "</g>"]
                boy = [*trousers(300, 560, c, 0.6, 0.95), f'<g transform="translate(0 160)">',
                       *shirt(300, 190, c, trims[c]), "</g>"]
            svg(f"{base}/girl_{name}", 300, 560, girl)
            svg(f"{base}/boy_{name}", 300, 560, boy)
            # The button shows the garments alone, centred: the dress, or the shirt and trousers.
            fit = "translate(22 -43) scale(0.45)" if tab == "qunzi" else "translate(30 -48) scale(0.4)"
            svg(f"{base}/btn_{name}", 180, 180, [rect(4, 4, 172, 172, "cream", 30),
                                                  f'<g transform="{fit}">',
                                                  *(girl if tab == "qunzi" else boy), "</g>"])
    svg(f"{base}/poster", 240, 420, [rect(4, 4, 232, 412, "wood", 14),
                                     rect(18, 18, 204, 384, "blush", 8)])
    for i, c in enumerate(("leaf", "sky", "coral")):
        svg(f"{base}/cap_{i}", 200, 100, cap(200, 100, c, "white"))
    svg(f"{base}/hat_btn", 110, 110, [rect(4, 4, 102, 102, "cream", 22)])
    svg(f"{base}/hat_tab", 110, 110, [rect(4, 4, 102, 102, "sun_light", 22),
                                      f'<g transform="translate(10 25)">', *cap(90, 60, "leaf", "white"),
                                      "</g>"])
    svg(f"{base}/frame", 220, 300, [rect(4, 4, 212, 292, "wood", 12),
                                    rect(20, 20, 180, 260, "cream", 6)])
    svg(f"{base}/tab_qunzi", 160, 160, [rect(4, 4, 152, 152, "rose_light", 30),
                                       *[f'<g transform="translate(30 20)">'],
                                       *pinafore(100, 120, "rose", "white"), "</g>"])
    svg(f"{base}/tab_taozhuang", 160, 160, [rect(4, 4, 152, 152, "sky_light", 30),
                                           f'<g transform="translate(30 20)">',
                                           *shirt(100, 120, "navy", "sky_light"), "</g>"])
    svg(f"{base}/finish", 160, 100, [rect(4, 4, 152, 92, "leaf", 26),
                                     stroke("M50 52 L72 74 L112 30", "white", 12)])
    svg(f"{base}/arrow_left", 80, 120, [rect(4, 4, 72, 112, "sun", 20),
                                        shape("M54 30 L24 60 L54 90Z", "white")])
    svg(f"{base}/arrow_right", 80, 120, [rect(4, 4, 72, 112, "sun", 20),
                                         shape("M26 30 L56 60 L26 90Z", "white")])


def main():
    model_pieces()
    room_pieces()
    building_pieces()
    wardrobe_pieces()
    show_pieces()


if __name__ == "__main__":
    main()
