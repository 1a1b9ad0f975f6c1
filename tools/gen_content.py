#!/usr/bin/env python3
"""Writes the roster, tables, start-scene content and power levels under assets/.

The JSON it writes is committed; rerun after changing the tables below. Template references
(skill prefabs, effects, sound clips, animation bodies) stay empty until their templates exist;
the ki families' references come from make_skills.py.
"""
import json
import os
import sys

ROOT = os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "assets")

GOLD, DIAMOND, ADS, WIN, REAL_MONEY, CASINO = range(6)
COMMON, RARE, EPIC, LEGENDARY = range(4)
R_GOLD, R_DIAMOND, R_CHARACTER = 0, 1, 2

# id, name, rarity, price type, price, archetype, base hp, base damage, colours (ki, ki2, ghost)
ROSTER = [
    (0, "Kai", COMMON, GOLD, 0, "beam", 1000, 60, "#3fa9ff", "#bfe6ff", "#3fa9ff80"),
    (1, "Ryn", COMMON, GOLD, 0, "rusher", 950, 55, "#ff6a3f", "#ffd0a0", "#ff6a3f80"),
    (2, "Tavo", COMMON, GOLD, 0, "storm", 1050, 58, "#ffd23f", "#fff4b0", "#ffd23f80"),
    (3, "Mira", COMMON, ADS, 2, "mirror", 980, 62, "#c77dff", "#ecd4ff", "#c77dff80"),
    (4, "Brakk", COMMON, GOLD, 0, "grappler", 1150, 57, "#8bd450", "#dcf5c4", "#8bd45080"),
    (5, "Sela", RARE, GOLD, 5000, "phantom", 1020, 66, "#50d4c8", "#c8f5f0", "#50d4c880"),
    (6, "Oren", RARE, ADS, 5, "blade", 1000, 70, "#e0e0e0", "#ffffff", "#e0e0e080"),
    (7, "Juno", RARE, GOLD, 12000, "sphere", 1080, 68, "#ff4f9a", "#ffc4de", "#ff4f9a80"),
    (8, "Vex", RARE, GOLD, 20000, "marksman_a", 990, 72, "#9aff4f", "#e4ffc8", "#9aff4f80"),
    (9, "Talia", EPIC, DIAMOND, 150, "marksman_b", 1040, 75, "#4f6bff", "#c8d0ff", "#4f6bff80"),
    (10, "Dorn", EPIC, DIAMOND, 300, "grappler", 1250, 74, "#b8863f", "#f0dcb8", "#b8863f80"),
    (11, "Nyx", EPIC, REAL_MONEY, 1, "phantom", 1100, 80, "#7a3fff", "#d8c8ff", "#7a3fff80"),
    (12, "Hiro", LEGENDARY, REAL_MONEY, 2, "beam", 1200, 84, "#ff3f3f", "#ffc0c0", "#ff3f3f80"),
    (13, "Zara", LEGENDARY, REAL_MONEY, 3, "sphere", 1180, 86, "#3fffd2", "#c0fff0", "#3fffd280"),
    (14, "Quill", EPIC, CASINO, 10, "blade", 1120, 82, "#ffa53f", "#ffe2c0", "#ffa53f80"),
    (15, "Ember", LEGENDARY, CASINO, 30, "storm", 1260, 88, "#ff7a1a", "#ffd6b0", "#ff7a1a80"),
]

# Every slot the states and skills use; DASH_ATK and SUPER_ATK_1 are reached through animation
# events and are authored for every level too.
HIT_SLOTS = {
    "ATK_COMBO_1": 1, "ATK_COMBO_2": 2, "ATK_COMBO_3": 3, "ATK_COMBO_4": 4, "NORMAL_MOVE": 5,
    "ULTIMATE_MOVE_0": 6, "SUPER_ATK_1": 7, "SUPER_ATK_2": 8, "SUPER_ATK_PUSH": 9, "DASH_ATK": 10,
    "COUNTER": 11, "COUNTER_ATK": 12, "ULTIMATE_MOVE_1": 13, "ULTIMATE_MOVE_2": 14, "ULTIMATE_MOVE_LOSE": 15,
}
NORMAL, HARD, BROKEN = 0, 1, 2
HORIZONTAL, VERTICAL, NONE_DIR = 0, 1, 2

