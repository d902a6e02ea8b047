"""The nail art's repeated drawings, written as SVG sources under assets/art/nail_art/: the nail
shapes and every layer painted over them (base coat, polish, glitter, patterns, magnet stripes),
the decorations and the option tiles. Each layer picture of a shape has exactly that shape's
outline, so a painted layer never spills past the nail. Colours come from
assets/art/nail_art/palette.md. Called by make_nail_art_data.py; render the PNGs with
`python3 scripts/render_art.py nail_art`."""
import os
import random
import re

ART = os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "assets", "art", "nail_art")
OUTLINE = "#3a2a20"
NAIL = "#fbe4dc"
MOON = "#fff4ef"
BASE_COAT = "#ffbcd3"
TILE = "#fff6f0"

# Nail outlines in a 120 x 180 box, free edge up; coordinates only in x,y pairs so they scale.
SHAPE_PATHS = [
    # round
    "M14,64 C14,18 106,18 106,64 L106,160 Q106,172 94,172 L26,172 Q14,172 14,160 Z",
    # square
    "M14,24 Q14,12 26,12 L94,12 Q106,12 106,24 L106,160 Q106,172 94,172 L26,172 Q14,172 14,160 Z",
    # almond
    "M60,6 C84,22 106,52 106,86 L106,160 Q106,172 94,172 L26,172 Q14,172 14,160 L14,86 "
    "C14,52 36,22 60,6 Z",
    # coffin
    "M38,10 L82,10 L106,72 L106,160 Q106,172 94,172 L26,172 Q14,172 14,160 L14,72 Z",
    # stiletto
    "M60,4 C70,32 106,70 106,100 L106,160 Q106,172 94,172 L26,172 Q14,172 14,160 L14,100 "
    "C14,70 50,32 60,4 Z",
    # short squoval
    "M14,52 Q14,32 34,32 L86,32 Q106,32 106,52 L106,160 Q106,172 94,172 L26,172 Q14,172 14,160 Z",
]


def hexc(rgb):
    return "#%02x%02x%02x" % tuple(rgb)


def scaled(path, sx, sy):
    """The path with every x,y pair scaled."""
    def pair(m):
        return "%g,%g" % (round(float(m.group(1)) * sx, 2), round(float(m.group(2)) * sy, 2))
    return re.sub(r"(-?[0-9.]+),(-?[0-9.]+)", pair, path)


def write(path, w, h, body):
    full = os.path.join(ART, path + ".svg")
    os.makedirs(os.path.dirname(full), exist_ok=True)
    text = (f'<svg xmlns="http://www.w3.org/2000/svg" width="{w}" height="{h}" '
            f'viewBox="0 0 {w} {h}">\n{body}\n</svg>\n')
    old = None
    if os.path.exists(full):
        with open(full, encoding="utf-8") as f:
            old = f.read()
    # Unchanged sources keep their time, so the renderer leaves their pictures alone.
    if old != text:
        with open(full, "w", encoding="utf-8") as f:
            f.write(text)


class Nail:
    """One nail shape drawn into a w x h picture."""
    def __init__(self, shape, w, h):
        self.w, self.h = w, h
        self.sx, self.sy = w / 120, h / 180
        self.d = scaled(SHAPE_PATHS[shape], self.sx, self.sy)
        self.stroke = max(2, round(3.5 * self.sx, 1))

    def clip(self, cid="n"):
        return f'<defs><clipPath id="{cid}"><path d="{self.d}"/></clipPath></defs>'

    def outline(self):
        return (f'<path d="{self.d}" fill="none" stroke="{OUTLINE}" stroke-width="{self.stroke}" '
                f'stroke-linejoin="round"/>')

    def shine(self, opacity=0.6):
        # A highlight on the left, kept off the middle so the nail's colour reads there.
        x, y0, y1 = 30 * self.sx, 58 * self.sy, 100 * self.sy
        return (f'<path d="M{x:g},{y1:g} L{x:g},{y0:g}" stroke="#ffffff" stroke-opacity="{opacity}" '
                f'stroke-width="{7 * self.sx:g}" stroke-linecap="round" fill="none"/>')

    def xy(self, x, y):
        return x * self.sx, y * self.sy


def bare(n, cid="n"):
    mx, my = n.xy(60, 166)
    return (n.clip(cid) + f'<path d="{n.d}" fill="{NAIL}"/>'
            f'<g clip-path="url(#{cid})"><ellipse cx="{mx:g}" cy="{my:g}" rx="{34 * n.sx:g}" '
            f'ry="{22 * n.sy:g}" fill="{MOON}"/></g>' + n.shine(0.7) + n.outline())


# The layers fill the nail's shape without an outline of their own: the shape's outline, drawn
# under them and half outside the shape, stays in sight around every layer.
def polish(n, rgb):
    return f'<path d="{n.d}" fill="{hexc(rgb)}"/>' + n.shine()


