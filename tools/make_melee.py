#!/usr/bin/env python3
"""Generates the carried-strike skill templates: the dash-and-strike controllers with the catch
and its rope, the phase-animation strikes, the illusion and the caster's clones, and the scripted
teleport, thunder and immune sequencers, with their sprites and effect skeletons; and says which
ultimates use them (make_projectiles.plan asks `spawns` for the families below).

The caster plays these skills' animations on its own body (tools/make_fighter_anims.py writes
them into the shared skeleton). Controllers are colliderless; a phase skill's collider is its
hit box (the caster carries it), sized in template units (x20 once spawned). Clones and the
catch are made directly by their skills and scaled to 20 there, so their sizes are template
units too. A clone is the caster's own skeleton and skin, tinted, and strikes both ways: half
of an illusion's clones stand with their backs to the opponent.

Run from the repository root: python3 tools/make_skills.py (it calls this file), then
python3 tools/gen_content.py
"""
import math
import os
import sys

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
from make_skills import HANDS, area, audio, auto_destroy, node, particles, proj, sprite, write  # noqa: E402

KI_WAVE = 0


# --- sprites (white; tinted by slot, attachment or renderer colours) -----------------------

def sprites():
    s = "Sprites/Skills/"
    # The rope: a cord 1 unit long (it is stretched along x), a bright twisted core.
    write(s + "rope.sprite.json", {"size": [20, 30], "shapes": [
        {"type": "rect", "rect": [-2, 4, 24, 22], "fill": {"type": "linear", "from": [0, 4], "to": [0, 26], "stops": [
            [0, "#ffffff00"], [0.35, "#ffffffa0"], [0.5, "#ffffffff"], [0.65, "#ffffffa0"], [1, "#ffffff00"]]}},
        {"type": "rect", "rect": [-2, 13, 24, 4], "fill": "#ffffff"}]})
    # The catch: a spiked snare ring.
    spikes = []
    for i in range(8):
        a = math.tau * i / 8
        spikes += [[round(32 + math.cos(a) * 30, 1), round(32 + math.sin(a) * 30, 1)],
                   [round(32 + math.cos(a + 0.39) * 19, 1), round(32 + math.sin(a + 0.39) * 19, 1)]]
    write(s + "snare.sprite.json", {"size": [64, 64], "shapes": [
        {"type": "polygon", "points": spikes, "fill": "#ffffffd0"},
        {"type": "ring", "radius": 17, "width": 5, "fill": "#ffffff"},
        {"type": "circle", "radius": 9, "fill": "#ffffff60"}]})
    # A lightning bolt from its top (y 0) down to its foot (y 256).
    pts = [[30, 0], [14, 78], [28, 80], [8, 160], [24, 160], [4, 256], [44, 140], [28, 138], [46, 66], [32, 64],
           [46, 0]]
    write(s + "bolt.sprite.json", {"size": [50, 256], "pivot": [0.5, 0.0], "shapes": [
        {"type": "polygon", "points": pts, "fill": "#ffffff"}]})
    # A storm cloud: dark puffs with a lit rim, drawn in normal blending.
    puffs = [(64, 58, 32), (110, 46, 38), (160, 54, 34), (200, 66, 26), (36, 72, 22), (132, 70, 32),
             (78, 82, 22), (118, 88, 24), (162, 84, 22)]
    write(s + "cloud.sprite.json", {"size": [240, 124], "shapes": [
        {"type": "circle", "center": [x, y - 3], "radius": r + 2, "fill": "#ffffff"} for x, y, r in puffs] + [
        {"type": "circle", "center": [x, y], "radius": r, "fill": "#7c7c8e"} for x, y, r in puffs] + [
        {"type": "circle", "center": [x, y + 6], "radius": r * 0.7, "fill": "#5c5c6e"} for x, y, r in puffs[6:]]})
    # The illusion's pane: a tall mirror with a bright edge and two reflections.
    write(s + "mirror.sprite.json", {"size": [80, 128], "shapes": [
        {"type": "glow", "radius": 40, "color": "#ffffff40", "falloff": 1.4},
        {"type": "polygon", "points": [[40, 2], [76, 30], [70, 104], [40, 126], [10, 104], [4, 30]],
         "fill": {"type": "linear", "from": [0, 0], "to": [80, 128], "stops": [
             [0, "#ffffffb0"], [0.5, "#ffffff50"], [1, "#ffffffa0"]]}, "outline": {"color": "#ffffff", "width": 3}},
        {"type": "polygon", "points": [[20, 34], [34, 24], [24, 76]], "fill": "#ffffffd0"},
        {"type": "polygon", "points": [[50, 70], [60, 62], [54, 100]], "fill": "#ffffff90"}]})
    # A long thin cut of light (the thrust's ki cut), brightest at its leading edge.
    write(s + "cut.sprite.json", {"size": [256, 48], "pivot": [0, 0.5], "shapes": [
        {"type": "polygon", "points": [[0, 24], [60, 14], [200, 10], [256, 24], [200, 34], [60, 30]],
         "fill": {"type": "linear", "from": [0, 0], "to": [256, 0], "stops": [
             [0, "#ffffff00"], [0.6, "#ffffffa0"], [1, "#ffffffff"]]}},
        {"type": "capsule", "from": [90, 24], "to": [246, 24], "radius": 3, "fill": "#ffffff"}]})
    # The phantom's seal: a ring of glyph ticks round a star.
    ticks = []
    for i in range(12):
        a = math.tau * i / 12
        ticks.append({"type": "capsule", "from": [round(48 + math.cos(a) * 34, 1), round(48 + math.sin(a) * 34, 1)],
                      "to": [round(48 + math.cos(a) * 42, 1), round(48 + math.sin(a) * 42, 1)], "radius": 2.5,
                      "fill": "#ffffff"})
    write(s + "seal.sprite.json", {"size": [96, 96], "shapes": [
        {"type": "ring", "radius": 44, "width": 3, "fill": "#ffffffd0"},
        {"type": "ring", "radius": 30, "width": 2, "fill": "#ffffff90"}] + ticks + [
        {"type": "polygon", "points": [[48, 22], [54, 42], [74, 48], [54, 54], [48, 74], [42, 54], [22, 48],
                                       [42, 42]], "fill": "#ffffff"}]})
    # Speed lines behind a dashing caster.
    write(s + "speed.sprite.json", {"size": [128, 64], "pivot": [1, 0.5], "shapes": [
        {"type": "capsule", "from": [4, y], "to": [124 - abs(y - 32), y], "radius": 1.6,
         "fill": {"type": "linear", "from": [0, 0], "to": [128, 0], "stops": [[0, "#ffffff00"], [1, "#ffffffd0"]]}}
        for y in (10, 22, 32, 42, 54)]})


