#!/usr/bin/env python3
"""Writes the tutorial's screens under assets/: the overlay ("UI/TutorialCanvas", placed by the
start scene above every screen), its hand and frame clips ("Animators/Tutorial/..."), its
sprites ("Sprites/UI/Tutorial/...") and the enemy-team debug panel ("UI/Popup/CheatNPCPopup").
Run from the repository root; the JSON it writes is committed.

Layout units are canvas units of the 1080-high reference canvas (y up), as in the battle screens,
whose template helpers this reuses.
"""
import json
import os
import sys

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
from make_battle_screens import ROOT, at, button, image, node, rt, stretch, text, write  # noqa: E402

INK = "#1c2233"
GOLD = "#ffcf4a"
CREAM = "#fffaf0"
BLUE = "#2a62c9"
ORANGE = "#ff9f1c"
WHITE = "#ffffff"
CLEAR = "#00000000"

# The overlay's draw order above every screen canvas and below the full-screen ads.
SORTING_ORDER = 1000
# The lit window's frame sits this far outside the window, on the edge of the shade's hole.
FRAME_PAD = 10
# How dark the battle lesson's shade is around its windows (of 255).
SHADE = 158


def sprite(name, recipe):
    write("Sprites/UI/Tutorial/%s.sprite.json" % name, recipe)
    return "Sprites/UI/Tutorial/" + name


def make_sprites():
    s = {}
    s["frame"] = sprite("frame", {
        "size": [112, 112], "border": [40, 40, 40, 40], "shapes": [
            {"type": "roundedRect", "rect": [2, 2, 108, 108], "radius": 30, "fill": None,
             "outline": {"color": "#ffcf4a50", "width": 12}},
            {"type": "roundedRect", "rect": [6, 6, 100, 100], "radius": 26, "fill": None,
             "outline": {"color": GOLD, "width": 6}},
            {"type": "roundedRect", "rect": [12, 12, 88, 88], "radius": 20, "fill": None,
             "outline": {"color": "#ffffffa0", "width": 2}}]})
    s["frame_soft"] = sprite("frame_soft", {
        "size": [96, 96], "border": [34, 34, 34, 34], "shapes": [
            {"type": "roundedRect", "rect": [4, 4, 88, 88], "radius": 26, "fill": None,
             "outline": {"color": "#ffffff60", "width": 3}}]})
    s["box"] = sprite("box", {
        "size": [128, 128], "border": [44, 44, 44, 44], "shapes": [
            {"type": "roundedRect", "rect": [0, 8, 128, 120], "radius": 34, "fill": "#00000070"},
            {"type": "roundedRect", "rect": [0, 0, 128, 120], "radius": 34,
             "fill": {"type": "linear", "from": [0, 0], "to": [0, 120], "stops": [[0, CREAM], [1, "#f0e4c8"]]},
             "outline": {"color": GOLD, "width": 6}}]})
    s["badge"] = sprite("badge", {
        "size": [128, 128], "shapes": [
            {"type": "circle", "center": [64, 68], "radius": 60, "fill": "#00000060"},
            {"type": "circle", "center": [64, 62], "radius": 60,
             "fill": {"type": "radial", "center": [52, 44], "radius": 90,
                      "stops": [[0, "#ffe27a"], [1, "#f0a31c"]]},
             "outline": {"color": "#7a4b00", "width": 5}},
            {"type": "rect", "rect": [56, 28, 16, 46], "fill": INK},
            {"type": "circle", "center": [64, 92], "radius": 9, "fill": INK}]})
    s["skip"] = sprite("skip", {
        "size": [96, 96], "border": [40, 40, 40, 40], "shapes": [
            {"type": "roundedRect", "rect": [0, 6, 96, 90], "radius": 40, "fill": "#00000060"},
            {"type": "roundedRect", "rect": [0, 0, 96, 88], "radius": 40,
             "fill": {"type": "linear", "from": [0, 0], "to": [0, 88], "stops": [[0, "#ffb347"], [1, "#f27d0c"]]},
             "outline": {"color": "#ffffffb0", "width": 3}}]})
    s["skip_arrow"] = sprite("skip_arrow", {
        "size": [64, 48], "shapes": [
            {"type": "triangle", "points": [[4, 4], [28, 24], [4, 44]], "fill": WHITE},
            {"type": "triangle", "points": [[30, 4], [54, 24], [30, 44]], "fill": WHITE},
            {"type": "roundedRect", "rect": [54, 4, 7, 40], "radius": 3, "fill": WHITE}]})
    s["ring"] = sprite("ring", {
        "size": [128, 128], "shapes": [
            {"type": "ring", "center": [64, 64], "radius": 62, "width": 9, "fill": WHITE}]})
    s["hand"] = sprite("hand", hand_recipe())
    return s


