#!/usr/bin/env python3
"""Writes the menu screens of the road into a battle under assets/: the main menu ("UI/MainMenu"),
the game-mode menu ("UI/GameModeMenu"), the fighter choice ("UI/ChooseFighter"), the pre-battle
screen ("UI/PreBattle"), the story map ("UI/StoryModeMenu", laid out from the story chain in
"Config/ConfigStoryMode" and the stages of "DataTable/ConfigBattleMap"), with their sprites under
"Sprites/UI/Menus/". Run from the
repository root after the story chain or the stages change; the JSON it writes is committed.

Layout units are canvas units of the 1080-high reference canvas (y up); the width runs from 1920
(16:9) to 2400 (20:9), so everything hangs from a screen edge or corner.
"""
import json
import math
import os

import make_battle_screens as ui
from make_battle_screens import at, button, filled, image, node, rt, stretch, text, vgrad
from make_result_screens import star_points
from make_mode_screens import header, key_button, notice_badge, pill_button, round_button

WHITE = "#ffffff"
INK = "#0c1120"
PANEL = "#263049"
PANEL_DARK = "#161d30"
ORANGE = "#ff9f1c"
GREEN = "#3ecf6e"
BLUE = "#3f8cff"
RED = "#ff6b6b"
PURPLE = "#a05cff"
GOLD = "#ffcf4a"
MUTED = "#aab4cc"
SOFT = "#e8ecf5"

# The sprites every screen shares.
from make_mode_screens import (BAR_BACK, BAR_FILL, BAR_FRAME, BUTTON_SPRITE, DISC, GLOW, ICON_DIAMOND,  # noqa: E402
                               ICON_FIGHTER, ICON_GOLD, OUTLINE_SPRITE, PANEL_SPRITE, PILL_SPRITE, ROUND)
from make_mode_screens import ICON_VIDEO as ICON_ADS  # noqa: E402


def asset(path):
    with open(os.path.join(ui.ROOT, path)) as f:
        return json.load(f)


def sprite(name, recipe):
    ui.write("Sprites/UI/Menus/%s.sprite.json" % name, recipe)
    return "Sprites/UI/Menus/" + name


def wedge(cx, cy, r, a0, a1, steps=6):
    pts = [[cx, cy]]
    for k in range(steps + 1):
        a = math.radians(a0 + (a1 - a0) * k / steps)
        pts.append([round(cx + r * math.cos(a), 2), round(cy + r * math.sin(a), 2)])
    return pts


def gear(cx, cy, outer, inner, teeth=8):
    pts = []
    for i in range(teeth * 4):
        a = math.radians(i * 360 / (teeth * 4) - 90)
        r = outer if i % 4 in (1, 2) else inner
        pts.append([round(cx + r * math.cos(a), 2), round(cy + r * math.sin(a), 2)])
    return pts


# --- sprites ---

