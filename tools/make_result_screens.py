#!/usr/bin/env python3
"""Writes the screens that end a battle under assets/: the lose screen, the win screen, the story
win screen ("UI/Popup/LosePopup", "UI/Popup/WinPopup", "UI/Popup/WinStoryPopup"), the booster
popup ("UI/Popup/BoosterPopup"), the video question ("UI/Popup/AdsMessagePopup") and their
sprites ("Sprites/UI/Result/..."). Run from the repository root; the JSON it writes is committed.

It shares the template helpers and colours of make_battle_screens.py. Layout units are canvas
units of the 1080-high reference canvas (y up); every panel is centred, so wide phones only add
room at the sides. Each button has keyboard keys (UIKeyButton) besides mouse and touch.
"""
import math
import os
import sys

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
import make_battle_screens as bs  # noqa: E402
from make_battle_screens import at, button, image, filled, node, rt, stretch, text, write  # noqa: E402

GOLD = bs.GOLD
PANEL = bs.PANEL
WHITE = bs.WHITE
CARD = "#33405f"
MUTED = "#aab4cc"
GREEN = "#3ecf6e"
RED = "#ff5468"
BLUE = "#3f8cff"
VIDEO = "#8a5cff"


def sprite(name, recipe):
    write("Sprites/UI/Result/%s.sprite.json" % name, recipe)
    return "Sprites/UI/Result/" + name


def star_points(cx, cy, outer, inner, n=5, rot=-90):
    pts = []
    for i in range(2 * n):
        r = outer if i % 2 == 0 else inner
        a = math.radians(rot + i * 180 / n)
        pts.append([round(cx + r * math.cos(a), 2), round(cy + r * math.sin(a), 2)])
    return pts


