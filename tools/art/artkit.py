"""What the art scripts share: the game's palette, SVG files with their slicing metadata, and the
nodes of window files (the form tools/prefabfmt then writes compact)."""
import json
import os

ROOT = os.path.join(os.path.dirname(__file__), "..", "..")
RES = os.path.join(ROOT, "Assets", "Res")

INK = "#2B2622"
PAPER = "#F4ECD8"
PAPER_DARK = "#E6D8B8"
VERMILION = "#C8372D"
GOLD = "#C9A04A"
WOOD_DARK = "#4A2E17"


def svg(w, h, body):
    return (f'<svg xmlns="http://www.w3.org/2000/svg" width="{w}" height="{h}" viewBox="0 0 {w} {h}">'
            + body + "</svg>\n")


def write_svg(folder, name, text, meta=None):
    """folder/name.svg, and beside it name.svg.meta when the picture has slicing or other metadata."""
    with open(os.path.join(folder, name + ".svg"), "w", encoding="utf-8") as f:
        f.write(text)
    if meta:
        with open(os.path.join(folder, name + ".svg.meta"), "w", encoding="utf-8") as f:
            f.write(json.dumps(meta, separators=(",", ":")) + "\n")


def rect(size=None, pos=None, anchor=None, pivot=None, stretch=False):
    r = {}
    if stretch:
        r.update({"anchorMin": [0, 0], "anchorMax": [1, 1], "sizeDelta": [0, 0]})
    if anchor:
        r["anchorMin"] = r["anchorMax"] = anchor
    if pivot:
        r["pivot"] = pivot
    if size:
        r["sizeDelta"] = size
    if pos:
        r["anchoredPosition"] = pos
    return r


def node(name, r=None, components=None, children=None, active=True):
    n = {"name": name, "layer": 5}
    if not active:
        n["active"] = False
    if r:
        n["rect"] = r
    if components:
        n["components"] = components
    if children:
        n["children"] = children
    return n


def tex(name):
    return {"asset": f"Assets/Res/Textures/{name}.png"}


def image(sprite, raycast=False, sliced=False, color=None, filled=False):
    f = {}
    if color:
        f["color"] = color
    f["raycastTarget"] = raycast
    f["sprite"] = tex(sprite)
    if sliced:
        f["type"] = "Sliced"
    if filled:
        f.update({"type": "Filled", "fillMethod": "Horizontal", "fillOrigin": 0, "fillAmount": 0})
    return {"type": "Image", "fields": f}


def text(t, size, color=INK, bold=False, align="MiddleCenter", wrap=False):
    f = {"color": color, "raycastTarget": False, "text": t, "fontSize": size, "alignment": align,
         "supportRichText": False}
    if bold:
        f["fontStyle"] = "Bold"
    if not wrap:
        f["horizontalOverflow"] = "Overflow"
    return {"type": "Text", "fields": f}
