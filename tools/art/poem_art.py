#!/usr/bin/env python3
"""Writes the poem festival's art (the sky and its clouds, the festival title, the figure's cloud,
the board's cells and answer tiles, the timer bar and its alarm frame, the result titles, the
ranking panel) and its windows Festival/FestivalLayer, FailConfirmLayer and the board's items.
The ranking reuses the leaderboards' medals, avatar frame and rows (Textures/Rank).

Run from the repository root:  python3 tools/art/poem_art.py
Then format the window files:  build/tools/prefabfmt/prefabfmt --root . Assets/Res/UI/Festival/*.prefab
"""
import json
import os

from artkit import (GOLD, INK, PAPER, PAPER_DARK, RES, VERMILION, WOOD_DARK, image, node, rect, svg, tex, text,
                    write_svg)

TEX = os.path.join(RES, "Textures", "Festival")
UI = os.path.join(RES, "UI", "Festival")
SKY = "#DCE6E4"
JADE = "#3F7A64"
SLICE = {"border": [18, 18, 18, 18], "pixelsPerUnit": 100}


def write(name, body, meta=None):
    write_svg(TEX, name, body, meta)


def cloud(w, h, puffs, tint="#FFFFFF"):
    # Round puffs on a flat base, an ink rim of their own shade beneath: a paper cut-out cloud.
    shapes = "".join(f'<circle cx="{x}" cy="{y}" r="{r}"/>' for x, y, r in puffs)
    return svg(w, h,
               f'<g fill="#B9C8C6" transform="translate(0 6)">{shapes}<rect x="{puffs[0][0]}" y="{h * 0.55}" '
               f'width="{puffs[-1][0] - puffs[0][0]}" height="{h * 0.3}" rx="{h * 0.15}"/></g>'
               f'<g fill="{tint}">{shapes}<rect x="{puffs[0][0]}" y="{h * 0.55}" width="{puffs[-1][0] - puffs[0][0]}" '
               f'height="{h * 0.3}" rx="{h * 0.15}"/></g>'
               f'<path d="M{puffs[0][0]} {h * 0.7} Q{w / 2} {h * 0.62} {puffs[-1][0]} {h * 0.7}" fill="none" '
               f'stroke="{GOLD}" stroke-width="3" stroke-linecap="round" opacity="0.6"/>')


def seal_title(w, h, caption, fill, size):
    # A title on a scroll band: vermilion ends, paper middle, the caption in heavy ink.
    return svg(w, h,
               f'<rect x="18" y="{h * 0.18}" width="{w - 36}" height="{h * 0.64}" rx="12" fill="{PAPER}" '
               f'stroke="{WOOD_DARK}" stroke-width="4"/>'
               f'<rect x="4" y="{h * 0.1}" width="26" height="{h * 0.8}" rx="8" fill="{VERMILION}"/>'
               f'<rect x="{w - 30}" y="{h * 0.1}" width="26" height="{h * 0.8}" rx="8" fill="{VERMILION}"/>'
               f'<rect x="40" y="{h * 0.26}" width="{w - 80}" height="{h * 0.48}" rx="6" fill="none" stroke="{GOLD}" '
               f'stroke-width="2"/>'
               f'<text x="{w / 2}" y="{h / 2 + size * 0.36}" font-family="serif" font-size="{size}" font-weight="bold" '
               f'text-anchor="middle" fill="{fill}" letter-spacing="6">{caption}</text>')


def cell(fill, stroke, width=3, inner=None):
    extra = f'<rect x="9" y="9" width="42" height="42" rx="6" fill="none" stroke="{inner}" stroke-width="2"/>' if inner else ""
    return svg(60, 60, f'<rect x="2" y="2" width="56" height="56" rx="10" fill="{fill}" stroke="{stroke}" '
                       f'stroke-width="{width}"/>' + extra)