# Ultimate kind per archetype (KiWave 0, Nova 1, Trap 2).
ULTIMATE_KIND = {"beam": 0, "sphere": 1, "storm": 1, "rusher": 2, "grappler": 2, "phantom": 2,
                 "blade": 2, "mirror": 2, "marksman_a": 0, "marksman_b": 1}


def slug(name):
    return name.lower()


# Hit effects of the slots that skill objects deliver.
SKILL_HIT_FX = {"NORMAL_MOVE": "Effects/hit_spark_small", "ULTIMATE_MOVE_1": "Effects/hit_spark_small",
                "ULTIMATE_MOVE_0": "Effects/hit_spark_big", "ULTIMATE_MOVE_2": "Effects/hit_spark_big"}

# Melee and counter hits: a spark sized by the blow (make_effects.py draws the three sizes).
MELEE_HIT_FX = {"ATK_COMBO_1": "small", "ATK_COMBO_2": "small", "ATK_COMBO_3": "medium", "ATK_COMBO_4": "big",
                "COUNTER_ATK": "medium", "COUNTER": "big", "DASH_ATK": "medium", "SUPER_ATK_1": "medium",
                "SUPER_ATK_PUSH": "small", "SUPER_ATK_2": "big", "ULTIMATE_MOVE_LOSE": "big"}


def hit_fx(slot):
    if slot in MELEE_HIT_FX:
        return "Effects/hit_spark_" + MELEE_HIT_FX[slot]
    return SKILL_HIT_FX.get(slot, "")


def hit(slot, kind, direction, dame, push, friction, stun, move, sound, counter=False, breaks=False, slow=False):
    return {"index": HIT_SLOTS[slot], "hitType": kind, "hitDirection": direction, "dame": dame,
            "hitFx": hit_fx(slot),
            "hitSound": sound, "pushVector": list(push), "friction": friction, "stunTime": stun, "moveTime": move,
            "canCounter": counter, "canBreakBlock": breaks, "showSlowMotion": slow}


def hit_list(base, level):
    d = lambda f: int(round(base * f * (1 + 0.2 * level)))
    return [
        hit("ATK_COMBO_1", NORMAL, HORIZONTAL, d(0.8), (40, 0), 6, 0.35, 0.1, 8, counter=True),
        hit("ATK_COMBO_2", NORMAL, HORIZONTAL, d(0.9), (45, 0), 6, 0.35, 0.1, 9, counter=True),
        hit("ATK_COMBO_3", NORMAL, HORIZONTAL, d(1.0), (55, 10), 6, 0.4, 0.12, 9, counter=True),
        hit("ATK_COMBO_4", HARD, HORIZONTAL, d(1.4), (180, 120), 4, 0.6, 0.25, 11, counter=True, slow=True),
        hit("NORMAL_MOVE", NORMAL, HORIZONTAL, d(0.7), (60, 0), 6, 0.3, 0.1, 12),
        hit("ULTIMATE_MOVE_0", HARD, HORIZONTAL, d(3.0), (260, 200), 3, 0.8, 0.35, 22, breaks=True, slow=True),
        hit("SUPER_ATK_1", NORMAL, HORIZONTAL, d(1.2), (80, 20), 5, 0.4, 0.15, 20),
        hit("SUPER_ATK_2", HARD, HORIZONTAL, d(2.0), (220, 160), 3, 0.7, 0.3, 21, breaks=True, slow=True),
        hit("SUPER_ATK_PUSH", NORMAL, HORIZONTAL, d(0.8), (90, 0), 5, 0.35, 0.12, 20),
        hit("DASH_ATK", NORMAL, HORIZONTAL, d(1.1), (100, 40), 5, 0.4, 0.15, 19),
        hit("COUNTER", HARD, HORIZONTAL, d(1.6), (200, 150), 3, 0.6, 0.3, 12, breaks=True),
        hit("COUNTER_ATK", NORMAL, HORIZONTAL, d(1.0), (70, 20), 5, 0.35, 0.12, 11),
        hit("ULTIMATE_MOVE_1", NORMAL, VERTICAL, d(0.6), (20, 10), 8, 0.3, 0.08, 21),
        hit("ULTIMATE_MOVE_2", BROKEN, HORIZONTAL, d(1.8), (300, 60), 2, 1.2, 0.4, 22, breaks=True),
        hit("ULTIMATE_MOVE_LOSE", HARD, NONE_DIR, d(1.5), (240, 180), 3, 0.8, 0.3, 22),
    ]


