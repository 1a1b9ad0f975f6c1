#!/usr/bin/env python3
"""Generates the four stage templates "Map/<prefab>" and their scenery sprites.

Each stage, back to front: a sky gradient (with stars at night), a sun or moon, drifting clouds,
two or three silhouette layers at parallax depths (layers that follow the camera by a share of
its motion), an opaque scrolling band (sea, lava, cloud sea, harbour water), midground props on
the floor line behind the fighters, the floor picture whose top edge is the floor line, floating
particles, and foreground pieces that pass in front as the camera moves. Sprite recipes come
from stage_art.py.

Run from the repository root: python3 tools/make_stages.py
"""
import json
import os

import stage_art as art

ROOT = os.path.normpath(os.path.join(os.path.dirname(os.path.abspath(__file__)), ".."))
ASSETS = os.path.join(ROOT, "assets")
PPU = 20.0


def write(path, obj):
    full = os.path.join(ASSETS, path)
    os.makedirs(os.path.dirname(full), exist_ok=True)
    with open(full, "w") as f:
        json.dump(obj, f, indent=1)
        f.write("\n")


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


def follow(px, py, center=(0, 45, -30)):
    """Moves with the camera by a share of its motion (0 = fixed to the world, 1 = with the
    camera, below 0 = faster than the world: foreground)."""
    return {"type": "MovingForgeGround", "MovingPercent": [px, py, 0], "CenterPos": list(center)}


def bob(dy, period, delay=0.0):
    """A slow up-and-down (lanterns on the wind, a boat on the swell)."""
    steps = [{"DelayTime": delay, "MoveOffset": [0, dy, 0], "MoveTime": period / 2},
             {"MoveOffset": [0, -dy, 0], "MoveTime": period / 2}]
    return {"type": "SequenceMoveFX", "MoveData": steps * 6}


def drift_particles(name, color, end, rate, speed, size, rise, sprite_name, additive=True, y=60):
    """Looping emitters of floating motes (embers, petals, fireflies, glints) across the stage,
    between the scrolling band and the floor (motes that sink below the floor line go behind it)."""
    def emitter(i, x):
        return {"name": "%s%d" % (name, i), "transform": {"position": [x, y, 0]}, "components": [{
            "type": "ParticleSystem", "duration": 4, "looping": True, "startLifetime": 5, "startSpeed": speed,
            "startSize": size, "startColor": color, "gravityModifier": -rise, "rateOverTime": rate, "bursts": [],
            "shapeAngle": 360, "shapeRadius": 70, "additive": additive, "sortingLayerName": "Background",
            "sortingOrder": -35, "simulationSpace": 1, "sprite": "Sprites/Map/" + sprite_name,
            "sizeOverLifetime": [{"time": 0, "value": 0.4}, {"time": 0.2, "value": 1}, {"time": 1, "value": 0.6}],
            "colorOverLifetime": {"colorKeys": [{"color": color, "time": 0}, {"color": end, "time": 1}],
                                  "alphaKeys": [{"alpha": 0, "time": 0}, {"alpha": 1, "time": 0.2},
                                                {"alpha": 0, "time": 1}]}}]}
    return [emitter(i, x) for i, x in enumerate((-300, -100, 100, 300))]


