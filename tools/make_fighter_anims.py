#!/usr/bin/env python3
"""Generates the shared fighter skeleton, its skins and the body templates.

Poses are written as world angles of the limbs (degrees, 0 = the way the fighter faces, 90 = up),
which is how one thinks about a stance; the tool turns them into the skeleton's local rotation
keys, puts the lowest foot on the floor for grounded poses, and clears or shows the aura slot in
every animation (slot attachments stay as last set, so each animation must say).

Each body build (tools/fighter_looks.py) has its own skeleton file with the same bones,
slots and animations but its own lengths, so a heavier, slimmer or taller fighter keeps its
feet on the floor in every pose; the designs and their skins come from fighter_looks.py.

Writes:
  assets/Skeletons/fighter.json         the standard build: skeleton, its skins, every animation
  assets/Skeletons/fighter_<build>.json the other builds
  assets/Bodies/<level>.json            body template per power level (skin, hit points, shadow)
  assets/Bodies/attachments.json        the full dressing list every level's attachmentConfigs uses
  assets/Sprites/Fighters/*.sprite.json hair, headgear, face, trim, weapon and aura shapes

Run from the repository root: python3 tools/make_fighter_anims.py
"""
import json
import math
import os

import fighter_looks as looks

ROOT = os.path.normpath(os.path.join(os.path.dirname(os.path.abspath(__file__)), ".."))
ASSETS = os.path.join(ROOT, "assets")

# --- skeleton ------------------------------------------------------------------------------
def bones_for(build):
    """name, parent, x along the parent, length. Rotations come from the setup pose below."""
    b = looks.BUILDS[build]
    t, ua, la, th, sh = b["torso"], b["uarm"], b["larm"], b["thigh"], b["shin"]
    return [
        ("root", None, 0, 0),
        ("hip", "root", 0, 0),
        ("torso", "hip", 0, t),
        ("head", "torso", round(t + 0.04, 3), b["head"]),
        ("upper_arm_back", "torso", round(t * 0.9, 3), ua),
        ("lower_arm_back", "upper_arm_back", ua, la),
        ("fist_back", "lower_arm_back", round(la + 0.02, 3), 0),
        ("upper_arm_front", "torso", round(t * 0.9, 3), ua),
        ("lower_arm_front", "upper_arm_front", ua, la),
        ("fist_front", "lower_arm_front", round(la + 0.02, 3), 0),
        ("weapon_tip", "fist_front", 1.0, 0),
        ("thigh_back", "hip", 0, th),
        ("shin_back", "thigh_back", th, sh),
        ("foot_back", "shin_back", sh, 0.16),
        ("thigh_front", "hip", 0, th),
        ("shin_front", "thigh_front", th, sh),
        ("foot_front", "shin_front", sh, 0.16),
    ]


BONES = bones_for("standard")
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
BUILD = "standard"
REST_SKINS = []  # attachments of every skin of the build, for poses that lie on the floor


def set_build(build, rest_skins):
    """Makes `build` the skeleton the poses are measured on."""
    global BONES, PARENT, OFFSET, FOOT_RADIUS, SETUP_HIP_Y, SETUP_LOCAL, BUILD, REST_SKINS
    BUILD = build
    BONES = bones_for(build)
    PARENT = {b[0]: b[1] for b in BONES}
    OFFSET = {b[0]: b[2] for b in BONES}
    FOOT_RADIUS = round(0.065 * max(1.0, looks.BUILDS[build]["limb"] * 0.9), 4)
    SETUP_HIP_Y = round(-lowest_foot(SETUP), 3)
    SETUP_LOCAL = local_angles(SETUP)
    REST_SKINS = rest_skins


