#!/usr/bin/env python3
"""Writes the shop's art (the pack and membership cards, badges, the check mark, the reward box and
its glow, the two payment coins, the membership seal) and its window files: the gift-pack shop with
its two cards, the membership window, the payment choice, the reward box, the pre-video prompt, and
their showcases.

Run from the repository root:  python3 tools/art/shop_art.py
Then format the window files:  build/tools/prefabfmt/prefabfmt --root Assets/Res/UI <file>
"""
import json
import os

from artkit import GOLD, INK, PAPER, PAPER_DARK, RES, VERMILION, WOOD_DARK, image, node, rect, svg, tex, text, write_svg

TEX = os.path.join(RES, "Textures", "Shop")
UI = os.path.join(RES, "UI")
CREAM = "#FFFDF6"
GREEN = "#4E7D63"
BLUE = "#3F5A7A"


def write(name, body, meta=None):
    write_svg(TEX, name, body, meta)


# ---- art ----

def card():
    # A pack card: rice paper with a gold inner rule and a vermilion foot.
    body = (f'<rect x="0" y="0" width="96" height="96" rx="14" fill="{WOOD_DARK}"/>'
            f'<rect x="3" y="3" width="90" height="90" rx="11" fill="{CREAM}"/>'
            f'<rect x="9" y="9" width="78" height="78" rx="7" fill="none" stroke="{GOLD}" stroke-width="2"/>')
    write("card", svg(96, 96, body), {"border": [24, 24, 24, 24], "pixelsPerUnit": 100})
    sel = (f'<rect x="0" y="0" width="96" height="96" rx="14" fill="{VERMILION}"/>'
           f'<rect x="5" y="5" width="86" height="86" rx="10" fill="#FFF6E4"/>'
           f'<rect x="10" y="10" width="76" height="76" rx="7" fill="none" stroke="{GOLD}" stroke-width="3"/>')
    write("card_selected", svg(96, 96, sel), {"border": [24, 24, 24, 24], "pixelsPerUnit": 100})


def tag():
    body = (f'<path d="M0 4 Q0 0 4 0 H60 L52 20 L60 40 H4 Q0 40 0 36 Z" fill="{VERMILION}"/>'
            f'<path d="M4 5 H54" stroke="{GOLD}" stroke-width="1.5" opacity="0.8"/>')
    write("tag", svg(60, 40, body), {"border": [12, 0, 20, 0], "pixelsPerUnit": 100})


def check():
    body = (f'<circle cx="24" cy="24" r="22" fill="{VERMILION}" stroke="{GOLD}" stroke-width="3"/>'
            f'<path d="M13 25 L21 33 L36 16" fill="none" stroke="{CREAM}" stroke-width="5" stroke-linecap="round" '
            f'stroke-linejoin="round"/>')
    write("check", svg(48, 48, body))


def seal():
    # The membership seal: a square vermilion chop with a gold crown of three points.
    body = (f'<rect x="6" y="6" width="108" height="108" rx="10" fill="{VERMILION}" stroke="{WOOD_DARK}" stroke-width="4"/>'
            f'<rect x="16" y="16" width="88" height="88" rx="6" fill="none" stroke="{CREAM}" stroke-width="3"/>'
            f'<path d="M28 82 L32 40 L46 60 L60 32 L74 60 L88 40 L92 82 Z" fill="{GOLD}" stroke="{WOOD_DARK}" stroke-width="3"/>'
            f'<circle cx="32" cy="38" r="5" fill="{GOLD}"/><circle cx="60" cy="30" r="6" fill="{GOLD}"/>'
            f'<circle cx="88" cy="38" r="5" fill="{GOLD}"/><rect x="28" y="84" width="64" height="10" rx="3" fill="{GOLD}"/>')
    write("vip_seal", svg(120, 120, body))


