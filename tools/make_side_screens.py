#!/usr/bin/env python3
"""Writes the settings and rate popups ("UI/Popup/SettingPopup", "UI/Popup/RatePopup"), the video
offers ("UI/Popup/AdsDiamondPopup", "UI/Popup/AdsGiftPopup"), the chest shop ("UI/GachaShopMenu"),
the fighter upgrade screen ("UI/CharacterUpgradeMenu") and their sprites ("Sprites/UI/Side/...").
Run from the repository root; the JSON it writes is committed.

It shares the template helpers of make_battle_screens.py and the buttons, title bars and panels
of make_result_screens.py. Units are those of the 1080-high reference canvas (y up); panels are
centred and the two full screens hang from their top edge, so wide phones only add room at the
sides. Every button has keyboard keys (UIKeyButton) besides mouse and touch.
"""
import math
import os
import sys

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
import make_battle_screens as bs  # noqa: E402
import make_result_screens as rs  # noqa: E402
from make_battle_screens import at, filled, image, node, rt, stretch, text, write  # noqa: E402
from make_result_screens import big_button, blocker, hint, key, panel, title_bar  # noqa: E402

GOLD = bs.GOLD
WHITE = bs.WHITE
CARD = rs.CARD
MUTED = rs.MUTED
GREEN = rs.GREEN
BLUE = rs.BLUE
VIDEO = rs.VIDEO
GREY = "#5f6b8a"
DIAMOND = "#8fe6ff"
# Rarity accents: the card colours of the upgrade rows and chests (the label colours are the code's).
RARITY = [("common", "#3d6f8f", "#62bce8"), ("rare", "#2c3f7a", "#6f8cff"), ("epic", "#5a2a7a", "#c35cff"),
          ("legendary", "#7a5a10", "#ffd84a")]


def sprite(name, recipe):
    write("Sprites/UI/Side/%s.sprite.json" % name, recipe)
    return "Sprites/UI/Side/" + name


def arc(cx, cy, r, degrees=50, steps=5, width=2.2):
    """A sound wave: an arc right of (cx, cy) drawn as short capsules."""
    pts = [(cx + r * math.cos(math.radians(a)), cy + r * math.sin(math.radians(a)))
           for a in [-degrees + 2 * degrees * k / steps for k in range(steps + 1)]]
    return [{"type": "capsule", "from": [round(a[0], 2), round(a[1], 2)], "to": [round(b[0], 2), round(b[1], 2)],
             "radius": width, "fill": WHITE} for a, b in zip(pts, pts[1:])]