def shape_points(sprite):
    """Outline points of a sprite recipe's shapes, in canvas pixels."""
    out = []
    for sh in sprite["shapes"]:
        t = sh["type"]
        if t in ("polygon", "triangle"):
            out += [tuple(p) for p in sh["points"]]
        elif t in ("circle", "ring", "glow"):
            cx, cy = sh.get("center", [sprite["size"][0] / 2, sprite["size"][1] / 2])
            r = sh.get("radius", min(sprite["size"]) / 2)
            rx, ry = (r, r) if not isinstance(r, list) else r
            out += [(cx + rx * math.cos(math.radians(d)), cy + ry * math.sin(math.radians(d))) for d in range(0, 360, 15)]
        elif t in ("rect", "roundedRect"):
            x, y, rw, rh = sh.get("rect", [0, 0] + sprite["size"])
            out += [(x, y), (x + rw, y), (x + rw, y + rh), (x, y + rh)]
        elif t == "capsule":
            (ax, ay), (bx, by), r = sh["from"], sh["to"], sh["radius"]
            out += [(ax - r, ay - r), (ax + r, ay + r), (bx - r, by - r), (bx + r, by + r)]
    return out


def attachment_points(a):
    """An attachment's outline in its bone's space (as the engine draws it)."""
    if a.get("color") == "#00000000":
        return []
    t = a.get("type", "region")
    ax, ay, rot = a.get("x", 0.0), a.get("y", 0.0), math.radians(a.get("rotation", 0.0))
    if t == "capsule":
        r = a["width"] / 2
        local = [(a["length"] + r * math.cos(math.radians(d)), r * math.sin(math.radians(d))) for d in range(-90, 91, 15)]
        local += [(r * math.cos(math.radians(d)), r * math.sin(math.radians(d))) for d in range(90, 271, 15)]
    elif t == "disc":
        local = [(a["radius"] * math.cos(math.radians(d)), a["radius"] * math.sin(math.radians(d)))
                 for d in range(0, 360, 15)]
    else:
        # The sprite's drawn shapes (not its canvas box), canvas pixels to attachment space.
        spr = looks.SPRITES[a["sprite"].split("/")[-1]]
        w, h = a["width"], a["height"]
        cw, ch = spr["size"]
        px, py = spr.get("pivot", [0.5, 0.5])
        local = [((x / cw - px) * w, ((1 - y / ch) - py) * h) for x, y in shape_points(spr)]
    cs, sn = math.cos(rot), math.sin(rot)
    return [(ax + cs * x - sn * y, ay + sn * x + cs * y) for x, y in local]


def lowest_point(p, skin_attachments):
    """Lowest y of everything the skin draws in a lying pose p with the hip at the origin (the
    hair behind the head is hidden then)."""
    pos, w = points(p)
    low = lowest_foot(p)
    for slot, bone, _, _ in SLOT_ORDER:
        if slot == "hair_back":
            continue
        for a in skin_attachments.get(slot, {}).values():
            bx, by = pos[bone]
            ang = math.radians(w[bone])
            cs, sn = math.cos(ang), math.sin(ang)
            for x, y in attachment_points(a):
                low = min(low, by + sn * x + cs * y)
    return low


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

    def key(self, time, p, hip=None, ground=True, scale=(1, 1), curve=EASE, aura=None, rest=False):
        """rest: the pose lies on the floor; it is lifted so nothing any skin of the build draws
        (hair, headgear, hands) goes below it."""
        self.keys.append(dict(time=time, pose=p, hip=hip, ground=ground, scale=scale, curve=curve, aura=aura,
                              rest=rest))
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
            if k["rest"]:
                low = min([lowest_point(k["pose"], sk) for sk in REST_SKINS] + [lowest_foot(k["pose"])])
                hy = -low - SETUP_HIP_Y + 0.01
            elif hy is None:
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
        # Hair behind the head disappears under it while the body lies on its back.
        back_keys = [{"time": 0, "name": "hair_back"}]
        for k in self.keys:
            back_keys.append({"time": k["time"], "name": "" if k["rest"] else "hair_back"})
        out = {"duration": self.duration, "bones": bones,
               "slots": {"aura": {"attachment": dedupe(aura_keys)},
                         "hair_back": {"attachment": dedupe(squeeze(back_keys))}}}
        if self.events:
            out["events"] = [{"time": t, "name": n} for t, n in self.events]
        return out


