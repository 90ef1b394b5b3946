#!/usr/bin/env python3
"""Writes the level creator's art (the candidate card, the step dots, the undo and finish seals, the
signed-upload box and the author's name ribbon), its window files Challenge/InCreate and
Challenge/IdiomTile with their showcases, and the author's bar over the puzzle board
(InGamePrefabs/InGame).

Run from the repository root:  python3 tools/art/creator_art.py
Then format the window files:  build/tools/prefabfmt/prefabfmt --root . Assets/Res/UI/Challenge
                               build/tools/prefabfmt/prefabfmt --root . Assets/Res/UI/InGamePrefabs/InGame.prefab
"""
import json
import os

from artkit import GOLD, INK, PAPER, PAPER_DARK, RES, VERMILION, WOOD_DARK, image, node, rect, svg, tex, text, write_svg

TEX = os.path.join(RES, "Textures", "Creator")
UI = os.path.join(RES, "UI", "Challenge")
INGAME = os.path.join(RES, "UI", "InGamePrefabs", "InGame.prefab")
CARD = "#FFFBF0"
LIGHT = "#FFF6E6"


def write(name, body, meta=None):
    write_svg(TEX, name, body, meta)


def write_art():
    os.makedirs(TEX, exist_ok=True)
    # A candidate: a slip of rice paper with an ink rim and a small vermilion seal in its corner.
    write("candidate", svg(80, 60,
        f'<rect x="2" y="2" width="76" height="56" rx="10" fill="{CARD}" stroke="{INK}" stroke-width="2.5"/>'
        f'<rect x="6" y="6" width="68" height="48" rx="7" fill="none" stroke="{PAPER_DARK}" stroke-width="1.5"/>'
        f'<rect x="64" y="8" width="8" height="8" rx="1.5" fill="{VERMILION}" opacity="0.85"/>'),
        {"border": [18, 18, 18, 18], "pixelsPerUnit": 100})
    # The step dots: an empty ink ring, a filled vermilion seal with a gold ring.
    write("step_off", svg(28, 28,
        f'<circle cx="14" cy="14" r="10" fill="{CARD}" stroke="{INK}" stroke-width="2" opacity="0.7"/>'))
    write("step_on", svg(28, 28,
        f'<circle cx="14" cy="14" r="12" fill="{GOLD}"/>'
        f'<circle cx="14" cy="14" r="9" fill="{VERMILION}"/>'
        f'<circle cx="11" cy="11" r="2.5" fill="{LIGHT}" opacity="0.6"/>'))
    # The toolbar's seals: undo in ink on paper, finish in vermilion with a gold rim.
    write("btn_ink", svg(80, 60,
        f'<rect x="2" y="2" width="76" height="56" rx="12" fill="{PAPER}" stroke="{INK}" stroke-width="3"/>'),
        {"border": [20, 20, 20, 20], "pixelsPerUnit": 100})
    write("btn_seal", svg(80, 60,
        f'<rect x="2" y="2" width="76" height="56" rx="12" fill="{VERMILION}" stroke="{GOLD}" stroke-width="3"/>'
        f'<rect x="7" y="7" width="66" height="46" rx="8" fill="none" stroke="{LIGHT}" stroke-width="1.2" opacity="0.5"/>'),
        {"border": [20, 20, 20, 20], "pixelsPerUnit": 100})
    write("undo", svg(48, 48,
        f'<path d="M14 18 H30 A10 10 0 0 1 30 38 H18" fill="none" stroke="{INK}" stroke-width="5" '
        f'stroke-linecap="round"/>'
        f'<path d="M6 18 L16 9 L16 27 Z" fill="{INK}"/>'))
    # The signed-upload box and its vermilion tick.
    write("sign_box", svg(48, 48,
        f'<rect x="3" y="3" width="42" height="42" rx="8" fill="{CARD}" stroke="{GOLD}" stroke-width="3.5"/>'))
    write("sign_tick", svg(48, 48,
        f'<path d="M11 25 L21 35 L38 13" fill="none" stroke="{VERMILION}" stroke-width="6" stroke-linecap="round" '
        f'stroke-linejoin="round"/>'))
    # The author's ribbon over the board: paper with a gold rim, ends cut like a scroll's.
    write("name_bar", svg(120, 48,
        f'<path d="M10 3 H110 L117 24 L110 45 H10 L3 24 Z" fill="{CARD}" stroke="{GOLD}" stroke-width="3"/>'
        f'<path d="M14 8 H106" stroke="{PAPER_DARK}" stroke-width="1.5"/>'),
        {"border": [24, 18, 24, 18], "pixelsPerUnit": 100})


