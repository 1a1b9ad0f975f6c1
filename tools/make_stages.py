#!/usr/bin/env python3
"""Generates the four stage templates "Map/<prefab>" and their backdrop sprites.

Each stage: a sky gradient, a sun or moon, two or three silhouette ridges at parallax depths
(layers that follow the camera by a share of its motion), drifting clouds, a floor picture whose
top edge is the floor line, a scrolling band (mist or water) and foreground pieces that move
against the camera. Sprites are small recipes scaled up by their transforms.

Run from the repository root: python3 tools/make_stages.py
"""
import json
import math
import os
import random

ROOT = os.path.normpath(os.path.join(os.path.dirname(os.path.abspath(__file__)), ".."))
ASSETS = os.path.join(ROOT, "assets")
PPU = 20.0


def write(path, obj):
    full = os.path.join(ASSETS, path)
    os.makedirs(os.path.dirname(full), exist_ok=True)
    with open(full, "w") as f:
        json.dump(obj, f, indent=1)
        f.write("\n")


def ridge(seed, w, h, base, amp, bumps, jag):
    """Polygon of a ridge line across a w x h image (y down), filled to the bottom."""
    rnd = random.Random(seed)
    pts = [[0, h]]
    n = 48
    phase = [rnd.uniform(0, 6.28) for _ in range(3)]
    for i in range(n + 1):
        x = w * i / n
        t = i / n
        y = base - amp * (0.55 * math.sin(t * bumps * 6.28 + phase[0]) + 0.3 * math.sin(t * bumps * 2.1 * 6.28 + phase[1])
                          + 0.15 * math.sin(t * bumps * 5.3 * 6.28 + phase[2]))
        y += rnd.uniform(-jag, jag)
        pts.append([round(x, 1), round(max(2, min(h - 2, y)), 1)])
    pts.append([w, h])
    return pts


def grad(top, bottom, h):
    return {"type": "linear", "from": [0, 0], "to": [0, h], "stops": [[0, top], [1, bottom]]}


def sprite_ridge(name, seed, top, bottom, base=0.45, amp=0.35, bumps=2.0, jag=1.5, w=1024, h=128, extra=None):
    shapes = [{"type": "polygon", "points": ridge(seed, w, h, h * base, h * amp, bumps, jag), "fill": grad(top, bottom, h)}]
    shapes += extra or []
    write("Sprites/Map/%s.sprite.json" % name, {"size": [w, h], "pivot": [0.5, 0], "shapes": shapes})


def sprite_sky(name, stops):
    write("Sprites/Map/%s.sprite.json" % name, {"size": [8, 256], "pivot": [0.5, 0], "shapes": [
        {"type": "rect", "fill": {"type": "linear", "from": [0, 0], "to": [0, 256], "stops": stops}}]})


def sprite_glow(name, core, glow, r=28):
    s = 128
    write("Sprites/Map/%s.sprite.json" % name, {"size": [s, s], "shapes": [
        {"type": "glow", "radius": 64, "color": glow, "falloff": 2.2},
        {"type": "circle", "radius": r, "fill": core}]})


def sprite_cloud(name, color, seed):
    rnd = random.Random(seed)
    shapes = []
    for i in range(7):
        cx = 40 + i * 28 + rnd.uniform(-6, 6)
        cy = 44 - math.sin(i / 6 * math.pi) * 16 + rnd.uniform(-4, 4)
        shapes.append({"type": "circle", "center": [round(cx, 1), round(cy, 1)], "radius": round(18 + rnd.uniform(0, 10), 1),
                       "fill": color})
    shapes.append({"type": "roundedRect", "rect": [30, 44, 196, 22], "radius": 11, "fill": color})
    write("Sprites/Map/%s.sprite.json" % name, {"size": [256, 80], "shapes": shapes})


