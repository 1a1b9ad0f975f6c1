// Normal and hard hit states of the player's fighter.
#include "battle/states/HitStates.h"

#include "battle/data/AnimationIndex.h"
#include "battle/effects/FighterEffectSpam.h"
#include "battle/fighter/BaseCharacter.h"
#include "battle/physics/FighterPhysicController.h"
#include "battle/states/StateUtil.h"
#include "engine/core/Random.h"
#include "foundation/config/GlobalInfo.h"

using namespace fighter_state;

namespace {

// Runs the two stagger states: a hit picks an animation, turns the fighter to its enemy and pushes
// it against GetOpDirection. ExcuseState goes on moving it until the hit's moveTime while friction
// slows it, and CheckNextState returns to idle after stunTime. hitData has to be set before
// entering or reloading; when null, the push is zero and the stun is over at once. The hard state
// adds wall bounces, smoke and a landing smash run as a coroutine.
constexpr float kGroundSmashDelay = 0.37f;

// The drawn number is used directly as an index, so this relies on the integer Range leaving out
// its upper bound, and on N being above zero.
template <size_t N>
int32_t Pick(const std::array<int32_t, N>& list) {
    return list[static_cast<size_t>(eng::Random::Range(0, static_cast<int>(N)))];
}

// The chance is in percent: at 30, draws 0 to 29 succeed and 30 to 99 fail.
bool CriticalDraw() { return eng::Random::Range(0, 100) < GlobalInfo::SlowFXChance; }

}  // namespace

// --- normal hit ---

void CharacterHitNormalState::StartHit() {
    BaseCharacter& f = *_parent;
    f.ForceFacingEnemy();
    if (hitData && hitData->index == HitDataIndexName::ULTIMATE_MOVE_2)
        f.PlayAnimation(AnimationIndex::STUN, true, false);
    else
        f.PlayAnimation(Pick(AnimationIndex::HIT_NORMAL_0), false, false);
    hitDirection = -f.GetOpDirection();
    _runStateTime = 0;
    _hitSpeed = hitData ? hitData->pushVector : eng::Vector2{};
    // Takes the first step at once, without waiting for ExcuseState. Only x is signed by the
    // direction: a push of (6, 2), direction x of -1 and a 0.02 s frame move the fighter by
    // (-0.12, 0.04).
    Move(f, eng::Vector2{hitDirection.x * _hitSpeed.x, _hitSpeed.y} * Dt());
}

void CharacterHitNormalState::EnterState() { StartHit(); }

// A fresh hit restarts the animation, push and clock, so the stun is counted from the latest hit.
// A dead fighter ignores it.
void CharacterHitNormalState::ReloadState(ReloadStateParam*) {
    if (_parent->isDead()) return;
    StartHit();
}

void CharacterHitNormalState::ExcuseState() {
    float dt = Dt();
    if (hitData && _runStateTime < hitData->moveTime) {
        Move(*_parent, eng::Vector2{hitDirection.x * _hitSpeed.x, _hitSpeed.y} * dt);
        // The loss is a share of the current speed: 10 with friction 5 over 0.02 s loses 1 and
        // leaves 9. Once x is not above zero, both components are cleared.
        if (_hitSpeed.x > 0) _hitSpeed -= _hitSpeed * hitData->friction * dt;
        else _hitSpeed = {};
    }
    _runStateTime += dt;
}

bool CharacterHitNormalState::StunOver() const { return !hitData || _runStateTime > hitData->stunTime; }

void CharacterHitNormalState::CheckNextState() {
    if (StunOver()) _parent->ChangeState(_parent->idleState);
}

// --- hard hit ---

void CharacterHitHardState::EnterState() {
    BaseCharacter& f = *_parent;
    f.canBeTeleportAtk = true;
    f.ForceFacingEnemy();
    mAnimationIndex = Pick(AnimationIndex::HIT_HARD);
    f.PlayAnimation(mAnimationIndex, false, false);
    GhostOn(f);
    _hitSpeed = hitData ? hitData->pushVector : eng::Vector2{};
    // Varies only the horizontal push: 10 becomes something from 8 to 10.5. A reload draws from
    // 0.5 instead, so follow-up hits tend to push less far.
    _hitSpeed.x *= eng::Random::Range(0.8f, 1.05f);
    _runStateTime = 0;
    hitDirection = -f.GetOpDirection();
    PushHit(f, eng::Vector2{hitDirection.x * _hitSpeed.x, _hitSpeed.y} * Dt());
    if (mAnimationIndex == AnimationIndex::DEAD) RestartGroundSmash();
    mLastHitName = hitData ? hitData->index : HitDataIndexName::NONE;
    mSameHitTime = 1;
    timeSpamFX = HitSmokeSpamCooldown;
    // The random draw comes last, so it is made only for a fourth combo hit that allows slow
    // motion.
    if (hitData && hitData->index == HitDataIndexName::ATK_COMBO_4 && hitData->showSlowMotion && CriticalDraw())
        BaseCharacter::CriticalHitCameraEffect();
}

