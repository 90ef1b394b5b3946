#!/usr/bin/env python3
"""Writes the home screen's rank figures (Textures/Home/Heroes/hero_<rank>.svg, one per title of
stage.json's rank ladder) and the art of the rank, house and figure upgrade effects.

Each rank has its own hat, robe, badge and held object, so that a rank-up shows at a glance:
the pupil's hair buns, the scholar's caps, the graduate's flower, then the winged hats of office
with the badge's bird and the belt growing finer up to the grand secretary's gold.

Run from the repository root:  python3 tools/art/rank_art.py
"""
import math
import os

ROOT = os.path.join(os.path.dirname(__file__), "..", "..")
TEX = os.path.join(ROOT, "Assets", "Res", "Textures")

INK = "#2B2622"
PAPER = "#FBF6EA"
SKIN = "#F1D9B5"
RED = "#C8372D"
GOLD = "#C9A04A"
GOLD_LIGHT = "#E8CD85"
JADE = "#8FC1A0"
WHITE_BEARD = "#ECE6DA"

# Per rank: robe, its trim, the hat, the badge on the chest, the belt, the held object, the beard.
RANKS = {
    1: dict(robe="#9DB4C0", trim="#6F8A97", hat="buns", badge=None, belt="cord", prop="primer", beard=None),
    2: dict(robe="#5B86B0", trim="#2B2622", hat="square", badge=None, belt="sash", prop="fan", beard=None),
    3: dict(robe="#3E7F73", trim="#2B2622", hat="ribbons", badge=None, belt="pendant", prop="scroll", beard=None),
    4: dict(robe="#6E8C3A", trim="#3F5220", hat="flowercap", badge=None, belt="sash_red", prop="list", beard="moustache"),
    5: dict(robe="#B8322A", trim="#7A1F1A", hat="laureate", badge="silk", belt="sash_gold", prop="none", beard="moustache"),
    6: dict(robe="#4E7D63", trim="#2F4D3C", hat="shortwing", badge="duck", belt="horn", prop="brush", beard="moustache"),
    7: dict(robe="#3F5A7A", trim="#2A3D54", hat="wing", badge="quail", belt="horn", prop="seal", beard="goatee"),
    8: dict(robe="#2F6E8E", trim="#1F4A60", hat="wing_band", badge="egret", belt="silver", prop="tablet_wood", beard="goatee"),
    9: dict(robe="#8E2B25", trim="#5E1C18", hat="wing_round", badge="goose", belt="gold", prop="document", beard="goatee"),
    10: dict(robe="#A3362E", trim="#6B231E", hat="wing_jewel", badge="peacock", belt="gold", prop="token", beard="full"),
    11: dict(robe="#B0452A", trim="#73291A", hat="wing_buttons", badge="pheasant", belt="gold_clouds", prop="ledger", beard="full"),
    12: dict(robe="#7A2E5A", trim="#4E1C3A", hat="tall", badge="pheasant", belt="jade", prop="edict", beard="long"),
    13: dict(robe="#B02A22", trim="#6E1914", hat="wing_gold", badge="crane", belt="jade", prop="tablet_ivory", beard="long_grey"),
    14: dict(robe="#9E1F1A", trim="#C9A04A", hat="grand", badge="crane_gold", belt="jade_gold", prop="ruyi", beard="long_white"),
}


def write(path, text):
    os.makedirs(os.path.dirname(path), exist_ok=True)
    with open(path, "w", encoding="utf-8") as f:
        f.write(text)


def svg(w, h, body):
    return (f'<svg xmlns="http://www.w3.org/2000/svg" width="{w}" height="{h}" viewBox="0 0 {w} {h}">\n'
            + "\n".join(body) + "\n</svg>\n")


def stroke(w=3):
    return f'stroke="{INK}" stroke-width="{w}" stroke-linejoin="round"'


# --- the body ---------------------------------------------------------------------------------

