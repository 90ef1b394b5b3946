#!/usr/bin/env python3
"""Writes the leaderboards' art (gold, silver and bronze medals, the avatar frame and default face,
the flower, combo and time icons, the tabs) and the window files Home/RankPanel,
Challenge/ChallengeRankPanel and Challenge/SelfQuesRankPanel with their showcases.

Run from the repository root:  python3 tools/art/leaderboard_art.py
Then format the window files:  build/tools/prefabfmt/prefabfmt Assets/Res/UI
"""
import json
import os

from artkit import GOLD, INK, PAPER_DARK, RES, VERMILION, WOOD_DARK, image, node, rect, svg, tex, text, write_svg

TEX = os.path.join(RES, "Textures", "Rank")
UI = os.path.join(RES, "UI", "Home")
CHALLENGE_UI = os.path.join(RES, "UI", "Challenge")


def write(name, text, meta=None):
    write_svg(TEX, name, text, meta)


def medal(place, face, rim, ribbon):
    # A round medal on a forked ribbon, the place in ink on its face.
    body = (f'<path d="M22 4 L38 4 L50 40 L34 40 Z" fill="{ribbon}"/>'
            f'<path d="M58 4 L42 4 L30 40 L46 40 Z" fill="{VERMILION}"/>'
            f'<circle cx="40" cy="56" r="22" fill="{rim}"/>'
            f'<circle cx="40" cy="56" r="17" fill="{face}"/>'
            f'<circle cx="40" cy="56" r="17" fill="none" stroke="#FFFFFF" stroke-opacity="0.45" stroke-width="2"/>'
            f'<text x="40" y="64" font-family="serif" font-size="22" font-weight="bold" text-anchor="middle" '
            f'fill="{INK}">{place}</text>')
    return svg(80, 80, body)


def write_art():
    os.makedirs(TEX, exist_ok=True)
    write("medal_1", medal(1, "#F2CF6B", "#B8862F", "#E0A93B"))
    write("medal_2", medal(2, "#DCDDE0", "#9A9CA3", "#B9BCC4"))
    write("medal_3", medal(3, "#D9975B", "#9B5E2C", "#C07A44"))
    # A round frame with a thin gold ring; the picture sits inside, so a missing one keeps it.
    write("avatar_frame", svg(96, 96,
        f'<circle cx="48" cy="48" r="44" fill="none" stroke="{GOLD}" stroke-width="6"/>'
        f'<circle cx="48" cy="48" r="40" fill="none" stroke="{WOOD_DARK}" stroke-width="1.5"/>'))
    write("avatar_default", svg(96, 96,
        f'<clipPath id="c"><circle cx="48" cy="48" r="46"/></clipPath>'
        f'<g clip-path="url(#c)"><rect width="96" height="96" fill="{PAPER_DARK}"/>'
        f'<circle cx="48" cy="38" r="17" fill="#B7A17C"/>'
        f'<path d="M16 96 C18 64 78 64 80 96 Z" fill="#B7A17C"/></g>'))
    write("flower", svg(48, 48,
        "".join(f'<ellipse cx="24" cy="12" rx="8" ry="11" fill="{VERMILION}" transform="rotate({a} 24 24)"/>'
                for a in range(0, 360, 72))
        + f'<circle cx="24" cy="24" r="6" fill="{GOLD}"/>'))
    write("combo", svg(48, 48,
        f'<path d="M28 2 L8 28 L22 28 L18 46 L40 18 L26 18 Z" fill="{GOLD}" stroke="{VERMILION}" stroke-width="2.5" '
        f'stroke-linejoin="round"/>'))
    # The time column's small ink clock, its hands at a quarter past.
    write("clock", svg(40, 40,
        f'<circle cx="20" cy="20" r="16" fill="#FFFBF0" stroke="{WOOD_DARK}" stroke-width="3"/>'
        f'<path d="M20 9 L20 20 L28 20" fill="none" stroke="{VERMILION}" stroke-width="3" stroke-linecap="round" '
        f'stroke-linejoin="round"/>'
        f'<rect x="16" y="0" width="8" height="4" rx="1.5" fill="{WOOD_DARK}"/>'))
    # The challenge boards' flower: a bigger bloom with a gold heart and two leaves, as the prize it is.
    write("flower_big", svg(56, 56,
        f'<path d="M28 50 C22 44 14 44 8 46 C14 38 22 40 28 46 Z" fill="#6E8F5A"/>'
        f'<path d="M28 50 C34 44 42 44 48 46 C42 38 34 40 28 46 Z" fill="#6E8F5A"/>'
        + "".join(f'<ellipse cx="28" cy="12" rx="8.5" ry="11" fill="{VERMILION}" stroke="#A52A22" '
                  f'stroke-width="1.2" transform="rotate({a} 28 24)"/>' for a in range(0, 360, 72))
        + f'<circle cx="28" cy="24" r="6.5" fill="{GOLD}" stroke="#FFF3D0" stroke-width="1.5"/>'))
    write("row", svg(60, 60,
        f'<rect x="1" y="1" width="58" height="58" rx="10" fill="#FFFBF0" stroke="{PAPER_DARK}" stroke-width="2"/>'),
        {"border": [14, 14, 14, 14], "pixelsPerUnit": 100})
    write("row_me", svg(60, 60,
        f'<rect x="1" y="1" width="58" height="58" rx="10" fill="#FCEBD0" stroke="{GOLD}" stroke-width="3"/>'),
        {"border": [14, 14, 14, 14], "pixelsPerUnit": 100})
    write("tab_on", svg(60, 60,
        f'<rect x="1" y="1" width="58" height="58" rx="14" fill="{VERMILION}"/>'),
        {"border": [18, 18, 18, 18], "pixelsPerUnit": 100})
    write("tab_off", svg(60, 60,
        f'<rect x="1" y="1" width="58" height="58" rx="14" fill="{PAPER_DARK}" stroke="#CDB88E" stroke-width="2"/>'),
        {"border": [18, 18, 18, 18], "pixelsPerUnit": 100})