def make_sprites():
    s = {}
    outline = {"color": "#0c1120", "width": 3}
    s["icon_back"] = sprite("icon_back", {"size": [96, 96], "shapes": [
        {"type": "polygon", "points": [[18, 48], [50, 18], [50, 36], [80, 36], [80, 60], [50, 60], [50, 78]],
         "fill": WHITE}]})
    s["icon_play"] = sprite("icon_play", {"size": [96, 96], "shapes": [
        {"type": "polygon", "points": [[26, 14], [84, 48], [26, 82]], "fill": WHITE}]})
    s["icon_shop"] = sprite("icon_shop", {"size": [128, 128], "shapes": [
        {"type": "ring", "center": [64, 46], "radius": 24, "width": 8, "fill": "#7a4b00"},
        {"type": "roundedRect", "rect": [20, 44, 88, 72], "radius": 14, "fill": vgrad(116, "#ffb640", "#ff7a1c"),
         "outline": {"color": "#7a3a00", "width": 4}},
        {"type": "circle", "center": [46, 62], "radius": 6, "fill": "#7a3a00"},
        {"type": "circle", "center": [82, 62], "radius": 6, "fill": "#7a3a00"}]})
    tasks = [{"type": "roundedRect", "rect": [22, 14, 84, 104], "radius": 12, "fill": "#f4f6fb",
              "outline": {"color": "#3b4566", "width": 4}},
             {"type": "roundedRect", "rect": [44, 6, 40, 18], "radius": 7, "fill": "#3b4566"}]
    for k in range(3):
        y = 44 + k * 24
        tasks += [{"type": "capsule", "from": [36, y], "to": [44, y + 6], "radius": 3.5, "fill": GREEN},
                  {"type": "capsule", "from": [44, y + 6], "to": [54, y - 6], "radius": 3.5, "fill": GREEN},
                  {"type": "capsule", "from": [64, y], "to": [92, y], "radius": 4, "fill": "#9aa4bf"}]
    s["icon_tasks"] = sprite("icon_tasks", {"size": [128, 128], "shapes": tasks})
    colours = ["#ff5468", "#ffcf4a", "#3fb2ff", "#3ecf6e", "#a05cff", "#ff9f1c", "#19c2b0", "#ff4f9a"]
    wheel = [{"type": "circle", "center": [64, 64], "radius": 58, "fill": "#3a2400"}]
    for i, c in enumerate(colours):
        wheel.append({"type": "polygon", "points": wedge(64, 64, 52, i * 45, (i + 1) * 45), "fill": c})
    wheel += [{"type": "ring", "center": [64, 64], "radius": 58, "width": 6, "fill": GOLD},
              {"type": "circle", "center": [64, 64], "radius": 12, "fill": GOLD, "outline": {"color": "#7a4b00", "width": 3}},
              {"type": "triangle", "points": [[52, 0], [76, 0], [64, 20]], "fill": WHITE,
               "outline": {"color": "#3a2400", "width": 3}}]
    s["icon_wheel"] = sprite("icon_wheel", {"size": [128, 128], "shapes": wheel})
    s["icon_gear"] = sprite("icon_gear", {"size": [128, 128], "shapes": [
        {"type": "polygon", "points": gear(64, 64, 56, 44), "fill": "#c9d2e6", "outline": {"color": "#3b4566", "width": 4}},
        {"type": "circle", "center": [64, 64], "radius": 18, "fill": "#3b4566"}]})
    s["icon_noads"] = sprite("icon_noads", {"size": [128, 128], "shapes": [
        {"type": "roundedRect", "rect": [14, 26, 100, 72], "radius": 12, "fill": "#f4f6fb",
         "outline": {"color": "#3b4566", "width": 4}},
        {"type": "polygon", "points": [[54, 44], [80, 62], [54, 80]], "fill": "#3b4566"},
        {"type": "ring", "center": [64, 62], "radius": 52, "width": 10, "fill": "#ff4a3d"},
        {"type": "capsule", "from": [28, 98], "to": [100, 26], "radius": 5, "fill": "#ff4a3d"}]})
    s["icon_cup"] = sprite("icon_cup", {"size": [128, 128], "shapes": [
        {"type": "ring", "center": [30, 46], "radius": 16, "width": 7, "fill": "#e59a00"},
        {"type": "ring", "center": [98, 46], "radius": 16, "width": 7, "fill": "#e59a00"},
        {"type": "polygon", "points": [[28, 18], [100, 18], [94, 60], [74, 80], [54, 80], [34, 60]],
         "fill": vgrad(80, "#fff1a8", "#e59a00"), "outline": {"color": "#a86a00", "width": 4}},
        {"type": "rect", "rect": [56, 78, 16, 18], "fill": "#c98500"},
        {"type": "roundedRect", "rect": [36, 96, 56, 18], "radius": 5, "fill": "#a86a00"}]})
    s["icon_lock"] = sprite("icon_lock", {"size": [96, 96], "shapes": [
        {"type": "ring", "center": [48, 40], "radius": 22, "width": 9, "fill": "#c9d2e6"},
        {"type": "roundedRect", "rect": [18, 42, 60, 46], "radius": 10, "fill": vgrad(88, "#ffd36b", "#e59a00"),
         "outline": {"color": "#7a4b00", "width": 3}},
        {"type": "circle", "center": [48, 62], "radius": 7, "fill": "#7a4b00"}]})
    s["icon_cart"] = sprite("icon_cart", {"size": [128, 128], "shapes": [
        {"type": "capsule", "from": [12, 26], "to": [30, 26], "radius": 5, "fill": WHITE},
        {"type": "polygon", "points": [[28, 26], [112, 36], [100, 78], [40, 78]], "fill": "#f4f6fb",
         "outline": {"color": "#3b4566", "width": 4}},
        {"type": "circle", "center": [48, 98], "radius": 10, "fill": WHITE, "outline": {"color": "#3b4566", "width": 3}},
        {"type": "circle", "center": [92, 98], "radius": 10, "fill": WHITE, "outline": {"color": "#3b4566", "width": 3}}]})
    s["icon_star"] = sprite("icon_star", {"size": [96, 96], "shapes": [
        {"type": "polygon", "points": star_points(48, 52, 44, 20), "fill": "#00000050"},
        {"type": "polygon", "points": star_points(48, 48, 44, 20), "fill": vgrad(96, "#fff1a8", "#ffb400"),
         "outline": {"color": "#a86a00", "width": 3}}]})
    s["icon_notice"] = sprite("icon_notice", {"size": [64, 64], "shapes": [
        {"type": "circle", "radius": 30, "fill": "#ff4a3d", "outline": {"color": WHITE, "width": 4}},
        {"type": "capsule", "from": [32, 16], "to": [32, 36], "radius": 5, "fill": WHITE},
        {"type": "circle", "center": [32, 47], "radius": 5, "fill": WHITE}]})
    s["icon_book"] = sprite("icon_book", {"size": [128, 128], "shapes": [
        {"type": "polygon", "points": [[64, 30], [14, 18], [14, 100], [64, 112]], "fill": "#f4f6fb",
         "outline": {"color": "#3b4566", "width": 4}},
        {"type": "polygon", "points": [[64, 30], [114, 18], [114, 100], [64, 112]], "fill": "#e1e6f2",
         "outline": {"color": "#3b4566", "width": 4}},
        {"type": "capsule", "from": [26, 44], "to": [52, 50], "radius": 3, "fill": "#9aa4bf"},
        {"type": "capsule", "from": [26, 62], "to": [52, 68], "radius": 3, "fill": "#9aa4bf"},
        {"type": "capsule", "from": [76, 50], "to": [102, 44], "radius": 3, "fill": "#9aa4bf"},
        {"type": "capsule", "from": [76, 68], "to": [102, 62], "radius": 3, "fill": "#9aa4bf"}]})
    blade = lambda a, b, c: [
        {"type": "capsule", "from": a, "to": b, "radius": 7, "fill": "#e8ecf5", "outline": {"color": "#3b4566", "width": 3}},
        {"type": "capsule", "from": [b[0] + (c[0] - b[0]) * 0.2, b[1] + (c[1] - b[1]) * 0.2],
         "to": c, "radius": 7, "fill": "#7a4b00"}]
    s["icon_versus"] = sprite("icon_versus", {"size": [128, 128], "shapes":
        blade([22, 20], [88, 86], [106, 104]) + blade([106, 20], [40, 86], [22, 104]) + [
            {"type": "capsule", "from": [72, 96], "to": [100, 68], "radius": 5, "fill": "#c98500"},
            {"type": "capsule", "from": [56, 96], "to": [28, 68], "radius": 5, "fill": "#c98500"}]})
    s["icon_survival"] = sprite("icon_survival", {"size": [128, 128], "shapes": [
        {"type": "polygon", "points": [[64, 8], [92, 44], [104, 76], [92, 106], [64, 120], [36, 106], [24, 76],
                                       [40, 50], [50, 66], [56, 34]],
         "fill": vgrad(120, "#ffd36b", "#ff4a3d"), "outline": {"color": "#8a1e00", "width": 4}},
        {"type": "polygon", "points": [[64, 58], [80, 80], [76, 104], [64, 110], [52, 104], [48, 84]],
         "fill": "#fff1a8"}]})
    s["icon_training"] = sprite("icon_training", {"size": [128, 128], "shapes": [
        {"type": "circle", "radius": 56, "fill": "#ff5468", "outline": {"color": "#3b4566", "width": 4}},
        {"type": "circle", "radius": 40, "fill": WHITE},
        {"type": "circle", "radius": 25, "fill": "#ff5468"},
        {"type": "circle", "radius": 10, "fill": WHITE}]})
    s["mode_off"] = sprite("mode_off", {"size": [96, 96], "border": [34, 34, 34, 34], "shapes": [
        {"type": "roundedRect", "rect": [0, 6, 96, 90], "radius": 26, "fill": "#00000060"},
        {"type": "roundedRect", "rect": [0, 0, 96, 88], "radius": 26, "fill": vgrad(88, "#34405f", "#222a42"),
         "outline": {"color": "#ffffff30", "width": 3}}]})
    s["mode_on"] = sprite("mode_on", {"size": [96, 96], "border": [34, 34, 34, 34], "shapes": [
        {"type": "roundedRect", "rect": [0, 6, 96, 90], "radius": 26, "fill": "#00000060"},
        {"type": "roundedRect", "rect": [0, 0, 96, 88], "radius": 26, "fill": vgrad(88, "#ffc14d", "#ff8a1c"),
         "outline": {"color": "#fff3c0", "width": 4}}]})
    s["cell_border"] = sprite("cell_border", {"size": [96, 96], "border": [32, 32, 32, 32], "shapes": [
        {"type": "roundedRect", "radius": 26, "fill": None, "outline": {"color": WHITE, "width": 7}}]})
    s["cell_back"] = sprite("cell_back", {"size": [96, 96], "border": [32, 32, 32, 32], "shapes": [
        {"type": "roundedRect", "radius": 26, "fill": {"type": "radial", "center": [48, 30], "radius": 90,
                                                       "stops": [[0, "#ffffff"], [1, "#8c8c8c"]]}}]})
    s["badge"] = sprite("badge", {"size": [64, 64], "border": [30, 30, 30, 30], "shapes": [
        {"type": "roundedRect", "radius": 30, "fill": "#0c1120d0", "outline": {"color": "#ffffff60", "width": 3}}]})
    s["ribbon"] = sprite("ribbon", {"size": [160, 64], "shapes": [
        {"type": "polygon", "points": [[0, 0], [160, 0], [142, 32], [160, 64], [0, 64]],
         "fill": vgrad(64, "#c77dff", "#7a3fff"), "outline": {"color": "#f0dcff", "width": 3}}]})
    s["vs_back"] = sprite("vs_back", {"size": [256, 256], "shapes": [
        {"type": "glow", "radius": 128, "color": "#ffd36bd0", "falloff": 1.3},
        {"type": "polygon", "points": star_points(128, 128, 112, 70, 12), "fill": "#ffcf4a",
         "outline": {"color": "#7a3a00", "width": 5}},
        {"type": "circle", "radius": 72, "fill": vgrad(256, "#ff8a1c", "#d8361e"), "outline": {"color": "#fff3c0", "width": 5}}]})
    s["team_p1"] = sprite("team_p1", {"size": [256, 256], "shapes": [
        {"type": "rect", "fill": {"type": "linear", "from": [0, 0], "to": [256, 256],
                                  "stops": [[0, "#1b3566"], [1, "#3f7fd0"]]}}]})
    s["team_p2"] = sprite("team_p2", {"size": [256, 256], "shapes": [
        {"type": "rect", "fill": {"type": "linear", "from": [0, 0], "to": [256, 256],
                                  "stops": [[0, "#d0504f"], [1, "#66202a"]]}}]})
    s["map_node"] = sprite("map_node", {"size": [128, 128], "shapes": [
        {"type": "circle", "center": [64, 70], "radius": 56, "fill": "#00000070"},
        {"type": "circle", "center": [64, 62], "radius": 56, "fill": vgrad(128, "#7fd4ff", "#2f7fe0"),
         "outline": {"color": WHITE, "width": 6}},
        {"type": "ring", "center": [64, 62], "radius": 42, "width": 3, "fill": "#ffffff60"}]})
    s["map_boss"] = sprite("map_boss", {"size": [192, 192], "shapes": [
        {"type": "polygon", "points": star_points(96, 102, 92, 70, 10), "fill": "#00000070"},
        {"type": "polygon", "points": star_points(96, 94, 92, 70, 10), "fill": vgrad(192, "#ff8a5c", "#c0282e"),
         "outline": {"color": "#ffe3a0", "width": 5}},
        {"type": "circle", "center": [96, 94], "radius": 60, "fill": "#2b0c12", "outline": {"color": "#ffe3a0", "width": 4}}]})
    s["map_dot"] = sprite("map_dot", {"size": [32, 32], "shapes": [
        {"type": "circle", "center": [16, 18], "radius": 12, "fill": "#00000060"},
        {"type": "circle", "center": [16, 15], "radius": 12, "fill": "#ffd36b"}]})
    s["map_marker"] = sprite("map_marker", {"size": [96, 128], "pivot": [0.5, 0], "shapes": [
        {"type": "glow", "center": [48, 98], "radius": 30, "color": "#ffffff80", "falloff": 1.5},
        {"type": "polygon", "points": [[48, 124], [12, 50], [84, 50]], "fill": "#ff4a3d"},
        {"type": "circle", "center": [48, 46], "radius": 38, "fill": "#ff4a3d", "outline": {"color": WHITE, "width": 5}},
        {"type": "circle", "center": [48, 46], "radius": 14, "fill": WHITE}]})
    s["fog"] = sprite("fog", {"size": [64, 256], "shapes": [
        {"type": "rect", "fill": vgrad(256, "#242c44", "#10141f")}]})
    s["promo_back"] = sprite("promo_back", {"size": [256, 256], "shapes": [
        {"type": "polygon", "points": star_points(128, 128, 126, 100, 14), "fill": "#ffcf4a50"},
        {"type": "circle", "center": [128, 136], "radius": 100, "fill": "#00000060"},
        {"type": "circle", "center": [128, 128], "radius": 100,
         "fill": {"type": "radial", "center": [110, 96], "radius": 150, "stops": [[0, "#ffe27a"], [1, "#ff7a1c"]]},
         "outline": {"color": "#fff3c0", "width": 6}},
        {"type": "ring", "center": [128, 128], "radius": 84, "width": 3, "fill": "#ffffff50"}]})
    s["banner_back"] = sprite("banner_back", {"size": [128, 128], "border": [44, 44, 44, 44], "shapes": [
        {"type": "roundedRect", "rect": [0, 8, 128, 120], "radius": 34, "fill": "#00000060"},
        {"type": "roundedRect", "rect": [0, 0, 128, 120], "radius": 34,
         "fill": {"type": "linear", "from": [0, 0], "to": [128, 120], "stops": [[0, "#7a3fff"], [1, "#2f6fe0"]]},
         "outline": {"color": "#d9ccff", "width": 4}}]})
    s["percent_tag"] = sprite("percent_tag", {"size": [128, 128], "shapes": [
        {"type": "polygon", "points": star_points(64, 64, 62, 50, 12), "fill": vgrad(128, "#ff6b6b", "#d8261e"),
         "outline": {"color": WHITE, "width": 4}}]})
    return s


