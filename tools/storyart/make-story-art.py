#!/usr/bin/env python3
"""Writes the art of the idiom stories as SVG sources under Assets/Res/Textures/:

  story/chengyu_banner<id>.svg     one banner per story of story.json: rice paper, distant ink hills
                                   and the story's motifs drawn with a few plain ink shapes
  Words/coll_word_<id><k>_S.svg    the k-th character of story <id> as a small chip (collection slots)
  BigWords/coll_word_<id><k>_L.svg the same chip large, for the scratch card
  Collection/*.svg                 the card body, its cover and frame, the reveal burst, slot
                                   backgrounds, stamps and the blank banner

  tools/storyart/make-story-art.py            # rewrite them from Assets/Res/Configs/story.json
The output depends only on story.json and this script; commit both together.
"""

import json
import math
import os
import random
import sys

ROOT = os.path.abspath(os.path.join(os.path.dirname(__file__), "..", ".."))
TEX = os.path.join(ROOT, "Assets", "Res", "Textures")

INK = "#2B2622"
WASH = "#8A7F72"
PAPER = "#F4ECD8"
PAPER_DEEP = "#EADFC4"
RED = "#C8372D"
GOLD = "#C9A04A"
GOLD_LIGHT = "#E8CD85"
FONT = "WenQuanYi Micro Hei"
# From the middle of a line of Chinese text down to its baseline, in font sizes (the renderer takes
# no dominant-baseline, so glyphs are placed by their baseline).
BASELINE = 0.34

W, H = 560, 200  # banner size; each chip stands for one upright quarter of it


def write(path, text):
    os.makedirs(os.path.dirname(path), exist_ok=True)
    with open(path, "w", encoding="utf-8") as f:
        f.write(text)


def svg(w, h, body, defs=""):
    d = f"<defs>{defs}</defs>" if defs else ""
    return (f'<svg xmlns="http://www.w3.org/2000/svg" width="{w}" height="{h}" viewBox="0 0 {w} {h}">'
            f"{d}{body}</svg>\n")


# ---- motifs: each draws into a box centred at (x, y) of height s, in ink ----

def g(x, y, s, inner, flip=False):
    k = s / 100.0
    fx = -k if flip else k
    return f'<g transform="translate({x:.1f} {y:.1f}) scale({fx:.3f} {k:.3f})">{inner}</g>'


def ink(d, w=5, color=INK, fill="none", op=1):
    return (f'<path d="{d}" fill="{fill}" stroke="{color}" stroke-width="{w}" stroke-linecap="round" '
            f'stroke-linejoin="round" opacity="{op}"/>')


def blot(d, color=INK, op=0.9):
    return f'<path d="{d}" fill="{color}" opacity="{op}"/>'


M = {}

M["stump"] = blot("M-22 40 L-18 -10 Q0 -18 18 -10 L24 40 Z", INK, 0.85) + ink("M-18 -10 Q0 -2 18 -10", 3, PAPER)
M["rabbit"] = (blot("M-30 30 Q-34 0 -6 -4 Q22 -6 26 22 Q28 36 10 36 L-24 36 Q-32 36 -30 30 Z", WASH, 0.9)
               + blot("M14 -4 Q30 -10 34 6 Q30 18 16 14 Z", WASH, 0.95)
               + blot("M18 -6 Q14 -40 24 -44 Q30 -30 24 -4 Z", WASH, 0.9)
               + f'<circle cx="27" cy="4" r="2.5" fill="{INK}"/>')
