// The fighter's effect spawner: every hit spark, skill object and stock effect (dust, smoke,
// ground smash, block spark, wall hit, dash trails, transformation aura) is a fresh instance of
// a template, scaled x20 where the fighter bodies are; no pool. Dash trails are kept until the
// dash ends.
#pragma once
#include <string>
#include <vector>

#include "battle/effects/FighterEffectItem.h"
#include "engine/core/Behaviour.h"
#include "engine/core/Object.h"

class AudioHandle;

class FighterEffectSpam : public eng::Behaviour {
public:
    static constexpr float kScale = 20;  // the fighter bodies' scale

    eng::Ref<eng::Transform> _trans;
    eng::Ref<eng::Transform> _tmpTrans;
    eng::Ref<AudioHandle> audioHandle;
    std::string ghostPrefab;
    FighterEffectItem auraPrefab, auraPrefab2, chargeKiGround1Prefab, chargeKiGround2Prefab, tranformAuraPrefab;
    FighterEffectItem superAuraFx;
    FighterEffectItem jumpFXPrefab, moveFXPrefab;
    FighterEffectItem smokeFXPrefab;
    FighterEffectItem dashForwardFXPrefab, dashBackFXPrefab;
    FighterEffectItem groundSmash;
    FighterEffectItem blockFxPrefab;
    FighterEffectItem wallHitFX;
    std::vector<eng::Ref<eng::GameObject>> objectSpawn;
    bool isSuperForm = false;
    float mLastSpawnWallFX = -1;

    void Init();
    eng::Transform* SpawnPrefab(const std::string& prefab);
    eng::Transform* SpawnPrefab(const eng::GameObject* tpl);
    void DespawnPrefab(eng::Transform* instance);
    void DespawnPrefabs(const std::vector<eng::Transform*>& list);
    void Despawn(eng::Transform* instance, float time);
    void AddNewPrefab(const std::string&, int, int) {}
    void AddPoolPrefab(const std::string&, int, int) {}

    eng::Vector3 CalculatorSpawnPosition(eng::Vector3 offset);
    eng::Vector3 CalculatorSpawnPosition2(eng::Vector3 offset) const;

    eng::Transform* ShowAura(bool isShow, bool isOnGround, eng::Color auraColor1, eng::Color auraColor2);
    void ShowAuraTranform(bool, eng::Color) {}
    // The new aura (null without a template), for the fighter to tint with its ki colours.
    eng::GameObject* ActiveSuperAuraFX();
    void ShowDash(bool show, bool forward);
    eng::GameObject* SpawnSmokeFX();
    void SpawnGroundSmashFX();
    void SpawnBlockFX(eng::Vector3 position);
    void SpawnWallHitFX(eng::Vector3 position, eng::Vector3 hitDirection);
    void SpawnJumpFX();
    eng::GameObject* SpawnMoveFX(bool isFlip);

    void Serialize(eng::Archive& ar) override;

private:
    // A new unparented instance; null (logged once per path) when the template is missing.
    eng::GameObject* Make(const std::string& prefab);
    void ClearSpawned();
    bool Mirrored() const;
};
