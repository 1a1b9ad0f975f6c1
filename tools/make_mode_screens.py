#!/usr/bin/env python3
"""Writes the screens of the modes around the fights under assets/: the lucky wheel
("UI/CasinoMenu") and its ten-spin results ("UI/Popup/Casino10XSpinPopup"), the daily tasks
("UI/Popup/DailyTaskPopup"), the daily login gift ("UI/Popup/DailyGiftPopup", one day per gift of
"Config/ConfigDailyReward"), the tournament bracket ("UI/TournamentMenu"), the tournament node
sprites that "Config/GlobalInfo" names, and their sprites under "Sprites/UI/Modes/". Run from the
repository root after the gift list or the spin-count fighters of "DataTable/ConfigFighter"
change; the JSON it writes is committed.

It shares the template helpers of make_battle_screens.py. Layout units are canvas units of the
1080-high reference canvas (y up); the width runs from 1920 (16:9) to 2400 (20:9), and every
screen is laid out from its centre, so wide phones only add room at the sides.
"""
import json
import math
import os
import sys

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
import make_battle_screens as bs  # noqa: E402
from make_battle_screens import at, button, filled, image, node, rt, stretch, text, vgrad, write  # noqa: E402

WHITE = "#ffffff"
INK = "#0c1120"
PANEL = "#263049"
CARD = "#33405f"
CARD_DARK = "#1c2438"
ORANGE = "#ff9f1c"
GREEN = "#3ecf6e"
BLUE = "#3f8cff"
RED = "#ff5468"
VIDEO = "#8a5cff"
GOLD = "#ffcf4a"
MUTED = "#aab4cc"
SOFT = "#e8ecf5"

PANEL_SPRITE = "Sprites/UI/panel"
OUTLINE_SPRITE = "Sprites/UI/panel_outline"
BUTTON_SPRITE = "Sprites/UI/button"
PILL_SPRITE = "Sprites/UI/pill"
ICON_GOLD = "Sprites/UI/icon_gold"
ICON_DIAMOND = "Sprites/UI/icon_diamond"
ICON_FIGHTER = "Sprites/UI/icon_fighter"
ICON_VIDEO = "Sprites/UI/icon_ads"
ICON_CLOSE = "Sprites/UI/icon_close"
ROUND = "Sprites/UI/Battle/round_button"
DISC = "Sprites/UI/Battle/disc"
GLOW = "Sprites/UI/Battle/soft_glow"
BAR_BACK = "Sprites/UI/Battle/bar_back"
BAR_FILL = "Sprites/UI/Battle/bar_fill"
BAR_FRAME = "Sprites/UI/Battle/bar_frame"

# Reward types, in the order of the game's RewardType.
GOLD_T, DIAMOND_T, FIGHTER_T, CUSTOM_T = range(4)


def asset(path):
    with open(os.path.join(bs.ROOT, path)) as f:
        return json.load(f)


def sprite(name, recipe):
    write("Sprites/UI/Modes/%s.sprite.json" % name, recipe)
    return "Sprites/UI/Modes/" + name


def pt(cx, cy, r, deg):
    """A point at `deg` degrees counter-clockwise (y up) on a sprite whose pixels run y down."""
    a = math.radians(deg)
    return [round(cx + r * math.cos(a), 2), round(cy - r * math.sin(a), 2)]


def star_points(cx, cy, outer, inner, n=5, turn=90):
    return [pt(cx, cy, outer if i % 2 == 0 else inner, turn + i * 180 / n) for i in range(2 * n)]


def sector(cx, cy, r, a0, a1, steps=10):
    return [[cx, cy]] + [pt(cx, cy, r, a0 + (a1 - a0) * k / steps) for k in range(steps + 1)]


def key_button(keys):
    """Keyboard keys that press a button (mouse and touch press it anyway)."""
    return {"type": "UIKeyButton", "keys": keys} if HAS_KEY_BUTTON else None


HAS_KEY_BUTTON = os.path.exists(os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "game",
                                             "battle_screens", "UIKeyButton.h"))


# --- sprites ---

# The wheel's slot colours, slot 0 first.
WEDGES = ["#e8465c", "#2f86d6", "#8a52e8", "#f0932b", "#22a85a", "#d6458c", "#139e9e", "#e06a2a"]
POINTER_ANGLE = 90  # the pointer stands at the top


def slot_angle(i):
    """Where slot i's view sits on the wheel at rest angle 0 (counter-clockwise degrees)."""
    return POINTER_ANGLE - 22.5 - 45 * i


