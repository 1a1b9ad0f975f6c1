#!/usr/bin/env python3
"""Generates the shared fighter skeleton, its skins and the body templates.

Poses are written as world angles of the limbs (degrees, 0 = the way the fighter faces, 90 = up),
which is how one thinks about a stance; the tool turns them into the skeleton's local rotation
keys, puts the lowest foot on the floor for grounded poses, and clears or shows the aura slot in
every animation (slot attachments stay as last set, so each animation must say).

Writes:
  assets/Skeletons/fighter.json         skeleton, one skin per power level, every animation
  assets/Bodies/<level>.json            body template per power level (skin, hit points, shadow)
  assets/Bodies/attachments.json        the full dressing list every level's attachmentConfigs uses
  assets/Sprites/Fighters/*.sprite.json hair, headgear, weapon and aura shapes

Run from the repository root: python3 tools/make_fighter_anims.py
"""
import json
import math
import os

ROOT = os.path.normpath(os.path.join(os.path.dirname(os.path.abspath(__file__)), ".."))
ASSETS = os.path.join(ROOT, "assets")

# --- skeleton ------------------------------------------------------------------------------
# name, parent, x along the parent, length. Rotations come from the setup pose below.
BONES = [
    ("root", None, 0, 0),
    ("hip", "root", 0, 0),
    ("torso", "hip", 0, 0.6),
    ("head", "torso", 0.64, 0.44),
    ("upper_arm_back", "torso", 0.54, 0.36),
    ("lower_arm_back", "upper_arm_back", 0.36, 0.32),
    ("fist_back", "lower_arm_back", 0.34, 0),
    ("upper_arm_front", "torso", 0.54, 0.36),
    ("lower_arm_front", "upper_arm_front", 0.36, 0.32),
    ("fist_front", "lower_arm_front", 0.34, 0),
    ("weapon_tip", "fist_front", 1.0, 0),
    ("thigh_back", "hip", 0, 0.52),
    ("shin_back", "thigh_back", 0.52, 0.5),
    ("foot_back", "shin_back", 0.5, 0.16),
    ("thigh_front", "hip", 0, 0.52),
    ("shin_front", "thigh_front", 0.52, 0.5),
    ("foot_front", "shin_front", 0.5, 0.16),
]
PARENT = {b[0]: b[1] for b in BONES}
OFFSET = {b[0]: b[2] for b in BONES}
# Angle-driven bones and the pose key that drives them (world angle).
DRIVEN = {
    "torso": "t", "head": "h",
    "upper_arm_front": "uaf", "lower_arm_front": "laf", "upper_arm_back": "uab", "lower_arm_back": "lab",
    "thigh_front": "thf", "shin_front": "shf", "thigh_back": "thb", "shin_back": "shb",
    "foot_front": "ftf", "foot_back": "ftb",
}
FOOT_RADIUS = 0.065
FOOT_LEN = 0.16

STANCE = dict(t=88, h=90, uaf=-55, laf=62, uab=-100, lab=38, thf=-64, shf=-100, thb=-116, shb=-86,
              ftf=0, ftb=0)
SETUP = STANCE


def pose(**kw):
    p = dict(STANCE)
    p.update(kw)
    return p


def world_angles(p):
    out = {"root": 0.0, "hip": 0.0}
    for b, k in DRIVEN.items():
        out[b] = float(p[k])
    out["fist_front"] = out["lower_arm_front"]
    out["fist_back"] = out["lower_arm_back"]
    out["weapon_tip"] = out["fist_front"]
    return out


def local_angles(p):
    w = world_angles(p)
    loc = {}
    for name, parent, _, _ in BONES:
        loc[name] = w[name] - (w[parent] if parent else 0.0)
    return loc


def points(p, hip=(0.0, 0.0)):
    """World positions of bone origins (root at 0, hip at `hip`)."""
    w = world_angles(p)
    pos = {"root": (0.0, 0.0), "hip": hip}
    for name, parent, x, _ in BONES:
        if name in pos:
            continue
        a = math.radians(w[parent])
        px, py = pos[parent]
        pos[name] = (px + x * math.cos(a), py + x * math.sin(a))
    return pos, w


def lowest_foot(p):
    pos, w = points(p)
    low = 1e9
    for f in ("foot_front", "foot_back"):
        x, y = pos[f]
        a = math.radians(w[f])
        tip = y + FOOT_LEN * math.sin(a)
        low = min(low, y - FOOT_RADIUS, tip - FOOT_RADIUS)
    return low


SETUP_HIP_Y = round(-lowest_foot(SETUP), 3)
SETUP_LOCAL = local_angles(SETUP)


def wrap(a):
    while a > 180:
        a -= 360
    while a < -180:
        a += 360
    return a


EASE = [0.3, 0, 0.3, 1]
SNAP = [0.1, 0.7, 0.3, 1]