M["boat"] = blot("M-50 10 L50 10 Q40 34 0 34 Q-40 34 -50 10 Z", INK, 0.85) + ink("M0 10 L0 -40 M0 -36 L26 4", 4)
M["sword"] = ink("M-40 30 L36 -32", 6) + ink("M-30 10 L-14 30", 6, GOLD) + ink("M-46 36 L-38 28", 8, RED)
M["waves"] = ink("M-60 0 Q-45 -14 -30 0 T0 0 T30 0 T60 0", 4, WASH) + ink("M-50 18 Q-35 6 -20 18 T10 18 T40 18", 3, WASH, op=0.7)
M["snake"] = ink("M-50 20 Q-30 -20 -10 10 T30 0 Q44 -8 50 -20", 9) + f'<circle cx="50" cy="-22" r="7" fill="{INK}"/>'
M["foot"] = ink("M-8 -20 L-8 20 L12 24 M2 -20 L2 18", 5, RED)
M["cup"] = blot("M-24 -20 L24 -20 L16 24 L-16 24 Z", INK, 0.85) + ink("M-30 -26 L30 -26", 5, GOLD)
M["sheep"] = (blot("M-34 4 Q-38 -22 -10 -20 Q10 -34 30 -14 Q44 8 26 20 L-26 20 Q-40 18 -34 4 Z", PAPER_DEEP, 1)
              + ink("M-34 4 Q-38 -22 -10 -20 Q10 -34 30 -14 Q44 8 26 20 L-26 20 Q-40 18 -34 4 Z", 3, WASH)
              + ink("M-22 20 L-22 38 M16 20 L16 38", 5) + blot("M28 -16 Q44 -24 48 -8 Q42 4 30 0 Z", INK, 0.85))
M["fence"] = ink("M-50 30 L-50 -20 M-25 30 L-25 -20 M0 30 L0 -20 M25 30 L25 -20 M50 30 L50 -20 M-56 -6 L56 -6 M-56 16 L56 16", 4)
M["ear"] = ink("M10 -30 Q40 -30 40 0 Q40 24 16 34 Q6 38 8 24", 7) + ink("M14 -10 Q26 -8 22 6", 4)
M["bell"] = blot("M-26 24 Q-26 -26 0 -28 Q26 -26 26 24 Z", GOLD, 0.95) + ink("M-32 24 L32 24", 5) + f'<circle cx="0" cy="32" r="6" fill="{INK}"/>'
M["sprout"] = ink("M0 36 L0 -20", 5, "#4A6B3A") + blot("M0 -10 Q-30 -26 -34 -6 Q-18 4 0 -10 Z", "#6B8F4E") + blot("M0 -20 Q26 -40 34 -18 Q16 -8 0 -20 Z", "#6B8F4E")
M["hand"] = ink("M-20 40 L-14 0 Q-10 -20 0 -20 L6 -34 M0 -20 L14 -30 M4 -10 L20 -22", 5)
M["well"] = ink("M-40 -10 L40 -10 M-40 14 L40 14 M-20 -30 L-20 34 M20 -30 L20 34", 7)
M["frog"] = (blot("M-28 14 Q-30 -14 0 -16 Q30 -14 28 14 Q14 26 0 24 Q-14 26 -28 14 Z", "#5E7A4A")
             + f'<circle cx="-12" cy="-16" r="7" fill="{PAPER}" stroke="{INK}" stroke-width="3"/>'
             + f'<circle cx="12" cy="-16" r="7" fill="{PAPER}" stroke="{INK}" stroke-width="3"/>')
M["circle"] = f'<circle cx="0" cy="0" r="38" fill="none" stroke="{INK}" stroke-width="8" opacity="0.85"/>'
M["fox"] = (blot("M-30 20 Q-20 -10 10 -6 L24 -30 L28 -4 Q40 6 30 20 Z", "#B8743A")
            + blot("M-30 20 Q-60 10 -56 -20 Q-40 0 -26 8 Z", "#B8743A", 0.8))
M["tiger"] = (blot("M-44 16 Q-40 -18 0 -16 Q40 -18 44 16 L-44 16 Z", "#C98A2E")
              + ink("M-24 -14 L-20 10 M-4 -16 L0 12 M16 -14 L18 10", 5) + ink("M-44 16 L-44 34 M40 16 L40 34", 6))