def sounds():
    s = "Sounds/Skills/"
    write(s + "thunder.json", {"volume": 0.85, "layers": [
        {"wave": "noise", "highpass": 400, "lowpass": 6000, "lowpassEnd": 300, "duration": 0.9, "attack": 0.002,
         "decay": 0.8, "sustain": 0},
        {"wave": "square", "freq": 70, "freqEnd": 40, "lowpass": 600, "gain": 0.5, "duration": 0.7, "decay": 0.6,
         "sustain": 0}]})
    write(s + "whip.json", {"volume": 0.6, "layers": [
        {"wave": "noise", "highpass": 2500, "lowpass": 9000, "duration": 0.18, "attack": 0.01, "release": 0.1},
        {"wave": "saw", "freq": 900, "freqEnd": 300, "lowpass": 3000, "gain": 0.4, "duration": 0.16}]})
    write(s + "blink.json", {"volume": 0.55, "layers": [
        {"wave": "sine", "freq": 300, "freqEnd": 1400, "duration": 0.2, "attack": 0.01, "decay": 0.15,
         "sustain": 0},
        {"wave": "noise", "highpass": 3000, "gain": 0.4, "duration": 0.15, "decay": 0.12, "sustain": 0}]})
    write(s + "mirror.json", {"volume": 0.5, "layers": [
        {"wave": "triangle", "freq": 880, "duration": 0.6, "attack": 0.05, "decay": 0.5, "sustain": 0,
         "vibratoRate": 12, "vibratoDepth": 3},
        {"wave": "triangle", "freq": 1320, "start": 0.08, "gain": 0.5, "duration": 0.5, "decay": 0.45,
         "sustain": 0}]})


# --- effect skeletons (one colour skin per fighter, see make_projectiles.skeletons) ---------

