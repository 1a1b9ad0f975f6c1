#!/usr/bin/env python3
"""Generates the fighters' stock effect templates (hit sparks, block spark, dust, smoke, ground
smash, dash trails, wall hit, transformation aura), their sprites, the shadow, and the fighter
sound recipes (one per sound slot).

Effect templates are authored at 1/20 scale: the spawner multiplies them by 20. Particle sizes
and speeds are world units (particles do not scale with their object).

Run from the repository root: python3 tools/make_effects.py
"""
import json
import math
import os

ROOT = os.path.normpath(os.path.join(os.path.dirname(os.path.abspath(__file__)), ".."))
ASSETS = os.path.join(ROOT, "assets")


def write(path, obj):
    full = os.path.join(ASSETS, path)
    os.makedirs(os.path.dirname(full), exist_ok=True)
    with open(full, "w") as f:
        json.dump(obj, f, indent=1)
        f.write("\n")


def burst(count, life, speed, size, color, end, gravity=0.0, angle=360, radius=0.0, grow=None, additive=True,
          sprite=None):
    ps = {"type": "ParticleSystem", "duration": life, "looping": False, "startLifetime": life, "startSpeed": speed,
          "startSize": size, "startColor": color, "gravityModifier": gravity, "rateOverTime": 0,
          "bursts": [{"time": 0, "count": count}], "shapeAngle": angle, "shapeRadius": radius, "additive": additive,
          "sizeOverLifetime": grow or [{"time": 0, "value": 1}, {"time": 1, "value": 0.2}],
          "colorOverLifetime": {"colorKeys": [{"color": color, "time": 0}, {"color": end, "time": 1}],
                                "alphaKeys": [{"alpha": 1, "time": 0}, {"alpha": 0, "time": 1}]}}
    if sprite:
        ps["sprite"] = sprite
    return ps


def sprite_node(name, sprite, scale=1.0, additive=True, order=0, pos=(0, 0, 0), extra=()):
    return {"name": name, "transform": {"position": list(pos), "scale": [scale, scale, 1]}, "components": [
        {"type": "SpriteRenderer", "sprite": "Sprites/Effects/" + sprite, "sortingLayerName": "Effect",
         "sortingOrder": order, "additive": additive}] + list(extra)}


def effect(name, life, components, children=()):
    write("Effects/%s.json" % name, {"name": name, "components": [{"type": "AutoDestroyFX", "lifeTime": life}]
                                     + list(components), "children": list(children)})


def spark(count, life, speed, size, color, end, additive=False):
    """Sparks flying out of a hit: dots, fast, shrinking, gone in a fraction of a second."""
    ps = burst(count, life, speed, size, color, end, additive=additive,
               grow=[{"time": 0, "value": 1}, {"time": 1, "value": 0.1}])
    ps.update(sortingLayerName="Effect", sortingOrder=3)
    return ps


def flash(size, life, sprite, color="#ffffff", grow=(0.5, 1.3), order=2, additive=True):
    """One shape that swells and fades where the blow lands."""
    ps = burst(1, life, 0, size, color, color, sprite="Sprites/Effects/" + sprite, additive=additive,
               grow=[{"time": 0, "value": grow[0]}, {"time": 1, "value": grow[1]}])
    ps["colorOverLifetime"]["alphaKeys"] = [{"alpha": 1, "time": 0}, {"alpha": 0.9, "time": 0.4},
                                            {"alpha": 0, "time": 1}]
    ps.update(sortingLayerName="Effect", sortingOrder=order)
    return ps


# Melee hit effects by strength: every hit record names one of these (gen_content.py). A painted
# (not additive) orange burst and ring read on pale stages, the additive white core and sparks
# on dark ones.
MELEE_SPARKS = {
    # name: burst size and life, ring size (0 = none), sparks (count, speed, size)
    "hit_spark_small": (18, 0.14, 0, (7, 70, 2.2)),
    "hit_spark_medium": (24, 0.17, 20, (11, 90, 2.8)),
    "hit_spark_big": (32, 0.21, 32, (18, 120, 3.6)),
}