def make_sprites():
    s = {}
    size, c, r = 800, 400, 372
    wheel = [{"type": "circle", "center": [c, c], "radius": 398, "fill": "#3a2400"},
             {"type": "circle", "center": [c, c], "radius": 392, "fill": vgrad(size, "#ffe08a", "#c98a00")},
             {"type": "circle", "center": [c, c], "radius": r + 4, "fill": "#2a1a00"}]
    for i, colour in enumerate(WEDGES):
        mid = slot_angle(i)
        wheel.append({"type": "polygon", "points": sector(c, c, r, mid - 22.5, mid + 22.5), "fill": colour})
    # Light towards the middle, darker towards the rim.
    wheel.append({"type": "circle", "center": [c, c], "radius": r, "fill": {
        "type": "radial", "center": [c, c], "radius": r,
        "stops": [[0, "#ffffff38"], [0.55, "#ffffff10"], [0.85, "#00000000"], [1, "#00000040"]]}})
    for i in range(8):
        edge = slot_angle(i) + 22.5
        wheel.append({"type": "capsule", "from": pt(c, c, 70, edge), "to": pt(c, c, r - 2, edge),
                      "radius": 3.5, "fill": "#fff6d8"})
    for k in range(16):
        a = slot_angle(0) + 22.5 + k * 22.5
        lit = k % 2 == 0
        p = pt(c, c, 384, a)
        wheel.append({"type": "circle", "center": p, "radius": 9, "fill": "#fffbe8" if lit else "#ff9f1c",
                      "outline": {"color": "#7a4b00", "width": 2}})
    s["wheel"] = sprite("wheel", {"size": [size, size], "shapes": wheel})
    s["wheel_shadow"] = sprite("wheel_shadow", {"size": [256, 256], "shapes": [
        {"type": "glow", "radius": 128, "color": "#000000c0", "falloff": 1.2}]})
    s["wheel_hub"] = sprite("wheel_hub", {"size": [200, 200], "shapes": [
        {"type": "circle", "center": [100, 106], "radius": 90, "fill": "#00000070"},
        {"type": "circle", "center": [100, 100], "radius": 90, "fill": vgrad(200, "#fff1a8", "#d99400"),
         "outline": {"color": "#7a4b00", "width": 6}},
        {"type": "ring", "center": [100, 100], "radius": 70, "width": 4, "fill": "#ffffff80"},
        {"type": "polygon", "points": star_points(100, 100, 52, 22), "fill": "#ffffff",
         "outline": {"color": "#c98500", "width": 3}}]})
    s["wheel_pointer"] = sprite("wheel_pointer", {"size": [120, 150], "shapes": [
        {"type": "polygon", "points": [[60, 146], [10, 46], [110, 46]], "fill": "#00000060"},
        {"type": "polygon", "points": [[60, 140], [12, 40], [108, 40]], "fill": vgrad(150, "#ff6b6b", "#c0282e"),
         "outline": {"color": "#fff3c0", "width": 5}},
        {"type": "circle", "center": [60, 44], "radius": 38, "fill": vgrad(90, "#fff1a8", "#d99400"),
         "outline": {"color": "#7a4b00", "width": 5}},
        {"type": "circle", "center": [60, 44], "radius": 14, "fill": "#c0282e",
         "outline": {"color": "#fff3c0", "width": 3}}]})
    s["slot_disc"] = sprite("slot_disc", {"size": [128, 128], "shapes": [
        {"type": "circle", "radius": 62, "fill": "#0c1120a0"},
        {"type": "ring", "radius": 62, "width": 5, "fill": "#fff6d8"}]})
    s["icon_noads"] = sprite("icon_noads", {"size": [128, 128], "shapes": [
        {"type": "roundedRect", "rect": [14, 26, 100, 72], "radius": 12, "fill": "#f4f6fb",
         "outline": {"color": "#3b4566", "width": 4}},
        {"type": "polygon", "points": [[54, 44], [80, 62], [54, 80]], "fill": "#3b4566"},
        {"type": "ring", "center": [64, 62], "radius": 52, "width": 10, "fill": "#ff4a3d"},
        {"type": "capsule", "from": [28, 98], "to": [100, 26], "radius": 5, "fill": "#ff4a3d"}]})
    s["icon_back"] = sprite("icon_back", {"size": [96, 96], "shapes": [
        {"type": "polygon", "points": [[18, 48], [50, 18], [50, 36], [80, 36], [80, 60], [50, 60], [50, 78]],
         "fill": WHITE}]})
    s["icon_check"] = sprite("icon_check", {"size": [96, 96], "shapes": [
        {"type": "circle", "radius": 46, "fill": GREEN, "outline": {"color": WHITE, "width": 5}},
        {"type": "capsule", "from": [28, 50], "to": [42, 64], "radius": 7, "fill": WHITE},
        {"type": "capsule", "from": [42, 64], "to": [70, 32], "radius": 7, "fill": WHITE}]})
    s["icon_cross"] = sprite("icon_cross", {"size": [96, 96], "shapes": [
        {"type": "circle", "radius": 44, "fill": "#e8465cd8", "outline": {"color": WHITE, "width": 5}},
        {"type": "capsule", "from": [32, 32], "to": [64, 64], "radius": 7, "fill": WHITE},
        {"type": "capsule", "from": [64, 32], "to": [32, 64], "radius": 7, "fill": WHITE}]})
    s["icon_notice"] = sprite("icon_notice", {"size": [64, 64], "shapes": [
        {"type": "circle", "radius": 30, "fill": "#ff4a3d", "outline": {"color": WHITE, "width": 4}},
        {"type": "capsule", "from": [32, 16], "to": [32, 36], "radius": 5, "fill": WHITE},
        {"type": "circle", "center": [32, 47], "radius": 5, "fill": WHITE}]})
    s["icon_cup"] = sprite("icon_cup", {"size": [256, 256], "shapes": [
        {"type": "glow", "center": [128, 118], "radius": 118, "color": "#ffffff50", "falloff": 1.6},
        {"type": "ring", "center": [62, 94], "radius": 32, "width": 13, "fill": "#ffffff"},
        {"type": "ring", "center": [194, 94], "radius": 32, "width": 13, "fill": "#ffffff"},
        {"type": "polygon", "points": [[58, 38], [198, 38], [188, 120], [150, 160], [106, 160], [68, 120]],
         "fill": vgrad(170, "#ffffff", "#c9c9c9"), "outline": {"color": "#6a6a6a", "width": 6}},
        {"type": "polygon", "points": star_points(128, 94, 34, 15), "fill": "#8a8a8a"},
        {"type": "rect", "rect": [112, 156, 32, 36], "fill": "#b0b0b0"},
        {"type": "roundedRect", "rect": [72, 190, 112, 34], "radius": 9, "fill": vgrad(34, "#d6d6d6", "#8a8a8a"),
         "outline": {"color": "#6a6a6a", "width": 5}}]})
    s["bracket_card"] = sprite("bracket_card", {"size": [96, 96], "border": [30, 30, 30, 30], "shapes": [
        {"type": "roundedRect", "rect": [0, 4, 96, 92], "radius": 24, "fill": "#00000060"},
        {"type": "roundedRect", "rect": [0, 0, 96, 90], "radius": 24, "fill": WHITE,
         "outline": {"color": "#ffffff50", "width": 3}}]})
    s["avatar_back"] = sprite("avatar_back", {"size": [96, 96], "border": [26, 26, 26, 26], "shapes": [
        {"type": "roundedRect", "radius": 20, "fill": {"type": "radial", "center": [48, 30], "radius": 90,
                                                       "stops": [[0, "#ffffff"], [1, "#9a9a9a"]]}}]})
    s["fade"] = sprite("fade", {"size": [96, 96], "border": [30, 30, 30, 30], "shapes": [
        {"type": "roundedRect", "radius": 24, "fill": "#070a12c8"}]})
    # Bracket lines: a bar along two edges of a 9-slice, so each elbow keeps its thickness.
    t = 12
    for name, bars in (("elbow_tr", "tr"), ("elbow_tl", "tl"), ("elbow_br", "br"), ("elbow_bl", "bl")):
        shapes = []
        n = 3 * t
        if "t" in bars:
            shapes.append({"type": "roundedRect", "rect": [0, 0, n, t], "radius": t / 2, "fill": WHITE})
        if "b" in bars:
            shapes.append({"type": "roundedRect", "rect": [0, n - t, n, t], "radius": t / 2, "fill": WHITE})
        if "r" in bars:
            shapes.append({"type": "roundedRect", "rect": [n - t, 0, t, n], "radius": t / 2, "fill": WHITE})
        if "l" in bars:
            shapes.append({"type": "roundedRect", "rect": [0, 0, t, n], "radius": t / 2, "fill": WHITE})
        s[name] = sprite(name, {"size": [n, n], "border": [t, t, t, t], "shapes": shapes})
    s["line"] = sprite("line", {"size": [3 * t, 3 * t], "border": [t, t, t, t], "shapes": [
        {"type": "roundedRect", "rect": [0, t, 3 * t, t], "radius": t / 2, "fill": WHITE}]})
    s["vline"] = sprite("vline", {"size": [3 * t, 3 * t], "border": [t, t, t, t], "shapes": [
        {"type": "roundedRect", "rect": [t, 0, t, 3 * t], "radius": t / 2, "fill": WHITE}]})
    # Match nodes: not reached, won or next, lost.
    s["node_open"] = sprite("node_open", {"size": [64, 64], "shapes": [
        {"type": "circle", "radius": 28, "fill": "#1a2133", "outline": {"color": "#7a8299", "width": 5}},
        {"type": "circle", "radius": 8, "fill": "#7a8299"}]})
    s["node_won"] = sprite("node_won", {"size": [64, 64], "shapes": [
        {"type": "glow", "radius": 32, "color": "#ffd23f90", "falloff": 1.4},
        {"type": "circle", "radius": 26, "fill": vgrad(64, "#fff1a8", "#f0a800"),
         "outline": {"color": "#7a4b00", "width": 4}},
        {"type": "polygon", "points": star_points(32, 32, 15, 7), "fill": WHITE}]})
    s["node_lost"] = sprite("node_lost", {"size": [64, 64], "shapes": [
        {"type": "circle", "radius": 24, "fill": "#2a3148", "outline": {"color": "#e8465c", "width": 4}},
        {"type": "capsule", "from": [25, 25], "to": [39, 39], "radius": 3.5, "fill": "#ff8a96"},
        {"type": "capsule", "from": [39, 25], "to": [25, 39], "radius": 3.5, "fill": "#ff8a96"}]})
    s["day_card"] = sprite("day_card", {"size": [96, 128], "border": [30, 30, 30, 30], "shapes": [
        {"type": "roundedRect", "rect": [0, 6, 96, 122], "radius": 24, "fill": "#00000060"},
        {"type": "roundedRect", "rect": [0, 0, 96, 120], "radius": 24, "fill": vgrad(120, "#ffffff", "#d4d8e4")}]})
    s["day_ring"] = sprite("day_ring", {"size": [96, 96], "border": [32, 32, 32, 32], "shapes": [
        {"type": "roundedRect", "radius": 26, "fill": None, "outline": {"color": WHITE, "width": 7}}]})
    s["ribbon"] = sprite("ribbon", {"size": [256, 64], "border": [40, 8, 40, 8], "shapes": [
        {"type": "polygon", "points": [[0, 0], [256, 0], [236, 32], [256, 64], [0, 64], [20, 32]],
         "fill": vgrad(64, "#ffd36b", "#ff8a1c"), "outline": {"color": "#7a3a00", "width": 3}}]})
    return s


