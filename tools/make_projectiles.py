#!/usr/bin/env python3
"""Generates the explosion, bullet and moving-hit skill templates (charges, explosions, rockets,
straight, curving and homing bullets, stars, ghosts, fire drops, the boomerang and the caster
helpers), their sprites, effect skeletons and sounds, and the supers, counters and ultimates of
the power levels that use them (make_skills.level_skills asks `plan`).

Templates are authored at 1/20 scale (the effect spawner multiplies by 20); skeleton units are
template units, so an attachment 0.5 wide is 10 world units once spawned. Each fighter's
templates take its ki colours: effect skeletons have one skin per fighter that colours their
attachments, sprites are white and tinted. An explosion's collider is half its blast: the blast
casts with the collider's whole width, and its ring is drawn at that radius (SkillRadiusVisual).

Run from the repository root: python3 tools/make_skills.py (it calls this file), then
python3 tools/gen_content.py
"""
import os
import sys

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
from make_skills import HANDS, audio, auto_destroy, node, particles, proj, sprite, write  # noqa: E402

EASE_OUT = [0.2, 0.8, 0.4, 1]
# Objects with no timed removal of their own are kept by the ultimate state, which removes them
# when it ends; a super or counter keeps at most its last object, so they also fade by themselves.
SAFETY = [auto_destroy(4.5)]


def mix(a, b, t):
    pa = [int(a[i:i + 2], 16) for i in (1, 3, 5)]
    pb = [int(b[i:i + 2], 16) for i in (1, 3, 5)]
    return "#" + "".join("%02x" % round(x + (y - x) * t) for x, y in zip(pa, pb))


def alpha(c, a):
    return c[:7] + "%02x" % round(a * 255)


# --- sprites (white; tinted by slot, attachment or renderer colours) -----------------------

def sprites():
    s = "Sprites/Skills/"
    write(s + "blast_ring.sprite.json", {"size": [256, 256], "shapes": [
        {"type": "glow", "radius": 128, "color": "#ffffff38", "falloff": 1.1},
        {"type": "ring", "radius": 124, "width": 16, "fill": "#ffffff"},
        {"type": "ring", "radius": 98, "width": 6, "fill": "#ffffff90"}]})
    write(s + "blast_core.sprite.json", {"size": [64, 64], "shapes": [
        {"type": "glow", "radius": 32, "color": "#ffffffff", "falloff": 0.9},
        {"type": "circle", "radius": 13, "fill": "#ffffff"}]})
    rays = []
    import math
    for i in range(16):
        a = math.tau * i / 16
        r = 62 if i % 2 == 0 else 10
        rays.append([round(64 + math.cos(a) * r, 1), round(64 + math.sin(a) * r, 1)])
    write(s + "burst_star.sprite.json", {"size": [128, 128], "shapes": [
        {"type": "polygon", "points": rays, "fill": {"type": "radial", "center": [64, 64], "radius": 62,
                                                     "stops": [[0, "#ffffffff"], [1, "#ffffff00"]]}}]})
    write(s + "charge_orb.sprite.json", {"size": [64, 64], "shapes": [
        {"type": "glow", "radius": 32, "color": "#ffffffc0", "falloff": 1.6},
        {"type": "circle", "radius": 15, "fill": {"type": "radial", "center": [32, 32], "radius": 15,
                                                  "stops": [[0, "#ffffff"], [1, "#ffffffb0"]]}},
        {"type": "ring", "radius": 23, "width": 3, "fill": "#ffffffa0"}]})
    # A spinning ring: a comet of dots running round it, brightest at its head.
    import math
    dots = []
    for i in range(10):
        a = math.tau * i / 14
        dots.append({"type": "circle", "center": [round(32 + math.cos(a) * 26, 1), round(32 + math.sin(a) * 26, 1)],
                     "radius": round(5.5 - 0.4 * i, 1), "fill": "#ffffff%02x" % (255 - 20 * i)})
    write(s + "swirl.sprite.json", {"size": [64, 64], "shapes": [
        {"type": "ring", "radius": 27, "width": 2, "fill": "#ffffff50"}] + dots})
    write(s + "rocket.sprite.json", {"size": [48, 24], "shapes": [
        {"type": "glow", "center": [34, 12], "radius": 12, "color": "#ffffffd0", "falloff": 1.4},
        {"type": "capsule", "from": [6, 12], "to": [36, 12], "radius": 5,
         "fill": {"type": "linear", "from": [6, 0], "to": [40, 0], "stops": [[0, "#ffffff30"], [1, "#ffffff"]]}},
        {"type": "circle", "center": [38, 12], "radius": 5, "fill": "#ffffff"}]})
    write(s + "flame.sprite.json", {"size": [48, 96], "pivot": [0.5, 0.2], "shapes": [
        {"type": "polygon", "points": [[24, 2], [30, 26], [40, 50], [44, 66], [40, 80], [30, 90], [18, 90],
                                       [8, 80], [4, 66], [8, 50], [18, 26]],
         "fill": {"type": "linear", "from": [0, 0], "to": [0, 96], "stops": [
             [0, "#ffffff00"], [0.45, "#ffffffa0"], [0.8, "#ffffffff"], [1, "#ffffffff"]]}},
        {"type": "circle", "center": [24, 74], "radius": 11, "fill": "#ffffff"}]})
    write(s + "shuriken.sprite.json", {"size": [64, 64], "shapes": [
        {"type": "polygon", "points": [[32, 0], [38, 24], [64, 32], [40, 38], [32, 64], [26, 40], [0, 32],
                                       [24, 26]], "fill": "#ffffff", "outline": {"color": "#8c96a4", "width": 2}},
        {"type": "polygon", "points": [[32, 10], [35, 29], [54, 32], [35, 35], [32, 54], [29, 35], [10, 32],
                                       [29, 29]], "fill": "#c6ced8"},
        {"type": "circle", "radius": 5, "fill": "#3a4048"}]})
    write(s + "drill.sprite.json", {"size": [320, 96], "pivot": [0.35, 0.5], "shapes": [
        {"type": "polygon", "points": [[0, 48], [28, 12], [140, 4], [256, 24], [320, 48], [256, 72], [140, 92],
                                       [28, 84]],
         "fill": {"type": "linear", "from": [0, 0], "to": [320, 0], "stops": [
             [0, "#ffffff10"], [0.35, "#ffffffb0"], [1, "#ffffffff"]]}},
        {"type": "capsule", "from": [60, 36], "to": [240, 40], "radius": 6, "fill": "#ffffffc0"},
        {"type": "capsule", "from": [88, 60], "to": [264, 54], "radius": 4, "fill": "#ffffff90"}]})
    write(s + "star5.sprite.json", {"size": [64, 64], "shapes": [
        {"type": "glow", "radius": 32, "color": "#ffffff90", "falloff": 1.8},
        {"type": "polygon", "points": [[32, 4], [39, 24], [60, 24], [43, 37], [50, 58], [32, 45], [14, 58],
                                       [21, 37], [4, 24], [25, 24]], "fill": "#ffffff"}]})
    # A spirit wisp: a round head streaming into a forked tail behind it (it flies along +x).
    write(s + "wisp.sprite.json", {"size": [128, 64], "shapes": [
        {"type": "glow", "center": [92, 32], "radius": [34, 32], "color": "#ffffff70", "falloff": 1.5},
        {"type": "polygon", "points": [[100, 12], [112, 20], [116, 32], [112, 44], [100, 52], [80, 50], [60, 44],
                                       [36, 50], [14, 60], [30, 42], [4, 32], [30, 24], [14, 6], [36, 14], [60, 20],
                                       [80, 14]],
         "fill": {"type": "linear", "from": [120, 0], "to": [0, 0], "stops": [
             [0, "#ffffffff"], [0.35, "#ffffffc0"], [1, "#ffffff00"]]}},
        {"type": "circle", "center": [98, 32], "radius": 10, "fill": "#ffffff"}]})
    write(s + "crescent.sprite.json", {"size": [96, 96], "shapes": [
        {"type": "polygon", "points": [[48, 4], [70, 10], [86, 26], [92, 48], [86, 70], [70, 86], [48, 92],
                                       [60, 78], [68, 64], [72, 48], [68, 32], [60, 18]],
         "fill": "#ffffff", "outline": {"color": "#9aa4b0", "width": 2}},
        {"type": "polygon", "points": [[52, 14], [66, 22], [76, 34], [80, 48], [76, 62], [66, 74], [52, 82],
                                       [62, 64], [64, 48], [62, 32]], "fill": "#dde3ea"}]})
    write(s + "wave.sprite.json", {"size": [64, 128], "shapes": [
        {"type": "polygon", "points": [[10, 4], [40, 20], [58, 64], [40, 108], [10, 124], [28, 92], [36, 64],
                                       [28, 36]],
         "fill": {"type": "linear", "from": [0, 0], "to": [64, 0], "stops": [[0, "#ffffff20"], [1, "#ffffffff"]]}}]})
    write(s + "lance.sprite.json", {"size": [128, 32], "pivot": [0.6, 0.5], "shapes": [
        {"type": "polygon", "points": [[0, 16], [20, 9], [96, 6], [128, 16], [96, 26], [20, 23]],
         "fill": {"type": "linear", "from": [0, 0], "to": [128, 0], "stops": [[0, "#ffffff00"], [0.5, "#ffffffb0"],
                                                                             [1, "#ffffffff"]]}},
        {"type": "polygon", "points": [[70, 16], [100, 11], [124, 16], [100, 21]], "fill": "#ffffff"}]})
    write(s + "shard.sprite.json", {"size": [48, 96], "shapes": [
        {"type": "glow", "radius": [24, 44], "color": "#ffffff40", "falloff": 1.5},
        {"type": "polygon", "points": [[24, 2], [44, 40], [24, 94], [4, 40]], "fill": "#ffffffc0",
         "outline": {"color": "#ffffff", "width": 2}},
        {"type": "polygon", "points": [[24, 14], [34, 40], [24, 70], [14, 40]], "fill": "#ffffff"}]})