def box():
    # A lacquered treasure box with gold bands and a round lock.
    closed = (f'<ellipse cx="120" cy="196" rx="96" ry="10" fill="#00000033"/>'
              f'<rect x="30" y="92" width="180" height="100" rx="10" fill="{VERMILION}" stroke="{WOOD_DARK}" stroke-width="5"/>'
              f'<path d="M30 92 Q30 30 120 30 Q210 30 210 92 Z" fill="#B02E25" stroke="{WOOD_DARK}" stroke-width="5"/>'
              f'<rect x="24" y="84" width="192" height="18" rx="5" fill="{GOLD}" stroke="{WOOD_DARK}" stroke-width="3"/>'
              f'<rect x="62" y="34" width="16" height="158" fill="{GOLD}" opacity="0.9"/>'
              f'<rect x="162" y="34" width="16" height="158" fill="{GOLD}" opacity="0.9"/>'
              f'<circle cx="120" cy="112" r="20" fill="{GOLD}" stroke="{WOOD_DARK}" stroke-width="4"/>'
              f'<rect x="115" y="108" width="10" height="16" rx="3" fill="{WOOD_DARK}"/>')
    write("box", svg(240, 210, closed))
    rays = [f'<circle cx="160" cy="160" r="150" fill="{GOLD}" opacity="0.12"/>']
    for i in range(12):
        rays.append(f'<path d="M160 160 L{160 - 14} 8 L{160 + 14} 8 Z" fill="{GOLD}" opacity="0.35" '
                    f'transform="rotate({i * 30} 160 160)"/>')
    rays.append(f'<circle cx="160" cy="160" r="70" fill="#FFF3C4" opacity="0.55"/>')
    write("glow", svg(320, 320, "".join(rays)))


def coins():
    # Two coins that tell the ways to pay apart by colour; the names are written beside them.
    for name, colour in (("pay_wechat", GREEN), ("pay_ali", BLUE)):
        body = (f'<circle cx="32" cy="32" r="29" fill="{colour}" stroke="{WOOD_DARK}" stroke-width="3"/>'
                f'<circle cx="32" cy="32" r="21" fill="none" stroke="{CREAM}" stroke-width="2" opacity="0.7"/>'
                f'<path d="M22 18 L32 31 L42 18 M32 31 V47 M24 33 H40 M24 40 H40" fill="none" stroke="{CREAM}" '
                f'stroke-width="4" stroke-linecap="round" stroke-linejoin="round"/>')
        write(name, svg(64, 64, body))


def sponsor():
    # The prompt's picture: a scroll with a play mark, the full-screen video to come.
    body = (f'<rect x="20" y="16" width="200" height="128" rx="10" fill="{CREAM}" stroke="{WOOD_DARK}" stroke-width="5"/>'
            f'<rect x="6" y="10" width="24" height="140" rx="10" fill="{WOOD_DARK}"/>'
            f'<rect x="210" y="10" width="24" height="140" rx="10" fill="{WOOD_DARK}"/>'
            f'<circle cx="120" cy="80" r="38" fill="{VERMILION}" stroke="{GOLD}" stroke-width="4"/>'
            f'<path d="M108 60 L140 80 L108 100 Z" fill="{CREAM}"/>')
    write("video_scroll", svg(240, 160, body))


# ---- window parts ----

def ref(path, component=None):
    r = {"node": path}
    if component:
        r["component"] = component
    return r


def rich(t, size, color=INK, bold=False, align="MiddleCenter"):
    c = text(t, size, color, bold, align)
    c["fields"]["supportRichText"] = True
    return c


def label(name, t, size, pos, w=480, color=INK, bold=False, h=None, align="MiddleCenter", rich_text=False):
    comp = rich(t, size, color, bold, align) if rich_text else text(t, size, color, bold, align)
    return node(name, rect([w, h or size + 20], pos), [comp])


def button(name, face, caption, size, pos, icon=None, font=30):
    children = []
    if icon:
        children.append(node("Icon", rect([40, 40], [-size[0] / 2 + 36, 2]), [image(icon)]))
    children.append(node("Label", rect([size[0] - 20, size[1]], [18 if icon else 0, 2]),
                         [text(caption, font, CREAM, True)]))
    return node(name, rect(size, pos), [image(face, True, True), {"type": "OnlyOneClickButton"}], children)


def close_button(pos):
    return node("Close", rect([64, 64], pos), [image("Icons/close", True), {"type": "Button"}])


def title(t, y):
    return node("Title", rect([320, 72], [0, y]), [image("Common/title_bar", sliced=True)],
                [node("Text", rect([300, 64], [0, 2]), [text(t, 38, CREAM, True)])])