def spawn(t, x=0.0, y=0.0, auto=True, delay=None):
    p = {"prefab": "", "timeCreate": t, "offset": [x, y, 0], "isAutoDestroy": auto}
    if delay is not None:
        p["startDelay"] = delay
    return p


SOUND_NAMES = ["TELEPORT", "KI_CHARGE_START", "KI_CHARGE_LOOP", "JUMP", "ATK_1", "ATK_2", "ATK_3", "HIT_1", "HIT_2",
               "HIT_3", "HIT_4", "HIT_5", "NORMAL_SKILL", "FINAL_SKILL_CHARGE", "FINAL_SKILL_LAUNCH", "TRANSFORM",
               "COUNTER", "GROUND_SMASH", "DASH", "HIT_START_SKILL", "HIT_SKILL", "HIT_SKILL_FINAL"]


def sound_list():
    # One entry per fighter sound slot, each with the shared recipe of make_effects.py.
    vol = {3: 0.5, 14: 0.8, 15: 0.9}
    return [{"soundIndex": i, "clip": "Sounds/Fighter/" + SOUND_NAMES[i - 1], "volume": vol.get(i, 0.7),
             "pitch": 1.0, "isLoop": i == 3} for i in range(1, 23)]


def body_attachments():
    path = os.path.join(os.path.dirname(__file__), "..", "assets", "Bodies", "attachments.json")
    with open(path) as f:
        return json.load(f)["attachmentConfigs"]


def level(fid, name, archetype, hp, dmg, colours, lv):
    ki, ki2, ghost = colours
    scale = (1.0, 1.25, 1.5)[lv]
    kind = ULTIMATE_KIND[archetype]
    data = base_level(fid, name, archetype, hp, dmg, colours, lv, scale, kind)
    apply_skills(data, slug(name), archetype, lv)
    return data


def apply_skills(data, s, archetype, lv):
    """Fills the skill template references of the families that make_skills.py writes."""
    from make_skills import level_skills
    plan = level_skills(s, archetype, lv)
    normal = data["normalMoveData"]
    normal["projectile"], normal["particleFx"] = plan["normal"]
    if "super" in plan:
        data["superMoveData"]["Projectiles"] = plan["super"]
    if "counter" in plan:
        data["counterStateData"]["projectile"] = plan["counter"]
    if "ultimate" in plan:
        projectiles, kind = plan["ultimate"]
        data["ultimateMoveData"]["projectiles"] = projectiles
        data["ultimateMoveData"]["SkillType"] = kind
    for slot, fx in plan.get("hit_fx", {}).items():
        for h in data["hitDataList"]:
            if h["index"] == HIT_SLOTS[slot]:
                h["hitFx"] = fx
    # The carried strikes start from their own pose rather than the beam's, and some keep the
    # opponent they break within reach.
    if "skill_animation" in plan:
        data["ultimateMoveData"]["SkillAnimation"] = plan["skill_animation"]
    for slot, push in plan.get("hit_push", {}).items():
        for h in data["hitDataList"]:
            if h["index"] == HIT_SLOTS[slot]:
                h["pushVector"] = list(push)