def squeeze(keys):
    """Drops keys that repeat the one before."""
    out = []
    for k in keys:
        if not out or out[-1]["name"] != k["name"] or out[-1]["time"] == k["time"]:
            out.append(k)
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
DASH = pose(t=72, h=80, uaf=-10, laf=0, uab=-165, lab=-145, thf=-58, shf=-112, thb=-150, shb=-160)
DASH_BACK = pose(t=115, h=100, uaf=-20, laf=90, uab=-10, lab=100, thf=-40, shf=-90, thb=-120, shb=-140)
THROW_WIND = pose(t=96, uaf=-150, laf=-60, uab=-70, lab=60)
THROW = pose(t=76, h=86, uaf=8, laf=14, uab=-120, lab=-40, thf=-52, shf=-92, thb=-132, shb=-102)
HIT_A = pose(t=112, h=125, uaf=-110, laf=-40, uab=-140, lab=-70, thf=-70, shf=-98, thb=-112, shb=-84)
HIT_B = pose(t=72, h=55, uaf=-95, laf=-10, uab=-110, lab=-30, thf=-55, shf=-110, thb=-125, shb=-95)
HIT_C = pose(t=120, h=140, uaf=-60, laf=30, uab=-170, lab=-120, thf=-80, shf=-90, thb=-110, shb=-84)
STUN_A = pose(t=98, h=115, uaf=-95, laf=-80, uab=-85, lab=-75, thf=-72, shf=-98, thb=-110, shb=-86)
STUN_B = pose(t=84, h=70, uaf=-85, laf=-95, uab=-98, lab=-100, thf=-66, shf=-104, thb=-114, shb=-82)
FLY_BACK = pose(t=150, h=165, uaf=-30, laf=10, uab=40, lab=70, thf=-20, shf=-40, thb=-10, shb=-30, ftf=60, ftb=70)
LYING_BOUNCE = pose(t=174, h=166, uaf=160, laf=168, uab=150, lab=160, thf=6, shf=8, thb=10, shb=6, ftf=80, ftb=85)
LYING = pose(t=180, h=176, uaf=172, laf=176, uab=164, lab=170, thf=-3, shf=0, thb=2, shb=-2, ftf=80, ftb=85)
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
WIN = pose(t=94, h=102, uaf=48, laf=96, uab=-125, lab=-60, thf=-72, shf=-96, thb=-110, shb=-88)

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
    Anim("dash_forward", 0.3).key(0, LUNGE).key(0.1, DASH, hip=(-0.04, None)).key(0.3, DASH, hip=(-0.04, None)),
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
        .key(0.38, LYING, hip=(-0.55, None), rest=True).key(0.46, LYING_BOUNCE, hip=(-0.6, None), rest=True)
        .key(1.0, LYING, hip=(-0.62, None), rest=True),
    # Leaving and coming in at one spot (a switch): the leaving fighter is a thin streak by 0.08 s,
    # the coming one stays a streak until 0.08 s, so the two never show as one figure.
    Anim("teleport_in", 0.25, aura=True).key(0, STANCE).key(0.04, GUARD, scale=(0.7, 1.15))
        .key(0.08, GUARD, scale=(0.02, 1.7), curve="linear").key(0.25, GUARD, scale=(0.02, 1.7)),
    Anim("teleport_out", 0.18, aura=True).key(0, GUARD, scale=(0.02, 1.7)).key(0.08, GUARD, scale=(0.02, 1.7))
        .key(0.13, GUARD, scale=(0.85, 1.1), curve=SNAP).key(0.18, STANCE, aura=False),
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