def stage(prefab, cfg):
    g = cfg["ground"]
    left, right, sky = cfg["left"], cfg["right"], cfg["sky"]
    width = right - left
    kids = []
    # Sky: a gradient far behind everything, almost riding with the camera.
    kids.append(node("Sky", prefab + "_sky", pos=(0, g - 90, 0), scale=((width + 1000) / (8 / PPU), 520 / (256 / PPU), 1),
                     order=-100, comps=[follow(0.95, 0.9)]))
    if cfg.get("stars"):
        kids.append(node("Stars", prefab + "_stars", pos=(0, g + 40, 0), scale=(4, 4, 1), order=-98,
                         comps=[follow(0.93, 0.88)]))
    kids.append(node("Sun", prefab + "_sun", pos=cfg["sun"], scale=(7, 7, 1), order=-95, comps=[follow(0.9, 0.85)]))
    for i, (y, x, t, s, alpha) in enumerate(cfg["clouds"]):
        kids.append(node("Cloud%d" % i, prefab + "_cloud%d" % (i % 2), pos=(x, g + y, 0), scale=(s, s, 1),
                         order=-90 + i, color="#ffffff" + alpha,
                         comps=[{"type": "MovingCloud", "TargetPoint": "CloudEnd", "MovingTime": t}]))
    kids.append({"name": "CloudEnd", "transform": {"position": [right + 300, g + 120, 0]}})
    for i, (sp, y, s, pct) in enumerate(cfg["ridges"]):
        kids.append(node("Ridge%d" % i, sp, pos=(0, g + y, 0), scale=(s[0], s[1], 1), order=-80 + i * 10,
                         comps=[follow(pct, pct * 0.8)]))
    for i, (sp, x, y, s, pct) in enumerate(cfg.get("far", [])):
        kids.append(node("Far%d" % i, sp, pos=(x, g + y, 0), scale=(s, s, 1), order=-75 + i * 10,
                         comps=[follow(pct, pct * 0.8)]))
    sp, y, spd, reps = cfg["band"]
    kids.append(node("Band", sp, pos=(0, g + y, 0), scale=((width + 600) / (256 / PPU), 5, 1),
                     order=cfg.get("band_order", -40),
                     material={"mainTextureScale": [reps, 1]}, comps=[{"type": "Parallax", "speed": spd}]))
    # The floor picture: its top edge is the floor line.
    # Tiled so its pixels stay square: stones and planks keep their shape across the stage.
    ground_w = width + 700
    kids.append(node("Ground", prefab + "_floor", pos=(0, g, 0), scale=(ground_w / (512 / PPU), 12, 1),
                     layer="Map", order=0, material={"mainTextureScale": [round(ground_w / (512 / PPU * 12)), 1]}))
    for i, (sp, x, y, s, extra) in enumerate(cfg.get("props", [])):
        kids.append(node("Prop%d" % i, sp, pos=(x, g + y, 0), scale=(s * (-1 if extra.get("flip") else 1), s, 1),
                         layer="Map", order=5 + i, comps=extra.get("comps", [])))
    kids += cfg.get("particles", [])
    for i, (sp, x, y, s, pct) in enumerate(cfg.get("front", [])):
        kids.append(node("Front%d" % i, sp, pos=(x, g + y, 0), scale=(s, s, 1), layer="Foreground", order=i,
                         comps=[follow(pct, pct * 0.5)]))
    kids.append({"name": "P1Spawn", "transform": {"position": [-45, g + 12, 0]}})
    kids.append({"name": "P2Spawn", "transform": {"position": [45, g + 12, 0]}})
    return {"name": "Map_" + prefab, "tag": "MAP", "components": [
        {"type": "MapInfo", "left": left, "right": right, "sky": sky, "ground": g, "p2SpawmPoint": "P2Spawn",
         "p1SpawmPoint": "P1Spawn", "MapGround": "Ground"}], "children": kids}


