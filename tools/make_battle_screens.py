#!/usr/bin/env python3
"""Writes the battle screens under assets/: the HUD ("UI/BattleMenu"), the pause screen and the
control help ("UI/Popup/PausePopup", "UI/Popup/ControlPopup"), the battle's touch controls
("UI/TouchControls", placed by the battle scene), their effect clips ("Animators/Battle/...") and
sprites ("Sprites/UI/Battle/..."). Run from the repository root; the JSON it writes is committed.

Layout units are canvas units of the 1080-high reference canvas (y up). Everything hangs from a
screen corner or edge, so wide phones (2400x1080) only add room in the middle.
"""
import json
import math
import os
import random

ROOT = os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "assets")

P1 = "#3fb2ff"       # the player's side
P2 = "#ff5468"       # the computer's side
GOLD = "#ffcf4a"
HP = "#ffd23f"
HP_LOST = "#ff4a3d"
KI = "#37c6ff"
DARK = "#0c1120"
PANEL = "#263049"
SHADOW = "#000000a0"
WHITE = "#ffffff"


def write(path, data):
    full = os.path.join(ROOT, path)
    os.makedirs(os.path.dirname(full), exist_ok=True)
    with open(full, "w") as f:
        json.dump(data, f, indent=1)
        f.write("\n")


# --- template helpers ---

def rt(anchor_min, anchor_max, pivot, pos, size):
    return {"type": "RectTransform", "anchorMin": list(anchor_min), "anchorMax": list(anchor_max),
            "pivot": list(pivot), "anchoredPosition": list(pos), "sizeDelta": list(size)}


def stretch(inset=0, pivot=(0.5, 0.5)):
    if isinstance(inset, (int, float)):
        inset = (inset, inset, inset, inset)  # left, bottom, right, top
    l, b, r, t = inset
    return rt((0, 0), (1, 1), pivot, ((l - r) / 2, (b - t) / 2), (-(l + r), -(b + t)))


def at(anchor, pos, size, pivot=None):
    return rt(anchor, anchor, pivot if pivot else anchor, pos, size)


def node(name, rect, *comps, children=(), active=True, scale=None):
    n = {"name": name}
    if not active:
        n["active"] = False
    if scale is not None:
        n["transform"] = {"scale": [scale[0], scale[1], 1]}
    n["components"] = [rect] + [c for c in comps if c]
    if children:
        n["children"] = list(children)
    return n


def image(sprite=None, color=WHITE, kind=None, raycast=False, **extra):
    c = {"type": "Image", "color": color, "raycastTarget": raycast}
    if sprite:
        c["sprite"] = sprite
    if kind:
        c["imageType"] = kind
    c.update(extra)
    return c


def filled(sprite, color, origin=0, method="Horizontal", amount=1.0, **extra):
    return image(sprite, color, "Filled", fillMethod=method, fillOrigin=origin, fillAmount=amount, **extra)


def text(t, size, color=WHITE, bold=True, align="MiddleCenter", shadow=SHADOW, outline=None, width=3, **extra):
    c = {"type": "Text", "text": t, "fontSize": size, "color": color, "bold": bold, "alignment": align,
         "wrap": False}
    if shadow:
        c["shadowColor"] = shadow
        c["shadowOffset"] = [max(2, size / 16), -max(2, size / 12)]
    if outline:
        c["outlineColor"] = outline
        c["outlineWidth"] = width
    c.update(extra)
    return c


def button(scale_on_touch=True, keys=()):
    """A button; `keys` are the keyboard keys that press it (UIKeyButton)."""
    out = [{"type": "Button"}]
    if scale_on_touch:
        out.append({"type": "UIButtonScaleOnTouch"})
    if keys:
        out.append({"type": "UIKeyButton", "keys": list(keys)})
    return out


# --- sprites ---

def sprite(name, recipe):
    write("Sprites/UI/Battle/%s.sprite.json" % name, recipe)
    return "Sprites/UI/Battle/" + name


def vgrad(h, top, bottom, x=0):
    return {"type": "linear", "from": [x, 0], "to": [x, h], "stops": [[0, top], [1, bottom]]}


def lightning(seed, w=560, h=120):
    rnd = random.Random(seed)
    shapes = []
    for strand, (width, colour) in enumerate([(18, "#ffe68a50"), (8, "#fff6c8"), (3.5, "#ffffff")]):
        pts = []
        y = h / 2
        for i in range(13):
            x = i * (w - 20) / 12 + 10
            pts.append((x, y + (rnd.uniform(-1, 1) * h * 0.36 if 0 < i < 12 else 0)))
        rnd.seed(seed)  # the three strokes of one bolt follow the same path
        for a, b in zip(pts, pts[1:]):
            shapes.append({"type": "capsule", "from": [round(a[0], 1), round(a[1], 1)],
                           "to": [round(b[0], 1), round(b[1], 1)], "radius": width / 2, "fill": colour})
    # A side branch for each frame.
    bx = rnd.uniform(0.25, 0.75) * w
    by = h / 2
    for k in range(3):
        nx, ny = bx + rnd.uniform(18, 40), by + rnd.uniform(-1, 1) * h * 0.4
        shapes.append({"type": "capsule", "from": [round(bx, 1), round(by, 1)], "to": [round(nx, 1), round(ny, 1)],
                       "radius": 1.6, "fill": "#fff6c8"})
        bx, by = nx, ny
    return {"size": [w, h], "shapes": [{"type": "glow", "center": [w / 2, h / 2], "radius": [w / 2, h / 2],
                                        "color": "#ffe58a30", "falloff": 1.5}] + shapes}


