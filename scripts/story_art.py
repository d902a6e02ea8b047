#!/usr/bin/env python3
"""Writes the story's drawings (SVG sources) under assets/art/story/, one per picture the story's
scenes show, at the size each is drawn; `python3 scripts/render_art.py story` renders them to
assets/resources/<path>.png. The people are one figure in several outfits, so the child, the
coach, the runners and the dancers look alike in every scene. Colours: assets/art/story/palette.md.

Run it again after editing, then render; do not edit the written SVGs.
"""
import math
import os
import re

ART = os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "assets", "art", "story")

P = {
    "outline": "#3a2a20", "skin": "#f2c29b", "cheek": "#f09a8a", "hair": "#6b3f22",
    "hairDark": "#2f2320", "cream": "#fff4dc", "red": "#e5533d", "blue": "#3f7fd9",
    "green": "#4fb35a", "yellow": "#f6c945", "pink": "#f08fb0", "purple": "#9b6bd9",
    "orange": "#ee8a3c", "wood": "#b07a45", "woodDark": "#7d5230", "metal": "#9aa3ad",
    "metalDark": "#5f6873", "glass": "#d8f0fb", "wall": "#f5ead6", "floor": "#e2c9a0",
    "sky": "#cfe8f6", "night": "#33264d", "curtain": "#b3324a",
    # tinted shapes: white and light grey, so that an image's colour paints them
    "paint": "#ffffff", "paintLine": "#c9c9c9",
    "dogFur": "#c8966a", "catFur": "#a9a9b6", "bunnyFur": "#f6f1ee", "belly": "#fbeee0",
    "foam": "#ffffff", "bubble": "#e3f4ff", "mud": "#8a6440", "water": "#8cc4ee",
    "tile": "#e3f1fa", "dough": "#f6e3bf", "shrimpRaw": "#cfc7cc", "shrimpCooked": "#f28a68",
    "steel": "#e4e6ea", "stove": "#3d3d47", "ovenInside": "#4a3f3c", "pea": "#6fbf4e",
    "corn": "#f7d54a", "banana": "#f5d646", "mango": "#f7a23a", "berry": "#8e3f9e",
    "plate": "#fbfbfd", "paper": "#fbf1d8", "leaf": "#7fc85a",
}
LINE = 'stroke="%s" stroke-width="{w}" stroke-linejoin="round" stroke-linecap="round"' % P["outline"]


def svg(w, h, body, view=None):
    """An SVG of w x h px; `view` gives a drawing box scaled into it, aspect kept."""
    box = view or (w, h)
    return ('<svg xmlns="http://www.w3.org/2000/svg" width="%d" height="%d" viewBox="0 0 %g %g" '
            'preserveAspectRatio="xMidYMid meet">\n%s\n</svg>\n' % (w, h, box[0], box[1], body))


def line(width):
    return LINE.format(w=width)


# ---- people: one figure (drawn in a 200 x 300 box) in different outfits ----

def person(shirt, trousers, hair=P["hair"], long_hair=False, whistle=False, arms_up=False):
    l = line(4)
    hair_back = ('<path d="M62 60 Q60 130 72 150 L128 150 Q140 130 138 60 Z" fill="%s" %s/>'
                 % (hair, l)) if long_hair else ""
    arms = ('<path d="M62 120 L30 60" stroke="%s" stroke-width="18" stroke-linecap="round"/>'
            '<path d="M138 120 L170 60" stroke="%s" stroke-width="18" stroke-linecap="round"/>'
            '<circle cx="30" cy="58" r="11" fill="%s" %s/><circle cx="170" cy="58" r="11" fill="%s" %s/>'
            % (shirt, shirt, P["skin"], l, P["skin"], l)) if arms_up else (
            '<path d="M62 122 L44 200" stroke="%s" stroke-width="18" stroke-linecap="round"/>'
            '<path d="M138 122 L156 200" stroke="%s" stroke-width="18" stroke-linecap="round"/>'
            '<circle cx="44" cy="204" r="11" fill="%s" %s/><circle cx="156" cy="204" r="11" fill="%s" %s/>'
            % (shirt, shirt, P["skin"], l, P["skin"], l))
    whistle_cord = ('<path d="M84 112 L100 150 L116 112" fill="none" stroke="%s" stroke-width="3"/>'
                    '<rect x="92" y="148" width="18" height="12" rx="4" fill="%s" %s/>'
                    % (P["yellow"], P["metal"], line(3))) if whistle else ""
    return "\n".join([
        hair_back,
        # legs and shoes
        '<rect x="72" y="200" width="24" height="78" rx="8" fill="%s" %s/>' % (trousers, l),
        '<rect x="104" y="200" width="24" height="78" rx="8" fill="%s" %s/>' % (trousers, l),
        '<ellipse cx="80" cy="284" rx="20" ry="10" fill="%s" %s/>' % (P["hairDark"], l),
        '<ellipse cx="120" cy="284" rx="20" ry="10" fill="%s" %s/>' % (P["hairDark"], l),
        arms,
        # body: a shirt with a collar
        '<path d="M60 118 Q100 100 140 118 L136 214 L64 214 Z" fill="%s" %s/>' % (shirt, l),
        '<path d="M86 108 L100 126 L114 108" fill="none" %s/>' % l,
        whistle_cord,
        # head: face, hair, eyes, cheeks and a smile
        '<circle cx="100" cy="64" r="42" fill="%s" %s/>' % (P["skin"], l),
        '<path d="M58 60 Q62 18 100 18 Q138 18 142 60 Q120 40 96 44 Q74 46 58 60 Z" fill="%s" %s/>'
        % (hair, l),
        '<circle cx="84" cy="66" r="5" fill="%s"/><circle cx="116" cy="66" r="5" fill="%s"/>'
        % (P["outline"], P["outline"]),
        '<circle cx="74" cy="80" r="7" fill="%s" opacity="0.7"/>'
        '<circle cx="126" cy="80" r="7" fill="%s" opacity="0.7"/>' % (P["cheek"], P["cheek"]),
        '<path d="M86 86 Q100 98 114 86" fill="none" %s/>' % line(4),
    ])


def figure(w, h, **outfit):
    return svg(w, h, person(**outfit), view=(200, 300))


def fallen(w, h, shirt, trousers):
    """A dancer who slipped: the figure lying on its side."""
    return svg(w, h, '<g transform="translate(300 10) rotate(90)">%s</g>' % person(shirt, trousers),
               view=(300, 200))


# ---- things ----

def dialogue_box(w, h):
    return svg(w, h, '<path d="M40 14 H%d Q%d 14 %d 40 V%d Q%d %d %d %d H40 Q14 %d 14 %d V40 Q14 14 40 14 Z" '
               'fill="%s" %s/>' % (w - 40, w - 14, w - 14, h - 40, w - 14, h - 14, w - 40, h - 14,
                                   h - 14, h - 40, P["cream"], line(5)) +
               '<path d="M60 30 H%d" stroke="#ffffff" stroke-width="6" stroke-linecap="round"/>' % (w - 60))


def clock_face(w):
    c = w / 2
    ticks = "".join('<rect x="%g" y="%g" width="6" height="16" rx="2" fill="%s" '
                    'transform="rotate(%d %g %g)"/>' % (c - 3, 34, P["outline"], a, c, c)
                    for a in range(0, 360, 30))
    return svg(w, w, '<rect x="%g" y="4" width="36" height="22" rx="6" fill="%s" %s/>'
               % (c - 18, P["metalDark"], line(3)) +
               '<circle cx="%g" cy="%g" r="%g" fill="%s" %s/>' % (c, c + 6, c - 20, P["red"], line(4)) +
               '<circle cx="%g" cy="%g" r="%g" fill="%s" %s/>' % (c, c + 6, c - 34, P["cream"], line(3)) +
               '<g transform="translate(0 6)">%s</g>' % ticks)


def disc(w, fill):
    return svg(w, w, '<circle cx="%g" cy="%g" r="%g" fill="%s" %s/>' % (w / 2, w / 2, w / 2 - 6, fill, line(6)))


def belt(w, h):
    rollers = "".join('<circle cx="%d" cy="%g" r="%g" fill="%s" %s/>' % (x, h / 2, h / 2 - 12, P["metal"], line(3))
                      for x in range(40, w, 80))
    return svg(w, h, '<rect x="4" y="8" width="%d" height="%d" rx="%g" fill="%s" %s/>'
               % (w - 8, h - 16, (h - 16) / 2, P["metalDark"], line(4)) + rollers)


def trampoline(w, h):
    return svg(w, h, '<rect x="4" y="10" width="%d" height="%d" rx="%g" fill="%s" %s/>'
               % (w - 8, h - 20, (h - 20) / 2, P["orange"], line(4)) +
               '<rect x="30" y="%g" width="%d" height="10" rx="5" fill="%s"/>' % (h / 2 - 5, w - 60, P["outline"]))


def scale_plate(w, h):
    return svg(w, h, '<rect x="4" y="14" width="%d" height="%d" rx="16" fill="%s" %s/>'
               % (w - 8, h - 28, P["metal"], line(4)) +
               '<rect x="%g" y="26" width="80" height="%d" rx="6" fill="%s" %s/>'
               % (w / 2 - 40, h - 52, P["cream"], line(3)))


def ruler(w, h):
    marks = "".join('<rect x="%d" y="4" width="3" height="%d" fill="%s"/>' % (x, h / 2, P["outline"])
                    for x in range(16, w - 8, 20))
    return svg(w, h, '<rect x="3" y="3" width="%d" height="%d" rx="4" fill="%s" %s/>'
               % (w - 6, h - 6, P["yellow"], line(3)) + marks)


def stage(w, h):
    boards = "".join('<path d="M0 %d H%d" stroke="%s" stroke-width="4"/>' % (y, w, P["woodDark"])
                     for y in range(60, h, 60))
    return svg(w, h, '<rect x="0" y="0" width="%d" height="%d" fill="%s"/>' % (w, h, P["wood"]) +
               boards + '<rect x="0" y="0" width="%d" height="24" fill="%s"/>' % (w, P["woodDark"]))


def spotlight(w):
    return svg(w, w, '<circle cx="%g" cy="%g" r="%g" fill="%s" opacity="0.85"/>'
               '<circle cx="%g" cy="%g" r="%g" fill="#fffbe6"/>'
               % (w / 2, w / 2, w / 2 - 4, P["yellow"], w / 2, w / 2, w / 4))


def bottle(w, h, drink):
    neck = w * 0.34
    return svg(w, h, '<rect x="%g" y="6" width="%g" height="%g" rx="4" fill="%s" %s/>'
               % ((w - neck) / 2, neck, h * 0.3, drink, line(4)) +
               '<rect x="%g" y="2" width="%g" height="18" rx="4" fill="%s" %s/>'
               % ((w - neck) / 2 - 4, neck + 8, P["metalDark"], line(3)) +
               '<path d="M%g %g Q6 %g 6 %g V%g Q6 %g 20 %g H%g Q%g %g %g %g V%g Q%g %g %g %g Z" fill="%s" %s/>'
               % ((w - neck) / 2, h * 0.3, h * 0.34, h * 0.44, h - 20, h - 6, h - 6, w - 20, w - 6,
                  h - 6, w - 6, h - 20, h * 0.44, w - 6, h * 0.34, (w + neck) / 2, h * 0.3, drink, line(4)) +
               '<rect x="14" y="%g" width="%g" height="%g" rx="6" fill="%s" %s/>'
               % (h * 0.55, w - 28, h * 0.2, P["cream"], line(3)))


def glass(w, h):
    return svg(w, h, '<path d="M10 8 H%d L%d %d Q%d %d %d %d H34 Q22 %d 22 %d Z" fill="%s" '
               'fill-opacity="0.55" %s/>' % (w - 10, w - 22, h - 30, w - 22, h - 6, w - 34, h - 6,
                                             h - 6, h - 30, P["glass"], line(4)) +
               '<path d="M26 24 L36 %d" stroke="#ffffff" stroke-width="8" stroke-linecap="round"/>' % (h - 60))


def brick(w, h):
    return svg(w, h, '<rect x="3" y="3" width="%d" height="%d" rx="6" fill="%s" %s/>'
               % (w - 6, h - 6, P["orange"], line(4)) +
               '<path d="M6 %g H%d M%g 6 V%g M%g %g V%d" stroke="%s" stroke-width="4"/>'
               % (h / 2, w - 6, w / 2, h / 2, w / 4, h / 2, h - 6, P["woodDark"]))


def plank(w, h):
    return svg(w, h, '<rect x="3" y="3" width="%d" height="%d" rx="8" fill="%s" %s/>'
               % (w - 6, h - 6, P["blue"], line(4)) +
               '<circle cx="20" cy="%g" r="5" fill="%s"/><circle cx="%d" cy="%g" r="5" fill="%s"/>'
               % (h / 2, P["outline"], w - 20, h / 2, P["outline"]))


def roof(w, h):
    # The corners match the piece's collider: (-w/2, -h/2), (w/2, -h/2), (0, h/2).
    return svg(w, h, '<path d="M4 %d L%g 4 L%d %d Z" fill="%s" %s/>'
               % (h - 4, w / 2, w - 4, h - 4, P["green"], line(4)) +
               '<path d="M%g %d L%g 30" stroke="%s" stroke-width="4"/>' % (w / 2, h - 8, w / 2, P["outline"]))


def window(w, h):
    return svg(w, h, '<rect x="4" y="4" width="%d" height="%d" rx="6" fill="%s" %s/>'
               % (w - 8, h - 8, P["yellow"], line(4)) +
               '<rect x="16" y="16" width="%d" height="%d" fill="%s" %s/>'
               % (w - 32, h - 32, P["glass"], line(3)) +
               '<path d="M%g 16 V%d M16 %g H%d" stroke="%s" stroke-width="5"/>'
               % (w / 2, h - 16, h / 2, w - 16, P["yellow"]))