# --- carried-strike skill animations (dashes, catches, teleport strikes, clones, callers) -------
# Every body plays every skill's animations (one shared skeleton); the skills name them.
SPRINT = [pose(**{**k, "t": k["t"] - 18, "h": k["h"] - 14}) for k in RUN]
READY = pose(t=84, h=90, uaf=-20, laf=70, uab=-150, lab=-95, thf=-48, shf=-108, thb=-132, shb=-84)
FLARE = pose(t=95, h=100, uaf=-40, laf=-85, uab=-140, lab=-100, thf=-60, shf=-100, thb=-122, shb=-84)
LOW_WIND = pose(t=70, h=78, uaf=-165, laf=-150, uab=-60, lab=30, thf=-30, shf=-110, thb=-145, shb=-105)
# The rope leaves the throwing hand low, at about half a fighter's knee height over the floor.
LOW_THROW = pose(t=62, h=74, uaf=-58, laf=-46, uab=-150, lab=-100, thf=-28, shf=-106, thb=-150, shb=-112)
PULL_A = pose(t=98, h=94, uaf=-62, laf=-50, uab=-52, lab=-40, thf=-36, shf=-80, thb=-132, shb=-108)
PULL_B = pose(t=106, h=100, uaf=-78, laf=-10, uab=-62, lab=-56, thf=-40, shf=-82, thb=-128, shb=-104)
REACH_OUT = pose(t=80, h=86, uaf=2, laf=0, uab=-130, lab=-60, thf=-44, shf=-96, thb=-136, shb=-96)
SHOULDER = pose(t=46, h=55, uaf=-125, laf=-55, uab=-150, lab=-115, thf=-28, shf=-82, thb=-150, shb=-165)
SHOULDER_HIT = pose(t=62, h=70, uaf=-110, laf=-40, uab=-160, lab=-120, thf=-20, shf=-70, thb=-150, shb=-150)
CHARGE_RUN = [pose(**{**k, "t": 48, "h": 58, "uaf": -125, "laf": -55, "uab": -150, "lab": -115}) for k in RUN]
DRAW = pose(t=100, h=94, uaf=150, laf=170, uab=-70, lab=20, thf=-50, shf=-100, thb=-128, shb=-88)
THRUST = pose(t=70, h=80, uaf=2, laf=2, uab=-160, lab=-130, thf=-25, shf=-70, thb=-150, shb=-160)
LOW_GUARD = pose(t=72, h=80, uaf=-160, laf=-150, uab=-50, lab=40, thf=-20, shf=-110, thb=-150, shb=-104)
RISING = pose(t=98, h=104, uaf=75, laf=88, uab=-140, lab=-100, thf=-70, shf=-92, thb=-110, shb=-96)
OVERHEAD = pose(t=104, h=100, uaf=110, laf=135, uab=120, lab=140, thf=-60, shf=-98, thb=-118, shb=-88)
DOWN_CUT = pose(t=62, h=70, uaf=-45, laf=-55, uab=-150, lab=-130, thf=-22, shf=-108, thb=-150, shb=-104)
FRAME = pose(t=88, h=92, uaf=8, laf=82, uab=-4, lab=88, thf=-56, shf=-98, thb=-124, shb=-86)
PALMS = pose(t=72, h=82, uaf=4, laf=-4, uab=-2, lab=-8, thf=-30, shf=-76, thb=-146, shb=-150)
SPLIT_KICK = pose(t=92, h=96, uaf=60, laf=40, uab=130, lab=150, thf=4, shf=4, ftf=60, thb=176, shb=178, ftb=120)
WIDE_FISTS = pose(t=90, h=96, uaf=6, laf=2, uab=176, lab=178, thf=-50, shf=-104, thb=-128, shb=-82)
BACK_KICK = pose(t=36, h=28, uaf=-100, laf=-60, uab=-125, lab=-85, thf=-84, shf=-96, thb=174, shb=178, ftb=176)
DIVE = pose(t=116, h=110, uaf=100, laf=120, uab=140, lab=150, thf=-48, shf=-52, ftf=-20, thb=-120, shb=-60)
SIGN = pose(t=90, h=92, uaf=-2, laf=12, uab=-60, lab=70, thf=-56, shf=-98, thb=-124, shb=-86)
CHANNEL = pose(t=92, h=100, uaf=52, laf=70, uab=125, lab=110, thf=-60, shf=-96, thb=-120, shb=-86)
SLAM_AIR = pose(t=60, h=45, uaf=-70, laf=-80, uab=-60, lab=-75, thf=-40, shf=-110, thb=-130, shb=-100)