def make_sprites():
    s = {}
    s["portrait_back_p1"] = sprite("portrait_back_p1", {
        "size": [128, 128], "border": [30, 30, 30, 30], "shapes": [
            {"type": "roundedRect", "radius": 24, "fill": {"type": "radial", "center": [64, 30], "radius": 120,
                                                           "stops": [[0, "#3f7fd0"], [0.55, "#1b3566"], [1, "#0c1428"]]}}]})
    s["portrait_back_p2"] = sprite("portrait_back_p2", {
        "size": [128, 128], "border": [30, 30, 30, 30], "shapes": [
            {"type": "roundedRect", "radius": 24, "fill": {"type": "radial", "center": [64, 30], "radius": 120,
                                                           "stops": [[0, "#d0504f"], [0.55, "#66202a"], [1, "#280c12"]]}}]})
    s["ring"] = sprite("ring", {
        "size": [128, 128], "border": [30, 30, 30, 30], "shapes": [
            {"type": "roundedRect", "radius": 24, "fill": None, "outline": {"color": WHITE, "width": 5}}]})
    s["bar_back"] = sprite("bar_back", {
        "size": [64, 40], "border": [16, 16, 16, 16], "shapes": [
            {"type": "roundedRect", "radius": 14, "fill": vgrad(40, "#1a2033", "#070a12")}]})
    s["bar_frame"] = sprite("bar_frame", {
        "size": [64, 40], "border": [16, 16, 16, 16], "shapes": [
            {"type": "roundedRect", "radius": 14, "fill": None, "outline": {"color": WHITE, "width": 3}}]})
    s["bar_fill"] = sprite("bar_fill", {
        "size": [16, 40], "shapes": [
            {"type": "rect", "fill": vgrad(40, "#ffffff", "#b9b9b9")},
            {"type": "rect", "rect": [0, 4, 16, 7], "fill": "#ffffff90"},
            {"type": "rect", "rect": [0, 34, 16, 6], "fill": "#00000030"}]})
    s["bar_ticks"] = sprite("bar_ticks", {"size": [600, 40], "shapes": [
        {"type": "rect", "rect": [round(600 * k / 10) - 1, 0, 2, 40], "fill": "#0c112070"} for k in range(1, 10)]})
    for i in range(4):
        s["lightning_%d" % i] = sprite("lightning_%d" % i, lightning(11 + i * 7))
    s["timer_badge"] = sprite("timer_badge", {
        "size": [128, 112], "border": [34, 34, 34, 34], "shapes": [
            {"type": "roundedRect", "rect": [0, 6, 128, 106], "radius": 30, "fill": "#00000060"},
            {"type": "roundedRect", "rect": [0, 0, 128, 104], "radius": 30, "fill": vgrad(104, "#252e4a", "#0b0f1c"),
             "outline": {"color": GOLD, "width": 4}}]})
    s["round_button"] = sprite("round_button", {
        "size": [96, 96], "shapes": [
            {"type": "circle", "center": [48, 51], "radius": 44, "fill": "#00000070"},
            {"type": "circle", "center": [48, 47], "radius": 44, "fill": vgrad(96, "#2e3856", "#121829"),
             "outline": {"color": "#ffffffc0", "width": 4}}]})
    s["icon_pause"] = sprite("icon_pause", {
        "size": [64, 64], "shapes": [
            {"type": "roundedRect", "rect": [16, 12, 11, 40], "radius": 4, "fill": WHITE},
            {"type": "roundedRect", "rect": [37, 12, 11, 40], "radius": 4, "fill": WHITE}]})
    s["icon_switch"] = sprite("icon_switch", {
        "size": [64, 64], "shapes": [
            {"type": "circle", "center": [32, 32], "radius": 31, "fill": GOLD, "outline": {"color": "#7a4b00", "width": 3}},
            {"type": "capsule", "from": [17, 24], "to": [40, 24], "radius": 3.5, "fill": "#3a2400"},
            {"type": "triangle", "points": [[38, 14], [50, 24], [38, 34]], "fill": "#3a2400"},
            {"type": "capsule", "from": [24, 40], "to": [47, 40], "radius": 3.5, "fill": "#3a2400"},
            {"type": "triangle", "points": [[26, 30], [14, 40], [26, 50]], "fill": "#3a2400"}]})
    s["banner"] = sprite("banner", {
        "size": [512, 128], "shapes": [
            {"type": "polygon", "points": [[34, 6], [512, 6], [478, 128], [0, 128]], "fill": "#00000060"},
            {"type": "polygon", "points": [[34, 0], [512, 0], [478, 122], [0, 122]],
             "fill": {"type": "linear", "from": [0, 0], "to": [512, 0],
                      "stops": [[0, "#ffffff"], [0.65, "#e6e6e6"], [1, "#ffffff30"]]}},
            {"type": "polygon", "points": [[34, 0], [512, 0], [509, 10], [31, 10]], "fill": "#ffffff"}]})
    s["streak"] = sprite("streak", {
        "size": [512, 48], "shapes": [
            {"type": "capsule", "from": [24, 24], "to": [488, 24], "radius": 18,
             "fill": {"type": "linear", "from": [0, 0], "to": [512, 0],
                      "stops": [[0, "#ffffff00"], [0.5, "#ffffff"], [1, "#ffffff00"]]}}]})
    s["band"] = sprite("band", {
        "size": [32, 128], "shapes": [
            {"type": "rect", "fill": {"type": "linear", "from": [0, 0], "to": [0, 128],
                                      "stops": [[0, "#ffffff00"], [0.25, "#ffffff"], [0.75, "#ffffff"], [1, "#ffffff00"]]}}]})
    s["ctrl_button"] = sprite("ctrl_button", {
        "size": [192, 192], "shapes": [
            {"type": "circle", "center": [96, 101], "radius": 88, "fill": "#00000055"},
            {"type": "circle", "center": [96, 94], "radius": 88,
             "fill": {"type": "radial", "center": [80, 64], "radius": 130, "stops": [[0, "#ffffff"], [1, "#b8bfd0"]]},
             "outline": {"color": "#ffffffd0", "width": 7}},
            {"type": "ring", "center": [96, 94], "radius": 74, "width": 3, "fill": "#ffffff50"}]})
    s["ctrl_ring"] = sprite("ctrl_ring", {
        "size": [256, 256], "shapes": [
            {"type": "circle", "radius": 124, "fill": "#ffffff22"},
            {"type": "ring", "radius": 124, "width": 7, "fill": "#ffffffb0"},
            {"type": "ring", "radius": 84, "width": 2, "fill": "#ffffff40"}]})
    s["ctrl_knob"] = sprite("ctrl_knob", {
        "size": [128, 128], "shapes": [
            {"type": "circle", "center": [64, 68], "radius": 58, "fill": "#00000050"},
            {"type": "circle", "center": [64, 62], "radius": 58,
             "fill": {"type": "radial", "center": [52, 44], "radius": 84, "stops": [[0, "#ffffff"], [1, "#aab4cc"]]},
             "outline": {"color": "#ffffff", "width": 4}}]})
    s["soft_glow"] = sprite("soft_glow", {"size": [128, 128], "shapes": [
        {"type": "glow", "radius": 64, "color": "#ffffff", "falloff": 1.6}]})
    s["disc"] = sprite("disc", {"size": [128, 128], "shapes": [{"type": "circle", "radius": 64, "fill": WHITE}]})
    s["notice"] = sprite("notice", {
        "size": [512, 128], "border": [48, 40, 48, 40], "shapes": [
            {"type": "roundedRect", "rect": [0, 8, 512, 120], "radius": 40, "fill": "#00000060"},
            {"type": "roundedRect", "rect": [0, 0, 512, 118], "radius": 40,
             "fill": vgrad(118, "#ff9a2e", "#d8361e"), "outline": {"color": "#ffe3a0", "width": 5}}]})
    s["icon_bolt"] = sprite("icon_bolt", {
        "size": [64, 96], "shapes": [
            {"type": "glow", "center": [32, 48], "radius": 32, "color": "#fff3a080", "falloff": 1.5},
            {"type": "polygon", "points": [[38, 4], [12, 54], [30, 54], [22, 92], [52, 36], [34, 36], [44, 4]],
             "fill": "#fff4b0", "outline": {"color": "#b85a00", "width": 2.5}}]})
    s["row"] = sprite("row", {
        "size": [96, 96], "border": [28, 28, 28, 28], "shapes": [
            {"type": "roundedRect", "radius": 24, "fill": "#ffffff"}]})
    return s