def fx():
    from make_projectiles import EASE_OUT, keys_color, keys_rot, keys_scale, region
    fade = lambda slots, t0, t1: {s: {"color": keys_color((0, 1), (t0, 1), (t1, 0))} for s in slots}
    return {
        # The catch in flight: a spinning snare in a glow.
        "fx_snare": (
            [{"name": "root"}, {"name": "spin", "parent": "root"}],
            [("glow", "root", region("glow", 1.4), "ki"), ("snare", "spin", region("snare", 0.75), "ki2"),
             ("core", "root", region("core", 0.3), "white")],
            {"fly": {"duration": 0.25, "bones": {"spin": {"rotate": keys_rot((0, 0), (0.125, -180), (0.25, -360))}}},
             "hold": {"duration": 0.5, "bones": {"spin": {"rotate": keys_rot((0, 0), (0.5, -120)),
                                                          "scale": keys_scale((0, 1.4, 0.55, None),
                                                                              (0.25, 1.55, 0.6, None),
                                                                              (0.5, 1.4, 0.55, None))}}}}),
        # A bolt striking down to its foot: it flickers while it falls, flashes and fades at the ground.
        "fx_bolt": (
            [{"name": "root"}, {"name": "bolt", "parent": "root"}],
            [("glow", "root", region("glow", 1.5, 6.0, y=2.6), "ki"), ("bolt", "bolt", region("bolt", 0.8, 5.0), "ki2"),
             ("core", "bolt", region("bolt", 0.36, 4.8), "white")],
            {"loop": {"duration": 0.12, "bones": {"bolt": {"scale": keys_scale((0, 1, 1, None), (0.06, -1, 1, None),
                                                                               (0.12, 1, 1, None))}},
                      "slots": {"glow": {"color": keys_color((0, 1), (0.06, 0.6), (0.12, 1))}}},
             "finish": {"duration": 0.35, "bones": {"bolt": {"scale": keys_scale((0, 1, 1, EASE_OUT),
                                                                                 (0.35, 2.2, 0.6, None))}},
                        "slots": fade(("glow", "bolt", "core"), 0.08, 0.35)}}),
        # The illusion: a mirror pane that opens before the caster, sweeps forward along the hit box
        # and breaks into light.
        "fx_mirror": (
            [{"name": "root"}, {"name": "pane", "parent": "root"}, {"name": "echo", "parent": "root"}],
            [("glow", "pane", region("glow", 3.0, 3.6), "ki"), ("pane", "pane", region("mirror", 1.5, 2.4), "ki2"),
             ("echo", "echo", region("mirror", 1.2, 1.9), "ring")],
            {"sweep": {"duration": 0.75,
                       "bones": {"pane": {"scale": keys_scale((0, 0.05, 0.4, EASE_OUT), (0.2, 1, 1, None),
                                                              (0.75, 1.1, 1.1, None)),
                                          "translate": [{"time": 0, "x": 0.4, "y": 0, "curve": EASE_OUT},
                                                        {"time": 0.35, "x": 0.8, "y": 0},
                                                        {"time": 0.6, "x": 2.6, "y": 0}]},
                                 "echo": {"translate": [{"time": 0, "x": 0.2, "y": 0},
                                                        {"time": 0.6, "x": 1.8, "y": 0}],
                                          "scale": keys_scale((0, 0.05, 0.4, None), (0.3, 0.9, 0.9, None),
                                                              (0.6, 1.2, 1.2, None))}},
                       "slots": {"pane": {"color": keys_color((0, 1), (0.55, 1), (0.75, 0))},
                                 "glow": {"color": keys_color((0, 0.6), (0.4, 1), (0.75, 0))},
                                 "echo": {"color": keys_color((0, 0.7), (0.6, 0.4), (0.75, 0))}}}}),
        # The thrust's ki cut: nothing until the thrust lands, then a cut of light along the hit box.
        "fx_cut": (
            [{"name": "root"}, {"name": "cut", "parent": "root"}],
            [("glow", "cut", region("glow", 5.2, 1.1, x=2.4), "ki"), ("cut", "cut", region("cut", 4.8, 0.9), "ki2"),
             ("core", "cut", region("cut", 4.6, 0.35), "white")],
            {"cut": {"duration": 0.8,
                     "bones": {"cut": {"scale": keys_scale((0, 0.01, 1, None), (0.44, 0.01, 1, EASE_OUT),
                                                           (0.56, 1, 1, None), (0.8, 1.05, 0.3, None))}},
                     "slots": {s: {"color": keys_color((0, 0), (0.44, 0), (0.46, 1), (0.62, 1), (0.8, 0))}
                               for s in ("glow", "cut", "core")}}}),
        # The phantom's seal on the opponent: it opens, turns and fades.
        "fx_seal": (
            [{"name": "root"}, {"name": "spin", "parent": "root"}],
            [("glow", "root", region("glow", 2.2), "ki"), ("seal", "spin", region("seal", 1.5), "ki2")],
            {"seal": {"duration": 2.4,
                      "bones": {"spin": {"rotate": keys_rot((0, 0), (2.4, 300)),
                                         "scale": keys_scale((0, 0.1, 0.1, EASE_OUT), (0.3, 1.1, 1.1, None),
                                                             (0.5, 1, 1, None), (2.4, 0.9, 0.9, None))}},
                      "slots": {"seal": {"color": keys_color((0, 1), (1.9, 1), (2.4, 0))},
                                "glow": {"color": keys_color((0, 0.8), (1.9, 0.5), (2.4, 0))}}}}),
    }