ANIMS += [
    Anim("melee_ready", 0.35, aura=True).key(0, STANCE).key(0.12, FLARE, curve=SNAP).key(0.35, READY),
    # The rush: crouch, a leaning sprint, a lunging jab into a flurry and an uppercut; the finish
    # drops on the opponent from above; the dash combo is a knee into kicks.
    Anim("rush_crouch", 0.3, aura=True).key(0, READY).key(0.12, CROUCH, curve=SNAP).key(0.3, CROUCH),
    loop_anim("rush_run", 0.3, SPRINT),
    Anim("rush_lead", 0.2).key(0, DASH).key(0.08, LUNGE, hip=(0.12, None), curve=SNAP).key(0.2, LUNGE, hip=(0.12, None)),
    Anim("rush_strike", 0.7, aura=True).key(0, LUNGE).key(0.08, CROSS, hip=(0.1, None), curve=SNAP)
        .key(0.16, JAB, hip=(0.06, None), curve=SNAP).key(0.24, CROSS, hip=(0.1, None), curve=SNAP)
        .key(0.34, UPPER_WIND).key(0.44, UPPERCUT, hip=(0.08, 0.22), curve=SNAP).key(0.7, UPPERCUT, hip=(0.08, 0.22)),
    Anim("rush_final", 0.6, aura=True).key(0, SLAM_UP, ground=False).key(0.22, SLAM_UP, ground=False)
        .key(0.32, SLAM_AIR, ground=False, curve=SNAP).key(0.6, SLAM_AIR, ground=False),
    Anim("rush_combo", 0.75, aura=True).key(0, DASH).key(0.1, pose(t=88, thf=40, shf=-70, **GUARD_ARMS), curve=SNAP)
        .key(0.22, SIDE_CHAMBER).key(0.32, SIDE_KICK, hip=(0.08, None), curve=SNAP).key(0.46, SIDE_CHAMBER)
        .key(0.56, SIDE_KICK, hip=(0.1, 0.12), curve=SNAP).key(0.75, SIDE_KICK, hip=(0.1, 0.12)),
    # The catch: a low whip throw, a braced hand-over-hand pull, a grab and slam; the pull of the
    # open hand and its hammer finish; the shoulder charge.
    Anim("catch_throw", 0.75, aura=True).key(0, READY).key(0.12, LOW_WIND).key(0.22, LOW_THROW, curve=SNAP)
        .key(0.45, LOW_THROW).key(0.75, PULL_A),
    loop_anim("catch_pull", 0.4, [PULL_A, PULL_B], aura=True),
    Anim("grab_slam", 0.8, aura=True).key(0, PULL_B).key(0.12, REACH_OUT, hip=(0.1, None), curve=SNAP)
        .key(0.3, SLAM_UP, hip=(0.05, 0.1)).key(0.42, SLAM_DOWN, hip=(0.12, None), curve=SNAP)
        .key(0.8, SLAM_DOWN, hip=(0.12, None)),
    Anim("pull_reach", 1.1, aura=True).key(0, STANCE).key(0.2, REACH_OUT, curve=SNAP).key(0.7, REACH_OUT)
        .key(0.85, PULL_B, curve=SNAP).key(1.1, PULL_B),
    Anim("pull_finish", 0.7, aura=True).key(0, PULL_B).key(0.12, CROSS_WIND).key(0.22, CROSS, hip=(0.12, None), curve=SNAP)
        .key(0.4, UPPER_WIND).key(0.5, UPPERCUT, hip=(0.06, 0.2), curve=SNAP).key(0.7, UPPERCUT, hip=(0.06, 0.2)),
    Anim("charge_windup", 0.4, aura=True).key(0, READY).key(0.15, CROUCH).key(0.4, SHOULDER, curve=SNAP),
    loop_anim("charge_run", 0.3, CHARGE_RUN, aura=True),
    Anim("charge_finish", 0.6, aura=True).key(0, SHOULDER).key(0.1, SHOULDER_HIT, hip=(0.14, None), curve=SNAP)
        .key(0.25, UPPER_WIND).key(0.35, UPPERCUT, hip=(0.08, 0.2), curve=SNAP).key(0.6, UPPERCUT, hip=(0.08, 0.2)),
    # The blade: gathering into a vanish, reappearing turned round with a sweeping cut; the long
    # thrust whose ki cut must land, the rising cut and the downward finish.
    Anim("blink_gather", 0.45, aura=True).key(0, READY).key(0.15, LOW_GUARD, curve=SNAP)
        .key(0.32, LOW_GUARD, scale=(0.8, 1.1)).key(0.45, LOW_GUARD, scale=(0.03, 1.5), curve="linear"),
    Anim("blink_slash", 0.6, aura=True).key(0, LOW_GUARD, scale=(-0.05, 1.4))
        .key(0.08, LOW_GUARD, scale=(-1, 1), curve=SNAP).key(0.2, RISING, hip=(0.1, 0.05), scale=(-1, 1), curve=SNAP)
        .key(0.3, DOWN_CUT, hip=(0.12, None), scale=(-1, 1), curve=SNAP).key(0.6, DOWN_CUT, hip=(0.12, None),
                                                                           scale=(-1, 1)),
    Anim("slash_windup", 0.7, aura=True).key(0, READY).key(0.2, DRAW).key(0.45, THRUST, hip=(0.14, None), curve=SNAP)
        .key(0.7, THRUST, hip=(0.14, None)),
    Anim("slash_rise", 0.5, aura=True).key(0, LOW_GUARD).key(0.15, RISING, hip=(0.06, 0.15), curve=SNAP)
        .key(0.5, RISING, hip=(0.06, 0.15)),
    Anim("slash_finish", 0.55, aura=True).key(0, RISING).key(0.12, OVERHEAD, hip=(0, 0.1))
        .key(0.25, DOWN_CUT, hip=(0.1, None), curve=SNAP).key(0.55, DOWN_CUT, hip=(0.1, None)),
    # The mirror: framing the illusion, vanishing and reappearing with a double palm; the clones'
    # strikes reach both sides (a clone may stand with its back to the opponent).
    Anim("mirror_cast", 1.0, aura=True).key(0, STANCE).key(0.25, FRAME, curve=SNAP).key(1.0, FRAME),
    Anim("mirror_gather", 0.4, aura=True).key(0, READY).key(0.15, FRAME).key(0.4, FRAME, scale=(0.03, 1.5),
                                                                             curve="linear"),
    Anim("mirror_strike", 0.55, aura=True).key(0, FRAME, scale=(0.05, 1.4)).key(0.08, FRAME, curve=SNAP)
        .key(0.18, PALMS, hip=(0.12, None), curve=SNAP).key(0.55, PALMS, hip=(0.12, None)),
    Anim("clone_strike_a", 0.55, aura=True).key(0, READY, scale=(0.2, 1.2)).key(0.08, SIDE_CHAMBER, curve=SNAP)
        .key(0.18, SPIN_A, hip=(0, 0.15), scale=(-1, 1)).key(0.3, SPLIT_KICK, hip=(0, 0.2), curve=SNAP)
        .key(0.55, SPLIT_KICK, hip=(0, 0.2)),
    Anim("clone_strike_b", 0.55, aura=True).key(0, READY, scale=(0.2, 1.2)).key(0.1, CROSS_WIND, curve=SNAP)
        .key(0.2, CROSS, scale=(-1, 1), curve=SNAP).key(0.3, WIDE_FISTS, curve=SNAP).key(0.55, WIDE_FISTS),
    # The phantom: reappearing strikes (one to the back, one to the front, a dive from above) and
    # the sign that sets its seal.
    Anim("phantom_strike_a", 0.5, aura=True).key(0, READY, scale=(0.05, 1.4)).key(0.08, READY, curve=SNAP)
        .key(0.18, BACK_KICK, hip=(-0.06, None), curve=SNAP).key(0.5, BACK_KICK, hip=(-0.06, None)),
    Anim("phantom_strike_b", 0.5, aura=True).key(0, READY, scale=(0.05, 1.4)).key(0.08, READY, curve=SNAP)
        .key(0.18, PALMS, hip=(0.12, None), curve=SNAP).key(0.5, PALMS, hip=(0.12, None)),
    Anim("phantom_strike_c", 0.6, aura=True).key(0, DIVE, ground=False, scale=(0.05, 1.4))
        .key(0.1, DIVE, ground=False, curve=SNAP).key(0.3, SLAM_AIR, ground=False, curve=SNAP)
        .key(0.6, SLAM_AIR, ground=False),
    Anim("phantom_mark", 0.5, aura=True).key(0, READY).key(0.15, SIGN, curve=SNAP).key(0.32, THROW, curve=SNAP)
        .key(0.5, SIGN),
    # The storm: channelling with both arms raised.
    loop_anim("storm_channel", 0.6, [CHANNEL, pose(**{**CHANNEL, "uaf": 60, "uab": 118, "h": 104})], aura=True),
]