def make_sprites():
    s = {}
    # The countdown: a dim track and the bright ring the fill eats away.
    s["ring_track"] = sprite("ring_track", {"size": [256, 256], "shapes": [
        {"type": "circle", "radius": 127, "fill": "#0b0f1c"},
        {"type": "ring", "radius": 118, "width": 22, "fill": "#ffffff22"}]})
    s["ring_fill"] = sprite("ring_fill", {"size": [256, 256], "shapes": [
        {"type": "ring", "radius": 120, "width": 26, "fill": {"type": "linear", "from": [0, 0], "to": [0, 256],
                                                              "stops": [[0, "#fff2a8"], [1, "#ffb02e"]]}}]})
    s["icon_forward"] = sprite("icon_forward", {"size": [64, 64], "shapes": [
        {"type": "triangle", "points": [[10, 14], [10, 50], [34, 32]], "fill": WHITE},
        {"type": "triangle", "points": [[32, 14], [32, 50], [56, 32]], "fill": WHITE}]})
    s["icon_replay"] = sprite("icon_replay", {"size": [64, 64], "shapes": [
        {"type": "ring", "center": [32, 34], "radius": 22, "width": 7, "fill": WHITE},
        {"type": "rect", "rect": [32, 4, 30, 26], "fill": "#00000000"},
        {"type": "polygon", "points": [[30, 2], [46, 12], [30, 22]], "fill": WHITE}]})
    s["icon_next"] = sprite("icon_next", {"size": [64, 64], "shapes": [
        {"type": "capsule", "from": [12, 32], "to": [40, 32], "radius": 5, "fill": WHITE},
        {"type": "polygon", "points": [[34, 14], [56, 32], [34, 50]], "fill": WHITE}]})
    s["star"] = sprite("star", {"size": [160, 160], "shapes": [
        {"type": "glow", "center": [80, 80], "radius": 78, "color": "#ffd54a60", "falloff": 1.8},
        {"type": "polygon", "points": star_points(80, 88, 70, 30), "fill": "#00000050"},
        {"type": "polygon", "points": star_points(80, 82, 70, 30),
         "fill": {"type": "linear", "from": [0, 10], "to": [0, 150], "stops": [[0, "#fff3a0"], [1, "#ffae1c"]]},
         "outline": {"color": "#b86a00", "width": 5}},
        {"type": "polygon", "points": star_points(80, 82, 38, 16), "fill": "#ffffff40"}]})
    s["card"] = sprite("card", {"size": [96, 96], "border": [30, 30, 30, 30], "shapes": [
        {"type": "roundedRect", "rect": [0, 4, 96, 92], "radius": 26, "fill": "#00000040"},
        {"type": "roundedRect", "rect": [0, 0, 96, 90], "radius": 26, "fill": "#ffffff"}]})
    s["card_frame"] = sprite("card_frame", {"size": [96, 96], "border": [30, 30, 30, 30], "shapes": [
        {"type": "roundedRect", "radius": 26, "fill": None, "outline": {"color": WHITE, "width": 4}}]})
    s["badge"] = sprite("badge", {"size": [96, 96], "shapes": [
        {"type": "circle", "center": [48, 51], "radius": 44, "fill": "#00000060"},
        {"type": "circle", "center": [48, 47], "radius": 44, "fill": WHITE,
         "outline": {"color": "#ffffffc0", "width": 4}}]})
    s["dead"] = sprite("dead", {"size": [96, 96], "shapes": [
        {"type": "circle", "center": [48, 50], "radius": 44, "fill": "#00000070"},
        {"type": "circle", "center": [48, 46], "radius": 42, "fill": "#d8283a", "outline": {"color": WHITE, "width": 5}},
        {"type": "capsule", "from": [32, 30], "to": [64, 62], "radius": 6, "fill": WHITE},
        {"type": "capsule", "from": [64, 30], "to": [32, 62], "radius": 6, "fill": WHITE}]})
    s["ribbon"] = sprite("ribbon", {"size": [512, 96], "shapes": [
        {"type": "polygon", "points": [[0, 20], [60, 20], [60, 92], [30, 70], [0, 92]], "fill": "#b86a00"},
        {"type": "polygon", "points": [[512, 20], [452, 20], [452, 92], [482, 70], [512, 92]], "fill": "#b86a00"},
        {"type": "roundedRect", "rect": [36, 0, 440, 76], "radius": 18,
         "fill": {"type": "linear", "from": [0, 0], "to": [0, 76], "stops": [[0, "#ffd75a"], [1, "#ff9f1c"]]}}]})
    # Booster icons: a fist for power, a heart for HP, a bolt for KI.
    s["boost_power"] = sprite("boost_power", {"size": [128, 128], "shapes": [
        {"type": "glow", "radius": 64, "color": "#ff6a3c70", "falloff": 1.6},
        {"type": "roundedRect", "rect": [30, 40, 68, 60], "radius": 18, "fill": "#ffd2b0",
         "outline": {"color": "#7a2a00", "width": 5}},
        {"type": "roundedRect", "rect": [30, 28, 20, 30], "radius": 9, "fill": "#ffd2b0",
         "outline": {"color": "#7a2a00", "width": 4}},
        {"type": "roundedRect", "rect": [48, 24, 20, 32], "radius": 9, "fill": "#ffd2b0",
         "outline": {"color": "#7a2a00", "width": 4}},
        {"type": "roundedRect", "rect": [66, 26, 20, 30], "radius": 9, "fill": "#ffd2b0",
         "outline": {"color": "#7a2a00", "width": 4}},
        {"type": "roundedRect", "rect": [84, 32, 16, 26], "radius": 8, "fill": "#ffd2b0",
         "outline": {"color": "#7a2a00", "width": 4}},
        {"type": "roundedRect", "rect": [36, 96, 56, 18], "radius": 6, "fill": "#ff5a3c",
         "outline": {"color": "#7a2a00", "width": 4}}]})
    heart = []
    for i in range(41):
        t = math.pi * 2 * i / 40
        x = 16 * math.sin(t) ** 3
        y = 13 * math.cos(t) - 5 * math.cos(2 * t) - 2 * math.cos(3 * t) - math.cos(4 * t)
        heart.append([round(64 + x * 3.2, 2), round(60 - y * 3.2, 2)])
    s["boost_hp"] = sprite("boost_hp", {"size": [128, 128], "shapes": [
        {"type": "glow", "radius": 64, "color": "#3ecf6e70", "falloff": 1.6},
        {"type": "polygon", "points": heart, "fill": {"type": "linear", "from": [0, 16], "to": [0, 112],
                                                      "stops": [[0, "#7dffa4"], [1, "#1f9e4a"]]},
         "outline": {"color": "#0b4a22", "width": 5}},
        {"type": "capsule", "from": [64, 44], "to": [64, 80], "radius": 7, "fill": WHITE},
        {"type": "capsule", "from": [46, 62], "to": [82, 62], "radius": 7, "fill": WHITE}]})
    s["boost_ki"] = sprite("boost_ki", {"size": [128, 128], "shapes": [
        {"type": "glow", "radius": 64, "color": "#37c6ff80", "falloff": 1.6},
        {"type": "polygon", "points": [[72, 8], [30, 70], [58, 70], [48, 120], [96, 50], [68, 50], [84, 8]],
         "fill": {"type": "linear", "from": [0, 8], "to": [0, 120], "stops": [[0, "#d8f6ff"], [1, "#2fb8ff"]]},
         "outline": {"color": "#0b3a6a", "width": 5}}]})
    s["check"] = sprite("check", {"size": [64, 64], "shapes": [
        {"type": "capsule", "from": [14, 34], "to": [27, 47], "radius": 6, "fill": WHITE},
        {"type": "capsule", "from": [27, 47], "to": [51, 17], "radius": 6, "fill": WHITE}]})
    return s