def write_art():
    os.makedirs(TEX, exist_ok=True)
    write("sky", svg(64, 256,
        f'<defs><linearGradient id="g" x1="0" y1="0" x2="0" y2="1"><stop offset="0" stop-color="#C9DAD8"/>'
        f'<stop offset="0.6" stop-color="{SKY}"/><stop offset="1" stop-color="{PAPER}"/></linearGradient></defs>'
        f'<rect width="64" height="256" fill="url(#g)"/>'))
    write("img_cloud_1", cloud(300, 120, [(40, 80, 34), (95, 56, 44), (160, 48, 50), (220, 62, 40), (262, 82, 30)]))
    write("img_cloud_2", cloud(240, 100, [(36, 68, 28), (86, 46, 38), (140, 42, 40), (200, 66, 30)]))
    write("img_cloud_3", cloud(360, 130, [(40, 90, 32), (100, 62, 46), (170, 50, 54), (240, 58, 48), (300, 80, 36),
                                           (330, 94, 26)]))
    write("img_cloud_4", cloud(200, 90, [(34, 60, 26), (80, 40, 34), (130, 44, 32), (170, 62, 24)], "#FBF8F0"))
    write("role_cloud", cloud(340, 110, [(40, 70, 30), (100, 50, 40), (170, 44, 46), (240, 52, 40), (300, 72, 28)]))
    write("title", seal_title(480, 170, "诗词大会", INK, 64))
    write("img_title_sucess", seal_title(460, 160, "挑战成功", VERMILION, 60))
    write("img_title_fall", seal_title(460, 160, "挑战结束", WOOD_DARK, 60))
    write("score_plate", svg(60, 60,
        f'<rect x="2" y="2" width="56" height="56" rx="14" fill="#FFFBF0" stroke="{GOLD}" stroke-width="3"/>'), SLICE)
    # The board: given cells on paper, blanks as open frames, the cursor in vermilion, the judged line.
    write("cell_set", cell("#FFFBF0", PAPER_DARK), SLICE)
    write("cell_empty", cell("#F7F1E2", "#B9A77F", 3, "#E3D6B6"), SLICE)
    write("cell_select", cell("#FFF4E2", VERMILION, 5), SLICE)
    write("cell_fill", cell("#FFF8E8", GOLD, 4), SLICE)
    write("cell_wrong", cell("#F8DCD6", VERMILION, 3), SLICE)
    write("cell_select_wrong", cell("#F8DCD6", VERMILION, 6, "#FFFFFF"), SLICE)
    write("cell_right", cell("#DDEFE4", JADE, 4), SLICE)
    write("answer_tile", svg(60, 60,
        f'<rect x="2" y="5" width="56" height="53" rx="12" fill="{WOOD_DARK}"/>'
        f'<rect x="2" y="2" width="56" height="52" rx="12" fill="{PAPER}" stroke="{GOLD}" stroke-width="3"/>'), SLICE)
    write("board_frame", svg(60, 60,
        f'<rect x="2" y="2" width="56" height="56" rx="16" fill="#FFFDF6" fill-opacity="0.85" stroke="{GOLD}" '
        f'stroke-width="3"/>'), {"border": [22, 22, 22, 22], "pixelsPerUnit": 100})
    # The timer: a slot, three bar shades, and the alarm frame that beats in the last quarter.
    write("time_slot", svg(60, 40,
        f'<rect x="1" y="1" width="58" height="38" rx="19" fill="#5B4632" stroke="{WOOD_DARK}" stroke-width="2"/>'),
        {"border": [19, 19, 19, 19], "pixelsPerUnit": 100})
    for name, shade, light in [("time_yellow", "#E2B84A", "#F4D98A"), ("time_orange", "#E08A3A", "#F2B37A"),
                               ("time_red", VERMILION, "#E9786E")]:
        write(name, svg(480, 28,
            f'<rect x="0" y="0" width="480" height="28" rx="14" fill="{shade}"/>'
            f'<rect x="10" y="4" width="460" height="8" rx="4" fill="{light}"/>'))
    write("time_clock", svg(64, 64,
        f'<circle cx="32" cy="34" r="26" fill="{PAPER}" stroke="{WOOD_DARK}" stroke-width="4"/>'
        f'<path d="M32 34 V18 M32 34 L44 40" stroke="{VERMILION}" stroke-width="4" stroke-linecap="round"/>'
        f'<rect x="26" y="2" width="12" height="8" rx="3" fill="{WOOD_DARK}"/>'))
    write("red_frame", svg(60, 60,
        f'<rect x="3" y="3" width="54" height="54" rx="16" fill="none" stroke="{VERMILION}" stroke-width="6"/>'),
        {"border": [22, 22, 22, 22], "pixelsPerUnit": 100})
    write("btn_home", svg(80, 80,
        f'<circle cx="40" cy="40" r="36" fill="{PAPER}" stroke="{GOLD}" stroke-width="4"/>'
        f'<path d="M20 42 L40 22 L60 42 M27 38 V58 H53 V38" fill="none" stroke="{WOOD_DARK}" stroke-width="5" '
        f'stroke-linejoin="round" stroke-linecap="round"/>'))
    write("btn_return", svg(80, 80,
        f'<circle cx="40" cy="40" r="36" fill="{PAPER}" stroke="{GOLD}" stroke-width="4"/>'
        f'<path d="M46 22 L28 40 L46 58" fill="none" stroke="{VERMILION}" stroke-width="7" stroke-linejoin="round" '
        f'stroke-linecap="round"/>'))
    write("rank_panel", svg(96, 96,
        f'<rect x="2" y="2" width="92" height="92" rx="22" fill="{PAPER}" stroke="{GOLD}" stroke-width="4"/>'
        f'<rect x="38" y="10" width="20" height="5" rx="2.5" fill="{PAPER_DARK}"/>'),
        {"border": [30, 30, 30, 30], "pixelsPerUnit": 100})