def base_level(fid, name, archetype, hp, dmg, colours, lv, scale, kind):
    ki, ki2, ghost = colours
    return {
        "type": "CharacterInfo",
        "fighterName": name if lv == 0 else f"{name} {'II' if lv == 1 else 'III'}",
        "isFemale": fid in (3, 5, 7, 9, 11, 13),
        "isWeaponts": archetype == "blade",
        # The body template of this level and the shared attachment list (the skin picks shapes).
        "animatorController": f"Bodies/{slug(name)}_{lv}",
        "attachmentConfigs": body_attachments(),
        "maxHP": int(round(hp * scale)),
        "def": 10 + 5 * lv,
        "maxKI": 100.0 + 50.0 * lv,
        "moveSpd": [32.0 + 2 * lv + (4 if archetype == "rusher" else 0), 0.0],
        "kiColor": ki,
        "kiColor2": ki2,
        "ghostColor": ghost,
        "normalMoveData": {"projectile": spawn(0.25, 2.0, 1.5), "particleFx": spawn(0.2, 2.0, 1.5),
                           "endTime": 0.6, "kiCost": 10.0},
        "ultimateMoveData": {
            "SkillType": kind,
            "SkillAnimation": "ultimate_skill_start",
            "projectiles": [spawn(0.6, 2.5, 1.5)] + ([spawn(1.4, 2.5, 1.5)] if lv == 2 else []),
            "prepareFx": [spawn(0.0, 0, 1.0)],
            "auraFx": [spawn(0.0, 0, 0)],
            "endTime": 3.0 + 0.5 * lv,
            "chargeEnergyTime": 1.0,
            "pushSpeed": 20.0,
            "kiCost": 100.0,
        },
        "superMoveData": {"Projectiles": [spawn(0.3, 1.5, 1.0)], "PrepareFx": [spawn(0.0, 0, 1.0)], "EndTime": 1.2},
        "chargeEnergyData": {"recoverySpd": 25.0 + 5 * lv, "waitTime": 0.3, "tranformTime": 2.0},
        "atkData": [
            {"spdMax": 40.0, "atkSound": 5, "friction": 8.0, "moveTime": 0.1, "endTime": 0.35, "changeTime": 0.25},
            {"spdMax": 45.0, "atkSound": 6, "friction": 8.0, "moveTime": 0.1, "endTime": 0.35, "changeTime": 0.25},
            {"spdMax": 50.0, "atkSound": 7, "friction": 8.0, "moveTime": 0.12, "endTime": 0.4, "changeTime": 0.3},
            {"spdMax": 60.0, "atkSound": 7, "friction": 6.0, "moveTime": 0.15, "endTime": 0.55, "changeTime": 0.45},
        ],
        "counterStateData": {"spd": 60.0, "moveTime": 0.15, "friction": 6.0, "endTime": 0.6, "counterTime": 0.4,
                             "projectile": [], "particleFx": [spawn(0.0, 0, 1.0)]},
        "teleportStateData": {"waitTime": 0.15, "changeTime": 0.3, "endTime": 0.5, "kiCost": 10.0},
        "dashStateData": {"endTime": 0.4, "speed": 160.0},
        "hitDataList": hit_list(dmg / 4.0, lv),
        "soundData": sound_list(),
        "TotalDamage": int(round(dmg * scale)),
        "ComboAtkAnim": ["basic_attack_01", "basic_attack_02", "basic_attack_03", "basic_attack_04"],
    }