def robe(r):
    c, trim = r["robe"], r["trim"]
    out = [
        f'<path d="M64 120 Q110 104 156 120 L182 282 Q110 296 38 282 Z" fill="{c}" {stroke()}/>',
        # the hem's border, the mark of a formal robe
        f'<path d="M41 266 Q110 280 179 266 L182 282 Q110 296 38 282 Z" fill="{trim}"/>',
        f'<path d="M66 124 Q34 170 40 226 L78 222 Q76 180 90 150 Z" fill="{c}" {stroke()}/>',
        f'<path d="M154 124 Q186 170 180 226 L142 222 Q144 180 130 150 Z" fill="{c}" {stroke()}/>',
        # cuffs
        f'<path d="M40 226 L78 222 L77 210 L40 213 Z" fill="{trim}" {stroke(2)}/>',
        f'<path d="M180 226 L142 222 L143 210 L180 213 Z" fill="{trim}" {stroke(2)}/>',
        f'<path d="M41 266 Q110 280 179 266" fill="none" {stroke(2.5)}/>',
    ]
    if r["hat"] == "buns":
        # a pupil's short jacket over trousers
        out[1] = f'<path d="M50 216 Q110 230 170 216 L172 228 Q110 242 48 228 Z" fill="{trim}"/>'
        out.append(f'<path d="M60 230 Q110 242 160 230 L166 282 Q110 292 54 282 Z" fill="#5E6E78" {stroke()}/>')
        out.append(f'<path d="M110 240 V288" {stroke(2.5)}/>')
    if r["belt"] == "gold_clouds" or r["hat"] == "grand":
        out += cloud_hem(GOLD_LIGHT if r["hat"] != "grand" else "#7A1F1A")
    out.append(f'<rect x="100" y="150" width="20" height="74" rx="4" fill="{PAPER}" {stroke(2.5)}/>')
    out.append(f'<path d="M90 118 L110 146 L130 118" fill="none" stroke="{PAPER}" stroke-width="6"/>')
    out.append(f'<path d="M90 118 L110 146 L130 118" fill="none" {stroke(2)}/>')
    return out


def cloud_hem(color):
    curls = []
    for i, x in enumerate(range(50, 160, 24)):
        y = 262 + (2 if i % 2 else 0)
        curls.append(f'<path d="M{x} {y} q6 -10 12 0 q6 -10 12 0" fill="none" stroke="{color}" stroke-width="3" stroke-linecap="round"/>')
    return curls


def belt(kind):
    if kind == "cord":
        return [f'<path d="M62 214 Q110 224 158 214" fill="none" stroke="#6E5A44" stroke-width="5" stroke-linecap="round"/>']
    if kind in ("sash", "sash_red", "sash_gold"):
        color = {"sash": INK, "sash_red": RED, "sash_gold": GOLD}[kind]
        return [f'<path d="M58 236 Q110 248 162 236" fill="none" stroke="{color}" stroke-width="9" stroke-linecap="round"/>',
                f'<path d="M92 242 L84 274 M100 244 L98 276" stroke="{color}" stroke-width="5" stroke-linecap="round"/>']
    if kind == "pendant":
        return [f'<path d="M58 236 Q110 248 162 236" fill="none" stroke="#6E5A44" stroke-width="7" stroke-linecap="round"/>',
                f'<path d="M80 242 V262" stroke="{RED}" stroke-width="2"/>',
                f'<circle cx="80" cy="268" r="7" fill="{JADE}" {stroke(2)}/><circle cx="80" cy="268" r="2.5" fill="{PAPER}"/>',
                f'<path d="M77 276 L75 288 M80 276 V290 M83 276 L85 288" stroke="{RED}" stroke-width="2"/>']
    # The hooped belt of office, from horn to silver, gold and jade.
    plate = {"horn": "#8C6A4A", "silver": "#CFCFCF", "gold": GOLD, "gold_clouds": GOLD,
             "jade": JADE, "jade_gold": JADE}[kind]
    edge = GOLD if kind in ("jade_gold",) else INK
    out = [f'<path d="M52 232 Q110 252 168 232 L170 244 Q110 264 50 244 Z" fill="{INK}" stroke="{edge}" stroke-width="2.5"/>']
    for x in (62, 80, 140, 158):
        y = 242 + (4 if x in (80, 140) else 0)
        out.append(f'<rect x="{x - 6}" y="{y - 5}" width="12" height="10" rx="2" fill="{plate}" stroke="{edge}" stroke-width="1.5"/>')
    return out


