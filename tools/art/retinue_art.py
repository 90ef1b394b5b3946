#!/usr/bin/env python3
"""Writes the retainers' art: a full figure and a portrait per retainer of wife.json, their window
files, and the pictures of the marriage draw, the reward popup and the retinue strip.

Run from the repository root:  python3 tools/art/retinue_art.py
Then format the window files:  build/tools/prefabfmt/prefabfmt Assets/Res/UI
"""
import json
import os

ROOT = os.path.join(os.path.dirname(__file__), "..", "..")
RES = os.path.join(ROOT, "Assets", "Res")

INK = "#2B2622"
PAPER = "#F4ECD8"
VERMILION = "#C8372D"
GOLD = "#C9A04A"
SKIN = "#F2D7B6"

# Robe colours by page of the handbook: scholars, music and painting, crafts, guards, wanderers.
GROUP_ROBES = {
    1: ["#3F5A7A", "#56718F", "#2F4863"],
    2: ["#4E7D63", "#5F8F74", "#3C6650"],
    3: ["#A8743A", "#B98548", "#8E612F"],
    4: ["#8E2B25", "#A3362E", "#6F211C"],
    5: ["#6B4A7A", "#7D5B8C", "#563B63"],
}
ELDERS = {1, 18, 24, 27}
BEARDS = {1, 18, 24}

# What each retainer holds.
PROPS = {
    1: "book", 2: "fan", 3: "book", 4: "inkstone", 5: "abacus", 6: "book", 7: "brush",
    8: "qin", 9: "flute", 10: "brush", 11: "scroll", 12: "pipa", 13: "goboard", 14: "ribbon",
    15: "ladle", 16: "ledger", 17: "flower", 18: "gourd", 19: "hoop", 20: "hammer", 21: "teapot",
    22: "staff", 23: "sword", 24: "spear", 25: "sword", 26: "clapper", 27: "lantern", 28: "lantern",
}


