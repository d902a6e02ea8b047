#!/usr/bin/env python3
"""Writes the story's drawings (SVG sources) under assets/art/story/, one per picture the story's
scenes show, at the size each is drawn; `python3 scripts/render_art.py story` renders them to
assets/resources/<path>.png. The people are one figure in several outfits, so the child, the
coach, the runners and the dancers look alike in every scene. Colours: assets/art/story/palette.md.

Run it again after editing, then render; do not edit the written SVGs.
"""
import os

ART = os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "assets", "art", "story")

P = {
    "outline": "#3a2a20", "skin": "#f2c29b", "cheek": "#f09a8a", "hair": "#6b3f22",
    "hairDark": "#2f2320", "cream": "#fff4dc", "red": "#e5533d", "blue": "#3f7fd9",
    "green": "#4fb35a", "yellow": "#f6c945", "pink": "#f08fb0", "purple": "#9b6bd9",
    "orange": "#ee8a3c", "wood": "#b07a45", "woodDark": "#7d5230", "metal": "#9aa3ad",
    "metalDark": "#5f6873", "glass": "#d8f0fb", "wall": "#f5ead6", "floor": "#e2c9a0",
    "sky": "#cfe8f6", "night": "#33264d", "curtain": "#b3324a",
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
