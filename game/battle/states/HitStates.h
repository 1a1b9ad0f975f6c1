// The stagger after a normal hit and the knock-down after a hard one. The hit rules store the
// hit and change to the state, or message it (a fresh hit) when the fighter is already there.
#pragma once
#include "battle/data/HitData.h"
#include "battle/state/BasicState.h"
#include "engine/core/Math.h"
#include "engine/core/Routine.h"

class BaseCharacter;

class CharacterHitNormalState : public HitStateBase {
public:
    explicit CharacterHitNormalState(BaseCharacter* parent)
        : HitStateBase(StateID::HitNormalStateID), _parent(parent) {}

    void CheckNextState() override;
    void ReloadState(ReloadStateParam* reloadData) override;
    void ExcuseState() override;
    void EnterState() override;

    eng::Vector2 hitDirection;
    float RunTime() const { return _runStateTime; }
    eng::Vector2 HitSpeed() const { return _hitSpeed; }

protected:
    void StartHit();
    bool StunOver() const;
    BaseCharacter* _parent;
    float _runStateTime = 0;
    eng::Vector2 _hitSpeed;
};

class CharacterHitHardState : public HitStateBase {
public:
    static constexpr float HitSmokeSpamCooldown = 0.2f;

    explicit CharacterHitHardState(BaseCharacter* parent) : HitStateBase(StateID::HitHardStateID), _parent(parent) {}

    void CheckNextState() override;
    void ReloadState(ReloadStateParam* reloadData) override;
    void ExcuseState() override;
    void EnterState() override;
    void ExitState() override;

    eng::Vector2 hitDirection;
    float RunTime() const { return _runStateTime; }
    eng::Vector2 HitSpeed() const { return _hitSpeed; }
    int SameHitTime() const { return mSameHitTime; }
    HitDataIndexName LastHitName() const { return mLastHitName; }
    bool GroundSmashPending() const { return mBreakGroundEffect != 0; }

protected:
    bool StunOver() const;
    // (Re)starts the landing smash; it belongs to the fighter and outlives the state.
    void RestartGroundSmash();
    static eng::Routine GroundSmash(CharacterHitHardState* self, float delay);

    BaseCharacter* _parent;
    float _runStateTime = 0;
    eng::Vector2 _hitSpeed;
    eng::CoroutineId mBreakGroundEffect = 0;
    HitDataIndexName mLastHitName = HitDataIndexName::NONE;
    int mSameHitTime = 0;
    int mAnimationIndex = 0;
    float timeSpamFX = 0;
};