def prop_svg(kind, robe):
    """The held object, drawn around the right hand at (120, 170)."""
    if kind == "book":
        return ('<rect x="104" y="150" width="34" height="42" rx="3" fill="#3E5C4E" stroke="#2B2622" stroke-width="2"/>'
                '<rect x="109" y="156" width="10" height="28" fill="#F4ECD8"/>')
    if kind == "fan":
        return ('<path d="M120 176 L96 140 Q120 128 144 140 Z" fill="#F8F1E0" stroke="#2B2622" stroke-width="2"/>'
                '<path d="M120 176 L108 136 M120 176 L120 133 M120 176 L132 136" stroke="#C8372D" stroke-width="1.5"/>')
    if kind == "inkstone":
        return ('<ellipse cx="121" cy="176" rx="18" ry="10" fill="#3A3430" stroke="#2B2622" stroke-width="2"/>'
                '<ellipse cx="121" cy="174" rx="10" ry="5" fill="#14110F"/>')
    if kind == "abacus":
        beads = "".join(f'<circle cx="{106 + 7 * i}" cy="{166 + 10 * (i % 2)}" r="3.2" fill="#C8372D"/>' for i in range(5))
        return ('<rect x="100" y="156" width="42" height="30" rx="3" fill="none" stroke="#6B4423" stroke-width="3"/>'
                '<path d="M100 166 H142 M100 176 H142" stroke="#6B4423" stroke-width="1.5"/>' + beads)
    if kind == "brush":
        return ('<rect x="118" y="124" width="5" height="52" fill="#8C6A24" transform="rotate(18 120 150)"/>'
                '<path d="M126 174 Q131 188 122 192 Q118 182 126 174 Z" fill="#2B2622" transform="rotate(18 120 150)"/>')
    if kind == "qin":
        return ('<rect x="86" y="176" width="70" height="14" rx="6" fill="#6B4423" stroke="#2B2622" stroke-width="2"/>'
                '<path d="M92 181 H150 M92 185 H150" stroke="#F4ECD8" stroke-width="1"/>')
    if kind == "flute":
        return ('<rect x="96" y="150" width="56" height="6" rx="3" fill="#7A9A4A" stroke="#2B2622" stroke-width="1.5" transform="rotate(-20 124 153)"/>')
    if kind == "scroll":
        return ('<rect x="104" y="140" width="30" height="50" fill="#F8F1E0" stroke="#2B2622" stroke-width="2"/>'
                '<path d="M108 178 L116 160 L122 170 L130 152" stroke="#56718F" stroke-width="2" fill="none"/>'
                '<rect x="100" y="136" width="38" height="6" rx="3" fill="#8C6A24"/>')
    if kind == "pipa":
        return ('<ellipse cx="122" cy="178" rx="18" ry="22" fill="#B98548" stroke="#2B2622" stroke-width="2"/>'
                '<rect x="119" y="132" width="6" height="30" fill="#6B4423"/><circle cx="122" cy="182" r="4" fill="#2B2622"/>')
    if kind == "goboard":
        return ('<rect x="100" y="160" width="40" height="30" fill="#D9B070" stroke="#2B2622" stroke-width="2"/>'
                '<circle cx="112" cy="170" r="3.5" fill="#2B2622"/><circle cx="126" cy="178" r="3.5" fill="#FFFFFF" stroke="#2B2622"/>')
    if kind == "ribbon":
        return ('<path d="M120 170 Q150 130 132 110 Q156 140 140 196" stroke="#C8372D" stroke-width="5" fill="none" stroke-linecap="round"/>')
    if kind == "ladle":
        return ('<rect x="118" y="128" width="5" height="46" fill="#8C6A24" transform="rotate(-12 120 150)"/>'
                '<ellipse cx="128" cy="176" rx="11" ry="7" fill="#9A9A9A" stroke="#2B2622" stroke-width="2"/>')
    if kind == "ledger":
        return ('<rect x="104" y="154" width="30" height="36" fill="#C9A04A" stroke="#2B2622" stroke-width="2"/>'
                '<path d="M110 164 H128 M110 172 H128 M110 180 H124" stroke="#2B2622" stroke-width="1.5"/>')
    if kind == "flower":
        petals = "".join(f'<circle cx="{124 + dx}" cy="{140 + dy}" r="6" fill="#E88FA0"/>'
                         for dx, dy in [(-6, 0), (6, 0), (0, -6), (0, 6)])
        return ('<path d="M122 178 Q124 160 124 144" stroke="#4E7D63" stroke-width="3" fill="none"/>' + petals +
                '<circle cx="124" cy="140" r="4" fill="#F3D36B"/>')
    if kind == "gourd":
        return ('<circle cx="122" cy="164" r="9" fill="#C9A04A" stroke="#2B2622" stroke-width="2"/>'
                '<circle cx="122" cy="182" r="13" fill="#C9A04A" stroke="#2B2622" stroke-width="2"/>'
                '<rect x="119" y="150" width="6" height="6" fill="#C8372D"/>')
    if kind == "hoop":
        return ('<circle cx="122" cy="172" r="17" fill="#F8F1E0" stroke="#8C6A24" stroke-width="3"/>'
                '<path d="M114 174 Q122 160 130 174 Q122 182 114 174 Z" fill="#C8372D"/>')
    if kind == "hammer":
        return ('<rect x="119" y="140" width="5" height="46" fill="#8C6A24"/>'
                '<rect x="108" y="134" width="28" height="12" rx="2" fill="#6E6E6E" stroke="#2B2622" stroke-width="2"/>')
    if kind == "teapot":
        return ('<ellipse cx="122" cy="178" rx="16" ry="12" fill="#8E4A33" stroke="#2B2622" stroke-width="2"/>'
                '<path d="M138 174 L148 166" stroke="#8E4A33" stroke-width="4"/><rect x="116" y="162" width="12" height="5" fill="#8E4A33"/>')
    if kind == "staff":
        return ('<rect x="128" y="88" width="6" height="140" rx="3" fill="#6B4423" stroke="#2B2622" stroke-width="1"/>')
    if kind == "sword":
        return ('<rect x="124" y="110" width="6" height="70" fill="#CFCFCF" stroke="#2B2622" stroke-width="1.5"/>'
                '<rect x="116" y="176" width="22" height="5" fill="#C9A04A"/><rect x="124" y="181" width="6" height="14" fill="#6B4423"/>')
    if kind == "spear":
        return ('<rect x="129" y="70" width="5" height="158" fill="#6B4423"/>'
                '<path d="M131.5 50 L138 72 L125 72 Z" fill="#CFCFCF" stroke="#2B2622" stroke-width="1.5"/>'
                '<path d="M126 74 Q131 84 137 74" fill="#C8372D"/>')
    if kind == "clapper":
        return ('<rect x="106" y="160" width="30" height="10" rx="3" fill="#6B4423" stroke="#2B2622" stroke-width="2"/>'
                '<rect x="106" y="172" width="30" height="10" rx="3" fill="#6B4423" stroke="#2B2622" stroke-width="2"/>')
    if kind == "lantern":
        return ('<path d="M122 132 V146" stroke="#2B2622" stroke-width="2"/>'
                '<ellipse cx="122" cy="164" rx="15" ry="18" fill="#C8372D" stroke="#8E2B25" stroke-width="2"/>'
                '<rect x="115" y="144" width="14" height="4" fill="#C9A04A"/><rect x="115" y="180" width="14" height="4" fill="#C9A04A"/>'
                '<path d="M122 184 V194" stroke="#C9A04A" stroke-width="2"/>')
    return ""