def price_parts(prefix, y_price, x=0):
    """Badge at the card's top left, the former price struck through, the price."""
    return [node("Tag", rect([92, 40], [8, -8], anchor=[0, 1], pivot=[0, 1]), [image("Shop/tag", sliced=True)],
                 [node("Text", rect([0, 40], [-4, 0], stretch=False), [text("热卖", 22, CREAM, True)])]),
            node("Origin", rect([150, 30], [x - 80, y_price]), [],
                 [node("Text", rect([150, 30]), [text("¥ 18.00", 22, "#8A7F70")]),
                  node("Strike", rect([110, 2]), [image("Common/white", color=INK)])]),
            node("Price", rect([170, 40], [x + 62, y_price]), [text("¥ 12.00", 32, VERMILION, True)])]


def price_fields(prefix):
    return {"groupTag": ref(prefix + "Tag"), "labelTag": ref(prefix + "Tag/Text", "Text"),
            "groupOriginPrice": ref(prefix + "Origin"), "labelOriginPrice": ref(prefix + "Origin/Text", "Text"),
            "labelPrice": ref(prefix + "Price", "Text")}


def item_line(name, pos, w=220):
    return node(name, rect([w, 110], pos),
                [{"type": "ShopGiftDoubleItem", "fields": {
                    "imgIcon": ref(f"{name}/Icon", "Image"), "labelName": ref(f"{name}/Name", "Text"),
                    "labelCount": ref(f"{name}/Count", "Text"), "imgInifinite": ref(f"{name}/Infinite")}}],
                [node("Icon", rect([64, 64], [-60, 0]), [image("ui/icon_power")]),
                 node("Name", rect([120, 36], [36, 20]), [text("体力", 28, INK, True, "MiddleLeft")]),
                 node("Count", rect([120, 36], [36, -20]), [text("x30", 28, VERMILION, True, "MiddleLeft")]),
                 node("Infinite", rect([56, 32], [10, -20]), [image("Icons/infinite", color=GOLD)], active=False)])


def gift_double_card():
    # 520 × 170: two item lines on the left, the prices and the buy button on the right.
    fields = {"listItem": [ref("Item0", "ShopGiftDoubleItem"), ref("Item1", "ShopGiftDoubleItem")],
              "btnBuy": ref("Buy", "OnlyOneClickButton")}
    fields.update(price_fields(""))
    root = node("ShopGiftDouble", rect([520, 170]),
                [image("Shop/card", sliced=True), {"type": "ShopGiftDouble", "fields": fields}],
                [item_line("Item0", [-150, 2], 200), item_line("Item1", [0, 2], 200),
                 node("Plus", rect([30, 30], [-75, 2]), [text("+", 34, GOLD, True)])]
                + price_parts("", -58, 80)[:1]
                + [node("Origin", rect([150, 30], [-130, -58]), [],
                        [node("Text", rect([150, 30]), [text("¥ 18.00", 22, "#8A7F70")]),
                         node("Strike", rect([110, 2]), [image("Common/white", color=INK)])]),
                   node("Price", rect([170, 40], [20, -58]), [text("¥ 12.00", 32, VERMILION, True)]),
                   button("Buy", "Common/btn_red", "购买", [140, 70], [180, 0])])
    return root


def gift_single_card():
    # 250 × 250: the item, its prices and the buy button, two side by side.
    fields = {"imgIcon": ref("Icon", "Image"), "labelName": ref("Name", "Text"), "labelCount": ref("Count", "Text"),
              "imgInifinite": ref("Infinite"), "btnBuy": ref("Buy", "OnlyOneClickButton")}
    fields.update(price_fields(""))
    return node("ShopGiftSingle", rect([250, 230]),
                [image("Shop/card", sliced=True), {"type": "ShopGiftSingle", "fields": fields}],
                [node("Icon", rect([72, 72], [-56, 44]), [image("ui/icon_power")]),
                 node("Name", rect([110, 36], [44, 62]), [text("体力", 28, INK, True, "MiddleLeft")]),
                 node("Count", rect([110, 36], [44, 26]), [text("x20", 28, VERMILION, True, "MiddleLeft")]),
                 node("Infinite", rect([56, 32], [24, 26]), [image("Icons/infinite", color=GOLD)], active=False),
                 node("Tag", rect([92, 40], [8, -8], anchor=[0, 1], pivot=[0, 1]), [image("Shop/tag", sliced=True)],
                      [node("Text", rect([60, 40], [-4, 0]), [text("限时", 22, CREAM, True)])]),
                 node("Origin", rect([230, 28], [0, -6]), [],
                      [node("Text", rect([230, 28]), [text("¥ 8.00", 22, "#8A7F70")]),
                       node("Strike", rect([90, 2]), [image("Common/white", color=INK)])]),
                 node("Price", rect([230, 40], [0, -36]), [text("¥ 6.00", 32, VERMILION, True)]),
                 button("Buy", "Common/btn_red", "购买", [150, 52], [0, -86], font=28)])


