#!/usr/bin/env python3
"""Writes the developer panel's art (the panel, the tool buttons, the tab) and its window file
Assets/Res/UI/Debug/DebugLayer.prefab (developer builds only).

Run from the repository root:  python3 tools/art/debug_art.py
Then format the window file:   build-dev/tools/prefabfmt/prefabfmt Assets/Res/UI/Debug
"""
import json
import os

ROOT = os.path.join(os.path.dirname(__file__), "..", "..")
RES = os.path.join(ROOT, "Assets", "Res")
TEX = os.path.join(RES, "Textures", "Debug")
UI = os.path.join(RES, "UI", "Debug")
TEX_PATH = "Assets/Res/Textures/Debug/"

INK = "#2B2622"
PAPER = "#F4ECD8"
PAPER_LIGHT = "#FBF6EA"
VERMILION = "#C8372D"
GOLD = "#C9A04A"
LIGHT_TEXT = "#FFF6E6"


def svg(w, h, body):
    return (f'<svg xmlns="http://www.w3.org/2000/svg" width="{w}" height="{h}" viewBox="0 0 {w} {h}">'
            + body + "</svg>\n")


def write(name, text, border=None):
    with open(os.path.join(TEX, name + ".svg"), "w", encoding="utf-8") as f:
        f.write(text)
    if border:
        with open(os.path.join(TEX, name + ".svg.meta"), "w", encoding="utf-8") as f:
            f.write(json.dumps({"border": [border] * 4, "pixelsPerUnit": 100}, separators=(",", ":")) + "\n")


def panel():
    # Rice paper in a gold frame, with ink brackets at the corners (they stay in the slice borders).
    corners = []
    for x, y, dx, dy in [(16, 16, 1, 1), (104, 16, -1, 1), (16, 104, 1, -1), (104, 104, -1, -1)]:
        corners.append(f'<path d="M{x} {y + 11 * dy} L{x} {y} L{x + 11 * dx} {y}" fill="none" stroke="{INK}" '
                       'stroke-width="3" stroke-linecap="round"/>')
    return svg(120, 120, f'<rect x="3" y="3" width="114" height="114" rx="14" fill="{PAPER}" stroke="{GOLD}" '
               'stroke-width="5"/>'
               f'<rect x="10" y="10" width="100" height="100" rx="9" fill="none" stroke="{GOLD}" '
               'stroke-width="1.5" opacity="0.8"/>' + "".join(corners))


def tool_button():
    # A paper slip with an ink edge and a vermilion mark on its left end.
    return svg(120, 80, f'<rect x="3" y="3" width="114" height="74" rx="12" fill="{PAPER_LIGHT}" stroke="{INK}" '
               'stroke-width="3"/>'
               f'<rect x="10" y="14" width="8" height="52" rx="4" fill="{VERMILION}"/>')


def tab():
    # A vermilion seal with a gold rim, the tab that brings the tools back.
    return svg(96, 64, f'<rect x="2" y="2" width="92" height="60" rx="12" fill="{VERMILION}" stroke="{GOLD}" '
               'stroke-width="4"/>'
               f'<rect x="9" y="9" width="78" height="46" rx="7" fill="none" stroke="{LIGHT_TEXT}" '
               'stroke-width="1.5" opacity="0.7"/>')


def rect(size, pos, anchor=(0.5, 0.5)):
    return {"anchorMin": list(anchor), "anchorMax": list(anchor), "sizeDelta": list(size),
            "anchoredPosition": list(pos)}


def stretch(inset=(0, 0), offset=(0, 0)):
    return {"anchorMin": [0, 0], "anchorMax": [1, 1], "sizeDelta": list(inset), "anchoredPosition": list(offset)}


def image(sprite, sliced=False, raycast=True, color=None):
    fields = {}
    if color:
        fields["color"] = color
    if not raycast:
        fields["raycastTarget"] = False
    if sprite:
        fields["sprite"] = {"asset": sprite}
    if sliced:
        fields["type"] = "Sliced"
    return {"type": "Image", "fields": fields}


def label(text, size, color, r, align="MiddleCenter", bold=True):
    fields = {"color": color, "raycastTarget": False, "text": text, "fontSize": size, "alignment": align}
    if bold:
        fields["fontStyle"] = "Bold"
    return {"name": "Label", "layer": 5, "rect": r, "components": [{"type": "Text", "fields": fields}]}