class Anim:
    """Key poses of one animation: key(time, pose, ...) then build()."""

    def __init__(self, name, duration, loop=False, events=(), aura=False):
        self.name, self.duration, self.loop, self.events, self.aura = name, duration, loop, list(events), aura
        self.keys = []

    def key(self, time, p, hip=None, ground=True, scale=(1, 1), curve=EASE, aura=None):
        self.keys.append(dict(time=time, pose=p, hip=hip, ground=ground, scale=scale, curve=curve, aura=aura))
        return self

    def build(self):
        bones = {}
        prev = {}
        for k in self.keys:
            loc = local_angles(k["pose"])
            for b in DRIVEN:
                d = wrap(loc[b] - SETUP_LOCAL[b])
                if b in prev:  # keep turning the short way between keys
                    while d - prev[b] > 180:
                        d -= 360
                    while d - prev[b] < -180:
                        d += 360
                prev[b] = d
                bones.setdefault(b, {}).setdefault("rotate", []).append(
                    {"time": k["time"], "angle": round(d, 2), "curve": k["curve"]})
            hx, hy = k["hip"] if k["hip"] is not None else (0.0, None)
            if hy is None:
                hy = (-lowest_foot(k["pose"]) - SETUP_HIP_Y) if k["ground"] else 0.0
            bones.setdefault("hip", {}).setdefault("translate", []).append(
                {"time": k["time"], "x": round(hx, 3), "y": round(hy, 3), "curve": k["curve"]})
            sx, sy = k["scale"]
            if (sx, sy) != (1, 1) or any(kk["scale"] != (1, 1) for kk in self.keys):
                bones.setdefault("root", {}).setdefault("scale", []).append(
                    {"time": k["time"], "x": sx, "y": sy, "curve": k["curve"]})
        for tracks in bones.values():  # the last key of a track carries no curve
            for lst in tracks.values():
                lst[-1].pop("curve", None)
                for key in lst:
                    if key.get("curve") == "linear":
                        key.pop("curve")
        aura_keys = [{"time": 0, "name": "aura" if self.aura else ""}]
        for k in self.keys:
            if k["aura"] is not None:
                aura_keys.append({"time": k["time"], "name": "aura" if k["aura"] else ""})
        out = {"duration": self.duration, "bones": bones,
               "slots": {"aura": {"attachment": dedupe(aura_keys)}}}
        if self.events:
            out["events"] = [{"time": t, "name": n} for t, n in self.events]
        return out


def dedupe(keys):
    out = []
    for k in keys:
        if out and out[-1]["time"] == k["time"]:
            out[-1] = k
        else:
            out.append(k)
    return out


def loop_anim(name, duration, poses, **kw):
    a = Anim(name, duration, loop=True, **kw)
    n = len(poses)
    for i, p in enumerate(poses + [poses[0]]):
        a.key(round(duration * i / n, 4), p)
    return a


# --- animations ----------------------------------------------------------------------------
GUARD_ARMS = dict(uaf=-30, laf=95, uab=-20, lab=100)
IDLE_B = pose(t=86, thf=-60, shf=-106, thb=-120, shb=-80, laf=68, uab=-96, lab=44)
RUN = [
    pose(t=68, h=80, thf=-35, shf=-75, thb=-128, shb=-165, uaf=-135, laf=-70, uab=-40, lab=45),
    pose(t=70, h=82, thf=-92, shf=-100, thb=-78, shb=-150, uaf=-95, laf=-5, uab=-95, lab=15),
    pose(t=68, h=80, thb=-35, shb=-75, thf=-128, shf=-165, uab=-135, lab=-70, uaf=-40, laf=45),
    pose(t=70, h=82, thb=-92, shb=-100, thf=-78, shf=-150, uab=-95, lab=-5, uaf=-95, laf=15),
]
RUN_BACK = [
    pose(t=96, thf=-70, shf=-96, thb=-112, shb=-82),
    pose(t=97, thf=-98, shf=-140, thb=-100, shb=-92),
    pose(t=96, thf=-108, shf=-86, thb=-72, shb=-96),
    pose(t=97, thb=-96, shb=-140, thf=-100, shf=-90),
]
CROUCH = pose(t=75, h=85, thf=-15, shf=-112, thb=-150, shb=-105, uaf=-80, laf=20, uab=-120, lab=10)
TUCK = pose(t=85, thf=-5, shf=-125, thb=-45, shb=-135, **GUARD_ARMS)
REACH = pose(t=90, h=95, thf=-75, shf=-95, thb=-105, shb=-88, uaf=40, laf=75, uab=25, lab=70)
GUARD = pose(t=97, h=93, thf=-58, shf=-96, thb=-122, shb=-84, **GUARD_ARMS)
COUNTER_READY = pose(t=92, h=92, uaf=-5, laf=35, uab=-35, lab=60, thf=-56, shf=-104, thb=-124, shb=-80)
JAB = pose(t=80, uaf=4, laf=2, uab=-100, lab=55, thf=-58, shf=-96, thb=-122, shb=-92)
CROSS_WIND = pose(t=95, uab=-130, lab=-20)
CROSS = pose(t=72, h=84, uab=2, lab=0, uaf=-85, laf=75, thf=-54, shf=-92, thb=-135, shb=-108)
KICK_CHAMBER = pose(t=100, thf=15, shf=-85, thb=-92, shb=-90, **GUARD_ARMS)
FRONT_KICK = pose(t=112, h=98, thf=12, shf=6, ftf=40, thb=-94, shb=-90, uaf=-60, laf=80, uab=-140, lab=-80)
SIDE_CHAMBER = pose(t=118, h=100, thf=30, shf=-70, thb=-95, shb=-92, uaf=-120, laf=-40, uab=-160, lab=-100)
SIDE_KICK = pose(t=140, h=112, thf=22, shf=22, ftf=112, thb=-98, shb=-92, uaf=-150, laf=-130, uab=-175,
                 lab=-140)