def make_sprites():
    s = {}
    speaker = [{"type": "roundedRect", "rect": [8, 22, 16, 20], "radius": 3, "fill": WHITE},
               {"type": "polygon", "points": [[20, 22], [36, 8], [36, 56], [20, 42]], "fill": WHITE}]
    s["sound_on"] = sprite("sound_on", {"size": [64, 64], "shapes": speaker + arc(36, 32, 12) + arc(36, 32, 22)})
    s["sound_off"] = sprite("sound_off", {"size": [64, 64], "shapes": speaker + [
        {"type": "capsule", "from": [42, 22], "to": [58, 42], "radius": 3.5, "fill": WHITE},
        {"type": "capsule", "from": [58, 22], "to": [42, 42], "radius": 3.5, "fill": WHITE}]})
    phone = [{"type": "roundedRect", "rect": [20, 6, 24, 52], "radius": 6, "fill": None,
              "outline": {"color": WHITE, "width": 4}},
             {"type": "rect", "rect": [28, 48, 8, 4], "fill": WHITE}]
    s["vibrate_on"] = sprite("vibrate_on", {"size": [64, 64], "shapes": phone + [
        {"type": "capsule", "from": [10, 20], "to": [10, 44], "radius": 2.5, "fill": WHITE},
        {"type": "capsule", "from": [54, 20], "to": [54, 44], "radius": 2.5, "fill": WHITE},
        {"type": "capsule", "from": [3, 26], "to": [3, 38], "radius": 2.5, "fill": WHITE},
        {"type": "capsule", "from": [61, 26], "to": [61, 38], "radius": 2.5, "fill": WHITE}]})
    s["vibrate_off"] = sprite("vibrate_off", {"size": [64, 64], "shapes": phone + [
        {"type": "capsule", "from": [8, 8], "to": [56, 56], "radius": 3.5, "fill": WHITE}]})
    s["mail"] = sprite("mail", {"size": [64, 64], "shapes": [
        {"type": "roundedRect", "rect": [6, 14, 52, 38], "radius": 6, "fill": WHITE},
        {"type": "polygon", "points": [[8, 17], [32, 36], [56, 17], [56, 22], [32, 41], [8, 22]], "fill": "#2c3f7a"}]})
    s["people"] = sprite("people", {"size": [64, 64], "shapes": [
        {"type": "circle", "center": [22, 22], "radius": 9, "fill": WHITE},
        {"type": "roundedRect", "rect": [8, 34, 28, 22], "radius": 10, "fill": WHITE},
        {"type": "circle", "center": [44, 20], "radius": 8, "fill": "#ffffffc0"},
        {"type": "roundedRect", "rect": [32, 31, 26, 22], "radius": 10, "fill": "#ffffffc0"}]})
    s["shield"] = sprite("shield", {"size": [64, 64], "shapes": [
        {"type": "polygon", "points": [[32, 4], [56, 14], [54, 36], [32, 60], [10, 36], [8, 14]], "fill": WHITE},
        {"type": "capsule", "from": [22, 32], "to": [30, 40], "radius": 3.5, "fill": "#2c3f7a"},
        {"type": "capsule", "from": [30, 40], "to": [44, 24], "radius": 3.5, "fill": "#2c3f7a"}]})
    s["page"] = sprite("page", {"size": [64, 64], "shapes": [
        {"type": "roundedRect", "rect": [12, 4, 40, 56], "radius": 6, "fill": WHITE}] + [
        {"type": "capsule", "from": [20, y], "to": [44, y], "radius": 2.5, "fill": "#2c3f7a"} for y in (18, 28, 38, 48)]})
    s["close"] = sprite("close", {"size": [64, 64], "shapes": [
        {"type": "capsule", "from": [18, 18], "to": [46, 46], "radius": 5, "fill": WHITE},
        {"type": "capsule", "from": [46, 18], "to": [18, 46], "radius": 5, "fill": WHITE}]})
    s["back"] = sprite("back", {"size": [64, 64], "shapes": [
        {"type": "capsule", "from": [22, 32], "to": [50, 32], "radius": 5, "fill": WHITE},
        {"type": "capsule", "from": [20, 32], "to": [34, 18], "radius": 5, "fill": WHITE},
        {"type": "capsule", "from": [20, 32], "to": [34, 46], "radius": 5, "fill": WHITE}]})
    s["lock"] = sprite("lock", {"size": [64, 64], "shapes": [
        {"type": "ring", "center": [32, 26], "radius": 14, "width": 6, "fill": WHITE},
        {"type": "rect", "rect": [14, 26, 36, 10], "fill": "#00000000"},
        {"type": "roundedRect", "rect": [12, 28, 40, 30], "radius": 6, "fill": WHITE},
        {"type": "circle", "center": [32, 42], "radius": 4, "fill": "#263049"}]})
    s["toggle"] = sprite("toggle", {"size": [128, 64], "border": [30, 30, 30, 30], "shapes": [
        {"type": "roundedRect", "rect": [0, 4, 128, 60], "radius": 30, "fill": "#00000050"},
        {"type": "roundedRect", "rect": [0, 0, 128, 58], "radius": 29, "fill": WHITE}]})
    s["knob"] = sprite("knob", {"size": [64, 64], "shapes": [
        {"type": "circle", "center": [32, 34], "radius": 26, "fill": "#00000040"},
        {"type": "circle", "center": [32, 31], "radius": 26, "fill": WHITE}]})
    s["row"] = sprite("row", {"size": [96, 96], "border": [30, 30, 30, 30], "shapes": [
        {"type": "roundedRect", "rect": [0, 4, 96, 92], "radius": 24, "fill": "#00000030"},
        {"type": "roundedRect", "rect": [0, 0, 96, 90], "radius": 24, "fill": WHITE}]})
    s["gift"] = sprite("gift", {"size": [160, 160], "shapes": [
        {"type": "glow", "radius": 80, "color": "#ff7ad960", "falloff": 1.8},
        {"type": "roundedRect", "rect": [28, 70, 104, 74], "radius": 10, "fill": "#ff4f9a",
         "outline": {"color": "#7a0f3e", "width": 5}},
        {"type": "roundedRect", "rect": [20, 48, 120, 30], "radius": 8, "fill": "#ff77b4",
         "outline": {"color": "#7a0f3e", "width": 5}},
        {"type": "rect", "rect": [70, 48, 20, 96], "fill": "#ffd84a"},
        {"type": "circle", "center": [62, 38], "radius": 16, "fill": None, "outline": {"color": "#ffd84a", "width": 8}},
        {"type": "circle", "center": [98, 38], "radius": 16, "fill": None, "outline": {"color": "#ffd84a", "width": 8}}]})
    # Chests by rarity: a wooden box with metal bands in the rarity's colour.
    for name, dark, light in RARITY:
        s["chest_" + name] = sprite("chest_" + name, {"size": [192, 160], "shapes": [
            {"type": "glow", "center": [96, 84], "radius": [96, 76], "color": light + "50", "falloff": 1.8},
            {"type": "roundedRect", "rect": [22, 66, 148, 80], "radius": 12,
             "fill": {"type": "linear", "from": [0, 66], "to": [0, 146], "stops": [[0, "#b0702e"], [1, "#6a3a12"]]},
             "outline": {"color": "#3a1e06", "width": 5}},
            {"type": "roundedRect", "rect": [16, 24, 160, 52], "radius": 24,
             "fill": {"type": "linear", "from": [0, 24], "to": [0, 76], "stops": [[0, "#d08a40"], [1, "#8a4c18"]]},
             "outline": {"color": "#3a1e06", "width": 5}},
            {"type": "rect", "rect": [16, 66, 160, 12], "fill": light, "outline": {"color": dark, "width": 3}},
            {"type": "rect", "rect": [44, 24, 14, 122], "fill": light, "outline": {"color": dark, "width": 3}},
            {"type": "rect", "rect": [134, 24, 14, 122], "fill": light, "outline": {"color": dark, "width": 3}},
            {"type": "roundedRect", "rect": [82, 60, 28, 34], "radius": 6, "fill": "#ffe07a",
             "outline": {"color": "#6a4a00", "width": 3}}]})
        s["card_" + name] = sprite("card_" + name, {"size": [128, 128], "border": [40, 40, 40, 40], "shapes": [
            {"type": "roundedRect", "rect": [0, 4, 128, 124], "radius": 28, "fill": "#00000040"},
            {"type": "roundedRect", "rect": [0, 0, 128, 120], "radius": 28,
             "fill": {"type": "linear", "from": [0, 0], "to": [128, 120], "stops": [[0, light], [1, dark]]},
             "outline": {"color": "#ffffff50", "width": 4}}]})
    s["max"] = sprite("max", {"size": [192, 96], "shapes": [
        {"type": "roundedRect", "rect": [0, 6, 192, 90], "radius": 30, "fill": "#00000050"},
        {"type": "roundedRect", "rect": [0, 0, 192, 86], "radius": 30,
         "fill": {"type": "linear", "from": [0, 0], "to": [0, 86], "stops": [[0, "#fff3a0"], [1, "#ffae1c"]]},
         "outline": {"color": "#8a4a00", "width": 5}}]})
    s["background"] = sprite("background", {"size": [64, 256], "shapes": [
        {"type": "rect", "fill": {"type": "linear", "from": [0, 0], "to": [0, 256],
                                  "stops": [[0, "#2a3a6a"], [0.6, "#151d38"], [1, "#0b1022"]]}}]})
    return s