# --- effect skeletons: default skin shapes, one colour skin per fighter ----------------------

def region(spr, w, h=None, x=0.0, y=0.0, rot=0.0, color="#ffffff"):
    a = {"type": "region", "sprite": "Sprites/Skills/" + spr, "width": w, "height": h if h else w, "color": color}
    if x:
        a["x"] = x
    if y:
        a["y"] = y
    if rot:
        a["rotation"] = rot
    return a


def keys_scale(*k):
    return [dict({"time": t, "x": x, "y": y}, **({"curve": c} if c else {})) for t, x, y, c in k]


def keys_rot(*k):
    return [{"time": t, "angle": a} for t, a in k]


def keys_color(*k):
    return [{"time": t, "color": alpha("#ffffff", a)} for t, a in k]


# name -> (bones, slots [(slot, bone, attachment, colour role)], animations)
FX = {
    # The explosion: a ring of radius 1 (the blast radius after SkillRadiusVisual), a flash of
    # rays, a white-hot core and a soft glow; it opens in a fifth of a second and fades.
    "fx_blast": (
        [{"name": "root"}, {"name": "ring", "parent": "root"}, {"name": "rays", "parent": "root"},
         {"name": "core", "parent": "root"}],
        [("glow", "root", region("glow", 2.6), "ki"), ("ring", "ring", region("blast_ring", 2.06), "ring"),
         ("rays", "rays", region("burst_star", 2.3), "ki"), ("core", "core", region("blast_core", 1.0), "white")],
        {"blast": {"duration": 0.9,
                   "bones": {"ring": {"scale": keys_scale((0, 0.3, 0.3, EASE_OUT), (0.16, 1, 1, None),
                                                          (0.9, 1.06, 1.06, None))},
                             "rays": {"scale": keys_scale((0, 0.4, 0.4, EASE_OUT), (0.1, 1.05, 1.05, None),
                                                          (0.28, 0.8, 0.8, None)),
                                      "rotate": keys_rot((0, 0), (0.28, 20))},
                             "core": {"scale": keys_scale((0, 0.6, 0.6, EASE_OUT), (0.08, 1.7, 1.7, None),
                                                          (0.5, 0.8, 0.8, None))}},
                   "slots": {"ring": {"color": keys_color((0, 1), (0.3, 0.9), (0.9, 0))},
                             "rays": {"color": keys_color((0, 1), (0.1, 0.9), (0.28, 0))},
                             "core": {"color": keys_color((0, 1), (0.12, 0.9), (0.5, 0))},
                             "glow": {"color": keys_color((0, 0.95), (0.25, 0.6), (0.9, 0))}}}}),
    # The shuriken: a steel star spinning in a ki halo.
    "fx_shuriken": (
        [{"name": "root"}, {"name": "spin", "parent": "root"}],
        [("halo", "root", region("glow", 1.3), "ki"), ("blade", "spin", region("shuriken", 0.62), "steel"),
         ("hub", "spin", region("core", 0.22), "ki2")],
        {"spawn": {"duration": 0.25, "bones": {"spin": {"scale": keys_scale((0, 0.1, 0.1, EASE_OUT),
                                                                            (0.25, 1, 1, None)),
                                                        "rotate": keys_rot((0, 0), (0.25, -300))}},
                   "slots": {"halo": {"color": keys_color((0, 0), (0.25, 1))}}},
         "spin": {"duration": 0.2, "bones": {"spin": {"rotate": keys_rot((0, 0), (0.1, -180), (0.2, -360))}}},
         "finish": {"duration": 0.3, "bones": {"spin": {"scale": keys_scale((0, 1, 1, None), (0.3, 0.2, 0.2, None)),
                                                        "rotate": keys_rot((0, 0), (0.3, -540))}},
                    "slots": {"blade": {"color": keys_color((0, 1), (0.3, 0))},
                              "hub": {"color": keys_color((0, 1), (0.3, 0))},
                              "halo": {"color": keys_color((0, 1), (0.3, 0))}}}}),
    # The tower: a ki drill pointing along its flight, a swirl turning round it and a bright tip.
    "fx_tower": (
        [{"name": "root"}, {"name": "drill", "parent": "root"}, {"name": "swirl", "parent": "drill", "x": 0.5},
         {"name": "tip", "parent": "drill", "x": 1.55}],
        [("glow", "root", region("glow", 4.2, 1.8, x=0.4), "ki"), ("drill", "drill", region("drill", 3.4, 1.0), "ki"),
         ("swirl", "swirl", region("swirl", 1.1), "ki2"), ("tip", "tip", region("blast_core", 0.9), "white")],
        {"charge": {"duration": 0.45, "bones": {"drill": {"scale": keys_scale((0, 0.05, 0.3, EASE_OUT),
                                                                              (0.45, 1, 1, None))},
                                                "swirl": {"rotate": keys_rot((0, 0), (0.45, 540))}},
                    "slots": {"glow": {"color": keys_color((0, 0), (0.45, 1))}}},
         "loop": {"duration": 0.24, "bones": {"swirl": {"rotate": keys_rot((0, 0), (0.24, 360)),
                                                        "translate": [{"time": 0, "x": 0, "y": 0},
                                                                      {"time": 0.12, "x": 0.5, "y": 0},
                                                                      {"time": 0.24, "x": 0, "y": 0}]},
                                              "drill": {"scale": keys_scale((0, 1, 1, None), (0.12, 1.04, 1.1, None),
                                                                            (0.24, 1, 1, None))}}},
         "finish": {"duration": 0.35, "bones": {"drill": {"scale": keys_scale((0, 1, 1, None),
                                                                              (0.35, 1.3, 0.05, None))}},
                    "slots": {s: {"color": keys_color((0, 1), (0.35, 0))} for s in ("glow", "drill", "swirl", "tip")}}}),
    # The fire drop: a flame head down, flickering, that splashes at the ground.
    "fx_flame": (
        [{"name": "root"}, {"name": "flame", "parent": "root"}],
        [("glow", "root", region("glow", 1.5, 1.9, y=0.25), "ki"), ("flame", "flame", region("flame", 0.75, 1.5,
                                                                                            rot=180), "ki2"),
         ("core", "flame", region("blast_core", 0.45, y=0.05), "white")],
        {"loop": {"duration": 0.18, "bones": {"flame": {"scale": keys_scale((0, 1, 1, None), (0.09, 0.88, 1.14, None),
                                                                            (0.18, 1, 1, None))}}},
         "finish": {"duration": 0.4, "bones": {"flame": {"scale": keys_scale((0, 1, 1, EASE_OUT),
                                                                             (0.4, 2.2, 0.25, None))}},
                    "slots": {s: {"color": keys_color((0, 1), (0.4, 0))} for s in ("glow", "flame", "core")}}}),
    # The charge orb of the animated bullets and the mirror decoy: an orb in a turning swirl.
    "fx_charge": (
        [{"name": "root"}, {"name": "spin", "parent": "root"}, {"name": "core", "parent": "root"}],
        [("glow", "root", region("glow", 1.9), "ki"), ("swirl", "spin", region("swirl", 1.2), "ki2"),
         ("core", "core", region("charge_orb", 0.8), "white")],
        {"spawn": {"duration": 0.35, "bones": {"core": {"scale": keys_scale((0, 0.1, 0.1, EASE_OUT),
                                                                            (0.25, 1.25, 1.25, None),
                                                                            (0.35, 1, 1, None))},
                                               "spin": {"rotate": keys_rot((0, 0), (0.35, -400))}},
                   "slots": {"glow": {"color": keys_color((0, 0), (0.35, 1))}}},
         "spin": {"duration": 0.3, "bones": {"spin": {"rotate": keys_rot((0, 0), (0.15, -180), (0.3, -360))},
                                             "core": {"scale": keys_scale((0, 1, 1, None), (0.15, 1.12, 1.12, None),
                                                                          (0.3, 1, 1, None))}}},
         "loop": {"duration": 0.6, "bones": {"spin": {"rotate": keys_rot((0, 0), (0.3, 180), (0.6, 360))},
                                             "core": {"scale": keys_scale((0, 1, 1, None), (0.3, 0.85, 0.85, None),
                                                                          (0.6, 1, 1, None))}}}}),
}