def hand_recipe():
    """A pointing glove, fingertip up at (62, 7): an ink outline under white shapes."""
    w, h = 150, 190
    parts = [
        ("capsule", {"from": [62, 24], "to": [62, 98]}, 15),           # index finger
        ("roundedRect", {"rect": [34, 80, 92, 80], "radius": 30}, 0),  # palm
        ("capsule", {"from": [80, 98], "to": [106, 98]}, 13),          # folded fingers
        ("capsule", {"from": [82, 120], "to": [110, 120]}, 13),
        ("capsule", {"from": [82, 141], "to": [106, 141]}, 12),
        ("capsule", {"from": [42, 122], "to": [22, 100]}, 13),         # thumb
    ]
    shapes = []
    for kind, geo, r in parts:  # the outline: the same shapes, 4 px larger, in ink
        g = dict(geo)
        if kind == "capsule":
            shapes.append({"type": "capsule", "radius": r + 4, "fill": INK, **g})
        else:
            x, y, ww, hh = g["rect"]
            shapes.append({"type": "roundedRect", "rect": [x - 4, y - 4, ww + 8, hh + 8], "radius": g["radius"] + 4,
                           "fill": INK})
    shapes.append({"type": "roundedRect", "rect": [40, 150, 80, 38], "radius": 12, "fill": INK})
    for kind, geo, r in parts:
        fill = {"type": "linear", "from": [0, 0], "to": [150, 0], "stops": [[0, WHITE], [1, "#dfe6f2"]]}
        if kind == "capsule":
            shapes.append({"type": "capsule", "radius": r, "fill": fill, **geo})
        else:
            shapes.append({"type": "roundedRect", "fill": fill, **geo})
    shapes += [
        {"type": "roundedRect", "rect": [44, 154, 72, 30], "radius": 9,
         "fill": {"type": "linear", "from": [0, 154], "to": [0, 184], "stops": [[0, "#5fd0ff"], [1, "#2a8fd8"]]}},
        {"type": "capsule", "from": [56, 30], "to": [56, 60], "radius": 3, "fill": "#ffffffd0"},  # shine
        {"type": "capsule", "from": [84, 108], "to": [104, 108], "radius": 2, "fill": "#9aa7bf"},
        {"type": "capsule", "from": [86, 130], "to": [106, 130], "radius": 2, "fill": "#9aa7bf"},
    ]
    return {"size": [w, h], "pivot": [62 / w, 1 - 7 / h], "shapes": shapes}


# --- clips ---

def key(t, v, stepped=False):
    k = {"time": t, "value": v}
    if stepped:
        k["curve"] = "stepped"
    return k


def curve(path, prop, *keys):
    return {"path": path, "property": prop, "keys": list(keys)}


def make_clips():
    press = [0.9, 0.9]
    tap = {"name": "tap", "length": 1.0, "loop": True, "curves": [
        curve("Glove", "position", key(0, [0, -30]), key(0.3, [0, -30]), key(0.42, [0, -8]), key(0.6, [0, -8]),
              key(0.75, [0, -30]), key(1.0, [0, -30])),
        curve("Glove", "scale", key(0, [1, 1]), key(0.3, [1, 1]), key(0.42, press), key(0.6, press),
              key(0.75, [1, 1])),
        curve("Ring", "scale", key(0, [0.2, 0.2]), key(0.42, [0.2, 0.2]), key(0.95, [1.5, 1.5])),
        curve("Ring", "alpha", key(0, 0), key(0.42, 0.95), key(0.95, 0)),
    ]}
    drag = {"name": "drag", "length": 1.8, "loop": True, "curves": [
        curve("Glove", "position", key(0, [0, -8]), key(0.55, [110, -8]), key(0.9, [0, -8]), key(1.45, [-110, -8]),
              key(1.8, [0, -8])),
        curve("Glove", "scale", key(0, press)),
        curve("Ring", "scale", key(0, [0.7, 0.7])),
        curve("Ring", "alpha", key(0, 0.55), key(0.9, 0.25), key(1.8, 0.55)),
    ]}
    hold = {"name": "hold", "length": 1.2, "loop": True, "curves": [
        curve("Glove", "position", key(0, [0, -8])),
        curve("Glove", "scale", key(0, press), key(0.6, [0.86, 0.86]), key(1.2, press)),
        curve("Ring", "scale", key(0, [0.55, 0.55]), key(1.2, [1.25, 1.25])),
        curve("Ring", "alpha", key(0, 0.9), key(1.2, 0.1)),
    ]}
    write("Animators/Tutorial/Hand.json", {
        "parameters": {"StateIndex": 0}, "defaultState": "tap", "states": [tap, drag, hold],
        "transitions": [{"parameter": "StateIndex", "equals": i, "to": n}
                        for i, n in enumerate(["tap", "drag", "hold"])]})
    write("Animators/Tutorial/Frame.json", {"states": [{"name": "pulse", "length": 1.1, "loop": True, "curves": [
        curve("", "alpha", key(0, 1), key(0.55, 0.55), key(1.1, 1)),
        curve("", "scale", key(0, [1, 1]), key(0.55, [1.015, 1.015]), key(1.1, [1, 1]))]}]})


