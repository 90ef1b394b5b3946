#!/usr/bin/env python3
"""Writes the daily challenge's art (its emblem, the lock, the timer plate, the title ribbon, the
finished stamp, the reward flower with its rays, the membership bubble) and its window files: the
entry window, the board window (the puzzle window's board with the challenge's own head bar and
toolbar), the result and reward windows, the level-making note and the tips offer.

Run from the repository root:  python3 tools/art/challenge_art.py
Then format the window files:  build/tools/prefabfmt/prefabfmt --root . Assets/Res/UI
"""
import copy
import json
import math
import os

from artkit import GOLD, INK, PAPER, PAPER_DARK, RES, VERMILION, WOOD_DARK, image, node, rect, svg, tex, text, write_svg

TEX = os.path.join(RES, "Textures", "Challenge")
UI = os.path.join(RES, "UI", "Challenge")
LIGHT = "#FFFDF6"


def write(name, body, meta=None):
    write_svg(TEX, name, body, meta)


# ---- pictures ----


def emblem():
    # A torn-off calendar page under a round vermilion seal: one board a day.
    body = (f'<circle cx="110" cy="110" r="104" fill="{PAPER_DARK}" stroke="{GOLD}" stroke-width="6"/>'
            f'<rect x="52" y="44" width="116" height="132" rx="10" fill="{LIGHT}" stroke="{INK}" stroke-width="4"/>'
            f'<rect x="52" y="44" width="116" height="34" rx="10" fill="{VERMILION}"/>'
            f'<rect x="52" y="64" width="116" height="14" fill="{VERMILION}"/>'
            f'<circle cx="80" cy="44" r="7" fill="{INK}"/><circle cx="140" cy="44" r="7" fill="{INK}"/>'
            # the day's grid of cells
            + "".join(f'<rect x="{70 + c * 28}" y="{92 + r * 26}" width="22" height="20" rx="3" fill="none" '
                      f'stroke="{INK}" stroke-width="2.5" opacity="0.8"/>' for r in range(3) for c in range(3))
            + f'<rect x="98" y="118" width="22" height="20" rx="3" fill="{VERMILION}" opacity="0.85"/>'
            f'<path d="M150 166 q18 -8 26 -30" fill="none" stroke="{INK}" stroke-width="5" stroke-linecap="round"/>'
            f'<circle cx="172" cy="168" r="22" fill="{VERMILION}" stroke="{GOLD}" stroke-width="3"/>'
            f'<path d="M162 168 l7 7 l13 -15" fill="none" stroke="{LIGHT}" stroke-width="5" stroke-linecap="round"/>')
    write("emblem", svg(220, 220, body))


def lock():
    body = (f'<path d="M24 36 v-8 a16 16 0 0 1 32 0 v8" fill="none" stroke="{WOOD_DARK}" stroke-width="7"/>'
            f'<rect x="14" y="34" width="52" height="40" rx="7" fill="{GOLD}" stroke="{WOOD_DARK}" stroke-width="4"/>'
            f'<circle cx="40" cy="50" r="6" fill="{WOOD_DARK}"/><rect x="37" y="52" width="6" height="12" fill="{WOOD_DARK}"/>')
    write("lock", svg(80, 80, body))


def timer_plate():
    body = (f'<rect x="3" y="3" width="314" height="78" rx="39" fill="{WOOD_DARK}" stroke="{GOLD}" stroke-width="4"/>'
            f'<rect x="12" y="12" width="296" height="60" rx="30" fill="none" stroke="{GOLD}" stroke-width="1.5" opacity="0.6"/>')
    write("timer_plate", svg(320, 84, body), {"border": [42, 20, 42, 20], "pixelsPerUnit": 100})


