#!/usr/bin/env python3
"""Writes the judge mode's art (the court, the judge in his seven robes, the retainers' stands and
bubbles, the tiles, the sticks, the crowd, the panels' marks and the chest) and its window files.

Run from the repository root:  python3 tools/art/judge_art.py
Then format the window files:  build/tools/prefabfmt/prefabfmt Assets/Res/UI
"""
import json
import os

from artkit import GOLD, INK, PAPER, PAPER_DARK, RES, VERMILION, WOOD_DARK, image, node, rect, svg, tex, text, write_svg

TEX = os.path.join(RES, "Textures", "Judge")
UI = os.path.join(RES, "UI", "Judge")


def write(name, text, meta=None):
    write_svg(TEX, name, text, meta)


WOOD = "#6B4423"
SKIN = "#F2D7B6"

# Robe colours of the judge's levels: from a clerk's grey-blue to a high official's vermilion.
ROBES = ["#5E6E7E", "#4E7D63", "#2F6F73", "#3F5A7A", "#6B4A7A", "#8E2B25", "#C8372D"]


def court():
    # A hall seen from the floor: beams and a plaque above, two pillars, a back screen of waves.
    body = [f'<rect width="640" height="1136" fill="{PAPER}"/>',
            f'<rect y="0" width="640" height="70" fill="{WOOD_DARK}"/>',
            f'<rect y="70" width="640" height="16" fill="{GOLD}" opacity="0.8"/>',
            # the plaque
            f'<rect x="170" y="96" width="300" height="108" rx="8" fill="{WOOD_DARK}" stroke="{GOLD}" stroke-width="6"/>',
            f'<rect x="184" y="110" width="272" height="80" rx="4" fill="none" stroke="{GOLD}" stroke-width="1.5" opacity="0.7"/>',
            # pillars
            f'<rect x="8" y="86" width="40" height="1050" fill="{VERMILION}"/>',
            f'<rect x="592" y="86" width="40" height="1050" fill="{VERMILION}"/>',
            f'<rect x="8" y="86" width="8" height="1050" fill="#00000022"/>',
            f'<rect x="624" y="86" width="8" height="1050" fill="#00000022"/>',
            # the screen behind the bench: sea and sun
            f'<rect x="90" y="230" width="460" height="300" rx="6" fill="{PAPER_DARK}" stroke="{WOOD}" stroke-width="8"/>',
            f'<circle cx="320" cy="320" r="46" fill="{VERMILION}" opacity="0.85"/>']
    for i in range(5):
        y = 400 + i * 24
        body.append(f'<path d="M98 {y} q28 -16 56 0 t56 0 t56 0 t56 0 t56 0 t56 0 t56 0 t56 0" fill="none" '
                    f'stroke="#3F5A7A" stroke-width="4" opacity="{0.8 - i * 0.1:.2f}"/>')
    # the floor in tiles
    body.append(f'<rect x="48" y="640" width="544" height="496" fill="#EADFC6"/>')
    for i in range(9):
        y = 640 + i * 56
        body.append(f'<path d="M48 {y} H592" stroke="{PAPER_DARK}" stroke-width="3"/>')
    for i in range(1, 8):
        x = 48 + i * 68
        body.append(f'<path d="M{x} 640 V1136" stroke="{PAPER_DARK}" stroke-width="3"/>')
    body.append(f'<rect x="48" y="630" width="544" height="14" fill="{WOOD}" opacity="0.6"/>')
    write("court_bg", svg(640, 1136, "".join(body)))