# --- looks ---------------------------------------------------------------------------------
SLOT_ORDER = [
    # slot, bone, setup attachment, colour role
    ("aura", "hip", None, "aura"),
    ("hair_back", "head", "hair_back", "hair"),
    ("upper_arm_back", "upper_arm_back", "limb", "sleeve_back"),
    ("lower_arm_back", "lower_arm_back", "limb", "forearm_back"),
    ("fist_back", "fist_back", "fist", "glove_back"),
    ("thigh_back", "thigh_back", "limb", "pants_back"),
    ("shin_back", "shin_back", "limb", "shin_back"),
    ("foot_back", "foot_back", "foot", "boots_back"),
    ("torso", "torso", "torso", "gi"),
    ("trim", "torso", "trim", "trim"),
    ("belt", "hip", "belt", "belt"),
    ("head", "head", "head", "skin"),
    ("eye", "head", "eye", "eye"),
    ("face", "head", "face", "face"),
    ("hair", "head", "hair", "hair"),
    ("headgear", "head", "headgear", "gear"),
    ("thigh_front", "thigh_front", "limb", "pants"),
    ("shin_front", "shin_front", "limb", "shin"),
    ("foot_front", "foot_front", "foot", "boots"),
    ("weapon", "fist_front", "weapon", "weapon"),
    ("upper_arm_front", "upper_arm_front", "limb", "sleeve"),
    ("lower_arm_front", "lower_arm_front", "limb", "forearm"),
    ("fist_front", "fist_front", "fist", "glove"),
]
NOTHING = looks.NOTHING
AURA = {"type": "region", "sprite": "Sprites/Fighters/aura", "x": 0, "y": 0.08, "width": 2.0, "height": 2.9}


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
        if key not in looks.LOOKS:
            raise SystemExit("no look for fighter '%s' (add it to fighter_looks.LOOKS)" % r["name"])
        levels = [s.strip() for s in r["level_data"].split(",") if s.strip()]
        out.append((key, levels))
    return out