# --- the HUD ---

def side_panel(left, s):
    """One half of the HUD's top bar; mirrored for the computer's side."""
    sgn = 1 if left else -1
    k = "P1" if left else "P2"
    anchor = (0, 1) if left else (1, 1)
    accent = P1 if left else P2

    def place(x, y, w, h):
        return at(anchor, (sgn * x, -y), (w, h))

    origin = 0 if left else 1
    align = "MiddleLeft" if left else "MiddleRight"

    def slot(i, x, y, size, inset):
        kids = [node("%sSlot%dClip" % (k, i), stretch(inset), {"type": "RectMask"}, children=[
            node("%sAvatar%d" % (k, i), at((0.5, 0.5), (0, 0), (256, 256)), image(color=WHITE, flipX=not left))]),
            node("%sSlot%dRing" % (k, i), stretch(0), image(s["ring"], accent, "Sliced"))]
        frame = node("%sSlot%dFrame" % (k, i), stretch(0),
                     image(s["portrait_back_p1" if left else "portrait_back_p2"], WHITE, "Sliced"), children=kids)
        extra = []
        if left and i == 1:
            extra.append(node("ChangeCharacterButton", stretch(-12), image(color="#00000000", raycast=True), *button(),
                              children=[node("SwitchIcon", at((1, 0), (30, -30), (100, 100), (1, 0)),
                                             image(s["icon_switch"]))]))
        # The reserve slot is the active slot at half size, so its portrait shows the whole face.
        return node("%sSlot%d" % (k, i), place(x, y, size, size), children=[frame] + extra,
                    scale=None if i == 0 else (0.5, 0.5))

    hp = node("%sHPBar" % k, place(194, 20, 620, 58), children=[
        node("Back", stretch(0), image(s["bar_back"], WHITE, "Sliced")),
        node("%sDelayHP" % k, stretch(7), filled(s["bar_fill"], HP_LOST, origin)),
        node("%sCurrentHP0" % k, stretch(7), filled(s["bar_fill"], HP, origin)),
        node("Ticks", stretch(7), image(s["bar_ticks"])),
        node("Frame", stretch(0), image(s["bar_frame"], "#ffffffd0", "Sliced", fillCenter=False)),
        node("%sThunder" % k, stretch((-30, -34, -30, -34)), image(s["lightning_0"], "#fff0a0"),
             {"type": "UISpriteAnimation", "SpriteList": [s["lightning_%d" % i] for i in range(4)],
              "SwapDelay": 0.07}, active=False),
    ])
    ki = node("%sKiGauge" % k, place(194, 132, 396, 30), children=[
        node("Back", stretch(0), image(s["bar_back"], WHITE, "Sliced", pixelsPerUnitMultiplier=0.6)),
        node("%sKiBar" % k, stretch(5), filled(s["bar_fill"], KI, origin, amount=0.5)),
        node("Frame", stretch(0), image(s["bar_frame"], "#bfeeffc0", "Sliced", fillCenter=False,
                                        pixelsPerUnitMultiplier=0.6)),
    ])
    name = node("%sName" % k, place(200, 84, 400, 46), text("", 36, WHITE, True, align))
    kitext = node("%sKiText" % k, place(600, 124, 112, 46), text("50%", 32, "#8fe6ff", True, align))
    kilabel = node("KiLabel", place(196, 162, 200, 28), text("KI", 22, "#8fe6ffc0", True, align))
    banner = node("%sAssistObject" % k, place(0, 206, 560, 124), children=[
        node("Back", stretch(0), image(s["banner"], accent, flipX=not left)),
        node("%sAssistClip" % k, at((0 if left else 1, 0.5), (sgn * 46, 0), (168, 118), (0 if left else 1, 0.5)),
             {"type": "RectMask"}, children=[
                 node("%sAssistAvatar" % k, at((0.5, 0.5), (0, 0), (200, 200)), image(flipX=not left))]),
        node("Title", at((0 if left else 1, 0.5), (sgn * 228, 14), (320, 70), (0 if left else 1, 0.5)),
             text("ULTIMATE!", 54, WHITE, True, align, outline="#101525", width=3)),
        node("Sub", at((0 if left else 1, 0.5), (sgn * 232, -34), (320, 36), (0 if left else 1, 0.5)),
             text("TEAM POWER", 24, "#ffffffd0", True, align)),
    ], active=False)
    kids = [slot(0, 0, 0, 178, 7), hp, name, ki, kitext, slot(1, 722, 84, 184, 10), banner]
    return node("%sPanel" % k, at(anchor, (sgn * 26, -22), (820, 340)), children=kids)