def button(name, r, sprite, caption, color, size=30, icon=None, active=True):
    kids = []
    if icon:
        kids.append(node("Icon", rect([34, 34], [-34, 0]), [image(icon)]))
    kids.append(node("Label", rect([120, 50], [14 if icon else 0, 1]), [text(caption, size, color, True)]))
    return node(name, r, [image(sprite, True, True), {"type": "Button"}], kids, active=active)


def idiom_tile():
    return node("IdiomTile", rect([200, 58]), [
        image("Creator/candidate", True, True), {"type": "Button"},
        {"type": "IdiomTile", "fields": {"title": {"node": "Title", "component": "Text"}}}],
        [node("Title", rect([190, 54], [0, 1]), [text("", 32, INK, True)])])


def head_bar():
    # The puzzle's own head bar: the home button and the title plate.
    with open(INGAME, encoding="utf-8") as f:
        ingame = json.load(f)
    return next(c for c in ingame["children"] if c["name"] == "HeadBar")


def window():
    toolbar = "Toolbar/"
    create = [
        button("Undo", rect([150, 60], [-225, 0]), "Creator/btn_ink", "撤销", INK, icon="Creator/undo", active=False),
        button("Finish", rect([150, 60], [225, 0]), "Creator/btn_seal", "完成", LIGHT, active=False),
        node("Progress", rect([1, 1], [-76, 18]), [
            {"type": "PageProgress", "fields": {"count": 5, "pointSpace": [38, 0],
                                                "point": {"node": toolbar + "Create/Progress/Point"}}}],
            [node("Point", rect([28, 28]), [image("Creator/step_off"),
                                            {"type": "PagePoint", "fields": {"fullSprite": tex("Creator/step_on"),
                                                                             "emptySprite": tex("Creator/step_off")}}],
                  active=False)]),
        node("Sign", rect([260, 60], [0, -150]), [
            {"type": "Toggle", "fields": {"isOn": False,
                                          "graphic": {"node": toolbar + "Create/Sign/Box/Tick", "component": "Image"}}}],
            [node("Box", rect([48, 48], [30, 0], anchor=[0, 0.5]), [image("Creator/sign_box", True)],
                  [node("Tick", rect(stretch=True), [image("Creator/sign_tick")])]),
             node("Label", rect([190, 50], [40, 0]), [text("署名上传", 30, INK, True, "MiddleLeft")])],
            active=False),
    ]
    preview = [
        node("Rank", rect([240, 72], [0, -150]), [image("Common/btn_gold", True, True), {"type": "Button"}],
             [node("Label", rect([220, 60], [0, 2]), [text("答题排行", 32, LIGHT, True)])]),
    ]
    toolbar_node = node("Toolbar", rect([640, 120], [0, 330], anchor=[0.5, 0], pivot=[0.5, 0.5]), [
        {"type": "CreateToolbar", "fields": {
            "eventBus": {"node": "", "component": "EventBus"},
            "progress": {"node": toolbar + "Create/Progress", "component": "PageProgress"},
            "undoBtn": {"node": toolbar + "Create/Undo", "component": "Button"},
            "finishBtn": {"node": toolbar + "Create/Finish", "component": "Button"},
            "rankBtn": {"node": toolbar + "Preview/Rank", "component": "Button"},
            "tipLabel": {"node": toolbar + "Tip", "component": "Text"},
            "previewNode": {"node": toolbar + "Preview"},
            "createNode": {"node": toolbar + "Create"},
            "sign": {"node": toolbar + "Create/Sign", "component": "Toggle"}}}], [
        node("Create", rect(stretch=True), None, create),
        node("Preview", rect(stretch=True), None, preview, active=False),
        node("Tip", rect([420, 200], [0, -2], pivot=[0.5, 1]),
             [text("", 28, WOOD_DARK, False, "UpperCenter", wrap=True)]),
    ])
    board = node("Board", rect(stretch=True), [
        {"type": "CreateTilesManager", "fields": {
            "idiomTemplate": {"asset": "Assets/Res/UI/Challenge/IdiomTile.prefab"},
            "tileTemplate": {"asset": "Assets/Res/UI/InGamePrefabs/Tile.prefab"},
            "eventBus": {"node": "", "component": "EventBus"},
            "layoutManager": {"node": "Board", "component": "LayoutManager"}}},
        {"type": "LayoutManager", "fields": {
            "up": {"node": "Board/Up", "component": "RectTransform"},
            "down": {"node": "Board/Down", "component": "RectTransform"}}}], [
        node("BoardBg", rect([632, 640], [0, -122], anchor=[0.5, 1], pivot=[0.5, 1]),
             [image("Board/board_bg", sliced=True)]),
        {**node("Up", rect([612, 612], [0, -143], anchor=[0.5, 1], pivot=[0.5, 1])),
         "rect": {**rect([612, 612], [0, -143], anchor=[0.5, 1], pivot=[0.5, 1]), "scale": [0.95, 0.95, 1]}},
        node("Down", rect([640, 240], [0, 270], anchor=[0.5, 0], pivot=[0.5, 1])),
    ])
    return node("InCreate", rect(stretch=True), [
        {"type": "EventBus"},
        {"type": "CanvasGroup"},
        {"type": "CreateController", "fields": {
            "eventBus": {"node": "", "component": "EventBus"},
            "manager": {"node": "Board", "component": "CreateTilesManager"},
            "toolbar": {"node": "Toolbar", "component": "CreateToolbar"}}},
        {"type": "InCreation", "fields": {
            "cg": {"node": "", "component": "CanvasGroup"},
            "controller": {"node": "", "component": "CreateController"}}}], [
        node("Bg", rect(stretch=True), [image("Common/bg_paper", True)]),
        board,
        toolbar_node,
        head_bar(),
    ])


