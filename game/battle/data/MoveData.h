// The move-data records of a power level: timings, speeds, costs and spawn lists of each state.
#pragma once
#include <string>
#include <vector>

#include "battle/data/SpawnRecords.h"
#include "foundation/data/RecordIO.h"
#include "foundation/sound/SoundIndex.h"

// Groups the tuning values of a fighter's moves into one plain record per state, which
// CharacterInfo holds as members and reads as nested objects. The records have no logic: each
// Serialize passes its fields to the archive under fixed keys, and the same template serves any
// archive type. Numbers start at zero and lists empty, so a field that is not filled in means no
// time, speed or cost.
struct NormalMoveData {
    Projectile projectile;
    ParticleEffect particleFx;
    float endTime = 0;
    float kiCost = 0;
    template <class Ar>
    void Serialize(Ar& ar) {
        ar("projectile", projectile);
        ar("particleFx", particleFx);
        ar("endTime", endTime);
        ar("kiCost", kiCost);
    }
};

// The only record here with a kind of its own; the kind and the start animation have usable
// defaults, KiWave and "ultimate_skill_start".
struct UltimateMoveData {
    enum class UltimateSKillType { KiWave = 0, Nova = 1, Trap = 2 };
    UltimateSKillType SkillType = UltimateSKillType::KiWave;
    std::string SkillAnimation = "ultimate_skill_start";
    std::vector<Projectile> projectiles;
    std::vector<ParticleEffect> prepareFx;
    std::vector<ParticleEffect> auraFx;
    float endTime = 0;
    float chargeEnergyTime = 0;
    float pushSpeed = 0;
    float kiCost = 0;
    template <class Ar>
    void Serialize(Ar& ar) {
        ar("SkillType", SkillType);
        ar("SkillAnimation", SkillAnimation);
        ar("projectiles", projectiles);
        ar("prepareFx", prepareFx);
        ar("auraFx", auraFx);
        ar("endTime", endTime);
        ar("chargeEnergyTime", chargeEnergyTime);
        ar("pushSpeed", pushSpeed);
        ar("kiCost", kiCost);
    }
};
// Has to stand outside the struct because the enum is nested in it. It may follow Serialize, since
// that template is instantiated only where it is used.
template <> struct record::EnumRange<UltimateMoveData::UltimateSKillType> { static constexpr int min = 0, max = 2; };

struct SuperMoveData {
    std::vector<Projectile> Projectiles;
    std::vector<ParticleEffect> PrepareFx;
    float EndTime = 0;
    template <class Ar>
    void Serialize(Ar& ar) {
        // The keys here begin with capitals, unlike those of the ultimate move, and each has to
        // match its content exactly.
        ar("Projectiles", Projectiles);
        ar("PrepareFx", PrepareFx);
        ar("EndTime", EndTime);
    }
};

struct ChargeEnergyData {
    float recoverySpd = 0;
    float waitTime = 0;
    float tranformTime = 0;
    template <class Ar>
    void Serialize(Ar& ar) {
        ar("recoverySpd", recoverySpd);
        ar("waitTime", waitTime);
        // The key is spelled like the member; correcting the spelling in the key alone would no
        // longer match content written with it.
        ar("tranformTime", tranformTime);
    }
};

// CharacterInfo keeps a list of these, where the other states have a single record, so each attack
// step can have its own timing and sound.
struct AtkStateData {
    float spdMax = 0;
    SoundIndex atkSound = SoundIndex::None;
    float friction = 0;
    float moveTime = 0;
    float endTime = 0;
    float changeTime = 0;
    template <class Ar>
    void Serialize(Ar& ar) {
        ar("spdMax", spdMax);
        ar("atkSound", atkSound);
        ar("friction", friction);
        ar("moveTime", moveTime);
        ar("endTime", endTime);
        ar("changeTime", changeTime);
    }
};

struct CounterStateData {
    float spd = 0;
    float moveTime = 0;
    float friction = 0;
    float endTime = 0;
    float counterTime = 0;
    // A list despite its singular name, whereas NormalMoveData::projectile is a single record.
    std::vector<Projectile> projectile;
    std::vector<ParticleEffect> particleFx;
    template <class Ar>
    void Serialize(Ar& ar) {
        ar("spd", spd);
        ar("moveTime", moveTime);
        ar("friction", friction);
        ar("endTime", endTime);
        ar("counterTime", counterTime);
        ar("projectile", projectile);
        ar("particleFx", particleFx);
    }
};

struct TeleportStateData {
    float waitTime = 0;
    float changeTime = 0;
    float endTime = 0;
    // Like the normal and ultimate moves, teleporting has a ki cost; the counter and dash records
    // have none.
    float kiCost = 0;
    template <class Ar>
    void Serialize(Ar& ar) {
        ar("waitTime", waitTime);
        ar("changeTime", changeTime);
        ar("endTime", endTime);
        ar("kiCost", kiCost);
    }
};

struct DashStateData {
    float endTime = 0;
    float speed = 0;
    template <class Ar>
    void Serialize(Ar& ar) {
        // As in the other records, a new member also needs its line here to be filled from
        // content.
        ar("endTime", endTime);
        ar("speed", speed);
    }
};
