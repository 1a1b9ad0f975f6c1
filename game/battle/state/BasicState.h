// Base of every fighter state, the state ids, the null state, and the small bases through which
// the hit rules reach the block, hit and ultimate states. A state is a plain object owned by its
// fighter; it never outlives it and is never shared.
#pragma once
#include "battle/data/ReloadStateParam.h"
#include "engine/core/Math.h"

struct HitData;

enum class StateID {
    NullStateID = 0,
    IdleStateID = 1,
    MoveStateID = 2,
    BlockStateID = 3,
    ChargeEnergyStateID = 4,
    DashStateID = 5,
    AtkComboStateID = 6,
    SuperSkillStateID = 7,
    NormalSkillStateID = 8,
    CounterStateID = 9,
    UltimateSkillStateID = 10,
    HitNormalStateID = 11,
    HitHardStateID = 12,
    AssitJumpInID = 13,
    AssitJumpOutID = 14,
};

class BasicState {
public:
    explicit BasicState(StateID id) : _stateID(id) {}
    virtual ~BasicState() = default;
    StateID ID() const { return _stateID; }

    // Slot order matters to the state classes that derive from it.
    virtual void LoadData() {}
    virtual void CheckNextState() {}
    virtual void ReloadState(ReloadStateParam* reloadData) { (void)reloadData; }
    virtual void ExcuseState() {}
    virtual void EnterState() {}
    virtual void ExitState() {}
    virtual bool CanEnterState() { return true; }

protected:
    StateID _stateID;
};

class NullState : public BasicState {
public:
    NullState() : BasicState(StateID::NullStateID) {}
};

// The block state: the hit rules hand it the push-back of a blocked hit.
class BlockStateBase : public BasicState {
public:
    BlockStateBase() : BasicState(StateID::BlockStateID) {}
    virtual void SetForce(eng::Vector2 force, float time) { (void)force, (void)time; }
};

// The normal and hard hit states: the hit rules store the hit that put the fighter there.
class HitStateBase : public BasicState {
public:
    explicit HitStateBase(StateID id) : BasicState(id) {}
    HitData* hitData = nullptr;  // into the fighter's power level, never a copy
};

// The ultimate state: skill objects read the id of the skill it runs.
class UltimateStateBase : public BasicState {
public:
    UltimateStateBase() : BasicState(StateID::UltimateSkillStateID) {}
    int SkillId = 0;
};