def sprite_floor(name, top, mid, bottom, line, stripes):
    w, h = 256, 128
    shapes = [{"type": "rect", "fill": grad(mid, bottom, h)},
              {"type": "rect", "rect": [0, 0, w, 10], "fill": top},
              {"type": "rect", "rect": [0, 10, w, 3], "fill": line}]
    rnd = random.Random(len(name))
    for i in range(stripes):
        y = 22 + i * (h - 30) / max(1, stripes)
        x = rnd.uniform(0, w - 60)
        shapes.append({"type": "roundedRect", "rect": [round(x, 1), round(y, 1), round(rnd.uniform(30, 80), 1), 4],
                       "radius": 2, "fill": line})
    write("Sprites/Map/%s.sprite.json" % name, {"size": [w, h], "pivot": [0.5, 1], "shapes": shapes})


def sprite_band(name, color, accent):
    w, h = 256, 32
    shapes = [{"type": "rect", "fill": color}]
    for i in range(6):
        shapes.append({"type": "roundedRect", "rect": [i * 44 + 6, 8 + (i % 3) * 7, 28, 3], "radius": 1.5, "fill": accent})
    write("Sprites/Map/%s.sprite.json" % name, {"size": [w, h], "pivot": [0.5, 1], "shapes": shapes})


def node(name, sprite=None, pos=(0, 0, 0), scale=(1, 1, 1), layer="Background", order=0, color=None, comps=(),
         children=(), material=None):
    n = {"name": name, "transform": {"position": list(pos), "scale": list(scale)}, "components": []}
    if sprite:
        sr = {"type": "SpriteRenderer", "sprite": "Sprites/Map/" + sprite, "sortingLayerName": layer,
              "sortingOrder": order}
        if color:
            sr["color"] = color
        if material:
            sr["material"] = material
        n["components"].append(sr)
    n["components"] += list(comps)
    if children:
        n["children"] = list(children)
    return n


def follow(px, py, center=(0, 30, -30)):
    return {"type": "MovingForgeGround", "MovingPercent": [px, py, 0], "CenterPos": list(center)}


def stage(prefab, cfg):
    g = cfg["ground"]
    left, right, sky = cfg["left"], cfg["right"], cfg["sky"]
    width = right - left
    kids = []
    # Sky: a gradient far behind everything, almost riding with the camera.
    kids.append(node("Sky", prefab + "_sky", pos=(0, g - 80, 0), scale=((width + 900) / (8 / PPU), 460 / (256 / PPU), 1),
                     order=-100, comps=[follow(0.95, 0.9)]))
    kids.append(node("Sun", prefab + "_sun", pos=cfg["sun"], scale=(6, 6, 1), order=-90, comps=[follow(0.9, 0.85)]))
    for i, (sp, y, s, pct) in enumerate(cfg["ridges"]):
        kids.append(node("Ridge%d" % i, sp, pos=(0, g + y, 0), scale=(s[0], s[1], 1), order=-80 + i * 10,
                         comps=[follow(pct, pct * 0.8)]))
    for i, (y, x, t, s) in enumerate(cfg["clouds"]):
        kids.append(node("Cloud%d" % i, prefab + "_cloud", pos=(x, g + y, 0), scale=(s, s, 1), order=-85 + i,
                         comps=[{"type": "MovingCloud", "TargetPoint": "CloudEnd", "MovingTime": t}]))
    kids.append({"name": "CloudEnd", "transform": {"position": [right + 260, g + 120, 0]}})
    if cfg.get("band"):
        sp, y, spd = cfg["band"]
        kids.append(node("Band", sp, pos=(0, g + y, 0), scale=((width + 400) / (256 / PPU), 6, 1), order=-40,
                         material={"mainTextureScale": [6, 1]},
                         comps=[{"type": "Parallax", "speed": spd}]))
    # The floor picture: its top edge is the floor line.
    kids.append(node("Ground", prefab + "_floor", pos=(0, g, 0), scale=((width + 600) / (256 / PPU), 12.5, 1),
                     layer="Map", order=0))
    for i, (sp, x, y, s, pct) in enumerate(cfg.get("props", [])):
        kids.append(node("Prop%d" % i, sp, pos=(x, g + y, 0), scale=(s, s, 1), layer="Map", order=5 + i,
                         comps=[follow(pct, pct)] if pct else []))
    for i, (sp, x, y, s, pct) in enumerate(cfg.get("front", [])):
        kids.append(node("Front%d" % i, sp, pos=(x, g + y, 0), scale=(s, s, 1), layer="Foreground", order=i,
                         comps=[follow(pct, pct * 0.5)]))
    for i, extra in enumerate(cfg.get("extra", [])):
        kids.append(extra)
    kids.append({"name": "P1Spawn", "transform": {"position": [-45, g + 12, 0]}})
    kids.append({"name": "P2Spawn", "transform": {"position": [45, g + 12, 0]}})
    return {"name": "Map_" + prefab, "tag": "MAP", "components": [
        {"type": "MapInfo", "left": left, "right": right, "sky": sky, "ground": g, "p2SpawmPoint": "P2Spawn",
         "p1SpawmPoint": "P1Spawn", "MapGround": "Ground"}], "children": kids}