# --- shared pieces ---

def background(sprite_path="Sprites/UI/splash_bg", shade="#0b0f1a80"):
    return [node("Background", stretch(0), image(sprite_path, raycast=True)),
            node("Shade", stretch(0), image("Sprites/UI/gradient_v", shade))]


def label(name, t, size, color=WHITE, bold=True, align="MiddleCenter", rect=None, **extra):
    return node(name, rect if rect else stretch(0), text(t, size, color, bold, align, **extra))


# The components that drive each notice badge; the main menu's generator places the badges.
BADGE_KINDS = {"wheel": {"type": "CasinoNotification"}, "tasks": {"type": "DailyTaskNotification"},
               "free_money": {"type": "FreeMoneyNotification", "GoldNotice": True, "DiamondNotice": True}}


def notice_badge(kind, rect, name="Notice"):
    """A pulsing notice badge of `kind` (a key of BADGE_KINDS) for a button's corner."""
    return node(name, rect, image("Sprites/UI/Modes/icon_notice", WHITE), dict(BADGE_KINDS[kind]),
                {"type": "NotificationEffect"})


def pill_button(name, rect, colour, caption, size=52, icon=None, children=(), active=True, caption_name="Label",
                keys=None):
    kids = []
    inset = (16, 18, 16, 10)
    if icon:
        kids.append(node("Icon", at((0, 0.5), (72, 4), (84, 84), (0.5, 0.5)), image(icon, preserveAspect=True)))
        inset = (124, 18, 24, 10)
    kids.append(node(caption_name, stretch(inset), text(caption, size, WHITE, True, shadow="#00000060")))
    return node(name, rect, image(BUTTON_SPRITE, colour, "Sliced", raycast=True), *button(),
                key_button(keys) if keys is not None else None, children=kids + list(children), active=active)


def round_button(name, rect, icon, colour=WHITE, keys=None):
    return node(name, rect, image(ROUND, WHITE, raycast=True), *button(), key_button(keys) if keys is not None else None,
                children=[node("Icon", stretch(22), image(icon, colour, preserveAspect=True))])


def header(title, s):
    """The strip along the top: Back (top-left), the title and the currency bar (top-right)."""
    return [
        node("HeaderShade", rt((0, 1), (1, 1), (0.5, 1), (0, 0), (0, 150)),
             image("Sprites/UI/gradient_v", "#05070dc0")),
        round_button("BackButton", at((0, 1), (40, -26), (104, 104), (0, 1)), s["icon_back"], keys=["backspace"]),
        node("Title", at((0, 1), (168, -30), (900, 96), (0, 1)),
             text(title, 60, WHITE, True, "MiddleLeft", outline="#0c1120", width=4)),
        {"name": "TopBar", "template": "UI/Widgets/TopBar"},
    ]


def popup_frame(name, fields, title, size, children, close=True, s=None):
    """A popup: a dimmed screen, a panel with its orange title bar and, optionally, a close button."""
    kids = [node("TitleBar", rt((0, 1), (1, 1), (0.5, 1), (0, 0), (0, 120)),
                 image(PANEL_SPRITE, ORANGE, "Sliced"), children=[
                     node("Title", stretch((120, 0, 120, 0)), text(title, 58, "#2b1600", True, shadow=None))])]
    if close:
        kids.append(round_button("BackButton", at((1, 1), (34, 34), (104, 104), (1, 1)), ICON_CLOSE, keys=["backspace"]))
    return node(name, stretch(0), fields, children=[
        node("Dim", stretch(0), image(color="#05070dd0", raycast=True)),
        node("Panel", at((0.5, 0.5), (0, 0), size), image(PANEL_SPRITE, PANEL, "Sliced", raycast=True),
             children=kids + children)])


def reward_icon(kind):
    return [ICON_GOLD, ICON_DIAMOND, ICON_FIGHTER, None][kind]


def amount_colour(kind):
    return "#ffd54a" if kind == GOLD_T else "#8fe6ff"


# --- the lucky wheel ---