def skin_attachments(key, build):
    """Every attachment the skin shows (body of its build plus its design's pieces)."""
    att = looks.body_attachments(build, FOOT_LEN, FOOT_RADIUS)
    for slot, a in looks.look_parts(key, build).items():
        att[slot] = {slot: a}
    return att


def skin_for(key, level_index, level_name):
    info = level_info(level_name)
    ki = info.get("kiColor", "#ffffff")
    ki2 = info.get("kiColor2", "#ffffff")
    roles = looks.roles(key, level_index, ki, ki2)
    colors = {slot: roles[role] for slot, _, _, role in SLOT_ORDER}
    build = looks.LOOKS[key]["build"]
    att = skin_attachments(key, build)
    return {"name": level_name, "colors": colors, "attachments": att,
            "outline": looks.outline(key, level_index, ki, ki2)}


def default_skin():
    att = looks.body_attachments(BUILD, FOOT_LEN, FOOT_RADIUS)
    for slot in ("hair", "hair_back", "headgear", "face", "trim", "weapon"):
        att[slot] = {slot: NOTHING}
    att["aura"] = {"aura": AURA}
    colors = {slot: looks.INK for slot, _, _, _ in SLOT_ORDER}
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


def skeleton_path(build):
    return "Skeletons/fighter" if build == "standard" else "Skeletons/fighter_" + build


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


