// The ultimate: pays the KI, darkens the screen, creates the power level's prepare effects,
// auras and skill objects at their times, and ends on its time or on a message from its own
// skill objects (end, lose hit, beam clash). Generic over every skill family.
#pragma once
#include <vector>

#include "battle/data/MoveData.h"
#include "battle/state/BasicState.h"
#include "engine/core/Math.h"
#include "engine/core/Object.h"

namespace eng {
class Transform;
}
class BaseCharacter;
class BaseSkill;

class CharacterUltimateSkillState : public UltimateStateBase {
public:
    explicit CharacterUltimateSkillState(BaseCharacter* parent) : _parent(parent) {}

    void LoadData() override;
    void CheckNextState() override;
    void ReloadState(ReloadStateParam* reloadData) override;
    void ExcuseState() override;
    void EnterState() override;
    void ExitState() override;
    bool CanEnterState() override;

    bool InClash() const { return hitUltimateSkill; }
    BaseSkill* LastSkill() const { return superSkill.get(); }
    float RunTime() const { return _runStateTime; }
    // The current level's own record, read live: skills rewrite its kind while they run.
    const UltimateMoveData& Data() const { return stateData ? *stateData : kNoData; }

protected:
    // Creates skill object i; a non-zero delay sets the owner now and starts the object later.
    void CreateProjectile(int i, float delay);
    void StartLastSkill();

    BaseCharacter* _parent;
    float _runStateTime = 0;
    UltimateMoveData* stateData = nullptr;  // into the loaded level, shared by every fighter using it
    static inline const UltimateMoveData kNoData{};
    std::vector<eng::Ref<eng::Transform>> prepareFxSpawn;
    std::vector<eng::Ref<eng::Transform>> auraFxSpawn;
    std::vector<bool> isSpawnProjectile;
    int spawnPrepareFxIndex = 0;
    int spawnAuraFxIndex = 0;
    eng::Vector3 atkDirection;
    bool hitUltimateSkill = false;
    eng::Ref<BaseSkill> superSkill;
};