def reward_item(name, rect, s, amount_size=48, card=False):
    """A CasinoRewardItem: one panel per reward type, the amount or the fighter's portrait."""
    def amount(i):
        return node("RewardAmount_%d" % i, at((0.5, 0), (0, 14 if card else 4), (200, 60), (0.5, 0)),
                    text("0", amount_size, WHITE, True, outline="#0c1120", width=4, shadow=None))

    def icon(i, sprite_path, size=100):
        size = size * 1.25 if card else size
        return node("RewardImage_%d" % i, at((0.5, 1), (0, -16 if card else -8), (size, size), (0.5, 1)),
                    image(sprite_path, preserveAspect=True))

    panels = [
        node("RewardType_0", stretch(0), children=[icon(0, ICON_GOLD), amount(0)]),
        node("RewardType_1", stretch(0), children=[icon(1, ICON_DIAMOND), amount(1)], active=False),
        node("RewardType_2", stretch(0), children=[
            node("Disc", at((0.5, 1), (0, -2), (128, 128), (0.5, 1)), image(s["slot_disc"]), children=[
                node("RewardImage_2", stretch(8), image(ICON_FIGHTER, preserveAspect=True))]),
            node("Caption", at((0.5, 0), (0, 4), (200, 44), (0.5, 0)),
                 text("HERO", 34, GOLD, True, outline="#0c1120", width=3, shadow=None))], active=False),
        node("RewardType_3", stretch(0), children=[
            icon(3, s["icon_noads"], 104),
            node("Caption", at((0.5, 0), (0, 4), (200, 44), (0.5, 0)),
                 text("NO ADS", 30, WHITE, True, outline="#0c1120", width=3, shadow=None))], active=False),
    ]
    base = ""
    fields = {"type": "CasinoRewardItem",
              "_RewardType": [base + "RewardType_%d" % i for i in range(4)],
              "RewardImage": [base + "RewardType_0/RewardImage_0", base + "RewardType_1/RewardImage_1",
                              base + "RewardType_2/Disc/RewardImage_2", base + "RewardType_3/RewardImage_3"],
              "RewardAmount": [base + "RewardType_0/RewardAmount_0", base + "RewardType_1/RewardAmount_1"]}
    comps = [fields]
    if card:
        comps.insert(0, image(s["bracket_card"], CARD, "Sliced"))
    return name, rect, comps, panels


def prefixed(paths, prefix):
    return [prefix + p for p in paths]


def casino_item(name, rect, s, prefix, **kw):
    """A reward item whose references start at the template root through `prefix`."""
    name, rect, comps, panels = reward_item(name, rect, s, **kw)
    fields = comps[-1]
    for key in ("_RewardType", "RewardImage", "RewardAmount"):
        fields[key] = prefixed(fields[key], prefix)
    return node(name, rect, *comps, children=panels)


def casino_fighters():
    """The spin-count fighters in price order (the order the wheel screen shows them in)."""
    table = asset("DataTable/ConfigFighter.json")["records"]
    casino = [r for r in table if r.get("price_type") == 5]
    return sorted(casino, key=lambda r: (r.get("unlock_price", 0), r["id"]))


def spin_panel(s):
    fighters = casino_fighters()
    n = max(1, len(fighters))
    bar_w, bar_x = 500, -10
    marks = []
    for i, f in enumerate(fighters):
        x = bar_x - bar_w / 2 + bar_w * (i + 1) / n
        marks.append(node("BonusChar_%d" % i, at((0.5, 0.5), (min(x, 250), 70), (104, 104)), children=[
            node("BonusCharColor_%d" % i, stretch(0), image(DISC, "#4a90d9")),
            node("Rim", stretch(-4), image(s["slot_disc"], "#ffffff60")),
            node("BonusCharImage_%d" % i, stretch(10), image(ICON_FIGHTER, preserveAspect=True)),
            node("Price", at((0.5, 0.5), (0, -126), (100, 44)), image(PILL_SPRITE, INK, "Sliced"),
                 children=[node("BonusCharIndex_%d" % i, stretch((6, 2, 6, 2)),
                                text(str(f.get("unlock_price", 0)), 32, GOLD, True, shadow=None))]),
            node("BonusCharClaimed_%d" % i, at((1, 0), (-8, 10), (50, 50), (0.5, 0.5)), image(s["icon_check"]),
                 active=False),
        ]))
    bar = node("Bar", at((0.5, 0.5), (bar_x, -4), (bar_w, 30)), children=[
        node("Back", stretch(0), image(BAR_BACK, WHITE, "Sliced")),
        node("BonusProgressFill", stretch(5), filled(BAR_FILL, "#ffb640", 0, amount=0.3)),
        node("Frame", stretch(0), image(BAR_FRAME, "#ffffffa0", "Sliced", fillCenter=False)),
    ])
    claim = pill_button("SpecialRewardClaimButton", at((1, 0), (-22, 20), (230, 90), (1, 0)), GREEN, "CLAIM",
                        42, keys=["c"], active=False)
    return node("SpinPanel", at((0.5, 0.5), (430, -250), (640, 380)),
                image(PANEL_SPRITE, "#161d30e8", "Sliced"), children=[
                    node("Rim", stretch(0), image(OUTLINE_SPRITE, "#ffffff30", "Sliced")),
                    node("Title", at((0, 1), (26, -14), (400, 44), (0, 1)),
                         text("SPIN REWARDS", 32, MUTED, True, "MiddleLeft", shadow=None)),
                    node("SpecialRewardProgressText", at((0, 0), (26, 22), (360, 90), (0, 0)),
                         text("SPIN 10 TIMES\nTO GET HERO", 32, WHITE, True, "MiddleLeft", shadow=None,
                              wrap=True)),
                    bar] + marks + [claim])