def row(name, size, pos, spacing):
    return node(name, rect(size, pos),
                [{"type": "HorizontalLayoutGroup" if name == "Single" else "VerticalLayoutGroup",
                  "fields": {"childAlignment": "UpperCenter", "spacing": spacing, "childForceExpandWidth": False,
                             "childForceExpandHeight": False}}])


def shop_panel():
    fields = {"groupAll": ref("Body", "RectTransform"), "groupDouble": ref("Body/Double"),
              "groupSingle": ref("Body/Single"), "btnRecoverBought": ref("Body/Restore", "Button"),
              "btnClose": ref("Body/Close", "Button"), "btnService": ref("Body/Service", "Button")}
    body = node("Body", rect([568, 800], [0, 10]), [image("Common/panel", True, True)],
                [node("Top", rect([568, 0], [0, 0], anchor=[0.5, 1]), []),
                 title("礼包商店", 400 - 4),
                 label("Lead", "体力与提示，助你过关斩将", 24, [0, 334], color=WOOD_DARK),
                 node("Double", rect([520, 360], [0, 134]), [
                     {"type": "VerticalLayoutGroup", "fields": {"childAlignment": "UpperCenter", "spacing": 14,
                                                                "childForceExpandWidth": False,
                                                                "childForceExpandHeight": False,
                                                                "childControlWidth": False,
                                                                "childControlHeight": False}}]),
                 node("Single", rect([520, 230], [0, -186]), [
                     {"type": "HorizontalLayoutGroup", "fields": {"childAlignment": "UpperCenter", "spacing": 20,
                                                                  "childForceExpandWidth": False,
                                                                  "childForceExpandHeight": False,
                                                                  "childControlWidth": False,
                                                                  "childControlHeight": False}}]),
                 node("Restore", rect([150, 52], [-150, 0], anchor=[0.5, 0], pivot=[0.5, 0]),
                      [image("Common/btn_gray", True, True), {"type": "Button"}],
                      [node("Label", rect([140, 48], [0, 1]), [text("恢复购买", 24, CREAM, True)])]),
                 node("Service", rect([150, 52], [150, 0], anchor=[0.5, 0], pivot=[0.5, 0]),
                      [image("Common/btn_gray", True, True), {"type": "Button"}],
                      [node("Icon", rect([30, 30], [-48, 1]), [image("Icons/service")]),
                       node("Label", rect([100, 48], [14, 1]), [text("客服", 24, CREAM, True)])]),
                 close_button([256, 372])])
    # The buttons along the foot sit on the body's lower edge.
    for child in body["children"]:
        if child["name"] in ("Restore", "Service"):
            child["rect"]["anchoredPosition"] = [child["rect"]["anchoredPosition"][0], 28]
    body["children"] = [c for c in body["children"] if c["name"] != "Top"]
    return node("ShopPanel", rect(stretch=True), [{"type": "ShopPanel", "fields": fields}], [body])


