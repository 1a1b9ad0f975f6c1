#!/usr/bin/env python3
"""Generates the marker bullets and the skills they drive: the thrown kunai, blaze and gale
markers, the scythe and the held shuriken, the trap placed on the opponent, the ice markers and
the orb; the teleport strike that follows a marker's hit, the volley of projectiles round the
opponent and the orb's dash and lift; with the markers' effect skeleton; and says which levels
use them (make_projectiles.plan asks `spawns` for the families below).

A marker's skeleton is its own (fx_marker, one colour skin per fighter). Templates are authored
at 1/20 scale (the effect spawner multiplies by 20). The driven skills are colliderless except
the orb's dash, whose collider is the hit box the caster carries.

Run from the repository root: python3 tools/make_skills.py (it calls this file), then
python3 tools/gen_content.py
"""
import os
import sys

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
from make_skills import HANDS, audio, node, particles, proj, write  # noqa: E402

KI_WAVE = 0


def fx():
    from make_projectiles import EASE_OUT, keys_color, keys_rot, keys_scale, region
    pulse = lambda d: keys_scale((0, 1, 1, None), (d / 2, 1.15, 1.15, None), (d, 1, 1, None))
    fade = {s: {"color": keys_color((0, 1), (0.1, 1), (0.3, 0))} for s in ("glow", "blade", "core")}
    return {
        # A thrown marker: a bright blade in a glow; it opens, flies pulsing, holds spinning,
        # and flares out when it has struck.
        "fx_marker": (
            [{"name": "root"}, {"name": "spin", "parent": "root"}],
            [("glow", "root", region("glow", 1.6, 1.1), "ki"), ("blade", "spin", region("lance", 1.2, 0.6), "ki2"),
             ("core", "spin", region("core", 0.35), "white")],
            {"fly": {"duration": 0.3, "bones": {"spin": {"scale": pulse(0.3)}}},
             "spawn": {"duration": 0.25, "bones": {"spin": {"scale": keys_scale((0, 0.1, 0.1, EASE_OUT),
                                                                               (0.25, 1, 1, None))}}},
             "hold": {"duration": 0.3, "bones": {"spin": {"rotate": keys_rot((0, 0), (0.15, -180), (0.3, -360))}}},
             "finish": {"duration": 0.3, "bones": {"spin": {"scale": keys_scale((0, 1, 1, EASE_OUT),
                                                                                (0.3, 2.2, 2.2, None))}},
                        "slots": fade},
             "linger": {"duration": 1.0, "bones": {"spin": {"rotate": keys_rot((0, 0), (1.0, -720)),
                                                            "scale": keys_scale((0, 1, 1, None), (0.7, 1.3, 1.3, None),
                                                                                (1.0, 2.0, 2.0, None))}},
                        "slots": {s: {"color": keys_color((0, 1), (0.7, 1), (1.0, 0))}
                                  for s in ("glow", "blade", "core")}},
             # Placed markers: they open on the spot and wait.
             "open": {"duration": 0.9, "bones": {"root": {"scale": keys_scale((0, 0.1, 0.1, EASE_OUT),
                                                                              (0.25, 1.3, 1.3, None),
                                                                              (0.9, 1, 1, None))},
                                                 "spin": {"rotate": keys_rot((0, 0), (0.9, 270))}}},
             "trap": {"duration": 1.2, "bones": {"spin": {"rotate": keys_rot((0, 0), (1.2, 360)),
                                                          "scale": pulse(1.2)}},
                      "slots": {"glow": {"color": keys_color((0, 0.5), (0.6, 1), (1.2, 0.5))}}}}),
    }


def body(slug, anim, loop, scale=1.0, rot=0.0):
    from make_projectiles import fx_node
    return fx_node("Body", "fx_marker", slug, anim, loop, scale=scale, order=3, rot=rot)


def marker(path, kind, slug, ki, ki2, size, anim, loop, fields, scale=1.0, rot=0.0):
    write(path, node(kind, layer="SKILL", components=[
        {"type": "BoxCollider2D", "size": list(size)}, dict({"type": kind}, **fields),
        audio("throw", 0.6), particles(ki, ki2, rate=70, life=0.3, speed=4, size=4)],
        children=[body(slug, anim, loop, scale, rot)]))


def explosion(slug, size=""):
    return {"prefab": "Skills/Explosion/%s%s" % (slug, size), "offset": [0, 12, 0]}