def ribbon():
    # A vermilion ribbon with folded ends and a gold edge, for the result's title.
    body = (f'<path d="M10 50 L70 40 L70 120 L10 130 L34 90 Z" fill="#9E2A22"/>'
            f'<path d="M510 50 L450 40 L450 120 L510 130 L486 90 Z" fill="#9E2A22"/>'
            f'<path d="M60 22 Q260 0 460 22 L460 112 Q260 90 60 112 Z" fill="{VERMILION}" stroke="{GOLD}" stroke-width="5"/>'
            f'<path d="M76 34 Q260 14 444 34" fill="none" stroke="{GOLD}" stroke-width="2" opacity="0.7"/>'
            f'<path d="M76 100 Q260 80 444 100" fill="none" stroke="{GOLD}" stroke-width="2" opacity="0.7"/>')
    write("ribbon", svg(520, 140, body))


def stamp():
    # The seal pressed on a solved board: a square frame inside a worn ring.
    body = (f'<circle cx="75" cy="75" r="66" fill="none" stroke="{VERMILION}" stroke-width="8" opacity="0.9"/>'
            f'<circle cx="75" cy="75" r="54" fill="{VERMILION}" opacity="0.12"/>'
            f'<rect x="36" y="36" width="78" height="78" rx="6" fill="none" stroke="{VERMILION}" stroke-width="4"/>'
            f'<path d="M20 50 l10 4 M124 100 l10 3 M60 138 l6 -6" stroke="{PAPER}" stroke-width="5"/>')
    write("stamp", svg(150, 150, body))


def flower():
    petals = "".join(
        f'<ellipse cx="80" cy="44" rx="22" ry="34" fill="{VERMILION}" stroke="#9E2A22" stroke-width="3" '
        f'transform="rotate({a} 80 80)"/>' for a in range(0, 360, 72))
    body = (petals + f'<circle cx="80" cy="80" r="22" fill="{GOLD}" stroke="{WOOD_DARK}" stroke-width="3"/>'
            f'<circle cx="80" cy="80" r="9" fill="#E9C46A"/>')
    write("flower", svg(160, 160, body))


def rays():
    beams = []
    for i in range(12):
        a, b = i * math.pi / 6, (i + 0.5) * math.pi / 6
        beams.append(f'<path d="M200 200 L{200 + 190 * math.cos(a):.1f} {200 + 190 * math.sin(a):.1f} '
                     f'L{200 + 190 * math.cos(b):.1f} {200 + 190 * math.sin(b):.1f} Z" fill="{GOLD}" opacity="0.35"/>')
    body = f'<circle cx="200" cy="200" r="120" fill="{GOLD}" opacity="0.18"/>' + "".join(beams)
    write("rays", svg(400, 400, body))


def bubble():
    body = (f'<rect x="3" y="3" width="294" height="84" rx="18" fill="{LIGHT}" stroke="{GOLD}" stroke-width="4"/>'
            f'<path d="M140 5 L150 -12 L162 5 Z" fill="{LIGHT}" stroke="{GOLD}" stroke-width="4"/>'
            f'<rect x="136" y="4" width="30" height="6" fill="{LIGHT}"/>')
    write("bubble", f'<svg xmlns="http://www.w3.org/2000/svg" width="300" height="104" viewBox="0 -14 300 104">{body}</svg>\n',
          {"border": [30, 40, 30, 20], "pixelsPerUnit": 100})


# ---- window files ----


def label(name, t, size, pos, w=480, color=INK, bold=False, h=None, wrap=False, anchor=None, active=True):
    return node(name, rect([w, h or size + 20], pos, anchor=anchor), [text(t, size, color, bold, wrap=wrap)],
                active=active)


def button(name, face, caption, size, pos, icon=None, anchor=None, caption_size=32):
    children = []
    if icon:
        children.append(node("Icon", rect([44, 44], [-size[0] / 2 + 40, 2]), [image(icon)]))
    children.append(node("Label", rect([size[0] - 20, size[1]], [22 if icon else 0, 2]),
                         [text(caption, caption_size, LIGHT, True)]))
    return node(name, rect(size, pos, anchor=anchor), [image(face, True, True), {"type": "Button"}], children)


def ref(path, component=None):
    r = {"node": path}
    if component:
        r["component"] = component
    return r