def vip_card(name, pos, kind):
    prefix = f"Body/Buy/{name}/"
    fields = {"groupDiscount": ref(prefix + "Discount"), "objCheck": ref(prefix + "Check"),
              "labelName": ref(prefix + "Name", "Text"), "groupTag": ref(prefix + "Tag", "RectTransform"),
              "labelTag": ref(prefix + "Tag/Text", "Text"), "groupOriginPrice": ref(prefix + "Origin"),
              "labelOriginPrice": ref(prefix + "Origin/Text", "Text"), "labelRealPrice": ref(prefix + "Price", "Text"),
              "button": ref(prefix[:-1], "Button"), "type": kind}
    return node(name, rect([240, 250], pos),
                [image("Shop/card", True, True), {"type": "Button"}, {"type": "VIPPurchaseItem", "fields": fields}],
                [node("Discount", rect([10, 10], [0, 0]), [], active=False),
                 node("Seal", rect([70, 70], [0, 62]), [image("Shop/vip_seal")]),
                 node("Name", rect([220, 44], [0, 4]), [rich("永久<size=24>特权卡</size>", 32, INK, True)]),
                 node("Tag", rect([92, 40], [-6, -6], anchor=[1, 1], pivot=[1, 1]), [image("Shop/tag", sliced=True)],
                      [node("Text", rect([60, 40], [0, 0]), [text("超值", 22, CREAM, True)])]),
                 node("Origin", rect([220, 28], [0, -42]), [],
                      [node("Text", rect([220, 28]), [text("¥ 68", 22, "#8A7F70")]),
                       node("Strike", rect([70, 2]), [image("Common/white", color=INK)])]),
                 node("Price", rect([220, 48], [0, -82]), [text("¥ 30", 40, VERMILION, True)]),
                 node("Check", rect([48, 48], [96, -101]), [image("Shop/check")], active=False)])


def vip_panel():
    fields = {"groupAll": ref("Body", "RectTransform"), "btnRecover": ref("Body/Restore", "Button"),
              "groupTitle": ref("Body/Offer"), "groupLeftTime": ref("Body/Status"),
              "labelLeftTime": ref("Body/Status/Left", "Text"), "labelEndTime": ref("Body/Status/End", "Text"),
              "groupBuy": ref("Body/Buy"),
              "listItem": [ref("Body/Buy/Life", "VIPPurchaseItem"), ref("Body/Buy/Month", "VIPPurchaseItem")],
              "labelBtn": ref("Body/Buy/BuyBtn/Label", "Text"), "btnBuy": ref("Body/Buy/BuyBtn", "OnlyOneClickButton"),
              "btnClose": ref("Body/Close", "Button"), "btnService": ref("Body/Service", "Button")}
    perks = [("免除插屏广告", "Icons/video"), ("体力恢复快一倍", "Icons/energy"), ("看视频奖励翻四倍", "Icons/star")]
    perk_nodes = []
    for i, (t, icon) in enumerate(perks):
        perk_nodes.append(node(f"Perk{i}", rect([460, 44], [0, -i * 50]), [],
                               [node("Icon", rect([36, 36], [-200, 0]), [image(icon)]),
                                node("Text", rect([400, 40], [30, 0]), [text(t, 28, INK, False, "MiddleLeft")])]))
    top = [0.5, 1]
    body = node("Body", rect([568, 950], [0, 0]), [image("Common/panel", True, True)],
                [node("Title", rect([320, 72], [0, -4], anchor=top), [image("Common/title_bar", sliced=True)],
                      [node("Text", rect([300, 64], [0, 2]), [text("会员特权", 38, CREAM, True)])]),
                 node("Offer", rect([520, 170], [0, -145], anchor=top), [],
                      [node("Seal", rect([96, 96], [-200, 20]), [image("Shop/vip_seal")]),
                       label("Head", "成为会员，畅享三大特权", 30, [50, 56], w=400, color=VERMILION, bold=True)]
                      + [dict(p, rect={"sizeDelta": [400, 44], "anchoredPosition": [60, 14 - i * 46]})
                         for i, p in enumerate(perk_nodes)]),
                 node("Status", rect([520, 170], [0, -145], anchor=top), [],
                      [node("Seal", rect([96, 96], [-200, 20]), [image("Shop/vip_seal")]),
                       label("Left", "您的特权剩余30天", 34, [50, 56], w=400, color=VERMILION, bold=True),
                       label("End", "到期时间:2027年01月01日", 26, [50, 10], w=400, color=WOOD_DARK),
                       label("Perks", "免插屏广告 · 体力恢复快一倍 · 视频奖励翻四倍", 22, [0, -56], w=500,
                             color=INK)],
                      active=False),
                 node("Buy", rect([520, 560], [0, -515], anchor=top), [],
                      [vip_card("Life", [-128, 100], "Life"), vip_card("Month", [128, 100], "Month"),
                       button("BuyBtn", "Common/btn_gold", "购买", [360, 92], [0, -120], font=32),
                       label("Note", "购买即视为同意会员服务条款；所购特权立即生效", 20, [0, -196], w=500,
                             color="#8A7F70")]),
                 node("Restore", rect([150, 52], [-150, 30], anchor=[0.5, 0], pivot=[0.5, 0]),
                      [image("Common/btn_gray", True, True), {"type": "Button"}],
                      [node("Label", rect([140, 48], [0, 1]), [text("恢复购买", 24, CREAM, True)])]),
                 node("Service", rect([150, 52], [150, 30], anchor=[0.5, 0], pivot=[0.5, 0]),
                      [image("Common/btn_gray", True, True), {"type": "Button"}],
                      [node("Icon", rect([30, 30], [-48, 1]), [image("Icons/service")]),
                       node("Label", rect([100, 48], [14, 1]), [text("客服", 24, CREAM, True)])]),
                 node("Close", rect([64, 64], [256, -28], anchor=top), [image("Icons/close", True), {"type": "Button"}])])
    return node("VIPPurchasePanel", rect(stretch=True), [{"type": "VIPPurchasePanel", "fields": fields}], [body])