def at(prefab, offset=(0, 12)):
    return {"prefab": prefab, "offset": [offset[0], offset[1], 0]}


def marksman_a(slug, ki, ki2):
    m = "Skills/Marker/%s_%s"
    fly = {"animFinish": "finish", "moveSpeed": 280}
    marker(m % (slug, "kunai") + ".json", "BulletMoveTeleportKunai", slug, ki, ki2, (0.8, 0.4), "fly", True, fly)
    marker(m % (slug, "blaze") + ".json", "BulletMoveTeleportBlaze", slug, ki, ki2, (0.8, 0.5), "fly", True, fly,
           scale=1.2)
    marker(m % (slug, "gale") + ".json", "BulletMoveTeleportGale", slug, ki, ki2, (0.9, 0.6), "fly", True, fly,
           scale=1.3)
    # The strike's own markers: thrown from beside the opponent, they linger while the volley comes.
    marker(m % (slug, "scythe") + ".json", "BulletMoveToSealed", slug, ki, ki2, (0.8, 0.8), "fly", True,
           {"animFinish": "linger", "moveSpeed": 240}, scale=1.4, rot=45)
    marker(m % (slug, "shuriken") + ".json", "BulletSpawnOtherShuriken", slug, ki, ki2, (0.7, 0.7), "spawn", False,
           {"animFinish": "linger", "moveSpeed": 260, "animLoop": "hold", "timeToMoveBullet": 0.1})
    write("Skills/BulletSpawn/%s_scythe.json" % slug, node("ManagetBulletSpawn", layer="SKILL", components=[
        {"type": "ManagetBulletSpawn", "isScytheHit": True, "animCharPhase02": "skill_uppercut",
         "timeToSpawn": 0.25, "timeToDestroy": 1.2, "bullet": [at("Skills/SpawnBulletSpiral/%s" % slug)]}]))
    write("Skills/BulletSpawn/%s_shuriken.json" % slug, node("ManagetBulletSpawn", layer="SKILL", components=[
        {"type": "ManagetBulletSpawn", "isScytheHit": False, "animCharPhase02": "skill_spin_kick",
         "timeToSpawn": 0.15, "timeToDestroy": 1.0,
         "bullet": [at("Skills/BulletShuriken/%s" % slug)] * 4}, {"type": "SpawnRandomBullet"}]))
    strike = {"animPhase01": "blink_gather", "animPhase02": "blink_slash", "animPhase03": "skill_slam",
              "targetPosTele01": [-22, 0, 0], "plusSecPhase01": 0.05}
    write("Skills/FireTeleport/%s_kunai.json" % slug, node("SkillFireBulletAndTeleport", layer="SKILL", components=[
        dict({"type": "SkillFireBulletAndTeleport", "isEndPhase02": True, "isSpawnBullet": True, "minusSec": 0.3,
              "explosionHitNormal": at(m % (slug, "scythe"), (8, 16)),
              "explosionHitHard": at("Skills/BulletSpawn/%s_scythe" % slug, (0, 0))}, **strike),
        audio("blink", 0.6)]))
    write("Skills/FireTeleport/%s_blaze.json" % slug, node("SkillFireBulletAndTeleport", layer="SKILL", components=[
        dict({"type": "SkillFireBulletAndTeleport", "isShurikenFire": True, "isEndPhase02": True,
              "isSpawnBullet": True, "minusSec": 0.3,
              "explosionHitNormal": at(m % (slug, "shuriken"), (8, 16)),
              "explosionHitHard": at("Skills/BulletSpawn/%s_shuriken" % slug, (0, 0))}, **strike),
        audio("blink", 0.6)]))
    write("Skills/FireTeleport/%s_gale.json" % slug, node("SkillFireBulletAndTeleport", layer="SKILL", components=[
        dict({"type": "SkillFireBulletAndTeleport", "isBulletWind": True, "isEndPhase02": True,
              "explosionHitHard": at("Skills/BulletMoveTower/%s" % slug, (10, 14))}, **strike),
        audio("blink", 0.6)]))