def skeleton(names, ms, times):
    return {"type": "SkeletonAnimation",
            "fields": {"color": "#00000000", "raycastTarget": False, "animationNames": names,
                       "animationDurationsMs": ms, "animationPlayTimes": times}}


def entry_window():
    p = "Panel"
    main = node("MainBtn", rect([320, 100], [0, 0]), [image("Common/btn_red", True, True), {"type": "Button"}],
                [node("Start", rect([300, 90], [0, 2]), [text("开始挑战", 38, LIGHT, True)]),
                 node("Continue", rect([300, 90], [0, 2]), [text("继续挑战", 38, LIGHT, True)], active=False),
                 node("Finish", rect([300, 90], [0, 2]), [text("查看成绩", 38, LIGHT, True)], active=False)])
    panel = node(p, rect([580, 780], [0, 10]), [image("Common/panel", True, True)], [
        node("Title", rect([340, 80], [0, 0], anchor=[0.5, 1]), [image("Common/title_bar", sliced=True)],
             [node("Label", rect([320, 70], [0, 2]), [text("每日挑战", 40, LIGHT, True)])]),
        node("Close", rect([72, 72], [-20, -20], anchor=[1, 1]), [image("Icons/close", True), {"type": "Button"}]),
        node("Emblem", rect([220, 220], [0, 206]), [image("Challenge/emblem")]),
        label("Desc", "每天一局限时填字，全盘填满才判对错\n一分钟内完成，可得小红花", 26, [0, 40], w=520, h=90,
              color=WOOD_DARK, wrap=True),
        node("OpenNode", rect([500, 120], [0, -90]), [], [main]),
        node("LockNode", rect([500, 120], [0, -90]), [image("Common/list_item", sliced=True)],
             [node("Lock", rect([64, 64], [-200, 0]), [image("Challenge/lock")]),
              node("Time", rect([400, 100], [30, 0]), [text("开启时间：06:00~24:00", 30, INK, True, wrap=True)])],
             active=False),
        node("Line", rect([480, 4], [0, -180]), [image("Common/line")]),
        button("RankBtn", "Common/btn_gold", "排行榜", [230, 88], [-128, -270], icon="Icons/rank"),
        node("CreateNode", rect([230, 88], [128, -270]), [],
             [button("CreateBtn", "Common/btn_gold", "我要出题", [230, 88], [0, 0], icon="Icons/brush", caption_size=30)]),
        node("PreviewNode", rect([230, 88], [128, -270]), [],
             [button("PreviewBtn", "Common/btn_gold", "我的题目", [230, 88], [0, 0], icon="Icons/scroll",
                     caption_size=30)], active=False),
    ])
    return node("ChallengeLayer", rect(stretch=True),
                [{"type": "ChallengeLayer", "fields": {
                    "startLabel": ref(f"{p}/OpenNode/MainBtn/Start"),
                    "continueLabel": ref(f"{p}/OpenNode/MainBtn/Continue"),
                    "finishLabel": ref(f"{p}/OpenNode/MainBtn/Finish"),
                    "openNode": ref(f"{p}/OpenNode"),
                    "lockNode": ref(f"{p}/LockNode"),
                    "lockTimeLabel": ref(f"{p}/LockNode/Time", "Text"),
                    "createNode": ref(f"{p}/CreateNode"),
                    "previewNode": ref(f"{p}/PreviewNode"),
                    "mainBtn": ref(f"{p}/OpenNode/MainBtn", "Button"),
                    "rankBtn": ref(f"{p}/RankBtn", "Button"),
                    "createBtn": ref(f"{p}/CreateNode/CreateBtn", "Button"),
                    "previewBtn": ref(f"{p}/PreviewNode/PreviewBtn", "Button"),
                    "closeBtn": ref(f"{p}/Close", "Button")}}],
                [panel])