LUNGE_WIND = pose(t=102, uaf=-160, laf=-95, uab=-60, lab=40)
LUNGE = pose(t=64, h=78, uaf=0, laf=0, uab=-155, lab=-120, thf=-28, shf=-72, thb=-148, shb=-155)
DASH = pose(t=50, h=68, uaf=-10, laf=0, uab=-170, lab=-150, thf=-60, shf=-120, thb=-165, shb=-175)
DASH_BACK = pose(t=115, h=100, uaf=-20, laf=90, uab=-10, lab=100, thf=-40, shf=-90, thb=-120, shb=-140)
THROW_WIND = pose(t=96, uaf=-150, laf=-60, uab=-70, lab=60)
THROW = pose(t=76, h=86, uaf=8, laf=14, uab=-120, lab=-40, thf=-52, shf=-92, thb=-132, shb=-102)
HIT_A = pose(t=112, h=125, uaf=-110, laf=-40, uab=-140, lab=-70, thf=-70, shf=-98, thb=-112, shb=-84)
HIT_B = pose(t=72, h=55, uaf=-95, laf=-10, uab=-110, lab=-30, thf=-55, shf=-110, thb=-125, shb=-95)
HIT_C = pose(t=120, h=140, uaf=-60, laf=30, uab=-170, lab=-120, thf=-80, shf=-90, thb=-110, shb=-84)
STUN_A = pose(t=98, h=115, uaf=-95, laf=-80, uab=-85, lab=-75, thf=-72, shf=-98, thb=-110, shb=-86)
STUN_B = pose(t=84, h=70, uaf=-85, laf=-95, uab=-98, lab=-100, thf=-66, shf=-104, thb=-114, shb=-82)
FLY_BACK = pose(t=150, h=165, uaf=-30, laf=10, uab=40, lab=70, thf=-20, shf=-40, thb=-10, shb=-30, ftf=60, ftb=70)
LYING = pose(t=180, h=182, uaf=-175, laf=-178, uab=170, lab=175, thf=-8, shf=-2, thb=-4, shb=-1, ftf=80, ftb=85)
CHARGE_A = pose(t=90, h=96, uaf=-50, laf=-105, uab=-130, lab=-75, thf=-52, shf=-96, thb=-128, shb=-86)
CHARGE_B = pose(t=91, h=99, uaf=-46, laf=-100, uab=-134, lab=-80, thf=-50, shf=-100, thb=-130, shb=-82)
BEAM_HOLD = pose(t=80, h=86, uaf=-125, laf=-150, uab=-135, lab=-155, thf=-50, shf=-96, thb=-130, shb=-92)
BEAM_FIRE = pose(t=74, h=84, uaf=6, laf=4, uab=2, lab=0, thf=-45, shf=-88, thb=-138, shb=-104)
CAST_UP = pose(t=94, h=104, uaf=80, laf=88, uab=96, lab=92, thf=-58, shf=-96, thb=-122, shb=-86)
UPPER_WIND = pose(t=74, uaf=-120, laf=-60, thf=-25, shf=-115, thb=-150, shb=-108)
UPPERCUT = pose(t=98, h=100, uaf=75, laf=88, uab=-125, lab=-45, thf=-80, shf=-95, thb=-100, shb=-100)
SPIN_A = pose(t=95, h=95, thf=20, shf=20, ftf=110, thb=-95, shb=-92, uaf=160, laf=170, uab=10, lab=0)
SLAM_UP = pose(t=100, h=100, uaf=100, laf=120, uab=110, lab=130, thf=-70, shf=-100, thb=-110, shb=-86)
SLAM_DOWN = pose(t=55, h=40, uaf=-40, laf=-60, uab=-30, lab=-50, thf=-20, shf=-110, thb=-150, shb=-100)
RISE = pose(t=92, h=98, uaf=-110, laf=-100, uab=-120, lab=-110, thf=-80, shf=-110, thb=-100, shb=-125)
PAIN_A = pose(t=60, h=45, uaf=-70, laf=-100, uab=-95, lab=-120, thf=-40, shf=-115, thb=-130, shb=-100)
WIN = pose(t=92, h=100, uaf=85, laf=95, uab=-120, lab=-100, thf=-70, shf=-95, thb=-110, shb=-88)