def round_button(name, icon, pos, size, keys, colour=GREY, anchor=(0.5, 0.5)):
    return node(name, at(anchor, pos, (size, size)), image("Sprites/UI/button", colour, "Sliced", raycast=True),
                *bs.button(), key(*keys), children=[node("Icon", stretch(size * 0.2), image(icon))])


# --- settings ---

def toggle(name, icon, label, colour, on, pos, keys):
    side = 1 if on else -1  # the knob's side; icon and label take the other
    return node(name, at((0.5, 0.5), pos, (300, 100)), image("Sprites/UI/Side/toggle", colour, "Sliced", raycast=True),
                *bs.button(), key(*keys), children=[
                    node("Icon", at((0.5, 0.5), (-side * 98, 0), (56, 56)), image(icon)),
                    node("Label", at((0.5, 0.5), (-side * 14, 0), (100, 60)), text(label, 36, WHITE, True,
                                                                                   shadow=None)),
                    node("Knob", at((0.5, 0.5), (side * 96, 0), (84, 84)), image("Sprites/UI/Side/knob"))],
                active=on)


def setting_row(title, y, pair_name, on_icon, off_icon, keys):
    return node(title.capitalize() + "Row", at((0.5, 1), (0, y), (900, 130), (0.5, 1)),
                image("Sprites/UI/Side/row", CARD, "Sliced"), children=[
                    node("Caption", at((0, 0.5), (40, 0), (420, 70), (0, 0.5)),
                         text(title, 44, WHITE, True, "MiddleLeft", shadow=None)),
                    node(pair_name, at((1, 0.5), (-190, 0), (300, 100)), children=[
                        toggle(pair_name + "On", on_icon, "ON", GREEN, True, (0, 0), keys),
                        toggle(pair_name + "Off", off_icon, "OFF", GREY, False, (0, 0), keys)])])


