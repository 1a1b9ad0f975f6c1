"""The fighters' looks: body builds, the roster's designs, and the hair, headgear, face, trim and
weapon shapes, as skin data for the shared skeleton (used by make_fighter_anims.py).

Head shapes are drawn on a head canvas: 200 px per skeleton unit, the head circle centred on the
canvas point HEAD_C with radius 42 px, the face towards +x (right) and up towards -y. Torso trims
are drawn on a canvas that covers the torso capsule, its top up.
"""
import math

PX = 200.0  # head and trim canvases: pixels per skeleton unit
HEAD_C = (64, 64)
HEAD_PX = 42.0  # head radius on the canvas (the standard 0.21 units)

# Lengths in skeleton units; widths of limbs scale by `limb`. A standing standard body is about
# 2.25 units (45 world units at the x20 body scale).
BUILDS = {
    "standard": dict(torso=0.6, head=0.44, uarm=0.36, larm=0.32, thigh=0.52, shin=0.5, torso_w=0.34, limb=1.0,
                     head_r=0.21),
    "heavy": dict(torso=0.62, head=0.44, uarm=0.37, larm=0.33, thigh=0.5, shin=0.48, torso_w=0.47, limb=1.3,
                  head_r=0.22),
    "slim": dict(torso=0.6, head=0.42, uarm=0.37, larm=0.33, thigh=0.55, shin=0.53, torso_w=0.28, limb=0.8,
                 head_r=0.2),
    "tall": dict(torso=0.68, head=0.46, uarm=0.4, larm=0.36, thigh=0.59, shin=0.57, torso_w=0.35, limb=0.98,
                 head_r=0.21),
}

