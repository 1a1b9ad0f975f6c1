// One power level of a fighter, loaded from "CharacterInfo/<name>". A loaded level is shared by
// every fighter using it on both sides; it is read-only in battle except the few values skills
// rewrite on purpose.
#pragma once
#include <memory>
#include <string>
#include <vector>

#include "battle/data/HitData.h"
#include "battle/data/MoveData.h"
#include "engine/core/Math.h"

class CharacterInfo {
public:
    std::string fighterName;
    bool isFemale = false;
    bool isWeaponts = false;
    std::string animatorController;  // animation body template path
    std::vector<std::string> attachmentConfigs;
    // Ceilings of the stats that battles sum, scale and round to whole numbers: content past
    // them is a typo and would overflow (the loader refuses maxKI beyond its ceiling).
    static constexpr int kMaxHP = 1000000;
    static constexpr float kMaxKI = 100000;
    static constexpr int kMaxDamage = 1000000;
    int maxHP = 0;
    int def = 0;
    float maxKI = 0;
    eng::Vector2 moveSpd;
    eng::Color kiColor;
    eng::Color kiColor2;
    eng::Color ghostColor;
    NormalMoveData normalMoveData;
    UltimateMoveData ultimateMoveData;
    SuperMoveData superMoveData;
    ChargeEnergyData chargeEnergyData;
    std::vector<AtkStateData> atkData;
    CounterStateData counterStateData;
    TeleportStateData teleportStateData;
    DashStateData dashStateData;
    std::vector<HitData> hitDataList;
    std::vector<SoundData> soundData;
    int TotalDamage = 0;
    std::vector<std::string> ComboAtkAnim;

    // First record of the list for the slot, or null.
    HitData* FindHitData(HitDataIndexName index);

    // "CharacterInfo/" + name, loaded once and shared; null on a content error (reported in
    // `error` with the path and the field at fault).
    static std::shared_ptr<CharacterInfo> Load(const std::string& name, std::string* error = nullptr);
    static void ClearCache();  // drops the engine's typed-asset cache (tests, the validator)

    template <class Ar>
    void Serialize(Ar& ar) {
        ar("fighterName", fighterName);
        ar("isFemale", isFemale);
        ar("isWeaponts", isWeaponts);
        ar("animatorController", animatorController);
        ar("attachmentConfigs", attachmentConfigs);
        ar("maxHP", maxHP);
        ar("def", def);
        ar("maxKI", maxKI);
        ar("moveSpd", moveSpd);
        ar("kiColor", kiColor);
        ar("kiColor2", kiColor2);
        ar("ghostColor", ghostColor);
        ar("normalMoveData", normalMoveData);
        ar("ultimateMoveData", ultimateMoveData);
        ar("superMoveData", superMoveData);
        ar("chargeEnergyData", chargeEnergyData);
        ar("atkData", atkData);
        ar("counterStateData", counterStateData);
        ar("teleportStateData", teleportStateData);
        ar("dashStateData", dashStateData);
        ar("hitDataList", hitDataList);
        ar("soundData", soundData);
        ar("TotalDamage", TotalDamage);
        ar("ComboAtkAnim", ComboAtkAnim);
    }
};