# --- templates -----------------------------------------------------------------------------

def skel(skeleton, slug, anim, loop, order=1, additive=True):
    return {"type": "SkeletonAnimation", "skeletonDataAsset": "Skeletons/" + skeleton, "initialSkinName": slug,
            "sortingLayerName": "Effect", "sortingOrder": order, "animationName": anim, "loop": loop,
            "additive": additive}


def explosion(slug, size=""):
    return "Skills/Explosion/%s%s" % (slug, size)


def damage(prefab, t, offset, auto=True):
    return {"prefab": prefab, "timeCreate": t, "offset": [offset[0], offset[1], 0], "isAutoDestroy": auto}


def direct(t):
    return damage("", t, (0, 0))


def spark(t, offset, big=False):
    """A plain hit effect at a direct hit's moment (direct hits bring none of their own)."""
    return damage("Effects/hit_spark_big" if big else "Effects/hit_spark_small", t, offset)


def rusher(slug, ki, ki2):
    # The flurry keeps the opponent in reach: normal checks only, the finish knocks it down.
    area("rush_%s" % slug, ki, ki2, [0.05, 0.15, 0.25, 0.4], (1.6, 1.8), big_at_last=False)
    common = {"DashAnim": "rush_lead", "SkillAnim": "rush_strike", "DetectOffset": 16, "DashSpeed": 260,
              "DashTime": 1.6}
    write("Skills/RunAndHit/%s.json" % slug, node("RunAndHitSkillControl", layer="SKILL", components=[
        dict({"type": "RunAndHitSkillControl", "PrepareAnim": "rush_run",
              "amplitudeNormalHit": 1.0, "durationNormalHit": 0.2, "amplitudeBigHit": 3.0, "durationBigHit": 0.45,
              # the flurry's two punches hit directly, the uppercut brings the explosion
              "DamageObject": damage(explosion(slug), 0.62, (16, 22)),
              "AdditionNormalDamageObject": [direct(0.28), spark(0.28, (18, 24)), direct(0.44),
                                             spark(0.44, (18, 20)), spark(0.0, (14, 18), True)]}, **common)]))
    write("Skills/RunAndTeleport/%s.json" % slug, node("RunAndTeleportSkillControl", layer="SKILL", components=[
        dict({"type": "RunAndTeleportSkillControl", "PrepareAnim": "rush_crouch", "DashAnim": "rush_run",
              "SkillAnimFinal": "rush_final", "TargetPosition": [-14, 26, 0],
              "amplitudeBigHit": 3.0, "durationBigHit": 0.45, "amplitudeNormalHit": 1.0, "durationNormalHit": 0.2,
              # a flurry of hits in the strike; the finish, dropped from above, ends in an explosion
              "DamageObject": damage("Skills/DelayMultiHit/rush_%s" % slug, 0.15, (18, 16), False),
              "AdditionNormalDamageObject": [damage(explosion(slug, "_big"), 1.05, (10, -16))]},
             **{k: v for k, v in common.items() if k != "DashAnim"})]))
    write("Skills/DashAndHit/%s.json" % slug, node("DashAndHitSkillControl", layer="SKILL", components=[
        dict({"type": "DashAndHitSkillControl", "PrepareAnim": "rush_crouch", "DashAnim": "rush_run",
              "SkillAnim": "rush_combo",
              "DamageObject": damage("Skills/DelayMultiHit/rush_%s" % slug, 0.1, (18, 16), False),
              "AdditionNormalDamageObject": [damage("Skills/BulletMoveForward/%s_lance" % slug, 0.56, (12, 20),
                                                    False)]},
             **{k: v for k, v in common.items() if k not in ("DashAnim", "SkillAnim")})]))


