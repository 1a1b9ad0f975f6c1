#!/usr/bin/env python3
"""Generates the skill templates of the ki families (ki blasts, ki beams, hit areas), their
sprites and sounds, and says which power levels use them (gen_content.py asks `level_skills`).

Templates are authored at 1/20 scale: the effect spawner multiplies them by 20. Skill roots sit
on the "SKILL" layer; beam pieces and other size-only colliders on "Ignore Raycast". Sprites are
white and tinted with the fighter's ki colours, 20 px per unit. A contest beam (`KiWave`) measures
its pieces by their sprite rectangles, so its piece sprites are drawn at scale 1 (a pixel is a
world unit after the x20).

Run from the repository root: python3 tools/make_skills.py (then python3 tools/gen_content.py)
"""
import json
import os
import sys

ROOT = os.path.normpath(os.path.join(os.path.dirname(os.path.abspath(__file__)), ".."))
ASSETS = os.path.join(ROOT, "assets")

# Offsets in the fighter's frame (world units from the fighter's root, which stands 9 above its
# feet): the hands at chest height.
HANDS = (12.0, 16.0)


def write(path, obj):
    full = os.path.join(ASSETS, path)
    os.makedirs(os.path.dirname(full), exist_ok=True)
    with open(full, "w") as f:
        json.dump(obj, f, indent=1)
        f.write("\n")


def node(name, components=(), children=(), layer=None, tag=None, pos=(0, 0, 0), scale=(1, 1, 1)):
    n = {"name": name}
    if layer:
        n["layer"] = layer
    if tag:
        n["tag"] = tag
    n["transform"] = {"position": list(pos), "scale": list(scale)}
    n["components"] = list(components)
    n["children"] = list(children)
    return n


def sprite(path, color="#ffffff", order=0, additive=True, material=None):
    c = {"type": "SpriteRenderer", "sprite": "Sprites/Skills/" + path, "color": color, "sortingLayerName": "Effect",
         "sortingOrder": order, "additive": additive}
    if material:
        c["material"] = material
    return c


def particles(color, end, rate=0, burst=0, life=0.4, speed=20, size=3, radius=0.0, angle=360, looping=True,
              gravity=0.0, space=1, order=2):
    ps = {"type": "ParticleSystem", "duration": 1.0, "looping": looping, "startLifetime": life, "startSpeed": speed,
          "startSize": size, "startColor": color, "gravityModifier": gravity, "rateOverTime": rate,
          "bursts": [{"time": 0, "count": burst}] if burst else [], "shapeAngle": angle, "shapeRadius": radius,
          "simulationSpace": space, "additive": True, "sortingLayerName": "Effect", "sortingOrder": order,
          "sizeOverLifetime": [{"time": 0, "value": 1}, {"time": 1, "value": 0.2}],
          "colorOverLifetime": {"colorKeys": [{"color": color, "time": 0}, {"color": end, "time": 1}],
                                "alphaKeys": [{"alpha": 1, "time": 0}, {"alpha": 0, "time": 1}]}}
    return ps


def audio(clip, volume=0.7, loop=False):
    return {"type": "AudioSource", "clip": "Sounds/Skills/" + clip, "volume": volume, "loop": loop,
            "playOnAwake": True}


def auto_destroy(t):
    return {"type": "AutoDestroyFX", "lifeTime": t}


# --- sprites -------------------------------------------------------------------------------