def desk():
    body = (f'<rect x="6" y="20" width="428" height="100" rx="6" fill="{VERMILION}" stroke="{INK}" stroke-width="4"/>'
            f'<rect x="0" y="6" width="440" height="22" rx="4" fill="{WOOD_DARK}"/>'
            f'<rect x="150" y="44" width="140" height="56" rx="4" fill="none" stroke="{GOLD}" stroke-width="4"/>'
            f'<circle cx="220" cy="72" r="14" fill="{GOLD}"/>'
            # the gavel block and the brush holder on the desk
            f'<rect x="60" y="-2" width="54" height="14" rx="3" fill="{WOOD}"/>'
            f'<rect x="330" y="-20" width="30" height="32" rx="4" fill="{INK}"/>'
            f'<path d="M338 -20 L334 -44 M346 -20 L348 -48 M353 -20 L358 -42" stroke="{WOOD}" stroke-width="3"/>')
    write("desk", f'<svg xmlns="http://www.w3.org/2000/svg" width="440" height="150" viewBox="0 -30 440 150">{body}</svg>\n')


def judge(level):
    robe = ROBES[level - 1]
    trim = GOLD if level >= 4 else PAPER
    badge = "" if level < 2 else (f'<rect x="78" y="150" width="44" height="40" fill="{trim}" stroke="{INK}" stroke-width="2"/>'
                                  f'<circle cx="100" cy="170" r="{6 + level}" fill="{robe}" stroke="{INK}" stroke-width="1.5"/>')
    body = (f'<path d="M30 220 Q30 128 100 118 Q170 128 170 220 Z" fill="{robe}" stroke="{INK}" stroke-width="3"/>'
            f'<path d="M100 118 L84 150 L100 220 L116 150 Z" fill="{trim}" opacity="0.9"/>'
            + badge +
            f'<circle cx="100" cy="84" r="36" fill="{SKIN}" stroke="{INK}" stroke-width="3"/>'
            f'<path d="M84 80 h10 M106 80 h10" stroke="{INK}" stroke-width="3" stroke-linecap="round"/>'
            f'<path d="M90 100 q10 8 20 0" fill="none" stroke="{INK}" stroke-width="2.5"/>'
            f'<path d="M88 104 q12 22 24 0" fill="{INK}" opacity="0.85"/>'
            # the official's winged hat
            f'<rect x="64" y="34" width="72" height="26" rx="6" fill="{INK}"/>'
            f'<rect x="78" y="18" width="44" height="22" rx="8" fill="{INK}"/>'
            f'<rect x="10" y="40" width="58" height="8" rx="4" fill="{INK}"/>'
            f'<rect x="132" y="40" width="58" height="8" rx="4" fill="{INK}"/>'
            + (f'<circle cx="100" cy="28" r="5" fill="{GOLD}"/>' if level >= 5 else ""))
    name = "judge_tex" if level == 1 else f"judge_tex_{level}"
    write(name, svg(200, 220, body))


def stand():
    body = (f'<ellipse cx="110" cy="32" rx="106" ry="26" fill="{WOOD}" stroke="{INK}" stroke-width="3"/>'
            f'<ellipse cx="110" cy="26" rx="92" ry="18" fill="{VERMILION}" opacity="0.85"/>'
            f'<ellipse cx="110" cy="24" rx="70" ry="10" fill="none" stroke="{GOLD}" stroke-width="2"/>')
    write("stand", svg(220, 60, body))


def bubble():
    body = (f'<path d="M14 8 H126 Q140 8 140 22 V86 Q140 100 126 100 H84 L70 122 L58 100 H14 Q0 100 0 86 V22 Q0 8 14 8 Z" '
            f'fill="#FFFDF6" stroke="{INK}" stroke-width="4"/>'
            f'<path d="M16 16 H124" stroke="{GOLD}" stroke-width="2" opacity="0.6"/>')
    write("bubble", svg(140, 124, body))


def tile(name, face, edge, mark=""):
    body = (f'<rect x="4" y="8" width="102" height="100" rx="12" fill="#00000030"/>'
            f'<rect x="2" y="2" width="102" height="100" rx="12" fill="{face}" stroke="{edge}" stroke-width="4"/>'
            f'<rect x="10" y="10" width="86" height="84" rx="8" fill="none" stroke="{edge}" stroke-width="1.5" opacity="0.5"/>'
            + mark)
    write(name, svg(110, 110, body))