def grappler(slug, ki, ki2):
    # The catch flies at shin height from the throwing hand and settles on the fighter's feet.
    write("Skills/Catch/%s.json" % slug, node("BindCatchSkill", layer="SKILL", components=[
        {"type": "BoxCollider2D", "size": [0.6, 0.6]},
        {"type": "BindCatchSkill", "moveSpeed": 300, "amplitude": 1.5, "duration": 0.25},
        audio("whip", 0.6), particles(ki2, ki, rate=60, life=0.25, speed=4, size=3)], children=[
        node("Snare", [skel("fx_snare", slug, "fly", True, order=3)], scale=(0.75, 0.75, 1))]))
    write("Skills/Rope/%s.json" % slug, node("BindRope", layer="SKILL", components=[
        {"type": "BindRope", "moveSpeedForward": 300, "moveSpeedReturn": 170},
        sprite("rope", ki2, 2)], children=[
        node("Glow", [sprite("rope", ki, 1)], scale=(1, 2.2, 1))]))
    write("Skills/CatchAndHit/%s.json" % slug, node("CatchAndHitSkillControl", layer="SKILL", components=[
        {"type": "CatchAndHitSkillControl", "PrepareAnim": "catch_throw", "DashAnim": "catch_pull",
         "SkillAnim": "grab_slam", "DetectOffset": 16, "DashSpeed": 170, "DashTime": 2.2,
         "bulletObject": "Skills/Catch/%s" % slug, "timeToSpawn": 0.2, "pointSpawnBullet": [0, 0, 0],
         "amplitude": 3.0, "duration": 0.45,
         "DamageObject": direct(0.42),
         "AdditionNormalDamageObject": [direct(0.18), spark(0.18, (16, 18)), damage("Effects/ground_smash", 0.42,
                                                                                    (18, -9))]}]))
    area("pull_%s" % slug, ki, ki2, [0.05, 0.2, 0.35, 0.5], (1.8, 1.9), big_shake=(3, 0.45))
    write("Skills/Pull/%s.json" % slug, node("SkillPull", layer="SKILL", components=[
        {"type": "BoxCollider2D", "size": [1.2, 2.0]},
        {"type": "SkillPull", "explosionHitHard": {"prefab": explosion(slug, "_big"), "offset": [18, 6, 0]},
         "animFinish": "pull_finish", "moveSpeed": 200, "minusSec": 0.45,
         "offsetX": 0.6, "offsetY": 0, "sizeX": 2.6, "sizeY": 2.4},
        particles(ki2, ki, rate=50, life=0.4, speed=12, size=4, radius=14)]))
    area("charge_%s" % slug, ki, ki2, [0.05, 0.18, 0.3, 0.45], (1.8, 2.0), big_shake=(3, 0.5))
    write("Skills/DashHit/%s.json" % slug, node("SkillDashAndHit", layer="SKILL", components=[
        {"type": "BoxCollider2D", "size": [1.4, 2.0]},
        {"type": "SkillDashAndHit", "explosionHitHard": {"prefab": "Skills/DelayMultiHit/charge_%s" % slug,
                                                         "offset": [14, 0, 0]},
         "animPhase01": "charge_windup", "animPhase02": "charge_run", "animPhase03": "charge_finish",
         "moveSpeed": 280},
        particles(ki, ki2, rate=80, life=0.3, speed=8, size=6, radius=10)], children=[
        node("Lines", [sprite("speed", ki2, 0)], pos=(-0.6, 0, 0), scale=(0.7, 0.6, 1))]))