def key(*names):
    return {"type": "UIKeyButton", "keys": list(names)}


def big_button(name, label, colour, pos, size, keys, icon=None, label_name="Label", font=48, label_color=WHITE,
               active=True, scale=None, touch_scale=True):
    kids = []
    pad = 0
    if icon:
        ih = size[1] - 44
        kids.append(node("Icon", at((0, 0.5), (26, 2), (ih * 1.3 if "ads" in icon else ih, ih), (0, 0.5)),
                         image(icon)))
        pad = ih * 1.3 + 18 if "ads" in icon else ih + 14
    kids.append(node(label_name, stretch((14 + pad, 14, 14, 8)),
                     text(label, font, label_color, True, shadow="#00000060" if label_color == WHITE else None)))
    return node(name, at((0.5, 0.5), pos, size), image("Sprites/UI/button", colour, "Sliced", raycast=True),
                *button(touch_scale), key(*keys), children=kids, active=active, scale=scale)


def title_bar(label, colour, label_name="Title", text_colour="#2b1600", size=58):
    return node("TitleBar", rt((0, 1), (1, 1), (0.5, 1), (0, 0), (0, 120)), image("Sprites/UI/panel", colour, "Sliced"),
                children=[node(label_name, stretch((40, 0, 40, 0)), text(label, size, text_colour, True, shadow=None))])


def panel(size, pos, children):
    return node("Panel", at((0.5, 0.5), pos, size), image("Sprites/UI/panel", PANEL, "Sliced"), children=children)


def hint(t, y):
    # Across the panel's bottom, inside its rounded edge.
    return node("Hint", rt((0, 0), (1, 0), (0.5, 0), (0, y), (-80, 40)), text(t, 28, MUTED, False, shadow=None))


def blocker(colour="#05070dc0"):
    return node("Blocker", stretch(0), image(color=colour, raycast=True))


# --- lose screen ---