def link_button(name, label, icon, x, y, keys, colour=BLUE, width=270):
    return big_button(name, label, colour, (x, y), (width, 96), keys, icon=icon, font=30)


def setting_popup(s):
    content = [
        title_bar("SETTINGS", GOLD),
        round_button("BackButton", s["close"], (-26, -20), 80, ["backspace", "b"], "#d8283a", anchor=(1, 1)),
        setting_row("SOUND", -150, "Sound", s["sound_on"], s["sound_off"], ["s"]),
        setting_row("VIBRATION", -300, "Vibration", s["vibrate_on"], s["vibrate_off"], ["v"]),
        node("LinksCaption", at((0.5, 0.5), (0, -40), (900, 44)), text("MORE", 28, MUTED, True, shadow=None)),
        link_button("FanpageButton", "COMMUNITY", s["people"], -320, -110, ["c"], width=300),
        link_button("PrivatePolicyButton", "PRIVACY", s["shield"], 0, -110, ["p"], width=300),
        link_button("TermButton", "TERMS", s["page"], 320, -110, ["t"], width=300),
        big_button("FeedbackButton", "SEND FEEDBACK", "#ff9f1c", (0, -245), (560, 110), ["f"], icon=s["mail"],
                   font=40),
        hint("S: sound    V: vibration    F: feedback    C P T: pages    Esc: close", 22),
    ]
    base = "Panel/"
    fields = {"type": "SettingPopup", "_UILayer": "Popup", "BackButton": base + "BackButton",
              "SoundButton": [base + "SoundRow/Sound/SoundOn", base + "SoundRow/Sound/SoundOff"],
              "VibrationButton": [base + "VibrationRow/Vibration/VibrationOn",
                                  base + "VibrationRow/Vibration/VibrationOff"],
              "FanpageButton": base + "FanpageButton", "FeedbackButton": base + "FeedbackButton",
              "PrivatePolicyButton": base + "PrivatePolicyButton", "TermButton": base + "TermButton"}
    return node("SettingPopup", stretch(0), fields, children=[blocker(), panel((1060, 880), (0, 0), content)])


# --- rate ---

def rate_popup(s):
    stars = node("Stars", at((0.5, 0.5), (0, 90), (700, 150)), children=[
        node("Star%d" % i, at((0.5, 0.5), ((i - 2) * 130, -abs(i - 2) * 12), (120 if i != 2 else 150,) * 2),
             image("Sprites/UI/Result/star")) for i in range(5)])
    content = [
        title_bar("ENJOYING KORVANE?", GOLD),
        stars,
        node("Content", at((0.5, 0.5), (0, -60), (860, 110)),
             text("If you like the game, please take a moment to rate it. It helps us a lot!", 36, "#e8ecf5", False,
                  shadow=None, wrap=True)),
        big_button("ButtonNo", "LATER", GREY, (-210, -200), (360, 108), ["n", "backspace"], font=42),
        big_button("ButtonYes", "RATE NOW", GREEN, (210, -200), (360, 108), ["return", "y"], font=42),
        hint("Enter: rate now    N or Esc: later", 18),
    ]
    fields = {"type": "RatePopup", "_UILayer": "Popup", "ButtonNo": "Panel/ButtonNo", "ButtonYes": "Panel/ButtonYes"}
    return node("RatePopup", stretch(0), fields, children=[blocker(), panel((1000, 660), (0, 0), content)])


# --- video offers ---