# Map sections: sky and land colours, and the shape of the hills.
SECTIONS = [
    ("Green Hills", "#9fe3ff", "#e4f7ff", "#5fcf6a", "#2f9a4a", 1),
    ("Sun Dunes", "#ffc27a", "#ffe9c4", "#f0b45a", "#c07a2a", 2),
    ("Frost Peaks", "#b8d4ff", "#f2f7ff", "#e8f0ff", "#8aa6d6", 3),
    ("Ember Wastes", "#ff8a5c", "#ffd0a0", "#8a3a2a", "#4a1a14", 4),
    ("Star Reach", "#5a4ab0", "#b0a0ff", "#3a3070", "#1e1840", 5),
]


def decor(kind, x, y, k):
    """One piece of scenery standing at (x, y) on the near land, k its size."""
    if kind == 1:  # a round tree
        return [{"type": "capsule", "from": [x, y], "to": [x, y - 22 * k], "radius": 4 * k, "fill": "#6a4a2a"},
                {"type": "circle", "center": [x, y - 34 * k], "radius": 18 * k, "fill": "#2f8a3e"},
                {"type": "circle", "center": [x - 6 * k, y - 40 * k], "radius": 8 * k, "fill": "#4fb65a"}]
    if kind == 2:  # a cactus
        return [{"type": "capsule", "from": [x, y], "to": [x, y - 40 * k], "radius": 6 * k, "fill": "#3f9a4a"},
                {"type": "capsule", "from": [x - 12 * k, y - 18 * k], "to": [x - 12 * k, y - 30 * k], "radius": 4 * k,
                 "fill": "#3f9a4a"},
                {"type": "capsule", "from": [x - 12 * k, y - 18 * k], "to": [x, y - 18 * k], "radius": 4 * k,
                 "fill": "#3f9a4a"}]
    if kind == 3:  # a snowy pine
        return [{"type": "triangle", "points": [[x - 16 * k, y], [x + 16 * k, y], [x, y - 46 * k]], "fill": "#3a6a8a"},
                {"type": "triangle", "points": [[x - 8 * k, y - 26 * k], [x + 8 * k, y - 26 * k], [x, y - 46 * k]],
                 "fill": "#ffffff"}]
    if kind == 4:  # a lava pool
        return [{"type": "glow", "center": [x, y - 4 * k], "radius": 40 * k, "color": "#ff7a1a80", "falloff": 1.6},
                {"type": "roundedRect", "rect": [x - 26 * k, y - 10 * k, 52 * k, 14 * k], "radius": 7 * k,
                 "fill": "#ffb040"}]
    return [{"type": "polygon", "points": star_points(x, y - 60 * k, 9 * k, 4 * k), "fill": "#fff3c0"}]


def section_sprite(i, sky_top, sky_bottom, land, land_dark, seed):
    w, h = 720, 480
    shapes = [{"type": "rect", "fill": vgrad(h, sky_top, sky_bottom)}]
    # Far ridge, near hills, clouds, and scenery on the near land.
    far = [[0, h]]
    for k in range(13):
        x = k * w / 12
        far.append([round(x, 1), round(h * (0.46 + 0.08 * math.sin(k * 1.7 + seed)), 1)])
    far.append([w, h])
    shapes.append({"type": "polygon", "points": far, "fill": land_dark})
    near = [[0, h]]
    for k in range(13):
        x = k * w / 12
        near.append([round(x, 1), round(h * (0.62 + 0.06 * math.sin(k * 1.1 + seed * 2)), 1)])
    near.append([w, h])
    shapes.append({"type": "polygon", "points": near, "fill": land})
    for k in range(5):
        x = (k * 173 + seed * 61) % w
        y = 40 + (k * 37 + seed * 13) % 90
        shapes.append({"type": "capsule", "from": [x, y], "to": [x + 70, y], "radius": 14, "fill": "#ffffffa0"})
    for k in range(9):
        x = round(30 + (k * 83 + seed * 29) % (w - 60), 1)
        y = round(h * (0.84 + 0.12 * ((k * 37 + seed * 11) % 10) / 10), 1)
        shapes += decor(seed, x, y, 0.45 + 0.25 * ((k * 7 + seed) % 5) / 4)
    return sprite("section_%d" % i, {"size": [w, h], "shapes": shapes})


STAGE_LOOKS = {
    "cliffs": ("#ff9a6a", "#ffe0b0", "#7a4a8a", "#4a2a5a", "#fff3c0"),
    "valley": ("#5a1a14", "#ff7a3c", "#3a1a14", "#1a0c0a", "#ffb060"),
    "temple": ("#6ab8ff", "#e4f4ff", "#8aa0c8", "#5a6a9a", "#ffffff"),
    "harbor": ("#0c1430", "#2a4a80", "#1a2440", "#0a1020", "#e8f0ff"),
}


def stage_sprite(prefab):
    top, bottom, ridge, near, light = STAGE_LOOKS.get(prefab, STAGE_LOOKS["cliffs"])
    w, h = 512, 256
    shapes = [{"type": "rect", "fill": vgrad(h, top, bottom)},
              {"type": "glow", "center": [380, 80], "radius": 74, "color": light + "c0", "falloff": 1.6},
              {"type": "circle", "center": [380, 80], "radius": 26, "fill": light}]
    pts = [[0, h]] + [[k * w / 8, round(h * (0.5 + 0.12 * math.sin(k * 1.9)), 1)] for k in range(9)] + [[w, h]]
    shapes.append({"type": "polygon", "points": pts, "fill": ridge})
    pts = [[0, h]] + [[k * w / 6, round(h * (0.72 + 0.07 * math.cos(k * 1.3)), 1)] for k in range(7)] + [[w, h]]
    shapes.append({"type": "polygon", "points": pts, "fill": near})
    return sprite("stage_%s" % prefab, {"size": [w, h], "shapes": shapes})


# --- shared pieces ---

def background(sprite_path="Sprites/UI/splash_bg", shade="#0b0f1a80"):
    return [node("Background", stretch(0), image(sprite_path)),
            node("Shade", stretch(0), image("Sprites/UI/gradient_v", shade))]


def label(name, t, size, color=WHITE, bold=True, align="MiddleCenter", rect=None, **extra):
    return node(name, rect if rect else stretch(0), text(t, size, color, bold, align, **extra))








def reward_icon(type_index):
    return [ICON_GOLD, ICON_DIAMOND, ICON_FIGHTER, ICON_ADS][type_index]


# --- main menu ---

# The pack banners: object name, pack id, accent of the buy button.
BANNERS = [("BigPromo_Universal", "com.velmorin.universalpack", GREEN),
           ("BigPromo_Warrior", "com.velmorin.warriorpack", ORANGE)]