# --- the roster's designs --------------------------------------------------------------------
# Colours of the body parts, hair (front and back) and head, face and torso pieces, build.
# Unset parts: sleeve = gi, forearm = skin, shin = pants, glove = forearm.
LOOKS = {
    "kai": dict(build="standard", gi="#1d6f73", forearm="#e7d9c4", glove="#e7d9c4", pants="#2e3140",
                boots="#1a1c24", belt="#d29a2e", skin="#e9c29a", hair="#2b1d16", front="topknot",
                trim="sash", trim_color="#d29a2e"),
    "ryn": dict(build="slim", gi="#6e1f37", sleeve="#d9a57c", glove="#1e1e22", pants="#c7b08a", boots="#3a2a1e",
                belt="#1e1e22", skin="#d9a57c", hair="#9a3f22", front="side_swept", trim="harness",
                trim_color="#3a2a1e"),
    "tavo": dict(build="heavy", gi="#33407e", sleeve="#a4714a", glove="#b88a5a", pants="#d8d0bc", boots="#5a3a22",
                 belt="#ffd23f", skin="#a4714a", hair="#24160e", front="curly"),
    "mira": dict(build="slim", gi="#cfc6e6", glove="#8a4fd0", pants="#4a2456", boots="#241028", belt="#8a4fd0",
                 skin="#f1d2bc", hair="#1b1f36", front="bob", trim="jacket", trim_color="#4a2456"),
    "brakk": dict(build="heavy", gi="#6b3a22", sleeve="#9c6a48", glove="#2b241e", pants="#4b5a2c", boots="#1e1a14",
                  belt="#8bd450", skin="#9c6a48", hair="#2e2018", front="shaved", face="beard", face_color="#4a3222",
                  trim="harness",
                  trim_color="#2b241e"),
    "sela": dict(build="slim", gi="#e4efe8", glove="#1f8f8a", pants="#124f4c", boots="#0c2e2c", belt="#50d4c8",
                 skin="#f2d3b6", hair="#20324a", front="side_swept", back="high_ponytail", trim="sash",
                 trim_color="#1f8f8a"),
    "oren": dict(build="tall", gi="#3e4a5a", forearm="#3e4a5a", glove="#dcb48e", pants="#2a3038", boots="#1a1e24",
                 belt="#c8b48a", skin="#dcb48e", hair="#b8b8b8", front="topknot", face="beard",
                 face_color="#dedede", trim="sash", trim_color="#c8b48a", weapon="staff", weapon_color="#6a4a2b"),
    "juno": dict(build="standard", gi="#f4ead2", glove="#c23a7e", pants="#7e1f52", boots="#3e0f28",
                 belt="#ff4f9a", skin="#8a5a3a", hair="#3a2016", front="curly", back="long"),
    "vex": dict(build="slim", gi="#2a2e36", forearm="#2a2e36", glove="#9aff4f", pants="#23262d", boots="#15171c",
                belt="#9aff4f", skin="#e0c0a0", hair="#b8682a", front="swept_back", gear="visor",
                gear_color="#9aff4f", trim="jacket", trim_color="#48505c"),
    "talia": dict(build="standard", gi="#2c6e49", forearm="#6a4a2e", glove="#6a4a2e", pants="#efe5cc",
                  boots="#4a3220", belt="#4f6bff", skin="#e8c2a0", hair="#7a3a1a", front="side_swept",
                  back="bun_low", trim="sash", trim_color="#6a4a2e"),
    "dorn": dict(build="heavy", gi="#4a3a30", sleeve="#7a5a40", glove="#2e2520", pants="#2e2a26", boots="#1a1612",
                 belt="#b8863f", skin="#7a5a40", hair="#2a1a12", front="bald", face="beard", gear="horns",
                 gear_color="#e8dcc0", trim="harness", trim_color="#b8863f"),
    "nyx": dict(build="slim", gi="#2a1848", forearm="#2a1848", glove="#8a78c8", pants="#140c24", boots="#0a0612",
                belt="#7a3fff", skin="#f0d0b8", hair="#3a2a6a", front="bob", back="long", gear="headband",
                gear_color="#c8c8d8", trim="sash", trim_color="#7a3fff"),
    "hiro": dict(build="tall", gi="#33363f", forearm="#33363f", glove="#7a1c1c", pants="#5a1e1e", boots="#141414",
                 belt="#ff3f3f", skin="#e8c8a8", hair="#cfd2d8", front="swept_back", trim="jacket",
                 trim_color="#c8c8c8"),
    "zara": dict(build="tall", gi="#0f3e6e", sleeve="#6a4028", glove="#1f7f6a", pants="#0b2a4a", boots="#07182a",
                 belt="#3fffd2", skin="#6a4028", hair="#c8502a", front="mohawk", back="high_ponytail",
                 trim="harness", trim_color="#3fffd2"),
    "quill": dict(build="slim", gi="#5a2c14", forearm="#2a1a10", glove="#2a1a10", pants="#2a1a10", boots="#120a06",
                  belt="#ffa53f", skin="#e0b088", hair="#d86a1c", front="side_swept", gear="headband",
                  gear_color="#2a1a10", trim="sash", trim_color="#ffa53f", weapon="blade", weapon_color="#dfe6ee"),
    "ember": dict(build="heavy", gi="#e8d8b8", glove="#ff7a1a", pants="#3a1a10", boots="#1e0e08", belt="#ff7a1a",
                  skin="#c08a60", hair="#6a1a10", front="curly"),
}

INK = "#16141c"


# --- colour helpers ----------------------------------------------------------------------------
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


def luminance(c):
    r, g, b = [v / 255.0 for v in hexc(c)[:3]]
    return 0.2126 * r + 0.7152 * g + 0.0722 * b


def with_alpha(c, a):
    return c[:7] + "%02x" % a


# --- canvas shapes -------------------------------------------------------------------------------
def arc(r, a0, a1, n=14, c=HEAD_C):
    """Points on a circle round `c` from angle a0 to a1 (degrees; 0 = face side, 90 = up)."""
    out = []
    for i in range(n + 1):
        a = math.radians(a0 + (a1 - a0) * i / n)
        out.append([round(c[0] + r * math.cos(a), 1), round(c[1] - r * math.sin(a), 1)])
    return out


def point(r, a, c=HEAD_C):
    a = math.radians(a)
    return [round(c[0] + r * math.cos(a), 1), round(c[1] - r * math.sin(a), 1)]


WHITE = "#ffffff"
EDGE = {"color": "#d0d0d0", "width": 2}


def poly(points, outline=True):
    s = {"type": "polygon", "fill": WHITE, "points": points}
    if outline:
        s["outline"] = EDGE
    return s


def circle(c, r):
    return {"type": "circle", "center": list(c), "radius": r, "fill": WHITE}