def ads_diamond_popup(s):
    content = [
        title_bar("FREE DIAMONDS", VIDEO, text_colour=WHITE),
        node("Rays", at((0.5, 0.5), (0, 90), (420, 420)), image("Sprites/UI/rays", "#8fe6ff40")),
        node("Icon", at((0.5, 0.5), (0, 100), (230, 200)), image("Sprites/UI/diamond_3", preserveAspect=True)),
        node("RewardAmount", at((0.5, 0.5), (0, -30), (400, 90)),
             text("x5", 78, DIAMOND, True, outline="#0b2a3a", width=4)),
        node("Bonus", at((0.5, 0.5), (0, -105), (520, 60)), children=[
            node("FirstTimeBonus_Amount", stretch(0), image("Sprites/UI/pill", "#ff5a3c", "Sliced"),
                 text("First Time Bonus +10", 32, WHITE, True, shadow="#00000060"))]),
        big_button("ButtonNo", "NO THANKS", GREY, (-210, -220), (360, 108), ["n", "backspace"], font=40),
        big_button("ButtonYes", "WATCH", GREEN, (210, -220), (360, 108), ["return", "y"], icon="Sprites/UI/icon_ads",
                   font=44),
        hint("Enter: watch a video    N or Esc: no thanks", 18),
    ]
    fields = {"type": "AdsDiamondPopup", "_UILayer": "Menu", "ButtonYes": "Panel/ButtonYes",
              "ButtonNo": "Panel/ButtonNo", "RewardAmount": "Panel/RewardAmount",
              "FirstTimeBonus_Amount": "Panel/Bonus/FirstTimeBonus_Amount"}
    return node("AdsDiamondPopup", stretch(0), fields, children=[blocker(), panel((1000, 700), (0, 0), content)])


GIFTS = [("GOLD", 100), ("DIAMOND", 10), ("GOLD", 300)]


def gift_rung(i):
    x = (i - 1) * 400
    return node("Rung%d" % i, at((0.5, 0.5), (x, -55), (360, 470)), image(rs.s_card(), CARD, "Sliced"), children=[
        node("Caption", at((0.5, 1), (0, -22), (320, 44), (0.5, 1)), text("GIFT %d" % (i + 1), 32, MUTED, True,
                                                                         shadow=None)),
        node("Glow", at((0.5, 0.5), (0, 70), (260, 260)), image("Sprites/UI/rays", "#ffd54a30")),
        node("GoldIcon%d" % i, at((0.5, 0.5), (0, 70), (170, 150)), image("Sprites/UI/gold_2", preserveAspect=True)),
        node("DiamondIcon%d" % i, at((0.5, 0.5), (0, 70), (170, 150)), image("Sprites/UI/diamond_2",
                                                                            preserveAspect=True), active=False),
        node("RewardAmountText%d" % i, at((0.5, 0.5), (0, -50), (320, 70)),
             text("+0", 58, GOLD if GIFTS[i][0] == "GOLD" else DIAMOND, True, outline="#1a1200", width=3)),
        node("UseButton%d" % i, at((0.5, 0), (0, 26), (300, 100), (0.5, 0)),
             image("Sprites/UI/button", VIDEO, "Sliced", raycast=True), *bs.button(), key(str(i + 1)), children=[
                 node("AdsText%d" % i, stretch((16, 10, 16, 6)), text("CLAIM", 40, WHITE, True, shadow="#00000060")),
                 node("StatusText%d" % i, stretch((16, 10, 16, 6)), text("LOCK", 36, "#e8ecf5", True, shadow=None),
                      active=False)]),
    ])


def ads_gift_popup(s):
    content = [title_bar("SUPER GIFT", VIDEO, text_colour=WHITE),
               node("Sub", at((0.5, 1), (0, -140), (1100, 50), (0.5, 1)),
                    text("Watch a video to open each gift, one after the other", 34, "#e8ecf5", False, shadow=None)),
               round_button("BackButton", s["close"], (-26, -20), 80, ["backspace", "b"], "#d8283a", anchor=(1, 1))]
    content += [gift_rung(i) for i in range(3)]
    content.append(hint("1 2 3: watch a video for a gift    Esc: close", 18))
    p = "Panel/Rung%d/"
    fields = {"type": "AdsGiftPopup", "_UILayer": "Menu",
              "RewardConfig": [{"_Type": {"GOLD": 0, "DIAMOND": 1}[t], "_Amount": a} for t, a in GIFTS],
              "RewardAmountText": [p % i + "RewardAmountText%d" % i for i in range(3)],
              "GoldIcon": [p % i + "GoldIcon%d" % i for i in range(3)],
              "DiamondIcon": [p % i + "DiamondIcon%d" % i for i in range(3)],
              "UseButton": [p % i + "UseButton%d" % i for i in range(3)],
              "AdsText": [p % i + "UseButton%d/AdsText%d" % (i, i) for i in range(3)],
              "StatusText": [p % i + "UseButton%d/StatusText%d" % (i, i) for i in range(3)],
              "BackButton": "Panel/BackButton"}
    return node("AdsGiftPopup", stretch(0), fields, children=[blocker(), panel((1300, 800), (0, 0), content)])