def board_window():
    """The puzzle window's board under the challenge's own head bar and toolbar."""
    with open(os.path.join(RES, "UI", "InGamePrefabs", "InGame.prefab"), encoding="utf-8") as f:
        root = json.load(f)
    root = copy.deepcopy(root)
    root["name"] = "InChallenge"
    comps = []
    for c in root["components"]:
        if c["type"] == "InGame":
            comps.append({"type": "InChallenge", "fields": {"cg": ref("", "CanvasGroup"),
                                                            "gameController": ref("", "GameController")}})
        elif c["type"] == "GameController":
            c = copy.deepcopy(c)
            c["fields"]["mode"] = "Challenge"
            comps.append(c)
        else:
            comps.append(c)
    root["components"] = comps
    kids = []
    for child in root["children"]:
        if child["name"] == "ComboBar":
            continue  # a challenge counts no combo
        if child["name"] == "HeadBar":
            child = head_bar(child)
        if child["name"] == "Toolbar":
            child = toolbar(child)
        if child["name"] == "Board":
            child = board(child)
        kids.append(child)
    root["children"] = kids
    return root


def board(old):
    # A whole board of blank cells has up to four rows of tiles: the board gives way a little.
    b = copy.deepcopy(old)
    for child in b["children"]:
        if child["name"] == "BoardBg":
            child["rect"]["sizeDelta"] = [632, 596]
        elif child["name"] == "Up":
            child["rect"]["scale"] = [0.88, 0.88, 1]
        elif child["name"] == "Down":
            child["rect"]["anchoredPosition"] = [0, 404]
    return b


def head_bar(old):
    bar = copy.deepcopy(old)
    bar["components"] = [c for c in bar["components"] if c["type"] != "Headbar"] + [
        {"type": "ChallengeHeadBar", "fields": {"eventBus": ref("", "EventBus"),
                                                "durationLabel": ref("HeadBar/Timer/Label", "Text"),
                                                "btnHome": ref("HeadBar/btnHome", "Button")}}]
    home = [c for c in bar["children"] if c["name"] == "btnHome"]
    bar["children"] = home + [
        node("Timer", rect([330, 84], [20, 4]), [image("Challenge/timer_plate", sliced=True)],
             [node("Clock", rect([48, 48], [-128, 0]), [image("Icons/clock")]),
              node("Label", rect([260, 64], [22, 0]), [text("用时:00分00秒", 34, "#FFF6E6", True)])]),
        node("Day", rect([120, 60], [-66, 4], anchor=[1, 0.5]), [],
             [node("Label", rect([120, 56]), [text("每日挑战", 26, VERMILION, True)])]),
    ]
    return bar


def toolbar(old):
    bar = copy.deepcopy(old)
    xs = {"btnRestart": -240, "btnRecall": -128, "btnHelp": -16, "btnHint": 222}
    for child in bar["children"]:
        if child["name"] in xs:
            child["rect"]["anchoredPosition"][0] = xs[child["name"]]
        if child["name"] != "btnHint":
            child["rect"]["sizeDelta"] = [100, 100]
    rank = copy.deepcopy([c for c in bar["children"] if c["name"] == "btnHelp"][0])
    rank["name"] = "btnRank"
    rank["rect"]["anchoredPosition"] = [96, 0]
    rank["children"][0]["components"][0]["fields"]["sprite"] = tex("Icons/rank")
    bar["children"].insert(3, rank)
    bar["components"][0]["fields"]["btnRank"] = ref("Toolbar/btnRank", "Button")
    return bar


