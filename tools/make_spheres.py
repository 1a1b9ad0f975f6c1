#!/usr/bin/env python3
"""Generates the energy-sphere and play-list skill templates: the aimed sphere, the grinding
sphere with its strike effect, the plain sphere of strong attacks, the globe the caster dives
with, and the time-break and zen-mode sequencers with their flurries, hard-hit effect and final
beam; and says which levels use them (make_projectiles.plan asks `spawns` for the families
below).

Templates are authored at 1/20 scale (the effect spawner multiplies by 20). Sequencers are
colliderless and play the caster animations every body already holds.

Run from the repository root: python3 tools/make_skills.py (it calls this file), then
python3 tools/gen_content.py
"""
import os
import sys

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
from make_skills import HANDS, area, audio, auto_destroy, node, particles, proj, sprite, write  # noqa: E402

KI_WAVE, NOVA = 0, 1


def sphere_body(slug, ki, ki2, size):
    """The look of a sphere `size` template units across: a glow, the spinning charge and sparks."""
    from make_projectiles import fx_node
    return [node("Glow", [sprite("glow", ki, 0)], scale=(size * 0.9, size * 0.9, 1)),
            fx_node("Core", "fx_charge", slug, "loop", True, scale=size * 0.8, order=2),
            node("Ring", [sprite("shock_ring", ki2, 1)], scale=(size * 0.32, size * 0.32, 1))]


def sparks(ki, ki2, size):
    return particles(ki2, ki, rate=90, life=0.45, speed=10 * size, size=4 + 2 * size, radius=6 * size)


def nova(slug, ki, ki2):
    write("Skills/Nova/%s.json" % slug, node("Nova", layer="SKILL", components=[
        {"type": "BoxCollider2D", "size": [1.6, 1.6]},
        {"type": "Nova", "moveSpeed": 120, "IntervalHit": 0.15, "MaxNormalHit": 5, "SpeedDivWhenHit": 6,
         "amplitudeNormalHit": 0.8, "durationNormalHit": 0.2, "amplitudeBigHit": 3.0, "durationBigHit": 0.5,
         "DirectionOPP": False, "targetOffset": [0, 14, 0]},
        audio("charge_fly", 0.7), sparks(ki, ki2, 2)], children=sphere_body(slug, ki, ki2, 2.0)))


def spheres(slug, ki, ki2):
    # The grinding sphere: a burst of light on the side it grinds.
    write("Skills/TenTenNova/%s.json" % slug, node("TenTenNova", layer="SKILL", components=[
        {"type": "BoxCollider2D", "size": [1.3, 1.3]},
        {"type": "TenTenNova", "moveSpeed": 140, "IntervalHit": 0.18, "MaxNormalHit": 6, "SpeedDivWhenHit": 8,
         "amplitudeNormalHit": 1.0, "durationNormalHit": 0.2, "amplitudeBigHit": 3.0, "durationBigHit": 0.5,
         "targetOffset": [0, 14, 0], "HitEffect": "Strike"},
        audio("charge_fly", 0.7), sparks(ki, ki2, 1.6)], children=sphere_body(slug, ki, ki2, 1.6) + [
        node("Strike", [sprite("burst_star", ki2, 3),
                        particles("#ffffff", ki2, rate=120, life=0.25, speed=60, size=4, angle=50, order=4)],
             scale=(1.2, 1.2, 1))]))
    write("Skills/NovaSimple/%s.json" % slug, node("NovaSimple", layer="SKILL", components=[
        {"type": "BoxCollider2D", "size": [0.9, 0.9]},
        {"type": "NovaSimple", "moveSpeed": 170}, auto_destroy(4.0),
        audio("charge_fly", 0.6), sparks(ki, ki2, 1)], children=sphere_body(slug, ki, ki2, 1.0)))
    # The globe: held over the caster's head while it rises, then carried down at the opponent.
    write("Skills/EnergyGlobe/%s.json" % slug, node("EnergyGlobeControl", layer="SKILL", components=[
        {"type": "CircleCollider2D", "radius": 0.75},
        {"type": "EnergyGlobeControl", "ExplodePrefab": "Skills/Explosion/%s_big" % slug, "SmallHitNum": 2,
         "MoveSpeed": 260, "BeginEffect": "Begin", "AttackEffect": "Attack",
         "MoveData": [{"DelayTime": 0.1, "MoveOffset": [0, 46, 0], "MoveTime": 0.6},
                      {"DelayTime": 0.45, "MoveOffset": [0, 6, 0], "MoveTime": 0.25}]},
        audio("charge_fly", 0.7)], children=sphere_body(slug, ki, ki2, 1.8) + [
        node("Begin", [particles(ki2, ki, rate=70, life=0.6, speed=-14, size=5, radius=34)]),
        # Speed lines trailing behind the dive (the node's right axis is turned along it).
        node("Attack", [particles(ki, ki2, rate=140, life=0.3, speed=20, size=7, angle=30)], children=[
            node("Lines", [sprite("speed", ki2, 0)], pos=(-0.6, 0, 0), scale=(0.7, 0.55, 1))])]))