def sticks():
    # A runner's staff: red above, black below, as the court's guards strike the floor with them.
    body = (f'<rect x="10" y="0" width="20" height="210" rx="8" fill="{VERMILION}" stroke="{INK}" stroke-width="3"/>'
            f'<rect x="10" y="200" width="20" height="220" rx="8" fill="{INK}"/>'
            f'<rect x="6" y="196" width="28" height="10" rx="3" fill="{GOLD}"/>')
    write("stick", svg(40, 420, body))


def crowd():
    body = [f'<rect width="640" height="130" fill="none"/>']
    heads = [(40, 70), (110, 56), (180, 74), (250, 60), (320, 72), (390, 58), (460, 74), (530, 60), (600, 70)]
    for i, (x, y) in enumerate(heads):
        tone = ["#3A3430", "#4A423C", "#2F2A27"][i % 3]
        body.append(f'<path d="M{x - 44} 130 Q{x - 40} {y + 34} {x} {y + 30} Q{x + 40} {y + 34} {x + 44} 130 Z" fill="{tone}"/>')
        body.append(f'<circle cx="{x}" cy="{y}" r="24" fill="{tone}"/>')
        body.append(f'<path d="M{x - 14} {y - 18} Q{x} {y - 34} {x + 14} {y - 18}" fill="{tone}"/>')
    write("crowd", svg(640, 130, "".join(body)))


def marks():
    write("face_happy", svg(48, 48, f'<circle cx="24" cy="24" r="21" fill="#FFF6DA" stroke="{GOLD}" stroke-width="3"/>'
                                    f'<path d="M14 20 q4 -5 8 0 M26 20 q4 -5 8 0" fill="none" stroke="{INK}" stroke-width="2.5"/>'
                                    f'<path d="M14 28 q10 10 20 0" fill="none" stroke="{VERMILION}" stroke-width="3"/>'))
    write("face_sad", svg(48, 48, f'<circle cx="24" cy="24" r="21" fill="#E4E4E0" stroke="#7A7A74" stroke-width="3"/>'
                                  f'<path d="M14 19 h8 M26 19 h8" stroke="{INK}" stroke-width="2.5"/>'
                                  f'<path d="M14 34 q10 -9 20 0" fill="none" stroke="{INK}" stroke-width="3"/>'
                                  f'<path d="M36 22 q3 6 0 9 q-3 -3 0 -9" fill="#6FA3D6"/>'))
    # the dust star of a kick-out
    pts = []
    import math
    for i in range(16):
        r = 78 if i % 2 == 0 else 34
        a = math.pi * 2 * i / 16
        pts.append(f"{80 + r * math.cos(a):.1f},{80 + r * math.sin(a):.1f}")
    write("kick", svg(160, 160, f'<polygon points="{" ".join(pts)}" fill="#F7E3A3" stroke="{GOLD}" stroke-width="3" opacity="0.9"/>'
                                f'<circle cx="80" cy="80" r="22" fill="#FFFDF6"/>'))
    rays = "".join(f'<path d="M130 130 L{130 + 125 * math.cos(math.pi * i / 6):.1f} {130 + 125 * math.sin(math.pi * i / 6):.1f}" '
                   f'stroke="{GOLD}" stroke-width="10" stroke-linecap="round" opacity="0.55"/>' for i in range(12))
    write("upgrade", svg(260, 260, rays + f'<circle cx="130" cy="130" r="40" fill="none" stroke="{GOLD}" stroke-width="6"/>'))
    write("hourglass", svg(96, 120, f'<rect x="8" y="4" width="80" height="12" rx="4" fill="{WOOD}"/>'
                                    f'<rect x="8" y="104" width="80" height="12" rx="4" fill="{WOOD}"/>'
                                    f'<path d="M20 16 H76 Q76 48 48 60 Q76 72 76 104 H20 Q20 72 48 60 Q20 48 20 16 Z" '
                                    f'fill="#FFFDF6" stroke="{INK}" stroke-width="3"/>'
                                    f'<path d="M30 100 Q48 80 66 100 Z" fill="{GOLD}"/>'
                                    f'<path d="M48 60 V96" stroke="{GOLD}" stroke-width="2"/>'))
    write("seal_wrong", svg(110, 110, f'<rect x="8" y="8" width="94" height="94" rx="10" fill="none" stroke="{VERMILION}" stroke-width="7"/>'
                                      f'<path d="M30 30 L80 80 M80 30 L30 80" stroke="{VERMILION}" stroke-width="12" stroke-linecap="round"/>'))
    write("bar_bg", svg(64, 30, f'<rect x="1" y="1" width="62" height="28" rx="14" fill="#00000040" stroke="{WOOD_DARK}" stroke-width="2"/>'),
          {"border": [15, 14, 15, 14], "pixelsPerUnit": 100})
    write("bar_fill", svg(400, 22, f'<rect width="400" height="22" rx="11" fill="{GOLD}"/>'
                                   f'<rect x="6" y="3" width="388" height="6" rx="3" fill="#FFFFFF" opacity="0.45"/>'))
    write("dim", svg(8, 8, '<rect width="8" height="8" fill="#000000" opacity="0.55"/>'))
    write("strip", svg(96, 56, f'<rect x="2" y="2" width="92" height="52" rx="10" fill="#FFFDF6" stroke="{GOLD}" stroke-width="3"/>'),
          {"border": [20, 20, 20, 20], "pixelsPerUnit": 100})