def blade(slug, ki, ki2):
    write("Skills/TeleportHit/%s.json" % slug, node("SkillTeleportAndHit", layer="SKILL", components=[
        {"type": "BoxCollider2D", "size": [2.6, 2.2]},
        # behind the opponent, the caster turns and cuts: the explosion goes back towards it
        {"type": "SkillTeleportAndHit", "explosionHitHard": {"prefab": explosion(slug), "offset": [-22, 10, 0]},
         "animPhase01": "blink_gather", "animPhase02": "blink_slash", "targetPosTele": [22, 0, 0]},
        audio("blink", 0.6)]))
    write("Skills/TeleportHitS3/%s.json" % slug, node("SkillTeleportAndHitS3", layer="SKILL", components=[
        {"type": "BoxCollider2D", "size": [4.8, 1.4], "offset": [2.4, 0.1]},
        {"type": "SkillTeleportAndHitS3",
         "explosionHitHard": {"prefab": "Skills/ExplosionBlast/%s_straight" % slug, "offset": [10, 8, 0]},
         "animPhase01": "slash_windup", "animPhase02": "slash_rise", "animPhase03": "slash_finish",
         "isPlayPhase03": True, "minusSec": 0.25, "targetPosTele": [-20, 0, 0],
         "offsetX": 0.5, "offsetY": 0.1, "sizeX": 2.4, "sizeY": 2.4},
        audio("blink", 0.5)], children=[
        node("Cut", [skel("fx_cut", slug, "cut", False, order=2)])]))


def mirror(slug, ki, ki2, ghost):
    import fighter_looks
    from make_fighter_anims import skeleton_path
    # The caster's own build (each build has its skeleton file, holding that fighter's skins).
    skeleton = skeleton_path(fighter_looks.LOOKS[slug]["build"])
    tint = ghost[:7] + "e0"
    # A clone's strike: normal hits that keep the opponent where the next clone comes.
    area("clone_%s" % slug, ki, ki2, [0.03, 0.12], (2.2, 2.0), big_at_last=False)
    for lv in range(3):
        level = "%s_%d" % (slug, lv)

        def clone(name, anim, strikes, finish="Skills/DelayMultiHit/clone_%s" % slug):
            write("Skills/Clone/%s_%s.json" % (level, name), node("SkillCloneShadow", layer="SKILL", components=[
                {"type": "BoxCollider2D", "size": [2.4, 2.2], "offset": [0, 1.1]},
                {"type": "SkillCloneShadow", "explosionHitHard": {"prefab": finish, "offset": [0, 22, 0]},
                 "minusSec": 0.3, "eventHit": strikes},
                particles(ki2, ki, rate=40, life=0.45, speed=10, size=5, radius=10)], children=[
                node("Body", [{"type": "SkeletonAnimation", "skeletonDataAsset": skeleton,
                               "initialSkinName": level, "sortingLayerName": "Character", "sortingOrder": -5,
                               "animationName": anim, "loop": False, "color": tint}]),
                node("Glow", [sprite("glow", ki, -6)], pos=(0, 1.1, 0), scale=(0.9, 1.3, 1))]))
        clone("a", "clone_strike_a", True)
        clone("b", "clone_strike_b", True)
        clone("last", "clone_strike_a", True, explosion(slug))
        clone("decoy", "clone_strike_b", False)
    write("Skills/Illusion/%s.json" % slug, node("SkillIllusion", layer="SKILL", components=[
        {"type": "BoxCollider2D", "size": [3.2, 1.8], "offset": [1.6, 0.1]},
        {"type": "SkillIllusion", "distanceSpawnShadow": 24, "minusSec": 0.25, "plusSec": 0.1,
         "cloneShadow": ["Skills/Clone/%s_0_%s" % (slug, k) for k in ("a", "b", "a", "last")]},
        skel("fx_mirror", slug, "sweep", False, order=2), audio("mirror", 0.6)]))
    write("Skills/TeleportFire/%s.json" % slug, node("SkillTeleportAndFireBullet", layer="SKILL", components=[
        {"type": "BoxCollider2D", "size": [2.4, 2.2]},
        # the strike keeps the opponent in place for the first clone's big finish
        {"type": "SkillTeleportAndFireBullet",
         "explosionHitHard": {"prefab": "Skills/DelayMultiHit/clone_%s" % slug, "offset": [14, 0, 0]},
         "cloneShadow01": "Skills/Clone/%s_1_last" % slug, "cloneShadow02": "Skills/Clone/%s_1_decoy" % slug,
         "AnimPhase01": "mirror_gather", "AnimPhase02": "mirror_strike", "minusSec": 0.15, "plusSec": 0.45,
         "targetPosTele": [-24, 0, 0]},
        audio("blink", 0.6)]))