# The store's packs ("Config/IAPPackages"): id suffix after "com.velmorin." ("1st" is the
# first-purchase offer, not a store product), type, title, description, USD price, icon, rewards.
CONSUMABLE, NON_CONSUMABLE = 0, 1
PACKS = [
    ("universalpack", NON_CONSUMABLE, "Universal Pack", "Every fighter of the roster, now and to come.", 19.99,
     "icon_pack", [("universalpack", 1)]),
    ("starterpack", NON_CONSUMABLE, "Starter Pack", "Nyx the phantom joins your team, and the ads are gone for good.",
     1.99, "icon_pack", [("character", 11), ("removeads", 1)]),
    ("warriorpack", NON_CONSUMABLE, "Warrior Pack", "Two seasoned fighters: Talia the marksman and Dorn the grappler.",
     4.99, "icon_pack", [("character", 9), ("character", 10)]),
    ("villainpack", NON_CONSUMABLE, "Villain Pack", "Hiro and Vex, the rivals every story needs.", 6.99, "icon_pack",
     [("character", 12), ("character", 8)]),
    ("superformpack", NON_CONSUMABLE, "Super Form Pack", "Zara and Juno, masters of the ki sphere.", 7.99, "icon_pack",
     [("character", 13), ("character", 7)]),
    ("zenmodepack", NON_CONSUMABLE, "Zen Mode Pack", "Nyx, Hiro and Zara: the three legends of the store.", 9.99,
     "icon_pack", [("character", 11), ("character", 12), ("character", 13)]),
    ("mediumpack", NON_CONSUMABLE, "Heroic Pack", "Sela, Oren and Talia for a stronger line-up.", 5.99, "icon_pack",
     [("character", 5), ("character", 6), ("character", 9)]),
    ("singlefighter", CONSUMABLE, "Store Fighter", "Unlock the fighter you picked.", 0.99, "icon_fighter",
     [("singlefighter", 1)]),
    ("singlefighter2", CONSUMABLE, "Rare Store Fighter", "Unlock the fighter you picked.", 1.99, "icon_fighter",
     [("singlefighter", 1)]),
    ("singlefighter3", CONSUMABLE, "Legendary Store Fighter", "Unlock the fighter you picked.", 2.99, "icon_fighter",
     [("singlefighter", 1)]),
    ("removeads", NON_CONSUMABLE, "Remove Ads", "Remove annoying ads! Banners and breaks between battles stop for good.",
     2.99, "icon_noads", [("removeads", 1)]),
    ("boosterpack", NON_CONSUMABLE, "Booster Pack", "Power, HP and KI boosters in every battle, for good.", 4.99,
     "icon_booster", [("boosterpack", 1)]),
    ("x2gold", NON_CONSUMABLE, "X2 Gold", "Permanent x2 gold reward!", 3.99, "gold_3", [("doublegold", 1)]),
    ("x2diamond", NON_CONSUMABLE, "X2 Diamond", "Permanent x2 diamond reward!", 4.99, "diamond_3",
     [("doublediamond", 1)]),
    ("goldpack1", CONSUMABLE, "Pouch of Gold", "1,000 gold for fighters and spins.", 0.99, "gold_1", [("gold", 1000)]),
    ("goldpack2", CONSUMABLE, "Sack of Gold", "3,000 gold for fighters and spins.", 2.99, "gold_2", [("gold", 3000)]),
    ("goldpack3", CONSUMABLE, "Chest of Gold", "8,000 gold for fighters and spins.", 6.99, "gold_3", [("gold", 8000)]),
    ("diamondpack1", CONSUMABLE, "Handful of Diamonds", "50 diamonds for rare fighters and wheel spins.", 0.99,
     "diamond_1", [("diamond", 50)]),
    ("diamondpack2", CONSUMABLE, "Pile of Diamonds", "150 diamonds for rare fighters and wheel spins.", 2.99,
     "diamond_2", [("diamond", 150)]),
    ("diamondpack3", CONSUMABLE, "Vault of Diamonds", "400 diamonds for rare fighters and wheel spins.", 6.99,
     "diamond_3", [("diamond", 400)]),
    ("1st", NON_CONSUMABLE, "First Purchase Bonus", "Buy any pack once and claim fantastic rewards!", 0, "icon_pack",
     [("diamond", 100), ("character", 3)]),
]


def pack(suffix, ptype, title, description, price, icon, rewards):
    return {"Identifier": suffix if suffix == "1st" else "com.velmorin." + suffix, "Icon": "Sprites/UI/" + icon,
            "Type": ptype, "Title": title, "Description": description, "Price": price, "Currency": "USD",
            "Rewards": [{"Name": n, "Amount": a} for n, a in rewards]}


def table(kind, records):
    return {"type": kind, "primaryKeyName": "id", "records": records}


def reward(t, amount):
    return {"_Type": t, "_Amount": amount}