def sprites():
    s = {}
    # Dawn cliffs: a pale dawn over lavender mountains, pines on the cliffs, a glittering sea.
    s["cliffs_sky"] = art.sky([[0, "#27386e"], [0.45, "#9c7aa8"], [0.72, "#f2a07a"], [1, "#ffe2b0"]])
    s["cliffs_sun"] = art.sun("#fff4d6", "#ffd38acc", r=24, rays="#ffe6b060")
    s["cliffs_cloud0"] = art.cloud(3, "#fff1e6", "#f3c8b8")
    s["cliffs_cloud1"] = art.cloud(4, "#fff1e6", "#f3c8b8", w=192, h=80)
    s["cliffs_far"] = art.ridge(11, "#8a78b0", "#a892c0", base=0.42, amp=0.4, bumps=1.6, rim="#f6c8b0")
    s["cliffs_mid"] = art.ridge(12, "#4e4470", "#5e5282", base=0.5, amp=0.4, bumps=2.4, jag=2.5, rim="#c88a8a")
    s["cliffs_near"] = art.ridge(13, "#2c2640", "#3a3252", base=0.62, amp=0.28, bumps=3.5, jag=2,
                                 extra=sum((art.pine(x, 158, 70 + (x % 31), "#241e36", squash=4.2 / 18)
                                            for x in range(30, 1024, 37)), []))
    s["cliffs_sea"] = art.band("#e8a58c", "#7a6a9a", "#fff4e0", 5)
    s["cliffs_floor"] = art.floor("#6f8a4a", "#4e6434", "#7a6650", "#2e261e", "#5a4a3a", 21)
    s["cliffs_rocks"] = art.rocks("#4a4048", "#6a5e66", 22)
    s["cliffs_pine"] = art.pine_tree("#2a3a2e", "#3a5038", 23)
    s["cliffs_grass"] = art.grass("#3e5a2c", "#5a7a3a", 24)
    s["cliffs_boulder"] = art.rocks("#2e2830", "#4a4048", 25, w=128, h=96)
    # Ember valley: a red dusk, a smouldering volcano, black rock and a lava river.
    s["valley_sky"] = art.sky([[0, "#2a0c1c"], [0.45, "#8a2424"], [0.8, "#e0582a"], [1, "#ffa04a"]])
    s["valley_sun"] = art.sun("#ffd68a", "#ff7a3acc", r=30)
    s["valley_cloud0"] = art.cloud(5, "#6a2a2a", "#4a1c20")
    s["valley_cloud1"] = art.cloud(6, "#6a2a2a", "#4a1c20", w=192, h=80)
    s["valley_volcano"] = art.volcano("#5a2024", "#ff8a3a", "#ffb04acc")
    s["valley_far"] = art.ridge(21, "#6a2224", "#8a3030", base=0.4, amp=0.45, bumps=1.3, rim="#c84a30")
    s["valley_mid"] = art.ridge(22, "#3e1418", "#4e1a1c", base=0.5, amp=0.42, bumps=2.2, jag=4, rim="#8a2a20")
    s["valley_near"] = art.ridge(23, "#1e0a0c", "#2a0e10", base=0.62, amp=0.25, bumps=4, jag=2,
                                 extra=[art.glow(x, 140, 14, "#ff6a2a90") for x in range(90, 1024, 173)])
    s["valley_lava"] = art.band("#ffb04a", "#e0401a", "#fff0a0", 6)
    s["valley_floor"] = art.floor("#4a3a36", "#2a1c1a", "#3a2420", "#120806", "#ff6a2a", 26)
    s["valley_rocks"] = art.rocks("#24120e", "#4a2a22", 27)
    s["valley_pillar"] = art.broken_pillar("#5a3a30", "#3a221c")
    s["valley_boulder"] = art.rocks("#160a08", "#3a1e18", 28, w=128, h=96)
    # Sky temple: noon above a sea of clouds, floating towers, a red gate and paper lanterns.
    s["temple_sky"] = art.sky([[0, "#1e5ad0"], [0.65, "#7ab8f8"], [1, "#dff0ff"]])
    s["temple_sun"] = art.sun("#ffffff", "#fff6c8aa", r=22, rays="#ffffff50")
    s["temple_cloud0"] = art.cloud(7, "#ffffff", "#d8e6f6")
    s["temple_cloud1"] = art.cloud(8, "#ffffff", "#d8e6f6", w=192, h=80)
    s["temple_far"] = art.ridge(31, "#c8daf2", "#e2eefc", base=0.66, amp=0.2, bumps=3, jag=1,
                                extra=art.pagoda(300, 112, 90, "#a8bede", squash=6.5 / 22)
                                + art.pagoda(760, 118, 70, "#a8bede", squash=6.5 / 22))
    s["temple_mid"] = art.ridge(32, "#9ab4d8", "#bcd0ec", base=0.72, amp=0.16, bumps=4, jag=1,
                                extra=art.pagoda(520, 126, 110, "#7e98c0", squash=5 / 20.0))
    s["temple_cloudsea"] = art.band("#ffffff", "#c6daf2", "#eaf4ff", 7)
    s["temple_floor"] = art.floor("#efe4c8", "#c8b48a", "#d8c8a4", "#8a7a5c", "#b8a47e", 31, kind="tiles")
    s["temple_gate"] = art.gate("#b8322a", "#8a1e1c")
    s["temple_lantern"] = art.paper_lantern("#e8402a", "#3a2a1c", "#ffc06699")
    s["temple_stone_lantern"] = art.stone_lantern("#b8ac96", "#ffe0a0")
    s["temple_pillar"] = art.pillar("#e8dcc0", "#c8a860", "#c8b898")
    # Night harbour: stars, a moon, a lit town across the water, a boat, a pier and lamps.
    s["harbor_sky"] = art.sky([[0, "#04061a"], [0.55, "#111c48"], [1, "#2a3a6e"]])
    s["harbor_stars"] = art.stars(41)
    s["harbor_sun"] = art.moon("#f4f0dc", "#aac0ff88")
    s["harbor_cloud0"] = art.cloud(9, "#2a3460", "#1e2648")
    s["harbor_cloud1"] = art.cloud(10, "#2a3460", "#1e2648", w=192, h=80)
    s["harbor_far"] = art.skyline(42, 1024, 128, "#0c1430", "#ffd27a", lit=0.28)
    s["harbor_mid"] = art.ridge(43, "#0a1020", "#0e1628", base=0.78, amp=0.12, bumps=5, jag=0.5, rim="#2a3a6a",
                                extra=[art.rect(820, 40, 14, 100, "#0a1020"), art.rect(812, 30, 30, 12, "#0a1020"),
                                       art.glow(827, 36, 24, "#ffe8a0c0")])
    s["harbor_water"] = art.band("#23407a", "#0e1e40", "#9ab8ff", 8)
    s["harbor_floor"] = art.floor("#6a5238", "#3a2c20", "#4a3828", "#120c08", "#2a1e14", 46, kind="planks")
    s["harbor_boat"] = art.boat("#2a1e18", "#6a5038", "#d8ccb0", "#ffd27a")
    s["harbor_lamp"] = art.lamp_post("#1e2430", "#fff0b0", "#ffd27ab0")
    s["harbor_crates"] = art.crates("#8a6a44", "#4a3624")
    s["cliffs_fence"] = art.fence("#8a6a48", "#5a4430")
    s["valley_vent"] = art.vent("#1e0e0c", "#ff6a2ab0")
    s["temple_wisp"] = art.wisp("#ffffff")
    s["harbor_barrel"] = art.barrel("#7a5434", "#2a2420")
    s["harbor_post"] = art.sprite(48, 128, [art.rect(14, 0, 20, 128, "#3a2a1c"), art.rect(12, 10, 24, 6, "#2a1e14"),
                                            art.rect(12, 30, 24, 6, "#c8b894")], pivot=(0.5, 0))
    s["spark_ember"] = art.sparkle("#ffb060ff")
    s["spark_petal"] = art.sparkle("#ffd0e0ff")
    s["spark_mote"] = art.sparkle("#fff6d0ff")
    s["spark_firefly"] = art.sparkle("#d8ff9aff")
    return s