def tile(w, inner):
    """A catalogue button: a cream tile with the piece drawn inside."""
    return svg(w, w, '<rect x="4" y="4" width="%d" height="%d" rx="20" fill="%s" %s/>'
               % (w - 8, w - 8, P["cream"], line(4)) + inner)


def centre_button(w):
    """The handle's button that sends the piece to the middle: a dot with four arrows at it."""
    c = w / 2
    arrows = "".join('<path d="M%g 10 L%g 22 L%g 22 Z" fill="%s" transform="rotate(%d %g %g)"/>'
                     % (c, c - 7, c + 7, P["outline"], a, c, c) for a in (0, 90, 180, 270))
    return svg(w, w, '<circle cx="%g" cy="%g" r="%g" fill="%s" %s/>' % (c, c, c - 3, P["yellow"], line(3)) +
               arrows + '<circle cx="%g" cy="%g" r="7" fill="%s"/>' % (c, c, P["red"]))


def trash_can(w):
    return svg(w, w, '<rect x="%g" y="14" width="%g" height="22" rx="8" fill="%s" %s/>'
               % (w * 0.16, w * 0.68, P["metalDark"], line(4)) +
               '<rect x="%g" y="4" width="%g" height="16" rx="6" fill="%s" %s/>'
               % (w * 0.4, w * 0.2, P["metalDark"], line(3)) +
               '<path d="M%g 40 L%g %d H%g L%g 40 Z" fill="%s" %s/>'
               % (w * 0.22, w * 0.28, w - 8, w * 0.72, w * 0.78, P["metal"], line(4)) +
               "".join('<path d="M%g 56 V%d" stroke="%s" stroke-width="5" stroke-linecap="round"/>'
                       % (x, w - 24, P["metalDark"]) for x in (w * 0.38, w * 0.5, w * 0.62)))


def ground(w, h):
    return svg(w, h, '<rect x="3" y="14" width="%d" height="%d" rx="10" fill="%s" %s/>'
               % (w - 6, h - 17, P["woodDark"], line(4)) +
               '<rect x="3" y="3" width="%d" height="22" rx="10" fill="%s" %s/>' % (w - 6, P["green"], line(4)))


def gym_room(w, h):
    return svg(w, h, '<rect width="%d" height="%d" fill="%s"/>' % (w, h, P["wall"]) +
               '<rect y="%d" width="%d" height="%d" fill="%s"/>' % (h * 0.7, w, h * 0.3, P["floor"]) +
               '<path d="M0 %d H%d" stroke="%s" stroke-width="6"/>' % (h * 0.7, w, P["woodDark"]) +
               "".join('<rect x="%d" y="90" width="260" height="220" rx="10" fill="%s" %s/>'
                       '<path d="M%d 90 V310 M%d 200 H%d" stroke="%s" stroke-width="6"/>'
                       % (x, P["sky"], line(5), x + 130, x, x + 260, P["outline"])
                       for x in (560, 1100)))


def stage_room(w, h):
    folds = "".join('<path d="M%d 0 V%d" stroke="%s" stroke-width="6" opacity="0.5"/>' % (x, h, P["outline"])
                    for x in (60, 130, 200, w - 60, w - 130, w - 200))
    return svg(w, h, '<rect width="%d" height="%d" fill="%s"/>' % (w, h, P["night"]) +
               '<rect width="240" height="%d" fill="%s"/><rect x="%d" width="240" height="%d" fill="%s"/>'
               % (h, P["curtain"], w - 240, h, P["curtain"]) + folds +
               '<rect width="%d" height="70" fill="%s"/>' % (w, P["curtain"]))


def sky_room(w, h):
    return svg(w, h, '<rect width="%d" height="%d" fill="%s"/>' % (w, h, P["sky"]) +
               "".join('<g fill="#ffffff" %s><ellipse cx="%d" cy="%d" rx="110" ry="44"/>'
                       '<ellipse cx="%d" cy="%d" rx="70" ry="50"/></g>' % (line(4), x, y, x + 40, y - 20)
                       for x, y in ((520, 180), (1300, 140), (1600, 330))))


# ---- the step games' things ----

FRUIT = {  # skin, flesh, seeds
    "apple": (P["red"], "#fbe9bf", P["woodDark"]),
    "orange": (P["orange"], "#f9c25a", "#fff4dc"),
    "strawberry": ("#e0384f", "#f59aa6", P["yellow"]),
    "kiwi": (P["woodDark"], "#8cc84b", P["outline"]),
    "watermelon": (P["green"], "#ee4f5c", P["outline"]),
}


def whole_fruit(kind, w):
    skin, _, seeds = FRUIT[kind]
    c, r = w / 2, w / 2 - 8
    body = '<circle cx="%g" cy="%g" r="%g" fill="%s" %s/>' % (c, c + 6, r - 6, skin, line(5))
    if kind == "watermelon":
        body += "".join('<path d="M%g %g Q%g %g %g %g" fill="none" stroke="#2f7a3a" stroke-width="14"/>'
                        % (c + dx, c - r + 20, c + dx * 1.4, c + 6, c + dx, c + r - 8) for dx in (-r * 0.55, 0, r * 0.55))
    elif kind == "strawberry":
        body = ('<path d="M%g %g Q%g %g %g %g Q%g %g %g %g Q%g %g %g %g Z" fill="%s" %s/>'
                % (c, w - 10, 10, c + 30, 30, c * 0.6, c, c * 0.3, w - 30, c * 0.6, w - 10, c + 30, c, w - 10,
                   skin, line(5)))
        body += "".join('<ellipse cx="%g" cy="%g" rx="5" ry="8" fill="%s"/>' % (x, y, seeds)
                        for x, y in ((c - 50, c), (c + 50, c), (c, c + 40), (c - 30, c + 90), (c + 30, c + 90), (c, c - 30)))
        body += '<path d="M%g %g L%g %g L%g %g L%g %g L%g %g Z" fill="%s" %s/>' % (
            c - 70, c * 0.55, c, c * 0.3, c + 70, c * 0.55, c + 20, c * 0.75, c - 20, c * 0.75, P["green"], line(4))
    elif kind == "kiwi":
        body += "".join('<path d="M%g %g l8 -10" stroke="%s" stroke-width="4"/>' % (c + dx, c + dy, P["outline"])
                        for dx, dy in ((-80, -40), (40, -90), (90, 30), (-40, 80), (10, 10), (-100, 40)))
    if kind in ("apple", "orange"):
        body += '<path d="M%g %g Q%g %g %g %g" fill="none" %s/>' % (c, c - r + 20, c + 4, c - r - 4, c + 10, 6, line(7))
        body += '<path d="M%g %g Q%g %g %g %g Q%g %g %g %g Z" fill="%s" %s/>' % (
            c + 10, c - r + 8, c + 60, c - r - 20, c + 90, c - r + 10, c + 50, c - r + 30, c + 10, c - r + 8,
            P["green"], line(4))
        body += '<ellipse cx="%g" cy="%g" rx="%g" ry="%g" fill="#ffffff" opacity="0.45"/>' % (
            c - r * 0.45, c - r * 0.2, r * 0.14, r * 0.24)
    return svg(w, w, body)


def cut_fruit(kind, w, h):
    """A cut piece: the flesh inside its skin, with seeds."""
    skin, flesh, seeds = FRUIT[kind]
    rx = min(w, h) * 0.35
    dots = "".join('<ellipse cx="%g" cy="%g" rx="5" ry="8" fill="%s"/>' % (w * fx, h * fy, seeds)
                   for fx, fy in ((0.35, 0.35), (0.65, 0.4), (0.5, 0.6), (0.35, 0.7), (0.65, 0.72)))
    return svg(w, h, '<rect x="4" y="4" width="%g" height="%g" rx="%g" fill="%s" %s/>'
               % (w - 8, h - 8, rx, skin, line(4)) +
               '<rect x="18" y="18" width="%g" height="%g" rx="%g" fill="%s"/>' % (w - 36, h - 36, rx * 0.8, flesh) +
               dots)


def knife(w, h):
    return svg(w, h, '<path d="M%g 6 Q%g 40 %g %g H8 Q8 60 %g 6 Z" fill="%s" %s/>'
               % (w / 2, w - 6, w - 6, h * 0.62, w / 2, P["metal"], line(4)) +
               '<path d="M%g 30 V%g" stroke="#ffffff" stroke-width="5" stroke-linecap="round"/>' % (w * 0.35, h * 0.55))


def knife_handle(w, h):
    return svg(w, h, '<rect x="8" y="4" width="%d" height="%d" rx="18" fill="%s" %s/>'
               % (w - 16, h - 8, P["woodDark"], line(4)) +
               '<circle cx="%g" cy="%g" r="6" fill="%s"/><circle cx="%g" cy="%g" r="6" fill="%s"/>'
               % (w / 2, h * 0.35, P["metal"], w / 2, h * 0.7, P["metal"]))


def chest(w, h, open_):
    if open_:
        return svg(w, h, '<rect x="10" y="60" width="%d" height="%d" rx="14" fill="%s" %s/>'
                   % (w - 20, h - 70, P["wood"], line(5)) +
                   "".join('<circle cx="%d" cy="62" r="26" fill="%s" %s/>' % (x, P["yellow"], line(3))
                           for x in range(90, w - 60, 70)) +
                   '<rect x="10" y="%d" width="%d" height="18" fill="%s"/>' % (h - 60, w - 20, P["woodDark"]))
    return svg(w, h, '<path d="M10 %g Q10 10 %g 10 H%g Q%d 10 %d %g Z" fill="%s" %s/>'
               % (h * 0.4, 80, w - 80, w - 10, w - 10, h * 0.4, P["woodDark"], line(5)) +
               '<rect x="10" y="%g" width="%d" height="%g" rx="10" fill="%s" %s/>'
               % (h * 0.4, w - 20, h * 0.6 - 10, P["wood"], line(5)) +
               "".join('<rect x="%d" y="10" width="34" height="%d" fill="%s" %s/>' % (x, h - 20, P["metal"], line(3))
                       for x in (80, w - 114)) +
               '<rect x="%g" y="%g" width="70" height="80" rx="10" fill="%s" %s/>'
               % (w / 2 - 35, h * 0.4 - 20, P["yellow"], line(4)))


def bug(w, h):
    legs = "".join('<path d="M%g %g l%g %g" stroke="%s" stroke-width="5" stroke-linecap="round"/>'
                   % (w / 2, h * y, dx, 10, P["outline"], ) for y in (0.45, 0.6, 0.75) for dx in (-w * 0.45, w * 0.45))
    return svg(w, h, legs + '<ellipse cx="%g" cy="%g" rx="%g" ry="%g" fill="%s" %s/>'
               % (w / 2, h * 0.6, w * 0.32, h * 0.36, P["red"], line(4)) +
               '<path d="M%g %g V%g" stroke="%s" stroke-width="4"/>' % (w / 2, h * 0.26, h * 0.95, P["outline"]) +
               "".join('<circle cx="%g" cy="%g" r="6" fill="%s"/>' % (w / 2 + dx, h * fy, P["outline"])
                       for dx, fy in ((-14, 0.5), (14, 0.55), (-12, 0.78), (12, 0.75))))


def jar(w, h):
    return svg(w, h, '<rect x="%g" y="6" width="%g" height="40" rx="8" fill="%s" %s/>'
               % (w * 0.2, w * 0.6, P["metalDark"], line(4)) +
               '<rect x="10" y="44" width="%d" height="%d" rx="40" fill="%s" fill-opacity="0.7" %s/>'
               % (w - 20, h - 50, P["glass"], line(5)) +
               '<path d="M40 80 V%d" stroke="#ffffff" stroke-width="10" stroke-linecap="round"/>' % (h - 60))


def net(w):
    c = w / 2
    mesh = "".join('<path d="M%g %g V%g M%g %g H%g" stroke="%s" stroke-width="2"/>'
                   % (c + d, c - 40, c + 40, c - 40, c + d, c + 40, P["outline"]) for d in (-20, 0, 20))
    return svg(w, w, '<path d="M%g %g L%g %g" stroke="%s" stroke-width="10" stroke-linecap="round"/>'
               % (c + 30, c + 30, w - 6, w - 6, P["woodDark"]) +
               '<circle cx="%g" cy="%g" r="48" fill="#ffffff" fill-opacity="0.6" %s/>' % (c - 6, c - 6, line(5)) +
               '<g transform="translate(-6 -6)">%s</g>' % mesh)


def bucket(w):
    return svg(w, w, '<path d="M%g %g Q%g 4 %g %g" fill="none" %s/>' % (w * 0.2, w * 0.35, w / 2, w * 0.8, w * 0.35, line(5)) +
               '<path d="M%g %g H%g L%g %d H%g Z" fill="%s" %s/>'
               % (w * 0.14, w * 0.32, w * 0.86, w * 0.76, w - 6, w * 0.24, P["metal"], line(4)) +
               '<path d="M%g %g H%g V%g Q%g %g %g %g Z" fill="#ffffff" opacity="0.55"/>'
               % (w * 0.18, w * 0.36, w * 0.82, w * 0.5, w / 2, w * 0.6, w * 0.18, w * 0.5))


def bowl(w, h):
    return svg(w, h, '<path d="M8 %g H%d Q%d %d %g %d H%g Q8 %d 8 %g Z" fill="%s" %s/>'
               % (h * 0.2, w - 8, w - 20, h - 8, w * 0.7, h - 8, w * 0.3, h - 8, h * 0.2, "#bcd6ee", line(5)) +
               '<path d="M40 %g Q%g %g %g %g" fill="none" stroke="#ffffff" stroke-width="10" '
               'stroke-linecap="round"/>' % (h * 0.4, w * 0.3, h * 0.75, w * 0.45, h * 0.8))