def hit_counter(i, left):
    sgn = 1 if left else -1
    anchor = (0, 0.5) if left else (1, 0.5)
    align = "MiddleLeft" if left else "MiddleRight"
    pivot = (0, 0.5) if left else (1, 0.5)

    def number(name):
        return node(name, at(anchor, (0, 26), (300, 130), pivot),
                    text("1", 120, "#fff3c4", True, align, outline="#7a2a00", width=5), active=False)

    base = "HitCount%dDisplay/HitCount%d" % (i, i)  # object paths start at the template's root
    counter = node("HitCount%d" % i, stretch(0),
                   {"type": "HitCountEffect", "NUMBER_01": base + "/NUMBER_01", "NUMBER_02": base + "/NUMBER_02",
                    "EffectAnimator": base},
                   {"type": "Animator", "controller": "Animators/Battle/HitCount"},
                   children=[number("NUMBER_01"), number("NUMBER_02"),
                             node("Hits", at(anchor, (sgn * 6, -62), (260, 50), pivot),
                                  text("HITS", 44, "#ffb02e", True, align, outline="#3a1600", width=3))])
    return node("HitCount%dDisplay" % i, at(anchor, (sgn * 44, 84), (320, 180), pivot), children=[counter])


def vfx(name, controller, children):
    return node(name, stretch(0), {"type": "Animator", "controller": controller}, children=children, active=False)