def row(name, path, background, active=True, challenge=False):
    """A row 520 wide, 100 high: place, avatar, name, then the world or combo part; a challenge row
    has the flowers on the right and the time taken under the name."""
    p = path + "/"
    fields = {
        "content": {"node": path, "component": "RectTransform"},
        "groupNormal": {"node": p + "Normal"},
        "nameLabel": {"node": p + "Name", "component": "Text"},
        "flowerLabel": {"node": p + "Normal/Flower", "component": "Text"},
        "rankLabel": {"node": p + "Place", "component": "Text"},
        "rank1Icon": {"node": p + "Medal1"}, "rank2Icon": {"node": p + "Medal2"}, "rank3Icon": {"node": p + "Medal3"},
        "headImg": {"node": p + "Avatar", "component": "RemoteImageUI"}}
    if challenge:
        fields["durationLabel"] = {"node": p + "Time", "component": "Text"}
    else:
        fields.update({"groupCombo": {"node": p + "Combo"},
                       "lvlLabel": {"node": p + "Normal/Level", "component": "Text"},
                       "labelCombo": {"node": p + "Combo/Score", "component": "Text"}})
    comp = {"type": "RankItem", "fields": fields}
    kids = [node("Place", rect([70, 60], [-215, 0]), [text("4", 34, WOOD_DARK, True)])]
    for i in (1, 2, 3):
        kids.append(node(f"Medal{i}", rect([66, 66], [-215, 2]), [image(f"Rank/medal_{i}")], active=False))
    kids.append(node("Avatar", rect([72, 72], [-130, 0]),
                     [{"type": "RawImage", "fields": {"raycastTarget": False, "texture": tex("Rank/avatar_default")}},
                      {"type": "RemoteImageUI", "fields": {
                          "icon": {"node": p + "Avatar", "component": "RawImage"},
                          "defaultIcon": tex("Rank/avatar_default")}}],
                     [node("Frame", rect([84, 84]), [image("Rank/avatar_frame")])]))
    if challenge:
        kids.append(node("Name", rect([230, 44], [-80, 0], pivot=[0, 0.5]),
                         [text("", 28, INK, True, "MiddleLeft", wrap=True)]))
        # The time is the label itself, its clock to the left, so showing the label shows both.
        kids.append(node("Time", rect([200, 34], [-48, -22], pivot=[0, 0.5]),
                         [text("", 22, WOOD_DARK, False, "MiddleLeft")],
                         [node("Icon", rect([26, 26], [-119, 0]), [image("Rank/clock")])], active=False))
        kids.append(node("Normal", rect([150, 80], [180, 0]), None, [
            node("FlowerIcon", rect([42, 42], [-44, 0]), [image("Rank/flower_big")]),
            node("Flower", rect([100, 44], [-20, 0], pivot=[0, 0.5]), [text("0", 28, VERMILION, True, "MiddleLeft")])]))
        return node(name, rect([520, 100]), [image(background, sliced=True), comp], kids, active=active)
    kids.append(node("Name", rect([190, 50], [-70, 0], pivot=[0, 0.5]),
                     [text("", 28, INK, True, "MiddleLeft", wrap=True)]))
    kids.append(node("Normal", rect([200, 80], [150, 0]), None, [
        node("FlowerIcon", rect([34, 34], [-62, 16]), [image("Rank/flower")]),
        node("Flower", rect([110, 40], [-40, 16], pivot=[0, 0.5]), [text("0", 26, VERMILION, True, "MiddleLeft")]),
        node("Level", rect([170, 36], [0, -20]), [text("0关", 24, WOOD_DARK, False)])]))
    kids.append(node("Combo", rect([200, 80], [150, 0]), None, [
        node("ComboIcon", rect([40, 40], [-62, 0]), [image("Rank/combo")]),
        node("Score", rect([130, 44], [-36, 0], pivot=[0, 0.5]), [text("0 连击", 28, VERMILION, True, "MiddleLeft")])],
        active=False))
    return node(name, rect([520, 100]), [image(background, sliced=True), comp], kids, active=active)