def head_sprite(shapes, h=128):
    return {"size": [128, h], "pivot": [HEAD_C[0] / 128.0, 1 - HEAD_C[1] / float(h)], "shapes": shapes}


# The hairline in profile, from the nape up behind the ear and forward along the brow (the eye,
# at about (90, 54), stays clear).
HAIRLINE = [[38, 98], [44, 80], [50, 62], [60, 50], [74, 44], [90, 41], [102, 37]]


def cap(r, a_front=38, a_back=232, hairline=HAIRLINE):
    """A hair cap: the outer arc from the brow over the top to the nape, closed by the hairline."""
    return arc(r, a_front, a_back) + hairline


HAIR_SPRITES = {
    "topknot": head_sprite([
        circle((54, 12), 12),
        poly(cap(46)),
        {"type": "roundedRect", "rect": [45, 21, 18, 7], "radius": 3, "fill": "#e6e6e6"}]),
    "side_swept": head_sprite([poly(cap(47)), poly([[84, 30], [104, 30], [120, 40], [116, 48], [100, 44],
                                                     [86, 44]])]),
    "curly": head_sprite([circle(p, 13) for p in arc(43, 34, 228, n=10)] + [poly(cap(44), outline=False)]),
    "bob": head_sprite([poly(arc(48, 36, 250) + [[22, 110], [46, 110], [46, 84], [52, 62], [62, 50], [76, 44],
                                                 [92, 40], [102, 36]])]),
    "shaved": head_sprite([poly(cap(44.5))]),
    "swept_back": head_sprite([poly(arc(47, 38, 196) + [[18, 76], [8, 72], [16, 66], [8, 58], [18, 56], [20, 88],
                                                        [30, 98]] + HAIRLINE)]),
    "mohawk": head_sprite([poly([point(62 if i % 2 == 0 else 50, a) for i, a in enumerate(range(56, 200, 12))]
                                + arc(40, 196, 58, n=8)),
                           poly(cap(43.5), outline=False)]),
    "bald": None,
}
BACK_SPRITES = {
    "long": head_sprite([poly(arc(48, 70, 200) + [[12, 150], [20, 200], [40, 216], [56, 200], [62, 150],
                                                  [66, 110], [86, 30]])], h=256),
    "high_ponytail": head_sprite([poly([[48, 18], [26, 8], [6, 22], [2, 62], [8, 110], [16, 140], [22, 104],
                                         [24, 70], [30, 44], [44, 32]]),
                                   {"type": "roundedRect", "rect": [32, 16, 18, 12], "radius": 4, "fill": "#e6e6e6"}],
                                  h=256),
    "bun_low": head_sprite([circle((22, 92), 16), {"type": "roundedRect", "rect": [30, 82, 8, 20], "radius": 3,
                                                   "fill": "#e6e6e6"}]),
    "none": None,
}
GEAR_SPRITES = {
    "headband": head_sprite([poly(arc(45, 34, 178, n=10) + arc(37, 174, 38, n=10), outline=False),
                             poly([[24, 54], [12, 62], [8, 78], [16, 72], [24, 64]], outline=False),
                             poly([[26, 58], [16, 80], [20, 90], [26, 78], [30, 64]], outline=False)]),
    "horns": head_sprite([
        poly([[90, 38], [80, 28], [90, 12], [104, 2], [100, 16], [96, 30]]),
        poly([[48, 28], [36, 36], [24, 22], [16, 4], [30, 12], [42, 22]])]),
    "visor": head_sprite([{"type": "roundedRect", "rect": [70, 44, 50, 16], "radius": 7, "fill": WHITE}]),
    "none": None,
}
FACE_SPRITES = {
    "beard": head_sprite([poly(arc(44.5, -6, -128, n=12) + [[46, 90], [58, 84], [72, 82], [86, 78], [98, 70],
                                                            [106, 64]])]),
    "none": None,
}


def trim_sprite(kind):
    # The torso canvas: 68 x 200 px (0.34 x 1 units), top = neck end, right = front.
    shapes = {
        "sash": [poly([[10, 50], [22, 40], [62, 150], [50, 162]], outline=False)],
        "jacket": [poly([[52, 20], [64, 40], [64, 150], [56, 170], [48, 150], [46, 40]], outline=False)],
        "harness": [poly([[14, 44], [24, 38], [58, 120], [50, 128]], outline=False),
                    poly([[50, 40], [60, 46], [28, 126], [18, 120]], outline=False)],
    }[kind]
    return {"size": [68, 200], "pivot": [0.5, 0], "shapes": shapes}