def chest():
    body = (f'<rect x="20" y="90" width="200" height="100" rx="10" fill="{WOOD}" stroke="{INK}" stroke-width="4"/>'
            f'<path d="M20 96 Q20 30 120 28 Q220 30 220 96 Z" fill="{VERMILION}" stroke="{INK}" stroke-width="4"/>'
            f'<path d="M60 34 V190 M180 34 V190" stroke="{GOLD}" stroke-width="12"/>'
            f'<rect x="20" y="88" width="200" height="14" fill="{GOLD}"/>'
            f'<rect x="100" y="80" width="40" height="46" rx="6" fill="{GOLD}" stroke="{INK}" stroke-width="3"/>'
            f'<circle cx="120" cy="100" r="7" fill="{INK}"/>')
    write("chest", svg(240, 200, body))
    # Opened: the lid thrown back and the energy's glow rising from inside.
    opened = (f'<path d="M34 70 Q40 8 120 6 Q200 8 206 70 Z" fill="{VERMILION}" stroke="{INK}" stroke-width="4" opacity="0.95"/>'
              f'<path d="M70 12 V68 M170 12 V68" stroke="{GOLD}" stroke-width="10"/>'
              f'<ellipse cx="120" cy="96" rx="96" ry="18" fill="#FFF3C4" stroke="{INK}" stroke-width="3"/>'
              f'<path d="M96 96 L120 60 L144 96 Z" fill="#F2C95B" opacity="0.8"/>'
              f'<rect x="20" y="96" width="200" height="94" rx="10" fill="{WOOD}" stroke="{INK}" stroke-width="4"/>'
              f'<path d="M60 100 V190 M180 100 V190" stroke="{GOLD}" stroke-width="12"/>'
              f'<rect x="20" y="96" width="200" height="12" fill="{GOLD}"/>')
    write("chest_open", svg(240, 200, opened))
    glow = ('<defs><radialGradient id="g"><stop offset="0" stop-color="#FFF3C4" stop-opacity="0.95"/>'
            '<stop offset="0.6" stop-color="#F2C95B" stop-opacity="0.45"/><stop offset="1" stop-color="#F2C95B" stop-opacity="0"/>'
            '</radialGradient></defs><circle cx="200" cy="200" r="200" fill="url(#g)"/>')
    write("chest_glow", svg(400, 400, glow))
    write("banner", svg(480, 110, f'<path d="M0 20 H40 V90 H0 L18 55 Z" fill="#8E2B25"/>'
                                  f'<path d="M480 20 H440 V90 H480 L462 55 Z" fill="#8E2B25"/>'
                                  f'<rect x="30" y="8" width="420" height="86" rx="8" fill="{VERMILION}" stroke="{GOLD}" stroke-width="5"/>'))