def sprites():
    write("Sprites/Skills/glow.sprite.json", {"size": [64, 64], "shapes": [
        {"type": "glow", "radius": 32, "color": "#ffffffff", "falloff": 2.2}]})
    write("Sprites/Skills/core.sprite.json", {"size": [32, 32], "shapes": [
        {"type": "glow", "radius": 16, "color": "#ffffffff", "falloff": 1.2},
        {"type": "circle", "radius": 8, "fill": "#ffffff"}]})
    # Beam pieces: pixels are world units at scale 1 under the x20 root.
    write("Sprites/Skills/beam_head.sprite.json", {"size": [24, 24], "shapes": [
        {"type": "glow", "radius": 12, "color": "#ffffffff", "falloff": 0.7},
        {"type": "circle", "radius": 7, "fill": "#ffffff"}]})
    write("Sprites/Skills/beam_tip.sprite.json", {"size": [28, 28], "shapes": [
        {"type": "glow", "radius": 14, "color": "#ffffffff", "falloff": 0.7},
        {"type": "circle", "radius": 8, "fill": "#ffffff"}]})
    # The band: a soft edge, a bright core line and energy knots that show the scroll.
    write("Sprites/Skills/beam_band.sprite.json", {"size": [32, 16], "pivot": [0, 0.5], "shapes": [
        {"type": "rect", "rect": [-2, 0, 36, 16], "fill": {"type": "linear", "from": [0, 0], "to": [0, 16], "stops": [
            [0, "#ffffff00"], [0.3, "#ffffff90"], [0.5, "#ffffffff"], [0.7, "#ffffff90"], [1, "#ffffff00"]]}},
        {"type": "capsule", "from": [4, 8], "to": [14, 8], "radius": 3, "fill": "#ffffffc0"},
        {"type": "capsule", "from": [20, 6], "to": [27, 6], "radius": 2, "fill": "#ffffff90"}]})
    write("Sprites/Skills/shock_ring.sprite.json", {"size": [128, 128], "shapes": [
        {"type": "glow", "radius": 64, "color": "#ffffff50", "falloff": 1.5},
        {"type": "ring", "radius": 62, "width": 8, "fill": "#ffffffd0"},
        {"type": "ring", "radius": 50, "width": 3, "fill": "#ffffff70"}]})


# --- sounds --------------------------------------------------------------------------------

def sounds():
    write("Sounds/Skills/ki_blast.json", {"volume": 0.6, "layers": [
        {"wave": "noise", "lowpass": 3000, "lowpassEnd": 600, "duration": 0.25, "decay": 0.2, "sustain": 0},
        {"wave": "sine", "freq": 520, "freqEnd": 260, "duration": 0.2, "decay": 0.15, "sustain": 0}]})
    write("Sounds/Skills/beam_loop.json", {"volume": 0.5, "layers": [
        {"wave": "saw", "freq": 110, "lowpass": 900, "duration": 1.0, "sustain": 1, "vibratoRate": 7,
         "vibratoDepth": 0.6},
        {"wave": "noise", "lowpass": 1800, "gain": 0.5, "duration": 1.0, "sustain": 1}]})
    write("Sounds/Skills/burst.json", {"volume": 0.75, "layers": [
        {"wave": "noise", "lowpass": 2200, "lowpassEnd": 200, "duration": 0.5, "decay": 0.45, "sustain": 0},
        {"wave": "sine", "freq": 120, "freqEnd": 45, "duration": 0.45, "decay": 0.4, "sustain": 0}]})
    write("Sounds/Skills/circle.json", {"volume": 0.7, "layers": [
        {"wave": "triangle", "freq": 220, "freqEnd": 660, "duration": 0.8, "attack": 0.1, "decay": 0.6,
         "sustain": 0.2, "vibratoRate": 9, "vibratoDepth": 1.0},
        {"wave": "noise", "lowpass": 1500, "gain": 0.6, "duration": 0.8, "decay": 0.7, "sustain": 0}]})


# --- templates -----------------------------------------------------------------------------

