// Attack chain, guard and counter stance of the player's fighter.
#include "battle/states/MeleeStates.h"

#include <set>

#include "battle/data/AnimationIndex.h"
#include "battle/effects/FighterEffectSpam.h"
#include "battle/fighter/BaseCharacter.h"
#include "battle/fighter/FighterSide.h"
#include "battle/input/Controller.h"
#include "battle/states/StateUtil.h"
#include "engine/core/Log.h"
#include "skills/BaseSkill.h"

using namespace fighter_state;

// --- attack chain ---

void CharacterAtkComboState::LoadData() {
    // The record is copied, so after a change of power level the state keeps the old values until
    // LoadData runs again.
    CharacterInfo* lv = _parent->currentPowerData();
    if (lv && _comboIndex < static_cast<int>(lv->atkData.size())) {
        stateData = lv->atkData[_comboIndex];
        return;
    }
    // Without a record the step falls back to defaults, so nothing from an earlier level stays
    // behind.
    stateData = AtkStateData{};
    static std::set<std::pair<const CharacterInfo*, int>> logged;  // missing content (R22)
    // insert reports true just the first time a level and step pair is seen, which keeps the error
    // to one line per pair.
    if (lv && logged.insert({lv, _comboIndex}).second)
        eng::log::Error("level \"", lv->fighterName, "\": no attack record for combo step ", _comboIndex);
}

void CharacterAtkComboState::EnterState() {
    BaseCharacter& f = *_parent;
    _runStateTime = 0;
    // An attack begun in the air gets no forward speed and so does not lunge.
    _atkSpeed = Grounded(f) ? stateData.spdMax : 0.f;
    _atkDirection = f.GetAtkDirection();
    _nextState = nullptr;
    _isHitOP = false;
    _isHitBlock = false;
    CharacterInfo* lv = f.currentPowerData();
    // The animation list has its own length, separate from atkData, hence a bounds check of its
    // own.
    if (lv && _comboIndex < static_cast<int>(lv->ComboAtkAnim.size()))
        f.PlayAnimation(lv->ComboAtkAnim[_comboIndex], false, false);
    f.UpdateFacingEnemy();
    Sound(f, stateData.atkSound);
}

void CharacterAtkComboState::ExcuseState() {
    BaseCharacter& f = *_parent;
    float dt = Dt();
    // The lunge lasts until moveTime, but a hit or a blocked hit cuts it short and ends the
    // after-images.
    if (!_isHitOP && !_isHitBlock && _runStateTime < stateData.moveTime) {
        // Only the horizontal part is used. At speed 10 and a frame of 0.02 s the step is 10 *
        // 0.02 * 0.4 = 0.08 units.
        Move(f, {_atkDirection.x * _atkSpeed * dt * 0.4f, 0});
        if (_atkSpeed > 0) _atkSpeed -= stateData.friction * dt;
        else _atkSpeed = 0;
    } else {
        GhostOff(f);
    }
    _runStateTime += dt;
}

// Takes the result of the blow. A null or foreign parameter fails the cast and changes nothing.
void CharacterAtkComboState::ReloadState(ReloadStateParam* reloadData) {
    auto* atk = dynamic_cast<AtkReloadParam*>(reloadData);
    if (!atk) return;
    _isHitOP = atk->isHitOP;
    _isHitBlock = atk->isHitBlock;
    // A follow-up queued before the result is dropped; CheckNextState can queue one again from the
    // current input.
    _nextState = nullptr;
}

void CharacterAtkComboState::CheckNextState() {
    BaseCharacter& f = *_parent;
    Controller& in = Input(f);
    // A queued state waits for the animation to finish, even past endTime, and the return keeps
    // later input from replacing it. With nothing queued, endTime alone ends the step, into moving
    // or idle by the stick.
    if (_runStateTime > stateData.endTime || _nextState) {
        if (!_nextState) f.ChangeState(in.moveX != 0 || in.moveY != 0 ? f.moveState : f.idleState);
        else if (f.AnimatorNormalizedTime() >= 1) f.ChangeState(_nextState);
        return;
    }
    if (_runStateTime <= stateData.changeTime) return;
    // Steps 0 to 2 accept just the attack button, so the index below reaches 3 at most. Step 3
    // ends the chain and tries guard, charge and ki throw in that order.
    if (_comboIndex < 3) {
        if (in.attack) _nextState = f.atkComboState[_comboIndex + 1];
    } else if (in.blockHold) {
        _nextState = f.blockState;
    } else if (in.charge && Grounded(f)) {
        _nextState = f.chargeEnergyState;
    } else if (in.ki && f.normalSkillState && f.normalSkillState->CanEnterState()) {
        _nextState = f.normalSkillState;
    }
}

void CharacterAtkComboState::ExitState() {
    BaseCharacter& f = *_parent;
    // Ki is paid once on leaving, however often the hit was reported, and a blocked blow earns
    // none.
    if (_isHitOP && f.KI() < f.maxKI()) f.RecoveryKI();
    GhostOff(f);
}

// --- guard ---

void CharacterBlockState::EnterState() { _parent->PlayAnimation(AnimationIndex::BLOCK, false, false); }