# ---- window files ----


def skeleton(names, ms, times):
    return {"type": "SkeletonAnimation",
            "fields": {"color": "#00000000", "raycastTarget": False, "animationNames": names,
                       "animationDurationsMs": ms, "animationPlayTimes": times}}


def label(name, t, size, pos, w=480, color=INK, bold=False, h=None, wrap=False):
    return node(name, rect([w, h or size + 20], pos), [text(t, size, color, bold, wrap=wrap)])


def button(name, face, caption, size, pos, icon=None, caption_node="Label"):
    children = []
    if icon:
        children.append(node("Icon", rect([40, 40], [-size[0] / 2 + 34, 2]), [image(icon)]))
    children.append(node(caption_node, rect([size[0] - 20, size[1]], [20 if icon else 0, 2]),
                         [text(caption, 30, "#FFFDF6", True)]))
    return node(name, rect(size, pos), [image(face, True, True), {"type": "Button"}], children)


def npc(side):
    left = side == "Left"
    x = -170 if left else 170
    return node(f"{side}NPC", rect([240, 400], [x, -250]),
                [{"type": "JudgeNPC", "fields": {
                    "color": "#00000000", "IsLeft": left,
                    "ShowText": {"node": f"Run/{side}NPC/Bubble/Word", "component": "Text"},
                    "WordTrans": {"node": f"Run/{side}NPC/Bubble"},
                    "Divorce": {"node": f"Run/{side}NPC/Divorce", "component": "SkeletonAnimation"},
                    "Holder": {"node": f"Run/{side}NPC/Holder"},
                    "FaceImage": {"node": f"Run/{side}NPC/Face", "component": "Image"},
                    "HappySprite": tex("Judge/face_happy"), "SadSprite": tex("Judge/face_sad")}}],
                [node("Stand", rect([220, 60], [0, -180]), [image("Judge/stand")]),
                 node("Holder", rect([10, 10], [0, -190])),
                 node("Face", rect([48, 48], [84 if left else -84, 150]), [image("Judge/face_happy")], active=False),
                 node("Bubble", rect([140, 124], [0, 200]), [image("Judge/bubble")],
                      [node("Word", rect([120, 90], [0, 10]), [text("", 64, INK, True)])]),
                 node("Divorce", rect([200, 200], [0, 0]), [skeleton(["divorce"], [850], [1])],
                      [node("Dust", rect(stretch=True), [image("Judge/kick")])], active=False)])