def marksman_b(slug, ki, ki2):
    m = "Skills/Marker/%s_%s"
    # The trap opens on the opponent, a little above the caster's feet.
    marker(m % (slug, "trap") + ".json", "BulletTrapWaveTeleport", slug, ki, ki2, (1.2, 1.4), "trap", True,
           {"timeToDestroy": 1.4, "valueTrapPosX": 2, "valueTrapPosY": -14}, scale=1.6, rot=90)
    for name, final in (("ice", False), ("ice_final", True)):
        marker(m % (slug, name) + ".json", "BulletMoveTeleportIce", slug, ki, ki2, (1.0, 1.2), "open", False,
               {"isHitFinal": final}, scale=1.3, rot=90)
    marker(m % (slug, "orb") + ".json", "BulletMoveDashOrbS3", slug, ki, ki2, (0.8, 0.8), "fly", True,
           {"animFinish": "finish", "moveSpeed": 250}, scale=1.2)
    twice = {"animPhase01": "blink_gather", "animPhase02": "blink_slash", "animPhase03": "skill_slam",
             "targetPosTele01": [-22, 0, 0], "targetPosTele02": [22, 0, 0], "plusSec": 0.05, "plusSecPhase01": 0.05}
    write("Skills/FireTeleport/%s_trap.json" % slug, node("SkillFireBulletAndTeleport", layer="SKILL", components=[
        dict({"type": "SkillFireBulletAndTeleport", "isTrapWave": True,
              "explosionHitNormal": at("Skills/BulletMoveBezier/%s" % slug, (8, 16)),
              "explosionHitHard": explosion(slug, "_big")}, **twice),
        audio("blink", 0.6)]))
    write("Skills/FireTeleport/%s_ice.json" % slug, node("SkillFireBulletAndTeleport", layer="SKILL", components=[
        dict({"type": "SkillFireBulletAndTeleport", "isBulletIce": True,
              "explosionHitNormal": explosion(slug), "explosionHitHard": explosion(slug, "_big")}, **twice),
        audio("blink", 0.6)]))
    write("Skills/Jump/%s.json" % slug, node("SkillJump", layer="SKILL", components=[
        {"type": "BoxCollider2D", "size": [1.4, 2.0]},
        {"type": "SkillJump", "explosionHitHard": explosion(slug, "_big"), "animPhase01": "charge_run",
         "animPhase02": "skill_uppercut", "moveSpeed": 260, "speed": 6, "minusSec": 0.3, "posHitX": 14,
         "posHitY": 40, "timeToStartRun": 0.15},
        particles(ki, ki2, rate=80, life=0.3, speed=8, size=6, radius=10)]))


# --- which writers and levels use them --------------------------------------------------------

FAMILIES = {"kunai": ("marksman_a", ["spiral"]), "blaze": ("marksman_a", ["shuriken"]),
            "gale": ("marksman_a", ["tower"]), "trap": ("marksman_b", ["bezier"]),
            "ice": ("marksman_b", []), "orb_dash": ("marksman_b", [])}

SKILL_ANIMATION = {f: "melee_ready" for f in FAMILIES}
SKILL_ANIMATION.update({"kunai": "basic_attack_throw_01", "blaze": "basic_attack_throw_01",
                        "gale": "basic_attack_throw_01", "orb_dash": "basic_attack_throw_01"})


def writers(ghost):
    return {"marksman_a": marksman_a, "marksman_b": marksman_b}


def spawns(slug, family, slot):
    """(projectile records, ultimate kind) of one family: the driven skill first, so it is out
    (and its gates cleared) before its markers."""
    at_ = lambda path, t, off=HANDS: proj(path % slug, t, off, False)
    if family in ("kunai", "blaze", "gale"):
        return [at_("Skills/FireTeleport/%s_" + family, 0.3, (0, 0)),
                at_("Skills/Marker/%s_" + family, 0.4)], KI_WAVE
    if family == "trap":
        return [at_("Skills/FireTeleport/%s_trap", 0.3, (0, 0)), at_("Skills/Marker/%s_trap", 0.4, (0, 0))], KI_WAVE
    if family == "ice":
        return [at_("Skills/FireTeleport/%s_ice", 0.3, (0, 0)), at_("Skills/Marker/%s_ice", 0.4, (30, 14)),
                at_("Skills/Marker/%s_ice", 0.5, (42, 14)), at_("Skills/Marker/%s_ice_final", 0.6, (54, 14))], KI_WAVE
    if family == "orb_dash":
        return [at_("Skills/Jump/%s", 0.3, (14, 8)), at_("Skills/Marker/%s_orb", 0.4)], KI_WAVE
    raise ValueError("no family " + family)