def payment_panel():
    def entry(name, kind, coin, caption, y):
        p = f"Body/{name}/"
        return node(name, rect([440, 96], [0, y]),
                    [image("Shop/card", True, True), {"type": "Button"},
                     {"type": "PaymentSelectItem", "fields": {"imgSelect": ref(p + "On"), "imgUnSelect": ref(p + "Off"),
                                                              "button": ref(p[:-1], "Button"), "type": kind}}],
                    [node("Coin", rect([60, 60], [-170, 0]), [image(coin)]),
                     node("Text", rect([240, 50], [-10, 0]), [text(caption, 32, INK, True, "MiddleLeft")]),
                     node("Off", rect([44, 44], [176, 0]), [image("Common/toggle_off")]),
                     node("On", rect([48, 48], [176, 0]), [image("Shop/check")], active=False)])
    fields = {"listItems": [ref("Body/Wechat", "PaymentSelectItem"), ref("Body/Ali", "PaymentSelectItem")],
              "btnSure": ref("Body/Sure", "OnlyOneClickButton"), "btnClose": ref("Body/Close", "Button"),
              "groupAll": ref("Body")}
    body = node("Body", rect([520, 500], [0, 0]), [image("Common/panel", True, True)],
                [title("选择支付方式", 246),
                 label("Lead", "请选择付款方式（沙盒演示，不会扣款）", 24, [0, 164], w=470, color=WOOD_DARK),
                 entry("Wechat", 1, "Shop/pay_wechat", "微信支付", 78),
                 entry("Ali", 2, "Shop/pay_ali", "支付宝", -34),
                 button("Sure", "Common/btn_red", "确认支付", [280, 88], [0, -166]),
                 close_button([230, 222])])
    return node("PaymentSelectPanel", rect(stretch=True), [{"type": "PaymentSelectPanel", "fields": fields}], [body])