def finish_window():
    with open(os.path.join(RES, "UI", "InGamePrefabs", "FinishLayer.prefab"), encoding="utf-8") as f:
        finish = json.load(f)
    words = copy.deepcopy([c for c in finish["children"] if c["name"] == "Words"][0])
    words["rect"]["anchoredPosition"] = [0, -20]
    # four whole rows of idioms; more scroll
    words["rect"]["sizeDelta"] = [580, 380]
    lantern = copy.deepcopy([c for c in finish["children"] if c["name"] == "FloatGroup"][0])
    titles = [f"dailyChanllenge_{i}" for i in range(1, 8)]
    return node("ChallengeFinishLayer", rect(stretch=True),
                [image("Common/bg_paper", True),
                 {"type": "ChallengeFinishLayer", "fields": {
                     "timeLabel": ref("Time", "Text"),
                     "title": ref("Title", "SkeletonAnimation"),
                     "titleLabel": ref("Title/Label", "Text"),
                     "finish": ref("Finish", "SkeletonAnimation"),
                     "rankBtn": ref("RankBtn", "Button"),
                     "myLevelLabel": ref("MyLevel", "Text"),
                     "rankLabel": ref("RankText", "Text"),
                     "homeBtn": ref("HomeBtn", "Button"),
                     "wordGroup": ref("Words", "FastListUI_VGridList"),
                     "floatAdGroup": ref("FloatGroup", "RectTransform")}}],
                [node("Rays", rect([560, 560], [0, 380]), [image("Challenge/rays")]),
                 node("Title", rect([520, 140], [0, 380]), [skeleton(titles, [900] * 7, [1] * 7)],
                      [node("Ribbon", rect(stretch=True), [image("Challenge/ribbon")]),
                       node("Label", rect([380, 90], [0, 8]), [text("挑战成功", 58, "#FFF3C4", True)])]),
                 node("Finish", rect([112, 112], [240, 300]), [skeleton(["finish"], [400], [1])],
                      [node("Seal", rect(stretch=True), [image("Challenge/stamp")]),
                       node("Label", rect([90, 60], [0, 0]), [text("完成", 30, VERMILION, True)])], active=False),
                 label("Time", "用时：00分00秒", 44, [0, 262], w=360, bold=True),
                 label("RankText", "", 26, [0, 200], color=WOOD_DARK, active=False),
                 label("MyLevel", "", 26, [0, 200], color=WOOD_DARK, active=False),
                 label("WordsTitle", "今日成语", 30, [0, 204], w=300, color=WOOD_DARK, bold=True),
                 words,
                 lantern,
                 button("HomeBtn", "Common/btn_red", "回到首页", [240, 96], [-140, -380], icon="Icons/home"),
                 button("RankBtn", "Common/btn_gold", "排行榜", [240, 96], [140, -380], icon="Icons/rank")])


def reward_window():
    show = ["Banner", "Glow", "Flower", "Desc", "OkBtn"]
    return node("RewardLayer", rect(stretch=True),
                [{"type": "RewardLayer", "fields": {
                    "showList": [ref(n, "RectTransform") for n in show],
                    "okBtn": ref("OkBtn", "Button")}}],
                [node("Banner", rect([520, 140], [0, 330]), [image("Challenge/ribbon")],
                      [node("Label", rect([380, 90], [0, 8]), [text("限时奖励", 54, "#FFF3C4", True)])]),
                 node("Glow", rect([440, 440], [0, 100]), [image("Challenge/rays")]),
                 node("Flower", rect([200, 200], [0, 100]), [image("Challenge/flower")]),
                 node("Desc", rect([520, 130], [0, -140]), [image("Common/list_item", sliced=True)],
                      [node("Text", rect([500, 120], [0, 0]),
                            [text("一分钟内完成挑战\n奖励小红花x1", 34, INK, True, wrap=True)])]),
                 button("OkBtn", "Common/btn_red", "领取", [260, 96], [0, -290])])