def lose_popup(s):
    timer = node("Timer", at((0.5, 0.5), (0, 110), (270, 270)), children=[
        node("Glow", stretch(-70), image("Sprites/UI/Battle/soft_glow", "#ffb02e50")),
        node("Track", stretch(0), image(s["ring_track"])),
        node("AdsWaitTimeImage", stretch(0), filled(s["ring_fill"], WHITE, 2, "Radial360")),
        node("CountdownText", at((0.5, 0.5), (0, 16), (200, 140)),
             text("5", 120, WHITE, True, outline="#7a3a00", width=5)),
        node("Seconds", at((0.5, 0.5), (0, -56), (170, 36)), text("SECONDS", 24, "#ffd27a", True, shadow=None)),
    ])
    forward = node("ButtonButtonFastForward", at((0.5, 0.5), (250, 110), (112, 112)),
                   image("Sprites/UI/Battle/round_button", raycast=True),
                   *button(), key("f", "right"), children=[node("Icon", stretch(26), image(s["icon_forward"]))])
    content = node("Content", stretch(0), children=[
        title_bar("DEFEATED", RED, text_colour=WHITE),
        timer, forward,
        node("Message", at((0.5, 0.5), (0, -70), (800, 60)),
             text("Watch a video to bring your team back!", 36, "#e8ecf5", False, shadow=None)),
        big_button("ButtonReborn", "REVIVE", GREEN, (0, -180), (560, 130), ["r", "space"], icon="Sprites/UI/icon_ads",
                   font=56),
        # Hidden by its scale during the countdown, so no press scaling of its own.
        big_button("ButtonMenu", "MENU", "#5f6b8a", (0, -305), (380, 100), ["return"], font=42, touch_scale=False),
        hint("R or Space: revive    F: faster    Enter: menu", 24),
    ])
    fields = {"type": "LosePopup", "_UILayer": "Popup",
              "ButtonMenu": "Panel/Content/ButtonMenu", "ButtonReborn": "Panel/Content/ButtonReborn",
              "ButtonButtonFastForward": "Panel/Content/ButtonButtonFastForward",
              "AdsWaitTimeImage": "Panel/Content/Timer/AdsWaitTimeImage",
              "CountdownText": "Panel/Content/Timer/CountdownText", "Content": "Panel"}
    return node("LosePopup", stretch(0), fields, children=[
        blocker("#05070d90"), panel((900, 860), (0, 10), [content])])


# --- win screen ---

def s_card():
    return "Sprites/UI/Result/card"