def base_coat(n):
    return (f'<path d="{n.d}" fill="{BASE_COAT}"/>' + n.shine(0.8) +
            n.clip() + f'<g clip-path="url(#n)"><path d="M{n.w * 0.62:g},0 L{n.w:g},0 '
            f'L{n.w * 0.8:g},{n.h:g} L{n.w * 0.5:g},{n.h:g} Z" fill="#ffffff" fill-opacity="0.25"/></g>')


def sparkles(n, rgb, seed, count=9):
    rnd = random.Random(seed)
    out = []
    for _ in range(count):
        x, y = rnd.uniform(16, 104), rnd.uniform(14, 170)
        r = rnd.uniform(1.5, 3.5) * n.sx
        x, y = n.xy(x, y)
        fill = "#ffffff" if rnd.random() < 0.3 else hexc([min(255, c + 40) for c in rgb])
        out.append(f'<circle cx="{x:g}" cy="{y:g}" r="{r:g}" fill="{fill}"/>')
    for _ in range(2):
        x, y = n.xy(rnd.uniform(24, 96), rnd.uniform(30, 160))
        s = 6 * n.sx
        out.append(f'<path d="M{x:g},{y - s:g} L{x + s * 0.3:g},{y:g} L{x:g},{y + s:g} '
                   f'L{x - s * 0.3:g},{y:g} Z M{x - s:g},{y:g} L{x:g},{y - s * 0.3:g} L{x + s:g},{y:g} '
                   f'L{x:g},{y + s * 0.3:g} Z" fill="#ffffff"/>')
    return "".join(out)


def glitter(n, rgb, seed):
    return (n.clip() + f'<path d="{n.d}" fill="{hexc(rgb)}" fill-opacity="0.45"/>'
            f'<g clip-path="url(#n)">{sparkles(n, rgb, seed)}</g>')


def heart(x, y, s, fill, outline=True):
    line = f' stroke="{OUTLINE}" stroke-width="{max(1, s * 0.15):g}" stroke-linejoin="round"' if outline else ""
    return (f'<path d="M{x:g},{y + s * 0.9:g} C{x - s * 1.6:g},{y - s * 0.1:g} {x - s * 0.7:g},'
            f'{y - s * 1.1:g} {x:g},{y - s * 0.35:g} C{x + s * 0.7:g},{y - s * 1.1:g} {x + s * 1.6:g},'
            f'{y - s * 0.1:g} {x:g},{y + s * 0.9:g} Z" fill="{fill}"{line}/>')


def star(x, y, s, fill):
    import math
    pts = []
    for k in range(10):
        r = s if k % 2 == 0 else s * 0.45
        a = math.pi / 2 + k * math.pi / 5
        pts.append("%g,%g" % (round(x + r * math.cos(a), 2), round(y - r * math.sin(a), 2)))
    return (f'<polygon points="{" ".join(pts)}" fill="{fill}" stroke="{OUTLINE}" '
            f'stroke-width="{max(1, s * 0.12):g}" stroke-linejoin="round"/>')


def flower(x, y, s, fill, outline=True):
    line = f' stroke="{OUTLINE}" stroke-width="{max(1, s * 0.12):g}"' if outline else ""
    petals = "".join(f'<circle cx="{x + dx * s * 0.55:g}" cy="{y + dy * s * 0.55:g}" r="{s * 0.45:g}" '
                     f'fill="{fill}"{line}/>'
                     for dx, dy in ((0, -1), (0.95, -0.31), (0.59, 0.81), (-0.59, 0.81), (-0.95, -0.31)))
    return petals + f'<circle cx="{x:g}" cy="{y:g}" r="{s * 0.35:g}" fill="#f2c94c"{line}/>'



def gem(x, y, s, fill):
    return (f'<path d="M{x - s:g},{y - s * 0.3:g} L{x - s * 0.5:g},{y - s * 0.85:g} L{x + s * 0.5:g},'
            f'{y - s * 0.85:g} L{x + s:g},{y - s * 0.3:g} L{x:g},{y + s:g} Z" fill="{fill}" '
            f'stroke="{OUTLINE}" stroke-width="{max(1, s * 0.12):g}" stroke-linejoin="round"/>'
            f'<path d="M{x - s * 0.5:g},{y - s * 0.55:g} L{x - s * 0.1:g},{y - s * 0.55:g}" '
            f'stroke="#ffffff" stroke-width="{max(1, s * 0.14):g}" stroke-linecap="round"/>')


MOTIFS = [heart, star, flower, gem]