def black_overlay():
    """The battle camera's darkening overlay around ultimates: a black sheet over the stage whose
    alpha rises to 220/255, holds and falls again (played at 1.5 x speed: 0.3 s each way)."""
    dark = 220 / 255.0
    shade = lambda *k: {"shade": {"color": [{"time": t, "color": alpha("#000000", a)} for t, a in k]}}
    write("Skeletons/black_fx.json", {
        "bones": [{"name": "root"}],
        "slots": [{"name": "shade", "bone": "root", "color": "#00000000", "attachment": "shade"}],
        "skins": [{"name": "default", "attachments": {"shade": {"shade": {
            "type": "region", "sprite": "Sprites/UI/white", "width": 480, "height": 260}}}}],
        "events": {},
        "animations": {"screen_effect_ultimate_skill_charge": {"duration": 0.45, "slots": shade((0, 0), (0.45, dark))},
                       "screen_effect_ultimate_skill_loop": {"duration": 1.0, "slots": shade((0, dark), (1.0, dark))},
                       "screen_effect_ultimate_skill_fade": {"duration": 0.45, "slots": shade((0, dark), (0.45, 0))}}})


def colour_of(role, ki, ki2):
    return {"ki": ki, "ki2": ki2, "white": "#ffffff", "steel": mix("#eef2f6", ki2, 0.15),
            "ring": mix(ki, ki2, 0.45)}[role]