BIRDS = {
    # A few ink strokes of each badge's bird, drawn in the square's middle (110, 190).
    "duck": '<path d="M96 196 Q104 182 116 190 Q122 186 124 180 L128 184 Q124 198 108 200 Z" fill="#C8372D"/>'
            '<circle cx="124" cy="182" r="2" fill="#2B2622"/>',
    "quail": '<ellipse cx="110" cy="192" rx="14" ry="9" fill="#A8743A"/><circle cx="122" cy="184" r="5" fill="#A8743A"/>'
             '<path d="M126 184 L131 186 L126 187 Z" fill="#2B2622"/>',
    "egret": '<path d="M98 200 Q106 180 118 184 Q124 172 120 166 Q128 170 126 180 L134 178 L126 184 Q124 200 98 200 Z" fill="#FFFFFF" stroke="#2B2622" stroke-width="1.2"/>',
    "goose": '<path d="M94 196 Q110 176 126 190 L134 186 L128 194 Q112 204 94 196 Z" fill="#6E5A44"/>'
             '<path d="M100 194 Q108 186 116 192" stroke="#F4ECD8" stroke-width="2" fill="none"/>',
    "peacock": '<path d="M110 200 Q88 190 92 172 Q104 178 110 200 Q116 178 128 172 Q132 190 110 200 Z" fill="#2F7F73"/>'
               '<circle cx="96" cy="178" r="3" fill="#C9A04A"/><circle cx="124" cy="178" r="3" fill="#C9A04A"/>'
               '<circle cx="110" cy="182" r="5" fill="#3F5A7A"/>',
    "pheasant": '<path d="M92 198 Q104 184 118 188 L130 176 L124 190 Q116 202 92 198 Z" fill="#C9A04A"/>'
                '<path d="M118 188 Q126 196 136 204" stroke="#C8372D" stroke-width="3" fill="none"/>'
                '<circle cx="127" cy="178" r="2" fill="#C8372D"/>',
    "crane": '<path d="M94 194 Q104 180 118 188 L126 172 Q128 168 131 170 L121 190 Q114 202 94 194 Z" fill="#FFFFFF" stroke="#2B2622" stroke-width="1.2"/>'
             '<circle cx="129" cy="169" r="3" fill="#C8372D"/><path d="M96 194 Q100 200 108 198" stroke="#2B2622" stroke-width="3" fill="none"/>',
}


def badge(kind):
    if kind is None:
        return []
    if kind == "silk":
        # the new graduate's red silk draped over the chest, knotted in a big flower
        return [f'<path d="M66 130 Q110 176 156 214" fill="none" stroke="{RED}" stroke-width="14" stroke-linecap="round"/>',
                f'<path d="M66 130 Q110 176 156 214" fill="none" stroke="#8E2B25" stroke-width="2" stroke-dasharray="6 8"/>']
    bird = BIRDS[kind.replace("_gold", "")]
    frame = GOLD if kind.endswith("_gold") else GOLD_LIGHT
    out = [f'<rect x="84" y="166" width="52" height="48" rx="3" fill="#F4ECD8" stroke="{frame}" stroke-width="4"/>',
           f'<rect x="84" y="166" width="52" height="48" rx="3" fill="none" {stroke(1.5)}/>',
           f'<path d="M88 208 q5 -5 10 0 q5 -5 10 0 q5 -5 10 0 q5 -5 10 0 q4 -4 8 0" fill="none" stroke="#56718F" stroke-width="1.8"/>',
           bird]
    if kind.endswith("_gold"):
        out.append(f'<circle cx="96" cy="174" r="3" fill="{RED}"/>')
    return out


def silk_flower():
    petals = "".join(f'<ellipse cx="{156 + 9 * math.cos(a):.1f}" cy="{214 + 9 * math.sin(a):.1f}" rx="8" ry="6" '
                     f'transform="rotate({math.degrees(a):.0f} {156 + 9 * math.cos(a):.1f} {214 + 9 * math.sin(a):.1f})" fill="{RED}" {stroke(1.5)}/>'
                     for a in [i * math.pi / 3 for i in range(6)])
    return [petals, f'<circle cx="156" cy="214" r="6" fill="{GOLD_LIGHT}" {stroke(1.5)}/>']


# --- what the hands hold ------------------------------------------------------------------------

def hands():
    return [f'<circle cx="100" cy="214" r="10" fill="{SKIN}" {stroke(2.5)}/>',
            f'<circle cx="120" cy="214" r="10" fill="{SKIN}" {stroke(2.5)}/>']