# ---- windows ----

def ref(path, component=None):
    r = {"node": path}
    if component:
        r["component"] = component
    return r


def top(size, y, x=0):
    return rect(size, [x, y], anchor=[0.5, 1])


def group(kind, path, extra=None):
    fields = {"canvasGroup": ref(path, "CanvasGroup")}
    fields.update(extra or {})
    return {"type": kind, "fields": fields}


def canvas_group(alpha=1):
    return {"type": "CanvasGroup", "fields": {"alpha": alpha}} if alpha != 1 else {"type": "CanvasGroup"}


def tile_item():
    cells = {"spriteSet": "cell_set", "spriteEmpty": "cell_empty", "spriteFill": "cell_fill",
             "spriteWrong": "cell_wrong", "spriteRight": "cell_right", "spriteSelect": "cell_select",
             "spriteSelectWrong": "cell_select_wrong"}
    fields = {k: tex("Festival/" + v) for k, v in cells.items()}
    fields.update({"colorNormal": INK, "colorWrong": VERMILION, "colorRight": "#2F6A52",
                   "canvasGroup": ref("", "CanvasGroup"), "imgBg": ref("", "Image"),
                   "labelTile": ref("Label", "Text"), "button": ref("", "Button")})
    return node("PoemTileItem", rect([64, 64]),
                [image("Festival/cell_set", True, True), canvas_group(), {"type": "Button"},
                 {"type": "PoemTileItem", "fields": fields}],
                [node("Label", rect(stretch=True), [text("", 40, INK, True)])])


def sentence_item():
    return node("PoemSentenceItem", rect([560, 64]),
                [{"type": "PoemSentenceItem", "fields": {"groupContent": ref("Content")}}],
                [node("Content", rect(stretch=True), [{"type": "HorizontalLayoutGroup", "fields": {
                    "childAlignment": "MiddleCenter", "spacing": 10, "childForceExpandWidth": False,
                    "childForceExpandHeight": False, "childControlWidth": False, "childControlHeight": False}}])])