def battle_menu(s):
    timer = node("Timer", at((0.5, 1), (0, -16), (196, 150), (0.5, 1)), children=[
        node("Badge", stretch(0), image(s["timer_badge"], WHITE, "Sliced")),
        node("TimerText", at((0.5, 1), (0, -12), (196, 96), (0.5, 1)), text("35", 78, WHITE, True)),
        node("DamageText", at((0.5, 0), (0, 10), (196, 34), (0.5, 0)), text("DAMAGE x1", 22, "#c8d1e6", True)),
    ])
    pause = node("PauseButton", at((0.5, 1), (0, -178), (88, 88), (0.5, 1)), image(s["round_button"], raycast=True),
                 *button(keys=["p"]), children=[node("Icon", stretch(14), image(s["icon_pause"]))])
    notice = node("x2DamageNotice", at((0.5, 0.5), (0, 170), (640, 136)),
                  {"type": "Animator", "controller": "Animators/Battle/DamageNotice"}, children=[
                      node("Content", stretch(0), children=[
                          node("Glow", stretch((-120, -70, -120, -70)), image(s["soft_glow"], "#ffb347c0")),
                          node("Back", stretch(0), image(s["notice"], WHITE, "Sliced")),
                          node("BoltL", at((0, 0.5), (40, 4), (56, 84)), image(s["icon_bolt"])),
                          node("BoltR", at((1, 0.5), (-40, 4), (56, 84)), image(s["icon_bolt"], flipX=True)),
                          node("x2DamageText", at((0.5, 0.5), (0, 14), (520, 70)),
                               text("DAMAGE x2", 58, WHITE, True, outline="#7a1500", width=3)),
                          node("Sub", at((0.5, 0.5), (0, -36), (520, 34)),
                               text("Every hit lands harder", 26, "#fff1d0", True)),
                      ])], active=False)
    fight = vfx("VFX_Fight", "Animators/Battle/Fight", [
        node("Band", at((0.5, 0.5), (0, 0), (4000, 300)), image(s["band"], "#0a1230b0")),
        node("Streak", at((0.5, 0.5), (0, -6), (1900, 60)), image(s["streak"], "#bfe6ffa0")),
        node("Ready", at((0.5, 0.5), (0, 0), (1200, 220)),
             text("READY", 150, WHITE, True, outline="#13306a", width=6, shadowColor="#000000c0")),
        node("Burst", at((0.5, 0.5), (0, 0), (900, 900)), image("Sprites/UI/rays", "#ffd54a90")),
        node("Fight", at((0.5, 0.5), (0, 0), (1400, 260)),
             text("FIGHT!", 190, "#ffd23f", True, outline="#6e1800", width=7, shadowColor="#000000c0")),
    ])
    ko = vfx("VFX_KO", "Animators/Battle/KO", [
        node("Flash", stretch(0), image(color="#ffffff")),
        node("Band", at((0.5, 0.5), (0, 0), (4000, 340)), image(s["band"], "#2a0008c8")),
        node("Burst", at((0.5, 0.5), (0, 0), (1100, 1100)), image("Sprites/UI/rays", "#ff6a3c80")),
        node("Letters", at((0.5, 0.5), (0, 0), (1400, 300)),
             text("K.O.", 260, "#ff3b2f", True, outline="#ffffff", width=8, shadowColor="#000000d0")),
    ])
    win = vfx("VFX_Win", "Animators/Battle/Win", [
        node("Band", at((0.5, 0.5), (0, 0), (4000, 320)), image(s["band"], "#3a2600c0")),
        node("Rays", at((0.5, 0.5), (0, 0), (1300, 1300)), image("Sprites/UI/rays", "#ffd54aa0")),
        node("Title", at((0.5, 0.5), (0, 10), (1500, 240)),
             text("YOU WIN", 176, "#ffd23f", True, outline="#5a2f00", width=7, shadowColor="#000000c0")),
    ])
    lose = vfx("VFX_Lose", "Animators/Battle/Lose", [
        node("Shade", stretch(0), image(color="#05070d")),
        node("Band", at((0.5, 0.5), (0, 0), (4000, 320)), image(s["band"], "#10162ad0")),
        node("Title", at((0.5, 0.5), (0, 10), (1500, 240)),
             text("YOU LOSE", 176, "#cdd6ea", True, outline="#0b0f1c", width=7, shadowColor="#000000c0")),
    ])
    p = lambda *parts: "/".join(parts)
    fields = {
        "type": "BattleMenu", "_UILayer": "Menu",
        "P1Avatar": [p("P1Panel/P1Slot0/P1Slot0Frame/P1Slot0Clip/P1Avatar0"),
                     p("P1Panel/P1Slot1/P1Slot1Frame/P1Slot1Clip/P1Avatar1")],
        "P1DelayHP": "P1Panel/P1HPBar/P1DelayHP", "P1CurrentHP": ["P1Panel/P1HPBar/P1CurrentHP0"],
        "P1Name": "P1Panel/P1Name", "P1KiText": "P1Panel/P1KiText", "P1KiBar": "P1Panel/P1KiGauge/P1KiBar",
        "P1AssistObject": "P1Panel/P1AssistObject", "P1AssistAvatar": "P1Panel/P1AssistObject/P1AssistClip/P1AssistAvatar",
        "P2Avatar": [p("P2Panel/P2Slot0/P2Slot0Frame/P2Slot0Clip/P2Avatar0"),
                     p("P2Panel/P2Slot1/P2Slot1Frame/P2Slot1Clip/P2Avatar1")],
        "P2DelayHP": "P2Panel/P2HPBar/P2DelayHP", "P2CurrentHP": ["P2Panel/P2HPBar/P2CurrentHP0"],
        "P2Name": "P2Panel/P2Name", "P2KiText": "P2Panel/P2KiText", "P2KiBar": "P2Panel/P2KiGauge/P2KiBar",
        "P2AssistObject": "P2Panel/P2AssistObject", "P2AssistAvatar": "P2Panel/P2AssistObject/P2AssistClip/P2AssistAvatar",
        "VFX_Fight": "VFX_Fight", "VFX_KO": "VFX_KO", "VFX_Win": "VFX_Win", "VFX_Lose": "VFX_Lose",
        "PauseButton": "PauseButton",
        "HitCounts": ["HitCount0Display/HitCount0", "HitCount1Display/HitCount1"],
        "x2DamageNotice": "x2DamageNotice", "x2DamageText": "x2DamageNotice/Content/x2DamageText",
        "HPThunder": ["P1Panel/P1HPBar/P1Thunder", "P2Panel/P2HPBar/P2Thunder"],
        "ChangeCharacterButton": ["P1Panel/P1Slot1/ChangeCharacterButton"],
        "TimerText": "Timer/TimerText", "DamageText": "Timer/DamageText",
    }
    return node("BattleMenu", stretch(0), fields, children=[
        side_panel(True, s), side_panel(False, s), timer, pause,
        hit_counter(0, True), hit_counter(1, False), notice, fight, ko, win, lose])