def ki_blast(slug, ki, ki2):
    # A small orb: 3-unit hit circle, a coloured glow with a white core and a short trail.
    write("Skills/KiBlast/%s.json" % slug, node("KiBlast", layer="SKILL", tag="KI_BLAST", components=[
        {"type": "CircleCollider2D", "radius": 0.15},
        {"type": "KiBlast", "moveSpeed": 240, "lifeTime": 2.5},
        audio("ki_blast", 0.5),
        particles(ki, ki2, rate=60, life=0.25, speed=4, size=5)], children=[
        node("Glow", [sprite("glow", ki, 0)], scale=(0.25, 0.25, 1)),
        node("Core", [sprite("core", ki2, 1)], scale=(0.2, 0.2, 1))]))
    write("Skills/KiBlast/%s_flash.json" % slug, node("KiFlash", components=[
        auto_destroy(0.3), particles(ki2, ki, burst=8, life=0.2, speed=40, size=4, looping=False)], children=[
        node("Glow", [sprite("glow", ki, 0)], scale=(0.3, 0.3, 1))]))


def ultimate_ki_blast(slug, ki, ki2, hard):
    name = "%s_hard" % slug if hard else slug
    write("Skills/UltimateKiBlast/%s.json" % name, node("UltimateKiBlast", layer="SKILL", tag="KI_BLAST", components=[
        {"type": "BoxCollider2D", "size": [0.5, 0.5]},
        {"type": "UltimateKiBlast", "moveSpeed": 300 if hard else 260, "lifeTime": 2.0, "useHitHard": hard,
         "amplitudeNormalHit": 1.0, "durationNormalHit": 0.25, "amplitudeBigHit": 2.0, "durationBigHit": 0.4},
        audio("ki_blast", 0.7),
        particles(ki, ki2, rate=90, life=0.3, speed=6, size=8 if hard else 6)], children=[
        node("Glow", [sprite("glow", ki, 0)], scale=(0.45 if hard else 0.35,) * 2 + (1,)),
        node("Core", [sprite("core", ki2, 1)], scale=(0.4 if hard else 0.3,) * 2 + (1,))]))


def area(path, ki, ki2, times, size, big_shake=(2.0, 0.4), big_hit=False, big_at_last=True):
    # A burst that checks its box at `times`: a flash, a ring and sparks.
    write("Skills/DelayMultiHit/%s.json" % path, node("DelayMultiHit", layer="SKILL", components=[
        {"type": "BoxCollider2D", "size": list(size)},
        {"type": "DelayMultiHitSkill", "HitCheckTime": times, "amplitudeNormalHit": 0.8, "durationNormalHit": 0.2,
         "amplitudeBigHit": big_shake[0], "durationBigHit": big_shake[1], "BigHit": big_hit,
         "BigHitAtLast": big_at_last},
        audio("burst", 0.7),
        particles(ki2, ki, rate=80, life=0.35, speed=30, size=5, radius=size[0] * 8)], children=[
        node("Glow", [sprite("glow", ki, 0)], scale=(size[0] * 0.35, size[1] * 0.35, 1)),
        node("Ring", [sprite("shock_ring", ki2, 1)], scale=(size[0] * 0.16, size[0] * 0.16, 1))]))


def ground_blast(slug, ki, ki2):
    area("ground_%s" % slug, ki, ki2, [0.05, 0.2, 0.35], (1.4, 1.6))
    write("Skills/KiBlastOnGround/%s.json" % slug, node("KiBlastOnGround", layer="SKILL", components=[
        {"type": "UltimateKiBlastOnGround", "HitPrefab": "Skills/DelayMultiHit/ground_%s" % slug, "moveSpeed": 220,
         "randomRange": 12},
        particles(ki, ki2, rate=80, life=0.3, speed=5, size=6)], children=[
        node("Glow", [sprite("glow", ki, 0)], scale=(0.3, 0.3, 1)),
        node("Core", [sprite("core", ki2, 1)], scale=(0.25, 0.25, 1))]))