def skeletons(roster):
    import make_melee
    for name, (bones, slots, anims) in list(FX.items()) + list(make_melee.fx().items()):
        default = {"name": "default", "attachments": {s: {s: dict(a)} for s, _, a, _ in slots}}
        skins = [default]
        for slug, ki, ki2 in roster:
            atts = {}
            for s, _, a, role in slots:
                b = dict(a)
                b["color"] = colour_of(role, ki, ki2)
                atts[s] = {s: b}
            skins.append({"name": slug, "attachments": atts})
        write("Skeletons/%s.json" % name, {
            "bones": bones,
            "slots": [{"name": s, "bone": b, "attachment": s} for s, b, _, _ in slots],
            "skins": skins, "events": {}, "animations": anims})


def fx_node(name, skeleton, slug, anim, loop, scale=1.0, order=1, extra=(), additive=True, rot=0.0):
    n = node(name, [{"type": "SkeletonAnimation", "skeletonDataAsset": "Skeletons/" + skeleton,
                     "initialSkinName": slug, "sortingLayerName": "Effect", "sortingOrder": order,
                     "animationName": anim, "loop": loop, "additive": additive}] + list(extra),
             scale=(scale, scale, 1))
    if rot:
        n["transform"]["rotation"] = [0, 0, rot]
    return n


# --- sounds --------------------------------------------------------------------------------

def sounds():
    s = "Sounds/Skills/"
    write(s + "explosion.json", {"volume": 0.85, "layers": [
        {"wave": "noise", "lowpass": 3200, "lowpassEnd": 150, "duration": 0.8, "attack": 0.005, "decay": 0.7,
         "sustain": 0},
        {"wave": "sine", "freq": 90, "freqEnd": 35, "duration": 0.6, "decay": 0.55, "sustain": 0},
        {"wave": "square", "freq": 60, "freqEnd": 30, "lowpass": 500, "gain": 0.4, "duration": 0.3, "decay": 0.25,
         "sustain": 0}]})
    write(s + "charge_fly.json", {"volume": 0.55, "layers": [
        {"wave": "saw", "freq": 180, "freqEnd": 420, "lowpass": 1400, "duration": 0.4, "attack": 0.05,
         "vibratoRate": 14, "vibratoDepth": 0.8},
        {"wave": "noise", "highpass": 800, "lowpass": 4000, "gain": 0.4, "duration": 0.4, "attack": 0.1}]})
    write(s + "rocket.json", {"volume": 0.5, "layers": [
        {"wave": "noise", "highpass": 1500, "lowpass": 7000, "duration": 0.5, "attack": 0.02, "release": 0.3},
        {"wave": "sine", "freq": 500, "freqEnd": 1600, "gain": 0.5, "duration": 0.45}]})
    write(s + "throw.json", {"volume": 0.55, "layers": [
        {"wave": "noise", "highpass": 2000, "lowpass": 8000, "lowpassEnd": 3000, "duration": 0.22, "attack": 0.02,
         "release": 0.12},
        {"wave": "triangle", "freq": 1800, "freqEnd": 900, "gain": 0.3, "duration": 0.15}]})
    write(s + "tower.json", {"volume": 0.6, "layers": [
        {"wave": "saw", "freq": 70, "freqEnd": 110, "lowpass": 900, "duration": 0.9, "attack": 0.2, "sustain": 0.8,
         "vibratoRate": 20, "vibratoDepth": 0.5},
        {"wave": "noise", "lowpass": 2500, "gain": 0.5, "duration": 0.9, "attack": 0.3}]})
    write(s + "fire.json", {"volume": 0.6, "layers": [
        {"wave": "noise", "lowpass": 1800, "lowpassEnd": 600, "duration": 0.6, "attack": 0.1, "decay": 0.4,
         "sustain": 0.2}]})
    write(s + "ghost.json", {"volume": 0.55, "layers": [
        {"wave": "sine", "freq": 420, "freqEnd": 260, "duration": 0.9, "attack": 0.2, "vibratoRate": 5,
         "vibratoDepth": 2.0},
        {"wave": "triangle", "freq": 630, "freqEnd": 390, "gain": 0.4, "duration": 0.9, "attack": 0.3}]})
    write(s + "star.json", {"volume": 0.5, "layers": [
        {"wave": "triangle", "freq": 1320, "duration": 0.3, "decay": 0.25, "sustain": 0},
        {"wave": "triangle", "freq": 1980, "start": 0.05, "gain": 0.6, "duration": 0.3, "decay": 0.25,
         "sustain": 0}]})
    write(s + "boomerang.json", {"volume": 0.6, "layers": [
        {"wave": "noise", "highpass": 600, "lowpass": 3500, "duration": 1.0, "sustain": 1, "vibratoRate": 9,
         "vibratoDepth": 0.3}]})


# --- templates -----------------------------------------------------------------------------

def trail(ki, ki2, rate=70, life=0.3, size=4, speed=3):
    return particles(ki, ki, rate=rate, life=life, speed=speed, size=size)


def explosion(slug, ki, ki2, name, radius, check=0.12, life=0.9):
    """An explosion of `radius` world units: the collider is radius / 40 (x20, then whole width)."""
    sparks = particles(ki2, ki, burst=26, life=0.45, speed=radius * 3.2, size=4.5, looping=False)
    embers = particles("#ffffff", ki, burst=10, life=0.7, speed=radius * 1.2, size=7, looping=False)
    write("Skills/Explosion/%s.json" % name, node("Explosion", layer="SKILL", components=[
        {"type": "CircleCollider2D", "radius": round(radius / 40.0, 4)},
        {"type": "ExplosionSkill", "checkHitTime": check, "DestroyTime": life},
        audio("explosion", 0.8), sparks], children=[
        fx_node("Blast", "fx_blast", slug, "blast", False, extra=[{"type": "SkillRadiusVisual",
                                                                     "spriteRadius": 1.0}]),
        node("Embers", [embers])]))