# --- effect clips ---

def keys(*pairs, stepped=False):
    out = []
    for t, v in pairs:
        k = {"time": round(t, 3), "value": v}
        if stepped:
            k["curve"] = "stepped"
        out.append(k)
    return out


def curve(path, prop, *pairs):
    return {"path": path, "property": prop, "keys": keys(*pairs)}


def scale(path, *pairs):
    return curve(path, "scale", *[(t, [v, v]) for t, v in pairs])


def clip(name, length, curves, loop=False):
    return {"name": name, "length": length, "loop": loop, "curves": curves}


def make_clips():
    # FIGHT intro: "READY" slams in, then "FIGHT!"; the HUD hides it 0.5 s before the end.
    write("Animators/Battle/Fight.json", {"states": [clip("VFX Fight 3", 2.2, [
        curve("Band", "alpha", (0, 0), (0.15, 1), (1.5, 1), (1.7, 0)),
        scale("Band", (0, 0.2), (0.15, 1)),
        curve("Streak", "alpha", (0, 0), (0.1, 1), (0.5, 0), (0.95, 0), (1.05, 1), (1.45, 0)),
        scale("Streak", (0, 0.3), (0.4, 1.2), (0.95, 0.3), (1.35, 1.2)),
        curve("Ready", "active", (0, True), (0.95, False)),
        scale("Ready", (0, 2.4), (0.16, 0.92), (0.22, 1), (0.75, 1.04), (0.95, 1.2)),
        curve("Ready", "alpha", (0, 0), (0.12, 1), (0.75, 1), (0.95, 0)),
        curve("Fight", "active", (0, False), (0.95, True)),
        scale("Fight", (0.95, 3), (1.1, 0.9), (1.18, 1), (1.5, 1.06), (1.7, 1.3)),
        curve("Fight", "alpha", (0.95, 0), (1.05, 1), (1.5, 1), (1.7, 0)),
        curve("Burst", "active", (0, False), (0.95, True)),
        curve("Burst", "alpha", (0.95, 0), (1.05, 1), (1.7, 0)),
        scale("Burst", (0.95, 0.4), (1.2, 1.1), (1.7, 1.5)),
        curve("Burst", "rotation", (0.95, 0), (1.7, 30)),
    ])]})
    # KO: a white flash, the dark band, then the letters slam down at half the clip (with the sound).
    write("Animators/Battle/KO.json", {"states": [clip("VFX_K_O_UI", 1.6, [
        curve("Flash", "alpha", (0, 0.85), (0.3, 0), (0.8, 0), (0.82, 0.55), (1.05, 0)),
        curve("Band", "alpha", (0, 0), (0.3, 0), (0.5, 1)),
        scale("Band", (0.3, 0.1), (0.5, 1)),
        curve("Letters", "active", (0, False), (0.55, True)),
        scale("Letters", (0.55, 3.4), (0.8, 0.9), (0.88, 1)),
        curve("Letters", "alpha", (0.55, 0), (0.7, 1)),
        curve("Letters", "rotation", (0.8, -5), (0.86, 4), (0.92, -2), (1.0, 0)),
        curve("Burst", "active", (0, False), (0.8, True)),
        curve("Burst", "alpha", (0.8, 0), (0.85, 1), (1.6, 0.4)),
        scale("Burst", (0.8, 0.5), (1.6, 1.3)),
        curve("Burst", "rotation", (0.8, 0), (1.6, 25)),
    ])]})
    write("Animators/Battle/Win.json", {"states": [clip("VFX_YouWin_UI", 2.0, [
        curve("Band", "alpha", (0, 0), (0.2, 1)),
        scale("Band", (0, 0.1), (0.2, 1)),
        curve("Rays", "alpha", (0, 0), (0.3, 1)),
        scale("Rays", (0, 0.3), (0.4, 1)),
        curve("Rays", "rotation", (0, 0), (2.0, 40)),
        scale("Title", (0, 0.2), (0.25, 1.12), (0.35, 1), (2.0, 1.06)),
        curve("Title", "alpha", (0, 0), (0.15, 1)),
    ])]})
    write("Animators/Battle/Lose.json", {"states": [clip("VFX_YouLose_UI", 2.0, [
        curve("Shade", "alpha", (0, 0), (0.6, 0.45)),
        curve("Band", "alpha", (0, 0), (0.3, 1)),
        scale("Band", (0, 0.1), (0.3, 1)),
        scale("Title", (0, 1.5), (0.4, 1), (2.0, 0.97)),
        curve("Title", "alpha", (0, 0), (0.4, 1)),
    ])]})
    # The damage notice pulses while shown; the HUD shrinks the whole notice away after 3 s.
    write("Animators/Battle/DamageNotice.json", {"states": [clip("idle", 3.0, [
        scale("Content", (0, 1.35), (0.12, 0.95), (0.2, 1)),
        curve("Content/Glow", "alpha", (0, 1), (0.3, 0.4), (0.6, 1), (0.9, 0.4), (1.2, 1), (1.5, 0.4), (1.8, 1),
              (2.1, 0.4), (2.4, 1), (2.7, 0.4), (3.0, 1)),
    ])]})
    # Hit counter: the first hit pops in; an increase pushes the old number out as the new one lands.
    write("Animators/Battle/HitCount.json", {"states": [
        clip("anim_01", 0.2, [
            curve("NUMBER_01", "active", (0, True)),
            scale("NUMBER_01", (0, 1.7), (0.12, 0.92), (0.2, 1)),
            curve("NUMBER_01", "alpha", (0, 0.2), (0.08, 1)),
            scale("Hits", (0, 1.25), (0.15, 1)),
        ]),
        clip("anim_02", 0.22, [
            curve("NUMBER_01", "active", (0, True), (0.1, False)),
            scale("NUMBER_01", (0, 1), (0.1, 0.6)),
            curve("NUMBER_01", "alpha", (0, 1), (0.1, 0)),
            curve("NUMBER_02", "active", (0, True)),
            scale("NUMBER_02", (0, 1.7), (0.14, 0.92), (0.22, 1)),
            curve("NUMBER_02", "alpha", (0, 0.2), (0.08, 1)),
            scale("Hits", (0, 1.2), (0.15, 1)),
        ]),
    ]})