def promo_area(s):
    """The promo button: one icon per offer kind (only the current one shown) and two labels."""
    video = lambda: node("Video", at((1, 0), (-6, 6), (70, 56), (1, 0)), image(ICON_ADS, preserveAspect=True))
    icons = [
        ("Sprites/UI/Side/gift", False), ("Sprites/UI/gold_2", False), ("Sprites/UI/diamond_2", False),
        ("Sprites/UI/diamond_1", True), (ICON_FIGHTER, True), ("Sprites/UI/Side/gift", True),
        ("Sprites/UI/icon_pack", False)]
    kinds = [node("PromoTypeImage_%d" % i, stretch(0), active=i == 0, children=[
        node("Icon", stretch(0), image(path, preserveAspect=True))] + ([video()] if ads else []))
        for i, (path, ads) in enumerate(icons)]
    caption = lambda name, t, size, active: node(
        name, at((0.5, 0), (0, -6), (300, 96), (0.5, 1)),
        text(t, size, WHITE, True, outline="#7a3a00", width=4, shadow=None, lineSpacing=0.9), active=active)
    return node("PromoBonusArea", at((0, 1), (200, -420), (260, 330), (0.5, 0.5)), children=[
        node("Rays", at((0.5, 0.5), (0, 50), (420, 420)), image("Sprites/UI/rays", "#ffd36b40")),
        node("PromoBonusButton", at((0.5, 0.5), (0, 50), (230, 230)), image(s["promo_back"], raycast=True),
             *button(), {"type": "TutorialButton"}, key_button(["p"]), children=[
                 node("Icons", at((0.5, 0.5), (0, 6), (150, 150)), children=kinds),
                 caption("PromoBonusText", "Daily Gift", 40, True),
                 caption("AdsPromoBonusText", "Free\nDiamond", 36, False),
             ]),
    ])


def banner_list(s):
    """The pack banners in a column under the currency bar (hidden until the pack list comes)."""
    def banner(name, pack, colour, i):
        at_banner = "BigPromoList/%s/" % name  # references run from the screen's root
        return node(name, at((0, 1), (0, 0), (440, 150), (0, 1)), image(s["banner_back"], WHITE, "Sliced"),
                    {"type": "MainMenu_BigPromo", "PackName": pack, "BuyButton": at_banner + "BuyButton",
                     "PackNameUIText": at_banner + "PackNameUIText", "PromotionHolder": at_banner + "PromotionHolder",
                     "PromoPercentText": at_banner + "PromotionHolder/PromoPercentText"},
                    active=False, children=[
                        node("Icon", at((0, 0.5), (76, 4), (112, 112), (0.5, 0.5)),
                             image("Sprites/UI/icon_pack", preserveAspect=True)),
                        node("PackNameUIText", at((0, 1), (140, -16), (280, 56), (0, 1)),
                             text(pack, 32, WHITE, True, "MiddleLeft", shadow="#00000070")),
                        node("BuyButton", at((0, 0), (140, 18), (190, 64), (0, 0)),
                             image(PILL_SPRITE, colour, "Sliced", raycast=True), *button(),
                             key_button([str(i + 1)]), children=[
                                 node("Label", stretch((8, 6, 8, 2)), text("BUY", 36, WHITE, True,
                                                                            shadow="#00000060"))]),
                        node("PromotionHolder", at((0, 1), (28, -24), (104, 104), (0.5, 0.5)),
                             image(s["percent_tag"]), children=[
                                 node("PromoPercentText", stretch(6),
                                      text("", 26, WHITE, True, outline="#7a0a00", width=3, shadow=None))]),
                    ])
    return node("BigPromoList", at((1, 1), (-40, -130), (440, 320), (1, 1)),
                {"type": "VerticalLayoutGroup", "spacing": [0, 16], "childAlignment": "UpperRight"},
                children=[banner(n, p, c, i) for i, (n, p, c) in enumerate(BANNERS)])

def main_menu(s):
    def tile(name, icon, caption, x, key, badge=None, tour=False):
        return node(name, at((0, 0), (x, 44), (200, 200), (0, 0)), image(PANEL_SPRITE, PANEL, "Sliced", raycast=True),
                    *button(), {"type": "TutorialButton"} if tour else None, key_button([key]), children=[
                        node("Rim", stretch(0), image(OUTLINE_SPRITE, "#ffffff40", "Sliced")),
                        node("Icon", at((0.5, 1), (0, -18), (116, 116), (0.5, 1)), image(icon, preserveAspect=True)),
                        node("Label", at((0.5, 0), (0, 14), (196, 46), (0.5, 0)),
                             text(caption, 32, WHITE, True, shadow=None)),
                    ] + ([notice_badge(badge, at((1, 1), (-6, -6), (64, 64), (0.5, 0.5)))] if badge else []))

    def offer(name, icon, caption, y, colour, key, extra=()):
        return node(name, at((1, 0.5), (-40, y), (330, 112), (1, 0.5)), image(PILL_SPRITE, colour, "Sliced", raycast=True),
                    *button(), key_button([key]), children=[
                        node("Icon", at((0, 0.5), (62, 0), (88, 88), (0.5, 0.5)), image(icon, preserveAspect=True)),
                        *extra,
                        node("Label", stretch((122, 6, 20, 6)), text(caption, 38, WHITE, True, "MiddleLeft",
                                                                     shadow="#00000070")),
                    ])

    x2 = lambda: node("Times", at((0, 0.5), (92, -26), (60, 44), (0.5, 0.5)),
                      text("x2", 32, WHITE, True, outline="#0c1120", width=3, shadow=None))
    # The first-play team in the middle, in front of a ki burst.
    fighters = [node("Hero%d" % i, at((0.5, 0), (x, 262), (128, 128), (0.5, 0)),
                     image("Sprites/AvatarFull/" + who, preserveAspect=True, flipX=x > 0), scale=(scale, scale))
                for i, (who, x, scale) in enumerate([("ryn", -330, 2.3), ("brakk", 330, 2.3), ("tavo", -120, 2.7),
                                                     ("kai", 130, 3.0)])]
    play = node("StartButton", at((1, 0), (-60, 60), (620, 190), (1, 0)),
                image(BUTTON_SPRITE, ORANGE, "Sliced", raycast=True), *button(), key_button(["return", "space"]),
                children=[
                    node("Glow", stretch(-40), image(GLOW, "#ffd36b50")),
                    node("Icon", at((0, 0.5), (120, 6), (110, 110), (0.5, 0.5)), image(s["icon_play"], preserveAspect=True)),
                    node("Label", stretch((200, 22, 40, 10)),
                         text("PLAY", 92, WHITE, True, "MiddleLeft", outline="#7a3a00", width=5, shadow=None)),
                ])
    return node("MainMenu", stretch(0), {
        "type": "MainMenu", "_UILayer": "Menu", "StartButton": "StartButton", "ShopButton": "Tiles/ShopButton",
        "DailyTask": "Tiles/DailyTask", "CasinoButton": "Tiles/CasinoButton", "SettingButton": "Tiles/SettingButton",
        "RemoveAds": "Offers/RemoveAds", "DoubleGoldButton": "Offers/DoubleGoldButton",
        "DoubleDiamondButton": "Offers/DoubleDiamondButton",
        "PromoBonusArea": "PromoBonusArea", "PromoBonusButton": "PromoBonusArea/PromoBonusButton",
        "PromoBonusText": "PromoBonusArea/PromoBonusButton/PromoBonusText",
        "AdsPromoBonusText": "PromoBonusArea/PromoBonusButton/AdsPromoBonusText",
        "PromoTypeImage": ["PromoBonusArea/PromoBonusButton/Icons/PromoTypeImage_%d" % i for i in range(7)],
        "BigPromo": ["BigPromoList/%s" % b[0] for b in BANNERS], "RotatePromoPack": []},
        children=background() + [
        node("Stage", rt((0, 0), (1, 1), (0.5, 0.5), (0, 0), (0, 0)), children=[
            node("Rays", at((0.5, 0), (0, 520), (1300, 1300), (0.5, 0.5)), image("Sprites/UI/rays", "#ffd36b22")),
            node("Burst", at((0.5, 0), (0, 470), (1100, 700), (0.5, 0.5)), image(GLOW, "#ff9f1c40")),
            node("FloorGlow", at((0.5, 0), (0, 290), (1200, 220), (0.5, 0.5)), image(GLOW, "#ffd36b70")),
        ] + fighters),
        node("Dock", rt((0, 0), (1, 0), (0.5, 0), (0, 0), (0, 290)), image(color="#0a0e1a"), children=[
            node("Edge", rt((0, 1), (1, 1), (0.5, 0.5), (0, 0), (0, 6)), image(color="#ffd36b60"))]),
        node("Title", at((0, 1), (70, -40), (1100, 170), (0, 1)),
             text("KORVANE", 150, "#ffd36b", True, "MiddleLeft", outline="#3a1a00", width=6)),
        node("Subtitle", at((0, 1), (78, -200), (1100, 60), (0, 1)),
             text("TAG-TEAM KI FIGHTING", 40, SOFT, True, "MiddleLeft", shadow="#00000090")),
        {"name": "TopBar", "template": "UI/Widgets/TopBar"},
        node("Tiles", at((0, 0), (40, 0), (960, 300), (0, 0)), children=[
            tile("ShopButton", s["icon_shop"], "SHOP", 0, "s", "free_money"),
            tile("DailyTask", s["icon_tasks"], "TASKS", 230, "t", "tasks"),
            tile("CasinoButton", s["icon_wheel"], "WHEEL", 460, "w", "wheel", tour=True),
            tile("SettingButton", s["icon_gear"], "SETTINGS", 690, "o"),
        ]),
        promo_area(s),
        banner_list(s),
        node("Offers", at((1, 0.5), (0, -90), (420, 400), (1, 0.5)), children=[
            offer("RemoveAds", s["icon_noads"], "NO ADS", 80, "#ff5468", "n"),
            offer("DoubleGoldButton", ICON_GOLD, "GOLD", -60, "#e59a00", "x", (x2(),)),
            offer("DoubleDiamondButton", ICON_DIAMOND, "GEMS", -60, "#2f9bd6", "x", (x2(),)),
        ]),
        play,
    ])