def tab(name, caption, x):
    return node(name, rect([200, 64], [x, 0]), [image("Rank/tab_off", True, True), {"type": "Button"}], [
        node("On", rect(stretch=True), [image("Rank/tab_on", sliced=True)]),
        node("Label", rect([190, 60], [0, 2]), [text(caption, 30, INK, True)])])


def scroll_list(list_path, size, pos, challenge):
    return node("List", rect(size, pos), [
        {"type": "ScrollRect", "fields": {
            "content": {"node": list_path + "/Viewport/Content", "component": "RectTransform"},
            "horizontal": False,
            "viewport": {"node": list_path + "/Viewport", "component": "RectTransform"}}},
        {"type": "FastListUI_VList", "fields": {
            "itemSeed": {"node": list_path + "/Seed", "component": "RankItem"},
            "scrollRect": {"node": list_path, "component": "ScrollRect"},
            "poolRoot": {"node": list_path + "/Pool", "component": "RectTransform"},
            "content": {"node": list_path + "/Viewport/Content", "component": "RectTransform"},
            "viewport": {"node": list_path + "/Viewport", "component": "RectTransform"},
            "cellHeight": 104, "gapV": 6}}], [
        node("Viewport", rect(stretch=True), [{"type": "Image", "fields": {"color": "#FFFFFF03"}}, {"type": "RectMask2D"}],
             [node("Content", rect([540, 0], anchor=[0.5, 1], pivot=[0.5, 1]))]),
        node("Pool", rect([0, 0])),
        row("Seed", list_path + "/Seed", "Rank/row", active=False, challenge=challenge)])


def window(component, title, tabs, challenge=False):
    """A two-tab board: `tabs` is [(node name, caption, field name)] for tab 0 and tab 1."""
    list_path = "Frame/List"
    frame_kids = [
        node("Title", rect([400, 70], [0, 400]), [text(title, 48, VERMILION, True)]),
        node("Close", rect([72, 72], [250, 404]), [image("Icons/close", True), {"type": "Button"}]),
        node("Tabs", rect([420, 64], [0, 320]), None,
             [tab(tabs[0][0], tabs[0][1], -105), tab(tabs[1][0], tabs[1][1], 105)]),
        scroll_list(list_path, [540, 520], [0, 20], challenge),
        node("Empty", rect([480, 80], [0, 60]), [text("暂无排名", 30, WOOD_DARK)], active=False),
        node("Me", rect([540, 110], [0, -320]), None,
             [row("Row", "Frame/Me/Row", "Rank/row_me", challenge=challenge)], active=False),
        node("Login", rect([540, 110], [0, -320]), [image("Rank/row_me", sliced=True)], [
            node("Tip", rect([300, 60], [-90, 0]), [text("登录微信，查看我的排名", 26, INK, True)]),
            node("Button", rect([170, 72], [160, 0]), [image("Common/btn_gold", True, True), {"type": "Button"}],
                 [node("Label", rect([160, 64], [0, 2]), [text("去登录", 28, "#FFFDF6", True)])])], active=False),
    ]
    fields = {
        "list": {"node": list_path, "component": "FastListUI_VList"},
        "selfItem": {"node": "Frame/Me/Row", "component": "RankItem"},
        "selfRoot": {"node": "Frame/Me"},
        "loginPrompt": {"node": "Frame/Login"}}
    for name, _, field in tabs:
        fields[field] = {"node": "Frame/Tabs/" + name, "component": "Button"}
    fields.update({
        "loginBtn": {"node": "Frame/Login/Button", "component": "Button"},
        "closeBtn": {"node": "Frame/Close", "component": "Button"}})
    for name, _, field in tabs:
        fields[field + "On"] = {"node": "Frame/Tabs/" + name + "/On"}
    fields.update({
        "labelNoContent": {"node": "Frame/Empty", "component": "Text"},
        "frame": {"node": "Frame", "component": "RectTransform"}})
    return node(component, rect(stretch=True), [{"type": component, "fields": fields}],
                [node("Frame", rect([600, 900], [0, 0]), [image("Common/panel", True, True)], frame_kids)])