def figure_body(wid, wife):
    sex = wife["sex"]
    robe_set = GROUP_ROBES.get(wife["group"], GROUP_ROBES[1])
    robe = robe_set[wid % len(robe_set)]
    trim = GOLD if wife["group"] in (4, 5) else PAPER
    elder = wid in ELDERS
    hair = "#B8B2A8" if elder else "#231E1B"
    parts = []
    # Shadow and robe.
    parts.append('<ellipse cx="80" cy="230" rx="50" ry="8" fill="#2B2622" opacity="0.18"/>')
    if sex == 2:
        parts.append(f'<path d="M54 112 Q80 100 106 112 L126 226 Q80 234 34 226 Z" fill="{robe}" stroke="{INK}" stroke-width="2.5"/>')
    else:
        parts.append(f'<path d="M50 112 Q80 102 110 112 L120 226 Q80 232 40 226 Z" fill="{robe}" stroke="{INK}" stroke-width="2.5"/>')
    # Sleeves.
    parts.append(f'<path d="M52 116 Q30 140 36 184 Q46 192 58 184 L64 134 Z" fill="{robe}" stroke="{INK}" stroke-width="2.5"/>')
    parts.append(f'<path d="M108 116 Q130 140 124 180 Q114 188 102 180 L96 134 Z" fill="{robe}" stroke="{INK}" stroke-width="2.5"/>')
    # Collar and belt.
    parts.append(f'<path d="M66 108 L80 136 L94 108" fill="none" stroke="{trim}" stroke-width="6" stroke-linejoin="round"/>')
    parts.append(f'<rect x="56" y="150" width="48" height="9" rx="2" fill="{VERMILION if sex == 2 else GOLD}" stroke="{INK}" stroke-width="1.5"/>')
    parts.append(f'<path d="M80 159 V196" stroke="{trim}" stroke-width="3" opacity="0.8"/>')
    # Hands.
    parts.append(f'<circle cx="46" cy="184" r="7" fill="{SKIN}" stroke="{INK}" stroke-width="1.5"/>')
    parts.append(f'<circle cx="118" cy="176" r="7" fill="{SKIN}" stroke="{INK}" stroke-width="1.5"/>')
    # Head, neck, face.
    parts.append(f'<rect x="73" y="96" width="14" height="14" fill="{SKIN}"/>')
    parts.append(f'<circle cx="80" cy="74" r="28" fill="{SKIN}" stroke="{INK}" stroke-width="2.5"/>')
    if sex == 2:
        # Hair with two buns and a vermilion pin.
        parts.append(f'<path d="M52 74 Q50 42 80 40 Q110 42 108 74 Q100 56 80 56 Q60 56 52 74 Z" fill="{hair}"/>')
        parts.append(f'<circle cx="58" cy="44" r="11" fill="{hair}"/><circle cx="102" cy="44" r="11" fill="{hair}"/>')
        parts.append(f'<path d="M96 38 L116 30" stroke="{VERMILION}" stroke-width="3" stroke-linecap="round"/>'
                     f'<circle cx="117" cy="30" r="3.5" fill="{GOLD}"/>')
        parts.append('<ellipse cx="66" cy="84" rx="5" ry="3" fill="#E8A0A0" opacity="0.7"/>'
                     '<ellipse cx="94" cy="84" rx="5" ry="3" fill="#E8A0A0" opacity="0.7"/>')
    else:
        parts.append(f'<path d="M52 72 Q52 44 80 44 Q108 44 108 72 Q100 58 80 58 Q60 58 52 72 Z" fill="{hair}"/>')
        if wife["group"] == 4:
            parts.append(f'<rect x="54" y="50" width="52" height="8" rx="3" fill="{VERMILION}"/>')
        else:
            parts.append(f'<circle cx="80" cy="38" r="9" fill="{hair}"/>'
                         f'<rect x="70" y="33" width="20" height="4" rx="2" fill="{GOLD}"/>')
    # Eyes, brows, mouth.
    parts.append(f'<path d="M66 76 Q70 72 74 76 M86 76 Q90 72 94 76" stroke="{INK}" stroke-width="2.5" fill="none" stroke-linecap="round"/>')
    parts.append(f'<path d="M64 68 L74 66 M86 66 L96 68" stroke="{hair}" stroke-width="2" stroke-linecap="round"/>')
    parts.append(f'<path d="M75 88 Q80 92 85 88" stroke="{VERMILION}" stroke-width="2" fill="none" stroke-linecap="round"/>')
    if wid in BEARDS:
        parts.append(f'<path d="M70 92 Q80 122 90 92 Q80 98 70 92 Z" fill="{hair}" stroke="{INK}" stroke-width="1"/>')
    parts.append(prop_svg(PROPS.get(wid, ""), robe))
    return "".join(parts)