def charges(slug, ki, ki2):
    """ExplosionBlast in its three modes, each handing over to an explosion."""
    def charge(name, fields, boom, size=0.55):
        write("Skills/ExplosionBlast/%s.json" % name, node("ExplosionBlast", layer="SKILL", components=[
            {"type": "BoxCollider2D", "size": [size * 0.7, size * 0.7]},
            dict({"type": "ExplosionBlast", "ExplosionHit": {"prefab": "Skills/Explosion/" + boom,
                                                             "offset": [0, 0, 0]}}, **fields),
            audio("charge_fly", 0.5), trail(ki, ki2, rate=90, size=6)] + SAFETY, children=[
            fx_node("Orb", "fx_charge", slug, "spin", True, scale=size / 0.8)]))
    charge(slug + "_fall", {"RandomXPos": True, "MinXPos": -14, "MaxXPos": 14, "moveSpeed": 260,
                            "timeToDestroy": 0.32}, slug + "_small", 0.5)
    charge(slug + "_meteor", {"RandomXPos": True, "MinXPos": -30, "MaxXPos": 30, "moveSpeed": 230,
                              "timeToDestroy": 0.45}, slug)
    charge(slug + "_curve", {"RandomYPos": True, "isMoveBezier": True, "moveBezierSpeed": 1.4,
                             "minMoveBezierY": 25, "maxMoveBezierY": 40}, slug + "_small", 0.5)
    charge(slug + "_straight", {"moveSpeed": 210}, slug + "_big", 0.8)
    charge(slug + "_wave", {"RandomYPos": True, "MinYPos": 4, "MaxYPos": 20, "moveSpeed": 240}, slug)


def firework(slug, ki, ki2):
    # A spark ball with a long trail (its path shows where it flies); its burst is the level's
    # ULTIMATE_MOVE_1 effect, a ring of coloured stars (see `hit_fx`).
    write("Skills/Firework/%s.json" % slug, node("Firework", layer="SKILL", components=[
        {"type": "BoxCollider2D", "size": [0.35, 0.35]},
        {"type": "Firework", "moveSpeed": 260, "randomRadius": 40, "minHeight": 40, "maxHeight": 70},
        audio("rocket", 0.45),
        particles(ki, ki2, rate=70, life=0.5, speed=2, size=3.5)], children=[
        node("Glow", [sprite("glow", ki, 0)], scale=(0.2, 0.2, 1)),
        node("Spark", [sprite("star5", ki2, 1), {"type": "AutoRotate", "Speed": 720}], scale=(0.12, 0.12, 1))]))
    stars = particles(ki2, ki, burst=26, life=0.9, speed=65, size=5, looping=False, gravity=1.2)
    stars["sprite"] = "Sprites/Skills/star5"
    write("Skills/Firework/%s_burst.json" % slug, node("FireworkBurst", components=[
        auto_destroy(1.0), audio("explosion", 0.5), stars,
        particles("#ffffff", ki2, burst=14, life=0.4, speed=35, size=3, looping=False)], children=[
        node("Flash", [sprite("burst_star", ki2, 1), auto_destroy(0.2)], scale=(0.16, 0.16, 1)),
        node("Ring", [sprite("blast_ring", ki, 0), auto_destroy(0.3)], scale=(0.07, 0.07, 1))]))


def forward(slug, ki, ki2):
    # A shock wave that passes through its target; a growing orb that grinds a series of hits.
    write("Skills/BulletMoveForward/%s_wave.json" % slug, node("BulletMoveForward", layer="SKILL", components=[
        {"type": "BoxCollider2D", "size": [0.45, 1.3]},
        {"type": "BulletMoveForward", "moveSpeed": 230, "isMoveAcross": True, "isBigHit": True},
        audio("throw", 0.6), particles(ki2, ki, rate=60, life=0.25, speed=6, size=5, radius=8)], children=[
        node("Glow", [sprite("glow", ki, 0)], scale=(0.4, 0.75, 1)),
        node("Wave", [sprite("wave", ki2, 1)], scale=(0.55, 0.55, 1))]))
    write("Skills/BulletMoveForward/%s_orb.json" % slug, node("BulletMoveForward", layer="SKILL", components=[
        {"type": "BoxCollider2D", "size": [0.6, 0.6]},
        {"type": "BulletMoveForward", "moveSpeed": 150, "isMultiHit": True, "numHit": 5, "timeToHit": 0.09,
         "isBulletSlow": True, "isScale": True, "scaleSpeed": 14, "maxScale": 32},
        audio("charge_fly", 0.6), trail(ki, ki2, rate=80, size=7)], children=[
        fx_node("Orb", "fx_charge", slug, "spin", True, scale=1.0)]))
    write("Skills/BulletMoveForward/%s_lance.json" % slug, node("BulletMoveForward", layer="SKILL", components=[
        {"type": "BoxCollider2D", "size": [0.9, 0.3]},
        {"type": "BulletMoveForward", "moveSpeed": 260, "isMultiHit": True, "numHit": 3, "timeToHit": 0.08,
         "isBulletSlow": True, "isBrokenHit": True},
        audio("throw", 0.6), trail(ki, ki2, rate=90, size=3)], children=[
        node("Glow", [sprite("glow", ki, 0)], scale=(0.5, 0.22, 1)),
        node("Lance", [sprite("lance", ki2, 1)], scale=(0.55, 0.55, 1))]))


def bezier(slug, ki, ki2):
    write("Skills/BulletMoveBezier/%s.json" % slug, node("BulletMoveBezier", layer="SKILL", components=[
        {"type": "BoxCollider2D", "size": [0.45, 0.3]},
        {"type": "BulletMoveBezier", "moveSpeed": 1.3, "posX": 6, "minRandomPosY": -6, "maxRandomPosY": 14,
         "minBY": 18, "maxBY": 34, "valuePosSpawn": 26, "isScale": True, "scaleSpeed": 6, "isRandomScale": True,
         "minScale": 22, "maxScale": 28},
        audio("throw", 0.45), trail(ki, ki2, rate=80, size=3.5)], children=[
        node("Glow", [sprite("glow", ki, 0)], scale=(0.24, 0.14, 1)),
        node("Dart", [sprite("lance", ki2, 1)], scale=(0.15, 0.22, 1))]))
    write("Skills/BulletMoveBezier/%s_stun.json" % slug, node("BulletMoveBezier", layer="SKILL", components=[
        {"type": "BoxCollider2D", "size": [0.45, 0.35]},
        {"type": "BulletMoveBezier", "moveSpeed": 1.1, "isRandomPosX": True, "minRandomPosX": -8, "maxRandomPosX": 8,
         "minRandomPosY": 0, "maxRandomPosY": 24, "minBY": 24, "maxBY": 44, "valuePosSpawn": 30, "isStun": True},
        audio("throw", 0.45), trail(ki, ki2, rate=80, size=4)], children=[
        node("Glow", [sprite("glow", ki, 0)], scale=(0.26, 0.16, 1)),
        node("Dart", [sprite("lance", ki2, 1)], scale=(0.17, 0.26, 1))]))