# --- the overlay ---

def overlay(s):
    windows = ["Mask0/Window", "Mask1/Window"]

    def shade(name, alpha):
        return node(name, stretch(0), {"type": "HoleMask", "color": "#05070d%02x" % alpha, "raycastTarget": False,
                                       "targets": windows, "padding": FRAME_PAD})

    def mask(i):
        frame = [image(s["frame"] if i == 0 else s["frame_soft"], kind="Sliced")]
        if i == 0:
            frame.append({"type": "Animator", "controller": "Animators/Tutorial/Frame"})
        return node("Mask%d" % i, at((0.5, 0.5), (0, 0), (100, 100)), image(color=CLEAR), children=[
            node("Window", at((0.5, 0.5), (0, 0), (100, 100)), children=[
                node("Frame", stretch(-FRAME_PAD), *frame)])])

    def blocker(i):
        return node("IgnoreImage%d" % i, at((0.5, 0.5), (0, 0), (0, 0)), image(color=CLEAR, raycast=True))

    def hand(i):
        glove = node("Glove", at((0.5, 0.5), (0, -30), (138, 175), pivot=(62 / 150, 1 - 7 / 190)), image(s["hand"]))
        glove["transform"] = {"rotation": [0, 0, -18]}
        return node("HandHolder%d" % i, at((0.5, 0.5), (0, 0), (0, 0)), children=[
            node("Hand", at((0.5, 0.5), (0, 0), (0, 0)), {"type": "Animator", "controller": "Animators/Tutorial/Hand"},
                 children=[
                     node("Ring", at((0.5, 0.5), (0, 0), (150, 150)), image(s["ring"], GOLD)),
                     glove])])

    message = text("", 40, INK, bold=True, align="UpperLeft", shadow=None, wrap=True, lineSpacing=1.05,
                   richSizeScale=1.7)
    progress = text("", 34, BLUE, bold=True, align="MiddleLeft", shadow=None)
    box = node("MC", rt((0, 0), (0, 0), (0, 1), (0, 0), (900, 250)), children=[
        node("Box", rt((0, 0), (1, 1), (0.5, 0.5), (0, -10), (0, -20)), image(s["box"], kind="Sliced")),
        node("Badge", at((0, 1), (-26, -12), (104, 104), pivot=(0, 1)), image(s["badge"])),
        node("TutorialText", rt((0, 0), (1, 1), (0, 1), (100, -40), (-130, -135)), message),
        node("TutorialProgressText", rt((0, 0), (0.62, 0), (0, 0), (100, 26), (-100, 56)), progress),
        node("SkipButton", at((1, 0), (-26, 22), (200, 76), pivot=(1, 0)), image(s["skip"], kind="Sliced",
                                                                               raycast=True), *button(),
             children=[
                 node("Label", rt((0, 0), (1, 1), (0.5, 0.5), (-16, 1), (-40, 0)), text("SKIP", 36, WHITE, shadow="#00000060")),
                 node("Icon", at((1, 0.5), (-20, 0), (38, 28), pivot=(1, 0.5)), image(s["skip_arrow"]))]),
    ])
    children = [shade("FadeBG", 0), shade("MaskShade", SHADE), mask(0), mask(1)]
    children += [blocker(i) for i in range(7)]
    children += [hand(0), hand(1), box]
    root = node("TutorialCanvas", stretch(0), {"type": "Canvas", "sortingOrder": SORTING_ORDER}, {
        "type": "TutorialCanvas",
        "Mask": ["Mask0", "Mask1"], "FadeBG": "FadeBG",
        "IgnoreImage": ["IgnoreImage%d" % i for i in range(7)],
        "HandHolder": ["HandHolder0", "HandHolder1"], "MC": "MC",
        "TutorialText": "MC/TutorialText", "TutorialProgressText": "MC/TutorialProgressText",
        "SkipButton": "MC/SkipButton", "MaskWindow": windows, "MaskShade": "MaskShade",
        "ShadeAlpha": round(SHADE / 255, 4)}, children=children)
    return root