# --- pause and control help ---

def popup_panel(title, size, children, s):
    return node("Panel", at((0.5, 0.5), (0, 0), size), image("Sprites/UI/panel", PANEL, "Sliced"), children=[
        node("TitleBar", rt((0, 1), (1, 1), (0.5, 1), (0, 0), (0, 120)), image("Sprites/UI/panel", "#ff9f1c", "Sliced"),
             children=[node("Title", stretch((40, 0, 40, 0)), text(title, 58, "#2b1600", True, shadow=None))])
    ] + children)


def popup_button(name, label, colour, pos, size=(520, 116), keys=()):
    return node(name, at((0.5, 0.5), pos, size), image("Sprites/UI/button", colour, "Sliced", raycast=True),
                *button(keys=keys),
                children=[node("Label", stretch((10, 14, 10, 8)), text(label, 50, WHITE, True, shadow="#00000060"))])


def pause_popup(s):
    return node("PausePopup", stretch(0), {"type": "PausePopup", "_UILayer": "Popup",
                                           "ButtonResume": "Panel/ButtonResume", "ButtonHelp": "Panel/ButtonHelp",
                                           "ButtonExit": "Panel/ButtonExit"}, children=[
        node("Blocker", stretch(0), image(color="#05070dc8", raycast=True)),
        popup_panel("PAUSED", (700, 660), [
            popup_button("ButtonResume", "RESUME", "#3ecf6e", (0, 110), keys=["return", "space"]),
            popup_button("ButtonHelp", "CONTROLS", "#3f8cff", (0, -30), keys=["c"]),
            popup_button("ButtonExit", "QUIT BATTLE", "#ff6b6b", (0, -170), keys=["q"]),
            node("Hint", at((0.5, 0), (0, 26), (640, 40), (0.5, 0)),
                 text("Press Esc to resume", 26, "#aab4cc", False, shadow=None)),
        ], s)])


CONTROLS = [
    # label, colour, name, text, key
    ("", "#ffffff", "Move", "Drag the stick on the left. Push up to jump.", "W A S D / arrows"),
    ("ATK", "#ff5a4f", "Attack", "Tap for a combo of up to four strikes.", "J"),
    ("BLOCK", "#5f7fb3", "Block", "Hold to guard. Tap it while charging to counter.", "H"),
    ("CHARGE", "#ffc53d", "Charge", "Hold to fill your team's KI. Attack while charging for a super move.", "O"),
    ("KI", "#2fb8ff", "Ki blast", "Fire a ki blast. It costs KI.", "K"),
    ("ULT", "#a05cff", "Ultimate", "Unleash your fighter's ultimate once the KI is high enough.", "U"),
    ("ASSIST", "#3ecf6e", "Assist", "Your partner steps in with an ultimate. Ready again after 5 s.", "I"),
    ("TP", "#19c2b0", "Teleport", "Vanish and reappear. When you cannot, your partner tags in.", "L"),
    ("", GOLD, "Switch", "Tap your partner's portrait at the top to tag in.", "-"),
    ("", "#e8ecf5", "Clash", "Beams locked? Tap the screen fast to push yours through.", "T"),
]