def bezier_skill(slug, ki, ki2):
    common = {"StartAnimation": "spawn", "LoopAnimation": "spin", "minY": 20, "maxY": 36}
    write("Skills/BulletMoveBezierSkill/%s.json" % slug, node("BulletMoveBezierSkill", layer="SKILL", components=[
        {"type": "BoxCollider2D", "size": [0.5, 0.5]},
        dict({"type": "BulletMoveBezierSkill", "ExplosionHit": {"prefab": "Skills/Explosion/%s_small" % slug},
              "moveSpeed": 1.8, "timeToAction": 0.05, "isMoveBezier": True}, **common),
        {"type": "SkeletonAnimation", "skeletonDataAsset": "Skeletons/fx_charge", "initialSkinName": slug,
         "sortingLayerName": "Effect", "sortingOrder": 1, "animationName": "spawn", "additive": True,
         "loop": False},
        audio("charge_fly", 0.5), trail(ki, ki2, rate=70, size=5)] + SAFETY))
    write("Skills/BulletMoveBezierSkill/%s_home.json" % slug, node("BulletMoveBezierSkill", layer="SKILL",
                                                                    components=[
        {"type": "BoxCollider2D", "size": [0.6, 0.6]},
        dict({"type": "BulletMoveBezierSkill", "ExplosionHit": {"prefab": "Skills/Explosion/%s" % slug},
              "moveSpeed": 120, "moveBezierSpeed": 1.2, "timeToAction": 0.2, "timeToMoveBezier": 0.35}, **common),
        {"type": "SkeletonAnimation", "skeletonDataAsset": "Skeletons/fx_charge", "initialSkinName": slug,
         "sortingLayerName": "Effect", "sortingOrder": 1, "animationName": "spawn", "additive": True,
         "loop": False},
        audio("charge_fly", 0.5), trail(ki, ki2, rate=80, size=6)] + SAFETY))


def decoy(slug, ki, ki2):
    # The mirror's counter decoy: an animated shard that holds still, then fades by itself.
    write("Skills/BulletMoveAroundEnemy/%s.json" % slug, node("BulletMoveAroundEnemySkill", layer="SKILL",
                                                               components=[
        {"type": "BulletMoveAroundEnemySkill", "StartAnimation": "spawn", "LoopAnimation": "loop",
         "timeToAction": 0.3},
        {"type": "SkeletonAnimation", "skeletonDataAsset": "Skeletons/fx_charge", "initialSkinName": slug,
         "sortingLayerName": "Effect", "sortingOrder": 1, "animationName": "spawn", "additive": True},
        auto_destroy(1.1), particles(ki2, ki, rate=30, life=0.6, speed=8, size=4, radius=6)], children=[
        node("Shard", [sprite("shard", ki2, 2)], scale=(0.45, 0.45, 1))]))
    write("Skills/Helpers/auto_disable_collider.json", node("AutoDisableBodyCollider", layer="SKILL", components=[
        {"type": "AutoDisableBodyCollider", "timeToEnableBodyCollider": 0.5}, auto_destroy(0.8)]))
    write("Skills/Helpers/turn_on_off_collider.json", node("ManagerTurnOnOffCollider", layer="SKILL", components=[
        {"type": "ManagerTurnOnOffCollider", "isOff": True}]))


def homing(slug, ki, ki2):
    def tower(name, fields):
        write("Skills/BulletMoveTower/%s.json" % name, node("BulletMoveTower", layer="SKILL", components=[
            {"type": "BoxCollider2D", "size": [1.5, 0.7], "offset": [0.35, 0]},
            dict({"type": "BulletMoveTower", "animLoop": "loop", "animFinish": "finish", "isAnimCharger": True},
                 **fields),
            {"type": "SkeletonAnimation", "skeletonDataAsset": "Skeletons/fx_tower", "initialSkinName": slug,
             "sortingLayerName": "Effect", "sortingOrder": 1, "animationName": "charge", "additive": True},
            audio("tower", 0.55), particles(ki2, ki, rate=90, life=0.35, speed=10, size=5, radius=6)] + SAFETY))
    tower(slug, {"isMultiHit": True, "numHit": 5, "timeToHit": 0.08, "moveSpeed": 220, "valueToEndPoint": 24})
    tower(slug + "_push", {"isMultiHit": True, "isMoveAcross": True, "numHit": 4, "timeToHit": 0.08,
                           "moveSpeed": 200, "valueToEndPoint": 30})
    tower(slug + "_single", {"isBigHit": True, "moveSpeed": 240})
    write("Skills/BulletShuriken/%s.json" % slug, node("BulletShurikenMove", layer="SKILL", components=[
        {"type": "BoxCollider2D", "size": [0.5, 0.5]},
        {"type": "BulletShurikenMove", "numHit": 3, "moveSpeed": 230, "timeToHit": 0.07, "isBigHit": True,
         "valueToEndPointX": 26, "valueToEndPointY": 14, "animLoop": "spin", "animFinish": "finish",
         "timeToDestroy": 0.25},
        {"type": "SpawnRandomBullet"},
        {"type": "SkeletonAnimation", "skeletonDataAsset": "Skeletons/fx_shuriken", "initialSkinName": slug,
         "sortingLayerName": "Effect", "sortingOrder": 2, "animationName": "spawn"},
        audio("throw", 0.5), particles(ki2, ki, rate=60, life=0.2, speed=2, size=3)] + SAFETY))
    for name, fields in ((slug, {"numHit": 4, "moveSpeed": 210, "timeToHit": 0.08, "timeToMove": 0.45}),
                         (slug + "_quick", {"numHit": 2, "moveSpeed": 260, "timeToHit": 0.06, "timeToMove": 0.1})):
        write("Skills/SpawnBulletSpiral/%s.json" % name, node("SpawnBulletSpiralS3Move", layer="SKILL", components=[
            {"type": "BoxCollider2D", "size": [0.8, 0.8]},
            dict({"type": "SpawnBulletSpiralS3Move", "isBigHit": True, "valueToEndPoint": 20, "scaleSpeed": 40},
                 **fields),
            audio("charge_fly", 0.5), trail(ki, ki2, rate=70, size=6)], scale=(0.15, 0.15, 1), children=[
            fx_node("Orb", "fx_charge", slug, "loop", True, scale=0.7)]))