def main():
    out = {}
    fighters = []
    for fid, name, rarity, ptype, price, arch, hp, dmg, ki, ki2, ghost in ROSTER:
        s = slug(name)
        names = [f"{s}_{lv}" for lv in range(3)]
        fighters.append({"id": fid, "rarity": rarity, "name": name, "avatar": f"Sprites/Avatar/{s}",
                         "avatar_full": f"Sprites/AvatarFull/{s}", "level_data": ",".join(names),
                         "ai_level": 1 + fid % 9, "unlock_price": price, "price_type": ptype})
        for lv, n in enumerate(names):
            out[f"CharacterInfo/{n}"] = level(fid, name, arch, hp, dmg, (ki, ki2, ghost), lv)
    out["DataTable/ConfigFighter"] = table("ConfigFighter", fighters)

    out["DataTable/ConfigBattleMap"] = table("ConfigBattleMap", [
        {"id": 0, "name": "Dawn Cliffs", "prefab": "cliffs"},
        {"id": 1, "name": "Ember Valley", "prefab": "valley"},
        {"id": 2, "name": "Sky Temple", "prefab": "temple"},
        {"id": 3, "name": "Night Harbor", "prefab": "harbor"},
    ])

    # Computer opponent rows, three per difficulty. Harder rows act sooner, press more and stop
    # less; every row splits its melee plans between combos, strong attacks and counters, and
    # throws ki, charges and fires ultimates from range. Distances: the fighters stop 20 apart.
    AI_LEVELS = {
        # diff: (melee, combo, strong, counter_block, stop_atk, ki, ultimate, charge, transform, action, think)
        0: (28, 78, 8, 10, 80, 12, 5, 30, 10, 1.7, 1.5),
        1: (50, 66, 17, 25, 40, 25, 18, 40, 40, 0.75, 0.7),
        2: (60, 60, 22, 35, 25, 30, 24, 45, 60, 0.5, 0.5),
    }
    ai = []
    for diff in range(3):
        melee, combo, strong, cblock, stop, ki, ult, charge, transform, act, think = AI_LEVELS[diff]
        for step in range(3):
            k = diff * 3 + step
            v = step - 1  # -1, 0, +1: small differences between the rows of one difficulty
            ai.append({
                "id": k + 1, "diffcult": diff,
                "melee_range": 22.0, "defend_move_range": 40.0, "strong_atk_range": 60.0,
                "defend_rate": 10 + 5 * k, "counter_atk_rate": 5 + 4 * k, "counter_strong_atk_rate": 5 + 3 * k,
                "counter_counter_rate": 3 * k, "counter_block_rate": cblock + 3 * v, "block_counter_rate": 5 + 4 * k,
                "melee_rate": melee + 3 * v, "atk_combo_rate": combo + 3 * v, "atk_strong_rate": strong,
                "counter_tate": 5 + 4 * k, "stop_atk_rate": stop - 3 * v, "dash_counter_rate": 5 + 3 * k,
                "dash_atk_combo_rate": 20 + 5 * k, "dash_atk_strong_rate": 10 + 4 * k,
                "dash_atk_counter_rate": 5 + 3 * k, "normal_skill_rate": ki + 2 * v, "super_skill_rate": ult + 2 * v,
                "charge_rate": charge, "transorm_rate": transform,
                "action_delay": round(act - 0.05 * v, 2), "think_delay": round(think - 0.05 * v, 2),
            })
    out["DataTable/ConfigAI"] = table("ConfigAI", ai)

    # The game counts: 1 versus battles launched, 2 tournament battles launched, 4 wheel spins (ten
    # for a ten-spin), 5 daily missions claimed; nothing counts id 3. The texts say just that.
    out["DataTable/ConfigDailyMission"] = table("ConfigDailyMission", [
        {"id": 1, "desciption": "Play 3 Versus battles", "target": 3, "reward_info": reward(R_GOLD, 300)},
        {"id": 2, "desciption": "Play 2 Tournament battles", "target": 2, "reward_info": reward(R_GOLD, 200)},
        {"id": 4, "desciption": "Spin the Lucky Wheel once", "target": 1, "reward_info": reward(R_DIAMOND, 5)},
        {"id": 5, "desciption": "Complete 3 daily missions", "target": 3, "reward_info": reward(R_DIAMOND, 10)},
    ])

    # Story: 5 map sections of 6 missions, a boss closing each section.
    enemies = [(1, 4), (3, 1), (4, 6), (1, 3), (6, 4), (5, 7),
               (3, 6), (7, 1), (8, 4), (6, 5), (7, 8), (9, 10),
               (5, 8), (10, 3), (9, 6), (8, 11), (10, 7), (12, 11),
               (11, 9), (13, 6), (12, 8), (14, 10), (13, 11), (15, 12),
               (14, 9), (12, 13), (15, 10), (11, 14), (13, 15), (15, 12)]
    # Fighters at three milestones; the story win screen grants one before mission 10 at once and
    # the later ones for a rewarded video.
    fighter_rewards = {9: 5, 19: 8, 29: 9}
    missions = []
    for i in range(30):
        boss = i % 6 == 5
        if i in fighter_rewards:
            rw = reward(R_CHARACTER, fighter_rewards[i])
        elif boss or i % 4 == 3:
            rw = reward(R_DIAMOND, 10 + 2 * (i // 6))
        else:
            rw = reward(R_GOLD, 150 + 25 * i)
        missions.append({"IsBoss": boss, "CharacterIds": list(enemies[i]), "MapId": (i // 6) % 4, "Reward": rw,
                         "AILevel": 1 + min(8, i // 4), "WaitTime": 0, "DiamondRequire": 0,
                         "HPScale": round(0.6 + 0.05 * i, 2), "DamageScale": round(0.5 + 0.04 * i, 2),
                         "MissionID": i})
    out["Config/ConfigStoryMode"] = {"type": "ConfigStoryMode", "Data": missions}

    origin = [reward(R_GOLD, 200), reward(R_DIAMOND, 5), reward(R_GOLD, 400), reward(R_GOLD, 500),
              reward(R_DIAMOND, 10), reward(R_GOLD, 800), reward(R_CHARACTER, 6),
              reward(R_GOLD, 1000), reward(R_DIAMOND, 15), reward(R_GOLD, 1200), reward(R_GOLD, 1500),
              reward(R_DIAMOND, 20), reward(R_GOLD, 2000), reward(R_CHARACTER, 10)]
    alternative = [dict(r) for r in origin]
    alternative[6] = reward(R_DIAMOND, 30)
    alternative[13] = reward(R_DIAMOND, 60)
    out["Config/ConfigDailyReward"] = {"type": "ConfigDailyReward", "OriginReward": origin,
                                       "AlternativeReward": alternative}

    out["Config/ConfigGameMode"] = {"type": "ConfigGameMode", "Modes": [
        {"Description": "Two against two: pick your team and beat the computer's.",
         "Rewards": [reward(R_GOLD, 100), reward(R_GOLD, 200), reward(R_GOLD, 350)]},
        {"Description": "Sixteen teams, four rounds: win them all to take the cup.",
         "Rewards": [reward(R_DIAMOND, 10), reward(R_DIAMOND, 20), reward(R_DIAMOND, 35)]},
        {"Description": "Wave after wave: how many teams can you beat?",
         "Rewards": [reward(R_GOLD, 300), reward(R_GOLD, 600), reward(R_GOLD, 1000)]},
        {"Description": "Practise moves and combos against a partner who never tires.",
         "Rewards": [reward(R_GOLD, 20), reward(R_GOLD, 40), reward(R_GOLD, 60)]},
        {"Description": "Follow the story across five lands.",
         "Rewards": [reward(R_GOLD, 0), reward(R_GOLD, 0), reward(R_GOLD, 0)]},
    ]}

    out["Config/IAPPackages"] = {"type": "IAPPackages", "Data": [pack(*p) for p in PACKS]}

    out["Config/GlobalInfo"] = {
        "type": "GlobalInfo",
        "GreyMaterial": "Materials/Grey",
        "RewardIcon": ["Sprites/UI/icon_gold", "Sprites/UI/icon_diamond", "Sprites/UI/icon_fighter", "Sprites/UI/icon_ads",
                       "Sprites/UI/Menus/icon_cup", "Sprites/UI/Menus/icon_wheel"],
        "TournamentWinColor": "#ffd23f",
        "TournamentLoseColor": "#7a7a7a",
        "TournamentNodeStatus": ["Sprites/Tournament/node_open", "Sprites/Tournament/node_won",
                                 "Sprites/Tournament/node_lost"],
        "HeroBackgroundColor": ["#4a90d9", "#d9a94a", "#9b59d9", "#4ad98a", "#d94a6a"],
    }

    for path, data in out.items():
        fp = os.path.join(ROOT, path + ".json")
        os.makedirs(os.path.dirname(fp), exist_ok=True)
        with open(fp, "w", encoding="utf-8") as f:
            json.dump(data, f, indent=1, ensure_ascii=False)
            f.write("\n")
    print(f"wrote {len(out)} assets under {os.path.normpath(ROOT)}", file=sys.stderr)


if __name__ == "__main__":
    main()