def held(kind):
    """Drawn over the folded hands; the hands come first."""
    if kind == "none":
        return hands()
    if kind == "primer":
        return hands()[:0] + [
            f'<rect x="84" y="186" width="52" height="36" rx="2" fill="#3F5A7A" {stroke(2.5)}/>',
            f'<rect x="88" y="190" width="14" height="26" fill="{PAPER}" {stroke(1)}/>',
            f'<path d="M128 188 V220 M132 188 V220" stroke="{PAPER}" stroke-width="1.5"/>'] + hands()
    if kind == "fan":
        return hands() + [
            f'<path d="M124 212 L150 170 Q170 186 172 210 Z" fill="{PAPER}" {stroke(2)}/>',
            f'<path d="M124 212 L156 176 M124 212 L164 188 M124 212 L170 200" stroke="{GOLD}" stroke-width="1.5"/>',
            f'<path d="M150 190 q6 -6 10 2" fill="none" stroke="#56718F" stroke-width="2"/>']
    if kind == "scroll":
        return [f'<rect x="80" y="196" width="60" height="14" rx="7" fill="{PAPER}" {stroke(2.5)}/>',
                f'<rect x="74" y="194" width="8" height="18" rx="3" fill="#8C6A24" {stroke(1.5)}/>',
                f'<rect x="138" y="194" width="8" height="18" rx="3" fill="#8C6A24" {stroke(1.5)}/>'] + hands()
    if kind == "list":
        # the list of names, rolled, tied in red
        return [f'<rect x="104" y="160" width="14" height="58" rx="6" fill="{PAPER}" {stroke(2.5)}/>',
                f'<rect x="104" y="176" width="14" height="5" fill="{RED}"/>'] + hands()
    if kind == "brush":
        return hands() + [
            f'<rect x="126" y="170" width="5" height="44" fill="#8C6A24" {stroke(1)} transform="rotate(20 128 200)"/>',
            f'<path d="M133 166 Q138 152 131 146 Q124 154 128 166 Z" fill="{INK}" transform="rotate(20 128 200)"/>',
            f'<rect x="70" y="192" width="30" height="30" rx="2" fill="#3E5C4E" {stroke(2)}/>',
            f'<rect x="74" y="196" width="8" height="22" fill="{PAPER}"/>']
    if kind == "seal":
        # the county's seal in its yellow wrap
        return [f'<rect x="88" y="176" width="44" height="36" rx="4" fill="#E8B84A" {stroke(2.5)}/>',
                f'<path d="M88 186 L110 196 L132 186" fill="none" {stroke(2)}/>',
                f'<path d="M108 196 l-6 12 M112 196 l6 12" stroke="{RED}" stroke-width="3"/>',
                f'<rect x="104" y="166" width="12" height="12" rx="2" fill="{RED}" {stroke(1.5)}/>'] + hands()
    if kind in ("tablet_wood", "tablet_ivory"):
        color = "#B98548" if kind == "tablet_wood" else "#F3EBD6"
        return [f'<path d="M104 142 Q110 136 116 142 L118 214 L102 214 Z" fill="{color}" {stroke(2.5)}/>'] + hands()
    if kind == "document":
        return [f'<rect x="88" y="172" width="44" height="40" fill="{PAPER}" {stroke(2.5)}/>',
                f'<path d="M94 182 H126 M94 190 H126 M94 198 H116" stroke="{INK}" stroke-width="1.5"/>',
                f'<rect x="114" y="194" width="12" height="12" fill="none" stroke="{RED}" stroke-width="2.5"/>'] + hands()
    if kind == "token":
        # the commission's warrant plaque with its red tassel
        return hands() + [
            f'<path d="M150 150 L176 150 L176 188 L163 198 L150 188 Z" fill="{GOLD_LIGHT}" {stroke(2.5)}/>',
            f'<rect x="157" y="158" width="12" height="20" fill="{RED}"/>',
            f'<path d="M163 198 V214" stroke="{RED}" stroke-width="3"/><circle cx="163" cy="216" r="3" fill="{RED}"/>',
            f'<path d="M128 210 L152 190" stroke="{INK}" stroke-width="3"/>']
    if kind == "ledger":
        # the treasurer's bound ledger
        return [f'<rect x="84" y="170" width="52" height="42" rx="2" fill="{GOLD}" {stroke(2.5)}/>',
                f'<rect x="84" y="170" width="9" height="42" fill="#8C6A24" {stroke(1.5)}/>',
                f'<rect x="100" y="176" width="28" height="12" fill="{PAPER}" {stroke(1)}/>',
                f'<path d="M104 180 H124 M104 184 H118" stroke="{INK}" stroke-width="1.2"/>'] + hands()
    if kind == "edict":
        # the yellow edict of a governor, held open
        return [f'<rect x="74" y="176" width="72" height="34" fill="#F3D36B" {stroke(2.5)}/>',
                f'<rect x="68" y="172" width="8" height="42" rx="3" fill="#8C6A24" {stroke(1.5)}/>',
                f'<rect x="144" y="172" width="8" height="42" rx="3" fill="#8C6A24" {stroke(1.5)}/>',
                f'<path d="M84 184 q8 -6 16 0 q8 6 16 0 q8 -6 16 0" fill="none" stroke="{GOLD}" stroke-width="2"/>',
                f'<path d="M84 198 q8 -6 16 0 q8 6 16 0 q8 -6 16 0" fill="none" stroke="{GOLD}" stroke-width="2"/>'] + hands()
    if kind == "ruyi":
        return hands() + [
            f'<path d="M120 214 Q136 180 140 140" fill="none" stroke="{JADE}" stroke-width="8" stroke-linecap="round"/>',
            f'<path d="M120 214 Q136 180 140 140" fill="none" {stroke(1.5)}/>',
            f'<path d="M132 142 Q128 124 142 124 Q156 126 150 140 Q146 150 138 146 Z" fill="{JADE}" {stroke(2)}/>',
            f'<circle cx="141" cy="134" r="3" fill="{RED}"/>',
            f'<path d="M124 204 q-8 8 -4 20" fill="none" stroke="{RED}" stroke-width="3"/>']
    raise ValueError(kind)