ANIMS = [
    loop_anim("idle", 1.0, [STANCE, IDLE_B]),
    loop_anim("run", 0.48, RUN),
    loop_anim("run_back", 0.6, RUN_BACK),
    Anim("jump", 0.6).key(0, CROUCH).key(0.08, REACH, hip=(0, 0.0)).key(0.25, TUCK, hip=(0, 0.05))
        .key(0.5, TUCK, hip=(0, 0.05)).key(0.6, pose(thf=-70, shf=-100, thb=-108, shb=-92), hip=(0, 0.0)),
    Anim("guard", 0.24).key(0, STANCE).key(0.08, GUARD, curve=SNAP).key(0.24, GUARD),
    Anim("counter_prepare", 0.3, aura=True).key(0, STANCE).key(0.1, COUNTER_READY, curve=SNAP).key(0.3, COUNTER_READY),
    Anim("counter", 0.5, events=[(0.1, "hit")], aura=True).key(0, COUNTER_READY).key(0.1, LUNGE, hip=(0.14, None), curve=SNAP)
        .key(0.3, LUNGE, hip=(0.14, None), aura=False).key(0.5, STANCE),
    loop_anim("charge", 0.4, [CHARGE_A, CHARGE_B], aura=True),
    Anim("basic_attack_01", 0.32, events=[(0.07, "hit")]).key(0, STANCE).key(0.07, JAB, hip=(0.06, None), curve=SNAP)
        .key(0.16, JAB, hip=(0.06, None)).key(0.32, STANCE),
    Anim("basic_attack_02", 0.36, events=[(0.13, "hit")]).key(0, STANCE).key(0.06, CROSS_WIND)
        .key(0.13, CROSS, hip=(0.1, None), curve=SNAP).key(0.22, CROSS, hip=(0.1, None)).key(0.36, STANCE),
    Anim("basic_attack_03", 0.42, events=[(0.16, "hit")]).key(0, STANCE).key(0.08, KICK_CHAMBER)
        .key(0.16, FRONT_KICK, curve=SNAP).key(0.26, FRONT_KICK).key(0.42, STANCE),
    Anim("basic_attack_04", 0.6, events=[(0.24, "hit")]).key(0, STANCE).key(0.11, SIDE_CHAMBER)
        .key(0.24, SIDE_KICK, hip=(0.08, None), curve=SNAP).key(0.4, SIDE_KICK, hip=(0.08, None)).key(0.6, STANCE),
    Anim("basic_attack_05", 0.55).key(0, STANCE).key(0.12, LUNGE_WIND, hip=(-0.05, None))
        .key(0.22, LUNGE, hip=(0.2, None), curve=SNAP).key(0.4, LUNGE, hip=(0.2, None)).key(0.55, STANCE),
    Anim("dash_forward", 0.3).key(0, LUNGE).key(0.1, DASH, hip=(0.05, -0.1)).key(0.3, DASH, hip=(0.05, -0.1)),
    Anim("dash_back", 0.3).key(0, STANCE).key(0.1, DASH_BACK, hip=(-0.05, None)).key(0.3, DASH_BACK, hip=(-0.05, None)),
    Anim("basic_attack_throw_01", 0.45, aura=False).key(0, STANCE).key(0.1, THROW_WIND)
        .key(0.18, THROW, hip=(0.06, None), curve=SNAP, aura=True).key(0.32, THROW, hip=(0.06, None), aura=False)
        .key(0.45, STANCE),
    Anim("hit_01", 0.35).key(0, STANCE).key(0.06, HIT_A, hip=(-0.08, None), curve=SNAP).key(0.35, STANCE),
    Anim("hit_02", 0.35).key(0, STANCE).key(0.06, HIT_B, hip=(-0.05, None), curve=SNAP).key(0.35, STANCE),
    Anim("hit_03", 0.4).key(0, STANCE).key(0.07, HIT_C, hip=(-0.12, None), curve=SNAP).key(0.18, HIT_C, hip=(-0.12, None))
        .key(0.4, STANCE),
    loop_anim("stun", 0.8, [STUN_A, STUN_B]),
    Anim("die", 1.0).key(0, HIT_C).key(0.12, FLY_BACK, hip=(-0.15, 0.0), curve=SNAP)
        .key(0.38, LYING, hip=(-0.55, -0.9)).key(0.46, LYING, hip=(-0.6, -0.84)).key(1.0, LYING, hip=(-0.62, -0.9)),
    Anim("teleport_in", 0.25, aura=True).key(0, STANCE).key(0.1, GUARD, scale=(0.6, 1.2))
        .key(0.25, GUARD, scale=(0.02, 1.6), curve="linear"),
    Anim("teleport_out", 0.18, aura=True).key(0, GUARD, scale=(0.02, 1.6)).key(0.1, GUARD, scale=(0.8, 1.1), curve=SNAP)
        .key(0.18, STANCE, aura=False),
    Anim("skill_ultimate_pain_phase_01", 0.5, aura=True).key(0, STANCE).key(0.12, PAIN_A, curve=SNAP)
        .key(0.3, PAIN_A, scale=(0.7, 1.2)).key(0.5, PAIN_A, scale=(0.02, 1.7), curve="linear"),
    Anim("skill_ultimate_pain_phase_02", 0.5, aura=True).key(0, PAIN_A, scale=(0.02, 1.7))
        .key(0.15, LUNGE, hip=(0.2, None), curve=SNAP).key(0.5, LUNGE, hip=(0.2, None)),
    Anim("skill_ultimate_pain_phase_03", 0.6, aura=True).key(0, LUNGE).key(0.15, UPPER_WIND)
        .key(0.28, UPPERCUT, hip=(0, 0.2), curve=SNAP).key(0.6, UPPERCUT, hip=(0, 0.2)),
    Anim("ultimate_skill_start", 1.2, aura=True).key(0, STANCE).key(0.25, BEAM_HOLD, hip=(-0.04, None))
        .key(0.8, BEAM_HOLD, hip=(-0.06, None)).key(0.95, BEAM_FIRE, hip=(0.06, None), curve=SNAP)
        .key(1.2, BEAM_FIRE, hip=(0.06, None)),
    loop_anim("ultimate_skill_loop", 0.3, [BEAM_FIRE, pose(**{**BEAM_FIRE, "t": 73, "h": 83})], aura=True),
    Anim("ultimate_skill_end", 0.4, aura=True).key(0, BEAM_FIRE).key(0.4, STANCE, aura=False),
    Anim("skill_cast_up", 0.8, aura=True).key(0, STANCE).key(0.25, CAST_UP, curve=SNAP).key(0.8, CAST_UP),
    Anim("skill_uppercut", 0.5).key(0, STANCE).key(0.12, UPPER_WIND).key(0.24, UPPERCUT, hip=(0.05, 0.18), curve=SNAP)
        .key(0.38, UPPERCUT, hip=(0.05, 0.18)).key(0.5, STANCE),
    Anim("skill_spin_kick", 0.55).key(0, STANCE).key(0.12, SIDE_CHAMBER).key(0.26, SPIN_A, curve=SNAP)
        .key(0.4, SPIN_A).key(0.55, STANCE),
    Anim("skill_slam", 0.6).key(0, STANCE).key(0.2, SLAM_UP).key(0.3, SLAM_DOWN, curve=SNAP).key(0.6, SLAM_DOWN),
    loop_anim("skill_rise", 0.5, [RISE, pose(**{**RISE, "t": 94, "h": 100})], aura=True),
    Anim("win", 1.0).key(0, STANCE).key(0.3, WIN, curve=SNAP).key(1.0, WIN),
]