def melee_hit_sparks():
    for name, (size, life, ring, (n, speed, dot)) in MELEE_SPARKS.items():
        kids = [{"name": "Burst", "components": [flash(size, life, "star", "#ff9a2a", additive=False, order=1)]},
                {"name": "Core", "components": [flash(size * 0.6, life * 0.8, "star", "#fffbe0", order=4)]}]
        if ring:
            kids.append({"name": "Ring", "components": [flash(ring, life * 1.4, "ring", "#ff6a1a", grow=(0.3, 1.2),
                                                              order=0, additive=False)]})
        kids.append({"name": "Sparks", "components": [spark(n, 0.24, speed, dot, "#ffe070", "#ff5a1a")]})
        effect(name, 0.4, [], kids)


def main():
    # Sprites (white or coloured; 20 px per unit, so a 64 px star is 3.2 units before the x20).
    star = []
    for i in range(16):  # four long spikes, four short ones, narrow waists between
        a = math.radians(i * 22.5)
        r = (30 if i % 4 == 0 else 17 if i % 2 == 0 else 6.5)
        star.append([round(32 + r * math.cos(a), 1), round(32 - r * math.sin(a), 1)])
    write("Sprites/Effects/star.sprite.json", {"size": [64, 64], "shapes": [
        {"type": "glow", "radius": 30, "color": "#ffffffb0", "falloff": 2.5},
        {"type": "polygon", "fill": "#ffffff", "points": star},
        {"type": "circle", "radius": 7, "fill": "#ffffff"}]})
    write("Sprites/Effects/ring.sprite.json", {"size": [64, 64], "shapes": [
        {"type": "ring", "radius": 30, "width": 5, "fill": "#ffffff"}]})
    write("Sprites/Effects/streak.sprite.json", {"size": [128, 32], "pivot": [1, 0.5], "shapes": [
        {"type": "capsule", "from": [8, 16], "to": [120, 16], "radius": 7,
         "fill": {"type": "linear", "from": [0, 0], "to": [128, 0], "stops": [[0, "#ffffff00"], [1, "#ffffffff"]]}}]})
    # A flat crack seen from the side: a dark wedge under the floor line with a few fissures.
    write("Sprites/Effects/crack.sprite.json", {"size": [256, 48], "pivot": [0.5, 0.85], "shapes": [
        {"type": "polygon", "fill": "#2a2018d0", "points": [[8, 8], [60, 4], [96, 10], [128, 2], [170, 9], [214, 4],
                                                           [248, 9], [196, 16], [150, 30], [124, 20], [92, 34],
                                                           [70, 18], [34, 20]]},
        {"type": "polygon", "fill": "#14100cff", "points": [[60, 8], [128, 5], [196, 10], [150, 22], [124, 14],
                                                           [92, 26]]},
        {"type": "capsule", "from": [20, 7], "to": [236, 7], "radius": 2, "fill": "#7a6a5880"}]})
    write("Sprites/Effects/splash.sprite.json", {"size": [64, 128], "shapes": [
        {"type": "glow", "radius": [31, 62], "color": "#ffffffaa", "falloff": 2},
        {"type": "polygon", "fill": "#ffffff", "points": [[0, 64], [40, 0], [30, 50], [64, 40], [34, 64], [64, 88],
                                                          [30, 78], [40, 128]]}]})
    write("Sprites/Fighters/shadow.sprite.json", {"size": [320, 64], "shapes": [
        {"type": "capsule", "from": [40, 32], "to": [280, 32], "radius": 24, "fill": "#00000050"},
        {"type": "capsule", "from": [80, 32], "to": [240, 32], "radius": 14, "fill": "#00000040"}]})
    dust = "#d8ccb8"
    melee_hit_sparks()
    effect("block_spark", 0.3, [burst(8, 0.2, 50, 2.5, "#c8e6ff", "#3f8fff")], [sprite_node("Ring", "ring", 0.12)])
    effect("dust_jump", 0.5, [burst(10, 0.45, 25, 5, dust, "#a89880", gravity=-0.5, angle=160, additive=False,
                                    grow=[{"time": 0, "value": 0.6}, {"time": 1, "value": 1.4}])])
    effect("dust_run", 0.4, [burst(4, 0.35, 15, 4, dust, "#a89880", angle=90, additive=False,
                                   grow=[{"time": 0, "value": 0.6}, {"time": 1, "value": 1.3}])])
    effect("smoke", 0.7, [burst(6, 0.6, 12, 7, "#e8e0d8", "#9a9088", gravity=-0.3, angle=120, additive=False,
                                grow=[{"time": 0, "value": 0.5}, {"time": 1, "value": 1.6}])])
    # The crack lies on the floor line (the spawner places this at the fighter's feet) and fades.
    crack = burst(1, 1.1, 0, 26, "#ffffff", "#ffffff", additive=False, sprite="Sprites/Effects/crack",
                  grow=[{"time": 0, "value": 0.7}, {"time": 0.1, "value": 1}, {"time": 1, "value": 1}])
    crack["colorOverLifetime"]["alphaKeys"] = [{"alpha": 1, "time": 0}, {"alpha": 1, "time": 0.6},
                                               {"alpha": 0, "time": 1}]
    crack.update(sortingLayerName="Map", sortingOrder=40)
    effect("ground_smash", 1.2, [burst(18, 0.7, 70, 5, dust, "#7a6a58", gravity=3, angle=140, additive=False)],
           [{"name": "Crack", "components": [crack]}])
    effect("wall_hit", 0.6, [burst(14, 0.4, 80, 4, "#ffffff", "#ffd23f", angle=150)],
           [sprite_node("Splash", "splash", 0.25)])
    for name, x in (("dash_forward", -0.5), ("dash_back", 0.5)):
        # Dash trails live until the dash ends (the spawner destroys them); the streaks drift back.
        write("Effects/%s.json" % name, {"name": name, "components": [], "children": [
            sprite_node("Streak%d" % i, "streak", 0.25, pos=(x, 0.5 + i * 0.45, 0), order=-1,
                        extra=[{"type": "AutoMoveFX", "moveDirection": [-1 if x < 0 else 1, 0, 0], "speed": 20}])
            for i in range(3)]})
    aura = burst(0, 0.8, 18, 6, "#ffffff", "#ffd23f", gravity=-2, angle=40, radius=8)
    aura.update({"looping": True, "duration": 1, "rateOverTime": 24, "bursts": []})
    # Transformation aura: rising sparks ending in the level's second ki colour and soft motes in
    # its first (the fighter tints both as the aura is made).
    motes = burst(0, 1.0, 10, 12, "#ffffff", "#ffffff", gravity=-1.5, angle=50, radius=9)
    motes.update({"looping": True, "duration": 1, "rateOverTime": 10, "bursts": []})
    write("Effects/super_aura.json", {"name": "super_aura", "components": [aura,
                                      {"type": "ChargeColorControl", "Effect1": "Motes#ParticleSystem",
                                       "Effect3": ".#ParticleSystem"}],
                                      "children": [{"name": "Motes", "components": [motes]}]})

    # Fighter sounds: short synthesized recipes, one per sound slot.
    def hit(freq, noise_gain, dur, vol=0.8):
        return {"volume": vol, "layers": [
            {"wave": "noise", "lowpass": freq * 4, "gain": noise_gain, "duration": dur, "decay": dur * 0.6, "sustain": 0},
            {"wave": "sine", "freq": freq, "freqEnd": freq * 0.5, "duration": dur, "decay": dur * 0.8, "sustain": 0}]}

    def whoosh(lo, hi, dur, vol=0.6):
        return {"volume": vol, "layers": [{"wave": "noise", "highpass": lo, "lowpass": hi, "lowpassEnd": lo,
                                           "attack": dur * 0.3, "duration": dur, "release": dur * 0.4}]}

    sounds = {
        "TELEPORT": {"volume": 0.6, "layers": [{"wave": "sine", "freq": 300, "freqEnd": 2400, "duration": 0.18},
                                               {"wave": "noise", "highpass": 3000, "gain": 0.3, "duration": 0.12}]},
        "KI_CHARGE_START": {"volume": 0.7, "layers": [{"wave": "saw", "freq": 90, "freqEnd": 220, "lowpass": 900,
                                                       "duration": 0.6, "attack": 0.1},
                                                      {"wave": "noise", "lowpass": 1500, "gain": 0.5, "duration": 0.6,
                                                       "attack": 0.2}]},
        "KI_CHARGE_LOOP": {"loop": True, "duration": 1.0, "volume": 0.5, "layers": [
            {"wave": "saw", "freq": 110, "lowpass": 700, "vibratoRate": 6, "vibratoDepth": 0.4, "duration": 1.0,
             "attack": 0.01, "release": 0.01},
            {"wave": "noise", "lowpass": 1200, "gain": 0.4, "duration": 1.0, "attack": 0.01, "release": 0.01}]},
        "JUMP": whoosh(400, 2500, 0.15, 0.4),
        "ATK_1": whoosh(800, 5000, 0.12),
        "ATK_2": whoosh(600, 4000, 0.15),
        "ATK_3": whoosh(400, 3000, 0.2, 0.7),
        "HIT_1": hit(180, 0.8, 0.12),
        "HIT_2": hit(150, 0.9, 0.15),
        "HIT_3": {"volume": 0.7, "layers": [{"wave": "square", "freq": 1200, "freqEnd": 900, "duration": 0.08,
                                             "lowpass": 4000},
                                            {"wave": "noise", "highpass": 2500, "gain": 0.5, "duration": 0.06}]},
        "HIT_4": hit(110, 1.0, 0.25, 0.9),
        "HIT_5": hit(80, 1.2, 0.4, 0.95),
        "NORMAL_SKILL": {"volume": 0.7, "layers": [{"wave": "square", "duty": 0.3, "freq": 900, "freqEnd": 300,
                                                    "lowpass": 3000, "duration": 0.25},
                                                   {"wave": "noise", "lowpass": 3000, "gain": 0.4, "duration": 0.2}]},
        "FINAL_SKILL_CHARGE": {"volume": 0.7, "layers": [{"wave": "saw", "freq": 80, "freqEnd": 640, "lowpass": 1800,
                                                          "duration": 1.2, "attack": 0.3, "vibratoRate": 9,
                                                          "vibratoDepth": 0.3}]},
        "FINAL_SKILL_LAUNCH": {"volume": 0.9, "layers": [{"wave": "noise", "lowpass": 2500, "lowpassEnd": 400,
                                                          "duration": 1.0, "decay": 0.8, "sustain": 0.2},
                                                         {"wave": "saw", "freq": 160, "freqEnd": 60, "lowpass": 1200,
                                                          "duration": 0.9}]},
        "TRANSFORM": {"volume": 0.85, "layers": [{"wave": "saw", "freq": 60, "freqEnd": 240, "lowpass": 1500,
                                                  "duration": 1.0, "attack": 0.2},
                                                 {"wave": "noise", "lowpass": 4000, "gain": 0.6, "start": 0.7,
                                                  "duration": 0.6, "decay": 0.5, "sustain": 0}]},
        "COUNTER": {"volume": 0.7, "layers": [{"wave": "triangle", "freq": 1400, "duration": 0.25, "decay": 0.2,
                                               "sustain": 0.1},
                                              {"wave": "triangle", "freq": 2100, "start": 0.04, "duration": 0.25,
                                               "gain": 0.6}]},
        "GROUND_SMASH": hit(60, 1.4, 0.5, 0.95),
        "DASH": whoosh(300, 3500, 0.25, 0.6),
        "HIT_START_SKILL": hit(220, 0.7, 0.15),
        "HIT_SKILL": hit(160, 1.0, 0.2, 0.85),
        "HIT_SKILL_FINAL": hit(70, 1.3, 0.6, 0.95),
    }
    for name, recipe in sounds.items():
        write("Sounds/Fighter/%s.json" % name, recipe)
    print("effects and %d sounds written" % len(sounds))


if __name__ == "__main__":
    main()