# --- the head -----------------------------------------------------------------------------------

def face(beard):
    out = [f'<circle cx="110" cy="82" r="34" fill="{SKIN}" {stroke()}/>',
           f'<circle cx="98" cy="84" r="3.2" fill="{INK}"/><circle cx="122" cy="84" r="3.2" fill="{INK}"/>',
           f'<circle cx="92" cy="94" r="5" fill="{RED}" fill-opacity="0.25"/><circle cx="128" cy="94" r="5" fill="{RED}" fill-opacity="0.25"/>']
    if beard in (None, "moustache", "goatee"):
        out.append(f'<path d="M102 98 Q110 104 118 98" fill="none" stroke="{INK}" stroke-width="2.5" stroke-linecap="round"/>')
    if beard in ("moustache", "goatee", "full"):
        out.append(f'<path d="M110 96 Q100 94 94 100 M110 96 Q120 94 126 100" fill="none" stroke="{INK}" stroke-width="2.5" stroke-linecap="round"/>')
    if beard == "goatee":
        out.append(f'<path d="M104 106 Q110 122 116 106" fill="{INK}" fill-opacity="0.85"/>')
    if beard == "full":
        out.append(f'<path d="M92 100 Q110 140 128 100 Q120 108 110 106 Q100 108 92 100 Z" fill="{INK}"/>')
    if beard in ("long", "long_grey", "long_white"):
        color = {"long": INK, "long_grey": "#8A8580", "long_white": WHITE_BEARD}[beard]
        out.append(f'<path d="M90 98 Q92 150 110 168 Q128 150 130 98 Q120 108 110 106 Q100 108 90 98 Z" fill="{color}" {stroke(2)}/>')
        out.append(f'<path d="M110 98 Q98 94 88 102 M110 98 Q122 94 132 102" fill="none" stroke="{color}" stroke-width="4" stroke-linecap="round"/>')
        if beard == "long_white":
            out.append(f'<path d="M94 76 Q98 72 102 76 M118 76 Q122 72 126 76" fill="none" stroke="{WHITE_BEARD}" stroke-width="3" stroke-linecap="round"/>')
    return out