# --- looks ---------------------------------------------------------------------------------
INK = "#2b2f3a"
SLOT_ORDER = [
    # slot, bone, setup attachment, colour role
    ("aura", "hip", None, "aura"),
    ("hair_back", "head", "hair_back", "hair"),
    ("upper_arm_back", "upper_arm_back", "limb", "sleeve_back"),
    ("lower_arm_back", "lower_arm_back", "limb", "skin_back"),
    ("fist_back", "fist_back", "fist", "glove_back"),
    ("thigh_back", "thigh_back", "limb", "pants_back"),
    ("shin_back", "shin_back", "limb", "pants_back"),
    ("foot_back", "foot_back", "foot", "boots_back"),
    ("torso", "torso", "torso", "gi"),
    ("belt", "hip", "belt", "belt"),
    ("head", "head", "head", "skin"),
    ("eye", "head", "eye", "eye"),
    ("hair", "head", "hair", "hair"),
    ("headgear", "head", "headgear", "gear"),
    ("thigh_front", "thigh_front", "limb", "pants"),
    ("shin_front", "shin_front", "limb", "pants"),
    ("foot_front", "foot_front", "foot", "boots"),
    ("weapon", "fist_front", "weapon", "weapon"),
    ("upper_arm_front", "upper_arm_front", "limb", "sleeve"),
    ("lower_arm_front", "lower_arm_front", "limb", "skin"),
    ("fist_front", "fist_front", "fist", "glove"),
]
LIMB = {"upper_arm_back": (0.36, 0.19), "lower_arm_back": (0.32, 0.17), "thigh_back": (0.52, 0.23),
        "shin_back": (0.5, 0.19), "upper_arm_front": (0.36, 0.19), "lower_arm_front": (0.32, 0.17),
        "thigh_front": (0.52, 0.23), "shin_front": (0.5, 0.19)}
HEAD_R = 0.21
NOTHING = {"type": "disc", "radius": 0.001, "color": "#00000000"}


def region(sprite, w, h, x=0.0, y=0.0, rotation=-90):
    # Head-space sprites are drawn upright facing right; the head bone points up, so turn by -90.
    return {"type": "region", "sprite": "Sprites/Fighters/" + sprite, "x": x, "y": y, "rotation": rotation,
            "width": w, "height": h}


HAIR = {  # front-of-head shapes (slot "hair")
    "spiky": region("hair_spiky", 0.66, 0.66, x=0.3, y=0.02),
    "spiky_tall": region("hair_spiky_tall", 0.76, 0.9, x=0.42, y=0.04),
    "crop": region("hair_crop", 0.5, 0.5, x=0.26, y=0.0),
    "mohawk": region("hair_mohawk", 0.56, 0.56, x=0.33, y=0.02),
    "bun": region("hair_bun", 0.6, 0.6, x=0.3, y=0.02),
    "fringe": region("hair_fringe", 0.56, 0.56, x=0.27, y=0.0),
    "bald": NOTHING,
}
HAIR_BACK = {  # behind the head (slot "hair_back")
    "none": NOTHING,
    "long": region("hair_long", 0.7, 0.9, x=0.02, y=0.12),
    "ponytail": region("hair_ponytail", 0.7, 0.7, x=0.12, y=0.2),
}
GEAR = {
    "none": NOTHING,
    "headband": region("gear_headband", 0.6, 0.6, x=0.26, y=0.0),
    "horns": region("gear_horns", 0.7, 0.7, x=0.36, y=0.0),
    "hood": region("gear_hood", 0.66, 0.7, x=0.24, y=0.02),
    "visor": region("gear_visor", 0.56, 0.56, x=0.24, y=0.0),
}
WEAPON = {
    "none": NOTHING,
    "staff": {"type": "capsule", "x": -0.45, "length": 1.5, "width": 0.08},
    "blade": region("weapon_blade", 1.1, 0.28, x=0.5, y=0.0, rotation=0),
}