def run_panel():
    levels = [tex("Judge/judge_tex")] + [tex(f"Judge/judge_tex_{i}") for i in range(2, 8)]
    return node("Run", rect(stretch=True),
                [{"type": "JudgeOpenState", "fields": {
                    "ThisJudgeBar": {"node": "Run/Bar", "component": "JudgeBar"},
                    "ThisJudgetAllTiles": {"node": "Run/Tiles", "component": "JudgetAllTiles"},
                    "TimeText": {"node": "Run/Time/Text", "component": "Text"},
                    "LeftCountText": {"node": "Run/CountText", "component": "Text"},
                    "StartBtn": {"node": "Run/StartBtn", "component": "Button"},
                    "StartTip": {"node": "Run/StartTip"},
                    "LeftStick": {"node": "Run/LeftStick", "component": "SkeletonAnimation"},
                    "RightStick": {"node": "Run/RightStick", "component": "SkeletonAnimation"},
                    "Audience": {"node": "Crowd", "component": "SkeletonAnimation"},
                    "JudgeAnim": {"node": "Run/Judge", "component": "JudgePlayer"},
                    "UpgradeAnim": {"node": "Run/Upgrade", "component": "SkeletonAnimation"},
                    "LeftNPC": {"node": "Run/LeftNPC", "component": "JudgeNPC"},
                    "RightNPC": {"node": "Run/RightNPC", "component": "JudgeNPC"}}}],
                [node("LeftStick", rect([40, 420], [-262, -200]), [skeleton(["cycle", "end"], [600, 400], [0, 1])],
                      [node("Staff", rect(stretch=True), [image("Judge/stick")])]),
                 node("RightStick", rect([40, 420], [262, -200]), [skeleton(["cycle", "end"], [600, 400], [0, 1])],
                      [node("Staff", rect(stretch=True), [image("Judge/stick")])]),
                 node("Upgrade", rect([260, 260], [0, 200]), [skeleton(["upgrade"], [900], [1])],
                      [node("Rays", rect(stretch=True), [image("Judge/upgrade")])], active=False),
                 node("Judge", rect([200, 220], [0, 200]),
                      [skeleton(["judge"], [2000], [0]),
                       {"type": "JudgePlayer", "fields": {
                           "PlayerAnim": {"node": "Run/Judge", "component": "SkeletonAnimation"},
                           "PlayerLevels": levels,
                           "UIChrilds": [{"node": "Run/Judge/Body", "component": "Image"}]}}],
                      [node("Body", rect(stretch=True), [image("Judge/judge_tex")])]),
                 node("Desk", rect([440, 150], [0, 110]), [image("Judge/desk")]),
                 node("Bar", rect([360, 26], [-80, 352]),
                      [image("Judge/bar_bg", sliced=True),
                       {"type": "JudgeBar", "fields": {"ThisSlider": {"node": "Run/Bar/Fill", "component": "Image"},
                                                       "ProText": {"node": "Run/Bar/Text", "component": "Text"}}}],
                      [node("Fill", rect([342, 18]), [image("Judge/bar_fill", filled=True)]),
                       node("Text", rect([200, 30], [0, 1]), [text("0/ 21题", 20, INK, True)])]),
                 node("Time", rect([170, 50], [182, 352]), [],
                      [node("Icon", rect([40, 40], [-50, 0]), [image("Icons/clock")]),
                       node("Text", rect([120, 44], [20, 0]), [text("120秒", 32, VERMILION, True)])]),
                 node("Tiles", rect([488, 110], [0, 84]),
                      [{"type": "JudgetAllTiles", "fields": {"Template": {"node": "Run/Tiles/Tile0", "component": "JudgeTile"},
                                                             "spacing": 16}}],
                      [node("Tile0", rect([110, 110]),
                            [{"type": "CanvasGroup"}, image("Judge/tile"),
                             {"type": "JudgeTile", "fields": {
                                 "ThisCanvasGroup": {"node": "Run/Tiles/Tile0", "component": "CanvasGroup"},
                                 "TileImage": {"node": "Run/Tiles/Tile0", "component": "Image"},
                                 "TileText": {"node": "Run/Tiles/Tile0/Text", "component": "Text"},
                                 "CorrectSprite": tex("Judge/tile_right"), "ErrorSprite": tex("Judge/tile_wrong"),
                                 "ResetSprite": tex("Judge/tile")}}],
                            [node("Text", rect([100, 100], [0, 2]), [text("", 62, INK, True)])])],
                      active=False),
                 npc("Left"), npc("Right"),
                 node("StartTip", rect([440, 64], [0, -4]), [image("Judge/strip", sliced=True)],
                      [node("Text", rect([420, 56]), [text("两位门客各写一字，点写对的那位", 24, INK)])]),
                 button("StartBtn", "Common/btn_red", "开始断案", [260, 88], [0, -84]),
                 label("CountText", "(今日还有3次挑战机会)", 24, [0, -148], color=WOOD_DARK)])


def panel(name, size, pos, title, children, comp, dim=True, active=False):
    kids = []
    if dim:
        kids.append(node("Dim", rect(stretch=True), [image("Judge/dim", True)]))
    kids.append(node("Frame", rect(size, pos), [image("Common/panel", True, True)],
                     ([label("Title", title, 44, [0, size[1] / 2 - 60], color=VERMILION, bold=True)] if title else [])
                     + children))
    return node(name, rect(stretch=True), [comp], kids, active=active)