def sequencers(slug, ki, ki2):
    # Flurries that keep the opponent in reach (normal hits only), and the hard strike's flash.
    area("break_%s" % slug, ki, ki2, [0.05, 0.15, 0.25, 0.35, 0.45], (1.6, 1.9), big_at_last=False)
    area("zen_%s" % slug, ki, ki2, [0.1, 0.3, 0.5, 0.7, 0.9, 1.1], (1.6, 2.0), big_at_last=False)
    write("Skills/TimeBreak/%s_hard.json" % slug, node("HardHit", components=[
        auto_destroy(0.8), particles("#ffffff", ki2, burst=30, life=0.45, speed=90, size=5, looping=False)],
        children=[node("Star", [sprite("burst_star", ki2, 2)], scale=(1.6, 1.6, 1)),
                  node("Glow", [sprite("glow", ki, 1)], scale=(2.2, 2.2, 1))]))
    write("Skills/TimeBreak/%s.json" % slug, node("TimeBreakControl", layer="SKILL", components=[
        {"type": "TimeBreakControl", "EnemyOffset": 16,
         "NormalHitEffect": "Skills/DelayMultiHit/break_%s" % slug,
         "HardHitEffect": {"prefab": "Skills/TimeBreak/%s_hard" % slug, "offset": [16, 16, 0]},
         "AnimPlayList": [{"DelayTime": 0.0, "AnimName": "teleport_out", "PlayTime": 0.3},
                          {"DelayTime": 0.0, "AnimName": "phantom_strike_a", "PlayTime": 0.6},
                          {"DelayTime": 0.1, "AnimName": "teleport_out", "PlayTime": 0.3},
                          {"DelayTime": 0.0, "AnimName": "phantom_strike_c", "PlayTime": 0.45},
                          {"DelayTime": 0.0, "AnimName": "ultimate_skill_end", "PlayTime": 0.4}]},
        audio("blink", 0.6)]))
    write("Skills/ZenMode/%s.json" % slug, node("ZenModeControl", layer="SKILL", components=[
        {"type": "ZenModeControl", "EnemyOffset": 18, "WhiteEffectTime": 0.5, "CustomHurtAnimation": "stun",
         "HitEffect": "Skills/DelayMultiHit/zen_%s" % slug,
         "WaveSkillData": {"prefab": "Skills/KiWaveNew/%s" % slug, "offset": list(HANDS) + [0]},
         "AnimPlayList": [{"DelayTime": 0.0, "AnimName": "skill_cast_up", "PlayTime": 0.4},
                          {"DelayTime": 0.0, "AnimName": "teleport_out", "PlayTime": 0.3},
                          {"DelayTime": 0.0, "AnimName": "rush_combo", "PlayTime": 1.2},
                          {"DelayTime": 0.0, "AnimName": "teleport_in", "PlayTime": 0.3},
                          {"DelayTime": 0.0, "AnimName": "ultimate_skill_loop", "PlayTime": 1.4}]},
        audio("blink", 0.6)]))


def zen_beam(slug, ki, ki2):
    """The final beam: the stretching beam of the fighter's colours."""
    import make_skills
    make_skills.write("Skills/KiWaveNew/%s.json" % slug, make_skills.node(
        "KiWaveNew", layer="SKILL", tag="KI_BEAM", components=[
            {"type": "BoxCollider2D", "size": [1, 0.7]},
            {"type": "KiWaveNew", "height": 16, "startPoint": "Start", "midPoint": "Mid", "endPoint": "End",
             "ColliderOffset": [0, 0], "moveSpeed": 160},
            audio("beam_loop", 0.45, loop=True)], children=make_skills.beam_pieces(ki, ki2, 20 / 32, False)))


# --- which writers and levels use them --------------------------------------------------------

FAMILIES = {"nova": ("nova", []), "tenten": ("spheres", []), "nova_simple": ("spheres", []),
            "globe": ("spheres", []), "time_break": ("sequencers", []), "zen": ("sequencers", [])}

SKILL_ANIMATION = {"nova": "skill_cast_up", "tenten": "skill_cast_up", "globe": "skill_cast_up",
                   "time_break": "melee_ready", "zen": "melee_ready"}


def writers(ghost):
    def seq(s, a, b):
        sequencers(s, a, b)
        zen_beam(s, a, b)
    return {"nova": nova, "spheres": spheres, "sequencers": seq}


def spawns(slug, family, slot):
    """(projectile records, ultimate kind) of one family."""
    at = lambda path, t, off=HANDS, auto=False: proj(path % slug, t, off, auto)
    if family == "nova":
        # Held back until the charge glow is out, then started.
        return [at("Skills/Nova/%s", 0.9, (14, 16))], NOVA
    if family == "tenten":
        return [at("Skills/TenTenNova/%s", 0.8, (14, 16))], NOVA
    if family == "nova_simple":
        return [at("Skills/NovaSimple/%s", 0.3, (14, 14), True)], KI_WAVE
    if family == "globe":
        return [at("Skills/EnergyGlobe/%s", 0.3, (0, 34))], KI_WAVE
    if family == "time_break":
        return [at("Skills/TimeBreak/%s", 0.3, (0, 0))], KI_WAVE
    if family == "zen":
        return [at("Skills/ZenMode/%s", 0.3, (0, 0))], KI_WAVE
    raise ValueError("no family " + family)