M["spear"] = ink("M-44 40 L30 -34", 5) + blot("M30 -34 L46 -48 L38 -26 Z", INK)
M["shield"] = blot("M-24 -32 L24 -32 L24 6 Q24 30 0 40 Q-24 30 -24 6 Z", RED, 0.9) + ink("M0 -24 L0 30 M-16 -4 L16 -4", 3, GOLD_LIGHT)
M["dragon"] = ink("M-56 20 Q-36 -30 -10 0 T40 -10 Q52 -16 56 -34", 8, INK) + ink("M-40 -4 L-46 -16 M-20 0 L-24 -12 M0 4 L-2 -8 M20 -4 L20 -16", 3, RED)
M["bow"] = ink("M-10 -40 Q34 0 -10 40", 6) + ink("M-10 -40 L-10 40", 2) + ink("M-30 0 L34 0", 3, WASH)
M["horse"] = (blot("M-36 0 Q-30 -18 10 -14 L22 -34 Q36 -30 34 -16 L26 -6 Q28 10 20 12 L-30 12 Q-40 10 -36 0 Z", INK, 0.85)
              + ink("M-26 12 L-30 38 M-12 12 L-10 38 M10 12 L8 38 M20 12 L26 38", 5))
M["flute"] = ink("M-44 -26 L44 26", 9, "#9A7A3A") + ink("M-20 -12 L-19 -11 M0 0 L1 1 M20 12 L21 13", 6, INK)
M["eye"] = ink("M-40 0 Q0 -34 40 0 Q0 34 -40 0 Z", 5) + f'<circle cx="0" cy="0" r="12" fill="{RED}"/>'
M["ox"] = (blot("M-36 -4 Q-30 -22 20 -18 Q36 -20 40 -6 Q40 10 28 12 L-30 14 Q-40 10 -36 -4 Z", INK, 0.85)
           + ink("M26 -20 Q30 -36 44 -34 M34 -18 Q44 -30 54 -24", 4) + ink("M-26 14 L-26 36 M20 12 L20 36", 6))
M["qin"] = blot("M-56 -10 L56 -16 L56 4 L-56 10 Z", "#7A4A2A") + ink("M-50 -4 L50 -10 M-50 2 L50 -4", 1.5, GOLD_LIGHT) + ink("M-40 -30 Q-30 -40 -20 -30 M10 -36 Q18 -46 26 -36", 2.5, WASH)
M["mountain"] = blot("M-60 36 L-20 -30 L0 -6 L22 -40 L60 36 Z", INK, 0.8) + blot("M-20 -30 L-8 -10 L-26 -14 Z", PAPER, 0.7)
M["bird"] = ink("M-30 -4 Q-14 -22 0 0 Q14 -22 30 -4", 6) + f'<circle cx="0" cy="2" r="4" fill="{INK}"/>'
M["sea"] = ink("M-60 -10 Q-40 -28 -20 -10 T20 -10 T60 -10", 5, "#4F6E86") + ink("M-60 12 Q-40 -6 -20 12 T20 12 T60 12", 5, "#4F6E86") + ink("M-40 32 Q-20 14 0 32 T40 32", 4, "#4F6E86", op=0.7)
M["stone"] = blot("M-18 10 Q-20 -8 0 -10 Q20 -8 18 10 Q0 18 -18 10 Z", INK, 0.85)
M["sun"] = f'<circle cx="0" cy="0" r="30" fill="{RED}" opacity="0.9"/>' + ink("M-48 0 L-38 0 M38 0 L48 0 M0 -48 L0 -38 M-34 -34 L-27 -27 M34 -34 L27 -27", 4, RED)
M["runner"] = f'<circle cx="6" cy="-32" r="9" fill="{INK}"/>' + ink("M4 -22 L-4 8 M-4 8 L-22 34 M-4 8 L16 30 M2 -14 L24 -6 M2 -14 L-22 -20", 6)
M["gall"] = blot("M0 -30 Q22 -4 14 18 Q0 34 -14 18 Q-22 -4 0 -30 Z", "#4A6B3A") + ink("M0 -30 L0 -40", 3)
M["firewood"] = ink("M-44 20 L44 10 M-44 30 L44 22 M-40 8 L40 0", 7, "#6A4A2A")
M["jade"] = (f'<circle cx="0" cy="0" r="34" fill="#8FB59A"/><circle cx="0" cy="0" r="12" fill="{PAPER}"/>'
             + ink("M-24 -10 Q0 -30 24 -10", 2.5, "#5E8A6A"))