def rocks(name, color):
    write("Sprites/Map/%s.sprite.json" % name, {"size": [128, 64], "pivot": [0.5, 0], "shapes": [
        {"type": "polygon", "points": [[0, 64], [14, 30], [40, 18], [58, 30], [76, 8], [104, 22], [128, 64]], "fill": color}]})


def grass(name, color):
    pts = [[0, 64]]
    for i in range(17):
        x = i * 8
        pts.append([x + 2, 64 - (20 + (i * 37) % 34)])
        pts.append([x + 6, 58])
    pts.append([128, 64])
    write("Sprites/Map/%s.sprite.json" % name, {"size": [128, 64], "pivot": [0.5, 0], "shapes": [
        {"type": "polygon", "points": pts, "fill": color}]})


def pillar(name, color, cap):
    write("Sprites/Map/%s.sprite.json" % name, {"size": [64, 256], "pivot": [0.5, 0], "shapes": [
        {"type": "rect", "rect": [12, 20, 40, 236], "fill": color},
        {"type": "rect", "rect": [4, 8, 56, 16], "fill": cap},
        {"type": "rect", "rect": [0, 0, 64, 10], "fill": cap},
        {"type": "rect", "rect": [20, 24, 4, 232], "fill": "#ffffff22"}]})


def lantern(name):
    write("Sprites/Map/%s.sprite.json" % name, {"size": [64, 64], "shapes": [
        {"type": "glow", "radius": 32, "color": "#ffc06699", "falloff": 2},
        {"type": "roundedRect", "rect": [24, 20, 16, 24], "radius": 5, "fill": "#ff9a3c"}]})


def boat(name):
    write("Sprites/Map/%s.sprite.json" % name, {"size": [128, 96], "pivot": [0.5, 0], "shapes": [
        {"type": "polygon", "points": [[8, 70], [120, 70], [104, 92], [24, 92]], "fill": "#1a2238"},
        {"type": "rect", "rect": [60, 8, 4, 62], "fill": "#1a2238"},
        {"type": "polygon", "points": [[66, 10], [108, 62], [66, 62]], "fill": "#2c3a5c"},
        {"type": "glow", "center": [62, 12], "radius": 11, "color": "#ffe08aff", "falloff": 2}]})