# The roster: level asset names come from the fighter table; the looks are ours.
# gi, sleeve, pants, boots, belt, glove, skin, hair colours; hair front/back shapes; headgear; weapon.
LOOKS = {
    "kai": dict(gi="#f08a24", sleeve="#f08a24", pants="#1f4aa8", boots="#1b2a55", belt="#1f4aa8", glove="#f2c9a0",
                skin="#f2c9a0", hair="#1d1d24", front="spiky", back="none", gear="none", weapon="none"),
    "ryn": dict(gi="#b3262d", sleeve="#f2c9a0", pants="#2c2c34", boots="#111116", belt="#f0c030", glove="#d9d9d9",
                skin="#e8b890", hair="#8a3a1c", front="fringe", back="none", gear="headband", gear_color="#f3f3f3",
                weapon="none"),
    "tavo": dict(gi="#3b8f3e", sleeve="#3b8f3e", pants="#e8d9b0", boots="#6b4a2b", belt="#6b4a2b", glove="#c68a5a",
                 skin="#c68a5a", hair="#2a1a10", front="crop", back="none", gear="none", weapon="none"),
    "mira": dict(gi="#7a3fb0", sleeve="#f0c8a8", pants="#3a1f5a", boots="#231433", belt="#e0b8ff", glove="#f0c8a8",
                 skin="#f0c8a8", hair="#f3e0a0", front="fringe", back="long", gear="none", weapon="none"),
    "brakk": dict(gi="#5a6b2e", sleeve="#a06a48", pants="#3a2f22", boots="#1e1a14", belt="#8bd450", glove="#5a4a3a",
                  skin="#a06a48", hair="#101010", front="mohawk", back="none", gear="none", weapon="none"),
    "sela": dict(gi="#1f8f8a", sleeve="#1f8f8a", pants="#e8f5f3", boots="#155e5a", belt="#ffffff", glove="#f4d2b4",
                 skin="#f4d2b4", hair="#20324a", front="fringe", back="ponytail", gear="none", weapon="none"),
    "oren": dict(gi="#d8d2c4", sleeve="#d8d2c4", pants="#5a5448", boots="#2e2a24", belt="#8a1c1c", glove="#e2b890",
                 skin="#e2b890", hair="#9a9a9a", front="bun", back="none", gear="none", weapon="staff",
                 weapon_color="#8a5a2b"),
    "juno": dict(gi="#ff6fa8", sleeve="#ffd8c0", pants="#f4f4f4", boots="#c43a74", belt="#c43a74", glove="#ffd8c0",
                 skin="#ffd8c0", hair="#c43a74", front="bun", back="ponytail", gear="none", weapon="none"),
    "vex": dict(gi="#1c1c22", sleeve="#1c1c22", pants="#1c1c22", boots="#9aff4f", belt="#9aff4f", glove="#3a3a44",
                skin="#9fb0a0", hair="#d0ffd0", front="spiky", back="none", gear="visor", gear_color="#9aff4f",
                weapon="none"),
    "talia": dict(gi="#2f44c8", sleeve="#2f44c8", pants="#151c4a", boots="#0d1130", belt="#c8d0ff", glove="#e8c2a0",
                  skin="#e8c2a0", hair="#0d0d14", front="fringe", back="long", gear="headband", gear_color="#4f6bff",
                  weapon="none"),
    "dorn": dict(gi="#8a5a2b", sleeve="#7a5a40", pants="#4a3a2a", boots="#2a2018", belt="#f0dcb8", glove="#7a5a40",
                 skin="#7a5a40", hair="#e8e8e8", front="bald", back="none", gear="horns", gear_color="#e8dcc0",
                 weapon="none"),
    "nyx": dict(gi="#2a1848", sleeve="#2a1848", pants="#140c24", boots="#0a0612", belt="#7a3fff", glove="#d8c8ff",
                skin="#d8c8e8", hair="#1a0f2e", front="fringe", back="long", gear="hood", gear_color="#2a1848",
                weapon="none"),
    "hiro": dict(gi="#f4f4f4", sleeve="#f4f4f4", pants="#f4f4f4", boots="#202020", belt="#1a1a1a", glove="#c83030",
                 skin="#f0c8a0", hair="#181818", front="spiky", back="none", gear="headband", gear_color="#ff3f3f",
                 weapon="none"),
    "zara": dict(gi="#0f6e64", sleeve="#c08860", pants="#0b3a36", boots="#072421", belt="#3fffd2", glove="#c08860",
                 skin="#c08860", hair="#f8f8f8", front="mohawk", back="ponytail", gear="none", weapon="none"),
    "quill": dict(gi="#6a2c10", sleeve="#6a2c10", pants="#2a1a10", boots="#120a06", belt="#ffa53f", glove="#3a2a20",
                  skin="#e0b088", hair="#d86a1c", front="crop", back="none", gear="hood", gear_color="#4a2a18",
                  weapon="blade", weapon_color="#dfe6ee"),
    "ember": dict(gi="#ff8a3d", sleeve="#ffd9b0", pants="#7a2a18", boots="#3a140c", belt="#ffd23f", glove="#ffd9b0",
                  skin="#ffd9b0", hair="#d8322a", front="spiky_tall", back="none", gear="none", weapon="none"),
}


def hexc(c):
    c = c.lstrip("#")
    return [int(c[i:i + 2], 16) for i in (0, 2, 4)] + ([int(c[6:8], 16)] if len(c) == 8 else [])


def tohex(rgb):
    return "#" + "".join("%02x" % max(0, min(255, int(round(v)))) for v in rgb)


def mix(a, b, t):
    a, b = hexc(a), hexc(b)
    return tohex([a[i] + (b[i] - a[i]) * t for i in range(3)])


def shade(a, f):
    return tohex([v * f for v in hexc(a)[:3]])


def level_info(name):
    path = os.path.join(ASSETS, "CharacterInfo", name + ".json")
    with open(path) as f:
        d = json.load(f)
    return d


def roster():
    with open(os.path.join(ASSETS, "DataTable", "ConfigFighter.json")) as f:
        rows = json.load(f)["records"]
    out = []
    for r in rows:
        key = r["name"].lower()
        if key not in LOOKS:
            raise SystemExit("no look for fighter '%s' (add it to LOOKS)" % r["name"])
        levels = [s.strip() for s in r["level_data"].split(",") if s.strip()]
        out.append((key, levels))
    return out


def skin_for(key, level_index, level_name):
    look = LOOKS[key]
    info = level_info(level_name)
    ki = info.get("kiColor", "#ffffff")
    ki2 = info.get("kiColor2", "#ffffff")
    hair = look["hair"]
    front = look["front"]
    if level_index == 1:  # first transformation: the hair catches the ki
        hair = mix(hair, ki2, 0.75)
    elif level_index >= 2:
        hair = mix(ki2, "#ffffff", 0.25)
        if front in ("spiky", "crop", "fringe"):
            front = "spiky_tall"
    aura_alpha = ["aa", "c8", "e0"][min(level_index, 2)]
    roles = {
        "gi": look["gi"], "sleeve": look["sleeve"], "sleeve_back": shade(look["sleeve"], 0.78),
        "skin": look["skin"], "skin_back": shade(look["skin"], 0.8),
        "glove": look["glove"], "glove_back": shade(look["glove"], 0.8),
        "pants": look["pants"], "pants_back": shade(look["pants"], 0.75),
        "boots": look["boots"], "boots_back": shade(look["boots"], 0.75),
        "belt": look["belt"], "hair": hair, "eye": "#16161c",
        "gear": look.get("gear_color", "#ffffff"), "weapon": look.get("weapon_color", "#ffffff"),
        "aura": ki + aura_alpha,
    }
    colors = {slot: roles[role] for slot, _, _, role in SLOT_ORDER}
    attachments = {
        "hair": {"hair": HAIR[front]},
        "hair_back": {"hair_back": HAIR_BACK[look["back"]]},
        "headgear": {"headgear": GEAR[look["gear"]]},
        "weapon": {"weapon": WEAPON[look["weapon"]]},
    }
    return {"name": level_name, "colors": colors, "attachments": attachments}