M["thorns"] = ink("M-40 30 L40 -30", 7, "#6A4A2A") + ink("M-20 15 L-28 4 M0 0 L8 -12 M20 -15 L12 -26 M-10 8 L-2 20", 3, "#6A4A2A")
M["kneel"] = f'<circle cx="-6" cy="-30" r="9" fill="{INK}"/>' + ink("M-6 -20 L-2 8 L24 12 L24 34 M-2 8 L-20 30 M-4 -12 L-26 0", 6)
M["hut"] = blot("M-44 0 L0 -36 L44 0 Z", "#A88A4A") + blot("M-34 0 L34 0 L34 34 L-34 34 Z", "#7A5A3A", 0.9) + blot("M-8 10 L8 10 L8 34 L-8 34 Z", INK)
M["cauldron"] = blot("M-34 -14 L34 -14 Q34 22 0 26 Q-34 22 -34 -14 Z", INK, 0.85) + ink("M-20 26 L-26 40 M20 26 L26 40 M-38 -20 L38 -20", 5)
M["crack"] = ink("M-10 -30 L4 -6 L-6 8 L8 30", 4, PAPER)
M["scroll"] = blot("M-40 -24 L40 -24 L40 24 L-40 24 Z", PAPER_DEEP) + ink("M-40 -24 L40 -24 L40 24 L-40 24 Z", 3, "#9A7A3A") + ink("M-28 -10 L28 -10 M-28 2 L20 2 M-28 14 L24 14", 3, WASH) + ink("M-46 -28 L-46 28 M46 -28 L46 28", 6, "#7A4A2A")
M["flag"] = ink("M-20 40 L-20 -40", 4) + blot("M-20 -40 L30 -30 L-20 -14 Z", RED)
M["walker"] = f'<circle cx="0" cy="-32" r="9" fill="{INK}"/>' + ink("M0 -22 L0 8 M0 8 L-14 36 M0 8 L14 36 M0 -14 L-18 0 M0 -14 L18 0", 6)
M["cart"] = ink("M-40 0 L30 0 L40 -16", 6, "#7A5A3A") + f'<circle cx="-20" cy="12" r="16" fill="none" stroke="{INK}" stroke-width="5"/><circle cx="14" cy="12" r="16" fill="none" stroke="{INK}" stroke-width="5"/>'
M["arrows"] = ink("M-50 -10 L40 -10 M30 -18 L40 -10 L30 -2", 4, RED) + ink("M50 14 L-40 14 M-30 6 L-40 14 L-30 22", 4, INK)
M["box"] = blot("M-34 -10 L34 -10 L34 26 L-34 26 Z", "#7A4A2A") + blot("M-38 -24 L38 -24 L34 -10 L-34 -10 Z", "#9A6A3A") + ink("M-34 8 L34 8", 2, GOLD_LIGHT)
M["pearl"] = f'<circle cx="0" cy="0" r="16" fill="#F8F2E8" stroke="{GOLD}" stroke-width="3"/><circle cx="-5" cy="-5" r="4" fill="#FFFFFF"/>'
M["brow"] = ink("M-34 -6 Q0 -26 34 -6", 6) + ink("M-28 16 Q-14 6 0 16 Q14 6 28 16", 4) + ink("M-6 -30 L6 -24", 3, RED)
M["lady"] = blot("M0 -36 Q14 -36 12 -20 Q10 -8 0 -8 Q-10 -8 -12 -20 Q-14 -36 0 -36 Z", INK) + blot("M-20 40 Q-18 -4 0 -6 Q18 -4 20 40 Z", RED, 0.85)
M["plum"] = (ink("M-50 30 Q-20 10 0 -4 T40 -30", 5, "#5A3A2A")
             + "".join(f'<circle cx="{x}" cy="{y}" r="9" fill="{RED}" opacity="0.9"/>' for x, y in [(-24, 12), (4, -8), (30, -24), (-6, 8)]))
M["rooster"] = (blot("M-24 20 Q-30 -6 -2 -10 Q12 -28 24 -16 Q30 -4 20 10 Q10 24 -24 20 Z", INK, 0.85)
                + blot("M12 -28 Q16 -40 22 -30 Q26 -40 30 -28 L24 -20 Z", RED) + blot("M-24 10 Q-46 -20 -40 -36 Q-30 -10 -14 0 Z", "#4F6E86", 0.85)
                + ink("M-6 20 L-8 38 M8 20 L10 38", 4))