def casino_menu(s):
    wheel_at, radius = (-400, -50), 390
    items = []
    for i in range(8):
        a = math.radians(slot_angle(i))
        pos = (round(radius * 0.62 * math.cos(a), 1), round(radius * 0.62 * math.sin(a), 1))
        items.append(casino_item("RewardItem_%d" % i, at((0.5, 0.5), pos, (170, 170)), s,
                                 "Wheel/RotateObject/RewardItem_%d/" % i))
    wheel = node("Wheel", at((0.5, 0.5), wheel_at, (2 * radius, 2 * radius)), children=[
        node("Glow", stretch(-150), image(GLOW, "#ffd36b60")),
        node("Shadow", stretch(-40), image(s["wheel_shadow"])),
        # At rest on the middle of slot 0 before the first spin.
        dict(node("RotateObject", stretch(0), image(s["wheel"]), children=items),
             transform={"rotation": [0, 0, 22.5]}),
        node("Hub", at((0.5, 0.5), (0, 0), (170, 170)), image(s["wheel_hub"])),
        node("Pointer", at((0.5, 1), (0, 70), (110, 138), (0.5, 1)), image(s["wheel_pointer"])),
    ])
    right = (430, 0)

    def spin_caption(caption, icon, price_name, price):
        return [node("Caption", at((0.5, 0.5), (-70, 14), (260, 70)),
                     text(caption, 54, WHITE, True, shadow="#00000060")),
                node("Price", at((0.5, 0.5), (120, 14), (150, 70)), children=[
                    node("Icon", at((0, 0.5), (24, 0), (56, 56), (0.5, 0.5)), image(icon, preserveAspect=True)),
                    node(price_name, stretch((56, 0, 0, 0)), text(price, 48, WHITE, True, "MiddleLeft",
                                                                  shadow="#00000060"))])]

    free = node("FreeButton", at((0.5, 0.5), (right[0], 230), (600, 160)),
                image(BUTTON_SPRITE, GREEN, "Sliced", raycast=True), *button(), key_button(["return", "space"]),
                {"type": "TutorialButton"}, children=[
                    node("Glow", stretch(-36), image(GLOW, "#b8ffcf40")),
                    node("Label", stretch((20, 22, 20, 10)), text("FREE SPIN", 68, WHITE, True, shadow="#00000060"))])
    gold = node("SoftCurrencyButton", at((0.5, 0.5), (right[0], 230), (600, 160)),
                image(BUTTON_SPRITE, ORANGE, "Sliced", raycast=True), *button(), key_button(["return", "space"]),
                children=spin_caption("SPIN", ICON_GOLD, "SoftCurrencyPrice", "30") + [
                    node("FreeCountdown", at((0.5, 0), (0, 18), (560, 40), (0.5, 0)),
                         text("Free on 04:00:00", 30, "#fff1d0", True, shadow=None))], active=False)
    video = node("AdsButton", at((0.5, 0.5), (right[0] - 155, 50), (290, 140)),
                 image(BUTTON_SPRITE, VIDEO, "Sliced", raycast=True), *button(), key_button(["v"]), children=[
                     node("Icon", at((0, 0.5), (62, 4), (76, 58), (0.5, 0.5)), image(ICON_VIDEO, preserveAspect=True)),
                     node("Label", stretch((110, 18, 14, 10)), text("FREE\nSPIN", 38, WHITE, True, wrap=True,
                                                                    shadow="#00000060", lineSpacing=0.9))])
    ten = node("HardCurrencyButton", at((0.5, 0.5), (right[0] + 155, 50), (290, 140)),
               image(BUTTON_SPRITE, BLUE, "Sliced", raycast=True), *button(), key_button(["x"]), children=[
                   node("Caption", at((0.5, 1), (0, -12), (270, 56), (0.5, 1)),
                        text("SPIN x10", 44, WHITE, True, shadow="#00000060")),
                   node("Price", at((0.5, 0), (0, 18), (160, 54), (0.5, 0)), children=[
                       node("Icon", at((0, 0.5), (22, 0), (48, 48), (0.5, 0.5)), image(ICON_DIAMOND, preserveAspect=True)),
                       node("HardCurrencyPrice", stretch((52, 0, 0, 0)),
                            text("60", 42, WHITE, True, "MiddleLeft", shadow="#00000060"))])])
    fields = {
        "type": "CasinoMenu", "_UILayer": "Menu",
        "RewardItem": ["Wheel/RotateObject/RewardItem_%d" % i for i in range(8)],
        "RotateObject": "Wheel/RotateObject", "BackButton": "BackButton", "FreeButton": "Spins/FreeButton",
        "SoftCurrencyButton": "Spins/SoftCurrencyButton", "HardCurrencyButton": "Spins/HardCurrencyButton",
        "AdsButton": "Spins/AdsButton", "SoftCurrencyPrice": "Spins/SoftCurrencyButton/Price/SoftCurrencyPrice",
        "HardCurrencyPrice": "Spins/HardCurrencyButton/Price/HardCurrencyPrice",
        "FreeCountdown": "Spins/SoftCurrencyButton/FreeCountdown",
        "BonusCharColor": ["Spins/SpinPanel/BonusChar_%d/BonusCharColor_%d" % (i, i)
                           for i in range(len(casino_fighters()))],
        "BonusCharImage": ["Spins/SpinPanel/BonusChar_%d/BonusCharImage_%d" % (i, i)
                           for i in range(len(casino_fighters()))],
        "BonusCharClaimed": ["Spins/SpinPanel/BonusChar_%d/BonusCharClaimed_%d" % (i, i)
                             for i in range(len(casino_fighters()))],
        "BonusCharIndex": ["Spins/SpinPanel/BonusChar_%d/Price/BonusCharIndex_%d" % (i, i)
                           for i in range(len(casino_fighters()))],
        "SpecialRewardProgressText": "Spins/SpinPanel/SpecialRewardProgressText",
        "SpecialRewardClaimButton": "Spins/SpinPanel/SpecialRewardClaimButton",
        "BonusProgressFill": "Spins/SpinPanel/Bar/BonusProgressFill",
    }
    spins = node("Spins", stretch(0), children=[
        node("Tagline", at((0.5, 0.5), (right[0], 370), (700, 60)),
             text("Spin the wheel to win gold, diamonds and heroes!", 30, SOFT, True, shadow="#00000090")),
        free, gold, video, ten, spin_panel(s)])
    return node("CasinoMenu", stretch(0), fields, children=background() + [wheel, spins] + header("LUCKY WHEEL", s))


def ten_spin_popup(s):
    items = []
    for i in range(10):
        col, row = i % 5, i // 5
        pos = (-500 + col * 250, 150 - row * 260)
        items.append(casino_item("RewardObject_%d" % i, at((0.5, 0.5), pos, (220, 220)), s,
                                 "Panel/Results/RewardObject_%d/" % i, card=True))
    fields = {"type": "Casino10XSpinPopup", "_UILayer": "Popup", "ButtonNo": "Panel/ButtonNo",
              "ButtonYes": "Panel/ButtonYes",
              "RewardObject": ["Panel/Results/RewardObject_%d" % i for i in range(10)]}
    yes = node("ButtonYes", at((0.5, 0), (270, 40), (500, 130), (0.5, 0)),
               image(BUTTON_SPRITE, BLUE, "Sliced", raycast=True), *button(), key_button(["return", "space"]),
               children=[node("Caption", at((0.5, 0.5), (-70, 6), (260, 70)),
                              text("SPIN x10", 52, WHITE, True, shadow="#00000060")),
                         node("Price", at((0.5, 0.5), (150, 6), (140, 70)), children=[
                             node("Icon", at((0, 0.5), (22, 0), (50, 50), (0.5, 0.5)),
                                  image(ICON_DIAMOND, preserveAspect=True)),
                             node("Value", stretch((52, 0, 0, 0)),
                                  text("60", 44, WHITE, True, "MiddleLeft", shadow="#00000060"))])])
    no = pill_button("ButtonNo", at((0.5, 0), (-270, 40), (440, 130), (0.5, 0)), "#5a6688", "CLOSE", 52,
                     keys=["backspace"])
    return popup_frame("Casino10XSpinPopup", fields, "10 SPINS", (1400, 840), [
        node("Results", stretch(0), children=items), no, yes], close=False)


# --- daily tasks ---