# --- full screens: a top bar with Back and a title, content below ---

def top_bar(title, s, extra=()):
    return node("TopBar", rt((0, 1), (1, 1), (0.5, 1), (0, 0), (0, 140)), image(color="#0b1022c0"), children=[
        node("BackButton", at((0, 0.5), (40, 0), (220, 96), (0, 0.5)),
             image("Sprites/UI/button", GREY, "Sliced", raycast=True), *bs.button(), key("backspace", "b"), children=[
                 node("Icon", at((0, 0.5), (22, 0), (56, 56), (0, 0.5)), image(s["back"])),
                 node("Label", stretch((84, 8, 16, 4)), text("BACK", 38, WHITE, True, "MiddleLeft",
                                                                shadow="#00000060"))]),
        node("Title", at((0.5, 0.5), (0, 0), (900, 100)), text(title, 64, GOLD, True, outline="#3a2600", width=3)),
    ] + list(extra))


def chest_card(i, s):
    name, dark, light = RARITY[i]
    x = (i - 1.5) * 420
    common = i == 0

    def diamond_button(bname, label, price_name, pos, keys):
        return node(bname, at((0.5, 0), pos, (168, 96), (0.5, 0)), image("Sprites/UI/button", BLUE, "Sliced",
                                                                        raycast=True),
                    *bs.button(), key(*keys), children=[
                        node("Count", at((0.5, 1), (0, -8), (150, 36), (0.5, 1)), text(label, 28, WHITE, True,
                                                                                     shadow=None)),
                        node("Icon", at((0.5, 0), (-46, 10), (40, 36), (0.5, 0)),
                             image("Sprites/UI/icon_diamond", preserveAspect=True)),
                        node(price_name, at((0.5, 0), (32, 8), (96, 40), (0.5, 0)),
                             text("0", 32, DIAMOND, True, "MiddleLeft", shadow=None))])

    kids = [
        node("Name", at((0.5, 1), (0, -26), (360, 54), (0.5, 1)), text(name.upper(), 42, light, True,
                                                                       outline="#0b1022", width=3)),
        node("Chest", at((0.5, 0.5), (0, 80), (250, 208)), image(s["chest_" + name])),
        node("FreeRemainText", at((0.5, 0.5), (0, -70), (380, 50)), text("x0 remain", 34, "#e8ecf5", True,
                                                                         shadow=None)),
        node("FreeButton", at((0.5, 0), (0, 28), (340, 100), (0.5, 0)),
             image("Sprites/UI/button", GREEN, "Sliced", raycast=True), *bs.button(), key(str(i + 1)), children=[
                 node("Label", stretch((14, 10, 14, 6)), text("OPEN FREE", 38, WHITE, True, shadow="#00000060"))]),
    ]
    if common:
        kids.append(node("AdsButton", at((0.5, 0), (0, 28), (340, 100), (0.5, 0)),
                         image("Sprites/UI/button", VIDEO, "Sliced", raycast=True), *bs.button(), key(str(i + 1)),
                         children=[node("Icon", at((0, 0.5), (22, 2), (72, 54), (0, 0.5)), image("Sprites/UI/icon_ads")),
                                   node("Label", stretch((100, 10, 14, 6)),
                                        text("FREE", 38, WHITE, True, shadow="#00000060"))], active=False))
    else:
        kids.append(node("BuyObject", at((0.5, 0), (0, 28), (360, 100), (0.5, 0)), children=[
            diamond_button("BuyButton_1x", "x1", "PriceText_1x", (-90, 0), ["qwer"[i - 1]]),
            diamond_button("BuyButton_10x", "x10", "PriceText_10x", (90, 0), ["asdf"[i - 1]])], active=False))
    item = {"type": "GachaChestItem", "ChestRarity": ["Common", "Rare", "Epic", "Legendary"][i]}
    base = "ChestArea/Chest%d/" % i
    for f in ["FreeButton", "FreeRemainText"]:
        item[f] = base + f
    if common:
        item["AdsButton"] = base + "AdsButton"
    else:
        item["BuyObject"] = base + "BuyObject"
        for f in ["BuyButton_1x", "BuyButton_10x"]:
            item[f] = base + "BuyObject/" + f
        item["PriceText_1x"] = base + "BuyObject/BuyButton_1x/PriceText_1x"
        item["PriceText_10x"] = base + "BuyObject/BuyButton_10x/PriceText_10x"
    return node("Chest%d" % i, at((0.5, 0.5), (x, 0), (390, 600)), image(s["card_" + name], WHITE, "Sliced"), item,
                children=kids)


