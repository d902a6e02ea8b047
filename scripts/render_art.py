#!/usr/bin/env python3
"""Renders the game's drawings to the pictures the scenes load.

Each drawing is an SVG file under assets/art/<game>/; the folders below <game>/ mirror
assets/resources/, so assets/art/<game>/<path>.svg becomes assets/resources/<path>.png, at the
size the SVG's own width and height give in pixels (the size the scene shows it at). The PNGs are
committed: building and testing the game needs no renderer, only this script does
(rsvg-convert, Debian's librsvg2-bin, installed by `bash scripts/deps.sh art`).

Usage: python3 scripts/render_art.py [--all] [game ...]
Without --all only drawings newer than their picture are rendered again.
"""
import os
import re
import subprocess
import sys

HERE = os.path.dirname(os.path.abspath(__file__))
ART = os.path.join(HERE, "..", "assets", "art")
RESOURCES = os.path.join(HERE, "..", "assets", "resources")


def size_of(svg_path):
    with open(svg_path, encoding="utf-8") as f:
        head = f.read(4096)
    tag = re.search(r"<svg\b[^>]*>", head, re.S)
    if not tag:
        raise SystemExit(f"{svg_path}: no <svg> element")
    dims = []
    for name in ("width", "height"):
        m = re.search(r'\b%s="([0-9.]+)(px)?"' % name, tag.group(0))
        if not m:
            raise SystemExit(f"{svg_path}: the <svg> element needs a {name} in pixels")
        dims.append(int(round(float(m.group(1)))))
    return dims


def render(svg_path, png_path):
    w, h = size_of(svg_path)
    os.makedirs(os.path.dirname(png_path), exist_ok=True)
    subprocess.run(["rsvg-convert", "-w", str(w), "-h", str(h), "-o", png_path, svg_path], check=True)


def main(argv):
    everything = "--all" in argv
    games = [a for a in argv if not a.startswith("--")]
    subprocess.run(["bash", os.path.join(HERE, "deps.sh"), "art"], check=True)
    done = 0
    for game in sorted(os.listdir(ART)) if os.path.isdir(ART) else []:
        if games and game not in games:
            continue
        root = os.path.join(ART, game)
        for folder, _, files in os.walk(root):
            for name in sorted(files):
                if not name.endswith(".svg"):
                    continue
                svg = os.path.join(folder, name)
                rel = os.path.relpath(svg, root)[: -len(".svg")] + ".png"
                png = os.path.join(RESOURCES, rel)
                if not everything and os.path.exists(png) and os.path.getmtime(png) >= os.path.getmtime(svg):
                    continue
                render(svg, png)
                done += 1
    print(f"rendered {done} picture(s)")


if __name__ == "__main__":
    main(sys.argv[1:])