def moving(slug, ki, ki2, ghost_colour):
    write("Skills/StarDust/%s.json" % slug, node("StarDustSkill", layer="SKILL", components=[
        {"type": "BoxCollider2D", "size": [0.4, 0.4]},
        {"type": "StarDustSkill", "moveSpeed": 170, "HitSkill": "Skills/Explosion/%s_small" % slug, "DestroyTime": 3,
         "targetOffset": [0, 4, 0]},
        audio("star", 0.5), particles(ki2, ki, rate=80, life=0.4, speed=5, size=4)], children=[
        node("Glow", [sprite("glow", ki, 0)], scale=(0.3, 0.3, 1)),
        node("Star", [sprite("star5", ki2, 1), {"type": "AutoRotate", "Speed": 540}], scale=(0.22, 0.22, 1))]))
    write("Skills/StarDust/%s_level.json" % slug, node("StarDustSkill", layer="SKILL", components=[
        {"type": "BoxCollider2D", "size": [0.4, 0.4]},
        {"type": "StarDustSkill", "moveSpeed": 200, "HitSkill": "Skills/Explosion/%s_small" % slug, "DestroyTime": 2,
         "DirectionOPP": False},
        audio("star", 0.5), particles(ki2, ki, rate=80, life=0.4, speed=5, size=4)], children=[
        node("Glow", [sprite("glow", ki, 0)], scale=(0.26, 0.26, 1)),
        node("Star", [sprite("star5", ki2, 1), {"type": "AutoRotate", "Speed": 540}], scale=(0.18, 0.18, 1))]))
    write("Skills/Ghost/%s.json" % slug, node("GhostSkill", layer="SKILL", components=[
        {"type": "BoxCollider2D", "size": [0.9, 0.9]},
        {"type": "GhostSkill", "moveSpeed": 130, "targetOffset": [0, 6, 0]},
        audio("ghost", 0.5), particles(ghost_colour[:7], ki, rate=60, life=0.5, speed=3, size=6)], children=[
        node("Glow", [sprite("glow", ki, 0)], scale=(0.3, 0.3, 1)),
        node("Wisp", [sprite("wisp", ghost_colour[:7] + "e8", 1)], scale=(0.32, 0.32, 1))]))
    write("Skills/RainFire/%s.json" % slug, node("SkillRainFire", layer="SKILL", components=[
        {"type": "SkillRainFire", "ExplosionHit": {"prefab": "Skills/Explosion/%s" % slug, "offset": [0, 0.5, 0]},
         "animFinish": "finish", "moveSpeed": 210, "mGroundYPos": 5, "V2MinMaxSpawnPos": [-16, 16]},
        {"type": "SkeletonAnimation", "skeletonDataAsset": "Skeletons/fx_flame", "initialSkinName": slug,
         "sortingLayerName": "Effect", "sortingOrder": 1, "animationName": "loop", "loop": True, "additive": True},
        audio("fire", 0.5), particles(ki2, ki, rate=90, life=0.35, speed=6, size=5, angle=40)]))
    write("Skills/BulletReturnBack/%s.json" % slug, node("SkillBulletReturnBack", layer="SKILL", components=[
        {"type": "BoxCollider2D", "size": [0.8, 0.8]},
        {"type": "SkillBulletReturnBack", "numHit": 2, "moveSpeed": 260, "distanceX": 85, "timeToHit": 0.08},
        audio("boomerang", 0.5, loop=True), trail(ki, ki2, rate=90, size=5)], children=[
        node("Glow", [sprite("glow", ki, 0)], scale=(0.34, 0.34, 1)),
        node("Blade", [sprite("crescent", mix("#eef2f6", ki2, 0.2), 1, additive=False),
                       {"type": "AutoRotate", "Speed": 900}], scale=(0.26, 0.26, 1))]))


# Which template writers a family needs.
FAMILY_WRITERS = {
    "orb": ["forward"], "wave": ["forward"], "lance": ["forward"],
    "spiral_one": ["homing"], "spiral": ["homing"], "push": ["homing"], "single": ["homing"],
    "tower": ["homing"], "shuriken": ["homing"],
    "straight": ["charges"], "fall": ["charges"], "meteor": ["charges"], "curve": ["charges"],
    "wave_charge": ["charges"],
    "rain": ["moving"], "ghost": ["moving"], "star": ["moving"], "star_level": ["moving"],
    "boomerang": ["moving"], "firework": ["firework"], "bezier": ["bezier"], "stun": ["bezier"],
    "home": ["bezier_skill"], "bezier_skill": ["bezier_skill"], "decoy": ["decoy"],
}


def templates(slug, archetype, ki, ki2, ghost):
    """The explosions of every fighter and the templates of the families its plan uses."""
    explosion(slug, ki, ki2, slug + "_small", 16, check=0.1, life=0.8)
    explosion(slug, ki, ki2, slug, 22)
    explosion(slug, ki, ki2, slug + "_big", 32, check=0.15, life=1.1)
    import make_melee
    writers = {"charges": charges, "firework": firework, "forward": forward, "bezier": bezier,
               "bezier_skill": bezier_skill, "decoy": decoy, "homing": homing,
               "moving": lambda s, a, b: moving(s, a, b, ghost)}
    writers.update(make_melee.writers(ghost))
    needed = []

    def need(f):
        if f in make_melee.FAMILIES:
            own, uses = make_melee.FAMILIES[f]
            for u in uses:
                need(u)
            ws = [own]
        else:
            ws = FAMILY_WRITERS[f]
        for w in ws:
            if w not in needed:
                needed.append(w)
    for families in PLAN.get(archetype, {}).values():
        for f in families:
            need(f)
    for w in needed:
        writers[w](slug, ki, ki2)


# --- which levels use them -----------------------------------------------------------------

# Per archetype, the slots this file fills: "super", "counter", "u0".."u2" name the families
# below and those of make_melee.py (the carried strikes). Levels planned for the marker, play-list
# and sphere families of later work get one of these now (their plan keeps the family they are
# meant for in the comment).
PLAN = {
    "beam": {"u1": ["orb"]},                                  # later: Nova
    "sphere": {"super": ["spiral_one"], "u0": ["spiral"],      # later: TenTenNova,
               "u1": ["straight"]},                           # EnergyGlobeControl
    "storm": {"u1": ["thunder"], "u2": ["immune"]},
    "rusher": {"super": ["wave"], "u0": ["rush"], "u1": ["rush_teleport"], "u2": ["rush_dash"]},
    "grappler": {"super": ["fall"], "u0": ["catch"], "u1": ["pull"], "u2": ["charge"]},
    "phantom": {"u0": ["phantom"], "u1": ["stun"],            # later: TimeBreakControl,
                "u2": ["bezier"]},                            # ZenModeControl
    "blade": {"super": ["bezier_skill", "curve"], "u0": ["blink"], "u1": ["blink_s3"], "u2": ["boomerang"]},
    "mirror": {"super": ["star_level"], "counter": ["decoy"], "u0": ["illusion"], "u1": ["teleport_fire"],
               "u2": ["star", "ghost"]},
    "marksman_a": {"u0": ["spiral"], "u1": ["shuriken"], "u2": ["tower"]},  # later: the marker bullets
    "marksman_b": {"u0": ["bezier"], "u1": ["lance"], "u2": ["curve"]},     # later: the marker bullets
}