def gift_box(w, h):
    """The chocolates' box, its places drawn over it by the scene."""
    return svg(w, h, '<rect x="8" y="8" width="%d" height="%d" rx="18" fill="%s" %s/>'
               % (w - 16, h - 16, P["pink"], line(5)) +
               '<rect x="30" y="30" width="%d" height="%d" rx="10" fill="#f7c3d4" %s/>'
               % (w - 60, h - 60, line(3)))


def chocolate(w):
    return svg(w, w, '<rect x="6" y="6" width="%d" height="%d" rx="22" fill="#6b3b1f" %s/>'
               % (w - 12, w - 12, line(4)) +
               '<path d="M%g %g Q%g %g %g %g Q%g %g %g %g" fill="none" stroke="#a8683c" stroke-width="6" '
               'stroke-linecap="round"/>' % (w * 0.25, w * 0.55, w * 0.4, w * 0.3, w * 0.5, w * 0.5,
                                             w * 0.6, w * 0.7, w * 0.75, w * 0.45))


def sponge(w, h):
    holes = "".join('<ellipse cx="%g" cy="%g" rx="%g" ry="%g" fill="#e0a92e"/>' % (w * fx, h * fy, w * 0.05, h * 0.07)
                    for fx, fy in ((0.25, 0.35), (0.5, 0.3), (0.75, 0.4), (0.35, 0.65), (0.62, 0.68)))
    return svg(w, h, '<rect x="6" y="6" width="%d" height="%d" rx="26" fill="%s" %s/>'
               % (w - 12, h - 12, P["yellow"], line(4)) + holes)


def screwdriver_handle(w, h):
    return svg(w, h, '<rect x="6" y="4" width="%d" height="%d" rx="22" fill="%s" %s/>'
               % (w - 12, h * 0.62, P["red"], line(4)) +
               "".join('<path d="M%g 20 V%g" stroke="#b23a2a" stroke-width="5" stroke-linecap="round"/>'
                       % (x, h * 0.55) for x in (w * 0.35, w * 0.65)) +
               '<rect x="%g" y="%g" width="%g" height="%g" fill="%s" %s/>'
               % (w / 2 - 7, h * 0.62, 14, h * 0.38 - 4, P["metal"], line(3)))


def cupboard(w, h):
    return svg(w, h, '<rect x="6" y="6" width="%d" height="%d" rx="12" fill="%s" %s/>'
               % (w - 12, h - 12, P["wood"], line(5)) +
               '<rect x="30" y="30" width="%d" height="%d" rx="8" fill="%s" %s/>'
               % (w - 60, h * 0.18, P["woodDark"], line(3)) +
               '<rect x="%d" y="%g" width="40" height="50" rx="6" fill="%s"/>' % (w - 20, h * 0.6, P["outline"]))


def grater(w, h):
    holes = "".join('<ellipse cx="%g" cy="%g" rx="10" ry="6" fill="%s"/>' % (x, y, P["outline"])
                    for x in (w * 0.35, w * 0.5, w * 0.65) for y in range(int(h * 0.35), int(h * 0.9), 36))
    return svg(w, h, '<rect x="%g" y="6" width="%g" height="%g" rx="20" fill="%s" %s/>'
               % (w * 0.3, w * 0.4, h * 0.25, P["red"], line(4)) +
               '<path d="M%g %g H%g L%g %d H%g Z" fill="%s" %s/>'
               % (w * 0.22, h * 0.25, w * 0.78, w * 0.9, h - 6, w * 0.1, P["metal"], line(4)) + holes)


def egg(w, h):
    return svg(w, h, '<ellipse cx="%g" cy="%g" rx="%g" ry="%g" fill="#fffaf0" %s/>'
               % (w / 2, h / 2 + 4, w / 2 - 8, h / 2 - 10, line(4)) +
               '<ellipse cx="%g" cy="%g" rx="10" ry="18" fill="#ffffff"/>' % (w * 0.35, h * 0.35))


def carrot(w, h):
    return svg(w, h, '<path d="M%g %g Q%g %g %g %d Q%g %g %g %g Z" fill="%s" %s/>'
               % (w * 0.1, h * 0.12, w / 2, h * 0.02, w / 2, h - 6, w / 2, h * 0.02, w * 0.9, h * 0.12,
                  P["orange"], line(4)) +
               "".join('<path d="M%g %g h%g" stroke="%s" stroke-width="4" stroke-linecap="round"/>'
                       % (w * 0.3 + i * 6, h * (0.3 + 0.15 * i), w * 0.18, P["woodDark"]) for i in range(4)))