SPRITES = {}
for group, prefix in ((HAIR_SPRITES, "hair_"), (BACK_SPRITES, "hair_back_"), (GEAR_SPRITES, "gear_"),
                      (FACE_SPRITES, "face_")):
    for name, s in group.items():
        if s:
            SPRITES[prefix + name] = s
for kind in ("sash", "jacket", "harness"):
    SPRITES["trim_" + kind] = trim_sprite(kind)
SPRITES["weapon_blade"] = {"size": [220, 56], "pivot": [0.09, 0.5], "shapes": [
    {"type": "roundedRect", "rect": [0, 22, 40, 12], "radius": 6, "fill": "#6b4a2b"},
    {"type": "rect", "rect": [36, 12, 8, 32], "fill": "#b8a060"},
    {"type": "polygon", "fill": WHITE, "outline": {"color": "#9aa4b0", "width": 2},
     "points": [[44, 18], [196, 20], [218, 28], [196, 36], [44, 38]]}]}
# The aura: an upright oval that fades out well inside its canvas.
SPRITES["aura"] = {"size": [112, 160], "shapes": [
    {"type": "glow", "center": [56, 80], "radius": [54, 78], "color": "#ffffffff", "falloff": 1.6}]}


# --- attachments -----------------------------------------------------------------------------------
NOTHING = {"type": "disc", "radius": 0.001, "color": "#00000000"}


def head_region(sprite_name, build):
    b = BUILDS[build]
    s = SPRITES[sprite_name]
    k = b["head_r"] / (HEAD_PX / PX)
    w, h = s["size"][0] / PX * k, s["size"][1] / PX * k
    # The canvas's head centre on the head's centre; canvas up = along the head bone.
    return {"type": "region", "sprite": "Sprites/Fighters/" + sprite_name, "x": round(b["head_r"] - 0.01, 3),
            "y": 0.0, "rotation": -90, "width": round(w, 4), "height": round(h, 4)}


def trim_region(kind, build):
    b = BUILDS[build]
    w = b["torso_w"]
    length = b["torso"] + 0.06
    # The canvas spans the torso capsule: from its lower round end to its upper one.
    return {"type": "region", "sprite": "Sprites/Fighters/trim_" + kind, "x": round(-0.04 - w / 2, 4), "y": 0.0,
            "rotation": -90, "width": round(w, 4), "height": round(length + w, 4)}


def limb_sizes(build):
    b = BUILDS[build]
    k = b["limb"]
    return {"upper_arm_back": (b["uarm"], 0.19 * k), "lower_arm_back": (b["larm"], 0.17 * k),
            "thigh_back": (b["thigh"], 0.23 * k), "shin_back": (b["shin"], 0.19 * k),
            "upper_arm_front": (b["uarm"], 0.19 * k), "lower_arm_front": (b["larm"], 0.17 * k),
            "thigh_front": (b["thigh"], 0.23 * k), "shin_front": (b["shin"], 0.19 * k)}


def body_attachments(build, foot_len, foot_radius):
    """The attachments every skin of a build shares (limbs, torso, head, hands, feet)."""
    b = BUILDS[build]
    k = b["limb"]
    att = {}
    for slot, (length, width) in limb_sizes(build).items():
        att[slot] = {"limb": {"type": "capsule", "length": length, "width": round(width, 4)}}
    att["torso"] = {"torso": {"type": "capsule", "x": -0.04, "length": round(b["torso"] + 0.06, 4),
                              "width": b["torso_w"]}}
    att["head"] = {"head": {"type": "disc", "x": round(b["head_r"] - 0.01, 3), "radius": b["head_r"]}}
    att["eye"] = {"eye": {"type": "disc", "x": round(b["head_r"] + 0.04, 3), "y": round(-0.62 * b["head_r"], 3),
                          "radius": 0.032}}
    att["belt"] = {"belt": {"type": "capsule", "x": round(-b["torso_w"] / 2, 4), "y": 0.04,
                            "length": b["torso_w"], "width": 0.09}}
    for s in ("fist_front", "fist_back"):
        att[s] = {"fist": {"type": "disc", "radius": round(0.1 * max(1.0, k * 0.9), 3)}}
    for s in ("foot_front", "foot_back"):
        att[s] = {"foot": {"type": "capsule", "x": -0.02, "length": foot_len + 0.02, "width": foot_radius * 2}}
    return att