def default_skin():
    att = {}
    for slot, _, setup, _ in SLOT_ORDER:
        if slot in LIMB:
            length, width = LIMB[slot]
            att[slot] = {"limb": {"type": "capsule", "length": length, "width": width, "color": "#ffffff"}}
    att["torso"] = {"torso": {"type": "capsule", "x": -0.04, "length": 0.66, "width": 0.34}}
    att["head"] = {"head": {"type": "disc", "x": 0.2, "radius": HEAD_R}}
    att["eye"] = {"eye": {"type": "disc", "x": 0.25, "y": -0.13, "radius": 0.032}}
    att["belt"] = {"belt": {"type": "capsule", "x": -0.17, "y": 0.04, "length": 0.34, "width": 0.09}}
    for s in ("fist_front", "fist_back"):
        att[s] = {"fist": {"type": "disc", "radius": 0.1}}
    for s in ("foot_front", "foot_back"):
        att[s] = {"foot": {"type": "capsule", "x": -0.02, "length": FOOT_LEN + 0.02, "width": FOOT_RADIUS * 2}}
    att["hair"] = {"hair": HAIR["crop"]}
    att["hair_back"] = {"hair_back": NOTHING}
    att["headgear"] = {"headgear": NOTHING}
    att["weapon"] = {"weapon": NOTHING}
    att["aura"] = {"aura": {"type": "region", "sprite": "Sprites/Fighters/aura", "x": 0, "y": 0.08,
                            "width": 1.9, "height": 2.8}}
    colors = {slot: INK for slot, _, _, _ in SLOT_ORDER}
    colors["aura"] = "#ffffff99"
    colors["eye"] = "#ffffff"
    return {"name": "default", "colors": colors, "attachments": att}


def skeleton(skins):
    bones = []
    for name, parent, x, length in BONES:
        b = {"name": name}
        if parent:
            b["parent"] = parent
        if x:
            b["x"] = x
        if name == "hip":
            b["y"] = SETUP_HIP_Y
        r = round(SETUP_LOCAL.get(name, 0.0), 2)
        if r:
            b["rotation"] = r
        if length:
            b["length"] = length
        bones.append(b)
    slots = []
    for slot, bone, setup, _ in SLOT_ORDER:
        s = {"name": slot, "bone": bone}
        if setup:
            s["attachment"] = setup
        slots.append(s)
    return {
        "bones": bones,
        "slots": slots,
        "skins": skins,
        "events": {"hit": {"int": 0, "float": 0, "string": ""}},
        "animations": {a.name: a.build() for a in ANIMS},
    }


def charge_fx():
    """The body's charge effects: motes, sparks and streaks rising round the fighter while the aura
    slot shows (SlotParticles), tinted with the level's ki colours (ChargeColorControl)."""
    def rising(name, rate, life, speed, size, radius, angle, gravity, end="#ffffff"):
        return {"name": name, "components": [{
            "type": "ParticleSystem", "duration": 1.0, "looping": True, "startLifetime": life, "startSpeed": speed,
            "startSize": size, "startColor": "#ffffff", "gravityModifier": gravity, "rateOverTime": rate,
            "bursts": [], "shapeAngle": angle, "shapeRadius": radius, "additive": True,
            "sortingLayerName": "Effect", "sortingOrder": 0,
            "sizeOverLifetime": [{"time": 0, "value": 1}, {"time": 1, "value": 0.3}],
            "colorOverLifetime": {"colorKeys": [{"color": "#ffffff", "time": 0}, {"color": end, "time": 1}],
                                  "alphaKeys": [{"alpha": 0.85, "time": 0}, {"alpha": 0, "time": 1}]}}]}

    return {"name": "ChargeFX", "transform": {"position": [0, 0.95, 0]}, "components": [
        {"type": "SlotParticles", "slotName": "aura"},
        {"type": "ChargeColorControl", "Effect1": "ChargeFX/Motes#ParticleSystem",
         "Effect2": "ChargeFX/Sparks#ParticleSystem",
         "Effect3": "ChargeFX/Streaks#ParticleSystem"}],
        "children": [rising("Motes", 12, 0.9, 12, 9, 11, 50, -1.2), rising("Sparks", 30, 0.45, 38, 2.5, 9, 80, 0),
                     rising("Streaks", 14, 0.6, 45, 5, 10, 24, -0.5)]}


def body_template(level_name):
    def follower(name, bone):
        return {"name": name, "components": [{"type": "BoneFollower", "boneName": bone}]}

    return {
        "name": "Body_" + level_name,
        "components": [{"type": "SkeletonAnimation", "skeletonDataAsset": "Skeletons/fighter",
                        "initialSkinName": level_name, "sortingLayerName": "Character", "animationName": "idle",
                        "loop": True}],
        "children": [
            follower("GameHitPoint", "fist_front"),
            follower("GameHitPoint", "fist_back"),
            follower("GameHitPoint", "foot_front"),
            follower("GameHitPoint", "foot_back"),
            follower("SHADOW", "hip"),
            {"name": "Ghost", "components": [{"type": "GhostEffectSkeleton", "SkeletonObject": "."}]},
            charge_fx(),
        ],
    }


def weapon_body(level_name, look):
    t = body_template(level_name)
    if look["weapon"] != "none":
        t["children"].insert(0, {"name": "GameHitPoint",
                                 "components": [{"type": "BoneFollower", "boneName": "weapon_tip"}]})
    return t


# --- sprites (white shapes; the slot colour tints them) --------------------------------------
def sprite(size, shapes, pivot=(0.5, 0.5)):
    return {"size": list(size), "pivot": list(pivot), "shapes": shapes}