def pattern(n, rgb, kind):
    """Motifs over a clear nail: dots, stripes, hearts or flowers, cut to the nail's shape."""
    c = hexc(rgb)
    if kind == 0:
        body = "".join(f'<circle cx="{x * n.sx:g}" cy="{y * n.sy:g}" r="{9 * n.sx:g}" fill="{c}"/>'
                       for y in range(30, 180, 40) for x in range(((y // 40) % 2) * 22 + 30, 110, 44))
    elif kind == 1:
        body = "".join(f'<rect x="0" y="{y * n.sy:g}" width="{n.w:g}" height="{12 * n.sy:g}" fill="{c}"/>'
                       for y in range(24, 180, 32))
    elif kind == 2:
        body = "".join(heart(x * n.sx, y * n.sy, 11 * n.sx, c, outline=False)
                       for y in range(40, 180, 50) for x in range(((y // 50) % 2) * 22 + 36, 110, 46))
    else:
        body = "".join(flower(x * n.sx, y * n.sy, 13 * n.sx, c, outline=False)
                       for y in range(44, 180, 54) for x in range(((y // 54) % 2) * 24 + 36, 110, 48))
    return n.clip() + f'<g clip-path="url(#n)">{body}</g>'


def stripe(rgb):
    """A magnet's cat-eye stripe in a 240 x 360 picture: a band through a disc small enough to stay
    inside every nail shape at any angle."""
    c = hexc(rgb)
    return ('<defs><clipPath id="d"><circle cx="120" cy="180" r="44"/></clipPath></defs>'
            f'<g clip-path="url(#d)"><rect x="60" y="158" width="120" height="44" fill="{c}" '
            f'fill-opacity="0.6"/><rect x="60" y="172" width="120" height="16" fill="#ffffff" '
            f'fill-opacity="0.75"/></g>')


def tile(inner, selected_colour="#f9b7cc"):
    return (f'<rect x="3" y="3" width="94" height="94" rx="18" fill="{TILE}" stroke="{OUTLINE}" '
            f'stroke-width="3"/>{inner}')


def bottle(rgb):
    c = hexc(rgb)
    return (f'<rect x="38" y="12" width="24" height="26" rx="4" fill="{OUTLINE}"/>'
            f'<rect x="22" y="36" width="56" height="52" rx="14" fill="{c}" stroke="{OUTLINE}" '
            f'stroke-width="3"/><path d="M32,48 L32,74" stroke="#ffffff" stroke-opacity="0.7" '
            f'stroke-width="6" stroke-linecap="round"/>')


def write_all(palette, glitters, decos, lv3_polish, lv3_glitter):
    # The salon: four shapes at the canvas size, each with its layers.
    for s in range(4):
        n = Nail(s, 120, 180)
        write(f"nail_art/salon_shape_{s}", 120, 180, bare(n))
        write(f"nail_art/salon_diyou_{s}", 120, 180, base_coat(n))
        for i, rgb in enumerate(palette):
            write(f"nail_art/salon_yanse_{s}_{i}", 120, 180, polish(n, rgb))
            write(f"nail_art/salon_huawen_{s}_{i}", 120, 180, pattern(n, rgb, i % 4))
        for i, rgb in enumerate(glitters):
            write(f"nail_art/salon_liangfen_{s}_{i}", 120, 180, glitter(n, rgb, 10 * s + i))
    for i, rgb in enumerate(glitters):
        write(f"nail_art/salon_stripe_{i}", 240, 360, stripe(rgb))
    # Decorations, drawn at their close-up size.
    for d, rgb in enumerate(decos):
        write(f"nail_art/salon_deco_{d}", 80, 80, MOTIFS[d % 4](40, 42, 30, hexc(rgb)))
    # The option buttons' tile; each option shows its own picture on it.
    write("nail_art/tile", 100, 100, tile(""))
    # The makeover level: six shapes; the close-up shows them four times larger.
    for s in range(6):
        write(f"nail_art/lv3_shape_{s + 1}", 256, 384, bare(Nail(s, 256, 384)))
        n = Nail(s, 64, 96)
        write(f"nail_art/lv3_nail_{s + 1}", 64, 96, bare(n))
        for c, rgb in lv3_polish.items():
            write(f"nail_art/lv3_polish_{s + 1}_{c}", 64, 96, polish(n, rgb))
        for g, rgb in lv3_glitter.items():
            write(f"nail_art/lv3_glitter_{s + 1}_{g}", 64, 96, glitter(n, rgb, 50 + s))


# ---- hands, tools, buttons, rooms and people ---------------------------------------------------

SKIN = "#f4c9a8"
SKIN_SHADE = "#e3a882"


def hand(w, h, finger_xs, nail_y, nail_w, nail_h, palm_top, nail_shape=0):
    """A hand seen from above, fingers up, with a bare nail where each finger's nail sits."""
    fw = nail_w * 1.5
    parts = []
    for k, x in enumerate(finger_xs):
        top = nail_y - nail_h * 0.75
        # The thumb (first finger) leans out a little from the palm's side.
        parts.append(f'<rect x="{x - fw / 2:g}" y="{top:g}" width="{fw:g}" height="{palm_top - top + fw:g}" '
                     f'rx="{fw / 2:g}" fill="{SKIN}" stroke="{OUTLINE}" stroke-width="4"/>')
        parts.append(f'<path d="M{x - fw * 0.3:g},{nail_y + nail_h * 0.95:g} Q{x:g},{nail_y + nail_h * 1.1:g} '
                     f'{x + fw * 0.3:g},{nail_y + nail_h * 0.95:g}" stroke="{SKIN_SHADE}" stroke-width="4" '
                     f'fill="none" stroke-linecap="round"/>')
    x0, x1 = finger_xs[0] - fw * 0.7, finger_xs[-1] + fw * 0.7
    palm = (f'<rect x="{x0:g}" y="{palm_top:g}" width="{x1 - x0:g}" height="{h - palm_top + 40:g}" '
            f'rx="{fw * 0.8:g}" fill="{SKIN}" stroke="{OUTLINE}" stroke-width="4"/>')
    crease = (f'<path d="M{x0 + fw * 0.6:g},{palm_top + fw * 1.6:g} Q{(x0 + x1) / 2:g},{palm_top + fw * 2.2:g} '
              f'{x1 - fw * 0.6:g},{palm_top + fw * 1.6:g}" stroke="{SKIN_SHADE}" stroke-width="5" fill="none" '
              f'stroke-linecap="round"/>')
    nails = [nail_bed(x, nail_y, nail_w, nail_h) for x in finger_xs]
    return "".join(parts) + palm + crease + "".join(nails)


def nail_bed(x, y, nail_w, nail_h):
    """A bare nail small enough to lie inside every nail shape drawn over it."""
    sx, sy = nail_w / 120, nail_h / 180
    return (f'<rect x="{x + (22 - 60) * sx:g}" y="{y + (84 - 90) * sy:g}" width="{76 * sx:g}" '
            f'height="{84 * sy:g}" rx="{16 * sx:g}" fill="{NAIL}" stroke="{OUTLINE}" '
            f'stroke-width="{max(1.5, 2.5 * sx):g}"/>')


def finger(w, h, nail_x, nail_y, nail_w, nail_h):
    """One finger of the close-up, running down from behind its nail to the bottom edge."""
    fw = nail_w * 1.45
    top = nail_y - nail_h * 0.7
    return (f'<rect x="{nail_x - fw / 2:g}" y="{top:g}" width="{fw:g}" height="{h - top + fw:g}" '
            f'rx="{fw / 2:g}" fill="{SKIN}" stroke="{OUTLINE}" stroke-width="4"/>'
            f'<path d="M{nail_x - fw * 0.3:g},{nail_y + nail_h * 0.62:g} Q{nail_x:g},{nail_y + nail_h * 0.7:g} '
            f'{nail_x + fw * 0.3:g},{nail_y + nail_h * 0.62:g}" stroke="{SKIN_SHADE}" stroke-width="5" '
            f'fill="none" stroke-linecap="round"/>'
            f'<path d="M{nail_x - fw * 0.25:g},{nail_y + nail_h * 1.15:g} L{nail_x + fw * 0.25:g},'
            f'{nail_y + nail_h * 1.15:g}" stroke="{SKIN_SHADE}" stroke-width="5" stroke-linecap="round"/>'
            + nail_bed(nail_x, nail_y, nail_w, nail_h))


def salon_room(w=1920, h=1080):
    stripes = "".join(f'<rect x="{x}" y="0" width="60" height="{h * 0.62:g}" fill="#f9d3e0"/>'
                      for x in range(0, w, 160))
    bottles = "".join(
        f'<g transform="translate({x},{h * 0.62 - 190:g})"><rect x="14" y="0" width="22" height="24" '
        f'rx="4" fill="{OUTLINE}"/><rect x="0" y="22" width="50" height="58" rx="14" fill="{c}" '
        f'stroke="{OUTLINE}" stroke-width="4"/></g>'
        for x, c in zip(range(120, 620, 80), ["#e6283c", "#fac832", "#28aadc", "#dc50be", "#78c83c",
                                               "#8246d2", "#fa96be"]))
    mirror = (f'<ellipse cx="{w - 300}" cy="240" rx="130" ry="170" fill="#dff1fb" stroke="{OUTLINE}" '
              f'stroke-width="6"/><path d="M{w - 360},170 L{w - 300},110" stroke="#ffffff" stroke-width="14" '
              f'stroke-linecap="round"/>')
    return (f'<rect width="{w}" height="{h}" fill="#fde7ee"/>{stripes}'
            f'<rect x="80" y="{h * 0.62 - 110:g}" width="640" height="20" rx="6" fill="#c98e6e" '
            f'stroke="{OUTLINE}" stroke-width="4"/>{bottles}{mirror}'
            f'<rect x="0" y="{h * 0.62:g}" width="{w}" height="{h * 0.38:g}" fill="#c98e6e"/>'
            f'<rect x="0" y="{h * 0.62:g}" width="{w}" height="22" fill="#9c6a50"/>'
            f'<path d="M0,{h * 0.62:g} L{w},{h * 0.62:g}" stroke="{OUTLINE}" stroke-width="4"/>')


def story_room(w=1920, h=1080):
    frame = (f'<rect x="260" y="160" width="360" height="260" rx="10" fill="#bfe3f5" stroke="{OUTLINE}" '
             f'stroke-width="6"/><path d="M440,160 L440,420 M260,290 L620,290" stroke="{OUTLINE}" '
             f'stroke-width="6"/>')
    fireplace = (f'<rect x="{w / 2 - 220:g}" y="{h - 480:g}" width="440" height="340" fill="#a8775a" '
                 f'stroke="{OUTLINE}" stroke-width="6"/><rect x="{w / 2 - 150:g}" y="{h - 400:g}" width="300" '
                 f'height="260" fill="#3a2a20"/><rect x="{w / 2 - 260:g}" y="{h - 500:g}" width="520" height="40" '
                 f'rx="8" fill="#c98e6e" stroke="{OUTLINE}" stroke-width="6"/>')
    return (f'<rect width="{w}" height="{h}" fill="#e9d2b4"/>'
            f'<rect x="0" y="{h - 140:g}" width="{w}" height="140" fill="#b98a64"/>'
            f'<path d="M0,{h - 140:g} L{w},{h - 140:g}" stroke="{OUTLINE}" stroke-width="5"/>'
            f'{frame}<g transform="translate({w - 880},0)">{frame}</g>{fireplace}')


def fire(w=200, h=200):
    return (f'<path d="M30,190 C10,120 60,110 50,40 C90,80 100,30 110,10 C130,70 170,80 150,130 '
            f'C175,120 185,150 170,190 Z" fill="#ff7a1a" stroke="{OUTLINE}" stroke-width="4" '
            f'stroke-linejoin="round"/><path d="M70,190 C60,150 90,140 95,100 C115,130 140,150 130,190 Z" '
            f'fill="#f2c94c"/>')


def girl(dress, hair, w=200, h=500):
    """A girl standing: hair, a face with eyes and a smile, a dress, arms and legs."""
    return (f'<rect x="72" y="400" width="18" height="90" rx="8" fill="{SKIN}" stroke="{OUTLINE}" stroke-width="3"/>'
            f'<rect x="110" y="400" width="18" height="90" rx="8" fill="{SKIN}" stroke="{OUTLINE}" stroke-width="3"/>'
            f'<ellipse cx="80" cy="490" rx="20" ry="9" fill="{OUTLINE}"/>'
            f'<ellipse cx="120" cy="490" rx="20" ry="9" fill="{OUTLINE}"/>'
            f'<path d="M40,150 Q20,260 36,300" stroke="{OUTLINE}" stroke-width="20" stroke-linecap="round" fill="none"/>'
            f'<path d="M40,150 Q20,260 36,300" stroke="{SKIN}" stroke-width="13" stroke-linecap="round" fill="none"/>'
            f'<path d="M160,150 Q180,260 164,300" stroke="{OUTLINE}" stroke-width="20" stroke-linecap="round" fill="none"/>'
            f'<path d="M160,150 Q180,260 164,300" stroke="{SKIN}" stroke-width="13" stroke-linecap="round" fill="none"/>'
            f'<path d="M60,140 L140,140 L178,410 L22,410 Z" fill="{dress}" stroke="{OUTLINE}" stroke-width="4" '
            f'stroke-linejoin="round"/><path d="M40,300 L160,300" stroke="#ffffff" stroke-opacity="0.6" stroke-width="8"/>'
            f'<rect x="88" y="118" width="24" height="26" fill="{SKIN}" stroke="{OUTLINE}" stroke-width="3"/>'
            f'<path d="M34,96 C30,10 170,10 166,96 L172,200 L28,200 Z" fill="{hair}" stroke="{OUTLINE}" '
            f'stroke-width="4" stroke-linejoin="round"/>'
            f'<circle cx="100" cy="80" r="46" fill="{SKIN}" stroke="{OUTLINE}" stroke-width="4"/>'
            f'<path d="M54,70 C60,30 140,30 146,70 C120,50 80,50 54,70 Z" fill="{hair}" stroke="{OUTLINE}" stroke-width="3"/>'
            f'<circle cx="84" cy="82" r="6" fill="{OUTLINE}"/><circle cx="116" cy="82" r="6" fill="{OUTLINE}"/>'
            f'<circle cx="72" cy="98" r="7" fill="#f7a8b8" opacity="0.7"/><circle cx="128" cy="98" r="7" fill="#f7a8b8" opacity="0.7"/>'
            f'<path d="M86,102 Q100,116 114,102" stroke="{OUTLINE}" stroke-width="4" fill="none" stroke-linecap="round"/>')


def button(w, h, colour, icon):
    """A rounded button in `colour` with a white icon: check, cross, right, left, copy, reset, star."""
    cx, cy, s = w / 2, h / 2, min(w, h) * 0.3
    icons = {
        "check": f'<path d="M{cx - s:g},{cy:g} L{cx - s * 0.25:g},{cy + s * 0.7:g} L{cx + s:g},{cy - s * 0.7:g}" '
                 f'stroke="#ffffff" stroke-width="{s * 0.35:g}" fill="none" stroke-linecap="round" stroke-linejoin="round"/>',
        "cross": f'<path d="M{cx - s * 0.8:g},{cy - s * 0.8:g} L{cx + s * 0.8:g},{cy + s * 0.8:g} M{cx + s * 0.8:g},'
                 f'{cy - s * 0.8:g} L{cx - s * 0.8:g},{cy + s * 0.8:g}" stroke="#ffffff" stroke-width="{s * 0.35:g}" '
                 f'stroke-linecap="round"/>',
        "right": f'<path d="M{cx - s * 0.9:g},{cy:g} L{cx + s * 0.6:g},{cy:g} M{cx:g},{cy - s * 0.7:g} L{cx + s * 0.7:g},'
                 f'{cy:g} L{cx:g},{cy + s * 0.7:g}" stroke="#ffffff" stroke-width="{s * 0.35:g}" fill="none" '
                 f'stroke-linecap="round" stroke-linejoin="round"/>',
        "left": f'<path d="M{cx + s * 0.9:g},{cy:g} L{cx - s * 0.6:g},{cy:g} M{cx:g},{cy - s * 0.7:g} L{cx - s * 0.7:g},'
                f'{cy:g} L{cx:g},{cy + s * 0.7:g}" stroke="#ffffff" stroke-width="{s * 0.35:g}" fill="none" '
                f'stroke-linecap="round" stroke-linejoin="round"/>',
        "copy": f'<rect x="{cx - s:g}" y="{cy - s * 0.9:g}" width="{s * 1.2:g}" height="{s * 1.4:g}" rx="{s * 0.2:g}" '
                f'fill="none" stroke="#ffffff" stroke-width="{s * 0.25:g}"/><rect x="{cx - s * 0.2:g}" y="{cy - s * 0.5:g}" '
                f'width="{s * 1.2:g}" height="{s * 1.4:g}" rx="{s * 0.2:g}" fill="#ffffff"/>',
        "reset": f'<path d="M{cx + s * 0.8:g},{cy:g} A{s * 0.8:g},{s * 0.8:g} 0 1 1 {cx + s * 0.25:g},{cy - s * 0.75:g}" '
                 f'stroke="#ffffff" stroke-width="{s * 0.3:g}" fill="none" stroke-linecap="round"/>'
                 f'<path d="M{cx + s * 0.05:g},{cy - s * 1.15:g} L{cx + s * 0.6:g},{cy - s * 0.8:g} L{cx + s * 0.1:g},'
                 f'{cy - s * 0.35:g} Z" fill="#ffffff"/>',
        "star": star(cx, cy, s, "#ffffff"),
    }
    return (f'<rect x="3" y="3" width="{w - 6:g}" height="{h - 6:g}" rx="{min(w, h) * 0.3:g}" fill="{colour}" '
            f'stroke="{OUTLINE}" stroke-width="4"/>{icons[icon]}')


def brush(w, h, rgb):
    """A polish brush, cap up, its bristles' tip at the picture's middle where it paints."""
    c = hexc(rgb)
    return (f'<rect x="{w * 0.2:g}" y="4" width="{w * 0.6:g}" height="{h * 0.3:g}" rx="{w * 0.12:g}" fill="{OUTLINE}"/>'
            f'<path d="M{w * 0.3:g},{h * 0.14:g} L{w * 0.3:g},{h * 0.26:g}" stroke="#ffffff" stroke-opacity="0.5" '
            f'stroke-width="{w * 0.08:g}" stroke-linecap="round"/>'
            f'<rect x="{w * 0.42:g}" y="{h * 0.32:g}" width="{w * 0.16:g}" height="{h * 0.08:g}" fill="#c9ccd6" '
            f'stroke="{OUTLINE}" stroke-width="2"/>'
            f'<path d="M{w * 0.32:g},{h * 0.4:g} L{w * 0.68:g},{h * 0.4:g} L{w * 0.56:g},{h * 0.52:g} L{w * 0.44:g},'
            f'{h * 0.52:g} Z" fill="{c}" stroke="{OUTLINE}" stroke-width="3" stroke-linejoin="round"/>')


def remover(w=90, h=160):
    return (f'<rect x="30" y="6" width="30" height="34" rx="6" fill="#ffffff" stroke="{OUTLINE}" stroke-width="4"/>'
            f'<rect x="8" y="38" width="74" height="116" rx="18" fill="#c9e8f5" stroke="{OUTLINE}" stroke-width="4"/>'
            f'<rect x="16" y="80" width="58" height="40" rx="6" fill="#ffffff" stroke="{OUTLINE}" stroke-width="3"/>'
            f'<path d="M28,100 L62,100" stroke="#dc50be" stroke-width="6" stroke-linecap="round"/>'
            f'<path d="M20,52 L20,72" stroke="#ffffff" stroke-width="6" stroke-linecap="round"/>')


def magnet(rgb, w=180, h=180):
    c = hexc(rgb)
    return (f'<path d="M40,30 L40,100 A50,50 0 0 0 140,100 L140,30 L106,30 L106,100 A16,16 0 0 1 74,100 '
            f'L74,30 Z" fill="{c}" stroke="{OUTLINE}" stroke-width="6" stroke-linejoin="round"/>'
            f'<rect x="40" y="30" width="34" height="28" fill="#c9ccd6" stroke="{OUTLINE}" stroke-width="6"/>'
            f'<rect x="106" y="30" width="34" height="28" fill="#c9ccd6" stroke="{OUTLINE}" stroke-width="6"/>')


def turn_ring(w=360, h=360):
    return (f'<circle cx="180" cy="180" r="160" fill="none" stroke="#ffffff" stroke-width="22"/>'
            f'<path d="M180,20 A160,160 0 0 1 340,180" fill="none" stroke="#f2c94c" stroke-width="14" '
            f'stroke-linecap="round"/><path d="M340,150 L340,200 L300,178 Z" fill="#f2c94c" stroke="{OUTLINE}" '
            f'stroke-width="3"/><path d="M180,340 A160,160 0 0 1 20,180" fill="none" stroke="#f2c94c" '
            f'stroke-width="14" stroke-linecap="round"/><path d="M20,210 L20,160 L60,182 Z" fill="#f2c94c" '
            f'stroke="{OUTLINE}" stroke-width="3"/>')


def glow(w=300, h=300):
    return (f'<circle cx="150" cy="150" r="130" fill="#ffffff" fill-opacity="0.35" stroke="#ffffff" '
            f'stroke-opacity="0.8" stroke-width="10" stroke-dasharray="22 16"/>')


def smoke(w, h, seed):
    rnd = random.Random(seed)
    puffs = "".join(f'<circle cx="{rnd.uniform(90, w - 90):g}" cy="{rnd.uniform(90, h - 90):g}" '
                    f'r="{rnd.uniform(70, 90):g}" fill="#ebebf5"/>' for _ in range(6))
    return puffs


def clock(w=200, h=200):
    ticks = "".join(f'<rect x="97" y="22" width="6" height="16" fill="{OUTLINE}" transform="rotate({a} 100 100)"/>'
                    for a in range(0, 360, 30))
    return (f'<circle cx="100" cy="100" r="92" fill="#f2c94c" stroke="{OUTLINE}" stroke-width="4"/>'
            f'<circle cx="100" cy="100" r="76" fill="#ffffff" stroke="{OUTLINE}" stroke-width="3"/>{ticks}'
            f'<circle cx="100" cy="100" r="7" fill="{OUTLINE}"/>')


def tick_box(w=120, h=120):
    return (f'<rect x="4" y="4" width="{w - 8}" height="{h - 8}" rx="20" fill="#fff6f0" stroke="{OUTLINE}" '
            f'stroke-width="4"/>')


def tick(w=80, h=80):
    return (f'<path d="M12,42 L32,64 L68,16" stroke="{OUTLINE}" stroke-width="16" fill="none" '
            f'stroke-linecap="round" stroke-linejoin="round"/><path d="M12,42 L32,64 L68,16" stroke="#5cc97a" '
            f'stroke-width="9" fill="none" stroke-linecap="round" stroke-linejoin="round"/>')


def tab(w, h, icon_svg, size, top=False):
    """A tab button: a light pink tab with its icon (`size` px) on the left, or at the top middle;
    the label is a text beside or below it."""
    x, y = ((w - size) / 2, 4) if top else (8, (h - size) / 2)
    return (f'<rect x="3" y="3" width="{w - 6:g}" height="{h - 6:g}" rx="{h * 0.3:g}" fill="#ffd9e6" '
            f'stroke="{OUTLINE}" stroke-width="4"/><g transform="translate({x:g},{y:g}) '
            f'scale({size / 70:g})">{icon_svg}</g>')


def arrow_down(w=60, h=60):
    return (f'<path d="M30,54 L6,26 L20,26 L20,6 L40,6 L40,26 L54,26 Z" fill="#e8645a" stroke="{OUTLINE}" '
            f'stroke-width="4" stroke-linejoin="round"/>')


def ring(rgb_gem, w=60, h=30):
    return (f'<ellipse cx="30" cy="17" rx="24" ry="9" fill="none" stroke="{OUTLINE}" stroke-width="7"/>'
            f'<ellipse cx="30" cy="17" rx="24" ry="9" fill="none" stroke="#f2c94c" stroke-width="4"/>'
            + gem(30, 10, 8, rgb_gem))


def tattoo(kind, w=150, h=150):
    if kind == 0:  # a butterfly
        return (f'<path d="M75,75 C40,20 5,40 25,80 C5,110 45,130 75,85 C105,130 145,110 125,80 '
                f'C145,40 110,20 75,75 Z" fill="#5a3c9c" fill-opacity="0.85" stroke="{OUTLINE}" stroke-width="4"/>'
                f'<path d="M75,60 L75,110" stroke="{OUTLINE}" stroke-width="6" stroke-linecap="round"/>')
    return (f'<path d="M30,120 C60,100 90,100 120,120" stroke="#2e7d4f" stroke-width="6" fill="none"/>'
            + flower(75, 70, 40, "#c84a7a"))


def slider_handle(w=80, h=40):
    return (f'<rect x="3" y="3" width="{w - 6}" height="{h - 6}" rx="16" fill="#fa96be" stroke="{OUTLINE}" '
            f'stroke-width="4"/><path d="M30,12 L30,28 M40,12 L40,28 M50,12 L50,28" stroke="#ffffff" stroke-width="4"/>')


def slider_track(w=60, h=400):
    return (f'<rect x="20" y="4" width="20" height="{h - 8}" rx="10" fill="#ffd9e6" stroke="{OUTLINE}" '
            f'stroke-width="4"/><circle cx="30" cy="20" r="12" fill="#ffffff" stroke="{OUTLINE}" stroke-width="3"/>'
            f'<circle cx="30" cy="{h - 20}" r="6" fill="#ffffff" stroke="{OUTLINE}" stroke-width="3"/>')


def pointer_hand(w=60, h=60):
    return (f'<rect x="22" y="4" width="16" height="36" rx="8" fill="{SKIN}" stroke="{OUTLINE}" stroke-width="3"/>'
            f'<rect x="10" y="28" width="40" height="28" rx="12" fill="{SKIN}" stroke="{OUTLINE}" stroke-width="3"/>')


def dialogue_box(w=1300, h=200):
    return (f'<rect x="4" y="4" width="{w - 8}" height="{h - 8}" rx="40" fill="#fff8f0" stroke="{OUTLINE}" '
            f'stroke-width="5"/><path d="M{w - 90},{h - 60} L{w - 60},{h - 40} L{w - 90},{h - 20} Z" '
            f'fill="#e8645a"/>')


TAB_ICONS = {
    "shape": lambda: f'<g transform="translate(12,0)">{bare(Nail(0, 46, 70))}</g>',
    "base": lambda: f'<g transform="scale(0.7)">{bottle((255, 188, 211))}</g>',
    "colour": lambda: f'<g transform="scale(0.7)">{bottle((230, 40, 60))}</g>',
    "glitter": lambda: star(35, 35, 30, "#f0c83c"),
    "magnet": lambda: f'<g transform="scale(0.39)">{magnet((232, 100, 90))}</g>',
    "pattern": lambda: flower(35, 35, 26, "#dc50be"),
    "deco": lambda: gem(35, 38, 28, "#8cdcfa"),
    "tattoo": lambda: f'<g transform="scale(0.47)">{tattoo(0)}</g>',
    "ring": lambda: f'<g transform="translate(5,20)">{ring("#fa96be")}</g>',
    "sticker": lambda: heart(35, 38, 22, "#fa8cc8"),
}


def panel(w, h, fill="#fff8f0"):
    return (f'<rect x="4" y="4" width="{w - 8}" height="{h - 8}" rx="{min(w, h) * 0.12:g}" fill="{fill}" '
            f'stroke="{OUTLINE}" stroke-width="5"/>')


def glow_frame(w, h):
    return (f'<rect x="6" y="6" width="{w - 12}" height="{h - 12}" rx="{h * 0.3:g}" fill="none" '
            f'stroke="#fff3a0" stroke-width="10" stroke-opacity="0.9"/>')


def sequins(rgb):
    c = hexc(rgb)
    return "".join(f'<circle cx="{x}" cy="{y}" r="14" fill="{c}" stroke="{OUTLINE}" stroke-width="3"/>'
                   f'<circle cx="{x - 4}" cy="{y - 4}" r="4" fill="#ffffff"/>'
                   for x, y in ((34, 36), (66, 36), (50, 66)))