def win_popup(s):
    normal = node("NormalGroup", at((0.5, 0.5), (-260, -40), (440, 420)), image(s["card"], CARD, "Sliced"),
                  children=[
                      node("Caption", at((0.5, 1), (0, -22), (400, 44), (0.5, 1)),
                           text("REWARD", 30, MUTED, True, shadow=None)),
                      node("RewardIcon0", at((0.5, 0.5), (0, 40), (170, 170)), image("Sprites/UI/gold_2",
                                                                                     preserveAspect=True)),
                      node("NormalRewardText", at((0.5, 0.5), (0, -80), (400, 80)),
                           text("x100", 64, GOLD, True, outline="#3a2600", width=3)),
                      big_button("ButtonNormal", "CLAIM", GREEN, (0, -200), (360, 110), ["return"], font=48),
                  ])
    ads = node("AdsRewardGroup", at((0.5, 0.5), (260, -40), (440, 420)), image(s["card"], "#4a3a7a", "Sliced"),
               children=[
                   node("Rays", at((0.5, 0.5), (0, 40), (380, 380)), image("Sprites/UI/rays", "#ffd54a40")),
                   node("AdsRewardImage0", at((0.5, 0.5), (0, 40), (200, 200)),
                        image("Sprites/UI/gold_3", preserveAspect=True)),
                   node("AdsRewardImage1", at((0.5, 0.5), (0, 40), (200, 200)),
                        image("Sprites/UI/diamond_3", preserveAspect=True), active=False),
                   node("AdsRewardClip", at((0.5, 0.5), (0, 40), (220, 200)), {"type": "RectMask"}, children=[
                       node("AdsRewardImage2", at((0.5, 0.5), (0, 0), (256, 256)), image(preserveAspect=True),
                            active=False)]),
                   node("AdsRewardImage3", at((0.5, 0.5), (0, 40), (180, 150)),
                        image("Sprites/UI/icon_ads", preserveAspect=True), active=False),
                   node("Caption", at((0.5, 1), (0, -22), (400, 44), (0.5, 1)),
                        text("WITH VIDEO", 30, "#d8c8ff", True, shadow=None)),
                   node("AdsRewardText", at((0.5, 0.5), (0, -80), (400, 80)),
                        text("x200", 64, GOLD, True, outline="#3a2600", width=3)),
                   node("Badge", at((1, 1), (16, 16), (120, 120), (1, 1)), image(s["badge"], "#ff5a3c"), children=[
                       node("Label", stretch(6), text("x2", 48, WHITE, True, shadow="#00000070"))]),
               ])
    ads_button = node("ButtonAdsGroup", at((0.5, 0.5), (260, -240), (420, 120)), children=[
        big_button("ButtonAds", "CLAIM x2", VIDEO, (0, 0), (400, 110), ["a"], icon="Sprites/UI/icon_ads", font=44)])
    require = node("ButtonRequireAdsGroup", at((0.5, 0.5), (0, -220), (420, 120)), children=[
        big_button("ButtonRequireAds", "WATCH", VIDEO, (0, 0), (400, 110), ["w"], icon="Sprites/UI/icon_ads")],
                   active=False)
    content = [
        title_bar("VICTORY!", GOLD),
        node("ContentText", at((0.5, 1), (0, -142), (1100, 60), (0.5, 1)),
             text("You can watch Video Ads to x2 reward!", 38, "#e8ecf5", False, shadow=None)),
        normal, ads,
        node("Or", at((0.5, 0.5), (0, -40), (90, 90)), image(s["badge"], "#1a2236"), children=[
            node("Label", stretch(4), text("OR", 32, MUTED, True, shadow=None))]),
        ads_button, require,
        hint("Enter: claim    A: claim x2 with a video", 24),
    ]
    fields = {"type": "WinPopup", "_UILayer": "Popup",
              "AdsRewardImage": ["Panel/AdsRewardGroup/AdsRewardImage0", "Panel/AdsRewardGroup/AdsRewardImage1",
                                 "Panel/AdsRewardGroup/AdsRewardClip/AdsRewardImage2",
                                 "Panel/AdsRewardGroup/AdsRewardImage3"],
              "RewardIcon": ["Panel/NormalGroup/RewardIcon0"],
              "ButtonNormal": "Panel/NormalGroup/ButtonNormal", "ButtonAds": "Panel/ButtonAdsGroup/ButtonAds",
              "ButtonRequireAds": "Panel/ButtonRequireAdsGroup/ButtonRequireAds",
              "NormalRewardText": "Panel/NormalGroup/NormalRewardText",
              "AdsRewardText": "Panel/AdsRewardGroup/AdsRewardText", "ContentText": "Panel/ContentText"}
    return node("WinPopup", stretch(0), fields, children=[
        blocker(), node("Shine", at((0.5, 0.5), (0, 330), (1400, 700)), image("Sprites/UI/rays", "#ffd54a30")),
        panel((1160, 820), (0, 0), content)])


# --- story win screen ---

def hero_slot(i, x, player):
    accent = bs.P1 if player else bs.P2
    return node("CharacterAvatarObj%d" % i, at((0.5, 0.5), (x, 0), (200, 240)), children=[
        node("HeroBackground%d" % i, stretch(0), image(s_card(), WHITE, "Sliced")),
        # The portrait is placed at its sprite's size x 0.8 (x 0.7 for the enemy) inside a clip
        # drawn at 2x, so the 128-pixel portraits fill the card.
        node("HeroClip%d" % i, at((0.5, 0.5), (0, 0), (94, 114)), {"type": "RectMask"}, children=[
            node("HeroImage%d" % i, at((0.5, 0.5), (0, 0), (102, 102)), image(flipX=not player))],
             scale=(2, 2)),
        node("Frame", stretch(0), image("Sprites/UI/Result/card_frame", accent, "Sliced")),
        node("DeadIcon%d" % i, at((1, 1), (14, 14), (76, 76), (1, 1)), image("Sprites/UI/Result/dead"), active=False),
    ])