def answer_item():
    return node("PoemAnswerItem", rect([96, 96]),
                [{"type": "Image", "fields": {"color": "#FFFFFF00"}}, {"type": "Button"},
                 {"type": "PoemAnswerItem", "fields": {"groupContent": ref("Tile"), "labelAnswer": ref("Tile/Label", "Text"),
                                                       "button": ref("", "Button")}}],
                [node("Tile", rect(stretch=True), [image("Festival/answer_tile", False, True)],
                      [node("Label", rect([90, 90], [0, 2]), [text("", 46, INK, True)])])])


def poem_board():
    T = "poemLayer/groupUI/groupTime/"
    timer = node("groupTime", top([560, 600], -400),
                 [canvas_group(0), group("PoemGroupTime", "poemLayer/groupUI/groupTime", {
                     "spriteTimeYellow": tex("Festival/time_yellow"), "spriteTimeOrange": tex("Festival/time_orange"),
                     "spriteTimeRed": tex("Festival/time_red"), "groupCoolDown": ref(T + "groupCoolDown"),
                     "groupRedFrame": ref(T + "groupCoolDown/RedFrame"), "imgTime": ref(T + "groupCoolDown/Bar", "Image"),
                     "labelCd": ref(T + "groupCoolDown/Seconds", "Text")})],
                 [node("groupCoolDown", rect([540, 60], [0, -100]), None, [
                     node("Slot", rect([500, 40], [14, 0]), [image("Festival/time_slot", sliced=True)]),
                     node("Bar", rect([480, 28], [14, 0]), [image("Festival/time_yellow", filled=True)]),
                     node("Clock", rect([64, 64], [-246, 2]), [image("Festival/time_clock")]),
                     node("Seconds", rect([80, 40], [14, 0]), [text("0", 28, "#FFFDF6", True)]),
                     node("RedFrame", rect([556, 74], [4, 0]), [image("Festival/red_frame", sliced=True)], active=False)])])
    question = node("groupQuestion", top([600, 320], 500),
                    [canvas_group(), group("PoemGroupQuestion", "poemLayer/groupQuestion"),
                     {"type": "VerticalLayoutGroup", "fields": {"childAlignment": "MiddleCenter", "spacing": 10,
                      "childForceExpandWidth": False, "childForceExpandHeight": False,
                      "childControlWidth": False, "childControlHeight": False}}],
                    [node("Frame", rect([620, 340]), [image("Festival/board_frame", sliced=True),
                                                      {"type": "LayoutElement", "fields": {"ignoreLayout": True}}])])
    answers = node("groupAnswers", top([560, 320], -1636),
                   [canvas_group(), group("PoemGroupAnswer", "poemLayer/groupAnswers"),
                    {"type": "GridLayoutGroup", "fields": {"cellSize": [96, 96], "spacing": [14, 14],
                     "childAlignment": "UpperCenter", "constraint": "FixedColumnCount", "constraintCount": 5}}])
    level = node("groupLevel", top([160, 90], -300),
                 [canvas_group(0), group("PoemGroupLevel", "poemLayer/groupLevel", {"labelCurLevel": ref("poemLayer/groupLevel/Cur", "Text"),
                                                            "labelTotalLevel": ref("poemLayer/groupLevel/Total", "Text")})],
                 [node("Cur", rect([200, 48], [0, 0]), [text("第 1 题", 34, VERMILION, True)]),
                  node("Total", rect([200, 36], [0, -40]), [text("共 1 题", 24, WOOD_DARK)])])
    score = node("groupScore", top([220, 64], 200, -200),
                 [image("Festival/score_plate", sliced=True), canvas_group(),
                  group("PoemGroupScore", "poemLayer/groupScore", {"labelCurScore": ref("poemLayer/groupScore/Label", "Text")})],
                 [node("Label", rect([210, 56], [0, 0]), [text("分数：0", 30, INK, True)])])
    ani = node("aniController", rect([10, 10]), [{"type": "PoemAniController", "fields": {
        "groupQuestion": ref("poemLayer/groupQuestion", "PoemGroupQuestion"),
        "groupAnswer": ref("poemLayer/groupAnswers", "PoemGroupAnswer"),
        "groupScore": ref("poemLayer/groupScore", "PoemGroupScore"),
        "groupLevel": ref("poemLayer/groupLevel", "PoemGroupLevel"),
        "groupTime": ref("poemLayer/groupUI/groupTime", "PoemGroupTime")}}])
    return node("poemLayer", rect(stretch=True),
                [{"type": "PoemLayer", "fields": {"groupQuestion": ref("poemLayer/groupQuestion"),
                                                  "groupAnswers": ref("poemLayer/groupAnswers")}}],
                [node("groupUI", rect(stretch=True), None, [timer]), question, answers, level, score, ani],
                active=False)