def winged_hat(wing, extra):
    """The black gauze hat of office: a round crown, a raised back and two wings."""
    out = []
    if wing == "short":
        out += [f'<ellipse cx="60" cy="58" rx="16" ry="9" fill="{INK}"/>', f'<ellipse cx="160" cy="58" rx="16" ry="9" fill="{INK}"/>',
                f'<rect x="58" y="55" width="104" height="6" rx="3" fill="{INK}"/>']
    elif wing == "round":
        out += [f'<rect x="34" y="53" width="152" height="6" rx="3" fill="{INK}"/>',
                f'<ellipse cx="32" cy="56" rx="12" ry="10" fill="{INK}"/>', f'<ellipse cx="188" cy="56" rx="12" ry="10" fill="{INK}"/>']
    else:
        out += [f'<rect x="22" y="52" width="58" height="7" rx="3.5" fill="{INK}"/>',
                f'<rect x="140" y="52" width="58" height="7" rx="3.5" fill="{INK}"/>']
    out += [f'<rect x="80" y="40" width="60" height="32" rx="8" fill="{INK}"/>',
            f'<rect x="92" y="28" width="36" height="20" rx="8" fill="{INK}"/>']
    if "band" in extra:
        out.append(f'<rect x="80" y="60" width="60" height="5" fill="{GOLD}"/>')
    if "jewel" in extra:
        out.append(f'<circle cx="110" cy="56" r="6" fill="{RED}" stroke="{GOLD}" stroke-width="2"/>')
    if "buttons" in extra:
        out += [f'<circle cx="96" cy="58" r="3.5" fill="{GOLD}"/>', f'<circle cx="124" cy="58" r="3.5" fill="{GOLD}"/>',
                f'<rect x="80" y="60" width="60" height="4" fill="{GOLD}"/>']
    if "gold_wings" in extra:
        out += [f'<rect x="22" y="52" width="58" height="7" rx="3.5" fill="none" stroke="{GOLD}" stroke-width="2"/>',
                f'<rect x="140" y="52" width="58" height="7" rx="3.5" fill="none" stroke="{GOLD}" stroke-width="2"/>',
                f'<circle cx="110" cy="32" r="5" fill="{GOLD}" {stroke(1.5)}/>']
    if "grand" in extra:
        out += [f'<rect x="22" y="52" width="58" height="7" rx="3.5" fill="none" stroke="{GOLD_LIGHT}" stroke-width="2"/>',
                f'<rect x="140" y="52" width="58" height="7" rx="3.5" fill="none" stroke="{GOLD_LIGHT}" stroke-width="2"/>',
                f'<path d="M84 66 Q110 58 136 66" fill="none" stroke="{GOLD}" stroke-width="4"/>',
                f'<path d="M98 28 L110 10 L122 28 Z" fill="{GOLD}" {stroke(2)}/>',
                f'<circle cx="110" cy="12" r="5" fill="#F8F1E0" stroke="{GOLD}" stroke-width="2"/>',
                f'<circle cx="110" cy="40" r="6" fill="{RED}" stroke="{GOLD}" stroke-width="2"/>']
    return out