def main():
    # Dawn cliffs
    sprite_sky("cliffs_sky", [[0, "#2b3a6e"], [0.55, "#e88a6a"], [1, "#ffd9a0"]])
    sprite_glow("cliffs_sun", "#fff1c8", "#ffd08acc", r=30)
    sprite_cloud("cliffs_cloud", "#ffe6d6d0", 3)
    sprite_ridge("cliffs_far", 11, "#7a6a9a", "#9a86b0", base=0.4, amp=0.4, bumps=1.6)
    sprite_ridge("cliffs_mid", 12, "#4e4470", "#5e5080", base=0.45, amp=0.45, bumps=2.6, jag=3)
    sprite_ridge("cliffs_near", 13, "#2c2640", "#3a3252", base=0.5, amp=0.3, bumps=3.5, jag=2)
    sprite_floor("cliffs_floor", "#8a7a64", "#6a5a48", "#2e261e", "#4a3e32", 5)
    sprite_band("cliffs_mist", "#ffe6d628", "#ffffff30")
    rocks("cliffs_rocks", "#3a3026")
    grass("cliffs_grass", "#2a2418")
    # Ember valley (sunset, volcanic)
    sprite_sky("valley_sky", [[0, "#3a1020"], [0.5, "#b83a2a"], [1, "#ff9a3c"]])
    sprite_glow("valley_sun", "#ffd27a", "#ff7a3acc", r=34)
    sprite_cloud("valley_cloud", "#5a2a2ac0", 5)
    sprite_ridge("valley_far", 21, "#7a2a2a", "#a04030", base=0.3, amp=0.5, bumps=1.2,
                 extra=[{"type": "glow", "center": [180, 40], "radius": 30, "color": "#ffb04a88"}])
    sprite_ridge("valley_mid", 22, "#4a1a1a", "#5a2020", base=0.45, amp=0.4, bumps=2.2, jag=4)
    sprite_ridge("valley_near", 23, "#220c0c", "#2e1010", base=0.55, amp=0.25, bumps=4, jag=2)
    sprite_floor("valley_floor", "#5a3a2a", "#3e2418", "#140a06", "#ff6a2a", 6)
    sprite_band("valley_lava", "#ff5a1a90", "#ffd27ac0")
    rocks("valley_rocks", "#1e0e0a")
    # Sky temple (high noon above the clouds)
    sprite_sky("temple_sky", [[0, "#2a6ad8"], [0.7, "#8ac8ff"], [1, "#e6f4ff"]])
    sprite_glow("temple_sun", "#ffffff", "#fff6c8aa", r=24)
    sprite_cloud("temple_cloud", "#ffffffe6", 7)
    sprite_ridge("temple_far", 31, "#c8dcf4", "#e8f2ff", base=0.6, amp=0.2, bumps=3, jag=1)
    sprite_ridge("temple_mid", 32, "#9ab6d8", "#c0d4ec", base=0.65, amp=0.18, bumps=4, jag=1)
    sprite_floor("temple_floor", "#e8dcc0", "#c8b898", "#8a7a60", "#a8987a", 4)
    pillar("temple_pillar", "#e0d4b8", "#c8a860")
    sprite_band("temple_clouds", "#ffffffa0", "#ffffff")
    lantern("temple_lantern")
    # Night harbor
    sprite_sky("harbor_sky", [[0, "#05081a"], [0.6, "#142250"], [1, "#2a3a6a"]])
    sprite_glow("harbor_sun", "#f4f0dc", "#aac0ff88", r=22)
    sprite_cloud("harbor_cloud", "#2a3460b0", 9)
    sprite_ridge("harbor_far", 41, "#101830", "#18223e", base=0.55, amp=0.3, bumps=2.0, jag=1,
                 extra=[{"type": "rect", "rect": [60 + i * 70, 70 - (i % 3) * 12, 22, 60], "fill": "#0c1224"} for i in range(6)]
                 + [{"type": "circle", "center": [71 + i * 70, 80 - (i % 3) * 12], "radius": 2, "fill": "#ffd27a"} for i in range(6)])
    sprite_ridge("harbor_mid", 42, "#0a1020", "#0e1628", base=0.7, amp=0.15, bumps=5, jag=0.5)
    sprite_floor("harbor_floor", "#5a4a3a", "#3a2e24", "#0e0a08", "#2a2018", 7)
    sprite_band("harbor_water", "#1a3a6ac0", "#8ab0ffa0")
    boat("harbor_boat")
    lantern("harbor_lantern")

    stages = {
        "cliffs": dict(left=-420, right=420, sky=230, ground=-1, sun=(55, 62, 0),
                       ridges=[("cliffs_far", 0, (22, 7), 0.85), ("cliffs_mid", -4, (20, 4.75), 0.65),
                               ("cliffs_near", -6, (18, 3), 0.4)],
                       clouds=[(78, -80, 90, 4), (62, 60, 70, 3), (86, 300, 110, 5)],
                       band=("cliffs_mist", 10, 0.3),
                       props=[("cliffs_rocks", -260, 0, 5, 0), ("cliffs_rocks", 300, 0, 4, 0)],
                       front=[("cliffs_grass", -160, -28, 5, -0.25), ("cliffs_grass", 190, -30, 5.5, -0.25)]),
        "valley": dict(left=-460, right=460, sky=240, ground=-1, sun=(-50, 48, 0),
                       ridges=[("valley_far", 0, (24, 7.5), 0.85), ("valley_mid", -2, (22, 4.5), 0.6),
                               ("valley_near", -4, (20, 2.75), 0.35)],
                       clouds=[(70, -60, 80, 4), (84, 80, 100, 5)],
                       band=("valley_lava", 4, 0.6),
                       props=[("valley_rocks", -320, 0, 5, 0), ("valley_rocks", 250, 0, 4.5, 0)],
                       front=[("valley_rocks", -120, -30, 5, -0.3), ("valley_rocks", 220, -32, 4.5, -0.3)]),
        "temple": dict(left=-380, right=380, sky=220, ground=-1, sun=(-40, 74, 0),
                       ridges=[("temple_far", -12, (22, 4.5), 0.8), ("temple_mid", -18, (20, 3), 0.6)],
                       clouds=[(48, -90, 60, 5), (70, 10, 80, 4), (88, 120, 100, 6)],
                       band=("temple_clouds", 8, 0.25),
                       props=[("temple_pillar", -88, 0, 5, 0), ("temple_pillar", 88, 0, 5, 0),
                              ("temple_pillar", -330, 0, 5, 0), ("temple_pillar", 330, 0, 5, 0)],
                       front=[],
                       extra=[node("Lantern%d" % i, "temple_lantern", pos=(x, 70, 0), scale=(3.5, 3.5, 1), layer="Map",
                                   order=20,
                                   comps=[{"type": "SequenceMoveFX", "MoveData": [
                                       {"DelayTime": 0.5 * i, "MoveOffset": [0, 6, 0], "MoveTime": 2.5},
                                       {"MoveOffset": [0, -6, 0], "MoveTime": 2.5},
                                       {"MoveOffset": [0, 6, 0], "MoveTime": 2.5},
                                       {"MoveOffset": [0, -6, 0], "MoveTime": 2.5}]}])
                              for i, x in enumerate((-240, -60, 90, 240))]),
        "harbor": dict(left=-440, right=440, sky=230, ground=-1, sun=(60, 72, 0),
                       ridges=[("harbor_far", 4, (23, 5), 0.8), ("harbor_mid", 2, (20, 3), 0.55)],
                       clouds=[(72, -70, 120, 5), (88, 90, 140, 6)],
                       band=("harbor_water", 10, 0.4),
                       props=[],
                       front=[("cliffs_grass", -200, -28, 5, -0.2)],
                       extra=[node("Boat", "harbor_boat", pos=(-260, 4, 0), scale=(4, 4, 1), order=-35,
                                   comps=[{"type": "SequenceMoveFX", "MoveData": [
                                       {"DelayTime": 1, "MoveOffset": [240, 0, 0], "MoveTime": 40},
                                       {"DelayTime": 4, "MoveOffset": [260, 0, 0], "MoveTime": 45}]}]),
                              node("Lantern0", "harbor_lantern", pos=(-110, 46, 0), scale=(3.5, 3.5, 1), layer="Map",
                                   order=20,
                                   comps=[{"type": "ConsistentPosition", "YConsistent": True, "Position": [0, 46, 0]}]),
                              node("Lantern1", "harbor_lantern", pos=(130, 46, 0), scale=(3.5, 3.5, 1), layer="Map",
                                   order=20)]),
    }
    for prefab, cfg in stages.items():
        write("Map/%s.json" % prefab, stage(prefab, cfg))
    print("stages:", ", ".join(stages))


if __name__ == "__main__":
    main()