# The tools in the panel, top to bottom: the field, the caption, and what the tap does.
TOOLS = [
    ("btnClearUserData", "清除存档", "下次启动为新玩家"),
    ("btnRwardAds", "激励视频", "播放一次体力视频"),
    ("btnInterAds", "插屏视频", "播放一次插屏广告"),
    ("btnUpdate", "更新提示", "打开更新提示"),
    ("btnFinishCurRound", "完成本关", "正在玩的关卡直接过关"),
    ("btnFinishJudge", "完成断案", "断案只差最后一题"),
    ("btnChangeTime", "视频日回退", "今日视频次数重新可用"),
]
PITCH = 96


def tool_node(field, caption, hint, y):
    return {"name": field, "layer": 5, "rect": rect((460, 80), (0, y), (0.5, 1)),
            "components": [image(TEX_PATH + "tool_button.png", sliced=True), {"type": "Button"}],
            "children": [
                label(caption, 30, INK, {"anchorMin": [0, 0.5], "anchorMax": [0, 0.5], "pivot": [0, 0.5],
                                         "sizeDelta": [170, 48], "anchoredPosition": [30, 0]}, "MiddleLeft"),
                dict(label(hint, 20, "#6B5A48", {"anchorMin": [1, 0.5], "anchorMax": [1, 0.5], "pivot": [1, 0.5],
                                                  "sizeDelta": [210, 40], "anchoredPosition": [-16, 0]},
                           "MiddleRight", bold=False), name="Hint"),
            ]}


def window():
    top = -150
    tools = [tool_node(f, c, h, top - i * PITCH) for i, (f, c, h) in enumerate(TOOLS)]
    height = -top + PITCH * (len(TOOLS) - 1) + 74
    group = {
        "name": "groupContent", "layer": 5, "rect": stretch(),
        "children": [
            # The dimmer keeps taps off the screen below while the tools are open.
            {"name": "Dim", "layer": 5, "rect": stretch(),
             "components": [image(None, color="#1E140CB4")]},
            {"name": "Panel", "layer": 5, "rect": rect((520, height), (0, 0)),
             "components": [image(TEX_PATH + "panel.png", sliced=True)],
             "children": [
                 {"name": "Title", "layer": 5, "rect": rect((320, 72), (0, -60), (0.5, 1)),
                  "components": [image("Assets/Res/Textures/Common/title_bar.png", sliced=True, raycast=False)],
                  "children": [label("开发者工具", 34, LIGHT_TEXT, stretch((0, -4), (0, 2)))]},
                 {"name": "btnClose", "layer": 5, "rect": rect((64, 64), (-44, -44), (1, 1)),
                  "components": [image("Assets/Res/Textures/Icons/close.png"), {"type": "Button"}]},
             ] + tools},
        ],
    }
    tab_node = {"name": "btnDebug", "layer": 5, "rect": rect((120, 64), (-76, -150), (1, 1)),
                "components": [image(TEX_PATH + "tab.png", sliced=True), {"type": "Button"}],
                "children": [label("调试", 28, LIGHT_TEXT, stretch((0, -4), (0, 1)))]}
    fields = {"groupContent": {"node": "groupContent"}, "btnDebug": {"node": "btnDebug", "component": "Button"},
              "btnClose": {"node": "groupContent/Panel/btnClose", "component": "Button"}}
    for f, _, _ in TOOLS:
        fields[f] = {"node": "groupContent/Panel/" + f, "component": "Button"}
    return {"name": "DebugLayer", "layer": 5, "rect": stretch(),
            "components": [{"type": "DebugLayer", "fields": fields}],
            "children": [tab_node, group]}


def main():
    os.makedirs(TEX, exist_ok=True)
    os.makedirs(UI, exist_ok=True)
    write("panel", panel(), 30)
    write("tool_button", tool_button(), 26)
    write("tab", tab(), 20)
    with open(os.path.join(UI, "DebugLayer.prefab"), "w", encoding="utf-8") as f:
        f.write(json.dumps(window(), ensure_ascii=False, indent=2) + "\n")


if __name__ == "__main__":
    main()