def rank_row(name, path, background, active=True, pos=None):
    p = path + "/"
    comp = {"type": "FestivalRankItem", "fields": {
        "nameLabel": ref(p + "Name", "Text"), "lvlLabel": ref(p + "Score", "Text"),
        "rankLabel": ref(p + "Place", "Text"), "rank1Icon": ref(p + "Medal1"), "rank2Icon": ref(p + "Medal2"),
        "rank3Icon": ref(p + "Medal3"), "headImg": ref(p + "Avatar", "RemoteImageUI")}}
    kids = [node("Place", rect([70, 60], [-235, 0]), [text("4", 32, WOOD_DARK, True)])]
    for i in (1, 2, 3):
        kids.append(node(f"Medal{i}", rect([60, 60], [-235, 2]), [image(f"Rank/medal_{i}")], active=False))
    kids.append(node("Avatar", rect([64, 64], [-160, 0]),
                     [{"type": "RawImage", "fields": {"raycastTarget": False, "texture": tex("Rank/avatar_default")}},
                      {"type": "RemoteImageUI", "fields": {"icon": ref(p + "Avatar", "RawImage"),
                                                           "defaultIcon": tex("Rank/avatar_default")}}],
                     [node("Frame", rect([76, 76]), [image("Rank/avatar_frame")])]))
    kids.append(node("Name", rect([220, 50], [-112, 0], pivot=[0, 0.5]),
                     [text("", 28, INK, True, "MiddleLeft", wrap=True)]))
    kids.append(node("Score", rect([150, 50], [200, 0]), [text("0分", 30, VERMILION, True)]))
    return node(name, rect([580, 84], pos), [image(background, sliced=True), comp], kids, active=active)


def rank_panel():
    base = "FestivalRank/"
    list_path = base + "List"
    return node("FestivalRank", rect([640, 900], [0, -400], anchor=[0.5, 0]),
                [{"type": "FestivalRankPanel", "fields": {
                    "itemPrefab": ref(list_path + "/Seed", "FestivalRankItem"),
                    "selfItem": ref(base + "Me", "FestivalRankItem"),
                    "content": ref(list_path + "/Viewport/Content", "RectTransform"),
                    "scrollView": ref(list_path), "labelNoContent": ref(base + "Empty", "Text"),
                    "grayBG": ref(base + "GrayBG", "Button")}}],
                [node("GrayBG", rect(stretch=True), [image("Festival/rank_panel", True, True), {"type": "Button"}]),
                 node("Title", rect([300, 44], [0, 424]), [text("诗会排行", 30, VERMILION, True)]),
                 node("List", rect([600, 290], [0, 248]), [
                     {"type": "ScrollRect", "fields": {
                         "content": ref(list_path + "/Viewport/Content", "RectTransform"), "horizontal": False,
                         "viewport": ref(list_path + "/Viewport", "RectTransform")}}], [
                     node("Viewport", rect(stretch=True), [{"type": "Image", "fields": {"color": "#FFFFFF03"}},
                                                           {"type": "RectMask2D"}],
                          [node("Content", rect([600, 0], anchor=[0.5, 1], pivot=[0.5, 1]), [
                              {"type": "VerticalLayoutGroup", "fields": {"childAlignment": "UpperCenter", "spacing": 6,
                               "childForceExpandWidth": False, "childForceExpandHeight": False,
                               "childControlWidth": False, "childControlHeight": False}},
                              {"type": "ContentSizeFitter", "fields": {"verticalFit": "PreferredSize"}}])]),
                     rank_row("Seed", list_path + "/Seed", "Rank/row", active=False)]),
                 node("Empty", rect([480, 60], [0, 260]), [text("暂无排名", 30, WOOD_DARK)], active=False),
                 rank_row("Me", base + "Me", "Rank/row_me", active=False, pos=[0, 52])])


