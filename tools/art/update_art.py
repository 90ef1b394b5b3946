#!/usr/bin/env python3
"""Writes the update notice's art (a seal with a brush-stroke arrow rising out of a scroll) and its
window file Assets/Res/UI/Common/UpdateNoticePanel.prefab.

Run from the repository root:  python3 tools/art/update_art.py
Then format the window file:   build/tools/prefabfmt/prefabfmt --root . Assets/Res/UI/Common/UpdateNoticePanel.prefab
"""
import json
import os

from artkit import GOLD, INK, PAPER, PAPER_DARK, RES, VERMILION, image, node, rect, svg, tex, text, write_svg

TEX = os.path.join(RES, "Textures", "Update")
UI = os.path.join(RES, "UI", "Common")
LIGHT_TEXT = "#FFF6E6"


def emblem():
    # A half-open scroll with a vermilion seal over it; in the seal, a gold arrow climbing, the
    # newer edition arriving.
    scroll = (f'<rect x="22" y="92" width="196" height="92" rx="10" fill="{PAPER}" stroke="{PAPER_DARK}" stroke-width="3"/>'
              f'<rect x="10" y="84" width="20" height="108" rx="9" fill="{GOLD}" stroke="{INK}" stroke-width="2.5"/>'
              f'<rect x="210" y="84" width="20" height="108" rx="9" fill="{GOLD}" stroke="{INK}" stroke-width="2.5"/>')
    lines = "".join(f'<path d="M44 {y} Q84 {y - 4} 124 {y} T196 {y}" fill="none" stroke="{INK}" stroke-width="3" '
                    'stroke-linecap="round" opacity="0.55"/>' for y in (122, 142, 162))
    seal = (f'<rect x="72" y="14" width="96" height="96" rx="14" fill="{VERMILION}" stroke="{GOLD}" stroke-width="4"/>'
            f'<rect x="81" y="23" width="78" height="78" rx="9" fill="none" stroke="{LIGHT_TEXT}" stroke-width="2" opacity="0.7"/>'
            f'<path d="M120 90 L120 42" stroke="{LIGHT_TEXT}" stroke-width="9" stroke-linecap="round"/>'
            f'<path d="M98 60 L120 36 L142 60" fill="none" stroke="{LIGHT_TEXT}" stroke-width="9" '
            'stroke-linecap="round" stroke-linejoin="round"/>'
            f'<circle cx="120" cy="36" r="4" fill="{GOLD}"/>')
    return svg(240, 200, scroll + lines + seal)


def window():
    label = lambda t, size, color, r, **kw: node("Label", r, [text(t, size, color, **kw)])
    fill = rect(stretch=True)
    group = node("Group", rect(size=[520, 560], pos=[0, 30]),
                 [image("Common/panel", raycast=True, sliced=True)], [
        node("Title", rect(size=[300, 72], anchor=[0.5, 1]),
             [image("Common/title_bar", sliced=True)],
             [label("版本更新", 34, LIGHT_TEXT, dict(fill, sizeDelta=[0, -4], anchoredPosition=[0, 2]), bold=True)]),
        node("Emblem", rect(size=[240, 200], pos=[0, -170], anchor=[0.5, 1]), [image("Update/emblem")]),
        node("Content", rect(size=[440, 110], pos=[0, -340], anchor=[0.5, 1]),
             [{"type": "TextEx", "fields": {"color": INK, "raycastTarget": False, "text": "", "fontSize": 32,
                                            "alignment": "MiddleCenter", "verticalOverflow": "Overflow"}}]),
        node("BtnUpdate", rect(size=[240, 80], pos=[0, 74], anchor=[0.5, 0]),
             [image("Common/btn_red", raycast=True, sliced=True), {"type": "Button"}],
             [label("立即更新", 32, LIGHT_TEXT, dict(fill, sizeDelta=[0, -6], anchoredPosition=[0, 3]), bold=True)]),
        node("BtnClose", rect(size=[64, 64], pos=[-40, -40], anchor=[1, 1]),
             [image("Icons/close", raycast=True), {"type": "Button"}]),
    ])
    fields = {"closeBtn": {"node": "Group/BtnClose", "component": "Button"},
              "confirmBtn": {"node": "Group/BtnUpdate", "component": "Button"},
              "contentLabel": {"node": "Group/Content", "component": "TextEx"}}
    return node("UpdateNoticePanel", rect(stretch=True), [
        {"type": "UpdateNoticePanel", "fields": fields},
        {"type": "OnShowAni", "fields": {"listOpenAniContent": [{"node": "Group"}],
                                         "listCloseAniContent": [{"node": "Group"}]}},
    ], [group])


def main():
    os.makedirs(TEX, exist_ok=True)
    write_svg(TEX, "emblem", emblem())
    with open(os.path.join(UI, "UpdateNoticePanel.prefab"), "w", encoding="utf-8") as f:
        f.write(json.dumps(window(), ensure_ascii=False, indent=2) + "\n")


if __name__ == "__main__":
    main()