def window():
    vip_caption = "会员翻倍x4"
    root = node("JudgeLayer", rect(stretch=True),
                [image("Judge/court_bg", True),
                 {"type": "JudgeLayer", "fields": {
                     "OpenState": {"node": "Run", "component": "JudgeOpenState"},
                     "CloseState": {"node": "Closed", "component": "JudgeCloseState"},
                     "GetRewardState": {"node": "Chest", "component": "JudgeGetReward"},
                     "TimeoverState": {"node": "TimeOver", "component": "JudgeTimeOver"},
                     "ErrorState": {"node": "Wrong", "component": "JudgeErrorState"},
                     "PeoplesAnim": {"node": "Crowd", "component": "SkeletonAnimation"},
                     "BackBtn": {"node": "Back", "component": "Button"},
                     "VipBtn": {"node": "Vip", "component": "Button"}}}],
                [])
    kids = root.setdefault("children", [])
    kids.append(label("Plaque", "辨字堂", 50, [0, 418], w=260, color=GOLD, bold=True))
    kids.append(run_panel())
    kids.append(node("Crowd", rect([640, 130], [0, -503]), [skeleton(["idle_1", "idle_2"], [1600, 2400], [1, 0])],
                     [node("Heads", rect(stretch=True), [image("Judge/crowd")])]))
    kids.append(node("Closed", rect([520, 200], [0, -310]),
                     [image("Common/panel", True, True),
                      {"type": "JudgeCloseState", "fields": {"TipText": {"node": "Closed/Tip", "component": "Text"}}}],
                     [node("Tip", rect([460, 150]), [text("请领取断案奖励", 34, INK, True, wrap=True)])], active=False))
    kids.append(node("Chest", rect(stretch=True),
                     [{"type": "JudgeGetReward", "fields": {
                         "FinishImag": {"node": "Chest/Banner"},
                         "Box": {"node": "Chest/Box", "component": "SkeletonAnimation"},
                         "Light": {"node": "Chest/Light", "component": "SkeletonAnimation"},
                         "OpenBtn": {"node": "Chest/OpenBtn", "component": "Button"},
                         "DoubleBtn": {"node": "Chest/DoubleBtn", "component": "Button"},
                         "bubbleVIPTip": {"node": "Chest/VipTip"},
                         "labelBtnAd": {"node": "Chest/DoubleBtn/Label", "component": "Text"},
                         "BoxImage": {"node": "Chest/Box/Body", "component": "Image"},
                         "ClosedSprite": tex("Judge/chest"), "OpenedSprite": tex("Judge/chest_open")}}],
                     [node("Banner", rect([480, 110], [0, 292]), [image("Judge/banner")],
                           [node("Text", rect([400, 80], [0, 2]), [text("断案圆满", 46, "#FFF3C4", True)])]),
                      node("Light", rect([420, 420], [0, 90]), [skeleton(["idle"], [3000], [0])],
                           [node("Glow", rect(stretch=True), [image("Judge/chest_glow")])]),
                      node("Box", rect([240, 200], [0, 80]), [skeleton(["idle", "open"], [1800, 600], [0, 1])],
                           [node("Body", rect(stretch=True), [image("Judge/chest")])]),
                      button("OpenBtn", "Common/btn_red", "打开宝箱", [230, 88], [-128, -128]),
                      button("DoubleBtn", "Common/btn_gold", "翻倍x2", [230, 88], [128, -128], icon="Icons/video"),
                      node("VipTip", rect([190, 52], [150, -62]), [image("Judge/strip", sliced=True)],
                           [node("Text", rect([180, 44]), [text(vip_caption, 22, VERMILION, True)])], active=False)],
                     active=False))
    kids.append(panel("TimeOver", [540, 560], [0, 20], "时辰已到",
                      [node("Glass", rect([96, 120], [0, 110]), [image("Judge/hourglass")]),
                       label("Answer", "你答对了0题", 36, [0, -10], bold=True),
                       label("Count", "今天还剩 0 次挑战机会", 28, [0, -66], color=WOOD_DARK),
                       node("CloseBtn", rect([280, 92], [0, -180]), [image("Common/btn_red", True, True), {"type": "Button"}],
                            [node("OK", rect(stretch=True), [image("Common/btn_gray", sliced=True)],
                                  [node("Label", rect([260, 80], [0, 2]), [text("明日再来", 30, "#FFFDF6", True)])]),
                             node("Again", rect(stretch=True), [],
                                  [node("Label", rect([260, 80], [0, 2]), [text("再断一案", 30, "#FFFDF6", True)])])])],
                      {"type": "JudgeTimeOver", "fields": {
                          "AnswerText": {"node": "TimeOver/Frame/Answer", "component": "Text"},
                          "CountText": {"node": "TimeOver/Frame/Count", "component": "Text"},
                          "CloseBtn": {"node": "TimeOver/Frame/CloseBtn", "component": "Button"},
                          "OK": {"node": "TimeOver/Frame/CloseBtn/OK"},
                          "Again": {"node": "TimeOver/Frame/CloseBtn/Again"}}}))
    kids.append(panel("Wrong", [560, 600], [0, 10], "断错了",
                      [node("Seal", rect([110, 110], [200, 222]), [image("Judge/seal_wrong")]),
                       label("Idiom", "", 64, [0, 120], bold=True),
                       label("Pron", "", 28, [0, 52], color=WOOD_DARK),
                       node("Expl", rect([470, 150], [0, -70]),
                            [text("", 26, INK, align="UpperLeft", wrap=True)]),
                       button("CloseBtn", "Common/btn_gray", "放弃", [210, 88], [-130, -220]),
                       button("ContinueBtn", "Common/btn_gold", "看视频继续", [250, 88], [112, -220], icon="Icons/video")],
                      {"type": "JudgeErrorState", "fields": {
                          "IdiomText": {"node": "Wrong/Frame/Idiom", "component": "Text"},
                          "PronText": {"node": "Wrong/Frame/Pron", "component": "Text"},
                          "ExplText": {"node": "Wrong/Frame/Expl", "component": "Text"},
                          "CloseBtn": {"node": "Wrong/Frame/CloseBtn", "component": "Button"},
                          "ContinueBtn": {"node": "Wrong/Frame/ContinueBtn", "component": "Button"}}}))
    kids.append(node("Back", rect([72, 72], [56, -52], anchor=[0, 1]),
                     [image("Icons/back", True), {"type": "Button"}]))
    kids.append(node("Vip", rect([88, 88], [-60, -52], anchor=[1, 1]),
                     [image("VIP/btn_main_vip_1", True), {"type": "Button"}]))
    return root