M["dancer"] = f'<circle cx="0" cy="-34" r="8" fill="{INK}"/>' + ink("M0 -26 L2 6 L-16 36 M2 6 L22 30 M0 -18 L-30 -30 M0 -18 L26 -2", 6) + ink("M-30 -30 L-52 -44", 3, GOLD)
M["deer"] = (blot("M-30 4 Q-26 -12 14 -10 L22 -26 Q32 -22 30 -12 L26 -4 Q24 10 16 12 L-26 12 Q-34 10 -30 4 Z", "#B8743A")
             + ink("M-20 12 L-22 36 M12 12 L14 36", 5) + ink("M22 -26 L16 -44 M20 -38 L10 -42 M26 -26 L34 -44", 3, INK))
M["elephant"] = (blot("M-40 10 Q-42 -26 0 -28 Q36 -28 38 0 Q40 12 30 14 L-32 16 Q-42 16 -40 10 Z", WASH)
                 + ink("M34 -6 Q50 10 44 34", 8, WASH) + ink("M-26 16 L-26 38 M18 14 L18 38", 8, WASH))
M["hands"] = ink("M-40 -20 Q-30 0 -20 10 M-46 -4 L-30 8 M40 -20 Q30 0 20 10 M46 -4 L30 8", 5)
M["monkey"] = (f'<circle cx="0" cy="-16" r="16" fill="#8A5A3A"/><circle cx="0" cy="-12" r="9" fill="#D8B890"/>'
               + blot("M-16 -2 Q0 30 16 -2 Z", "#8A5A3A") + ink("M14 14 Q40 20 34 -6", 4, "#8A5A3A"))
M["acorns"] = "".join(f'<circle cx="{x}" cy="{y}" r="8" fill="#8A5A3A"/>' for x, y in [(-30, 20), (-10, 24), (10, 20), (30, 24)])
M["sky"] = ink("M-56 -10 Q-40 -30 -20 -14 Q-4 -34 16 -16 Q36 -30 52 -10", 5, WASH) + blot("M-30 20 L-20 4 L-10 20 Z", INK, 0.6) + blot("M10 28 L22 8 L34 28 Z", INK, 0.6)
M["worrier"] = f'<circle cx="0" cy="-30" r="9" fill="{INK}"/>' + ink("M0 -20 L0 10 M0 10 L-12 36 M0 10 L12 36 M0 -10 L-14 -30 M0 -10 L14 -30", 6)
M["oldhorse"] = M["horse"] + ink("M-36 0 Q-50 6 -52 20", 4)
M["road"] = ink("M-60 34 Q-20 10 0 0 T60 -34", 10, WASH, op=0.7) + ink("M-60 34 Q-20 10 0 0 T60 -34", 2, PAPER)
M["branch"] = ink("M-56 -20 Q-10 -4 56 -30", 6, "#5A3A2A") + ink("M-10 -12 L-4 -30 M20 -20 L30 -36", 3, "#5A3A2A")
M["deerHorse"] = M["deer"]
M["crown"] = blot("M-30 14 L-30 -16 L-16 0 L0 -24 L16 0 L30 -16 L30 14 Z", GOLD)
M["blind"] = f'<circle cx="0" cy="-30" r="9" fill="{INK}"/>' + ink("M0 -20 L0 10 M0 10 L-12 36 M0 10 L12 36 M0 -10 L26 -2", 6) + ink("M-8 -31 L8 -31", 3, PAPER)
M["moon"] = blot("M10 -34 Q-30 -30 -30 0 Q-26 32 10 34 Q-10 16 -10 0 Q-10 -20 10 -34 Z", GOLD_LIGHT)