def stages():
    lantern = lambda i: {"comps": [bob(1.5, 4.0, 0.4 * i)]}
    return {
        "cliffs": dict(left=-420, right=420, sky=230, ground=-1, sun=(70, 80, 0),
                       clouds=[(100, -120, 90, 4.0, "e0"), (78, 60, 70, 3.0, "c8"), (118, 300, 110, 5.0, "d8")],
                       ridges=[("cliffs_far", 8, (22, 8.5), 0.85), ("cliffs_mid", -2, (20, 6.5), 0.65),
                               ("cliffs_near", -2, (18, 4.2), 0.4)],
                       band=("cliffs_sea", 20, 0.05, 6), band_order=-75,
                       props=[("cliffs_pine", -108, 0, 6.0, {}), ("cliffs_pine", 190, 0, 5.0, {"flip": True}),
                              ("cliffs_fence", -260, 0, 3.0, {}), ("cliffs_rocks", 100, 0, 3.0, {"flip": True}),
                              ("cliffs_rocks", -330, 0, 3.0, {}), ("cliffs_pine", 330, 0, 6.5, {}),
                              ("cliffs_fence", 250, 0, 3.0, {"flip": True}), ("cliffs_pine", -390, 0, 5.5, {})],
                       particles=drift_particles("Petals", "#ffd0e0", "#ffb0c8", 1, 6, 1.4, 0.05, "spark_petal",
                                                 additive=False),
                       front=[("cliffs_grass", -120, -20, 3.4, -0.3), ("cliffs_boulder", 150, -22, 3.0, -0.3),
                              ("cliffs_grass", 330, -20, 3.4, -0.3), ("cliffs_grass", -380, -20, 3.0, -0.3)]),
        "valley": dict(left=-460, right=460, sky=240, ground=-1, sun=(-60, 62, 0),
                       clouds=[(92, -60, 80, 4.0, "d0"), (108, 120, 100, 5.0, "c0")],
                       ridges=[("valley_far", 4, (24, 8), 0.85), ("valley_mid", -2, (22, 6), 0.6),
                               ("valley_near", -4, (20, 4), 0.35)],
                       far=[("valley_volcano", 90, 24, 4.0, 0.8)],
                       band=("valley_lava", 6, 0.08, 6),
                       props=[("valley_pillar", -102, 0, 4.0, {}), ("valley_pillar", 150, 0, 3.4, {"flip": True}),
                              ("valley_vent", 96, 0, 3.2, {}), ("valley_vent", -230, 0, 3.4, {"flip": True}),
                              ("valley_rocks", -330, 0, 2.8, {}), ("valley_rocks", 300, 0, 2.6, {"flip": True}),
                              ("valley_pillar", 390, 0, 4.4, {})],
                       particles=drift_particles("Embers", "#ffb060", "#ff5a1a", 2.5, 4, 1.2, 0.35, "spark_ember",
                                                 y=30),
                       front=[("valley_boulder", -160, -22, 3.0, -0.3), ("valley_boulder", 210, -24, 2.6, -0.3),
                              ("valley_boulder", 420, -22, 3.0, -0.3)]),
        "temple": dict(left=-380, right=380, sky=220, ground=-1, sun=(-50, 90, 0),
                       clouds=[(60, -120, 60, 4.5, "f0"), (88, 20, 80, 3.5, "e8"), (108, 160, 100, 5.0, "f0")],
                       ridges=[("temple_far", -10, (22, 6.5), 0.8), ("temple_mid", -16, (20, 5), 0.6)],
                       band=("temple_cloudsea", 10, 0.03, 5),
                       props=[("temple_gate", -110, 0, 6.4, {}), ("temple_gate", 110, 0, 6.4, {}),
                              ("temple_stone_lantern", -205, 0, 3.0, {}), ("temple_stone_lantern", 205, 0, 3.0, {}),
                              ("temple_pillar", -300, 0, 5.0, {}), ("temple_pillar", 300, 0, 5.0, {})]
                             # Under each gate's tie beam (64 units up), two lanterns on short cords.
                             + [("temple_lantern", x, 61.5, 2.2, lantern(i))
                                for i, x in enumerate((-132, -88, 88, 132))],
                       particles=drift_particles("Motes", "#fff6d0", "#ffffff", 1.2, 3, 1.0, 0.08, "spark_mote"),
                       front=[("temple_wisp", -150, -16, 3.4, -0.35), ("temple_wisp", 240, -18, 4.0, -0.35)]),
        "harbor": dict(left=-440, right=440, sky=230, ground=-1, sun=(80, 92, 0), stars=True,
                       clouds=[(100, -70, 120, 5.0, "d0"), (120, 120, 140, 6.0, "c0")],
                       ridges=[("harbor_mid", 8, (20, 3.4), 0.6)],
                       far=[("harbor_far", x, 16, 3.6, 0.8) for x in (-368, -184, 0, 184, 368)],
                       band=("harbor_water", 12, 0.04, 6),
                       props=[("harbor_boat", -62, 4, 3.0, {"comps": [bob(1.2, 5.0)]}),
                              ("harbor_lamp", -105, 0, 4.8, {}), ("harbor_lamp", 125, 0, 4.8, {"flip": True}),
                              ("harbor_crates", 200, 0, 2.4, {}), ("harbor_barrel", 165, 0, 2.4, {}),
                              ("harbor_crates", -300, 0, 2.2, {"flip": True}), ("harbor_barrel", -250, 0, 2.2, {}),
                              ("harbor_lamp", 340, 0, 4.8, {})],
                       particles=drift_particles("Fireflies", "#d8ff9a", "#9aff6a", 1, 5, 1.0, 0.02, "spark_firefly",
                                                 y=40),
                       front=[("harbor_post", -160, -30, 3.2, -0.3), ("harbor_post", 230, -30, 3.2, -0.3),
                              ("harbor_post", -420, -30, 3.2, -0.3)]),
    }


def main():
    for name, recipe in sprites().items():
        write("Sprites/Map/%s.sprite.json" % name, recipe)
    cfgs = stages()
    for prefab, cfg in cfgs.items():
        write("Map/%s.json" % prefab, stage(prefab, cfg))
    print("stages:", ", ".join(cfgs))


if __name__ == "__main__":
    main()