def box_panel():
    fields = {"labelTip": ref("Body/Tip", "Text"), "labelAd": ref("Body/Double/Label", "Text"),
              "Box": ref("Body/Box", "SkeletonAnimation"), "Light": ref("Body/Light", "SkeletonAnimation"),
              "tipVip": ref("Body/VipTip"), "btnNormal": ref("Body/Open", "OnlyOneClickButton"),
              "btnDouble": ref("Body/Double", "OnlyOneClickButton"), "btnBubble": ref("Body/VipTip", "Button"),
              "groupAll": ref("Body")}
    skel = lambda names, ms, times: {"type": "SkeletonAnimation", "fields": {
        "color": "#00000000", "raycastTarget": False, "animationNames": names, "animationDurationsMs": ms,
        "animationPlayTimes": times}}
    body = node("Body", rect([560, 640], [0, 20]), [image("Common/panel", True, True)],
                [title("过关宝箱", 316),
                 label("Lead", "恭喜过关！送你一只宝箱", 28, [0, 236], color=WOOD_DARK),
                 node("Light", rect([340, 340], [0, 70]), [skel(["idle"], [3000], [0])],
                      [node("Glow", rect(stretch=True), [image("Shop/glow")])]),
                 node("Box", rect([240, 210], [0, 70]), [skel(["idle", "open"], [1800, 600], [0, 1])],
                      [node("Body", rect(stretch=True), [image("Shop/box")])]),
                 label("Tip", "体力x2", 40, [0, -82], color=VERMILION, bold=True),
                 button("Open", "Common/btn_red", "直接打开", [220, 88], [-122, -190]),
                 button("Double", "Common/btn_gold", "翻倍x2", [220, 88], [122, -190], icon="Icons/video"),
                 node("VipTip", rect([200, 64], [180, -112]), [image("VIP/vip_bubble", True, True), {"type": "Button"}],
                      [node("Text", rect([180, 50], [0, 4]), [text("会员翻四倍", 24, VERMILION, True)])],
                      active=False)])
    return node("BoxPanel", rect(stretch=True), [{"type": "BoxPanel", "fields": fields}], [body])


def prompt_panel():
    fields = {"btnClose": ref("groupAll/normalGroup/btnClose", "OnlyOneClickButton"),
              "btnTobeVIP": ref("groupAll/normalGroup/btnVIP", "OnlyOneClickButton"),
              "btnReject": ref("groupAll/rewardGroup/btnReject", "OnlyOneClickButton")}
    normal = node("normalGroup", rect(stretch=True), [],
                  [label("Text", "稍后将播放一段广告\n成为会员即可永久免除广告", 30, [0, -20], w=460, h=100, bold=True),
                   button("btnClose", "Common/btn_gray", "看广告", [210, 88], [-118, -150]),
                   button("btnVIP", "Common/btn_red", "成为会员", [210, 88], [118, -150])])
    reward = node("rewardGroup", rect(stretch=True), [],
                  [node("tipLabel", rect([480, 110], [0, -20]),
                        [rich("赞助商给您送来了1点体力\n <size=32>(此广告<color=#66cc66> 5秒 </color>即可关闭)</size>",
                              34, INK, True)]),
                   button("btnReject", "Common/btn_gray", "不要了", [210, 88], [-118, -150]),
                   button("btnReward", "Common/btn_gold", "领取体力", [210, 88], [118, -150], icon="Icons/video")],
                  active=False)
    body = node("groupAll", rect([540, 520], [0, 10]), [image("Common/panel", True, True)],
                [title("温馨提示", 256),
                 node("Scroll", rect([240, 160], [0, 120]), [image("Shop/video_scroll")]),
                 normal, reward])
    return node("FullVideoTipPanel", rect(stretch=True), [{"type": "FullVideoTipPanel", "fields": fields}], [body])


def dump(path, tree):
    full = os.path.join(UI, path)
    os.makedirs(os.path.dirname(full), exist_ok=True)
    with open(full, "w", encoding="utf-8") as f:
        f.write(json.dumps(tree, ensure_ascii=False, indent=2) + "\n")


def write_windows():
    dump("Shop/ShopPanel.prefab", shop_panel())
    dump("Shop/ShopGiftDouble.prefab", gift_double_card())
    dump("Shop/ShopGiftSingle.prefab", gift_single_card())
    dump("VIP/VIPPurchasePanel.prefab", vip_panel())
    dump("Pay/PaymentSelectPanel.prefab", payment_panel())
    dump("Common/BoxPanel.prefab", box_panel())
    dump("Video/FullVideoTipPanel.prefab", prompt_panel())
    for name in ("Shop", "VipOffer", "VipMonth", "VipLife", "Payment", "Box", "BoxDoubled", "Prompt", "PromptReward"):
        dump(f"Shop/Showcase/{name}.prefab",
             {"name": name, "rect": {"anchorMin": [0, 0], "anchorMax": [1, 1], "sizeDelta": [0, 0]},
              "components": [{"type": "ShopShowcase", "fields": {"show": name}}]})


def main():
    os.makedirs(TEX, exist_ok=True)
    card()
    tag()
    check()
    seal()
    box()
    coins()
    sponsor()
    write_windows()


if __name__ == "__main__":
    main()