def step_pictures(d):
    pics = {d + "knife": knife(80, 320), d + "knife_handle": knife_handle(90, 120),
            d + "chest": chest(620, 420, False), d + "chest_open": chest(620, 240, True),
            d + "bug": bug(110, 90), d + "jar": jar(280, 340), d + "net": net(150),
            d + "bucket": bucket(110), d + "bowl": bowl(540, 220), d + "bowl_small": bowl(480, 200),
            d + "gift_box": gift_box(560, 400), d + "cupboard": cupboard(560, 760),
            d + "grater": grater(220, 320), d + "egg": egg(130, 170),
            d + "chocolate": chocolate(100), d + "carrot": carrot(180, 380),
            d + "catcher": figure(200, 300, arms_up=True, **CHILD), d + "sponge": sponge(200, 130), d + "screwdriver": screwdriver_handle(60, 240)}
    for kind, size in (("apple", 420), ("orange", 420), ("strawberry", 320), ("kiwi", 320),
                       ("watermelon", 520)):
        pics[d + kind] = whole_fruit(kind, size)
        pics[d + kind + "_half"] = cut_fruit(kind, size // 2, int(size * 0.9))
        pics[d + kind + "_quarter"] = cut_fruit(kind, size // 2, int(size * 0.45))
    return pics


# ---- pictures the image's colour paints: white shapes with a dark outline ----

def house_roof(w, h):
    """A roof of tiles; white, so that the colour picked paints it."""
    rows = "".join('<path d="M%g %g H%g" stroke="%s" stroke-width="4"/>'
                   % (w / 2 - (w / 2 - 10) * y / h, y, w / 2 + (w / 2 - 10) * y / h, P["paintLine"])
                   for y in (h * 0.4, h * 0.62, h * 0.84))
    tiles = "".join('<path d="M%g %g L%g %g" stroke="%s" stroke-width="4"/>'
                    % (x, h * 0.4, x + (x - w / 2) * 0.1, h - 8, P["paintLine"])
                    for x in range(int(w * 0.25), int(w * 0.8), 60))
    return svg(w, h, '<path d="M6 %d L%g 6 L%d %d Z" fill="%s" %s/>'
               % (h - 6, w / 2, w - 6, h - 6, P["paint"], line(4)) + rows + tiles +
               '<path d="M6 %d L%g 6 L%d %d Z" fill="none" %s/>' % (h - 6, w / 2, w - 6, h - 6, line(4)))


def house_wall(w, h):
    bricks = "".join('<path d="M6 %g H%d" stroke="%s" stroke-width="4"/>' % (y, w - 6, P["paintLine"])
                     for y in range(40, h - 6, 40))
    joints = "".join('<path d="M%g %g V%g" stroke="%s" stroke-width="4"/>'
                     % (x + (40 if (y // 40) % 2 else 0), y, y + 40, P["paintLine"])
                     for y in range(0, h - 40, 40) for x in range(60, w - 40, 80))
    win = ('<rect x="%g" y="60" width="130" height="110" rx="6" fill="%s" %s/>'
           '<path d="M%g 60 V170 M%g 115 H%g" stroke="%s" stroke-width="5"/>'
           % (w - 190, P["glass"], line(4), w - 125, w - 190, w - 60, P["outline"]))
    return svg(w, h, '<rect x="4" y="4" width="%d" height="%d" rx="6" fill="%s" %s/>'
               % (w - 8, h - 8, P["paint"], line(4)) + bricks + joints +
               '<rect x="4" y="4" width="%d" height="%d" rx="6" fill="none" %s/>' % (w - 8, h - 8, line(4)) + win)


def house_door(w, h):
    return svg(w, h, '<path d="M6 %d V%g Q6 6 %g 6 Q%d 6 %d %g V%d Z" fill="%s" %s/>'
               % (h - 4, w / 2, w / 2, w - 6, w - 6, w / 2, h - 4, P["paint"], line(4)) +
               '<rect x="24" y="%g" width="%d" height="%g" rx="6" fill="none" stroke="%s" stroke-width="4"/>'
               % (w / 2, w - 48, h * 0.22, P["paintLine"]) +
               '<rect x="24" y="%g" width="%d" height="%g" rx="6" fill="none" stroke="%s" stroke-width="4"/>'
               % (w / 2 + h * 0.3, w - 48, h * 0.22, P["paintLine"]) +
               '<circle cx="%d" cy="%g" r="9" fill="%s"/>' % (w - 30, h * 0.6, P["outline"]))


def house_sun(w):
    c = w / 2
    rays = "".join('<path d="M%g 8 L%g 34 L%g 34 Z" fill="%s" %s transform="rotate(%d %g %g)"/>'
                   % (c, c - 10, c + 10, P["paint"], line(3), a, c, c) for a in range(0, 360, 45))
    return svg(w, w, rays + '<circle cx="%g" cy="%g" r="%g" fill="%s" %s/>' % (c, c, c - 36, P["paint"], line(4)) +
               '<circle cx="%g" cy="%g" r="5" fill="%s"/><circle cx="%g" cy="%g" r="5" fill="%s"/>'
               % (c - 16, c - 8, P["outline"], c + 16, c - 8, P["outline"]) +
               '<path d="M%g %g Q%g %g %g %g" fill="none" %s/>' % (c - 18, c + 12, c, c + 26, c + 18, c + 12, line(4)))


def round_button(w, fill, glyph):
    """A round button with its sign drawn: "+", "-", "<" (turn left) or ">" (turn right)."""
    c = w / 2
    signs = {"+": 'M%g %g H%g M%g %g V%g' % (c - w * 0.24, c, c + w * 0.24, c, c - w * 0.24, c + w * 0.24),
             "-": 'M%g %g H%g' % (c - w * 0.24, c, c + w * 0.24)}
    body = '<circle cx="%g" cy="%g" r="%g" fill="%s" %s/>' % (c, c, c - 3, fill, line(3))
    body += '<path d="M%g %g A%g %g 0 0 1 %g %g" fill="none" stroke="#ffffff" stroke-width="4" ' \
            'stroke-linecap="round" opacity="0.6"/>' % (c - w * 0.3, c - w * 0.12, w * 0.3, w * 0.3, c - w * 0.1, c - w * 0.32)
    if glyph in signs:
        body += '<path d="%s" stroke="%s" stroke-width="%g" stroke-linecap="round"/>' % (signs[glyph], P["outline"], w * 0.12)
    else:
        flip = '' if glyph == ">" else ' transform="translate(%g 0) scale(-1 1)"' % w
        body += ('<g%s><path d="M%g %g A%g %g 0 1 1 %g %g" fill="none" stroke="%s" stroke-width="%g" '
                 'stroke-linecap="round"/><path d="M%g %g L%g %g L%g %g Z" fill="%s"/></g>'
                 % (flip, c - w * 0.2, c + w * 0.1, w * 0.22, w * 0.22, c + w * 0.2, c + w * 0.1, P["outline"],
                    w * 0.09, c + w * 0.08, c + w * 0.06, c + w * 0.32, c + w * 0.06, c + w * 0.2, c + w * 0.28,
                    P["outline"]))
    return svg(w, w, body)


def knob(w, fill):
    c = w / 2
    return svg(w, w, '<circle cx="%g" cy="%g" r="%g" fill="%s" %s/>' % (c, c, c - 3, fill, line(3)) +
               "".join('<circle cx="%g" cy="%g" r="4" fill="%s"/>' % (c + dx, c + dy, P["outline"])
                       for dx, dy in ((-10, 0), (10, 0), (0, -10), (0, 10))))


def bar_track(w, h):
    r = h / 2 - 4
    return svg(w, h, '<rect x="4" y="4" width="%d" height="%d" rx="%g" fill="%s" %s/>'
               % (w - 8, h - 8, r, P["cream"], line(4)) +
               '<rect x="12" y="12" width="%d" height="%d" rx="%g" fill="#e8dcc4"/>' % (w - 24, h - 24, r - 8))


def bar_fill(w, h):
    """A bar's fill, white so that its colour tints it: a rounded bar with a shine along its top."""
    r = h / 2 - 2
    return svg(w, h, '<rect x="2" y="2" width="%d" height="%d" rx="%g" fill="%s" stroke="%s" stroke-width="3"/>'
               % (w - 4, h - 4, r, P["paint"], P["paintLine"]) +
               '<rect x="%g" y="%g" width="%d" height="%g" rx="%g" fill="#ffffff" opacity="0.9"/>'
               % (r, h * 0.2, w - 2 * r, h * 0.18, h * 0.09) +
               '<path d="M%g %g H%g" stroke="#dcdcdc" stroke-width="%g" stroke-linecap="round"/>'
               % (r, h * 0.72, w - r, h * 0.12))


def close_button(w):
    """A round red button; its label draws the cross."""
    c = w / 2
    return svg(w, w, '<circle cx="%g" cy="%g" r="%g" fill="%s" %s/>' % (c, c, c - 4, P["red"], line(4)) +
               '<path d="M%g %g A%g %g 0 0 1 %g %g" fill="none" stroke="#ffffff" stroke-width="6" '
               'stroke-linecap="round" opacity="0.5"/>' % (c - w * 0.3, c - w * 0.1, w * 0.3, w * 0.3, c - w * 0.1, c - w * 0.3))


def slider_track(w, h):
    r = h / 2 - 3
    return svg(w, h, '<rect x="3" y="3" width="%d" height="%d" rx="%g" fill="%s" %s/>' % (w - 6, h - 6, r, P["cream"], line(3)) +
               "".join('<path d="M%g %g V%g" stroke="%s" stroke-width="3" stroke-linecap="round"/>'
                       % (x, h * 0.3, h * 0.7, P["metal"]) for x in (w * 0.25, w * 0.5, w * 0.75)))


# ---- the pet shower ----

def pet_body(w, h, fur, tail):
    tails = {"dog": '<path d="M%g %g Q%g %g %g %g" fill="none" stroke="%s" stroke-width="26" stroke-linecap="round"/>'
                    % (w - 60, h * 0.45, w - 10, h * 0.3, w - 20, h * 0.1, P["outline"]),
             "cat": '<path d="M%g %g Q%g %g %g %g" fill="none" stroke="%s" stroke-width="24" stroke-linecap="round"/>'
                    % (w - 60, h * 0.55, w + 10, h * 0.4, w - 30, h * 0.06, P["outline"]),
             "bunny": '<circle cx="%g" cy="%g" r="34" fill="%s" %s/>' % (w - 44, h * 0.5, P["foam"], line(4))}
    inner = tails[tail].replace('stroke="%s" stroke-width="26"' % P["outline"], 'stroke="%s" stroke-width="16"' % fur) \
        .replace('stroke="%s" stroke-width="24"' % P["outline"], 'stroke="%s" stroke-width="14"' % fur) if tail != "bunny" else ""
    paws = "".join('<ellipse cx="%g" cy="%g" rx="46" ry="28" fill="%s" %s/>' % (x, h - 34, fur, line(4))
                   for x in (w * 0.3, w * 0.7))
    return svg(w, h, tails[tail] + inner +
               '<ellipse cx="%g" cy="%g" rx="%g" ry="%g" fill="%s" %s/>' % (w / 2, h / 2 + 6, w / 2 - 50, h / 2 - 20, fur, line(5)) +
               '<ellipse cx="%g" cy="%g" rx="%g" ry="%g" fill="%s"/>' % (w / 2, h * 0.6, w * 0.2, h * 0.26, P["belly"]) +
               paws)


def pet_head(w, h, fur, muzzle):
    c = w / 2
    whiskers = "".join('<path d="M%g %g l%g %g" stroke="%s" stroke-width="3" stroke-linecap="round"/>'
                       % (c + sx * 40, h * 0.7 + dy, sx * 60, dy * 1.5, P["outline"])
                       for sx in (-1, 1) for dy in (-6, 6)) if muzzle == "cat" else ""
    return svg(w, h, '<ellipse cx="%g" cy="%g" rx="%g" ry="%g" fill="%s" %s/>' % (c, h / 2, c - 8, h / 2 - 8, fur, line(5)) +
               '<ellipse cx="%g" cy="%g" rx="%g" ry="%g" fill="%s"/>' % (c, h * 0.7, w * 0.22, h * 0.18, P["belly"]) +
               '<path d="M%g %g Q%g %g %g %g Q%g %g %g %g" fill="none" %s/>'
               % (c - 24, h * 0.78, c - 12, h * 0.86, c, h * 0.78, c + 12, h * 0.86, c + 24, h * 0.78, line(4)) +
               '<circle cx="%g" cy="%g" r="14" fill="%s" opacity="0.6"/><circle cx="%g" cy="%g" r="14" fill="%s" opacity="0.6"/>'
               % (c - w * 0.3, h * 0.66, P["cheek"], c + w * 0.3, h * 0.66, P["cheek"]) + whiskers)


def pet_ear(w, h, fur, kind):
    if kind == "dog":  # a floppy ear hanging down
        shape = 'M%g 8 Q%d 10 %g %g Q%g %d %g %g Q4 %g %g 8 Z' % (w / 2, w - 6, w - 10, h * 0.7, w / 2, h - 6,
                                                                  12, h * 0.7, h * 0.3, w / 2)
        inner = ""
    elif kind == "cat":
        shape = 'M6 %d L%g 6 L%d %d Z' % (h - 6, w / 2, w - 6, h - 6)
        inner = '<path d="M22 %d L%g 30 L%d %d Z" fill="%s"/>' % (h - 14, w / 2, w - 22, h - 14, P["cheek"])
    else:
        shape = 'M%g 6 Q%d 6 %d %g Q%d %d %g %d Q6 %d 6 %g Q6 6 %g 6 Z' % (
            w / 2, w - 6, w - 6, h / 2, w - 6, h - 6, w / 2, h - 6, h - 6, h / 2, w / 2)
        inner = '<ellipse cx="%g" cy="%g" rx="%g" ry="%g" fill="%s"/>' % (w / 2, h / 2, w * 0.2, h * 0.36, P["cheek"])
    return svg(w, h, '<path d="%s" fill="%s" %s/>' % (shape, fur, line(4)) + inner)


def eye(w):
    c = w / 2
    return svg(w, w, '<circle cx="%g" cy="%g" r="%g" fill="%s"/>' % (c, c, c - 1, P["outline"]) +
               '<circle cx="%g" cy="%g" r="%g" fill="#ffffff"/>' % (c - w * 0.15, c - w * 0.15, w * 0.14))


def pet_nose(w, h):
    return svg(w, h, '<path d="M4 6 Q%g 0 %d 6 Q%d 12 %g %d Q4 12 4 6 Z" fill="%s"/>'
               % (w / 2, w - 4, w - 4, w / 2, h - 3, P["outline"]) +
               '<ellipse cx="%g" cy="8" rx="6" ry="3" fill="#ffffff" opacity="0.6"/>' % (w * 0.4))


def foam(w, h):
    puffs = ((0.3, 0.55, 0.26), (0.55, 0.4, 0.3), (0.75, 0.6, 0.22), (0.5, 0.7, 0.24))
    return svg(w, h, "".join('<circle cx="%g" cy="%g" r="%g" fill="%s" stroke="#9fc6e0" stroke-width="4"/>'
                             % (w * x, h * y, min(w, h) * r, P["foam"]) for x, y, r in puffs) +
               "".join('<circle cx="%g" cy="%g" r="%g" fill="%s"/>' % (w * x, h * y, min(w, h) * r - 2, P["foam"])
                       for x, y, r in puffs) +
               '<circle cx="%g" cy="%g" r="8" fill="%s"/>' % (w * 0.48, h * 0.32, P["bubble"]))


def bubble(w):
    c = w / 2
    return svg(w, w, '<circle cx="%g" cy="%g" r="%g" fill="%s" fill-opacity="0.6" stroke="#7fb3d8" stroke-width="3"/>'
               % (c, c, c - 3, P["bubble"]) +
               '<path d="M%g %g Q%g %g %g %g" fill="none" stroke="#ffffff" stroke-width="5" stroke-linecap="round"/>'
               % (c - w * 0.25, c - w * 0.05, c - w * 0.22, c - w * 0.25, c - w * 0.05, c - w * 0.28))


def mud(w, h):
    return svg(w, h, '<path d="M%g %g Q%g 4 %g %g Q%d %g %g %g Q%g %d %g %g Q4 %g %g %g Z" fill="%s"/>'
               % (w * 0.15, h * 0.4, w * 0.4, w * 0.7, h * 0.15, w - 4, h * 0.4, w * 0.85, h * 0.7, w * 0.6,
                  h - 4, w * 0.3, h * 0.85, h * 0.6, w * 0.15, h * 0.4, P["mud"]) +
               '<circle cx="%g" cy="%g" r="7" fill="%s"/><circle cx="%g" cy="%g" r="5" fill="%s"/>'
               % (w * 0.9, h * 0.15, P["mud"], w * 0.08, h * 0.85, P["mud"]))


def tub(w, h):
    return svg(w, h, '<path d="M6 20 H%d L%d %d Q%d %d %d %d H80 Q40 %d 30 %d Z" fill="%s" %s/>'
               % (w - 6, w - 30, h - 50, w - 40, h - 10, w - 80, h - 10, h - 10, h - 50, P["plate"], line(5)) +
               '<rect x="0" y="8" width="%d" height="30" rx="15" fill="%s" %s/>' % (w, P["steel"], line(4)) +
               '<path d="M80 %d Q%g %d %d %d" fill="none" stroke="%s" stroke-width="10" stroke-linecap="round"/>'
               % (h * 0.5, w / 2, h * 0.7, w - 80, h * 0.5, P["tile"]))


def water(w, h):
    waves = "".join('<path d="M%d %g q30 -18 60 0 t60 0" fill="none" stroke="#ffffff" stroke-width="6" '
                    'stroke-linecap="round" opacity="0.8"/>' % (x, h * 0.35, ) for x in range(40, w - 120, 220))
    return svg(w, h, '<rect x="4" y="10" width="%d" height="%d" rx="30" fill="%s" fill-opacity="0.85"/>'
               % (w - 8, h - 14, P["water"]) + waves)


def bow(w, h):
    c = w / 2
    return svg(w, h, '<path d="M%g %g L8 8 Q0 %g 8 %d Z" fill="%s" %s/>' % (c, h / 2, h / 2, h - 8, P["red"], line(4)) +
               '<path d="M%g %g L%d 8 Q%d %g %d %d Z" fill="%s" %s/>'
               % (c, h / 2, w - 8, w, h / 2, w - 8, h - 8, P["red"], line(4)) +
               '<rect x="%g" y="%g" width="28" height="%g" rx="8" fill="%s" %s/>' % (c - 14, h * 0.2, h * 0.6, P["pink"], line(3)))


def shower_head(w, h):
    holes = "".join('<circle cx="%g" cy="%g" r="6" fill="%s"/>' % (w / 2 + dx, h * 0.62, P["metalDark"])
                    for dx in (-50, -25, 0, 25, 50))
    return svg(w, h, '<path d="M20 %g Q%g 6 %d %g Z" fill="%s" %s/>' % (h * 0.75, w / 2, w - 20, h * 0.75, P["steel"], line(4)) +
               '<rect x="14" y="%g" width="%d" height="%g" rx="10" fill="%s" %s/>' % (h * 0.7, w - 28, h * 0.2, P["metal"], line(4)) +
               holes)


def pipe(w, h):
    return svg(w, h, '<rect x="6" y="2" width="%d" height="%d" rx="%g" fill="%s" %s/>' % (w - 12, h - 4, (w - 12) / 2, P["metal"], line(3)) +
               '<path d="M%g 14 V%d" stroke="#ffffff" stroke-width="4" stroke-linecap="round" opacity="0.7"/>' % (w * 0.38, h - 14))


def drop(w, h):
    return svg(w, h, '<path d="M%g 2 Q%d %g %d %g A%g %g 0 0 1 2 %g Q2 %g %g 2 Z" fill="%s" stroke="#3d78b8" stroke-width="2"/>'
               % (w / 2, w - 2, h * 0.45, w - 2, h * 0.65, w / 2 - 2, w / 2 - 2, h * 0.65, h * 0.45, w / 2, P["water"]))


def tiles(w, h):
    grid = "".join('<path d="M%d 0 V%d" stroke="#c4ddec" stroke-width="4"/>' % (x, h) for x in range(120, w, 120)) + \
           "".join('<path d="M0 %d H%d" stroke="#c4ddec" stroke-width="4"/>' % (y, w) for y in range(120, h, 120))
    return svg(w, h, '<rect width="%d" height="%d" fill="%s"/>' % (w, h, P["tile"]) + grid)


# ---- the kitchen, the cooking and the assembly ----

def plate(w, h):
    return svg(w, h, '<ellipse cx="%g" cy="%g" rx="%g" ry="%g" fill="%s" %s/>' % (w / 2, h / 2, w / 2 - 4, h / 2 - 4, P["plate"], line(4)) +
               '<ellipse cx="%g" cy="%g" rx="%g" ry="%g" fill="none" stroke="%s" stroke-width="4"/>'
               % (w / 2, h / 2, w * 0.34, h * 0.28, P["metal"]))


def heap(w, h, fill, marks=None):
    """A mound of something soft (flour, batter, grated carrot, dough), `marks` a colour of its
    bits."""
    body = '<path d="M6 %d Q%g %g %g %g Q%g %g %g %g Q%g %g %d %d Z" fill="%s" %s/>' % (
        h - 6, w * 0.1, h * 0.3, w * 0.35, h * 0.2, w / 2, 2, w * 0.65, h * 0.2, w * 0.9, h * 0.3, w - 6, h - 6,
        fill, line(4))
    if marks:
        body += "".join('<path d="M%g %g l%g %g" stroke="%s" stroke-width="5" stroke-linecap="round"/>'
                        % (w * x, h * y, w * 0.06, -h * 0.1, marks)
                        for x, y in ((0.25, 0.7), (0.4, 0.5), (0.55, 0.75), (0.65, 0.45), (0.75, 0.72)))
    else:
        body += '<path d="M%g %g Q%g %g %g %g" fill="none" stroke="#ffffff" stroke-width="6" stroke-linecap="round" ' \
                'opacity="0.7"/>' % (w * 0.3, h * 0.45, w * 0.4, h * 0.3, w * 0.55, h * 0.3)
    return svg(w, h, body)


def wood_board(w, h, fill=None):
    grain = "".join('<path d="M%g %g Q%g %g %g %g" fill="none" stroke="%s" stroke-width="4" opacity="0.6"/>'
                    % (w * 0.1, h * y, w / 2, h * y + 14, w * 0.9, h * y) for y in (0.3, 0.55, 0.8)) % () \
        if False else "".join('<path d="M%g %g Q%g %g %g %g" fill="none" stroke="%s" stroke-width="4" opacity="0.6"/>'
                              % (w * 0.1, h * y, w / 2, h * y + min(14, h * 0.2), w * 0.9, h * y, P["woodDark"])
                              for y in (0.3, 0.55, 0.8))
    return svg(w, h, '<rect x="4" y="4" width="%d" height="%d" rx="%g" fill="%s" %s/>'
               % (w - 8, h - 8, min(24, (h - 8) / 2), fill or P["wood"], line(4)) + grain)


def stroke_bar(w, h, fill):
    """A long thin thing (a stick, a stalk, a string, a rack bar, a swirl's stroke)."""
    r = min(w, h) / 2 - 2
    shine = ('<path d="M%g %g V%g" stroke="#ffffff" stroke-width="%g" stroke-linecap="round" opacity="0.5"/>'
             % (w * 0.35, r + 4, h - r - 4, max(2, w * 0.15)) if h > w else
             '<path d="M%g %g H%g" stroke="#ffffff" stroke-width="%g" stroke-linecap="round" opacity="0.5"/>'
             % (r + 4, h * 0.35, w - r - 4, max(2, h * 0.15)))
    return svg(w, h, '<rect x="2" y="2" width="%d" height="%d" rx="%g" fill="%s" stroke="%s" stroke-width="3"/>'
               % (w - 4, h - 4, r, fill, P["outline"]) + shine)


def pot(w, h):
    return svg(w, h, '<rect x="0" y="%g" width="50" height="30" rx="12" fill="%s" %s/>' % (h * 0.25, P["metalDark"], line(4)) +
               '<rect x="%d" y="%g" width="50" height="30" rx="12" fill="%s" %s/>' % (w - 50, h * 0.25, P["metalDark"], line(4)) +
               '<path d="M40 20 H%d V%d Q%d %d %d %d H80 Q40 %d 40 %d Z" fill="%s" %s/>'
               % (w - 40, h - 50, w - 40, h - 6, w - 80, h - 6, h - 6, h - 50, P["metal"], line(5)) +
               '<rect x="30" y="10" width="%d" height="30" rx="14" fill="%s" %s/>' % (w - 60, P["steel"], line(4)) +
               '<path d="M70 %g V%d" stroke="#ffffff" stroke-width="10" stroke-linecap="round" opacity="0.5"/>' % (h * 0.3, h - 60))


def soup(w, h, fill, bits):
    dots = "".join('<circle cx="%g" cy="%g" r="%g" fill="%s" %s/>' % (w * x, h * y, h * 0.1, c, line(2))
                   for (x, y), c in zip(((0.2, 0.5), (0.4, 0.4), (0.6, 0.55), (0.8, 0.45), (0.3, 0.7), (0.7, 0.72)),
                                        bits * 3))
    return svg(w, h, '<ellipse cx="%g" cy="%g" rx="%g" ry="%g" fill="%s" %s/>' % (w / 2, h / 2, w / 2 - 4, h / 2 - 6, fill, line(4)) + dots)


def pan(w, h):
    return svg(w, h, '<path d="M6 %g H%d Q%d %d %g %d H%g Q6 %d 6 %g Z" fill="%s" %s/>'
               % (h * 0.3, w - 6, w - 16, h - 6, w * 0.75, h - 6, w * 0.25, h - 6, h * 0.3, P["stove"], line(5)) +
               '<rect x="2" y="%g" width="%d" height="22" rx="11" fill="%s" %s/>' % (h * 0.22, w - 4, P["metalDark"], line(4)))


def stove(w, h):
    burners = "".join('<ellipse cx="%g" cy="%g" rx="%g" ry="%g" fill="%s" stroke="#e5533d" stroke-width="6"/>'
                      % (w * x, h * 0.45, w * 0.14, h * 0.22, P["stove"]) for x in (0.28, 0.72))
    return svg(w, h, '<rect x="4" y="4" width="%d" height="%d" rx="16" fill="%s" %s/>' % (w - 8, h - 8, P["metalDark"], line(4)) +
               burners + "".join('<circle cx="%g" cy="%g" r="8" fill="%s" %s/>' % (w * x, h * 0.8, P["steel"], line(2))
                                  for x in (0.45, 0.55)))


def shrimp(w, h, fill):
    """One curled shrimp: a comma of segments with a tail fan and an eye."""
    segs = "".join('<path d="M%g %g q%g %g 0 %g" fill="none" stroke="%s" stroke-width="2"/>'
                   % (w * x, h * 0.18, w * 0.06, h * 0.3, h * 0.6, P["outline"]) for x in (0.35, 0.5, 0.65))
    return svg(w, h, '<path d="M%g %g Q%g %g %g %g Q%g %g %g %g Q%g %g %g %g Q%g %g %g %g Z" fill="%s" stroke="%s" stroke-width="2.5"/>'
               % (w * 0.1, h * 0.5, w * 0.2, h * 0.05, w * 0.6, h * 0.1, w * 0.95, h * 0.2, w * 0.9, h * 0.6,
                  w * 0.85, h * 0.95, w * 0.5, h * 0.85, w * 0.25, h * 0.8, w * 0.1, h * 0.5, fill, P["outline"]) +
               segs + '<path d="M%g %g L2 %g L%g %g Z" fill="%s" stroke="%s" stroke-width="2"/>'
               % (w * 0.14, h * 0.45, h * 0.2, w * 0.04, h * 0.85, fill, P["outline"]) +
               '<circle cx="%g" cy="%g" r="%g" fill="%s"/>' % (w * 0.82, h * 0.4, max(1.5, h * 0.07), P["outline"]))


def shrimp_row(w, h, fill, n):
    one = shrimp(60, 40, fill).split("\n")[1]
    step = (w - 60) / max(1, n - 1)
    return svg(w, h, "".join('<g transform="translate(%g %g) scale(%g)">%s</g>'
                             % (i * step, (h - 40 * min(1, h / 40)) / 2, min(1, h / 40), one) for i in range(n)))


def small_fruit(kind, w):
    c = w / 2
    r = c - 6
    if kind == "apple":
        body = '<circle cx="%g" cy="%g" r="%g" fill="%s" %s/>' % (c, c + 4, r - 4, P["red"], line(4))
        body += '<path d="M%g %g Q%g %g %g %g Z" fill="%s" %s/>' % (c, c - r + 6, c + r * 0.5, c - r - 2, c + r * 0.6, c - r + 14, P["green"], line(3))
    elif kind == "banana":
        body = '<path d="M%g %g Q%g %g %g %g Q%g %g %g %g Z" fill="%s" %s/>' % (
            w * 0.15, w * 0.25, w * 0.2, w * 0.9, w * 0.9, w * 0.7, w * 0.35, w * 0.65, w * 0.15, w * 0.25, P["banana"], line(4))
        body += '<rect x="%g" y="%g" width="%g" height="%g" rx="3" fill="%s"/>' % (w * 0.1, w * 0.16, w * 0.1, w * 0.12, P["woodDark"])
    elif kind == "kiwi":
        body = '<circle cx="%g" cy="%g" r="%g" fill="#8cc84b" stroke="%s" stroke-width="%g"/>' % (c, c, r - 4, P["woodDark"], w * 0.07)
        body += '<circle cx="%g" cy="%g" r="%g" fill="#e9f5c9"/>' % (c, c, r * 0.25)
        body += "".join('<ellipse cx="%g" cy="%g" rx="2.5" ry="4" fill="%s" transform="rotate(%d %g %g)"/>'
                        % (c, c - r * 0.45, P["outline"], a, c, c) for a in range(0, 360, 40))
    elif kind == "mango":
        body = '<ellipse cx="%g" cy="%g" rx="%g" ry="%g" fill="%s" %s transform="rotate(-25 %g %g)"/>' % (
            c, c + 4, r - 2, r * 0.72, P["mango"], line(4), c, c)
        body += '<path d="M%g %g Q%g %g %g %g Z" fill="%s" %s/>' % (c - r * 0.3, c - r * 0.5, c - r * 0.1, c - r - 4, c + r * 0.3, c - r * 0.7, P["green"], line(3))
    else:  # berries: a little bunch
        body = "".join('<circle cx="%g" cy="%g" r="%g" fill="%s" %s/>' % (c + dx * r, c + dy * r, r * 0.36, P["berry"], line(3))
                       for dx, dy in ((-0.4, -0.2), (0.4, -0.2), (0, -0.3), (-0.2, 0.3), (0.25, 0.3), (0, 0.65)))
        body += '<path d="M%g %g L%g %g" stroke="%s" stroke-width="5" stroke-linecap="round"/>' % (c, c - r * 0.6, c + 6, 6, P["green"])
    return svg(w, w, body)


def blender_jug(w, h):
    return svg(w, h, '<path d="M20 30 H%d L%d %d H50 Z" fill="%s" fill-opacity="0.55" %s/>'
               % (w - 20, w - 50, h - 6, P["glass"], line(5)) +
               '<rect x="10" y="6" width="%d" height="34" rx="12" fill="%s" %s/>' % (w - 20, P["metalDark"], line(4)) +
               '<path d="M%d 80 Q%d 80 %d 160 Q%d 240 %d 240" fill="none" %s/>' % (w - 20, w + 0, w - 2, w - 2, w - 30, line(8)) +
               '<path d="M60 70 L80 %d" stroke="#ffffff" stroke-width="12" stroke-linecap="round" opacity="0.8"/>' % (h - 60) +
               "".join('<path d="M%d %d H%d" stroke="%s" stroke-width="4"/>' % (w * 0.6, y, w * 0.75, P["outline"])
                       for y in range(140, h - 80, 80)))


def blender_base(w, h):
    return svg(w, h, '<path d="M30 6 H%d L%d %d H6 Z" fill="%s" %s/>' % (w - 30, w - 6, h - 6, P["red"], line(5)) +
               '<circle cx="%g" cy="%g" r="%g" fill="%s" %s/>' % (w / 2, h * 0.55, h * 0.22, P["cream"], line(4)) +
               '<path d="M%g %g V%g" stroke="%s" stroke-width="5" stroke-linecap="round"/>' % (w / 2, h * 0.4, h * 0.55, P["outline"]))


def smoothie(w, h):
    return svg(w, h, '<path d="M10 30 Q%g 6 %d 30 V%d Q%d %d %d %d H30 Q10 %d 10 %d Z" fill="%s"/>'
               % (w / 2, w - 10, h - 30, w - 10, h - 6, w - 30, h - 6, h - 6, h - 30, P["pink"]) +
               '<path d="M10 34 Q%g 60 %d 34" fill="none" stroke="#ffffff" stroke-width="8" opacity="0.6"/>' % (w / 2, w - 10) +
               "".join('<circle cx="%g" cy="%g" r="6" fill="#ffffff" opacity="0.6"/>' % (w * x, h * y)
                       for x, y in ((0.3, 0.4), (0.6, 0.55), (0.4, 0.75), (0.7, 0.3))))


def oven_body(w, h):
    return svg(w, h, '<rect x="4" y="4" width="%d" height="%d" rx="24" fill="%s" %s/>' % (w - 8, h - 8, P["steel"], line(5)) +
               '<rect x="4" y="%d" width="%d" height="30" fill="%s" %s/>' % (h - 40, w - 8, P["metalDark"], line(4)) +
               '<path d="M40 40 H%d" stroke="%s" stroke-width="6" stroke-linecap="round"/>' % (w - 40, P["metal"]))


def oven_inside(w, h):
    return svg(w, h, '<rect x="3" y="3" width="%d" height="%d" rx="12" fill="%s" %s/>' % (w - 6, h - 6, P["ovenInside"], line(4)) +
               '<rect x="24" y="20" width="%d" height="16" rx="8" fill="#f7a23a" opacity="0.9"/>' % (w - 48) +
               '<path d="M24 %g H%d" stroke="%s" stroke-width="6"/>' % (h * 0.75, w - 24, P["metal"]))


def oven_door(w, h):
    return svg(w, h, '<rect x="4" y="4" width="%d" height="%d" rx="18" fill="%s" %s/>' % (w - 8, h - 8, P["metalDark"], line(5)) +
               '<path d="M30 %d H%d" stroke="%s" stroke-width="4"/>' % (h - 30, w - 30, P["metal"]))


def oven_glass(w, h):
    return svg(w, h, '<rect x="3" y="3" width="%d" height="%d" rx="14" fill="#2f2b3a" %s/>' % (w - 6, h - 6, line(4)) +
               '<path d="M40 40 L110 40 L40 110 Z" fill="#ffffff" opacity="0.25"/>')


def door_edge(w, h):
    return svg(w, h, '<rect x="3" y="3" width="%d" height="%d" rx="10" fill="%s" %s/>' % (w - 6, h - 6, P["metalDark"], line(4)) +
               '<rect x="%g" y="40" width="%g" height="%d" rx="6" fill="%s" %s/>' % (w * 0.3, w * 0.4, h - 80, P["steel"], line(3)))


def dial(w):
    c = w / 2
    ticks = "".join('<rect x="%g" y="10" width="6" height="14" rx="3" fill="%s" transform="rotate(%d %g %g)"/>'
                    % (c - 3, P["cream"], a, c, c) for a in range(0, 360, 45))
    return svg(w, w, '<circle cx="%g" cy="%g" r="%g" fill="%s" %s/>' % (c, c, c - 4, P["stove"], line(4)) + ticks +
               '<circle cx="%g" cy="%g" r="%g" fill="%s" %s/>' % (c, c, c * 0.45, P["metalDark"], line(3)))


def cake_tray(w, h):
    return svg(w, h, '<path d="M6 10 H%d L%d %d H26 Z" fill="%s" %s/>' % (w - 6, w - 26, h - 6, P["metal"], line(4)) +
               '<path d="M30 22 H%d" stroke="#ffffff" stroke-width="5" opacity="0.6" stroke-linecap="round"/>' % (w - 30))


def cake(w, h):
    return svg(w, h, '<rect x="4" y="%g" width="%d" height="%g" rx="14" fill="#e9b872" %s/>' % (h * 0.2, w - 8, h * 0.8 - 4, line(4)) +
               '<path d="M4 %g Q%g %g %g %g T%d %g" fill="none" stroke="#c98d4a" stroke-width="5"/>'
               % (h * 0.5, w * 0.25, h * 0.35, w * 0.5, h * 0.5, w - 4, h * 0.5))


def rolling_pin(w, h):
    return svg(w, h, '<rect x="4" y="4" width="%d" height="%d" rx="%g" fill="%s" %s/>' % (w - 8, h - 8, (h - 8) / 2, P["wood"], line(4)) +
               '<path d="M30 %g H%d" stroke="#ffffff" stroke-width="6" stroke-linecap="round" opacity="0.45"/>' % (h * 0.32, w - 30) +
               "".join('<path d="M%g 10 Q%g %g %g %d" fill="none" stroke="%s" stroke-width="3" opacity="0.6"/>'
                       % (x, x + 10, h / 2, x, h - 10, P["woodDark"]) for x in range(120, w - 100, 130)))


def egg_box(w, h):
    return svg(w, h, '<path d="M6 %g H%d L%d %d H26 Z" fill="#d9b98c" %s/>' % (h * 0.35, w - 6, w - 26, h - 6, line(5)) +
               "".join('<path d="M%g %g Q%g %g %g %g" fill="none" stroke="#a8875a" stroke-width="4"/>'
                       % (x - 40, h * 0.55, x, h * 0.9, x + 40, h * 0.55) for x in (w / 2 - 100, w / 2, w / 2 + 100)))


def egg_cracked(w, h):
    """An egg knocked on the bowl's edge, darker where it will open."""
    return svg(w, h, '<ellipse cx="%g" cy="%g" rx="%g" ry="%g" fill="#fffaf0" %s/>' % (w / 2, h / 2 + 4, w / 2 - 8, h / 2 - 10, line(4)) +
               '<ellipse cx="%g" cy="%g" rx="%g" ry="12" fill="#efe4cc"/>' % (w / 2, h / 2, w / 2 - 14))


def shell_half(w, h):
    return svg(w, h, '<path d="M6 %g L%g %g L%g 6 L%g %g L%g 10 L%d %g Q%d %d %g %d Q6 %d 6 %g Z" fill="#fffaf0" %s/>'
               % (h * 0.3, w * 0.25, h * 0.15, w * 0.4, w * 0.6, h * 0.2, w * 0.8, w - 6, h * 0.3, w - 6, h - 6,
                  w / 2, h - 6, h - 6, h * 0.3, line(3)))


def yolk(w, h):
    return svg(w, h, '<ellipse cx="%g" cy="%g" rx="%g" ry="%g" fill="#fff7e0" %s/>' % (w / 2, h / 2, w / 2 - 4, h / 2 - 6, line(3)) +
               '<ellipse cx="%g" cy="%g" rx="%g" ry="%g" fill="%s" %s/>' % (w / 2, h / 2, min(w, h * 2) * 0.18, h * 0.3, P["yellow"], line(3)))


def sieve(w):
    """The sieve's rim; its mesh is a picture of its own."""
    c = w / 2
    return svg(w, w, '<circle cx="%g" cy="%g" r="%g" fill="none" stroke="%s" stroke-width="30"/>' % (c, c, c - 20, P["outline"]) +
               '<circle cx="%g" cy="%g" r="%g" fill="none" stroke="%s" stroke-width="22"/>' % (c, c, c - 20, P["metal"]))


def sieve_mesh(w):
    c = w / 2
    mesh = "".join('<path d="M%g 0 V%d M0 %g H%d" stroke="%s" stroke-width="2" opacity="0.7"/>'
                   % (c + d, w, c + d, w, P["metalDark"]) for d in range(-int(c), int(c) + 1, 20))
    return svg(w, w, '<clipPath id="m"><circle cx="%g" cy="%g" r="%g"/></clipPath>' % (c, c, c - 2) +
               '<circle cx="%g" cy="%g" r="%g" fill="%s"/>' % (c, c, c - 2, P["steel"]) +
               '<g clip-path="url(#m)">%s</g>' % mesh)


def egg_crack(w, h):
    pts = " ".join("%g,%g" % (4 + (w - 8) * i / 8, 2 if i % 2 else h - 2) for i in range(9))
    return svg(w, h, '<polyline points="%s" fill="none" stroke="%s" stroke-width="3" stroke-linejoin="round"/>'
               % (pts, P["outline"]))


def hand_mixer(w, h):
    return svg(w, h, '<path d="M10 40 Q10 10 40 10 H%d Q%d 10 %d 40 V%g H10 Z" fill="%s" %s/>'
               % (w - 40, w - 10, w - 10, h * 0.55, P["pink"], line(5)) +
               '<rect x="%g" y="%g" width="%g" height="%g" rx="12" fill="%s" %s/>' % (w * 0.3, h * 0.55, w * 0.4, h * 0.4, P["pink"], line(4)) +
               '<circle cx="%g" cy="%g" r="14" fill="%s" %s/>' % (w / 2, h * 0.28, P["cream"], line(3)))


def beater(w, h):
    return svg(w, h, '<path d="M%g 4 V%g" stroke="%s" stroke-width="8" stroke-linecap="round"/>' % (w / 2, h * 0.4, P["metalDark"]) +
               '<ellipse cx="%g" cy="%g" rx="%g" ry="%g" fill="none" stroke="%s" stroke-width="6"/>'
               % (w / 2, h * 0.68, max(4, w / 2 - 6), h * 0.28, P["metalDark"]))


def hint_hand(w):
    """A hand that taps: the index finger up, the thumb out, the other fingers curled."""
    skin, l = P["skin"], line(4)
    curled = "".join('<rect x="%g" y="%g" width="%g" height="%g" rx="%g" fill="%s" %s/>'
                     % (w * x, w * 0.42, w * 0.17, w * 0.22, w * 0.08, skin, l) for x in (0.45, 0.6))
    return svg(w, w, '<rect x="%g" y="6" width="%g" height="%g" rx="%g" fill="%s" %s/>'
               % (w * 0.28, w * 0.17, w * 0.55, w * 0.085, skin, l) + curled +
               '<path d="M%g %g Q%g %g %g %g" fill="none" stroke="%s" stroke-width="%g" stroke-linecap="round"/>'
               % (w * 0.3, w * 0.7, w * 0.12, w * 0.62, w * 0.1, w * 0.46, P["outline"], w * 0.15) +
               '<path d="M%g %g Q%g %g %g %g" fill="none" stroke="%s" stroke-width="%g" stroke-linecap="round"/>'
               % (w * 0.3, w * 0.7, w * 0.12, w * 0.62, w * 0.1, w * 0.46, skin, w * 0.15 - 8) +
               '<rect x="%g" y="%g" width="%g" height="%g" rx="%g" fill="%s" %s/>'
               % (w * 0.24, w * 0.55, w * 0.56, w * 0.4, w * 0.14, skin, l) +
               '<rect x="%g" y="%g" width="%g" height="%g" rx="%g" fill="%s"/>'
               % (w * 0.3, w * 0.52, w * 0.44, w * 0.1, w * 0.04, skin))


def chest_of_drawers(w, h):
    return svg(w, h, '<rect x="6" y="6" width="%d" height="%d" rx="16" fill="#9b6bd9" %s/>' % (w - 12, h - 12, line(5)) +
               '<rect x="40" y="%d" width="40" height="30" rx="6" fill="%s" %s/><rect x="%d" y="%d" width="40" height="30" rx="6" fill="%s" %s/>'
               % (h - 24, P["woodDark"], line(3), w - 80, h - 24, P["woodDark"], line(3)))


def drawer_front(w, h):
    return svg(w, h, '<rect x="4" y="4" width="%d" height="%d" rx="12" fill="#c3a4ec" %s/>' % (w - 8, h - 8, line(4)) +
               '<rect x="24" y="24" width="%d" height="%d" rx="8" fill="none" stroke="#8c62c4" stroke-width="4"/>' % (w - 48, h - 48))


def drawer_knob(w, h):
    return svg(w, h, '<rect x="4" y="6" width="%d" height="%d" rx="%g" fill="%s" %s/>' % (w - 8, h - 12, (h - 12) / 2, P["yellow"], line(3)))


def cupboard_door(w, h):
    return svg(w, h, '<rect x="4" y="4" width="%d" height="%d" rx="12" fill="#c99a62" %s/>' % (w - 8, h - 8, line(4)) +
               '<rect x="34" y="34" width="%d" height="%d" rx="10" fill="none" stroke="%s" stroke-width="5"/>' % (w - 68, h - 68, P["woodDark"]) +
               '<rect x="%d" y="%g" width="24" height="70" rx="10" fill="%s" %s/>' % (w - 70, h / 2 - 35, P["metal"], line(3)))


def screw_head(w, fill):
    c = w / 2
    return svg(w, w, '<circle cx="%g" cy="%g" r="%g" fill="%s" %s/>' % (c, c, c - 4, fill, line(4)) +
               '<circle cx="%g" cy="%g" r="%g" fill="none" stroke="#ffffff" stroke-width="4" opacity="0.5"/>' % (c, c, c - 14))


def groove(w, h):
    return svg(w, h, '<rect x="2" y="2" width="%d" height="%d" rx="%g" fill="%s"/>' % (w - 4, h - 4, (h - 4) / 2, P["outline"]))


def bit_tip(w, h):
    return svg(w, h, '<path d="M3 2 H%d V%g L%g %d L3 %g Z" fill="%s" stroke="%s" stroke-width="2.5"/>'
               % (w - 3, h * 0.8, w / 2, h - 2, h * 0.8, P["metal"], P["outline"]))


def box_place(w):
    return svg(w, w, '<rect x="6" y="6" width="%d" height="%d" rx="24" fill="#b8466f" stroke="#7a2a48" stroke-width="4"/>'
               % (w - 12, w - 12) + '<rect x="18" y="18" width="%d" height="%d" rx="18" fill="#9a3a5e"/>' % (w - 36, w - 36))


def tray(w, h):
    return svg(w, h, '<rect x="6" y="6" width="%d" height="%d" rx="30" fill="%s" %s/>' % (w - 12, h - 12, P["steel"], line(5)) +
               '<rect x="30" y="30" width="%d" height="%d" rx="20" fill="#f6f7fa" stroke="%s" stroke-width="3"/>' % (w - 60, h - 60, P["metal"]))


def scissors_blades(w, h):
    c = w / 2
    return svg(w, h, '<path d="M%g %g L%g 6 L%g %g Z" fill="%s" %s/>' % (c - 30, h * 0.62, c - 8, c + 10, h * 0.6, P["metal"], line(4)) +
               '<path d="M%g %g L%g 6 L%g %g Z" fill="%s" %s/>' % (c + 30, h * 0.62, c + 8, c - 10, h * 0.6, P["steel"], line(4)) +
               '<circle cx="%g" cy="%g" r="8" fill="%s"/>' % (c, h * 0.5, P["outline"]))


def scissors_side(w, h, handles=P["red"]):
    """Scissors lying on their side, blades to the right, the rings drawn."""
    return svg(w, h, '<path d="M%g %g L%d %g L%g %g Z" fill="%s" %s/>' % (w * 0.4, h * 0.42, w - 6, h * 0.3, w * 0.4, h * 0.56, P["metal"], line(4)) +
               '<path d="M%g %g L%d %g L%g %g Z" fill="%s" %s/>' % (w * 0.4, h * 0.44, w - 6, h * 0.72, w * 0.4, h * 0.58, P["steel"], line(4)) +
               '<circle cx="%g" cy="%g" r="%g" fill="none" stroke="%s" stroke-width="14"/>' % (w * 0.22, h * 0.28, h * 0.2, handles) +
               '<circle cx="%g" cy="%g" r="%g" fill="none" stroke="%s" stroke-width="14"/>' % (w * 0.22, h * 0.72, h * 0.2, handles) +
               '<circle cx="%g" cy="%g" r="7" fill="%s"/>' % (w * 0.42, h * 0.5, P["outline"]))


def ring(w, fill):
    c = w / 2
    return svg(w, w, '<circle cx="%g" cy="%g" r="%g" fill="none" stroke="%s" stroke-width="%g"/>' % (c, c, c * 0.7, P["outline"], w * 0.3) +
               '<circle cx="%g" cy="%g" r="%g" fill="none" stroke="%s" stroke-width="%g"/>' % (c, c, c * 0.7, fill, w * 0.2))


def leaves(w, h):
    return svg(w, h, "".join('<path d="M%g %d Q%g %g %g %g Q%g %g %g %d Z" fill="%s" %s/>'
                             % (w / 2, h - 4, w / 2 + dx - 20, h * 0.5, w / 2 + dx, 6, w / 2 + dx + 20, h * 0.5,
                                w / 2, h - 4, P["green"], line(3)) for dx in (-35, 0, 35)))


def leaf(w, h):
    return svg(w, h, '<path d="M8 %g Q%g 4 %d %g Q%g %d 8 %g Z" fill="%s" %s/>' % (h / 2, w * 0.45, w - 8, h / 2, w * 0.45, h - 4, h / 2, P["leaf"], line(4)) +
               '<path d="M20 %g Q%g %g %d %g" fill="none" stroke="#4f9a3a" stroke-width="4"/>' % (h / 2, w / 2, h / 2 - 8, w - 30, h / 2))


def kitchen_pictures(d):
    pics = {}
    add = pics.__setitem__
    for name, (w, h) in {"roof": (620, 160), "wall": (520, 340), "door": (140, 180)}.items():
        add(d + "house_" + name, {"roof": house_roof, "wall": house_wall, "door": house_door}[name](w, h))
    add(d + "house_sun", house_sun(180))
    # the puzzle handle's buttons and knob
    add(d + "button_minus", round_button(70, "#f08a7e", "-"))
    add(d + "button_plus", round_button(70, "#8fd48f", "+"))
    add(d + "button_left", round_button(70, "#9fa8f0", "<"))
    add(d + "button_right", round_button(70, "#9fa8f0", ">"))
    add(d + "handle_knob", knob(70, P["orange"]))
    add(d + "slider_track", slider_track(300, 40))
    # level 1's report
    add(d + "bar_track", bar_track(620, 70))
    add(d + "bar_fill", bar_fill(600, 60))
    add(d + "close_button", close_button(140))
    # the pet shower
    for kind, fur in (("dog", P["dogFur"]), ("cat", P["catFur"]), ("bunny", P["bunnyFur"])):
        add(d + kind + "_body", pet_body(480, 320, fur, kind))
        add(d + kind + "_head", pet_head(280, 250, fur, kind))
        add(d + kind + "_ear", pet_ear(60, 170, fur, kind) if kind == "bunny" else pet_ear(90, 90, fur, kind))
    add(d + "pet_eye", eye(36))
    add(d + "pet_nose", pet_nose(40, 30))
    add(d + "foam", foam(170, 140))
    add(d + "bubble", bubble(70))
    add(d + "mud", mud(110, 90))
    add(d + "tub", tub(1100, 260))
    add(d + "tub_water", water(1000, 120))
    add(d + "bow", bow(160, 70))
    add(d + "shower_head", shower_head(200, 160))
    add(d + "shower_pipe", pipe(40, 160))
    add(d + "water_drop", drop(24, 36))
    add(d + "bath_tiles", tiles(1920, 1080))
    # the kitchen
    add(d + "egg_box", egg_box(320, 200))
    add(d + "egg_small", egg(80, 100))
    add(d + "egg_cracked", egg_cracked(130, 170))
    add(d + "shell_half", shell_half(60, 90))
    add(d + "yolk", yolk(300, 80))
    add(d + "yolk_drop", yolk(130, 130))
    add(d + "flour_heap", heap(360, 100, P["plate"]))
    add(d + "flour_plate", plate(300, 90))
    add(d + "flour_plate_heap", heap(220, 80, P["plate"]))
    add(d + "sieve", sieve(300))
    add(d + "sieve_mesh", sieve_mesh(240))
    add(d + "egg_crack", egg_crack(110, 10))
    add(d + "hint_hand", hint_hand(120))
    add(d + "hand_mixer", hand_mixer(170, 300))
    for i in range(3):
        add(d + "beater%d" % i, beater(30 + 40 * i, 140))
    add(d + "batter", heap(380, 110, "#f6e2b6"))
    add(d + "batter_lumpy", heap(380, 110, "#eed39c", "#d9b46a"))
    add(d + "batter_creamy", heap(380, 110, "#f6e0ae"))
    add(d + "batter_smooth", heap(380, 110, "#fff0cc"))
    add(d + "swirl_long", stroke_bar(160, 14, "#e0c08a"))
    add(d + "swirl_hook", stroke_bar(14, 50, "#e0c08a"))
    add(d + "star_jar", jar(200, 240))
    add(d + "stir_stick", stroke_bar(50, 320, P["wood"]))
    add(d + "dough_board", wood_board(900, 640, "#d9b27a"))
    for i, (w, h) in enumerate(((280, 280), (460, 340), (680, 420))):
        add(d + "dough%d" % i, svg(w, h, '<ellipse cx="%g" cy="%g" rx="%g" ry="%g" fill="%s" %s/>'
                                   % (w / 2, h / 2, w / 2 - 6, h / 2 - 6, P["dough"], line(4)) +
                                   '<ellipse cx="%g" cy="%g" rx="%g" ry="%g" fill="#ffffff" opacity="0.35"/>'
                                   % (w * 0.38, h * 0.35, w * 0.16, h * 0.1)))
    add(d + "rolling_pin", rolling_pin(760, 70))
    add(d + "pin_handle", stroke_bar(90, 40, P["woodDark"]))
    add(d + "oven_body", oven_body(680, 620))
    add(d + "oven_inside", oven_inside(540, 400))
    add(d + "oven_rack", stroke_bar(500, 14, P["metal"]))
    add(d + "oven_door", oven_door(580, 440))
    add(d + "oven_glass", oven_glass(440, 300))
    add(d + "oven_handle", stroke_bar(360, 30, P["steel"]))
    add(d + "oven_door_open", door_edge(60, 440))
    add(d + "oven_dial", dial(150))
    add(d + "dial_pointer", stroke_bar(18, 60, P["cream"]))
    add(d + "cake_tray", cake_tray(320, 90))
    add(d + "cake", cake(240, 70))
    # the cooking
    add(d + "carrot_leaves", leaves(120, 90))
    add(d + "grated", heap(360, 60, P["orange"], P["woodDark"]))
    for i, (w, h) in enumerate(((300, 50), (340, 60), (380, 70))):
        add(d + "grated%d" % i, heap(w, h, P["orange"], "#c45f1c"))
    add(d + "grater_hole", groove(40, 16))
    add(d + "pot", pot(560, 300))
    add(d + "pot_empty", soup(480, 120, P["water"], []) if False else soup(480, 120, "#a8d2f0", ["#ffffff"]))
    add(d + "pot_full", soup(480, 120, "#f2c98a", [P["shrimpCooked"], P["pea"], P["corn"]]))
    add(d + "bowl_carry", bowl(280, 140))
    add(d + "bowl_food", soup(220, 70, "#f7e4c0", [P["shrimpRaw"], P["corn"]]))
    add(d + "peas", soup(60, 40, P["pea"], [P["pea"]]))
    add(d + "shred", stroke_bar(12, 34, P["orange"]))
    add(d + "shrimp", shrimp(46, 30, P["shrimpRaw"]))
    add(d + "pea", svg(26, 26, '<circle cx="13" cy="13" r="10" fill="%s" %s/>' % (P["pea"], line(2.5))))
    add(d + "corn", svg(24, 24, '<rect x="3" y="3" width="18" height="18" rx="7" fill="%s" %s/>' % (P["corn"], line(2.5))))
    for kind in ("apple", "banana", "kiwi", "mango", "berry"):
        for size in (130, 110, 90):
            add(d + "fruit_%s_%d" % (kind, size), small_fruit(kind, size))
    add(d + "blender", blender_jug(320, 520))
    add(d + "blender_base", blender_base(360, 120))
    add(d + "smoothie", smoothie(260, 300))
    add(d + "stove", stove(700, 80))
    add(d + "plate", plate(320, 90))
    add(d + "shrimps_cooked", shrimp_row(240, 60, P["shrimpCooked"], 4))
    add(d + "shrimps_raw", shrimp_row(240, 60, P["shrimpRaw"], 4))
    add(d + "pan_shrimps_raw", shrimp_row(360, 60, P["shrimpRaw"], 5))
    add(d + "pan_shrimps_done", shrimp_row(360, 60, P["shrimpCooked"], 5))
    add(d + "pan", pan(520, 140))
    add(d + "pan_handle", stroke_bar(180, 40, P["stove"]))
    add(d + "stalk", stroke_bar(30, 560, P["green"]))
    add(d + "string", stroke_bar(320, 34, P["red"]))
    add(d + "scissors", scissors_blades(170, 170))
    add(d + "scissors_ring", ring(60, P["red"]))
    add(d + "paper_scissors", scissors_side(170, 120, P["blue"]))
    # the assembly
    add(d + "box_place", box_place(120))
    add(d + "tray", tray(480, 380))
    add(d + "cupboard_door", cupboard_door(480, 560))
    add(d + "screw_head", screw_head(100, P["metal"]))
    add(d + "screw_done", screw_head(100, "#7fcf7f"))
    add(d + "screw_groove", groove(76, 16))
    add(d + "bit_tip", bit_tip(16, 60))
    add(d + "drawers", chest_of_drawers(760, 420))
    add(d + "drawer_front", drawer_front(680, 300))
    add(d + "drawer_knob", drawer_knob(90, 50))
    add(d + "shelf_plank", wood_board(1100, 220))
    add(d + "shelf_legs", stroke_bar(1000, 40, P["woodDark"]))
    add(d + "cutting_board", wood_board(1200, 720, "#cda06e"))
    add(d + "board_edge", stroke_bar(1200, 40, "#aa7d50"))
    add(d + "garden_leaf0", leaf(300, 200))
    add(d + "garden_leaf1", leaf(320, 180))
    return pics


# ---- the paper cutting, the treasure chest, the bugs and the gym ----

def star_shape(w, fill, points=5, inner=0.45):
    c = w / 2
    pts = []
    for i in range(points * 2):
        r = (c - 5) * (1 if i % 2 == 0 else inner)
        a = math.pi * i / points - math.pi / 2
        pts.append("%g,%g" % (c + r * math.cos(a), c + 2 + r * math.sin(a)))
    return svg(w, w, '<polygon points="%s" fill="%s" %s/>' % (" ".join(pts), fill, line(max(2, w / 30))))


def gem(w):
    return svg(w, w, '<path d="M%g %g L%g %g H%g L%g %g L%g %g Z" fill="%s" %s/>'
               % (w * 0.1, w * 0.38, w * 0.3, w * 0.14, w * 0.7, w * 0.9, w * 0.38, w * 0.5, w * 0.9, P["purple"], line(4)) +
               '<path d="M%g %g H%g M%g %g L%g %g L%g %g M%g %g L%g %g L%g %g" fill="none" stroke="#d9c2f5" stroke-width="3"/>'
               % (w * 0.1, w * 0.38, w * 0.9, w * 0.3, w * 0.14, w * 0.38, w * 0.38, w * 0.5, w * 0.9,
                  w * 0.7, w * 0.14, w * 0.62, w * 0.38, w * 0.5, w * 0.9))


def face_mask(w, h):
    pleats = "".join('<path d="M%g %g Q%g %g %g %g" fill="none" stroke="#8fb9d6" stroke-width="5"/>'
                     % (w * 0.2, h * y, w / 2, h * y + 14, w * 0.8, h * y) for y in (0.3, 0.5, 0.7))
    return svg(w, h, '<path d="M%g %g Q%g %g %g %g M%g %g Q%g %g %g %g" fill="none" stroke="%s" stroke-width="8"/>'
               % (w * 0.16, h * 0.25, 10, h / 2, w * 0.16, h * 0.75, w * 0.84, h * 0.25, w - 10, h / 2, w * 0.84,
                  h * 0.75, P["metal"]) +
               '<path d="M%g %g Q%g %g %g %g V%g Q%g %g %g %g Z" fill="#d7ebf7" %s/>'
               % (w * 0.16, h * 0.2, w / 2, h * 0.04, w * 0.84, h * 0.2, h * 0.8, w / 2, h * 0.96, w * 0.16, h * 0.8, line(5)) +
               pleats)


def paper_flower(w, h):
    c, cy = w / 2, h / 2
    petals = "".join('<ellipse cx="%g" cy="%g" rx="60" ry="110" fill="%s" %s transform="rotate(%d %g %g)"/>'
                     % (c, cy - 80, P["pink"], line(4), a, c, cy) for a in range(0, 360, 60))
    return svg(w, h, '<rect x="4" y="4" width="%d" height="%d" rx="16" fill="%s" %s/>' % (w - 8, h - 8, P["paper"], line(4)) +
               '<g transform="translate(%g %g) scale(0.8) translate(%g %g)">%s' % (c, cy, -c, -cy, petals) +
               '<circle cx="%g" cy="%g" r="50" fill="%s" %s/></g>' % (c, cy, P["yellow"], line(4)))


def paper_strip(w, h):
    return svg(w, h, '<path d="M4 6 H%d L%d %g L%d %d H4 L14 %g Z" fill="#f5b3c4" %s/>'
               % (w - 4, w - 14, h / 2, w - 4, h - 6, h / 2, line(3)))


def spot(w, fill):
    c = w / 2
    return svg(w, w, '<circle cx="%g" cy="%g" r="%g" fill="%s" fill-opacity="0.85" %s/>' % (c, c, c - 4, fill, line(3)) +
               '<circle cx="%g" cy="%g" r="%g" fill="#ffffff" opacity="0.8"/>' % (c, c, c * 0.3))


def dial_lock(w):
    c = w / 2
    ticks = "".join('<rect x="%g" y="26" width="8" height="%d" rx="3" fill="%s" transform="rotate(%d %g %g)"/>'
                    % (c - 4, 34 if a % 90 == 0 else 20, P["outline"], a, c, c) for a in range(0, 360, 30))
    return svg(w, w, '<circle cx="%g" cy="%g" r="%g" fill="%s" %s/>' % (c, c, c - 6, P["metal"], line(6)) +
               '<circle cx="%g" cy="%g" r="%g" fill="%s" %s/>' % (c, c, c - 20, P["cream"], line(4)) + ticks +
               '<circle cx="%g" cy="%g" r="%g" fill="none" stroke="%s" stroke-width="4" opacity="0.6"/>' % (c, c, c * 0.5, P["metal"]))


def needle(w, h):
    return svg(w, h, '<path d="M%g 4 L%d %g L%d %d H2 L2 %g Z" fill="%s" stroke="%s" stroke-width="2.5"/>'
               % (w / 2, w - 2, h * 0.15, w - 2, h - 2, h * 0.15, P["red"], P["outline"]))


def hub(w, fill):
    c = w / 2
    return svg(w, w, '<circle cx="%g" cy="%g" r="%g" fill="%s" %s/>' % (c, c, c - 3, fill, line(3)) +
               '<circle cx="%g" cy="%g" r="%g" fill="#ffffff" opacity="0.5"/>' % (c - w * 0.12, c - w * 0.12, w * 0.1))


def speech_bubble(w, h):
    return svg(w, h, '<path d="M30 6 H%d Q%d 6 %d 30 V%d Q%d %d %d %d H70 L40 %d L46 %d H30 Q6 %d 6 %d V30 Q6 6 30 6 Z" fill="#ffffff" %s/>'
               % (w - 30, w - 6, w - 6, h - 40, w - 6, h - 16, w - 30, h - 16, h - 2, h - 16, h - 16, h - 40, line(4)))


def bug_head(w, h):
    return svg(w, h, '<path d="M%g %g Q%g 0 %g 2 M%g %g Q%g 0 %g 2" fill="none" stroke="%s" stroke-width="3"/>'
               % (w * 0.4, h * 0.5, w * 0.3, w * 0.12, w * 0.6, h * 0.5, w * 0.7, w * 0.88, P["outline"]) +
               '<ellipse cx="%g" cy="%g" rx="%g" ry="%g" fill="#2f2320" %s/>' % (w / 2, h * 0.65, w * 0.34, h * 0.32, line(2.5)) +
               '<circle cx="%g" cy="%g" r="3" fill="#ffffff"/><circle cx="%g" cy="%g" r="3" fill="#ffffff"/>'
               % (w * 0.4, h * 0.62, w * 0.6, h * 0.62))


def mosquito(w, h):
    legs = "".join('<path d="M%g %g l%g %g" stroke="%s" stroke-width="3" stroke-linecap="round"/>'
                   % (w * x, h * 0.6, dx, h * 0.35, P["outline"]) for x, dx in ((0.35, -16), (0.45, -6), (0.55, 6), (0.65, 16)))
    return svg(w, h, legs + '<ellipse cx="%g" cy="%g" rx="%g" ry="%g" fill="%s" %s/>' % (w * 0.5, h * 0.55, w * 0.26, h * 0.16, P["metalDark"], line(3)) +
               '<circle cx="%g" cy="%g" r="%g" fill="%s" %s/>' % (w * 0.8, h * 0.48, h * 0.14, P["metalDark"], line(3)) +
               '<path d="M%g %g L%d %g" stroke="%s" stroke-width="3" stroke-linecap="round"/>' % (w * 0.9, h * 0.5, w - 2, h * 0.62, P["outline"]) +
               '<circle cx="%g" cy="%g" r="4" fill="%s"/>' % (w * 0.82, h * 0.44, P["red"]) +
               "".join('<path d="M%g %g H%g" stroke="#c9ced4" stroke-width="3"/>' % (w * x, h * 0.47, w * x, ) for x in ()) +
               "".join('<path d="M%g %g V%g" stroke="#c9ced4" stroke-width="3"/>' % (w * x, h * 0.44, h * 0.66) for x in (0.4, 0.5, 0.6)))


def wing(w, h):
    return svg(w, h, '<ellipse cx="%g" cy="%g" rx="%g" ry="%g" fill="%s" fill-opacity="0.75" stroke="%s" stroke-width="2.5"/>'
               % (w / 2, h / 2, w / 2 - 3, h / 2 - 3, P["glass"], P["metalDark"]) +
               '<path d="M6 %g Q%g %g %d %g" fill="none" stroke="%s" stroke-width="2"/>' % (h / 2, w / 2, h * 0.3, w - 6, h / 2, P["metal"]))


def hammer_head(w, h):
    return svg(w, h, '<rect x="4" y="%g" width="%d" height="%g" rx="12" fill="%s" %s/>' % (h * 0.15, w - 8, h * 0.7, P["metalDark"], line(4)) +
               '<rect x="10" y="%g" width="20" height="%g" rx="6" fill="%s" %s/>' % (h * 0.05, h * 0.9, P["metal"], line(3)) +
               '<rect x="%d" y="%g" width="20" height="%g" rx="6" fill="%s" %s/>' % (w - 30, h * 0.05, h * 0.9, P["metal"], line(3)))


def net_hook(w):
    """The net's place: a wooden peg board the net hangs on."""
    return svg(w, w, '<rect x="8" y="8" width="%d" height="%d" rx="30" fill="%s" %s/>' % (w - 16, w - 16, P["wood"], line(5)) +
               '<circle cx="%g" cy="%g" r="18" fill="%s" %s/>' % (w / 2, w * 0.25, P["woodDark"], line(4)) +
               "".join('<path d="M30 %g H%d" stroke="%s" stroke-width="4" opacity="0.5"/>' % (y, w - 30, P["woodDark"])
                       for y in (w * 0.5, w * 0.7)))


def barbell(w, h):
    plates = "".join('<rect x="%g" y="0" width="%g" height="%d" rx="5" fill="%s" %s/>' % (x, h * 0.6, h, P["metalDark"], line(2.5))
                     for x in (4, 4 + h * 0.7, w - 4 - h * 0.6, w - 4 - h * 1.3))
    return svg(w, h, '<rect x="0" y="%g" width="%d" height="%g" rx="%g" fill="%s" stroke="%s" stroke-width="2"/>'
               % (h * 0.35, w, h * 0.3, h * 0.15, P["metal"], P["outline"]) + plates)


def shaker(w, h):
    """The shaking machine: a column with handles on a vibrating plate."""
    return svg(w, h, '<rect x="%g" y="%g" width="%g" height="%g" rx="12" fill="%s" %s/>' % (w * 0.42, h * 0.08, w * 0.16, h * 0.7, P["metal"], line(4)) +
               '<path d="M%g %g H%g" stroke="%s" stroke-width="18" stroke-linecap="round"/>' % (w * 0.18, h * 0.1, w * 0.82, P["outline"]) +
               '<path d="M%g %g H%g" stroke="%s" stroke-width="10" stroke-linecap="round"/>' % (w * 0.18, h * 0.1, w * 0.82, P["red"]) +
               '<rect x="%g" y="%g" width="%g" height="%g" rx="10" fill="%s" %s/>' % (w * 0.35, h * 0.18, w * 0.3, h * 0.12, P["cream"], line(3)) +
               '<rect x="8" y="%g" width="%d" height="%g" rx="20" fill="%s" %s/>' % (h * 0.82, w - 16, h * 0.14, P["metalDark"], line(4)) +
               "".join('<path d="M%g %g q8 -8 16 0 t16 0" fill="none" stroke="%s" stroke-width="4" stroke-linecap="round"/>'
                       % (x, h * 0.78, P["red"]) for x in (w * 0.12, w * 0.75)))


def bowl_rim(w, h):
    return svg(w, h, '<ellipse cx="%g" cy="%g" rx="%g" ry="%g" fill="#d2e4f3" %s/>' % (w / 2, h / 2, w / 2 - 4, h / 2 - 4, line(4)) +
               '<ellipse cx="%g" cy="%g" rx="%g" ry="%g" fill="#9fbdd8"/>' % (w / 2, h / 2, w / 2 - 20, h / 2 - 9))


def more_pictures(d):
    pics = {}
    add = pics.__setitem__
    add(d + "drop_star", star_shape(150, P["yellow"]))
    add(d + "drop_gem", gem(150))
    add(d + "sparkle", star_shape(90, "#fff3a0", 4, 0.35))
    add(d + "star_mark", star_shape(70, P["yellow"]))
    add(d + "lock_star", star_shape(80, P["yellow"]))
    add(d + "face_mask", face_mask(900, 460))
    add(d + "paper_flower", paper_flower(760, 400))
    add(d + "paper_strip", paper_strip(600, 60))
    add(d + "cut_end", spot(60, P["red"]))
    add(d + "cut_start", spot(110, "#4fb0ee"))
    add(d + "dial_lock", dial_lock(520))
    add(d + "lock_needle", needle(16, 200))
    add(d + "lock_hub", hub(40, P["metalDark"]))
    add(d + "speech_bubble", speech_bubble(340, 140))
    add(d + "bug_head", bug_head(50, 30))
    add(d + "mosquito", mosquito(130, 100))
    add(d + "mosquito_wing", wing(60, 40))
    add(d + "hammer_hub", hub(40, P["woodDark"]))
    add(d + "hammer_handle", stroke_bar(349, 30, P["wood"]))
    add(d + "hammer_head", hammer_head(160, 100))
    add(d + "net_hook", net_hook(220))
    add(d + "garden_leaf2", leaf(300, 200))
    add(d + "lifter_down", figure(360, 480, **CHILD))
    add(d + "lifter_up", figure(360, 480, arms_up=True, **CHILD))
    add(d + "barbell", barbell(520, 30))
    add(d + "energy_bottle", bottle(130, 170, "#66d9f2"))
    add(d + "shaker", shaker(420, 460))
    add(d + "shaker_kid", figure(200, 300, arms_up=True, **CHILD))
    add(d + "bowl_rim", bowl_rim(560, 30))
    add(d + "flash", star_shape(160, "#fffbe6", 8, 0.4))
    # the gym bars' head: a medal with a star
    add(d + "bar_head", svg(80, 80, '<circle cx="40" cy="40" r="36" fill="%s" %s/>' % (P["orange"], line(4)) +
                            star_shape(80, P["yellow"]).split("\n")[1].replace(
                                '<polygon', '<polygon transform="translate(14 14) scale(0.65)"')))
    # a shadow, black so that its image's alpha sets how dark
    add(d + "shadow", svg(90, 20, '<ellipse cx="45" cy="10" rx="43" ry="9" fill="#000000"/>'))
    return pics


def icon(source, w=90):
    """A small picture of a drawing for a button: the drawing scaled into w x w, aspect kept."""
    head, body = source.split(">\n", 1)
    box = re.search(r'viewBox="([^"]+)"', head).group(1)
    return svg(w, w, '<svg x="4" y="4" width="%d" height="%d" viewBox="%s" '
               'preserveAspectRatio="xMidYMid meet">\n%s' % (w - 8, w - 8, box, body))


RUNNERS = [dict(shirt=P["red"], trousers=P["blue"]),
           dict(shirt=P["green"], trousers=P["blue"], long_hair=True),
           dict(shirt=P["yellow"], trousers=P["metalDark"])]
CHILD = dict(shirt=P["red"], trousers=P["blue"])
COACH = dict(shirt=P["blue"], trousers=P["blue"], hair=P["hairDark"], whistle=True)
DANCERS = [dict(shirt=P["pink"], trousers=P["purple"], long_hair=True),
           dict(shirt=P["purple"], trousers=P["blue"])]


def pictures():
    """resource path -> SVG text."""
    d = "story/pics/"
    pics = {
        d + "dialogue_box": dialogue_box(1300, 300),
        d + "speaker": figure(420, 620, **COACH),
        d + "child": figure(200, 420, **CHILD),
        d + "coach": figure(320, 600, **COACH),
        d + "scale": scale_plate(360, 80),
        d + "ruler": ruler(260, 30),
        d + "stopwatch": clock_face(220),
        d + "stopwatch_small": clock_face(200),
        d + "count_disc": disc(300, P["cream"]),
        d + "belt": belt(600, 80),
        d + "trampoline": trampoline(300, 60),
        d + "jumper": figure(140, 240, **CHILD),
        d + "jumper_air": figure(140, 240, arms_up=True, **CHILD),
        d + "stage": stage(1920, 300),
        d + "spotlight": spotlight(300),
        d + "bottle_green": bottle(100, 250, P["green"]),
        d + "bottle_blue": bottle(100, 250, P["blue"]),
        d + "pour_bottle": bottle(110, 260, P["green"]),
        d + "glass": glass(180, 240),
        d + "gym_room": gym_room(1920, 1080),
        d + "stage_room": stage_room(1920, 1080),
        d + "sky_room": sky_room(1920, 1080),
        d + "piece_square": brick(120, 120),
        d + "piece_bar": plank(240, 60),
        d + "piece_triangle": roof(140, 120),
        d + "piece_window": window(100, 100),
        d + "tile_square": tile(160, '<g transform="translate(30 30) scale(0.833)">%s</g>'
                                % brick(120, 120).split("\n")[1]),
        d + "tile_bar": tile(160, '<g transform="translate(20 62) scale(0.5)">%s</g>'
                             % plank(240, 60).split("\n")[1]),
        d + "tile_triangle": tile(160, '<g transform="translate(24 28) scale(0.8)">%s</g>'
                                  % roof(140, 120).split("\n")[1]),
        d + "tile_window": tile(160, '<g transform="translate(30 30)">%s</g>'
                                % window(100, 100).split("\n")[1]),
        d + "trash_can": trash_can(180),
        d + "centre_button": centre_button(70),
        d + "ground": ground(1100, 80),
    }
    pics.update(step_pictures(d))
    pics.update(kitchen_pictures(d))
    pics.update(more_pictures(d))
    # The level map's row of story games: a picture of what each game is about.
    for game, drawing in (("fruit", "apple"), ("assembly", "screwdriver"), ("cooking", "carrot"),
                          ("kitchen", "egg"), ("pets", "dog_head"), ("paper", "paper_scissors"),
                          ("paint", "bucket"), ("treasure", "chest"), ("bugs", "bug"),
                          ("gym", "lifter_up")):
        pics[d + "game_" + game] = icon(pics[d + drawing])
    # Level 2's arm, leg and sit-up games: the child at rest and at work.
    pics[d + "exercise_rest"] = figure(300, 380, **CHILD)
    pics[d + "exercise_work"] = figure(300, 380, arms_up=True, **CHILD)
    # The level map's buttons: what each level is about.
    pics[d + "level_body"] = figure(170, 170, **CHILD)
    pics[d + "level_sports"] = clock_face(170)
    pics[d + "level_makeover"] = bottle(170, 170, P["pink"])
    pics[d + "level_show"] = figure(170, 170, arms_up=True, **DANCERS[0])
    for i, r in enumerate(RUNNERS):
        pics[d + "runner%d" % i] = figure(260, 420, **r)
    for i, r in enumerate(DANCERS):
        pics[d + "dancer%d" % (i + 1)] = figure(220, 420, arms_up=True, **r)
        pics[d + "dancer%d_fall" % (i + 1)] = fallen(420, 180, r["shirt"], r["trousers"])
    return pics


def main():
    for path, text in pictures().items():
        out = os.path.join(ART, path + ".svg")
        os.makedirs(os.path.dirname(out), exist_ok=True)
        with open(out, "w", encoding="utf-8") as f:
            f.write(text)


if __name__ == "__main__":
    main()