WHITE = "#ffffff"
EDGE = {"color": "#c8c8c8", "width": 3}
SPRITES = {
    "hair_spiky": sprite((128, 128), [{"type": "polygon", "fill": WHITE, "outline": EDGE, "points": [
        [108, 60], [124, 36], [98, 38], [104, 8], [78, 28], [66, 0], [54, 30], [26, 6], [34, 40], [2, 30],
        [18, 62], [4, 86], [26, 84], [30, 64], [48, 50], [72, 46], [96, 54]]}]),
    "hair_spiky_tall": sprite((128, 152), [{"type": "polygon", "fill": WHITE, "outline": EDGE, "points": [
        [110, 84], [128, 50], [100, 58], [108, 16], [80, 44], [70, 0], [56, 42], [26, 8], [34, 56], [0, 40],
        [16, 84], [0, 112], [26, 106], [30, 86], [48, 72], [72, 68], [98, 76]]}]),
    "hair_crop": sprite((128, 128), [{"type": "polygon", "fill": WHITE, "outline": EDGE, "points": [
        [104, 52], [96, 28], [70, 16], [42, 20], [22, 38], [16, 66], [22, 88], [30, 70], [50, 48], [80, 42]]}]),
    "hair_mohawk": sprite((128, 128), [{"type": "polygon", "fill": WHITE, "outline": EDGE, "points": [
        [88, 30], [96, 6], [74, 18], [70, 0], [56, 16], [40, 4], [40, 26], [20, 22], [30, 44], [48, 40], [70, 34]]}]),
    "hair_bun": sprite((128, 128), [
        {"type": "circle", "center": [56, 14], "radius": 14, "fill": WHITE, "outline": EDGE},
        {"type": "polygon", "fill": WHITE, "outline": EDGE, "points": [
            [104, 56], [96, 30], [70, 20], [42, 22], [22, 40], [16, 70], [24, 90], [32, 68], [52, 48], [84, 46]]}]),
    "hair_fringe": sprite((128, 128), [{"type": "polygon", "fill": WHITE, "outline": EDGE, "points": [
        [112, 70], [106, 40], [86, 20], [58, 14], [32, 22], [16, 44], [14, 80], [26, 96], [30, 66], [52, 50],
        [78, 48], [92, 60], [100, 80]]}]),
    "hair_long": sprite((128, 164), [{"type": "polygon", "fill": WHITE, "outline": EDGE, "points": [
        [84, 20], [54, 12], [28, 28], [16, 64], [14, 110], [8, 160], [40, 146], [58, 156], [62, 110], [70, 60]]}]),
    "hair_ponytail": sprite((128, 128), [{"type": "polygon", "fill": WHITE, "outline": EDGE, "points": [
        [70, 30], [40, 22], [14, 38], [4, 70], [10, 112], [24, 96], [30, 70], [48, 52], [70, 48]]}]),
    "gear_headband": sprite((128, 128), [{"type": "polygon", "fill": WHITE, "points": [
        [110, 50], [106, 64], [24, 62], [6, 86], [2, 74], [14, 58], [4, 46], [18, 48], [22, 46]]}]),
    "gear_horns": sprite((128, 128), [
        {"type": "polygon", "fill": WHITE, "outline": EDGE, "points": [[84, 34], [112, 2], [98, 38]]},
        {"type": "polygon", "fill": WHITE, "outline": EDGE, "points": [[44, 30], [24, 0], [34, 38]]}]),
    "gear_hood": sprite((128, 136), [{"type": "polygon", "fill": WHITE, "outline": EDGE, "points": [
        [108, 74], [100, 36], [74, 14], [44, 14], [20, 34], [8, 72], [10, 120], [28, 100], [34, 66], [54, 40],
        [86, 40], [98, 60]]}]),
    "gear_visor": sprite((128, 128), [{"type": "roundedRect", "rect": [60, 50, 58, 18], "radius": 9,
                                        "fill": WHITE}]),
    "weapon_blade": sprite((220, 56), [
        {"type": "roundedRect", "rect": [0, 22, 40, 12], "radius": 6, "fill": "#6b4a2b"},
        {"type": "rect", "rect": [36, 12, 8, 32], "fill": "#b8a060"},
        {"type": "polygon", "fill": WHITE, "outline": {"color": "#9aa4b0", "width": 2},
         "points": [[44, 18], [196, 20], [218, 28], [196, 36], [44, 38]]}], pivot=(0.09, 0.5)),
    "aura": sprite((96, 140), [{"type": "glow", "center": [48, 70], "radius": 66, "color": "#ffffffff",
                                 "falloff": 1.6}]),
}


def write(path, obj):
    full = os.path.join(ASSETS, path)
    os.makedirs(os.path.dirname(full), exist_ok=True)
    with open(full, "w") as f:
        json.dump(obj, f, indent=1)
        f.write("\n")


def main():
    skins = [default_skin()]
    bodies = []
    for key, levels in roster():
        for i, lvl in enumerate(levels):
            skins.append(skin_for(key, i, lvl))
            bodies.append((lvl, LOOKS[key]))
    write("Skeletons/fighter.json", skeleton(skins))
    for lvl, look in bodies:
        write("Bodies/%s.json" % lvl, weapon_body(lvl, look))
    dressing = ["body/%s/%s" % (slot, setup) for slot, _, setup, _ in SLOT_ORDER if setup]
    write("Bodies/attachments.json", {"attachmentConfigs": dressing})
    for name, s in SPRITES.items():
        write("Sprites/Fighters/%s.sprite.json" % name, s)
    print("skeleton: %d bones, %d skins, %d animations; %d bodies" % (len(BONES), len(skins), len(ANIMS), len(bodies)))


if __name__ == "__main__":
    main()