KI_WAVE, NOVA, TRAP = 0, 1, 2


def spawns(slug, family, slot):
    """(projectile records, ultimate kind) of one family in a super, counter or ultimate slot."""
    import make_melee
    if family in make_melee.FAMILIES:
        return make_melee.spawns(slug, family, slot)
    p = lambda path, t, off, auto: proj(path % slug if "%s" in path else path, t, off, auto)
    high = (10, 18)
    if family == "orb":
        return [p("Skills/BulletMoveForward/%s_orb", 0.6, HANDS, False)], KI_WAVE
    if family == "spiral_one":
        return [p("Skills/SpawnBulletSpiral/%s_quick", 0.25, (14, 22), False)], KI_WAVE
    if family == "spiral":
        return [p("Skills/SpawnBulletSpiral/%s", t, off, False)
                for t, off in ((0.5, (0, 40)), (0.62, (20, 54)), (0.74, (40, 40)))], KI_WAVE
    if family == "straight":
        return [p("Skills/ExplosionBlast/%s_straight", 0.6 if slot == "u1" else 1.3, HANDS, False)], KI_WAVE
    if family == "rain":
        return [p("Skills/RainFire/%s", t, (0, 95), False) for t in (0.5, 0.75, 1.0, 1.25)], TRAP
    if family == "firework":
        return [p("Skills/Firework/%s", t, (x, 12), False)
                for t, x in ((0.5, -4), (0.6, 0), (0.7, 4), (0.8, -2), (0.9, 2))], KI_WAVE
    if family == "wave":
        return [p("Skills/BulletMoveForward/%s_wave", 0.25, (10, 12), False)], KI_WAVE
    if family == "push":
        return [p("Skills/BulletMoveTower/%s_push", 0.5, (12, 10), False)], KI_WAVE
    if family == "lance":
        return [p("Skills/BulletMoveForward/%s_lance", t, (12, y), False)
                for t, y in ((0.5, 22), (0.6, 14), (0.7, 6))], KI_WAVE
    if family == "fall":
        return [p("Skills/ExplosionBlast/%s_fall", t, (0, 80), True) for t in (0.2, 0.35)], KI_WAVE
    if family == "meteor":
        return [p("Skills/ExplosionBlast/%s_meteor", t, (0, 110), True) for t in (0.5, 0.7, 0.9)], KI_WAVE
    if family == "home":
        # Made above y 40, its curve bends up over the opponent once it stops homing.
        return [p("Skills/BulletMoveBezierSkill/%s_home", 0.6, (6, 36), False)], KI_WAVE
    if family == "single":
        return [p("Skills/BulletMoveTower/%s_single", 0.6, HANDS, False)], KI_WAVE
    if family == "ghost":
        offsets = ((0.55, (10, 24)),) if slot == "u2" else ((0.5, (10, 30)), (0.8, (10, 12)))
        return [p("Skills/Ghost/%s", t, off, False) for t, off in offsets], KI_WAVE
    if family == "stun":
        return [p("Skills/BulletMoveBezier/%s_stun", t, (8, 20), True) for t in (0.5, 0.62, 0.74, 0.86)], KI_WAVE
    if family == "bezier":
        return [p("Skills/BulletMoveBezier/%s", t, HANDS, True) for t in (0.5, 0.58, 0.66, 0.74, 0.82, 0.9)], \
            KI_WAVE
    if family == "bezier_skill":
        return [p("Skills/BulletMoveBezierSkill/%s", 0.2, high, False)], KI_WAVE
    if family == "curve":
        t0 = 0.35 if slot == "super" else 0.6
        return [p("Skills/ExplosionBlast/%s_curve", t0 + d, (8, 40 if i % 2 else 8), False)
                for i, d in enumerate((0, 0.25) if slot != "super" else (0,))], KI_WAVE
    if family == "shuriken":
        return [p("Skills/BulletShuriken/%s", t, (10, y), False)
                for t, y in ((0.5, 26), (0.58, 16), (0.66, 30), (0.74, 10))], KI_WAVE
    if family == "wave_charge":
        return [p("Skills/ExplosionBlast/%s_wave", t, HANDS, False) for t in (0.5, 0.7, 0.9)], KI_WAVE
    if family == "boomerang":
        return [p("Skills/Helpers/turn_on_off_collider", 0.3, (0, 0), True),
                p("Skills/BulletReturnBack/%s", 0.55, HANDS, False)], KI_WAVE
    if family == "star_level":
        return [p("Skills/StarDust/%s_level", t, (10, y), True) for t, y in ((0.2, 14), (0.3, 24))], KI_WAVE
    if family == "star":
        count = 5 if slot == "u1" else 3
        return [p("Skills/StarDust/%s", 0.5 + 0.12 * i, (-10 + 10 * i, 60 + 8 * (i % 2)), False)
                for i in range(count)], KI_WAVE
    if family == "decoy":
        return [p("Skills/Helpers/auto_disable_collider", 0.0, (0, 0), True),
                p("Skills/BulletMoveAroundEnemy/%s", 0.05, (-14, 14), True)], KI_WAVE
    if family == "tower":
        return [p("Skills/BulletMoveTower/%s", 0.6, HANDS, False)], KI_WAVE
    raise ValueError("no family " + family)


def plan(slug, archetype, lv, s):
    """Adds this file's families to make_skills' plan `s` for one power level."""
    slots = PLAN.get(archetype, {})
    for slot in ("super", "counter"):
        if slot in slots:
            s[slot] = [r for f in slots[slot] for r in spawns(slug, f, slot)[0]]
    key = "u%d" % lv
    if key in slots:
        records, kind = [], KI_WAVE
        for f in slots[key]:
            r, kind = spawns(slug, f, key)
            records += r
        records.sort(key=lambda r: r["timeCreate"])
        s["ultimate"] = (records, kind)
        import make_melee
        for f in slots[key]:
            if f in make_melee.SKILL_ANIMATION:
                s["skill_animation"] = make_melee.SKILL_ANIMATION[f]
            if f in make_melee.HIT_PUSH:
                s["hit_push"] = make_melee.HIT_PUSH[f]
        if "firework" in slots[key]:
            # The rockets burst with the hit they deliver: their own star burst.
            s["hit_fx"] = {"ULTIMATE_MOVE_1": "Skills/Firework/%s_burst" % slug}
    return s
