// The states that turn KI into power: charging (and transforming), the ki throw and the
// strong attack.
#pragma once
#include <vector>

#include "battle/data/MoveData.h"
#include "battle/state/BasicState.h"
#include "engine/core/Math.h"
#include "engine/core/Object.h"

// Declares three states in which a fighter charges, throws ki or makes its strong attack, each
// reaching its fighter through a raw back pointer it does not own. Their timers, flags and move
// data are protected, so the computer fighter's variants can read them and put their own decision
// in place of CheckNextState while inheriting the running of the state. The two attack states hold
// their move data by value.
class BaseCharacter;
class BaseSkill;

class CharacterChargeEnergyState : public BasicState {
public:
    explicit CharacterChargeEnergyState(BaseCharacter* parent)
        : BasicState(StateID::ChargeEnergyStateID), _parent(parent) {}

    void CheckNextState() override;
    void ExcuseState() override;
    void EnterState() override;
    void ExitState() override;

    bool IsActiveCharge() const { return isActiveCharge; }
    bool IsMaxKi() const { return isMaxKi; }
    float WaitTime() const { return waitTime; }

protected:
    BaseCharacter* _parent;
    bool isActiveCharge = false;
    float waitTime = 0;
    // NPCChargeEnergyState passes this to its AI, or goes idle on it when there is no AI.
    bool isMaxKi = false;
};

class CharacterNormalSkillState : public BasicState {
public:
    explicit CharacterNormalSkillState(BaseCharacter* parent)
        : BasicState(StateID::NormalSkillStateID), _parent(parent) {}

    void LoadData() override;
    void CheckNextState() override;
    void ExcuseState() override;
    void EnterState() override;
    void ExitState() override;
    // The last step of the attack chain asks this before it queues the throw.
    bool CanEnterState() override;

    bool IsLeftHand() const { return isLeftHand; }

protected:
    BaseCharacter* _parent;
    // NPCNormalSkillState::ResetSkill flips this for each repeat: true plays NORMAL_SKILL_0, false
    // NORMAL_SKILL_1.
    bool isLeftHand = false;
    float _runStateTime = 0;
    NormalMoveData stateData;
    // ResetSkill clears this flag, isSpawnProjectile and the timer together; a repeated throw
    // needs the three to agree.
    bool isSpawnParticle = false;
    bool isSpawnProjectile = false;
};

class CharacterSuperSkillState : public BasicState {
public:
    explicit CharacterSuperSkillState(BaseCharacter* parent)
        : BasicState(StateID::SuperSkillStateID), _parent(parent) {}

    void LoadData() override;
    void CheckNextState() override;
    void ReloadState(ReloadStateParam* reloadData) override;
    void ExcuseState() override;
    void EnterState() override;
    void ExitState() override;

    BaseSkill* LastSkill() const { return mSuperSkill.get(); }

protected:
    // Creates entry i; a non-zero delay sets the owner now and starts the object later.
    void CreateProjectile(int i, float delay);
    void StartLastSkill();

    BaseCharacter* _parent;
    float _runStateTime = 0;
    SuperMoveData stateData;
    eng::Vector3 atkDirection;
    std::vector<bool> isSpawnProjectile;
    eng::Ref<BaseSkill> mSuperSkill;
};