# --- the enemy-team debug panel ---

def cheat_npc(s):
    maps = json.load(open(os.path.join(ROOT, "DataTable/ConfigBattleMap.json")))["records"]
    panel_sprite = "Sprites/UI/panel"
    btn = "Sprites/UI/button"

    def label(t, size=34, color=WHITE):
        return node("Label", stretch((8, 4, 8, 4)), text(t, size, color, shadow="#00000050"))

    def slot(i):
        return node("ButtonCancelCharacter%d" % i, at((0, 1), (60 + i * 250, -150), (220, 220), pivot=(0, 1)),
                    image(panel_sprite, "#1a2238", kind="Sliced", raycast=True), *button(), children=[
                        node("Portrait", stretch(14), image(color=CLEAR, preserveAspect=True))])

    slots = [slot(0), slot(1),
             node("SlotsCaption", at((0, 1), (60, -384), (470, 50), pivot=(0, 1)),
                  text("Tap a slot to clear it", 30, "#b7c2dc", bold=False, shadow=None))]
    roster = node("RosterGrid", rt((0, 0), (1, 1), (0, 1), (590, -150), (-640, -470)),
                  {"type": "GridLayoutGroup", "cellSize": [128, 128], "spacing": [12, 12], "constraintCount": 7,
                   "childAlignment": "UpperLeft"}, children=[
                      node("RosterItem", at((0, 1), (0, 0), (128, 128), pivot=(0, 1)),
                           image(panel_sprite, "#34405e", kind="Sliced", raycast=True), *button(),
                           children=[node("Portrait", stretch(8), image(color=CLEAR, preserveAspect=True))])])
    toggle = node("SecondPlayerController", at((0, 0), (60, 170), (470, 84), pivot=(0, 0)),
                  image(btn, "#ff0000", kind="Sliced", raycast=True), *button(), children=[label("2ND PLAYER")])
    map_buttons = []
    for k, m in enumerate(maps):
        map_buttons.append(node("MapButton%d" % k, at((0, 0), (590 + k * 232, 170), (220, 84), pivot=(0, 0)),
                                image(btn, "#4d6fd1", kind="Sliced", raycast=True), *button(),
                                children=[label(m["name"], 28)]))
    ok = node("OkButton", at((1, 0), (-60, 44), (300, 100), pivot=(1, 0)),
              image(btn, "#3ecf6e", kind="Sliced", raycast=True), *button(), children=[label("OK", 44)])
    back = node("BackButton", at((1, 0), (-390, 44), (300, 100), pivot=(1, 0)),
                image(btn, "#ff6b6b", kind="Sliced", raycast=True), *button(), children=[label("BACK", 44)])
    title = node("TitleBar", rt((0, 1), (1, 1), (0.5, 1), (0, 0), (0, 110)), image(panel_sprite, ORANGE, kind="Sliced"),
                 children=[node("Title", stretch((40, 0, 40, 0)), text("ENEMY TEAM", 52, "#2b1600", shadow=None))])
    maps_caption = node("MapsCaption", at((0, 0), (590, 262), (900, 44), pivot=(0, 0)),
                        text("Stage", 30, "#b7c2dc", bold=False, align="MiddleLeft", shadow=None))
    panel = node("Panel", at((0.5, 0.5), (0, 0), (1640, 940)), image(panel_sprite, "#263049", kind="Sliced"),
                 children=[title] + slots + [roster, toggle, maps_caption] + map_buttons + [back, ok])
    fields = {"type": "CheatNPCPopup", "_UILayer": "Popup", "OkButton": "Panel/OkButton", "BackButton": "Panel/BackButton",
              "ButtonCancelCharacter": ["Panel/ButtonCancelCharacter0", "Panel/ButtonCancelCharacter1"],
              "RosterItem": "Panel/RosterGrid/RosterItem", "SecondPlayerController": "Panel/SecondPlayerController",
              "MapButton": ["Panel/MapButton%d" % k for k in range(len(maps))]}
    return node("CheatNPCPopup", stretch(0), fields, children=[
        node("Blocker", stretch(0), image(color="#05070dc0", raycast=True)), panel])


def main():
    s = make_sprites()
    make_clips()
    write("UI/TutorialCanvas.json", overlay(s))
    write("UI/Popup/CheatNPCPopup.json", cheat_npc(s))


if __name__ == "__main__":
    main()