def solvers_window():
    """The solvers of the player's own level: a title, the count under it, the list."""
    list_path = "Frame/List"
    frame_kids = [
        node("Title", rect([400, 70], [0, 400]), [text("我的关卡", 48, VERMILION, True)]),
        node("Close", rect([72, 72], [250, 404]), [image("Icons/close", True), {"type": "Button"}]),
        node("SubTitle", rect([500, 50], [0, 335]), [text("挑战过您关卡的玩家", 28, WOOD_DARK, True)]),
        scroll_list(list_path, [540, 680], [0, -40], True),
        node("Empty", rect([480, 80], [0, 60]), [text("暂无排名", 30, WOOD_DARK)], active=False),
    ]
    return node("SelfQuesRankPanel", rect(stretch=True), [{"type": "SelfQuesRankPanel", "fields": {
        "list": {"node": list_path, "component": "FastListUI_VList"},
        "subTitleLabel": {"node": "Frame/SubTitle", "component": "Text"},
        "emptyLabel": {"node": "Frame/Empty", "component": "Text"},
        "closeBtn": {"node": "Frame/Close", "component": "Button"},
        "frame": {"node": "Frame", "component": "RectTransform"}}}],
        [node("Frame", rect([600, 900], [0, 0]), [image("Common/panel", True, True)], frame_kids)])


def write_json(path, value):
    with open(path, "w", encoding="utf-8") as f:
        f.write(json.dumps(value, ensure_ascii=False, indent=2) + "\n")


def showcase(name, board, tab, live=False):
    fields = {"board": board, "tab": tab}
    if live:
        fields["live"] = True
    return {"name": name, "rect": {"anchorMin": [0, 0], "anchorMax": [1, 1], "sizeDelta": [0, 0]},
            "components": [{"type": "RankShowcase", "fields": fields}]}


def write_windows():
    write_json(os.path.join(UI, "RankPanel.prefab"),
               window("RankPanel", "排行榜", [("World", "世界排行", "worldTab"), ("Combo", "今日连击", "comboTab")]))
    os.makedirs(CHALLENGE_UI, exist_ok=True)
    write_json(os.path.join(CHALLENGE_UI, "ChallengeRankPanel.prefab"),
               window("ChallengeRankPanel", "挑战排行",
                      [("Flower", "鲜花排行", "flowerTab"), ("Daily", "今日挑战", "dailyTab")], challenge=True))
    write_json(os.path.join(CHALLENGE_UI, "SelfQuesRankPanel.prefab"), solvers_window())
    # The Live ones ask the game server (IC_SERVER_URL) as a player's board would.
    for folder, shows in [(UI, [("Rank", "home", "combo"), ("RankWorld", "home", "world"),
                                ("RankLive", "home", "combo"), ("RankWorldLive", "home", "world")]),
                          (CHALLENGE_UI, [("ChallengeRank", "challenge", "daily"),
                                          ("ChallengeRankFlower", "challenge", "flower"),
                                          ("ChallengeRankLive", "challenge", "daily"),
                                          ("ChallengeRankFlowerLive", "challenge", "flower"),
                                          ("SelfQuesRankLive", "solvers", "")])]:
        os.makedirs(os.path.join(folder, "Showcase"), exist_ok=True)
        for name, board, tab in shows:
            write_json(os.path.join(folder, "Showcase", name + ".prefab"),
                       showcase(name, board, tab, name.endswith("Live")))


if __name__ == "__main__":
    write_art()
    write_windows()