def reward_slot(j, kind):
    icon = {"gold": "Sprites/UI/gold_1", "diamond": "Sprites/UI/diamond_1"}.get(kind)
    amount_colour = GOLD if kind == "gold" else "#8fe6ff"
    if kind == "fighter":
        kids = [node("RewardClip", at((0, 0.5), (16, 0), (110, 110), (0, 0.5)), {"type": "RectMask"}, children=[
            node("RewardImage%d" % j, at((0.5, 0.5), (0, 0), (128, 128)), image())]),
                node("RewardAmount%d" % j, at((0, 0.5), (140, 0), (200, 60), (0, 0.5)),
                     text("", 34, WHITE, True, "MiddleLeft", shadow=None))]
    else:
        kids = [node("RewardImage%d" % j, at((0, 0.5), (16, 0), (110, 110), (0, 0.5)), image(icon, preserveAspect=True)),
                node("RewardAmount%d" % j, at((0, 0.5), (140, 0), (200, 70), (0, 0.5)),
                     text("0", 56, amount_colour, True, "MiddleLeft", outline="#1a1200", width=3))]
    return node("RewardTypeObject%d" % j, stretch(0), children=kids, active=False)


def win_story_popup(s):
    stars = node("Stars", at((0.5, 1), (0, -140), (600, 200), (0.5, 1)), children=[
        node("StoryRankImage0", at((0.5, 0.5), (-180, -14), (150, 150)), image(s["star"])),
        node("StoryRankImage1", at((0.5, 0.5), (0, 10), (190, 190)), image(s["star"])),
        node("StoryRankImage2", at((0.5, 0.5), (180, -14), (150, 150)), image(s["star"])),
    ])
    player = node("PlayerTeam", at((0.5, 0.5), (-420, 20), (440, 240)), children=[
        hero_slot(0, -110, True), hero_slot(1, 110, True)])
    enemy = node("EnemyTeam", at((0.5, 0.5), (420, 20), (440, 240)), children=[
        hero_slot(2, -110, False), hero_slot(3, 110, False)])
    area0 = node("RewardArea0", at((0.5, 0.5), (-190, -200), (360, 130)), image(s["card"], CARD, "Sliced"),
                 children=[reward_slot(0, "gold"), reward_slot(1, "diamond"), reward_slot(2, "fighter")])
    area1 = node("RewardArea1", at((0.5, 0.5), (190, -200), (360, 130)), image(s["card"], "#4a3a7a", "Sliced"),
                 children=[reward_slot(3, "gold"), reward_slot(4, "diamond"), reward_slot(5, "fighter"),
                           node("Badge", at((1, 1), (18, 18), (84, 84), (1, 1)), image(s["badge"], VIDEO), children=[
                               node("Icon", stretch((16, 22, 16, 22)), image("Sprites/UI/icon_ads", "#ffffff"))])])
    buttons = [
        big_button("ReplayButton", "REPLAY", BLUE, (-560, -350), (300, 104), ["p"], icon=s["icon_replay"], font=38),
        big_button("ExitButton", "CLAIM", GREEN, (-185, -350), (380, 104), ["return"], label_name="TextExitButton",
                   font=44),
        big_button("AdsButton", "DOUBLE", VIDEO, (210, -350), (380, 104), ["a"], icon="Sprites/UI/icon_ads",
                   label_name="TextAdsButton", font=44),
        big_button("NextButton", "NEXT", "#ff9f1c", (575, -350), (270, 104), ["n"], icon=s["icon_next"], font=38),
    ]
    content = [
        title_bar("MISSION CLEARED", GOLD, label_name="MissionText"),
        stars, player, enemy,
        node("Versus", at((0.5, 0.5), (0, 20), (160, 120)), text("VS", 84, "#ffd23f", True, outline="#5a2f00", width=5)),
        node("RewardCaption", at((0.5, 0.5), (0, -108), (900, 44)),
             text("FIRST CLEAR REWARD", 30, MUTED, True, shadow=None)),
        area0, area1,
    ] + buttons + [hint("Enter: claim    A: video    P: replay    N: next mission", 26)]
    slots = ["Panel/PlayerTeam/CharacterAvatarObj0", "Panel/PlayerTeam/CharacterAvatarObj1",
             "Panel/EnemyTeam/CharacterAvatarObj2", "Panel/EnemyTeam/CharacterAvatarObj3"]
    fields = {"type": "WinStoryPopup", "_UILayer": "Popup",
              "StoryRankImage": ["Panel/Stars/StoryRankImage%d" % i for i in range(3)],
              "ExitButton": "Panel/ExitButton", "AdsButton": "Panel/AdsButton",
              "TextExitButton": "Panel/ExitButton/TextExitButton", "TextAdsButton": "Panel/AdsButton/TextAdsButton",
              "CharacterAvatarObj": slots,
              "HeroBackground": [p + "/HeroBackground%d" % i for i, p in enumerate(slots)],
              "HeroImage": [p + "/HeroClip%d/HeroImage%d" % (i, i) for i, p in enumerate(slots)],
              "DeadIcon": [p + "/DeadIcon%d" % i for i, p in enumerate(slots)],
              "RewardArea": ["Panel/RewardArea0", "Panel/RewardArea1"],
              "RewardTypeObject": ["Panel/RewardArea%d/RewardTypeObject%d" % (j // 3, j) for j in range(6)],
              "RewardImage": ["Panel/RewardArea%d/RewardTypeObject%d/%sRewardImage%d"
                              % (j // 3, j, "RewardClip/" if j % 3 == 2 else "", j) for j in range(6)],
              "RewardAmount": ["Panel/RewardArea%d/RewardTypeObject%d/RewardAmount%d" % (j // 3, j, j) for j in range(6)],
              "GoldSprites": ["Sprites/UI/gold_%d" % i for i in range(4)],
              "DiamondSprites": ["Sprites/UI/diamond_%d" % i for i in range(4)],
              "ReplayButton": "Panel/ReplayButton", "NextButton": "Panel/NextButton",
              "MissionText": "Panel/TitleBar/MissionText"}
    return node("WinStoryPopup", stretch(0), fields, children=[
        blocker(), node("Shine", at((0.5, 0.5), (0, 300), (1500, 800)), image("Sprites/UI/rays", "#ffd54a28")),
        panel((1560, 960), (0, 0), content)])


# --- booster popup ---

BOOSTERS = [
    ("POWER", "boost_power", "#ff6a3c", "Your hits deal 30% more damage"),
    ("HP", "boost_hp", GREEN, "Your fighters start with 50% more HP"),
    ("KI", "boost_ki", "#2fb8ff", "Your team starts with full KI"),
]


def booster_popup(s):
    rows = []
    for i, (name, icon, colour, desc) in enumerate(BOOSTERS):
        x = (i - 1) * 420
        rows.append(node("Booster%d" % i, at((0.5, 0.5), (x, -12), (380, 500)), image(s["card"], CARD, "Sliced"),
                         children=[
                             node("Accent", rt((0, 1), (1, 1), (0.5, 1), (0, 0), (0, 14)), image(color=colour)),
                             node("Icon", at((0.5, 1), (0, -34), (140, 140), (0.5, 1)), image(s[icon])),
                             node("Name", at((0.5, 1), (0, -182), (360, 56), (0.5, 1)),
                                  text(name, 46, WHITE, True, shadow=None)),
                             node("Text", at((0.5, 1), (0, -238), (330, 80), (0.5, 1)),
                                  text(desc, 27, "#c9d2e6", False, shadow=None, wrap=True)),
                             node("RemainText%d" % i, at((0.5, 0), (0, 138), (360, 44), (0.5, 0)),
                                  text("Remain:0", 32, GOLD, True, shadow=None)),
                             node("UseButton%d" % i, at((0.5, 0), (0, 22), (340, 104), (0.5, 0)),
                                  image("Sprites/UI/button", colour, "Sliced", raycast=True), *button(),
                                  key(str(i + 1)), children=[
                                      node("ButtonText%d" % i, stretch((16, 12, 16, 8)),
                                           text("Use", 30, WHITE, True, shadow="#00000060", wrap=True))]),
                         ]))
    content = [title_bar("BOOSTERS", GOLD),
               node("Sub", at((0.5, 1), (0, -132), (1200, 50), (0.5, 1)),
                    text("Boost your team for the next battle", 34, "#e8ecf5", False, shadow=None))] + rows + [
        big_button("BackButton", "BACK", "#5f6b8a", (-300, -332), (320, 100), ["backspace"], font=42),
        big_button("NextButton", "FIGHT!", GREEN, (300, -332), (400, 106), ["return"], font=50),
        hint("1 2 3: use a booster    Enter: fight    Esc: back", 20),
    ]
    fields = {"type": "BoosterPopup", "_UILayer": "Popup",
              "RemainText": ["Panel/Booster%d/RemainText%d" % (i, i) for i in range(3)],
              "ButtonText": ["Panel/Booster%d/UseButton%d/ButtonText%d" % (i, i, i) for i in range(3)],
              "UseButton": ["Panel/Booster%d/UseButton%d" % (i, i) for i in range(3)],
              "BackButton": "Panel/BackButton", "NextButton": "Panel/NextButton"}
    return node("BoosterPopup", stretch(0), fields, children=[blocker(), panel((1360, 900), (0, 0), content)])


# --- the video question ---

def ads_message_popup(s):
    holder = node("RewardHolder", at((0.5, 0.5), (0, 10), (220, 180)), children=[
        node("Glow", stretch(-60), image("Sprites/UI/Battle/soft_glow", "#ffd54a50")),
        node("AdsRewardImage0", stretch(0), image("Sprites/UI/gold_2", preserveAspect=True)),
        node("AdsRewardImage1", stretch(0), image("Sprites/UI/diamond_2", preserveAspect=True), active=False),
        # A fighter stands taller than an icon: kept clear of the text above.
        node("AdsRewardImage2", stretch((0, 0, 0, 40)), image(preserveAspect=True), active=False),
    ], active=False)
    content = [
        node("TitleBar", rt((0, 1), (1, 1), (0.5, 1), (0, 0), (0, 120)), image("Sprites/UI/panel", VIDEO, "Sliced"),
             children=[node("Title", stretch((40, 0, 40, 0)), text("ADS", 58, WHITE, True, shadow=None))]),
        node("Content", at((0.5, 1), (0, -150), (960, 110), (0.5, 1)),
             text("Watch Ads Video to x2 reward!", 40, "#e8ecf5", False, shadow=None, wrap=True)),
        holder,
        big_button("ButtonNo", "NO THANKS", "#5f6b8a", (-220, -220), (380, 108), ["n", "backspace"], font=40),
        big_button("ButtonYes", "WATCH", GREEN, (220, -220), (380, 108), ["return", "y"], icon="Sprites/UI/icon_ads",
                   font=44),
        hint("Enter: watch    N or Esc: no thanks", 18),
    ]
    fields = {"type": "AdsMessagePopup", "_UILayer": "Popup", "PopupTitleText": "Panel/TitleBar/Title",
              "ContentText": "Panel/Content", "ButtonNo": "Panel/ButtonNo", "ButtonYes": "Panel/ButtonYes",
              "AdsRewardImage": ["Panel/RewardHolder/AdsRewardImage%d" % i for i in range(3)]}
    return node("AdsMessagePopup", stretch(0), fields, children=[blocker(), panel((1100, 640), (0, 0), content)])


def main():
    s = make_sprites()
    write("UI/Popup/LosePopup.json", lose_popup(s))
    write("UI/Popup/WinPopup.json", win_popup(s))
    write("UI/Popup/WinStoryPopup.json", win_story_popup(s))
    write("UI/Popup/BoosterPopup.json", booster_popup(s))
    write("UI/Popup/AdsMessagePopup.json", ads_message_popup(s))


if __name__ == "__main__":
    main()