def weapon_attachment(kind):
    if kind == "staff":
        return {"type": "capsule", "x": -0.6, "length": 1.6, "width": 0.08}
    if kind == "blade":
        # The grip (the sprite's pivot) sits in the fist; the blade runs along the forearm.
        return {"type": "region", "sprite": "Sprites/Fighters/weapon_blade", "x": 0.0, "y": 0.0, "rotation": 0,
                "width": 1.1, "height": 0.28}
    return NOTHING


def look_parts(key, build):
    """Slot -> attachment of this fighter's hair, headgear, face, trim and weapon."""
    look = LOOKS[key]
    front, back = look.get("front", "bald"), look.get("back", "none")
    gear, face, trim = look.get("gear", "none"), look.get("face", "none"), look.get("trim", "none")
    return {
        "hair": HAIR_SPRITES[front] and head_region("hair_" + front, build) or NOTHING,
        "hair_back": BACK_SPRITES[back] and head_region("hair_back_" + back, build) or NOTHING,
        "headgear": GEAR_SPRITES[gear] and head_region("gear_" + gear, build) or NOTHING,
        "face": FACE_SPRITES[face] and head_region("face_" + face, build) or NOTHING,
        "trim": trim_region(trim, build) if trim != "none" else NOTHING,
        "weapon": weapon_attachment(look.get("weapon", "none")),
    }


def roles(key, level_index, ki, ki2):
    """Colour per role for one power level. Transformations keep the design and add ki: the
    belt and gloves take the ki colour, the hair a hint of it, and at the last level the eyes."""
    look = LOOKS[key]
    skin = look["skin"]
    gi = look["gi"]
    sleeve = look.get("sleeve", gi)
    forearm = look.get("forearm", skin)
    glove = look.get("glove", forearm)
    pants = look["pants"]
    shin = look.get("shin", pants)
    hair = look["hair"]
    belt = look["belt"]
    eye = "#16161c"
    if level_index >= 1:
        hair = mix(hair, ki, 0.12 if level_index == 1 else 0.22)
        belt = mix(belt, ki2, 0.5)
        glove = mix(glove, ki, 0.35 * level_index)
    if level_index >= 2:
        eye = ki2
    r = {
        "gi": gi, "sleeve": sleeve, "sleeve_back": shade(sleeve, 0.78),
        "forearm": forearm, "forearm_back": shade(forearm, 0.8),
        "glove": glove, "glove_back": shade(glove, 0.8),
        "skin": skin, "pants": pants, "pants_back": shade(pants, 0.75), "shin": shin, "shin_back": shade(shin, 0.75),
        "boots": look["boots"], "boots_back": shade(look["boots"], 0.75),
        "belt": belt, "hair": hair, "eye": eye,
        "face": look.get("face_color", hair if level_index == 0 else look["hair"]),
        "gear": look.get("gear_color", "#ffffff"), "weapon": look.get("weapon_color", "#ffffff"),
        "trim": look.get("trim_color", "#ffffff"),
        "aura": with_alpha(ki, [0xaa, 0xc8, 0xe0][min(level_index, 2)]),
    }
    return r


def outline(key, level_index, ki, ki2):
    """Ink round every part; a ki-coloured rim round the figure for dark designs and for every
    transformation, so a dark fighter reads on a night stage and a powered-up one shows it."""
    look = LOOKS[key]
    body = [look["gi"], look["pants"], look.get("sleeve", look["gi"])]
    dark = sum(luminance(c) for c in body) / len(body) < 0.16
    out = {"ink": INK, "inkWidth": 0.022}
    if level_index == 0 and dark:
        out.update(rim=with_alpha(mix(ki, "#ffffff", 0.3), 0xb0), rimWidth=0.026)
    elif level_index == 1:
        out.update(rim=with_alpha(ki, 0xc0), rimWidth=0.03)
    elif level_index >= 2:
        out.update(rim=with_alpha(mix(ki, ki2, 0.5), 0xe0), rimWidth=0.04)
    return out