def tab(name, label, x, on, keys):
    return node(name, at((0.5, 0.5), (x, 0), (260, 84)),
                image("Sprites/UI/button", GOLD if on else GREY, "Sliced", raycast=True), *bs.button(), key(*keys),
                children=[node("Label", stretch((10, 8, 10, 4)), text(label, 34, "#2b1600" if on else WHITE, True,
                                                                       shadow=None))])


def gacha_shop_menu(s):
    tabs = node("Tabs", at((0.5, 1), (0, -190), (600, 90), (0.5, 1)), children=[
        tab("ChestButton", "CHESTS", -140, True, ["h"]), tab("DailyButton", "DAILY", 140, False,
                                                                                ["y"])])
    chests = node("ChestArea", at((0.5, 0.5), (0, -70), (1720, 620)), {"type": "GachaShopMenu_Chest"},
                  children=[chest_card(i, s) for i in range(4)])
    daily = node("DailyArea", at((0.5, 0.5), (0, -70), (1720, 620)), {"type": "GachaShopMenu_Daily"}, active=False)
    fields = {"type": "GachaShopMenu", "_UILayer": "Menu", "BackButton": "TopBar/BackButton",
              "ChestButton": "Tabs/ChestButton", "DailyButton": "Tabs/DailyButton", "ChestArea": "ChestArea",
              "DailyArea": "DailyArea"}
    return node("GachaShopMenu", stretch(0), fields, children=[
        node("Background", stretch(0), image(s["background"], raycast=True)),
        node("Rays", at((0.5, 0.5), (0, -40), (1800, 1100)), image("Sprites/UI/rays", "#ffd54a14")),
        top_bar("CHEST SHOP", s), tabs, chests, daily,
        node("Hint", rt((0, 0), (1, 0), (0.5, 0), (0, 20), (0, 40)),
             text("1-4: open free or watch    Q W E R: buy one    A S D F: buy ten    Esc: back", 26, MUTED, False,
                  shadow=None))])