STORIES = {
    1: ["stump", "rabbit", "sprout"],
    2: ["boat", "sword", "waves"],
    3: ["cup", "snake", "foot"],
    4: ["fence", "sheep", "hand"],
    5: ["ear", "bell", "hand"],
    6: ["sprout", "hand", "sprout"],
    7: ["well", "frog", "circle"],
    8: ["fox", "tiger", "mountain"],
    9: ["spear", "shield", "spear"],
    10: ["dragon", "walker", "moon"],
    11: ["bow", "cup", "snake"],
    12: ["mountain", "horse", "road"],
    13: ["flute", "flute", "flute"],
    14: ["dragon", "eye", "sky"],
    15: ["qin", "ox", "mountain"],
    16: ["mountain", "hand", "stone"],
    17: ["bird", "stone", "sea"],
    18: ["runner", "road", "sun"],
    19: ["firewood", "gall", "sword"],
    20: ["jade", "walker", "mountain"],
    21: ["thorns", "kneel", "hut"],
    22: ["hut", "walker", "walker"],
    23: ["cauldron", "boat", "waves"],
    24: ["scroll", "flag", "sword"],
    25: ["walker", "road", "walker"],
    26: ["cart", "arrows", "road"],
    27: ["box", "pearl", "hand"],
    28: ["lady", "brow", "plum"],
    29: ["plum", "walker", "sun"],
    30: ["rooster", "dancer", "moon"],
    31: ["deer", "crown", "horse"],
    32: ["elephant", "blind", "hands"],
    33: ["monkey", "acorns", "sun"],
    34: ["worrier", "sky", "moon"],
    35: ["oldhorse", "road", "mountain"],
    36: ["bow", "bird", "sky"],
}


def hills(rnd):
    out = []
    for layer, (op, base) in enumerate([(0.10, 120), (0.16, 145)]):
        d = f"M0 {H}"
        x = 0
        while x <= W:
            y = base + rnd.uniform(-26, 10) + layer * 6
            d += f" Q{x + 35:.0f} {y - 30:.0f} {x + 70:.0f} {y:.0f}"
            x += 70
        d += f" L{W} {H} Z"
        out.append(f'<path d="{d}" fill="{INK}" opacity="{op}"/>')
    return "".join(out)


def banner(story):
    sid = story["id"]
    rnd = random.Random(sid * 7919)
    defs = (f'<linearGradient id="p" x1="0" y1="0" x2="0" y2="1"><stop offset="0" stop-color="{PAPER}"/>'
            f'<stop offset="1" stop-color="{PAPER_DEEP}"/></linearGradient>')
    body = [f'<rect width="{W}" height="{H}" fill="url(#p)"/>']
    # Paper fibres.
    for _ in range(40):
        x, y = rnd.uniform(0, W), rnd.uniform(0, H)
        body.append(f'<line x1="{x:.0f}" y1="{y:.0f}" x2="{x + rnd.uniform(-14, 14):.0f}" y2="{y + rnd.uniform(-5, 5):.0f}" '
                    f'stroke="#B8A98A" stroke-width="0.8" opacity="0.18"/>')
    body.append(hills(rnd))
    # A vermilion sun or gold moon far off, left or right.
    sx = rnd.choice([70, 490])
    body.append(f'<circle cx="{sx}" cy="52" r="22" fill="{RED if sid % 2 else GOLD_LIGHT}" opacity="0.55"/>')
    body.append(f'<path d="M0 172 Q140 160 280 170 T560 166 L560 200 L0 200 Z" fill="{INK}" opacity="0.12"/>')
    motifs = STORIES.get(sid, ["mountain", "walker", "moon"])
    places = [(120, 118, 96), (285, 112, 120), (445, 118, 96)]
    for i, (name, (x, y, s)) in enumerate(zip(motifs, places)):
        body.append(g(x + rnd.uniform(-10, 10), y + rnd.uniform(-6, 6), s, M[name], flip=(i == 2 and rnd.random() < 0.5)))
    body.append(f'<rect x="3" y="3" width="{W - 6}" height="{H - 6}" fill="none" stroke="{GOLD}" stroke-width="3" rx="6"/>')
    return svg(W, H, "".join(body), defs)