# --- game mode menu ---

MODES = [("STORY", "icon_book"), ("VERSUS", "icon_versus"), ("SURVIVAL", "icon_survival"),
         ("TOURNAMENT", "icon_cup"), ("TRAINING", "icon_training")]


def game_mode_menu(s):
    buttons = []
    for i, (mode, icon) in enumerate(MODES):
        buttons.append(node("ModeButton_%d" % i, at((0, 1), (0, -i * 150), (540, 130), (0, 1)),
                            image(color="#00000000", raycast=True),
                            {"type": "Button", "disabledColor": [1, 1, 1, 1]}, {"type": "UIButtonScaleOnTouch"},
                            key_button([str(i + 1)]), children=[
                                node("ImageOff", stretch(0), image(s["mode_off"], WHITE, "Sliced"), children=[
                                    node("Text", stretch((150, 10, 20, 10)),
                                         text(mode, 46, SOFT, True, "MiddleLeft", shadow=None))]),
                                node("ImageOn", stretch(0), image(s["mode_on"], WHITE, "Sliced"), active=False,
                                     children=[node("Text", stretch((150, 10, 20, 10)),
                                                    text(mode, 48, "#3a1a00", True, "MiddleLeft", shadow=None))]),
                                node("Icon", at((0, 0.5), (78, 2), (100, 100), (0.5, 0.5)), image(s[icon], preserveAspect=True)),
                            ]))
    refs = {"ModeButton": ["Modes/ModeButton_%d" % i for i in range(5)],
            "ModeButtonImageOff": ["Modes/ModeButton_%d/ImageOff" % i for i in range(5)],
            "ModeButtonImageOn": ["Modes/ModeButton_%d/ImageOn" % i for i in range(5)],
            "ModeButtonText": [p for i in range(5) for p in ("Modes/ModeButton_%d/ImageOff/Text" % i,
                                                              "Modes/ModeButton_%d/ImageOn/Text" % i)]}
    info = node("Info", stretch((640, 60, 60, 180)), image(PANEL_SPRITE, "#1c2438e8", "Sliced"), children=[
        node("Rim", stretch(0), image(OUTLINE_SPRITE, "#ffffff30", "Sliced")),
        node("ModeName", rt((0, 1), (1, 1), (0.5, 1), (0, -36), (-100, 90)),
             text("STORY MODE", 70, GOLD, True, "MiddleLeft", outline="#3a1a00", width=4)),
        node("Line", rt((0, 1), (1, 1), (0.5, 1), (0, -140), (-100, 4)), image(color="#ffffff30")),
        node("ModeArt", at((1, 0.5), (-250, 60), (300, 300), (0.5, 0.5)), children=[
            node("ModeArt_%d" % i, stretch(0), active=False, children=[
                node("Glow", stretch(-90), image(GLOW, "#ffd36b40")),
                node("Icon", stretch(0), image(s[icon], preserveAspect=True))])
            for i, (mode, icon) in enumerate(MODES)]),
        node("ModeDescription", rt((0, 1), (1, 1), (0, 1), (50, -170), (-560, 200)),
             text("", 42, SOFT, False, "UpperLeft", shadow=None, wrap=True, lineSpacing=1.15)),
        node("ModeRewardPanel", at((0, 0), (50, 196), (540, 120), (0, 0)),
             image(PILL_SPRITE, "#0c1120c0", "Sliced"), children=[
                 node("Caption", at((0, 0.5), (36, 0), (230, 60), (0, 0.5)),
                      text("WIN REWARD", 32, MUTED, True, "MiddleLeft", shadow=None)),
                 node("ModeRewardImage", at((0, 0.5), (322, 0), (80, 80), (0.5, 0.5)),
                      image(ICON_GOLD, preserveAspect=True)),
                 node("ModeRewardText", at((0, 0.5), (370, 0), (170, 70), (0, 0.5)),
                      text("x0", 48, GOLD, True, "MiddleLeft", shadow="#00000080")),
             ]),
        node("DifficultButton", at((1, 0), (-50, 196), (500, 120), (1, 0)),
             image(BUTTON_SPRITE, BLUE, "Sliced", raycast=True), *button(), key_button(["d"]), children=[
                 node("DifficultButtonText", stretch((20, 18, 20, 10)),
                      text("Difficulty: EASY", 40, WHITE, True, shadow="#00000060"))]),
        pill_button("NextButton", at((1, 0), (-50, 44), (500, 130), (1, 0)), GREEN, "NEXT", 60, s["icon_play"],
                    keys=["return", "space"]),
    ])
    return node("GameModeMenu", stretch(0), dict({
        "type": "GameModeMenu", "_UILayer": "Menu", "DifficultButton": "Info/DifficultButton",
        "ModeName": "Info/ModeName", "DifficultButtonText": "Info/DifficultButton/DifficultButtonText",
        "ModeDescription": "Info/ModeDescription", "ModeRewardText": "Info/ModeRewardPanel/ModeRewardText",
        "ModeRewardImage": "Info/ModeRewardPanel/ModeRewardImage", "BackButton": "BackButton",
        "NextButton": "Info/NextButton", "ModeArt": ["Info/ModeArt/ModeArt_%d" % i for i in range(5)]}, **refs), children=background() + [
        node("Modes", at((0, 1), (60, -186), (540, 750), (0, 1)), children=buttons),
        info,
    ] + header("GAME MODE", s))


# --- fighter choice ---

PRICE_KINDS = [  # CurrencyType order: icon, colour of the unlock button
    (ICON_GOLD, "#e59a00"), (ICON_DIAMOND, "#2f9bd6"), (ICON_ADS, "#3ecf6e"), ("icon_cup", "#a05cff"),
    ("icon_cart", "#ff5468"), ("icon_wheel", "#ff9f1c")]


def kind_icon(s, i):
    icon = PRICE_KINDS[i][0]
    return s.get(icon, icon)


def fighter_cell(s):
    badges = []
    for i in range(6):
        badges.append(node("CharacterStatus_%d" % i, at((1, 0), (-8, 8), (96, 52), (1, 0)),
                           image(s["badge"], WHITE, "Sliced"), active=False, children=[
                               node("Lock", at((0, 0.5), (28, 0), (38, 38), (0.5, 0.5)), image(s["icon_lock"], preserveAspect=True)),
                               node("Kind", at((1, 0.5), (-28, 0), (40, 40), (0.5, 0.5)), image(kind_icon(s, i), preserveAspect=True)),
                           ]))
    badges.append(node("CharacterStatus_6", at((1, 0), (-8, 8), (10, 10), (1, 0)), active=False))
    cell = "FighterArea/FighterScroll/FighterGrid/FighterCell/"
    comp = {"type": "FighterChooseAvatar", "FighterButton": cell[:-1], "AvatarBG": cell + "AvatarBG",
            "AvatarBorder": cell + "AvatarBorder", "FighterAvatar": cell + "Clip/FighterAvatar",
            "CommingSoonImage": cell + "CommingSoonImage", "TrialImage": cell + "TrialImage",
            "CharacterStatus": [cell + "CharacterStatus_%d" % i for i in range(7)]}
    return node("FighterCell", at((0, 1), (0, 0), (170, 170)), image(color="#00000000", raycast=True),
                {"type": "Button", "targetGraphic": cell + "AvatarBG", "disabledColor": [1, 1, 1, 1]}, comp,
                active=False, children=[
                    node("AvatarBG", stretch(0), image(s["cell_back"], WHITE, "Sliced")),
                    node("Clip", stretch(6), {"type": "RectMask"}, children=[
                        node("FighterAvatar", at((0.5, 0.5), (0, 0), (141, 141)), image(preserveAspect=True))]),
                    node("AvatarBorder", stretch(0), image(s["cell_border"], WHITE, "Sliced")),
                    node("CommingSoonImage", stretch(20), image(s["icon_lock"], preserveAspect=True), active=False),
                    node("TrialImage", at((0, 1), (-6, -10), (110, 44), (0, 1)), image(s["ribbon"]), active=False,
                         children=[node("Label", stretch((6, 2, 22, 2)), text("TRY", 28, WHITE, True, shadow=None))]),
                ] + badges)