def hat(kind):
    if kind == "buns":
        return [f'<path d="M78 72 Q80 44 110 44 Q140 44 142 72 Q126 58 110 60 Q94 58 78 72 Z" fill="{INK}"/>',
                f'<circle cx="80" cy="46" r="13" fill="{INK}"/><circle cx="140" cy="46" r="13" fill="{INK}"/>',
                f'<path d="M70 52 L64 64 M90 52 L96 62" stroke="{RED}" stroke-width="3" stroke-linecap="round"/>',
                f'<path d="M130 52 L124 62 M150 52 L156 64" stroke="{RED}" stroke-width="3" stroke-linecap="round"/>']
    if kind == "square":
        # the scholar's soft square cap, its cloth falling behind
        return [f'<path d="M76 70 L80 36 L140 36 L144 70 Q110 60 76 70 Z" fill="{INK}"/>',
                f'<path d="M80 36 L110 46 L140 36" fill="none" stroke="#4A4440" stroke-width="2"/>',
                f'<path d="M142 60 Q156 74 154 100 L146 98 Q146 78 138 66 Z" fill="{INK}"/>']
    if kind == "ribbons":
        return [f'<path d="M76 70 Q76 38 110 36 Q144 38 144 70 Q110 60 76 70 Z" fill="{INK}"/>',
                f'<rect x="76" y="62" width="68" height="8" rx="3" fill="#4A4440"/>',
                f'<path d="M138 66 Q166 84 160 126" fill="none" stroke="{INK}" stroke-width="6" stroke-linecap="round"/>',
                f'<path d="M82 66 Q56 84 60 126" fill="none" stroke="{INK}" stroke-width="6" stroke-linecap="round"/>']
    if kind == "flowercap":
        # a tall cap with upturned flaps and a gold spray of flowers
        return [f'<path d="M80 70 L84 30 Q110 20 136 30 L140 70 Q110 60 80 70 Z" fill="{INK}"/>',
                f'<path d="M84 44 Q66 36 62 20 Q78 26 88 38 Z" fill="{INK}"/>',
                f'<path d="M136 44 Q154 36 158 20 Q142 26 132 38 Z" fill="{INK}"/>',
                f'<path d="M130 34 L146 8" stroke="{GOLD}" stroke-width="2.5"/>',
                f'<circle cx="146" cy="8" r="5" fill="{GOLD_LIGHT}" {stroke(1.5)}/><circle cx="140" cy="16" r="4" fill="{GOLD_LIGHT}" {stroke(1.5)}/>']
    if kind == "laureate":
        # the new graduate's hat with the palace flowers on both sides
        out = winged_hat("short", "")
        for x, d in ((76, -1), (144, 1)):
            out += [f'<path d="M{x} 44 Q{x + 14 * d} 24 {x + 22 * d} 18" fill="none" stroke="#4E7D63" stroke-width="3"/>',
                    f'<circle cx="{x + 22 * d}" cy="18" r="8" fill="{RED}" {stroke(2)}/>',
                    f'<circle cx="{x + 22 * d}" cy="18" r="3" fill="{GOLD_LIGHT}"/>',
                    f'<circle cx="{x + 12 * d}" cy="30" r="5" fill="#E88FA0" {stroke(1.5)}/>']
        return out
    if kind == "shortwing":
        return winged_hat("short", "")
    if kind == "wing":
        return winged_hat("long", "")
    if kind == "wing_band":
        return winged_hat("long", "band")
    if kind == "wing_round":
        return winged_hat("round", "band")
    if kind == "wing_jewel":
        return winged_hat("long", "band jewel")
    if kind == "wing_buttons":
        return winged_hat("round", "buttons jewel")
    if kind == "tall":
        # a taller crown with a jade front and a red crest
        return winged_hat("long", "") + [
            f'<rect x="86" y="18" width="48" height="30" rx="10" fill="{INK}"/>',
            f'<rect x="102" y="46" width="16" height="14" rx="3" fill="{JADE}" {stroke(1.5)}/>',
            f'<path d="M100 20 Q110 2 120 20" fill="{RED}" {stroke(1.5)}/>',
            f'<rect x="80" y="62" width="60" height="4" fill="{GOLD}"/>']
    if kind == "wing_gold":
        return winged_hat("long", "band gold_wings")
    if kind == "grand":
        return winged_hat("long", "grand")
    raise ValueError(kind)


def figure(rank):
    r = RANKS[rank]
    body = [f'<ellipse cx="110" cy="288" rx="78" ry="10" fill="{INK}" fill-opacity="0.16"/>']
    parts = robe(r) + belt(r["belt"]) + badge(r["badge"])
    if r["badge"] == "silk":
        parts += silk_flower()
    parts += held(r["prop"]) + face(r["beard"]) + hat(r["hat"])
    if rank == 1:
        # a pupil stands a head shorter than the graduates
        body.append('<g transform="translate(110 290) scale(0.86) translate(-110 -290)">')
        body += parts
        body.append("</g>")
    else:
        body += parts
    return svg(220, 300, body)


# --- the upgrade effects ------------------------------------------------------------------------

def rays(cx, cy, inner, outer, count, color, opacity, width):
    out = []
    for i in range(count):
        a = 2 * math.pi * i / count
        h = width / 2 / outer
        p = [(cx + inner * math.cos(a), cy + inner * math.sin(a)),
             (cx + outer * math.cos(a - h), cy + outer * math.sin(a - h)),
             (cx + outer * math.cos(a + h), cy + outer * math.sin(a + h))]
        out.append('<path d="M{:.1f} {:.1f} L{:.1f} {:.1f} L{:.1f} {:.1f} Z" fill="{}" fill-opacity="{}"/>'.format(
            *p[0], *p[1], *p[2], color, opacity))
    return out


def sparkle(x, y, s, color=GOLD_LIGHT):
    return (f'<path d="M{x} {y - s} Q{x + s * 0.18} {y - s * 0.18} {x + s} {y} Q{x + s * 0.18} {y + s * 0.18} {x} {y + s} '
            f'Q{x - s * 0.18} {y + s * 0.18} {x - s} {y} Q{x - s * 0.18} {y - s * 0.18} {x} {y - s} Z" fill="{color}" '
            f'stroke="{GOLD}" stroke-width="1"/>')