void CharacterHitHardState::ReloadState(ReloadStateParam*) {
    BaseCharacter& f = *_parent;
    if (f.isDead()) return;
    f.ForceFacingEnemy();
    GhostOn(f);
    mAnimationIndex = Pick(AnimationIndex::HIT_HARD);
    f.PlayAnimation(mAnimationIndex, false, false);
    f.UpdateFacingEnemy();
    hitDirection = -f.GetOpDirection();
    _hitSpeed = hitData ? hitData->pushVector : eng::Vector2{};
    _hitSpeed.x *= eng::Random::Range(0.5f, 1.05f);
    _runStateTime = 0;
    PushHit(f, eng::Vector2{hitDirection.x * _hitSpeed.x, _hitSpeed.y} * Dt());
    timeSpamFX = HitSmokeSpamCooldown;
    if (mAnimationIndex == AnimationIndex::DEAD) RestartGroundSmash();
    HitDataIndexName index = hitData ? hitData->index : HitDataIndexName::NONE;
    // mLastHitName is still the hit that entered the state. After entry by DASH_ATK with a count
    // of 1, another DASH_ATK makes it 2, and a different hit sets it back to 1.
    mSameHitTime = index == mLastHitName ? mSameHitTime + 1 : 1;
    // Only the second dash attack in a row on a fighter already down may slow the camera.
    if (hitData && hitData->showSlowMotion && mLastHitName == HitDataIndexName::DASH_ATK && mSameHitTime == 2 &&
        CriticalDraw())
        BaseCharacter::CriticalHitCameraEffect();
}

void CharacterHitHardState::ExcuseState() {
    BaseCharacter& f = *_parent;
    float dt = Dt();
    if (hitData && _runStateTime < hitData->moveTime) {
        FighterPhysicController* ph = Physics(f);
        FighterEffectSpam* fx = Spawner(f);
        if (ph && ph->IsHitWall()) {
            // Turns the push round at half strength: a direction x of 1 becomes -0.5, and a second
            // bounce makes it 0.25. The effect and the move below already use the new direction.
            hitDirection.x *= -0.5f;
            if (fx) fx->SpawnWallHitFX(f.transform()->position(), {hitDirection.x, hitDirection.y, 0});
        }
        Move(f, eng::Vector2{hitDirection.x * _hitSpeed.x, _hitSpeed.y} * dt);
        if (_hitSpeed.x > 0) {
            _hitSpeed -= _hitSpeed * hitData->friction * dt;
            timeSpamFX -= dt;
            // If the cooldown runs out in the air, the timer stays at or below zero, so the smoke
            // appears on the first grounded frame while the push lasts.
            if (mAnimationIndex != AnimationIndex::DEAD && timeSpamFX <= 0 && Grounded(f)) {
                if (fx) fx->SpawnSmokeFX();
                timeSpamFX = HitSmokeSpamCooldown;
            }
        } else {
            _hitSpeed = {};
        }
    } else {
        GhostOff(f);
    }
    _runStateTime += dt;
}

bool CharacterHitHardState::StunOver() const { return !hitData || _runStateTime > hitData->stunTime; }

void CharacterHitHardState::CheckNextState() {
    if (StunOver()) _parent->ChangeState(_parent->idleState);
}

// The state can be left in mid-push, so the ghost effect is switched off here as well as at the
// end of moveTime.
void CharacterHitHardState::ExitState() {
    _parent->canBeTeleportAtk = false;
    GhostOff(*_parent);
    mLastHitName = HitDataIndexName::NONE;
    mSameHitTime = 0;
}

void CharacterHitHardState::RestartGroundSmash() {
    // Stops a smash that is still waiting, so two hard hits in a row do not produce two landings.
    if (mBreakGroundEffect != 0) _parent->StopCoroutine(mBreakGroundEffect);
    mBreakGroundEffect = 0;
    mBreakGroundEffect = _parent->StartCoroutine(GroundSmash(this, kGroundSmashDelay));
}

eng::Routine CharacterHitHardState::GroundSmash(CharacterHitHardState* self, float delay) {
    BaseCharacter& f = *self->_parent;
    float remaining = delay;
    // Both conditions must clear: the delay has run out and the fighter is on the ground. A
    // fighter still airborne after 0.37 s smashes when it lands.
    while (remaining >= 0 || !Grounded(f)) {
        co_await eng::NextFrame();
        remaining -= Dt();
    }
    if (FighterEffectSpam* fx = Spawner(f)) fx->SpawnGroundSmashFX();
    // The landing takes away nine tenths of the remaining speed, so 20 becomes 2 before the last
    // push.
    self->_hitSpeed = self->_hitSpeed / 10.f;
    PushHit(f, eng::Vector2{self->hitDirection.x * self->_hitSpeed.x, self->_hitSpeed.y} * Dt());
    // Marks the smash as finished, so GroundSmashPending turns false and a later restart has no
    // old coroutine to stop.
    self->mBreakGroundEffect = 0;
}