def daily_task_popup(s):
    row = node("DailyTaskItemPrefab", at((0.5, 1), (0, 0), (1400, 150), (0.5, 1)),
               image(s["bracket_card"], CARD, "Sliced"), {
                   "type": "DailyTaskPopup_Item",
                   "TaskDescription": "Panel/TaskList/DailyTaskItemPrefab/TaskDescription",
                   "PriceText": "Panel/TaskList/DailyTaskItemPrefab/Reward/PriceText",
                   "PriceIcon": "Panel/TaskList/DailyTaskItemPrefab/Reward/PriceIcon",
                   "ProgressBar": "Panel/TaskList/DailyTaskItemPrefab/Progress/ProgressBar",
                   "ProgressText": "Panel/TaskList/DailyTaskItemPrefab/Progress/ProgressText",
                   "ClaimButton": "Panel/TaskList/DailyTaskItemPrefab/UnClaimObject/ClaimButton",
                   "ClaimedText": "Panel/TaskList/DailyTaskItemPrefab/ClaimedText",
                   "UnClaimObject": "Panel/TaskList/DailyTaskItemPrefab/UnClaimObject"}, children=[
                   node("TaskDescription", at((0, 1), (40, -20), (760, 56), (0, 1)),
                        text("Play 3 Versus battles", 40, WHITE, True, "MiddleLeft", shadow=None)),
                   node("Progress", at((0, 0), (40, 24), (640, 44), (0, 0)), children=[
                       node("Back", stretch(0), image(BAR_BACK, WHITE, "Sliced")),
                       node("ProgressBar", stretch(6), filled(BAR_FILL, GREEN, 0, amount=0.3)),
                       node("Frame", stretch(0), image(BAR_FRAME, "#ffffff80", "Sliced", fillCenter=False)),
                       node("ProgressText", stretch((0, 0, 0, 0)),
                            text("1/3", 30, WHITE, True, outline="#0c1120", width=3, shadow=None)),
                   ]),
                   node("Reward", at((1, 0.5), (-400, 0), (230, 100), (1, 0.5)), image(PILL_SPRITE, INK, "Sliced"),
                        children=[
                            node("PriceIcon", at((0, 0.5), (52, 0), (76, 76), (0.5, 0.5)),
                                 image(ICON_GOLD, preserveAspect=True)),
                            node("PriceText", stretch((96, 0, 16, 0)),
                                 text("300", 44, GOLD, True, "MiddleLeft", shadow=None))]),
                   node("UnClaimObject", at((1, 0.5), (-30, 0), (330, 110), (1, 0.5)), children=[
                       pill_button("ClaimButton", stretch(0), GREEN, "CLAIM", 48, keys=[])]),
                   node("ClaimedText", at((1, 0.5), (-30, 0), (330, 110), (1, 0.5)),
                        text("CLAIMED", 42, GREEN, True, "MiddleRight", shadow=None), children=[
                            node("Check", at((0, 0.5), (40, 0), (76, 76), (0.5, 0.5)), image(s["icon_check"]))],
                        active=False),
               ])
    tasks = node("TaskList", at((0.5, 1), (0, -150), (1400, 700), (0.5, 1)),
                 {"type": "VerticalLayoutGroup", "spacing": [0, 16], "childAlignment": "UpperCenter"},
                 children=[row])
    refresh = node("RefreshTasks", at((0.5, 0.5), (0, -190), (560, 140)),
                   image(BUTTON_SPRITE, VIDEO, "Sliced", raycast=True), *button(), key_button(["return", "space"]),
                   children=[
                       node("Icon", at((0, 0.5), (80, 4), (96, 72), (0.5, 0.5)), image(ICON_VIDEO, preserveAspect=True)),
                       node("Label", stretch((150, 18, 24, 10)), text("NEW TASKS", 52, WHITE, True, shadow="#00000060")),
                       node("Done", at((0.5, 1), (0, 430), (1200, 360), (0.5, 1)), children=[
                           node("Glow", at((0.5, 1), (0, 30), (360, 360), (0.5, 1)), image(GLOW, "#3ecf6e50")),
                           node("Check", at((0.5, 1), (0, -20), (170, 170), (0.5, 1)), image(s["icon_check"])),
                           node("Text", at((0.5, 0), (0, 20), (1200, 130), (0.5, 0)),
                                text("Every task is done for today!\nWatch a video to start them over.", 40, SOFT,
                                     True, wrap=True, shadow=None)),
                       ]),
                   ], active=False)
    fields = {"type": "DailyTaskPopup", "_UILayer": "Popup",
              "DailyTaskItemPrefab": "Panel/TaskList/DailyTaskItemPrefab", "RefreshTasks": "Panel/RefreshTasks",
              "BackButton": "Panel/BackButton"}
    return popup_frame("DailyTaskPopup", fields, "DAILY TASKS", (1560, 900), [tasks, refresh])


# --- daily login gift ---