def body_template(level_name, look):
    def follower(name, bone):
        return {"name": name, "components": [{"type": "BoneFollower", "boneName": bone}]}

    children = [
        follower("GameHitPoint", "fist_front"),
        follower("GameHitPoint", "fist_back"),
        follower("GameHitPoint", "foot_front"),
        follower("GameHitPoint", "foot_back"),
        follower("SHADOW", "hip"),
        {"name": "Ghost", "components": [{"type": "GhostEffectSkeleton", "SkeletonObject": "."}]},
        charge_fx(),
    ]
    if look.get("weapon", "none") != "none":
        children.insert(0, follower("GameHitPoint", "weapon_tip"))
    return {
        "name": "Body_" + level_name,
        "components": [{"type": "SkeletonAnimation", "skeletonDataAsset": skeleton_path(look["build"]),
                        "initialSkinName": level_name, "sortingLayerName": "Character", "animationName": "idle",
                        "loop": True}],
        "children": children,
    }


def write(path, obj):
    full = os.path.join(ASSETS, path)
    os.makedirs(os.path.dirname(full), exist_ok=True)
    with open(full, "w") as f:
        json.dump(obj, f, indent=1)
        f.write("\n")


def main():
    by_build = {}
    bodies = []
    for key, levels in roster():
        build = looks.LOOKS[key]["build"]
        for i, lvl in enumerate(levels):
            by_build.setdefault(build, []).append((key, i, lvl))
            bodies.append((lvl, looks.LOOKS[key]))
    counts = []
    for build in looks.BUILDS:
        entries = by_build.get(build, [])
        if not entries and build != "standard":
            continue
        set_build(build, [])
        rest = [skin_attachments(key, build) for key, _, _ in entries]
        set_build(build, rest)
        skins = [default_skin()] + [skin_for(key, i, lvl) for key, i, lvl in entries]
        write(skeleton_path(build) + ".json", skeleton(skins))
        counts.append("%s %d" % (build, len(skins) - 1))
    for lvl, look in bodies:
        write("Bodies/%s.json" % lvl, body_template(lvl, look))
    dressing = ["body/%s/%s" % (slot, setup) for slot, _, setup, _ in SLOT_ORDER if setup]
    write("Bodies/attachments.json", {"attachmentConfigs": dressing})
    for name, sp in looks.SPRITES.items():
        write("Sprites/Fighters/%s.sprite.json" % name, sp)
    print("skeletons (%s), %d animations; %d bodies" % (", ".join(counts), len(ANIMS), len(bodies)))


if __name__ == "__main__":
    main()