def write_windows():
    with open(os.path.join(UI, "JudgeLayer.prefab"), "w", encoding="utf-8") as f:
        f.write(json.dumps(window(), ensure_ascii=False, indent=2) + "\n")
    for name, show in [("Question", "question"), ("Answer", "answer"), ("Wrong", "wrong"), ("TimeOver", "timeover"),
                       ("Chest", "chest"), ("Closed", "closed"), ("Locked", "locked")]:
        showcase = {"name": name, "rect": {"anchorMin": [0, 0], "anchorMax": [1, 1], "sizeDelta": [0, 0]},
                    "components": [{"type": "JudgeShowcase", "fields": {"show": show}}]}
        with open(os.path.join(UI, "Showcase", name + ".prefab"), "w", encoding="utf-8") as f:
            f.write(json.dumps(showcase, ensure_ascii=False, indent=2) + "\n")


def main():
    os.makedirs(TEX, exist_ok=True)
    os.makedirs(os.path.join(UI, "Showcase"), exist_ok=True)
    court()
    desk()
    for level in range(1, 8):
        judge(level)
    stand()
    bubble()
    tile("tile", "#FFFDF6", INK)
    tile("tile_right", "#4E7D63", "#2F4F3E")
    tile("tile_wrong", "#FBE3DC", VERMILION)
    sticks()
    crowd()
    marks()
    chest()
    write_windows()


if __name__ == "__main__":
    main()