def creater_bar():
    """The author's ribbon over the board's upper frame; hidden for a level without an author."""
    p = "CreaterBar/"
    return node("CreaterBar", rect([320, 48], [0, -124], anchor=[0.5, 1], pivot=[0.5, 0.5]), [
        image("Creator/name_bar", sliced=True),
        {"type": "CreaterBar", "fields": {
            "imgHead": {"node": p + "Avatar", "component": "RemoteImageUI"},
            "labelName": {"node": p + "Name", "component": "Text"},
            "tilesManager": {"node": "Board", "component": "TilesManager"},
            "eventBus": {"node": "", "component": "EventBus"}}}], [
        node("Avatar", rect([40, 40], [-132, 0]), [
            {"type": "RawImage", "fields": {"raycastTarget": False, "texture": tex("Rank/avatar_default")}},
            {"type": "RemoteImageUI", "fields": {"icon": {"node": p + "Avatar", "component": "RawImage"},
                                                 "defaultIcon": tex("Rank/avatar_default")}}],
             [node("Frame", rect([46, 46]), [image("Rank/avatar_frame")])]),
        node("By", rect([76, 40], [-72, 0]), [text("出题人", 24, VERMILION, True)]),
        node("Name", rect([170, 40], [-28, 0], pivot=[0, 0.5]), [text("", 26, INK, True, "MiddleLeft", wrap=True)]),
    ])


def write_windows():
    os.makedirs(os.path.join(UI, "Showcase"), exist_ok=True)
    for name, tree in [("InCreate", window()), ("IdiomTile", idiom_tile())]:
        with open(os.path.join(UI, name + ".prefab"), "w", encoding="utf-8") as f:
            f.write(json.dumps(tree, ensure_ascii=False, indent=2) + "\n")
    for name, fields in [("Creator", {"mode": "build"}), ("Finished", {"mode": "build", "picks": 5}),
                         ("Preview", {"mode": "preview"}),
                         ("PreviewAnswered", {"mode": "preview", "answers": 12}), ("Server", {"mode": "server"})]:
        showcase = {"name": name, "rect": {"anchorMin": [0, 0], "anchorMax": [1, 1], "sizeDelta": [0, 0]},
                    "components": [{"type": "CreatorShowcase", "fields": fields}]}
        with open(os.path.join(UI, "Showcase", name + ".prefab"), "w", encoding="utf-8") as f:
            f.write(json.dumps(showcase, ensure_ascii=False, indent=2) + "\n")
    with open(INGAME, encoding="utf-8") as f:
        ingame = json.load(f)
    kids = [c for c in ingame["children"] if c["name"] != "CreaterBar"]
    # Above the board and under the head bar's plate, so it reads as the level's caption.
    at = next(i for i, c in enumerate(kids) if c["name"] == "HeadBar")
    kids.insert(at, creater_bar())
    ingame["children"] = kids
    with open(INGAME, "w", encoding="utf-8") as f:
        f.write(json.dumps(ingame, ensure_ascii=False, indent=2) + "\n")


if __name__ == "__main__":
    write_art()
    write_windows()