def daily_gift_popup(s):
    gifts = asset("Config/ConfigDailyReward.json")["OriginReward"]
    per_row = 7
    days = []
    for i, g in enumerate(gifts):
        col, row = i % per_row, i // per_row
        pos = (-690 + col * 230, 170 - row * 300)
        fighter_day = g["_Type"] == FIGHTER_T
        base = "Panel/Days/DailyGift_%d/" % i

        def amount_panel(k, icon):
            return node("RewardType_%d" % k, stretch(0), children=[
                node("RewardImage_%d" % k, at((0.5, 0.5), (0, 6), (120, 120)), image(icon, preserveAspect=True)),
                node("RewardAmount_%d" % k, at((0.5, 0), (0, 16), (200, 56), (0.5, 0)),
                     text("x0", 44, WHITE, True, outline="#0c1120", width=3, shadow=None))], active=k == GOLD_T)

        panels = [
            amount_panel(GOLD_T, ICON_GOLD),
            amount_panel(DIAMOND_T, ICON_DIAMOND),
            node("RewardType_2", stretch(0), children=[
                node("Frame", at((0.5, 0.5), (0, 10), (140, 140)), image(s["avatar_back"], "#ffd36b", "Sliced"),
                     children=[node("RewardImage_2", stretch(6), image(ICON_FIGHTER, preserveAspect=True))]),
                node("Caption", at((0.5, 0), (0, 10), (200, 40), (0.5, 0)),
                     text("NEW HERO", 30, GOLD, True, outline="#0c1120", width=3, shadow=None))], active=False),
            node("RewardType_3", stretch(0), active=False),
        ]
        fade = node("ClaimedFade", stretch(0), image(s["fade"], WHITE, "Sliced"), children=[
            node("Check", at((0.5, 0.5), (0, -6), (110, 110)), image(s["icon_check"]))], active=False)
        claim_text = node("ClaimText", at((0.5, 1), (0, -10), (200, 50), (0.5, 1)),
                          text("DAY %d" % (i + 1), 36, MUTED, True, shadow=None))
        days.append(node("DailyGift_%d" % i, at((0.5, 0.5), pos, (210, 280)), {
            "type": "DailyGiftItem",
            "RewardType": [base + "Body/RewardType_%d" % k for k in range(4)],
            "RewardAmount": [base + "Body/RewardType_0/RewardAmount_0", base + "Body/RewardType_1/RewardAmount_1"],
            "RewardImage": [base + "Body/RewardType_0/RewardImage_0", base + "Body/RewardType_1/RewardImage_1",
                            base + "Body/RewardType_2/Frame/RewardImage_2"],
            "ClaimText": base + "ClaimText", "ClaimedFade": base + "ClaimedFade", "Background": base + "Background"},
            children=[node("Background", stretch(0),
                           image(s["bracket_card"], "#5a3fb0" if fighter_day else CARD, "Sliced")),
                      node("Rim", stretch(0), image(OUTLINE_SPRITE, GOLD if fighter_day else "#ffffff30", "Sliced")),
                      node("Body", at((0.5, 0), (0, 0), (210, 230), (0.5, 0)), children=panels),
                      fade, claim_text]))
    buttons = node("Buttons", at((0.5, 0), (0, 40), (1000, 130), (0.5, 0)),
                   {"type": "HorizontalLayoutGroup", "spacing": [60, 0], "childAlignment": "MiddleCenter"}, children=[
                       pill_button("ButtonClaim", at((0.5, 0.5), (0, 0), (420, 130)), GREEN, "CLAIM", 56,
                                   keys=["return", "space"]),
                       node("ButtonClaimAds", at((0.5, 0.5), (0, 0), (420, 130)),
                            image(BUTTON_SPRITE, VIDEO, "Sliced", raycast=True), *button(), key_button(["v"]),
                            children=[
                                node("Icon", at((0, 0.5), (76, 4), (90, 68), (0.5, 0.5)),
                                     image(ICON_VIDEO, preserveAspect=True)),
                                node("Label", stretch((140, 18, 20, 10)),
                                     text("CLAIM x2", 52, WHITE, True, shadow="#00000060"))])])
    fields = {"type": "DailyGiftPopup", "_UILayer": "Popup",
              "DailyGift": ["Panel/Days/DailyGift_%d" % i for i in range(len(gifts))],
              "ButtonClaim": "Panel/Buttons/ButtonClaim", "ButtonClaimAds": "Panel/Buttons/ButtonClaimAds",
              "NormalClaimTextColor": "#aab4cc", "CurrentClaimTextColor": "#ffd23f",
              "NormalClaimAmountTextColor": "#ffffff", "CurrentClaimAmountTextColor": "#ffd23f"}
    subtitle = node("Subtitle", at((0.5, 1), (0, -136), (1500, 50), (0.5, 1)),
                    text("Come back every day for a new gift!", 34, SOFT, True, shadow=None))
    return popup_frame("DailyGiftPopup", fields, "DAILY GIFT", (1720, 980),
                       [subtitle, node("Days", at((0.5, 0.5), (0, -22), (1700, 700)), children=days), buttons],
                       close=False)


# --- the tournament bracket ---

LINE = 12  # thickness of the bracket lines (the 9-slice border of their sprites)
TEAM_Y = [306 - i * 88 for i in range(8)]
COLUMNS = [560, 440, 320]  # distance from the middle of the round 0, quarter-final and semi-final nodes
CARD_EDGE = 632
FINAL = (0, -2)
CHAMPION = (0, 92)


def bracket_nodes():
    """Centres of every match node: round 0 (8), quarter-finals (4), semi-finals (2), the final."""
    def side(sign):
        r0 = [(sign * COLUMNS[0], (TEAM_Y[2 * p] + TEAM_Y[2 * p + 1]) / 2) for p in range(4)]
        qf = [(sign * COLUMNS[1], (r0[2 * q][1] + r0[2 * q + 1][1]) / 2) for q in range(2)]
        sf = [(sign * COLUMNS[2], (qf[0][1] + qf[1][1]) / 2)]
        return r0, qf, sf
    l0, lq, ls = side(-1)
    r0, rq, rs = side(1)
    return l0 + r0, lq + rq, ls + rs


def elbow(ax, ay, bx, by):
    """The rect (centre, size) and sprite of a line from A across to B's column, then to B."""
    t = LINE
    right = bx > ax
    x0, x1 = (ax, bx + t / 2) if right else (bx - t / 2, ax)
    if abs(ay - by) < 1:
        return ((x0 + x1) / 2, ay), (x1 - x0, 3 * t), "line"
    above = ay > by
    y0, y1 = (by, ay + t / 2) if above else (ay - t / 2, by)
    name = "elbow_" + ("t" if above else "b") + ("r" if right else "l")
    return ((x0 + x1) / 2, (y0 + y1) / 2), (x1 - x0, y1 - y0), name


def chain_object(name, centre, size, sprite_path, parent_centre, children, colour="#4a5470"):
    pos = (round(centre[0] - parent_centre[0], 2), round(centre[1] - parent_centre[1], 2))
    return node(name, at((0.5, 0.5), pos, (round(size[0], 2), round(size[1], 2))),
                image(sprite_path, colour, "Sliced"), children=children)


def status_icon(centre, parent_centre, s):
    pos = (round(centre[0] - parent_centre[0], 2), round(centre[1] - parent_centre[1], 2))
    return node("MatchStatusIcon", at((0.5, 0.5), pos, (58, 58)), image(s["node_open"]))