def phantom(slug, ki, ki2):
    area("phantom_%s" % slug, ki, ki2, [0.04, 0.14, 0.24], (1.5, 1.8), big_shake=(2, 0.35))
    # Made directly under the opponent: its own scale and place (chest height).
    write("Skills/Mark/%s.json" % slug, node("PhantomSeal", components=[
        skel("fx_seal", slug, "seal", False, order=4), auto_destroy(2.5)], pos=(0, 14, 0), scale=(20, 20, 1)))
    vanish = 0.25  # the vanish plays before each strike; its damage counts from the phase's start

    def phases(speed):
        strike = lambda t: round(vanish / speed + t, 3)
        return [
            {"SkillAnimation": "phantom_strike_a", "TargetPosition": [16, 0, 0], "NeedTeleportIn": True,
             "DamageObject": damage("Skills/DelayMultiHit/phantom_%s" % slug, strike(0.12), (-14, 16), False)},
            {"SkillAnimation": "phantom_strike_b", "TargetPosition": [16, 0, 0], "NeedTeleportIn": True,
             "HitWhenTeleport": True,
             "DamageObject": damage("Skills/DelayMultiHit/phantom_%s" % slug, strike(0.12), (14, 16), False)},
            {"SkillAnimation": "phantom_strike_c", "TargetPosition": [0, 30, 0], "NeedTeleportIn": True,
             "DamageObject": damage(explosion(slug, "_big"), strike(0.3), (0, -18))}]
    # The variant with the seal: it sets the seal in front of the opponent, then strikes faster.
    variant = slug in ("nyx",)
    fields = {"type": "TeleportSkillControl", "timeToStartSound": 0.2, "timeToLoopSound": 0.3,
              "timeToEndSound": 0.1}
    if variant:
        fields.update({"isBulletHit": True, "PrepareAnim": "phantom_mark", "bulletHit": "Skills/Mark/%s" % slug,
                       "TeleportPhases": [{"SkillAnimation": "phantom_mark", "TargetPosition": [-34, 0, 0]}]
                       + phases(1.2)})
    else:
        fields["TeleportPhases"] = phases(1.0)
    write("Skills/TeleportPhases/%s.json" % slug, node("TeleportSkillControl", layer="SKILL", components=[
        fields, audio("blink", 0.5)]))


def storm(slug, ki, ki2):
    write("Skills/Thunder/%s.json" % slug, node("SkillRainFire", layer="SKILL", components=[
        {"type": "SkillRainFire", "ExplosionHit": {"prefab": explosion(slug), "offset": [0, 0.5, 0]},
         "animFinish": "finish", "moveSpeed": 420, "mGroundYPos": 4, "V2MinMaxSpawnPos": [-10, 10]},
        skel("fx_bolt", slug, "loop", True, order=2), audio("thunder", 0.7),
        particles(ki2, ki, rate=80, life=0.25, speed=14, size=4, radius=4)]))
    write("Skills/ThunderCloud/%s.json" % slug, node("ThunderCloud", components=[
        auto_destroy(2.6),
        particles("#9a9ab0", "#5a5a70", rate=10, life=1.2, speed=4, size=12, radius=40, angle=40, space=0)], children=[
        node("Cloud", [sprite("cloud", "#b4b4c8", 0, additive=False)], scale=(0.34, 0.34, 1)),
        node("Flash", [sprite("glow", ki, 1)], pos=(0, -0.5, 0), scale=(1.4, 0.5, 1))]))
    write("Skills/Thunder/%s_call.json" % slug, node("ThunderSkillControl", layer="SKILL", components=[
        {"type": "ThunderSkillControl",
         "MoveData": [{"DelayTime": 0, "MoveOffset": [0, 26, 0], "MoveTime": 0.35},
                      {"DelayTime": 2.1, "MoveOffset": [0, -26, 0], "MoveTime": 0.3}],
         "BulletConfig": [damage("Skills/ThunderCloud/%s" % slug, 0.25, (0, 78)),
                          damage("Skills/Thunder/%s" % slug, 0.75, (0, 68), False),
                          damage("Skills/Thunder/%s" % slug, 1.1, (0, 68), False),
                          damage("Skills/Thunder/%s" % slug, 1.45, (0, 68), False)]}]))
    # The immune caster channels while its rockets gather round it and go up together.
    rockets = [(0.2, (-14, 30)), (0.35, (-6, 42)), (0.5, (4, 46)), (0.65, (14, 42)), (0.8, (22, 30))]
    write("Skills/Immute/%s.json" % slug, node("ImmuteSkillControl", layer="SKILL", components=[
        {"type": "ImmuteSkillControl", "CharacterAutoAnim": "Anim",
         "BulletConfig": [dict(damage("Skills/Firework/%s" % slug, t, off), startDelay=round(1.0 - t, 2))
                          for t, off in rockets]}], children=[
        node("Anim", [{"type": "TSSpineAutoAnim", "AnimFlowData": [
            {"name": "skill_cast_up", "loop": False, "duration": 0},
            {"name": "storm_channel", "loop": True, "duration": 0}]}])]))