def control_row(i, entry, s):
    label, colour, name, desc, key = entry
    col, row = i % 2, i // 2
    x = -370 + col * 740
    y = 250 - row * 122
    if name == "Move":
        icon = node("Icon", at((0, 0.5), (62, 0), (92, 92), (0.5, 0.5)), image(s["ctrl_ring"]), children=[
            node("Knob", at((0.5, 0.5), (0, 0), (46, 46)), image(s["ctrl_knob"]))])
    elif name == "Switch":
        icon = node("Icon", at((0, 0.5), (62, 0), (80, 80), (0.5, 0.5)), image(s["icon_switch"]))
    elif name == "Clash":
        icon = node("Icon", at((0, 0.5), (62, 0), (92, 92), (0.5, 0.5)), image(s["disc"], "#ffffff30"), children=[
            node("Tap", stretch(20), image(s["disc"], "#ffffffc0"))])
    else:
        icon = node("Icon", at((0, 0.5), (62, 0), (92, 92), (0.5, 0.5)), image(s["ctrl_button"], colour), children=[
            node("Label", stretch(4), text(label, 30 if len(label) <= 3 else 18, WHITE, True, shadow="#00000090"))])
    return node("Row%d" % i, at((0.5, 0.5), (x, y), (712, 110)), image(s["row"], "#ffffff10", "Sliced"), children=[
        icon,
        node("Name", at((0, 1), (124, -8), (340, 40), (0, 1)), text(name, 32, WHITE, True, "MiddleLeft", shadow=None)),
        node("Key", at((1, 1), (-20, -10), (260, 36), (1, 1)),
             text(key if key != "-" else "", 26, "#ffcf4a", True, "MiddleRight", shadow=None)),
        node("Text", at((0, 0), (124, 6), (572, 52), (0, 0)),
             text(desc, 23, "#c9d2e6", False, "UpperLeft", shadow=None, wrap=True, lineSpacing=1.0)),
    ])


def control_popup(s):
    rows = [control_row(i, e, s) for i, e in enumerate(CONTROLS)]
    return node("ControlPopup", stretch(0), {"type": "ControlPopup", "_UILayer": "Popup",
                                             "BackButton": "Panel/BackButton"}, children=[
        node("Blocker", stretch(0), image(color="#05070dd8", raycast=True)),
        popup_panel("CONTROLS", (1560, 960), rows + [
            popup_button("BackButton", "BACK", "#ff9f1c", (0, -400), (420, 104), keys=["return", "space", "backspace"]),
        ], s)])


# --- touch controls ---

TOUCH = [
    # control, label, colour, position from the bottom-right corner, diameter
    ("ATK", "ATK", "#ff5a4f", (-232, 204), 196),
    ("BLOCK", "BLOCK", "#5f7fb3", (-452, 124), 128),
    ("KI", "KI", "#2fb8ff", (-460, 300), 128),
    ("CHARGE", "CHARGE", "#ffc53d", (-352, 446), 128),
    ("ULTIMATE", "ULT", "#a05cff", (-186, 462), 128),
    ("ASSIST-ULTIMATE", "ASSIST", "#3ecf6e", (-66, 372), 112),
    ("TELEPORT", "TP", "#19c2b0", (-64, 208), 104),
]


def touch_controls(s):
    buttons = []
    for control, label, colour, pos, d in TOUCH:
        size = 44 if len(label) <= 3 and d > 150 else 34 if len(label) <= 3 else 22 if len(label) <= 6 else 20
        kids = [node("Label", stretch(6), text(label, size, WHITE if colour != "#ffc53d" else "#3a2600", True,
                                                shadow="#00000080" if colour != "#ffc53d" else None))]
        if control == "ASSIST-ULTIMATE":
            kids.append(node("AssistCooldown", stretch(4), filled(s["disc"], "#0b0f1cb0", 2, "Radial360"),
                             active=False))
        buttons.append(node("%s-Button" % control, at((1, 0), pos, (d, d), (0.5, 0.5)),
                            image(s["ctrl_button"], colour, raycast=True),
                            {"type": "TouchButton", "control": control,
                             "targetGraphic": "TouchControlPanel/%s-Button" % control}, children=kids))
    stick = node("DynamicRegion", rt((0, 0), (0.4, 0.62), (0, 0), (0, 0), (0, 0)),
                 image(color="#00000000", raycast=True),
                 {"type": "VirtualJoystick", "stickBase": "TouchControlPanel/DynamicRegion/Joystick-0",
                  "knob": "TouchControlPanel/DynamicRegion/Joystick-0/Knob", "radius": 100,
                  "deadZone": 0.15, "dynamic": True},
                 children=[node("Joystick-0", at((0, 0), (250, 236), (250, 250), (0.5, 0.5)),
                                image(s["ctrl_ring"]), children=[
                                    node("Knob", at((0.5, 0.5), (0, 0), (118, 118)), image(s["ctrl_knob"]))])])
    panel = node("TouchControlPanel", stretch(0), {"type": "CanvasGroup", "alpha": 0.92},
                 {"type": "TouchControlPanel", "fadeTime": 0.25}, children=[
                     node("ScreenTap", stretch(0), image(color="#00000000", raycast=True),
                          {"type": "TouchButton", "control": "SCREEN_TAB"}),
                     stick] + buttons)
    return node("TouchControls", stretch(0), {"type": "Canvas", "sortingOrder": -10}, children=[panel])


def main():
    s = make_sprites()
    make_clips()
    write("UI/BattleMenu.json", battle_menu(s))
    write("UI/Popup/PausePopup.json", pause_popup(s))
    write("UI/Popup/ControlPopup.json", control_popup(s))
    write("UI/TouchControls.json", touch_controls(s))


if __name__ == "__main__":
    main()