def upgrade_row(s):
    def bar_button(name, label, colour, image_name, text_name, active):
        return node(name, at((1, 0.5), (-30, 0), (300, 110), (1, 0.5)),
                    image("Sprites/UI/button", colour, "Sliced", raycast=True), *bs.button(), key("1"), children=[
                        node("Label", at((0.5, 1), (0, -8), (280, 44), (0.5, 1)), text(label, 34, WHITE, True,
                                                                                      shadow="#00000060")),
                        node("Bar", at((0.5, 0), (0, 14), (250, 36), (0.5, 0)), image("Sprites/UI/Battle/bar_back", WHITE, "Sliced"), children=[
                            node(image_name, stretch(4), filled("Sprites/UI/Battle/bar_fill", GOLD)),
                            node(text_name, stretch(0), text("0/10", 24, WHITE, True, shadow="#000000a0"))])],
                    active=active)

    kids = [
        node("PortraitBack", at((0, 0.5), (20, 0), (140, 140), (0, 0.5)), image(s["row"], "#0b1022a0", "Sliced"),
             children=[node("Clip", stretch(6), {"type": "RectMask"}, children=[
                 node("CharacterImage", at((0.5, 0.5), (0, -6), (150, 150)), image(preserveAspect=True))])]),
        node("CharacterName", at((0, 1), (184, -22), (330, 54), (0, 1)), text("Fighter", 40, WHITE, True,
                                                                              "MiddleLeft", shadow="#00000060")),
        # The rarity's own colour (light or dark) on a dark pill, with a light edge for the dark ones.
        node("RarityBack", at((0, 0.5), (182, -6), (190, 42), (0, 0.5)), image("Sprites/UI/pill", "#0b1022c8", "Sliced"),
             children=[node("RarityText", stretch((8, 2, 8, 0)), text("Common", 28, WHITE, True,
                                                                      outline="#ffffffb0", width=1.5))]),
        node("PowerText", at((0, 0), (184, 20), (330, 40), (0, 0)), text("Power: XXXX", 28, "#e8ecf5", False,
                                                                         "MiddleLeft", shadow=None)),
        bar_button("UnlockButton", "UNLOCK", GREEN, "UnlockProgressImage", "UnlockProgressText", True),
        bar_button("UpgradeButton", "UPGRADE", BLUE, "UpgradeProgressImage", "UpgradeProgressText", False),
        node("MaxObject", at((1, 0.5), (-84, 0), (192, 96), (1, 0.5)), image(s["max"]), children=[
            node("Label", stretch(4), text("MAX", 44, "#5a2f00", True, shadow=None))], active=False),
    ]
    item = {"type": "CharacterUpgradeItem",
            "BackgroundSprite": ["Sprites/UI/Side/card_" + r[0] for r in RARITY],
            "Background": "Rows/Content/ItemTemplate", "CharacterImage": "Rows/Content/ItemTemplate/PortraitBack/Clip/CharacterImage",
            "CharacterName": "Rows/Content/ItemTemplate/CharacterName", "PowerText": "Rows/Content/ItemTemplate/PowerText",
            "RarityText": "Rows/Content/ItemTemplate/RarityBack/RarityText", "UnlockButton": "Rows/Content/ItemTemplate/UnlockButton",
            "UnlockProgressImage": "Rows/Content/ItemTemplate/UnlockButton/Bar/UnlockProgressImage",
            "UnlockProgressText": "Rows/Content/ItemTemplate/UnlockButton/Bar/UnlockProgressText",
            "UpgradeButton": "Rows/Content/ItemTemplate/UpgradeButton",
            "UpgradeProgressImage": "Rows/Content/ItemTemplate/UpgradeButton/Bar/UpgradeProgressImage",
            "UpgradeProgressText": "Rows/Content/ItemTemplate/UpgradeButton/Bar/UpgradeProgressText",
            "MaxObject": "Rows/Content/ItemTemplate/MaxObject"}
    return node("ItemTemplate", at((0, 1), (0, 0), (860, 170), (0, 1)),
                image("Sprites/UI/Side/card_common", WHITE, "Sliced"), item, children=kids)


def character_upgrade_menu(s):
    content = node("Content", rt((0.5, 1), (0.5, 1), (0.5, 1), (0, 0), (1760, 0)),
                   {"type": "GridLayoutGroup", "cellSize": [860, 170], "spacing": [40, 28], "constraintCount": 2,
                    "childAlignment": "UpperCenter", "paddingTop": 10, "paddingBottom": 30, "fitContent": True},
                   children=[upgrade_row(s)])
    rows = node("Rows", rt((0.5, 0), (0.5, 1), (0.5, 0.5), (0, -50), (1780, -240)),
                {"type": "RectMask"}, {"type": "ScrollRect", "content": "Rows/Content", "vertical": True,
                                       "horizontal": False},
                image(color="#00000001", raycast=True), children=[content])
    fields = {"type": "CharacterUpgradeMenu", "_UILayer": "Menu", "BackButton": "TopBar/BackButton",
              "ItemTemplate": "Rows/Content/ItemTemplate"}
    return node("CharacterUpgradeMenu", stretch(0), fields, children=[
        node("Background", stretch(0), image(s["background"], raycast=True)),
        top_bar("UPGRADE FIGHTERS", s), rows,
        node("Hint", rt((0, 0), (1, 0), (0.5, 0), (0, 20), (0, 40)),
             text("Scroll or drag the list    1-9: the first rows    Esc: back", 26, MUTED, False, shadow=None))])


def main():
    s = make_sprites()
    write("UI/Popup/SettingPopup.json", setting_popup(s))
    write("UI/Popup/RatePopup.json", rate_popup(s))
    write("UI/Popup/AdsDiamondPopup.json", ads_diamond_popup(s))
    write("UI/Popup/AdsGiftPopup.json", ads_gift_popup(s))
    write("UI/GachaShopMenu.json", gacha_shop_menu(s))
    write("UI/CharacterUpgradeMenu.json", character_upgrade_menu(s))


if __name__ == "__main__":
    main()