def stat_row(name, caption, colour, y):
    return node(name + "Row", at((0, 1), (0, y), (560, 48), (0, 1)), children=[
        node("Caption", at((0, 0.5), (0, 0), (100, 50), (0, 0.5)), text(caption, 34, MUTED, True, "MiddleLeft", shadow=None)),
        node("Back", at((0, 0.5), (104, 0), (340, 30), (0, 0.5)), image(BAR_BACK, WHITE, "Sliced"), children=[
            node(name + "Bar", stretch(4), filled(BAR_FILL, colour)),
            node("Frame", stretch(0), image(BAR_FRAME, "#ffffff50", "Sliced"))]),
        node(name + "Text", at((1, 0.5), (0, 0), (110, 50), (1, 0.5)), text("0", 36, WHITE, True, "MiddleRight", shadow=None)),
    ])


def booster_row():
    """Three boosters along the panel's bottom: icon, stock and the ad (2t) or use (2t + 1) button."""
    import make_result_screens as rs
    r = {n: "Sprites/UI/Result/" + n for n in ("boost_power", "boost_hp", "boost_ki")}
    items = []
    for t, (name, icon, colour, _) in enumerate(rs.BOOSTERS):
        items.append(node("Booster_%d" % t, at((0, 0), (t * 232, 0), (220, 118), (0, 0)),
                          image(PANEL_SPRITE, "#0c1120c0", "Sliced"), children=[
            node("Icon", at((0, 1), (8, -6), (56, 56), (0, 1)), image(r[icon], preserveAspect=True)),
            node("Name", at((0, 1), (68, -4), (70, 30), (0, 1)), text(name, 24, WHITE, True, "MiddleLeft", shadow=None)),
            node("BoosterRemainText_%d" % t, at((0, 1), (68, -32), (144, 28), (0, 1)),
                 text("Remain:0", 22, GOLD, True, "MiddleLeft", shadow=None)),
            node("AdButton_%d" % t, at((0.5, 0), (0, 6), (208, 50), (0.5, 0)),
                 image(BUTTON_SPRITE, PURPLE, "Sliced", raycast=True), *button(), key_button([str(t + 1)]), children=[
                     node("Icon", at((0, 0.5), (22, 1), (30, 30), (0.5, 0.5)), image(ICON_ADS, preserveAspect=True)),
                     node("BoosterButtonText_%d" % (2 * t), stretch((38, 4, 6, 2)),
                          text("Watch Ads For Free Booster", 16, WHITE, True, shadow=None, wrap=True))]),
            node("UseButton_%d" % t, at((0.5, 0), (0, 6), (208, 50), (0.5, 0)),
                 image(BUTTON_SPRITE, colour, "Sliced", raycast=True), *button(), key_button([str(t + 1)]),
                 active=False, children=[
                     node("BoosterButtonText_%d" % (2 * t + 1), stretch((8, 4, 8, 2)),
                          text("Use", 26, WHITE, True, shadow="#00000060"))]),
        ]))
    return node("Boosters", at((0, 0), (40, 22), (680, 118), (0, 0)), children=items)


def choose_fighter(s):
    slots = []
    for i in range(4):
        slots.append(node("SlotFrame_%d" % i, at((0, 0), (i * 170, 0), (150, 150), (0, 0)), children=[
            node("BGSelectedCharacterSmallAvatar_%d" % i, stretch(0), image(s["cell_back"], "#808080", "Sliced"), children=[
                node("Clip", stretch(6), {"type": "RectMask"}, children=[
                    node("SelectedCharacterSmallAvatar_%d" % i, at((0.5, 0.5), (0, 0), (102, 102)),
                         image(preserveAspect=True), active=False)])]),
            node("Rim", stretch(0), image(s["cell_border"], "#ffffff80", "Sliced")),
            node("Number", at((0, 1), (10, -6), (40, 40), (0, 1)), text(str(i % 2 + 1), 30, WHITE, True, shadow="#000000a0")),
        ]))
    buy = []
    for i, (icon, colour) in enumerate(PRICE_KINDS):
        buy.append(node("BuyButton_%d" % i, stretch(0), image(BUTTON_SPRITE, colour, "Sliced", raycast=True),
                        *button(), key_button(["return", "space"]), active=False, children=[
                            node("Icon", at((0, 0.5), (72, 4), (84, 84), (0.5, 0.5)), image(kind_icon(s, i), preserveAspect=True)),
                            node("PriceText_%d" % i, stretch((124, 18, 24, 10)),
                                 text("", 50, WHITE, True, shadow="#00000060")),
                        ]))
    big = []
    for i, (x, scale) in enumerate([(150, 1.75), (330, 2.05)]):
        big.append(node("BigAvatarSlot_%d" % i, at((0, 0), (x, 0), (10, 10), (0.5, 0)), scale=(scale, scale), active=False,
                        children=[node("BigAvatar_%d" % i, at((0.5, 0), (0, 0), (140, 140), (0.5, 0)),
                                       image(preserveAspect=True))]))
    left = node("P1", rt((0, 0), (0, 1), (0, 0.5), (40, -65), (760, -190)), active=False, children=[
        node("Card", stretch(0), image(PANEL_SPRITE, "#1c2438e8", "Sliced")),
        node("Rim", stretch(0), image(OUTLINE_SPRITE, "#ffffff30", "Sliced")),
        node("Showcase", rt((0, 1), (1, 1), (0.5, 1), (0, -10), (-40, 320)), children=[
            node("Spot", at((0.5, 0), (0, 0), (640, 130)), image(GLOW, "#6fb8ff70")),
            node("Team", at((0, 0), (90, 10), (10, 10), (0, 0)), children=big),
        ]),
        node("NamePlate", rt((0, 1), (1, 1), (0.5, 1), (0, -300), (-60, 100)), image(PILL_SPRITE, "#0c1120f0", "Sliced"),
             children=[node("NameText_0", stretch((20, 6, 20, 6)), text("", 58, GOLD, True, outline="#3a1a00", width=4)),
                       node("NameText_1", stretch((20, 6, 20, 6)), text("", 58, GOLD, True), active=False)]),
        node("Stats", at((0, 1), (100, -414), (560, 160), (0, 1)), children=[
            stat_row("StateHp", "HP", "#ffd23f", 0), stat_row("StateDmg", "DMG", "#ff5a4f", -52),
            stat_row("StateKi", "KI", "#37c6ff", -104)]),
        node("Slots", at((0, 0), (40, 150), (360, 150), (0, 0)), children=slots),
        node("Action", at((1, 0), (-36, 160), (350, 130), (1, 0)), children=[
            pill_button("FightButton", stretch(0), GREEN, "CHOOSE", 60, caption_name="FightButtonText",
                        keys=["return", "space"]),
            pill_button("FreeTry_FightButton", stretch(0), PURPLE, "FREE TRY", 46, ICON_ADS, active=False,
                        keys=["return", "space"]),
            node("BuyRow", stretch(0), active=False, children=buy),
        ]),
        node("TrialCooldownText", at((1, 0), (-36, 110), (350, 44), (1, 0)),
             text("", 28, MUTED, True, shadow=None), active=False),
        booster_row(),
    ])
    grid = node("FighterArea", rt((0, 0), (1, 1), (0, 0.5), (830, -65), (-870, -190)), children=[
        node("Card", stretch(0), image(PANEL_SPRITE, "#10162ac0", "Sliced")),
        node("FighterScroll", stretch(12), image(color="#00000000", raycast=True), {"type": "RectMask"},
             {"type": "ScrollRect", "content": "FighterArea/FighterScroll/FighterGrid", "horizontal": False,
              "vertical": True}, children=[
                 node("FighterGrid", rt((0, 1), (1, 1), (0.5, 1), (0, 0), (0, 0)),
                      {"type": "GridLayoutGroup", "cellSize": [170, 170], "spacing": [28, 28], "paddingLeft": 24,
                       "paddingRight": 24, "paddingTop": 24, "paddingBottom": 24, "childAlignment": "UpperCenter",
                       "fitContent": True}, children=[fighter_cell(s)])]),
    ])
    refs = {
        "type": "ChooseFighterMenu", "_UILayer": "Menu",
        "FighterTemplate": "FighterArea/FighterScroll/FighterGrid/FighterCell",
        "FightButton": "P1/Action/FightButton", "FightButtonText": "P1/Action/FightButton/FightButtonText",
        "FreeTry_FightButton": "P1/Action/FreeTry_FightButton", "BackButton": "BackButton",
        "TrialCooldownText": "P1/TrialCooldownText",
        "BuyButton": ["P1/Action/BuyRow/BuyButton_%d" % i for i in range(6)],
        "PriceText": ["P1/Action/BuyRow/BuyButton_%d/PriceText_%d" % (i, i) for i in range(6)],
        "P1": "P1",
        "BigAvatar": ["P1/Showcase/Team/BigAvatarSlot_%d/BigAvatar_%d" % (i, i) for i in range(2)],
        "NameText": ["P1/NamePlate/NameText_0", "P1/NamePlate/NameText_1"],
        "BGSelectedCharacterSmallAvatar": ["P1/Slots/SlotFrame_%d/BGSelectedCharacterSmallAvatar_%d" % (i, i)
                                           for i in range(4)],
        "SelectedCharacterSmallAvatar": [
            "P1/Slots/SlotFrame_%d/BGSelectedCharacterSmallAvatar_%d/Clip/SelectedCharacterSmallAvatar_%d" % (i, i, i)
            for i in range(4)],
        "StateHpText": "P1/Stats/StateHpRow/StateHpText", "StateDmgText": "P1/Stats/StateDmgRow/StateDmgText",
        "StateKiText": "P1/Stats/StateKiRow/StateKiText",
        "StatHpBar": "P1/Stats/StateHpRow/Back/StateHpBar", "StatDmgBar": "P1/Stats/StateDmgRow/Back/StateDmgBar",
        "StatKiBar": "P1/Stats/StateKiRow/Back/StateKiBar",
        "BoosterRemainText": ["P1/Boosters/Booster_%d/BoosterRemainText_%d" % (t, t) for t in range(3)],
        "BoosterUseButton": ["P1/Boosters/Booster_%d/%s_%d" % (t, kind, t) for t in range(3)
                             for kind in ("AdButton", "UseButton")],
        "BoosterButtonText": ["P1/Boosters/Booster_%d/%s_%d/BoosterButtonText_%d" % (t, kind, t, 2 * t + k)
                              for t in range(3) for k, kind in enumerate(("AdButton", "UseButton"))],
        "BorderNormalColor": "#ffffffb0", "BorderSelectedColor": "#ffd23f", "BorderLockedColor": "#3a4058",
    }
    return node("ChooseFighter", stretch(0), refs, children=background() + [left, grid] +
                header("CHOOSE YOUR TEAM", s))