# --- which writers and levels use them --------------------------------------------------------

# family -> (template writers, extra families of make_projectiles whose templates it names)
FAMILIES = {
    "rush": ("rusher", []), "rush_teleport": ("rusher", []), "rush_dash": ("rusher", ["lance"]),
    "catch": ("grappler", []), "pull": ("grappler", []), "charge": ("grappler", []),
    "blink": ("blade", []), "blink_s3": ("blade", ["straight"]),
    "illusion": ("mirror", []), "teleport_fire": ("mirror", []),
    "phantom": ("phantom", []), "thunder": ("storm", []), "immune": ("storm", ["firework"]),
}

# The ultimate's own animation (the state plays it on entry) of the levels using a family.
SKILL_ANIMATION = {"rush": "melee_ready", "rush_teleport": "melee_ready", "rush_dash": "melee_ready",
                   "catch": "melee_ready", "pull": "pull_reach", "charge": "melee_ready",
                   "blink": "melee_ready", "blink_s3": "melee_ready", "illusion": "mirror_cast",
                   "teleport_fire": "melee_ready", "phantom": "melee_ready", "thunder": "skill_cast_up",
                   "immune": "melee_ready"}


# The broken hit of the strikes that follow it up (a finisher, clones) throws the opponent less far,
# so the follow-up still finds it.
HIT_PUSH = {f: {"ULTIMATE_MOVE_2": [90, 40]} for f in ("blink", "blink_s3", "illusion", "teleport_fire", "pull")}


def writers(ghost):
    return {"rusher": rusher, "grappler": grappler, "blade": blade,
            "mirror": lambda s, a, b: mirror(s, a, b, ghost), "phantom": phantom, "storm": storm}


def spawns(slug, family, slot):
    """(ultimate projectile records, ultimate kind) of one family."""
    at = lambda path, t, off=HANDS, auto=False: proj(path % slug, t, off, auto)
    if family == "rush":
        return [at("Skills/RunAndHit/%s", 0.3, (0, 0))], KI_WAVE
    if family == "rush_teleport":
        return [at("Skills/RunAndTeleport/%s", 0.3, (0, 0))], KI_WAVE
    if family == "rush_dash":
        return [at("Skills/DashAndHit/%s", 0.3, (0, 0))], KI_WAVE
    if family == "catch":
        # The controller at the throwing hand; the rope leaves it with the catch.
        return [at("Skills/CatchAndHit/%s", 0.3, (12, 3)), at("Skills/Rope/%s", 0.51, (12, 3))], KI_WAVE
    if family == "pull":
        return [at("Skills/Pull/%s", 0.1, (14, 8))], KI_WAVE
    if family == "charge":
        return [at("Skills/DashHit/%s", 0.3, (14, 8))], KI_WAVE
    if family == "blink":
        return [at("Skills/TeleportHit/%s", 0.3, (12, 12))], KI_WAVE
    if family == "blink_s3":
        return [at("Skills/TeleportHitS3/%s", 0.3, (12, 16))], KI_WAVE
    if family == "illusion":
        return [at("Skills/Illusion/%s", 0.25, (12, 16))], KI_WAVE
    if family == "teleport_fire":
        return [at("Skills/TeleportFire/%s", 0.3, (12, 12))], KI_WAVE
    if family == "phantom":
        return [at("Skills/TeleportPhases/%s", 0.3, (0, 0))], KI_WAVE
    if family == "thunder":
        return [at("Skills/Thunder/%s_call", 0.2, (0, 0))], KI_WAVE
    if family == "immune":
        return [at("Skills/Immute/%s", 0.3, (0, 0))], KI_WAVE
    raise ValueError("no family " + family)