def rank_glow():
    # Gold rays behind the new figure, a ring of light and sparkles; no band or bar that could
    # lie over the labels around the figure.
    body = ['<defs><radialGradient id="g" cx="0.5" cy="0.5" r="0.5">'
            f'<stop offset="0" stop-color="#FFF3C4" stop-opacity="0.5"/><stop offset="0.55" stop-color="{GOLD_LIGHT}" stop-opacity="0.3"/>'
            f'<stop offset="1" stop-color="{GOLD_LIGHT}" stop-opacity="0"/></radialGradient></defs>',
            '<circle cx="160" cy="160" r="158" fill="url(#g)"/>']
    # the rays start outside the figure's middle, so the new figure shows through
    body += rays(160, 160, 70, 156, 16, GOLD_LIGHT, 0.5, 30)
    body += rays(160, 160, 64, 120, 16, "#FFF3C4", 0.55, 12)
    body.append(f'<circle cx="160" cy="160" r="92" fill="none" stroke="{GOLD}" stroke-width="4" stroke-opacity="0.8"/>')
    body.append(f'<circle cx="160" cy="160" r="102" fill="none" stroke="{RED}" stroke-width="2" stroke-opacity="0.6" stroke-dasharray="3 9"/>')
    for i, (dx, dy, s) in enumerate([(-96, -70, 14), (100, -82, 11), (-112, 36, 9), (108, 52, 15), (-40, -124, 8), (52, 118, 10),
                                     (0, -134, 12), (-70, 106, 8)]):
        body.append(sparkle(160 + dx, 160 + dy, s))
    return svg(320, 320, body)


def house_sparkle():
    # Gold dust over the new house and a soft glow at its feet; the top and bottom stay clear.
    body = ['<defs><radialGradient id="g" cx="0.5" cy="0.7" r="0.6">'
            f'<stop offset="0" stop-color="#FFF3C4" stop-opacity="0.85"/><stop offset="1" stop-color="{GOLD_LIGHT}" stop-opacity="0"/>'
            '</radialGradient></defs>',
            '<ellipse cx="200" cy="170" rx="196" ry="86" fill="url(#g)"/>']
    for dx, dy, s in [(-150, -70, 16), (140, -84, 13), (-90, -104, 10), (80, -40, 18), (-170, 20, 11), (170, 10, 14),
                      (20, -110, 12), (-30, -20, 9), (110, 60, 10), (-120, 70, 12), (50, 90, 8), (0, 40, 7)]:
        body.append(sparkle(200 + dx, 130 + dy, s))
    for dx, dy in [(-60, -60), (40, -70), (-130, -30), (150, -40), (10, 0), (-80, 40), (90, 30)]:
        body.append(f'<circle cx="{200 + dx}" cy="{130 + dy}" r="3" fill="#FFF3C4" stroke="{GOLD}" stroke-width="1"/>')
    return svg(400, 260, body)


def figure_ring():
    # A ring of light at the figure's feet, seen from above, with a few rising sparks.
    body = ['<defs><radialGradient id="g" cx="0.5" cy="0.5" r="0.5">'
            f'<stop offset="0" stop-color="#FFF3C4" stop-opacity="0.9"/><stop offset="0.7" stop-color="{GOLD_LIGHT}" stop-opacity="0.5"/>'
            f'<stop offset="1" stop-color="{GOLD_LIGHT}" stop-opacity="0"/></radialGradient></defs>',
            '<ellipse cx="120" cy="52" rx="116" ry="26" fill="url(#g)"/>',
            f'<ellipse cx="120" cy="52" rx="96" ry="18" fill="none" stroke="{GOLD}" stroke-width="3"/>',
            f'<ellipse cx="120" cy="52" rx="74" ry="12" fill="none" stroke="#FFF3C4" stroke-width="2"/>']
    for x, y, s in [(40, 28, 8), (196, 22, 9), (90, 14, 6), (150, 10, 7)]:
        body.append(sparkle(x, y, s))
    return svg(240, 80, body)


def main():
    for rank in RANKS:
        write(os.path.join(TEX, "Home", "Heroes", f"hero_{rank}.svg"), figure(rank))
    write(os.path.join(TEX, "Home", "rank_glow.svg"), rank_glow())
    write(os.path.join(TEX, "Home", "house_sparkle.svg"), house_sparkle())
    write(os.path.join(TEX, "Home", "figure_ring.svg"), figure_ring())


if __name__ == "__main__":
    main()