def beam_pieces(ki, ki2, band_scale_x, contest):
    # Start at the hands, a left-pivoted band, a tip; pieces at scale 1, colliders measure them.
    band_material = {"mainTextureScale": [1, 1], "mainTextureOffset": [0, 0]}
    start = node("Start", [{"type": "BoxCollider2D", "size": [1.2, 1.2]}], layer="Ignore Raycast", children=[
        node("Glow", [sprite("beam_head", ki, 2)]),
        node("Core", [sprite("core", ki2, 3)], scale=(0.35, 0.35, 1)),
        node("Sparks", [particles(ki2, ki, rate=50, life=0.3, speed=12, size=3)])])
    mid_x = 0.4 if contest else 0.0  # the contest band starts just inside the head
    mid = node("Mid", [{"type": "BoxCollider2D", "size": [1, 0.8], "offset": [0.5, 0]}], layer="Ignore Raycast",
               pos=(mid_x, 0, 0), children=[
        node("Band", [sprite("beam_band", ki, 0, material=band_material)], scale=(band_scale_x, 1.0, 1)),
        node("Inner", [sprite("beam_band", ki2, 1)], scale=(band_scale_x, 0.45, 1))])
    end = node("End", [{"type": "BoxCollider2D", "size": [1.4, 1.4]}], layer="Ignore Raycast", children=[
        node("Glow", [sprite("beam_tip", ki, 2)]),
        node("Core", [sprite("core", ki2, 3)], scale=(0.4, 0.4, 1)),
        node("Sparks", [particles(ki2, ki, rate=90, life=0.35, speed=30, size=4)])])
    return [start, mid, end]


def beams(slug, ki, ki2):
    # Stretching beam: the band (32 px) is drawn as wide as the middle collider (20 units).
    write("Skills/KiWaveNew/%s.json" % slug, node("KiWaveNew", layer="SKILL", tag="KI_BEAM", components=[
        {"type": "BoxCollider2D", "size": [1, 0.7]},
        {"type": "KiWaveNew", "height": 16, "startPoint": "Start", "midPoint": "Mid", "endPoint": "End",
         "ColliderOffset": [0, 0], "moveSpeed": 140},
        audio("beam_loop", 0.45, loop=True)], children=beam_pieces(ki, ki2, 20 / 32, False)))
    # Contest beam: pieces measured by half their sprite widths; the band's texture scrolls.
    write("Skills/KiWave/%s.json" % slug, node("KiWave", layer="SKILL", tag="KI_BEAM", components=[
        {"type": "BoxCollider2D", "size": [1, 0.7]},
        {"type": "KiWave", "height": 16, "startPoint": "Start", "midPoint": "Mid", "endPoint": "End",
         "moveSpeed": 120, "textureScale": [1, 1]},
        audio("beam_loop", 0.5, loop=True)], children=beam_pieces(ki, ki2, 0.56, True)))


def kill_self(slug, ki, ki2):
    write("Skills/KillSelf/%s.json" % slug, node("KillSelf", layer="SKILL", components=[
        {"type": "CircleCollider2D", "radius": 0.2},
        {"type": "KillSelf", "targetRadius": 30, "targetTime": 1.2},
        audio("circle", 0.7),
        particles(ki2, ki, rate=70, life=0.5, speed=25, size=5, radius=6)], children=[
        node("Sphere", [sprite("glow", ki, 0), {"type": "SkillRadiusVisual", "spriteRadius": 1.6}]),
        node("Ring", [sprite("shock_ring", ki2, 1), {"type": "SkillRadiusVisual", "spriteRadius": 3.2}])]))


def circle_expand(slug, ki, ki2):
    write("Skills/SkillCircleExpand/%s.json" % slug, node("SkillCircleExpand", layer="SKILL", components=[
        {"type": "CircleCollider2D", "radius": 0.3},
        {"type": "SkillCircleExpand", "animSkill": "skill_cast_up", "speed": 3.6, "maxRadius": 2.6, "minusSec": 0.7,
         "timeToHit": 0.12, "numHit": 3},
        audio("circle", 0.7)], children=[
        node("Dome", [sprite("glow", ki, 0), {"type": "SkillRadiusVisual", "spriteRadius": 1.6}]),
        node("Ring", [sprite("shock_ring", ki2, 1), {"type": "SkillRadiusVisual", "spriteRadius": 3.2}]),
        node("Sparks", [particles(ki2, ki, rate=60, life=0.5, speed=40, size=4)])]))