# --- pre-battle ---

def pre_battle(s):
    def team(side):
        left = side == 1
        anchor = (0, 0) if left else (1, 0)
        sgn = 1 if left else -1
        key = "P1Image" if left else "P2Image"
        kids = []
        for i, (x, scale) in enumerate([(280, 1.3), (620, 1.55)]):
            kids.append(node("%sSlot_%d" % (key, i), at(anchor, (sgn * x, 118), (10, 10), (0.5, 0)), scale=(scale, scale),
                             children=[node("%s_%d" % (key, i), at((0.5, 0), (0, 0), (294, 294), (0.5, 0)),
                                            image(preserveAspect=True, flipX=not left), active=False)]))
        return kids

    return node("PreBattle", stretch(0), {
        "type": "PreBattleMenu", "_UILayer": "Menu",
        "P1Image": ["P1Side/P1ImageSlot_%d/P1Image_%d" % (i, i) for i in range(2)],
        "P2Image": ["P2Side/P2ImageSlot_%d/P2Image_%d" % (i, i) for i in range(2)]}, children=[
        node("Blocker", stretch(0), image(color=INK, raycast=True)),
        node("P1Back", rt((0, 0), (0.5, 1), (0, 0.5), (0, 0), (0, 0)), image(s["team_p1"])),
        node("P2Back", rt((0.5, 0), (1, 1), (1, 0.5), (0, 0), (0, 0)), image(s["team_p2"])),
        node("P1Rays", at((0, 0.5), (300, 60), (1400, 1400), (0.5, 0.5)), image("Sprites/UI/rays", "#bfe6ff18")),
        node("P2Rays", at((1, 0.5), (-300, 60), (1400, 1400), (0.5, 0.5)), image("Sprites/UI/rays", "#ffc0c018")),
        node("Split", rt((0.5, 0), (0.5, 1), (0.5, 0.5), (0, 0), (14, 0)), image(color="#ffffffd0")),
        node("P1Floor", rt((0, 0), (0.5, 0), (0.5, 0.5), (0, 150), (-80, 220)), image(GLOW, "#bfe6ff70")),
        node("P2Floor", rt((0.5, 0), (1, 0), (0.5, 0.5), (0, 150), (-80, 220)), image(GLOW, "#ffc0c070")),
        node("P1Side", stretch(0), children=team(1)),
        node("P2Side", stretch(0), children=team(2)),
        node("P1Label", at((0, 1), (60, -50), (800, 90), (0, 1)),
             text("YOUR TEAM", 66, WHITE, True, "MiddleLeft", outline="#0c1c40", width=5)),
        node("P2Label", at((1, 1), (-60, -50), (800, 90), (1, 1)),
             text("OPPONENTS", 66, WHITE, True, "MiddleRight", outline="#40101a", width=5)),
        node("VS", at((0.5, 0.5), (0, 60), (360, 360)), image(s["vs_back"]), children=[
            node("Text", stretch(0), text("VS", 130, WHITE, True, outline="#5a1000", width=7, shadow=None))]),
        node("BottomBar", rt((0, 0), (1, 0), (0.5, 0), (0, 0), (0, 140)), image(color=PANEL_DARK),
             children=[node("Loading", stretch(0), text("GET READY...", 46, SOFT, True, shadow=None))]),
    ])


# --- story map ---

NODE_STEP = 240
MAP_LEFT = 200


def node_pos(i):
    return MAP_LEFT + i * NODE_STEP, round(-10 + 215 * math.sin(i * 0.9), 1)


def story_node(i, mission, s):
    path = "MapScroll/MapScrollContent/StoryMission_%d/" % i
    boss = bool(mission and mission.get("IsBoss"))
    stars = [node("ProgressStarImage_%d" % j, at((0.5, 0.5), ((j - 1) * 46, 4 if j == 1 else -6), (48, 48)),
                  image(s["icon_star"])) for j in range(3)]
    comp = {"type": "StoryModeMissionItem", "CommingSoonText": path + "CommingSoonText", "ClickButton": path[:-1],
            "UnclaimedNotice": path + "UnclaimedNotice", "StarImageHolder": path + "StarImageHolder",
            "ProgressStarImage": [path + "StarImageHolder/ProgressStarImage_%d" % j for j in range(3)],
            "NormalHolder": path + "NormalHolder", "LevelText": path + "NormalHolder/LevelText",
            "NormalImage": [path + "NormalHolder/NormalImage_0"], "BossHolder": path + "BossHolder",
            "BossImage": [path + "BossHolder/BossImage_0"],
            "BossImage_CharacterIcon": path + "BossHolder/Clip/IconScale/BossImage_CharacterIcon"}
    x, y = node_pos(i)
    return node("StoryMission_%d" % i, at((0, 0.5), (x, y), (140, 140), (0.5, 0.5)), image(color="#00000000", raycast=True),
                {"type": "Button", "targetGraphic": path + "NormalHolder/NormalImage_0"}, {"type": "UIButtonScaleOnTouch"},
                comp, children=[
                    node("NormalHolder", stretch(0), children=[
                        node("NormalImage_0", stretch(0), image(s["map_node"])),
                        node("LevelText", stretch((0, 10, 0, 0)),
                             text(str(i + 1), 52, "#c9d2e6", True, outline="#0c1c40", width=4, shadow=None))]),
                    node("BossHolder", at((0.5, 0.5), (0, 6), (190, 190)), active=boss, children=[
                        node("BossImage_0", stretch(0), image(s["map_boss"])),
                        node("Clip", at((0.5, 0.5), (0, 8), (112, 112)), {"type": "RectMask"}, children=[
                            node("IconScale", at((0.5, 0.5), (0, 0), (10, 10)), scale=(1.7, 1.7), children=[
                                node("BossImage_CharacterIcon", at((0.5, 0.5), (0, 0), (64, 64)),
                                     image(preserveAspect=True))])]),
                        node("Tag", at((0.5, 0), (0, -6), (130, 44), (0.5, 0)), image(PILL_SPRITE, "#c0282e", "Sliced"),
                             children=[node("Label", stretch(0), text("BOSS", 28, WHITE, True, shadow=None))])]),
                    node("StarImageHolder", at((0.5, 1), (0, 34), (160, 60), (0.5, 0.5)), children=stars),
                    node("UnclaimedNotice", at((1, 1), (-6, -6), (48, 48)), image(s["icon_notice"])),
                    node("CommingSoonText", at((0.5, 0), (0, -40), (320, 50), (0.5, 1)),
                         text("COMING SOON", 32, MUTED, True, shadow="#000000a0"), active=False),
                ])