def bracket(s):
    r0, qf, sf = bracket_nodes()
    rounds = [r0, qf, sf, [FINAL]]
    names = ["R0_%d", "Quarter_%d", "Semi_%d"]
    paths = {"lines": [], "icons": [], "start": {}}

    def team_point(t):
        return (-CARD_EDGE if t < 8 else CARD_EDGE, TEAM_Y[t % 8])

    def connector(r, k, parent_centre, prefix):
        """The line leaving match k of round r towards the next round's node, with the lines that
        lead into the match below it and the match's node last (drawn over them)."""
        node_at = rounds[r][k]
        c, size, spr = elbow(*node_at, *rounds[r + 1][k // 2])
        me = prefix + names[r] % k
        kids = []
        for sub in (2 * k, 2 * k + 1):
            if r == 0:
                ac, asize, aspr = elbow(*team_point(sub), *node_at)
                kids.append(chain_object("StartLine_%d" % sub, ac, asize, s[aspr], c, []))
                paths["start"][sub] = me + "/StartLine_%d" % sub
                paths["lines"].append(me + "/StartLine_%d" % sub)
            else:
                kids.append(connector(r - 1, sub, c, me + "/"))
        kids.append(status_icon(node_at, c, s))
        paths["icons"].append(me + "/MatchStatusIcon")
        paths["lines"].append(me)
        return chain_object(names[r] % k, c, size, s[spr], parent_centre, kids)

    final_c = (FINAL[0], (FINAL[1] + CHAMPION[1]) / 2)
    final_size = (3 * LINE, CHAMPION[1] - FINAL[1])
    prefix = "Bracket/ChampionNode/FinalLine/"
    final = chain_object("FinalLine", final_c, final_size, s["vline"], CHAMPION,
                         [connector(2, 0, final_c, prefix), connector(2, 1, final_c, prefix),
                          status_icon(FINAL, final_c, s)])
    paths["icons"].append(prefix + "MatchStatusIcon")
    paths["lines"].append("Bracket/ChampionNode/FinalLine")
    champion = node("ChampionNode", at((0.5, 0.5), CHAMPION, (76, 76)), image(s["node_open"]), children=[final])
    paths["icons"].append("Bracket/ChampionNode")
    return node("Bracket", stretch(0), children=[champion]), paths


def team_item(t, start_line, s):
    left = t < 8
    x = -770 if left else 770
    y = TEAM_Y[t % 8]
    base = "Teams/Team_%d/" % t
    sign = 1 if left else -1

    def slot(k):
        sx = sign * (-122 + 108 * k)
        return node("AvatarSlot_%d" % k, at((0.5, 0.5), (sx, 0), (104, 104)), children=[
            node("AvatarBackground_%d" % k, stretch(0), image(s["avatar_back"], "#4a90d9", "Sliced"), children=[
                node("Clip", stretch(4), {"type": "RectMask"}, children=[
                    node("FighterAvatar_%d" % k, at((0.5, 0.5), (0, 0), (102, 102)), image(ICON_FIGHTER))])]),
            node("LostImage_%d" % k, at((1, 0), (-14, 14), (46, 46), (0.5, 0.5)), image(s["icon_cross"]), active=False)])

    player = t == 0
    kids = [node("ItemBG", stretch(0), image(s["bracket_card"], "#2f6fd0" if player else CARD, "Sliced")),
            slot(0), slot(1),
            node("FighterName", at((0.5, 0.5), (sign * 108, -2), (140, 60)),
                 text("", 32, WHITE, True, "MiddleLeft" if left else "MiddleRight", shadow=None))]
    if player:
        kids.append(node("You", at((0.5, 1), (sign * 108, 18), (100, 40), (0.5, 1)), image(PILL_SPRITE, GOLD, "Sliced"),
                         children=[node("Label", stretch(0), text("YOU", 26, "#2b1600", True, shadow=None))]))
    return node("Team_%d" % t, at((0.5, 0.5), (x, y), (360, 108)), {
        "type": "TournamentCharacterItem", "ItemBG": base + "ItemBG",
        "AvatarBackground": [base + "AvatarSlot_%d/AvatarBackground_%d" % (k, k) for k in range(2)],
        "FighterAvatar": [base + "AvatarSlot_%d/AvatarBackground_%d/Clip/FighterAvatar_%d" % (k, k, k)
                          for k in range(2)],
        "LostImage": [base + "AvatarSlot_%d/LostImage_%d" % (k, k) for k in range(2)],
        "FighterName": base + "FighterName", "StartLine": start_line}, children=kids, scale=(0.78, 0.78))


def tournament_menu(s):
    tree, paths = bracket(s)
    teams = node("Teams", stretch(0), children=[team_item(t, paths["start"][t], s) for t in range(16)])
    labels = [node("FinalLabel", at((0.5, 0.5), (0, -56), (200, 40)), text("FINAL", 30, GOLD, True, shadow=None))]
    champion = node("ChampionPanel", at((0.5, 0.5), (0, -190), (320, 190)), children=[
        node("Caption", at((0.5, 1), (0, 0), (320, 44), (0.5, 1)),
             text("CHAMPION", 32, GOLD, True, outline="#3a1a00", width=3, shadow=None))] + [
        node("ChampionSlot_%d" % i, at((0.5, 0), (-62 + 124 * i, 0), (116, 116), (0.5, 0)), children=[
            node("ChampionBackgroundAvatar_%d" % i, stretch(0), image(s["avatar_back"], "#4a90d9", "Sliced"),
                 children=[node("Clip", stretch(4), {"type": "RectMask"}, children=[
                     node("ChampionAvatar_%d" % i, at((0.5, 0.5), (0, 0), (102, 102)), image(ICON_FIGHTER))])])])
        for i in range(2)], active=False)
    cup = node("GoldCup", at((0.5, 0.5), (0, 230), (250, 250)), image(s["icon_cup"], "#4a5470"))
    buttons = [
        pill_button("BackButton", at((0.5, 0), (-250, 34), (400, 124), (0.5, 0)), "#5a6688", "BACK", 52,
                    keys=["backspace"]),
        pill_button("NextButton", at((0.5, 0), (250, 34), (460, 124), (0.5, 0)), GREEN, "NEXT MATCH", 50,
                    keys=["return", "space"]),
        pill_button("ClaimButton", at((0.5, 0), (250, 34), (460, 124), (0.5, 0)), ORANGE, "CLAIM CUP", 52,
                    keys=["return", "space"], active=False),
        pill_button("QuitButton", at((0.5, 0), (0, 34), (460, 124), (0.5, 0)), RED, "QUIT", 52,
                    keys=["return", "space"], active=False),
    ]
    fields = {"type": "TournamentMenu", "_UILayer": "Menu", "FighterItems": ["Teams/Team_%d" % t for t in range(16)],
              "ProgressLine": paths["lines"], "MatchStatusIcon": paths["icons"], "BackButton": "BackButton",
              "NextButton": "NextButton", "ClaimButton": "ClaimButton", "QuitButton": "QuitButton",
              "GoldCup": "GoldCup",
              "ChampionBackgroundAvatar": ["ChampionPanel/ChampionSlot_%d/ChampionBackgroundAvatar_%d" % (i, i)
                                           for i in range(2)],
              "ChampionAvatar": ["ChampionPanel/ChampionSlot_%d/ChampionBackgroundAvatar_%d/Clip/ChampionAvatar_%d"
                                 % (i, i, i) for i in range(2)]}
    title = node("Title", at((0.5, 1), (0, -24), (900, 90), (0.5, 1)),
                 text("TOURNAMENT", 64, WHITE, True, outline=INK, width=4))
    return node("TournamentMenu", stretch(0), fields,
                children=background() + [title, cup, tree, teams, champion] + labels + buttons)


def main():
    s = make_sprites()
    write("UI/CasinoMenu.json", casino_menu(s))
    write("UI/Popup/Casino10XSpinPopup.json", ten_spin_popup(s))
    write("UI/Popup/DailyTaskPopup.json", daily_task_popup(s))
    write("UI/Popup/DailyGiftPopup.json", daily_gift_popup(s))
    write("UI/TournamentMenu.json", tournament_menu(s))


if __name__ == "__main__":
    main()