# --- which levels use them -----------------------------------------------------------------

def proj(prefab, t, offset, auto):
    return {"prefab": prefab, "timeCreate": t, "offset": [offset[0], offset[1], 0], "isAutoDestroy": auto}


def level_skills(slug, archetype, lv):
    """The skill slots of one power level that these families fill: a dict of
    normal (projectile, particleFx), super (list), counter (list), ultimate (list, kind)."""
    s = {"normal": (proj("Skills/KiBlast/%s" % slug, 0.25, HANDS, True),
                    proj("Skills/KiBlast/%s_flash" % slug, 0.2, HANDS, True))}
    if archetype == "beam":
        s["super"] = [proj("Skills/DelayMultiHit/burst_%s" % slug, 0.3, (34, 14), True)]
        s["counter"] = [proj("Skills/UltimateKiBlast/%s" % slug, 0.15, HANDS, True)]
        if lv == 0:
            s["ultimate"] = ([proj("Skills/KiWaveNew/%s" % slug, 0.6, HANDS, False)], 0)
        elif lv == 2:
            s["ultimate"] = ([proj("Skills/KiWave/%s" % slug, 0.6, HANDS, False)], 0)
    elif archetype in ("phantom", "marksman_a"):
        s["super"] = [proj("Skills/DelayMultiHit/burst_%s" % slug, 0.3, (34, 14), True)]
    elif archetype == "marksman_b":
        s["super"] = [proj("Skills/UltimateKiBlast/%s_hard" % slug, 0.3, HANDS, True)]
    elif archetype == "storm":
        s["super"] = [proj("Skills/KiBlastOnGround/%s" % slug, t, (x, 70), True)
                      for t, x in ((0.25, -6), (0.4, 6), (0.55, 18))]
        if lv == 0:
            s["ultimate"] = ([proj("Skills/SkillCircleExpand/%s" % slug, 0.2, (0, 12), False)], 0)
    elif archetype == "sphere" and lv == 2:
        s["ultimate"] = ([proj("Skills/KillSelf/%s" % slug, 0.5, (0, 16), False)], 2)
    import make_projectiles  # the explosion, bullet, moving-hit and carried-strike families fill the rest
    return make_projectiles.plan(slug, archetype, lv, s)


def main():
    sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
    from gen_content import ROSTER, slug as slug_of
    import make_melee
    import make_projectiles
    sprites()
    sounds()
    make_projectiles.sprites()
    make_projectiles.sounds()
    make_melee.sprites()
    make_melee.sounds()
    make_projectiles.black_overlay()
    make_projectiles.skeletons([(slug_of(r[1]), r[8], r[9]) for r in ROSTER])
    for fid, name, rarity, ptype, price, arch, hp, dmg, ki, ki2, ghost in ROSTER:
        s = slug_of(name)
        ki_blast(s, ki, ki2)
        if arch == "beam":
            beams(s, ki, ki2)
            ultimate_ki_blast(s, ki, ki2, False)
            area("burst_%s" % s, ki, ki2, [0.1, 0.25, 0.4], (1.8, 1.8))
        elif arch in ("phantom", "marksman_a"):
            area("burst_%s" % s, ki, ki2, [0.1, 0.25, 0.4], (1.8, 1.8))
        elif arch == "marksman_b":
            ultimate_ki_blast(s, ki, ki2, True)
        elif arch == "storm":
            ground_blast(s, ki, ki2)
            circle_expand(s, ki, ki2)
        elif arch == "sphere":
            kill_self(s, ki, ki2)
        make_projectiles.templates(s, arch, ki, ki2, ghost)
    print("wrote skill templates, sprites and sounds under %s" % ASSETS, file=sys.stderr)


if __name__ == "__main__":
    main()