def chip(char, size, large):
    s = size
    r = s * 0.1
    body = [f'<rect x="{s * 0.04:.1f}" y="{s * 0.04:.1f}" width="{s * 0.92:.1f}" height="{s * 0.92:.1f}" rx="{r:.1f}" '
            f'fill="#FBF6EA" stroke="{GOLD}" stroke-width="{s * 0.03:.1f}"/>']
    if large:
        body.append(f'<rect x="{s * 0.1:.1f}" y="{s * 0.1:.1f}" width="{s * 0.8:.1f}" height="{s * 0.8:.1f}" rx="{r * 0.6:.1f}" '
                    f'fill="none" stroke="{RED}" stroke-width="{s * 0.012:.1f}" stroke-dasharray="{s * 0.04:.1f} {s * 0.02:.1f}"/>')
        for cx, cy in [(0.1, 0.1), (0.9, 0.1), (0.1, 0.9), (0.9, 0.9)]:
            body.append(f'<circle cx="{s * cx:.1f}" cy="{s * cy:.1f}" r="{s * 0.025:.1f}" fill="{GOLD}"/>')
    fs = s * (0.56 if large else 0.62)
    body.append(f'<text x="{s / 2:.1f}" y="{s * 0.5 + fs * BASELINE:.1f}" font-family="{FONT}" font-size="{fs:.1f}" font-weight="bold" '
                f'fill="{INK}" stroke="{INK}" stroke-width="{s * 0.012:.1f}" text-anchor="middle">{char}</text>')
    return svg(s, s, "".join(body))