def festival_layer():
    clouds = []
    for i, y in ((1, 0), (2, 1094)):
        clouds.append(node(f"Cloud{i}", rect([640, 1094], [0, y]), None, [
            node("cloud1", rect([300, 120], [-150, 220]), [image(f"Festival/img_cloud_{i}")]),
            node("cloud2", rect([240, 100], [170, -120]), [image(f"Festival/img_cloud_{i + 1}")])]))
    start = node("StartView", rect([640, 760], [0, 0], anchor=[0.5, 1], pivot=[0.5, 1]), None, [
        node("nameImg", top([480, 170], 0), [image("Festival/title")]),
        node("score", rect([420, 200], [0, 0], anchor=[0.5, 1], pivot=[0.5, 1]), None, [
            node("Caption", top([400, 44], -40), [text("上次得分", 30, WOOD_DARK, True)]),
            node("countLabel", top([400, 90], -110), [text("0", 76, VERMILION, True)])], active=False),
        node("ygLabel", top([520, 220], -360), [text("", 30, INK, False, "MiddleCenter", wrap=True)], active=False),
        node("StartBtn", top([300, 100], -560), [image("Common/btn_red", True, True), {"type": "Button"}],
             [node("Content", rect(stretch=True), None,
                   [node("labelDisplay", rect([280, 90], [0, 2]), [text("开始挑战", 40, "#FFF6E6", True)])])]),
        node("leftTimes", top([400, 44], -640), [text("（剩余 0 次）", 28, WOOD_DARK)])])
    result = node("ResultView", rect(stretch=True), None, [
        node("stateImg", top([460, 160], -200), [image("Festival/img_title_fall")]),
        node("score", rect([440, 170], [0, -187], anchor=[0.5, 1], pivot=[0.5, 1]),
             [image("Festival/score_plate", sliced=True)],
             [node("Caption", rect([400, 44], [0, 50]), [text("本轮得分", 28, WOOD_DARK, True)]),
              node("countLabel", rect([400, 100], [0, -20]), [text("0", 64, VERMILION, True)])])], active=False)
    role = node("roleBase", rect([340, 420], [0, -20], anchor=[0.5, 0], pivot=[0.5, 0]), None, [
        node("roleCloud", rect([340, 110], [0, 130], anchor=[0.5, 0]), [image("Festival/role_cloud"), canvas_group()]),
        node("roleAni", rect([10, 10], [0, 60], anchor=[0.5, 0], pivot=[0.5, 0]))])
    return node("FestivalLayer", rect(stretch=True),
                [{"type": "FestivalLayer", "fields": {
                    "roleBase": ref("roleBase"), "BgView": ref("BgView"), "StartView": ref("StartView"),
                    "FestivalRank": ref("FestivalRank", "FestivalRankPanel"), "homeBtn": ref("homeBtn"),
                    "returnBtn": ref("returnBtn"), "score": ref("ResultView/score"), "ResultView": ref("ResultView"),
                    "stateImg": ref("ResultView/stateImg", "Image"),
                    "labelLeftTimes": ref("StartView/leftTimes", "Text"),
                    "poemLayer": ref("poemLayer", "PoemLayer")}}],
                [node("bg", rect(stretch=True), [image("Festival/sky", True)]),
                 node("BgView", rect(stretch=True), [{"type": "FestivalBGView", "fields": {
                     "cloudView1": ref("BgView/Cloud1", "RectTransform"),
                     "cloudView2": ref("BgView/Cloud2", "RectTransform")}}], clouds),
                 role, start, result, poem_board(),
                 # Under the ranking: open, it covers them; closed, it peeks in below them.
                 node("homeBtn", rect([88, 88], [64, 130], anchor=[0, 0]), [image("Festival/btn_home", True),
                                                                            {"type": "Button"}]),
                 node("returnBtn", rect([88, 88], [64, 130], anchor=[0, 0]), [image("Festival/btn_return", True),
                                                                              {"type": "Button"}], active=False),
                 rank_panel()])


