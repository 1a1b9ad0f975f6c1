// The melee states: the four steps of the attack chain, the guard and the counter stance.
#pragma once
#include "battle/data/MoveData.h"
#include "battle/state/BasicState.h"
#include "engine/core/Math.h"

// Declares the attack step, the guard and the counter stance as states that act on a fighter they
// point to but do not own. EnterState resets a run, ExcuseState advances it by frame time and
// CheckNextState decides when to leave, while ReloadState brings news from outside, such as a
// landed hit, without leaving the state. The guard differs in having no clock: it lasts as long as
// the button is held.
class BaseCharacter;

class CharacterAtkComboState : public BasicState {
public:
    CharacterAtkComboState(BaseCharacter* parent, int comboIndex)
        : BasicState(StateID::AtkComboStateID), _comboIndex(comboIndex), _parent(parent) {}

    void LoadData() override;
    void CheckNextState() override;
    void ReloadState(ReloadStateParam* reloadData) override;
    void ExcuseState() override;
    void EnterState() override;
    void ExitState() override;

    int ComboIndex() const { return _comboIndex; }
    bool IsHitOP() const { return _isHitOP; }
    bool IsHitBlock() const { return _isHitBlock; }
    BasicState* QueuedState() const { return _nextState; }
    float RunTime() const { return _runStateTime; }
    const AtkStateData& Data() const { return stateData; }

protected:
    // Position in the chain, 0 to 3; it selects both the attack record and the animation.
    int _comboIndex;
    BaseCharacter* _parent;
    float _runStateTime = 0;
    AtkStateData stateData;
    float _atkSpeed = 0;
    bool _isHitOP = false;
    bool _isHitBlock = false;
    eng::Vector2 _atkDirection;
    // Points to one of the fighter's own states, or null while nothing is queued.
    BasicState* _nextState = nullptr;
};

class CharacterBlockState : public BlockStateBase {
public:
    explicit CharacterBlockState(BaseCharacter* parent) : _parent(parent) {}

    void CheckNextState() override;
    void ReloadState(ReloadStateParam* reloadData) override;
    void ExcuseState() override;
    void EnterState() override;
    // Sets up the push that ExcuseState then plays out over the following frames.
    void SetForce(eng::Vector2 hitForce, float time) override;

    // Kept across uses of the guard on purpose: a push still running goes on when it is re-entered.
    eng::Vector2 hitDirection;
    eng::Vector2 hitSpeed;
    float hitTime = 0;

protected:
    BaseCharacter* _parent;
};

class CharacterCounterState : public BasicState {
public:
    explicit CharacterCounterState(BaseCharacter* parent) : BasicState(StateID::CounterStateID), _parent(parent) {}

    void LoadData() override;
    void CheckNextState() override;
    void ReloadState(ReloadStateParam* reloadData) override;
    void ExcuseState() override;
    void EnterState() override;
    void ExitState() override;

    bool CounterActive() const { return counterActive; }
    float RunTime() const { return _runStateTime; }

protected:
    BaseCharacter* _parent;
    float _runStateTime = 0;
    // False while waiting to be struck, true while answering; it decides which time limit applies
    // to _runStateTime.
    bool counterActive = false;
    CounterStateData stateData;
    // Number of list entries already handled in this run, not the index of the last one.
    int spawnProjectileIndex = 0;
    int spawnFXIndex = 0;
};