def write(path, text):
    os.makedirs(os.path.dirname(path), exist_ok=True)
    with open(path, "w", encoding="utf-8") as f:
        f.write(text)


def figure_prefab(wid):
    return {
        "name": f"wife_{wid}",
        "layer": 5,
        "rect": {"pivot": [0.5, 0], "sizeDelta": [160, 240]},
        "components": [{
            "type": "SkeletonAnimation",
            "fields": {
                "color": "#00000000",
                "raycastTarget": False,
                "animationNames": ["idle", "reveal"],
                "animationDurationsMs": [2400, 600],
                "animationPlayTimes": [0, 1],
            },
        }],
        "children": [{
            "name": "Body",
            "layer": 5,
            "rect": {"anchorMin": [0, 0], "anchorMax": [1, 1], "sizeDelta": [0, 0]},
            "components": [{
                "type": "Image",
                "fields": {"raycastTarget": False,
                           "sprite": {"asset": f"Assets/Res/Textures/Wifes/wife_{wid}.png"}},
            }],
        }],
    }


def main():
    with open(os.path.join(RES, "Configs", "wife.json"), encoding="utf-8") as f:
        wives = json.load(f)
    for key, wife in wives.items():
        wid = int(key)
        body = figure_body(wid, wife)
        write(os.path.join(RES, "Textures", "Wifes", f"wife_{wid}.svg"),
              f'<svg xmlns="http://www.w3.org/2000/svg" width="160" height="240" viewBox="0 0 160 240">{body}</svg>\n')
        # The portrait: the upper body on a paper disc with a gold ring.
        write(os.path.join(RES, "Textures", "WifeIcon", f"wife_{wid}.svg"),
              '<svg xmlns="http://www.w3.org/2000/svg" width="112" height="124" viewBox="16 20 128 142">'
              f'<rect x="16" y="20" width="128" height="142" rx="18" fill="#EADFC4"/>'
              f'<g>{body}</g>'
              f'<rect x="17.5" y="21.5" width="125" height="139" rx="17" fill="none" stroke="{GOLD}" stroke-width="3"/></svg>\n')
        write(os.path.join(RES, "UI", "Wifes", f"wife_{wid}.prefab"), json.dumps(figure_prefab(wid), ensure_ascii=False, indent=2) + "\n")


if __name__ == "__main__":
    main()