def create_tip():
    return node("CreateTipLayer", rect([520, 400], [0, 40]),
                [{"type": "OkLayer", "fields": {"okButton": ref("BtnOk", "Button"),
                                                "cancelButton": ref("BtnCancel", "Button")}}],
                [node("Panel", rect(stretch=True), [image("Common/panel", True, True)]),
                 node("Title", rect([320, 72], [0, 0], anchor=[0.5, 1]), [image("Common/title_bar", sliced=True)],
                      [node("Label", rect([300, 64], [0, 2]), [text("我要出题", 36, LIGHT, True)])]),
                 node("Message", rect([440, 170], [0, 30]),
                      [text("用学过的成语编一盘填字，\n上传以后，别的玩家都能来挑战。", 28, INK, wrap=True)]),
                 node("BtnCancel", rect([190, 80], [-108, 74], anchor=[0.5, 0]),
                      [image("Common/btn_gray", True, True), {"type": "Button"}],
                      [node("Label", rect([170, 70], [0, 2]), [text("再想想", 32, LIGHT, True)])]),
                 node("BtnOk", rect([190, 80], [108, 74], anchor=[0.5, 0]),
                      [image("Common/btn_red", True, True), {"type": "Button"}],
                      [node("Label", rect([170, 70], [0, 2]), [text("去出题", 32, LIGHT, True)])])])


def tip_panel():
    g = "GroupAll"
    top = [0.5, 1]
    group = node(g, rect([560, 350], [0, 60]), [image("Common/panel", True, True)], [
        node("Title", rect([320, 72], [0, 0], anchor=top), [image("Common/title_bar", sliced=True)],
             [node("Label", rect([300, 64], [0, 2]), [text("挑战锦囊", 36, LIGHT, True)])]),
        node("Close", rect([64, 64], [-18, -18], anchor=[1, 1]), [image("Icons/close", True), {"type": "Button"}]),
        node("Hint", rect([80, 80], [-150, -110], anchor=top), [image("Icons/hint")]),
        node("Count", rect([200, 60], [-20, -110], anchor=top), [text("提示x2", 40, VERMILION, True)]),
        node("Desc", rect([480, 80], [0, -190], anchor=top),
             [text("观看广告领取提示x2\n飞速完成挑战", 26, WOOD_DARK, wrap=True)]),
        node("WatchBtn", rect([280, 88], [0, -284], anchor=top), [image("Common/btn_gold", True, True), {"type": "Button"}],
             [node("Icon", rect([44, 44], [-96, 2]), [image("Icons/video")]),
              node("Label", rect([220, 80], [22, 2]), [text("看视频领取", 30, LIGHT, True)])]),
        node("Bubble", rect([460, 104], [0, 66], anchor=[0.5, 0]), [image("Challenge/bubble", True, True), {"type": "Button"}],
             [node("Vip", rect([64, 48], [-170, -6]), [image("VIP/btn_main_vip_1")]),
              node("Label", rect([340, 80], [30, -6]), [text("开通会员，提示翻倍x4", 28, VERMILION, True)])],
             active=False),
    ])
    return node("CheckTipPanel", rect(stretch=True),
                [{"type": "CheckTipPanel", "fields": {
                    "groupAll": ref(g, "RectTransform"),
                    "bubbleVIP": ref(f"{g}/Bubble"),
                    "labelCount": ref(f"{g}/Count", "Text"),
                    "labelDesc": ref(f"{g}/Desc", "Text"),
                    "watchBtn": ref(f"{g}/WatchBtn", "Button"),
                    "closeBtn": ref(f"{g}/Close", "Button"),
                    "bubbleBtn": ref(f"{g}/Bubble", "Button")}}],
                [group])


def save(path, tree):
    with open(path, "w", encoding="utf-8") as f:
        f.write(json.dumps(tree, ensure_ascii=False, indent=2) + "\n")


def main():
    os.makedirs(TEX, exist_ok=True)
    os.makedirs(UI, exist_ok=True)
    emblem()
    lock()
    timer_plate()
    ribbon()
    stamp()
    flower()
    rays()
    bubble()
    save(os.path.join(UI, "ChallengeLayer.prefab"), entry_window())
    save(os.path.join(UI, "InChallenge.prefab"), board_window())
    save(os.path.join(UI, "ChallengeFinishLayer.prefab"), finish_window())
    save(os.path.join(UI, "RewardLayer.prefab"), reward_window())
    save(os.path.join(UI, "CreateTipLayer.prefab"), create_tip())
    save(os.path.join(RES, "UI", "Common", "CheckTipPanel.prefab"), tip_panel())


if __name__ == "__main__":
    main()
