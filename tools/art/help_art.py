#!/usr/bin/env python3
"""Writes the three pictures of the how-to-play pages (Textures/Tutorial/help_page<n>.svg): real
idioms of wordInfo.json on board tiles, the selected empty cell, the tile pool and the hint lamp.

Run from the repository root:  python3 tools/art/help_art.py
"""
import json
import os

ROOT = os.path.join(os.path.dirname(__file__), "..", "..")
RES = os.path.join(ROOT, "Assets", "Res")

INK = "#2B2622"
PAPER = "#F4ECD8"
TILE = "#FBF6EA"
TILE_EDGE = "#9C7A30"
POOL = "#FFF3D6"
POOL_EDGE = "#C9A04A"
RED = "#C8372D"
GOLD = "#C9A04A"
FONT = "WenQuanYi Micro Hei"
# From the middle of a line of Chinese text down to its baseline, in font sizes (the renderer
# places glyphs by their baseline).
BASELINE = 0.34
CELL = 64

# Two idioms crossing on 事 with the row's last cell picked (the first page), that cell filled
# from the pool (the second), and a hint filling a missing character (the third).
ACROSS = "心想事成"
DOWN = "万事如意"
MISSING = 3
POOL_CHARS = "花月成水山"
HINTED = "马到成功"


def write(path, text):
    with open(path, "w", encoding="utf-8") as f:
        f.write(text)


def page(body):
    return ('<svg xmlns="http://www.w3.org/2000/svg" width="440" height="360" viewBox="0 0 440 360">'
            f'<rect x="4" y="4" width="432" height="352" rx="20" fill="{PAPER}" stroke="{GOLD}" stroke-width="4"/>'
            + "".join(body) + "</svg>\n")


def tile(x, y, char="", fill=TILE, edge=TILE_EDGE, color=INK):
    out = f'<rect x="{x}" y="{y}" width="{CELL}" height="{CELL}" rx="8" fill="{fill}" stroke="{edge}" stroke-width="3"/>'
    if char:
        size = 40
        out += (f'<text x="{x + CELL / 2:.1f}" y="{y + CELL / 2 + size * BASELINE:.1f}" font-family="{FONT}" '
                f'font-size="{size}" font-weight="bold" fill="{color}" text-anchor="middle">{char}</text>')
    return out


def selected(x, y):
    return (tile(x, y, fill="#FFE9E2", edge=RED)
            + f'<rect x="{x - 4}" y="{y - 4}" width="{CELL + 8}" height="{CELL + 8}" rx="11" fill="none" '
            f'stroke="{RED}" stroke-width="3" stroke-dasharray="8 6"/>')


def hand(x, y, scale=1.0):
    return (f'<g transform="translate({x} {y}) scale({scale})"><path d="M10 0 Q16 0 16 8 L16 30 L34 32 Q42 34 40 44 L36 66 L8 66 '
            f'L0 40 Q-2 32 6 34 L8 36 L4 8 Q4 0 10 0 Z" fill="#FFF6E6" stroke="{INK}" stroke-width="3" '
            f'stroke-linejoin="round"/></g>')


def page_select():
    # The row at y 120 and the column at x 220 cross on the row's third cell.
    body = []
    for i, ch in enumerate(ACROSS):
        x = 76 + 72 * i
        body.append(selected(x, 120) if i == MISSING else tile(x, 120, ch))
    for i, ch in enumerate(DOWN):
        if i == 1:
            continue
        body.append(tile(220, 48 + 72 * i, ch))
    body.append(hand(318, 156))
    return page(body)


def page_fill():
    body = []
    for i, ch in enumerate(ACROSS):
        x = 76 + 72 * i
        body.append(selected(x, 70) if i == MISSING else tile(x, 70, ch))
    for i, ch in enumerate(POOL_CHARS):
        x = 40 + 72 * i
        body.append(tile(x, 250, ch, fill=POOL, edge=POOL_EDGE))
    # from the pool's missing character up to the selected cell
    body.append(f'<path d="M216 244 Q224 176 316 144" fill="none" stroke="{RED}" stroke-width="4" '
                f'stroke-dasharray="10 7" stroke-linecap="round"/>')
    body.append(f'<path d="M300 138 L318 143 L308 158" fill="none" stroke="{RED}" stroke-width="4" '
                f'stroke-linecap="round" stroke-linejoin="round"/>')
    body.append(hand(210, 298, 0.8))
    return page(body)


def page_hint():
    body = []
    for i, ch in enumerate(HINTED):
        x = 76 + 72 * i
        if i == 2:
            body.append(tile(x, 80, ch, fill="#FFF1C9", edge=GOLD, color=RED))
        else:
            body.append(tile(x, 80, ch))
    # the lamp's light reaching the hinted cell
    body.append(f'<path d="M252 196 L236 152 M260 196 L260 152 M268 196 L284 152" stroke="{GOLD}" stroke-width="5" '
                f'stroke-linecap="round" stroke-opacity="0.8"/>')
    body.append(f'<circle cx="260" cy="238" r="40" fill="{GOLD}" stroke="#9C7A30" stroke-width="4"/>')
    body.append(f'<path d="M246 234 Q246 212 260 212 Q274 212 274 234 Q274 242 268 248 L268 256 L252 256 L252 248 '
                f'Q246 242 246 234 Z" fill="#FFF6D6" stroke="{INK}" stroke-width="3" stroke-linejoin="round"/>')
    body.append(f'<path d="M253 262 H267" stroke="{INK}" stroke-width="3" stroke-linecap="round"/>')
    body.append(hand(272, 246))
    return page(body)


def main():
    with open(os.path.join(RES, "Configs", "wordInfo.json"), encoding="utf-8") as f:
        known = json.load(f)
    for idiom in (ACROSS, DOWN, HINTED):
        if idiom not in known:
            raise SystemExit(f"{idiom} is not in wordInfo.json")
    if ACROSS[2] != DOWN[1] or POOL_CHARS[2] != ACROSS[MISSING]:
        raise SystemExit("the pictures' idioms no longer cross on the pool's character")
    out = os.path.join(RES, "Textures", "Tutorial")
    write(os.path.join(out, "help_page1.svg"), page_select())
    write(os.path.join(out, "help_page2.svg"), page_fill())
    write(os.path.join(out, "help_page3.svg"), page_hint())


if __name__ == "__main__":
    main()