// The guard takes half the force for half the time, directed away from the opponent, and drops the
// vertical part. A force of 8 for 0.4 s becomes 4 for 0.2 s.
void CharacterBlockState::SetForce(eng::Vector2 hitForce, float time) {
    hitDirection = -_parent->GetOpDirection();
    hitSpeed = {hitForce.x * 0.5f, 0};
    hitTime = time * 0.5f;
    if (FighterEffectSpam* s = Spawner(*_parent)) s->SpawnSmokeFX();
}

void CharacterBlockState::ExcuseState() {
    if (hitTime <= 0) return;
    float dt = Dt();
    Move(*_parent, eng::Vector2{hitDirection.x * hitSpeed.x, hitSpeed.y} * dt);
    // The push fades by a share of itself: with a frame of 0.02 s it loses 20 percent, so 4
    // becomes 3.2.
    if (hitSpeed.x > 0) hitSpeed -= hitSpeed * 10.f * dt;
    else hitSpeed = {};
    hitTime -= dt;
}

void CharacterBlockState::ReloadState(ReloadStateParam*) { _parent->ForceFacingEnemy(); }

void CharacterBlockState::CheckNextState() {
    if (!Input(*_parent).blockHold) _parent->ChangeState(_parent->idleState);
}

// --- counter stance ---

void CharacterCounterState::LoadData() {
    CharacterInfo* lv = _parent->currentPowerData();
    stateData = lv ? lv->counterStateData : CounterStateData{};
    if (FighterEffectSpam* s = Spawner(*_parent)) {
        // Prefabs are registered with the spawner at load time, ahead of their first use in
        // ExcuseState.
        for (const ParticleEffect& e : stateData.particleFx) s->AddNewPrefab(e.prefab, 1, 5);
        for (const Projectile& p : stateData.projectile) s->AddNewPrefab(p.prefab, 1, 5);
    }
}

void CharacterCounterState::EnterState() {
    BaseCharacter& f = *_parent;
    // Stays raised through both the waiting and the answering phase; ExitState lowers it.
    f.canCounterAtk = true;
    f.PlayAnimation(AnimationIndex::COUNTER_PREPARE, false, false);
    GhostOn(f);
    Sound(f, SoundIndex::COUNTER);
    _runStateTime = 0;
    counterActive = false;
    spawnProjectileIndex = 0;
    spawnFXIndex = 0;
}

// Turns the waiting stance into the counter itself, whatever the parameter holds. The clock
// restarts, so spawn times and counterTime count from this moment and not from entering the
// stance.
void CharacterCounterState::ReloadState(ReloadStateParam*) {
    BaseCharacter& f = *_parent;
    _runStateTime = 0;
    counterActive = true;
    f.PlayAnimation(AnimationIndex::COUNTER, false, false);
    GhostOff(f);
    f.ForceFacingEnemy();
}

void CharacterCounterState::ExcuseState() {
    BaseCharacter& f = *_parent;
    if (counterActive) {
        eng::Vector2 d = f.GetAtkDirection();
        eng::Vector3 dir{d.x, d.y, 0};
        for (int i = 0; i < static_cast<int>(stateData.projectile.size()); ++i) {
            const Projectile& p = stateData.projectile[i];
            // The index counts entries already handled, so the list must be ordered by timeCreate.
            // With times 0.1 and 0.3, entry 0 appears just after 0.1 and the index becomes 1,
            // which shuts it out while entry 1 waits.
            if (_runStateTime > p.timeCreate && i >= spawnProjectileIndex) {
                // Counted before the creation, so an entry that cannot be made is not tried again
                // on the next frame.
                ++spawnProjectileIndex;
                if (BaseSkill* s = SkillOf(Create(f, p.prefab, f.CalculatorSpawnPosition(p.offset), dir)))
                    s->StartSkill(&f);
            }
        }
        for (int i = 0; i < static_cast<int>(stateData.particleFx.size()); ++i) {
            const ParticleEffect& e = stateData.particleFx[i];
            if (_runStateTime > e.timeCreate && i >= spawnFXIndex) {
                ++spawnFXIndex;
                Create(f, e.prefab, f.CalculatorSpawnPosition(e.offset), dir);
            }
        }
    }
    // Advanced after the checks: an entry with time 0 appears on the second frame, as 0 > 0 fails
    // on the first.
    _runStateTime += Dt();
}

void CharacterCounterState::CheckNextState() {
    BaseCharacter& f = *_parent;
    // The same clock is held against counterTime once the counter was triggered, and against
    // endTime while still waiting.
    if (counterActive) {
        if (_runStateTime > stateData.counterTime) f.ChangeState(f.idleState);
    } else if (_runStateTime > stateData.endTime) {
        f.ChangeState(Input(f).blockHold ? static_cast<BasicState*>(f.blockState) : f.idleState);
    }
}

// Runs however the stance ends, so a fighter knocked out of it does not keep the counter flag or
// the after-images.
void CharacterCounterState::ExitState() {
    _parent->canCounterAtk = false;
    GhostOff(*_parent);
}