def poem_text():
    t = text("", 40, INK, True, "MiddleCenter", wrap=True)
    t["fields"]["lineSpacing"] = 1.2
    return t


def fail_confirm():
    frame = "Frame/"
    return node("FailConfirmLayer", rect([600, 600], [0, 0]),
                [{"type": "OkLayer", "fields": {"okButton": ref(frame + "BtnOk", "Button"),
                                                "cancelButton": ref(frame + "BtnCancel", "Button")}},
                 {"type": "PoemFailConfirmLayer", "fields": {
                     "groupAll": ref("Frame", "RectTransform"), "groupContent": ref(frame + "Poem", "RectTransform"),
                     "labelContent": ref(frame + "Poem/Label", "Text")}}],
                [node("Frame", rect([600, 650]), [image("Common/panel", True, True)], [
                    node("Title", rect([320, 72], [0, -10], anchor=[0.5, 1]), [image("Common/title_bar", sliced=True)],
                         [node("Label", rect(stretch=True), [text("时间到", 34, "#FFF6E6", True)])]),
                    node("Tip", rect([520, 44], [0, -96], anchor=[0.5, 1]), [text("本题原诗", 28, WOOD_DARK, True)]),
                    node("Poem", rect([560, 260], [0, 20]), [image("Festival/cell_set", sliced=True)],
                         [node("Label", rect([-20, -20], stretch=True), [poem_text()])]),
                    node("BtnOk", rect([240, 90], [-130, 70], anchor=[0.5, 0]), [image("Common/btn_gold", True, True),
                                                                                {"type": "Button"}],
                         [node("Label", rect([230, 80], [0, 2]), [text("看视频复活", 32, "#FFFDF6", True)])]),
                    node("BtnCancel", rect([240, 90], [130, 70], anchor=[0.5, 0]), [image("Common/btn_gray", True, True),
                                                                                   {"type": "Button"}],
                         [node("Label", rect([230, 80], [0, 2]), [text("结束挑战", 32, "#FFFDF6", True)])])])])


def write_windows():
    os.makedirs(os.path.join(UI, "Showcase"), exist_ok=True)
    for name, stage in [("Festival", "start"), ("Level", "level"), ("TimeOut", "timeout"), ("Result", "result"),
                        ("Online", "online")]:
        showcase = {"name": name, "rect": {"anchorMin": [0, 0], "anchorMax": [1, 1], "sizeDelta": [0, 0]},
                    "components": [{"type": "FestivalShowcase", "fields": {"stage": stage}}]}
        with open(os.path.join(UI, "Showcase", name + ".prefab"), "w", encoding="utf-8") as f:
            f.write(json.dumps(showcase, ensure_ascii=False, indent=2) + "\n")
    for name, tree in [("FestivalLayer", festival_layer()), ("FailConfirmLayer", fail_confirm()),
                       ("PoemTileItem", tile_item()), ("PoemSentenceItem", sentence_item()),
                       ("PoemAnswerItem", answer_item())]:
        with open(os.path.join(UI, name + ".prefab"), "w", encoding="utf-8") as f:
            f.write(json.dumps(tree, ensure_ascii=False, indent=2) + "\n")


if __name__ == "__main__":
    write_art()
    write_windows()