def collection_art():
    out = {}
    # The card body: rice paper with a vermilion border and gold corners.
    out["card_bg"] = svg(480, 560, (
        f'<rect x="4" y="4" width="472" height="552" rx="24" fill="{PAPER}" stroke="{RED}" stroke-width="8"/>'
        f'<rect x="22" y="22" width="436" height="516" rx="14" fill="none" stroke="{GOLD}" stroke-width="3"/>'
        + "".join(f'<path d="M{x} {y} l{dx} 0 M{x} {y} l0 {dy}" stroke="{GOLD}" stroke-width="6" stroke-linecap="round"/>'
                  for x, y, dx, dy in [(36, 36, 34, 34), (444, 36, -34, 34), (36, 524, 34, -34), (444, 524, -34, -34)])))
    # The cover: silvery ink wash with soft cloud scrolls.
    rnd = random.Random(625)
    clouds = "".join(
        f'<path d="M{x:.0f} {y:.0f} q14 -16 28 0 q14 -16 28 0" fill="none" stroke="#F2EEE6" stroke-width="4" '
        f'stroke-linecap="round" opacity="0.55"/>'
        for x, y in [(rnd.uniform(10, 330), rnd.uniform(20, 390)) for _ in range(22)])
    out["card_cover"] = svg(400, 400, (
        '<defs><linearGradient id="c" x1="0" y1="0" x2="1" y2="1"><stop offset="0" stop-color="#B9B4AC"/>'
        '<stop offset="0.5" stop-color="#A29C93"/><stop offset="1" stop-color="#8E887F"/></linearGradient></defs>'
        '<rect width="400" height="400" fill="url(#c)"/>' + clouds +
        f'<circle cx="200" cy="200" r="70" fill="none" stroke="#F2EEE6" stroke-width="3" opacity="0.5"/>'
        f'<path d="M170 200 l20 20 l40 -44" fill="none" stroke="#F2EEE6" stroke-width="0" />'))
    # The frame around the rubbing area (its middle stays clear).
    out["card_frame"] = svg(420, 420, (
        f'<rect x="3" y="3" width="414" height="414" rx="12" fill="none" stroke="{INK}" stroke-width="6"/>'
        f'<rect x="10" y="10" width="400" height="400" rx="8" fill="none" stroke="{GOLD}" stroke-width="2"/>'))
    # The reveal: gold rays and a ring.
    rays = "".join(
        f'<path d="M200 200 L{200 + 195 * math.cos(a - 0.07):.1f} {200 + 195 * math.sin(a - 0.07):.1f} '
        f'L{200 + 195 * math.cos(a + 0.07):.1f} {200 + 195 * math.sin(a + 0.07):.1f} Z" fill="url(#r)"/>'
        for a in [i * math.pi / 8 for i in range(16)])
    out["reveal_burst"] = svg(400, 400, (
        f'<defs><radialGradient id="r" cx="50%" cy="50%" r="50%"><stop offset="0.2" stop-color="{GOLD_LIGHT}" stop-opacity="0.9"/>'
        f'<stop offset="1" stop-color="{GOLD_LIGHT}" stop-opacity="0"/></radialGradient></defs>{rays}'
        f'<circle cx="200" cy="200" r="120" fill="none" stroke="{GOLD}" stroke-width="4" opacity="0.6"/>'))
    # Slot backgrounds: owned (gold rim on paper) and missing (dashed ink on grey).
    out["slot_open"] = svg(120, 120, f'<rect x="4" y="4" width="112" height="112" rx="14" fill="#FFF9EC" stroke="{GOLD}" stroke-width="5"/>')
    out["slot_close"] = svg(120, 120, f'<rect x="4" y="4" width="112" height="112" rx="14" fill="#E4DCCB" stroke="{WASH}" stroke-width="3" stroke-dasharray="10 6"/>')
    # Stamps: all collected (gold) and reward taken (vermilion seal).
    def stamp(color, text, fill_text):
        return svg(120, 120, (
            f'<g transform="rotate(-12 60 60)"><rect x="12" y="12" width="96" height="96" rx="10" fill="{color}" opacity="0.92"/>'
            f'<rect x="20" y="20" width="80" height="80" rx="6" fill="none" stroke="{fill_text}" stroke-width="3"/>'
            f'<text x="60" y="{60 + 30 * BASELINE:.1f}" font-family="{FONT}" font-size="30" font-weight="bold" fill="{fill_text}" '
            f'text-anchor="middle">{text}</text></g>'))
    out["stamp_collect"] = stamp(GOLD, "集齐", "#FFF6E6")
    out["stamp_reward"] = stamp(RED, "已领", "#FFF6E6")
    # The banner before any chip: blank paper, four dashed quarters and a faint hill.
    out["banner_blank"] = svg(W, H, (
        f'<rect width="{W}" height="{H}" fill="#E9E1CF"/>'
        f'<path d="M0 160 Q140 120 280 150 T560 140 L560 200 L0 200 Z" fill="{INK}" opacity="0.06"/>'
        + "".join(f'<line x1="{x}" y1="14" x2="{x}" y2="{H - 14}" stroke="{WASH}" stroke-width="2" stroke-dasharray="8 8" opacity="0.6"/>'
                  for x in (140, 280, 420))
        + "".join(f'<text x="{70 + 140 * i}" y="{100 + 44 * BASELINE:.1f}" font-family="{FONT}" font-size="44" fill="{WASH}" '
                  f'opacity="0.45" text-anchor="middle">?</text>' for i in range(4))
        + f'<rect x="3" y="3" width="{W - 6}" height="{H - 6}" fill="none" stroke="{GOLD}" stroke-width="3" rx="6" opacity="0.7"/>'))
    # The count badge behind "+N".
    out["count_badge"] = svg(56, 36, f'<rect x="2" y="2" width="52" height="32" rx="16" fill="{RED}" stroke="#FFF6E6" stroke-width="3"/>')
    # The rubbing hint: a brush tip.
    out["rub_hint"] = svg(96, 96, (
        f'<path d="M20 80 Q30 50 60 22 L74 36 Q46 64 20 80 Z" fill="{INK}" opacity="0.85"/>'
        f'<path d="M60 22 L70 12 L84 26 L74 36 Z" fill="{GOLD}"/>'))
    return out


def main():
    with open(os.path.join(ROOT, "Assets", "Res", "Configs", "story.json"), encoding="utf-8") as f:
        stories = json.load(f)
    for story in stories:
        sid = story["id"]
        write(os.path.join(TEX, "story", f"chengyu_banner{sid}.svg"), banner(story))
        for k, char in enumerate(story["word"], start=1):
            write(os.path.join(TEX, "Words", f"coll_word_{sid}{k}_S.svg"), chip(char, 96, False))
            write(os.path.join(TEX, "BigWords", f"coll_word_{sid}{k}_L.svg"), chip(char, 300, True))
    for name, text in collection_art().items():
        write(os.path.join(TEX, "Collection", f"{name}.svg"), text)
    print(f"wrote the art of {len(stories)} stories")


if __name__ == "__main__":
    sys.exit(main())