def story_map(s):
    chain = asset("Config/ConfigStoryMode.json")["Data"]
    stages = asset("DataTable/ConfigBattleMap.json")["records"]
    n = len(chain)
    sections = (n + 5) // 6
    section_w = 6 * NODE_STEP
    width = MAP_LEFT * 2 + n * NODE_STEP + 160
    content = "MapScroll/MapScrollContent/"
    lands, fogs = [], []
    for i in range(sections):
        name, *look = SECTIONS[i % len(SECTIONS)]
        art = section_sprite(i, *look)
        x0 = MAP_LEFT - NODE_STEP // 2 + i * section_w
        w = section_w if i < sections - 1 else width - x0
        lands.append(node("UnlockedMapImage_%d" % i, rt((0, 0), (0, 1), (0, 0.5), (x0, 0), (w, 0)), image(art),
                          children=[node("Name", at((0, 1), (30, -170), (600, 60), (0, 1)),
                                         text(name.upper(), 40, WHITE, True, "MiddleLeft", outline="#0c1120",
                                              width=4, shadow=None))]))
        fogs.append(node("Locked_%d" % i, rt((0, 0), (0, 1), (0, 0.5), (x0, 0), (w, 0)), image(s["fog"]), children=[
            node("Lock", at((0.5, 0.5), (0, -300), (110, 110), (0.5, 0.5)), image(s["icon_lock"])),
            node("Label", at((0.5, 0.5), (0, -390), (900, 60), (0.5, 0.5)),
                 text("CLEAR %d MISSIONS TO OPEN" % (6 * i), 36, MUTED, True, shadow=None))]))
    dots = []
    for k in range(n):
        (x0, y0), (x1, y1) = node_pos(k), node_pos(k + 1)
        kids = []
        for j in range(1, 5):
            t = j / 5
            kids.append(node("Dot_%d" % j, at((0, 0.5), (round(x0 + (x1 - x0) * t, 1), round(y0 + (y1 - y0) * t, 1)),
                                               (26, 26), (0.5, 0.5)), image(s["map_dot"], "#3a4058")))
        dots.append(node("DotObjs_%d" % k, stretch(0), children=kids))
    nodes = [story_node(i, chain[i] if i < n else None, s) for i in range(n + 1)]
    card_reward = []
    for t in range(4):
        icon = [ICON_GOLD, ICON_DIAMOND, None, ICON_ADS][t]
        colour = ["#ffcf4a", "#7fd4ff", "#e4c8ff", SOFT][t]
        if t == 2:
            picture = node("Frame", at((0, 0.5), (300, 0), (110, 110), (0.5, 0.5)),
                           image(s["cell_back"], "#9b59d9", "Sliced"), children=[
                               node("Clip", stretch(5), {"type": "RectMask"}, children=[
                                   node("RewardImage_2", at((0.5, 0.5), (0, 0), (100, 100)), image(preserveAspect=True))])])
            amount = node("RewardAmount_2", at((0, 0.5), (370, 0), (10, 10), (0, 0.5)), text("", 1, "#00000000"),
                          children=[node("Caption", at((0, 0.5), (0, 0), (300, 60), (0, 0.5)),
                                         text("NEW FIGHTER", 38, colour, True, "MiddleLeft", shadow="#00000080"))])
        else:
            picture = node("RewardImage_%d" % t, at((0, 0.5), (300, 0), (86, 86), (0.5, 0.5)),
                           image(icon, preserveAspect=True))
            amount = node("RewardAmount_%d" % t, at((0, 0.5), (360, 0), (220, 70), (0, 0.5)),
                          text("", 50, colour, True, "MiddleLeft", shadow="#00000080"))
        card_reward.append(node("RewardObject_%d" % t, stretch(0), active=False, children=[
            node("Back", stretch(0), image(PILL_SPRITE, "#0c1120c0", "Sliced")),
            node("Caption", at((0, 0.5), (34, 0), (230, 60), (0, 0.5)),
                 text("FIRST CLEAR", 32, MUTED, True, "MiddleLeft", shadow=None)),
            picture, amount]))
    portraits = []
    for side, key in ((0, "LeftCharacter"), (1, "RightCharacter")):
        for i in range(2):
            x = (130 + i * 190) if side == 0 else -(130 + i * 190)
            portraits.append(node("%sSlot_%d" % (key, i), at((side, 0), (x, 190), (170, 170), (0.5, 0)),
                                  image(s["cell_back"], "#3f7fd0" if side == 0 else "#d0504f", "Sliced"), children=[
                                      node("Clip", stretch(6), {"type": "RectMask"}, children=[
                                          node("%s_%d" % (key, i), at((0.5, 0.5), (0, 0), (154, 154)),
                                               image(preserveAspect=True, flipX=side == 1))])]))
    card = node("MiniPopup", at((0.5, 0), (0, 40), (1240, 640), (0.5, 0)), image(PANEL_SPRITE, "#1c2438f4", "Sliced"),
                active=False, children=[
                    node("Blocker", stretch(0), image(color="#00000000", raycast=True)),
                    node("Picture", rt((0, 1), (1, 1), (0.5, 1), (0, -18), (-36, 230)), {"type": "RectMask"}, children=[
                        node("MissionMapBackground", stretch(0), image(stage_sprite(stages[0]["prefab"])))]),
                    node("MapLevelText", at((0.5, 1), (0, -34), (700, 90), (0.5, 1)),
                         text("STAGE 1", 64, WHITE, True, outline="#0c1120", width=5, shadow=None)),
                    node("Vs", at((0.5, 0), (0, 240), (160, 100)),
                         text("VS", 70, GOLD, True, outline="#3a1a00", width=5, shadow=None)),
                    node("Rewards", at((0, 0), (40, 36), (640, 120), (0, 0)), children=card_reward),
                    node("Rim", stretch(0), image(OUTLINE_SPRITE, "#ffffff30", "Sliced")),
                ] + portraits)
    for st in stages:
        stage_sprite(st["prefab"])
    return node("StoryModeMenu", stretch(0), {
        "type": "StoryModeMenu", "_UILayer": "Menu",
        "StoryMission": [content + "StoryMission_%d" % i for i in range(n + 1)],
        "DotObjs": [content + "Dots/DotObjs_%d" % k for k in range(n)],
        "UnlockedMapImage": [content + "Lands/UnlockedMapImage_%d" % i for i in range(sections)],
        "MapScrollContent": "MapScroll/MapScrollContent", "MapScroll": "MapScroll",
        "CurrentMissionIndicatorObj": content + "CurrentMissionIndicatorObj",
        "BackButton": "BackButton", "NextButton": "NextButton", "MiniPopup": "MiniPopup",
        "MissionMapBackground": "MiniPopup/Picture/MissionMapBackground", "MapLevelText": "MiniPopup/MapLevelText",
        "MapSprite": ["Sprites/UI/Menus/stage_%s" % st["prefab"] for st in stages],
        "LeftCharacter": ["MiniPopup/LeftCharacterSlot_%d/Clip/LeftCharacter_%d" % (i, i) for i in range(2)],
        "RightCharacter": ["MiniPopup/RightCharacterSlot_%d/Clip/RightCharacter_%d" % (i, i) for i in range(2)],
        "RewardObject": ["MiniPopup/Rewards/RewardObject_%d" % t for t in range(4)],
        "RewardAmount": ["MiniPopup/Rewards/RewardObject_%d/RewardAmount_%d" % (t, t) for t in range(4)],
        "RewardImage": ["MiniPopup/Rewards/RewardObject_0/RewardImage_0",
                        "MiniPopup/Rewards/RewardObject_1/RewardImage_1",
                        "MiniPopup/Rewards/RewardObject_2/Frame/Clip/RewardImage_2",
                        "MiniPopup/Rewards/RewardObject_3/RewardImage_3"]}, children=[
        node("Sky", stretch(0), image("Sprites/UI/splash_bg")),
        node("MapScroll", rt((0, 0), (1, 1), (0.5, 0.5), (0, 0), (0, 0)), image(color="#00000000", raycast=True),
             {"type": "RectMask"},
             {"type": "ScrollRect", "content": "MapScroll/MapScrollContent", "horizontal": True, "vertical": False},
             children=[node("MapScrollContent", rt((0, 0), (0, 1), (0, 0.5), (0, 0), (width, 0)), children=[
                 node("Fog", stretch(0), children=fogs),
                 node("Lands", stretch(0), children=lands),
                 node("Dots", stretch(0), children=dots),
             ] + nodes + [
                 node("CurrentMissionIndicatorObj", at((0, 0.5), (0, 0), (10, 10), (0.5, 0.5)), children=[
                     node("Pin", at((0.5, 0.5), (0, 132), (72, 96), (0.5, 0)), image(s["map_marker"]))]),
             ])]),
        card,
        pill_button("NextButton", at((0.5, 0), (390, 76), (400, 120), (0.5, 0)), GREEN, "FIGHT", 56, s["icon_play"],
                    active=False, keys=["return", "space"]),
    ] + header("STORY", s))


def main():
    s = make_sprites()
    ui.write("UI/MainMenu.json", main_menu(s))
    ui.write("UI/GameModeMenu.json", game_mode_menu(s))
    ui.write("UI/ChooseFighter.json", choose_fighter(s))
    ui.write("UI/PreBattle.json", pre_battle(s))
    ui.write("UI/StoryModeMenu.json", story_map(s))


if __name__ == "__main__":
    main()
