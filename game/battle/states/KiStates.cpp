// Charge, ki throw and strong attack of the player's fighter.
#include "battle/states/KiStates.h"

#include "battle/data/AnimationIndex.h"
#include "battle/effects/FighterEffectSpam.h"
#include "battle/fighter/BaseCharacter.h"
#include "battle/fighter/BattleLink.h"
#include "battle/fighter/FighterEffectsSeam.h"
#include "battle/fighter/FighterSide.h"
#include "battle/input/Controller.h"
#include "battle/states/StateUtil.h"
#include "engine/core/GameObject.h"
#include "skills/BaseSkill.h"

using namespace fighter_state;

namespace {
// Runs three states: charging KI, or spending it on a power-up when full; a ki throw paid for in
// KI; and a strong attack that fires a list of projectiles. LoadData copies the two attack records
// from the current power level, so it has to run before those states are entered. ExcuseState
// advances the timers and triggers whatever has come due, CheckNextState decides when to leave,
// and projectiles are made with Create and then started through their BaseSkill.
const eng::Color kWhite{1, 1, 1, 1};
constexpr float kTransformCost = 100;
}  // namespace

// --- charge ---

void CharacterChargeEnergyState::EnterState() {
    BaseCharacter& f = *_parent;
    isMaxKi = false;
    // Full KI below the top level means a transformation, and anything less means charging. At the
    // top level with full KI the state only idles.
    if (f.KI() >= f.maxKI()) {
        if (f.isMaxPowerLevel()) {
            // Nothing to charge: the flags and the wait stay as the last use left them.
            isMaxKi = true;
            f.PlayAnimation(AnimationIndex::IDLE, true, false);
            return;
        }
        f.SetKI(f.KI() - kTransformCost);
        f.PowerUpLevel();
        // Read after PowerUpLevel, so the aura colour and transform time come from the level that
        // is now current.
        CharacterInfo* lv = f.currentPowerData();
        FighterEffectSpam* fx = Spawner(f);
        if (fx) fx->ShowAuraTranform(true, lv ? lv->kiColor : kWhite);
        f.PlayAnimation(AnimationIndex::TRANSFORM, false, false);
        Sound(f, SoundIndex::TRANSFORM);
        fighter_fx::ActiveSuperAuraFX(f);
        waitTime = lv ? lv->chargeEnergyData.tranformTime : 0.f;
    } else {
        f.PlayAnimation(AnimationIndex::CHARGE, true, false);
        CharacterInfo* lv = f.currentPowerData();
        waitTime = lv ? lv->chargeEnergyData.waitTime : 0.f;
    }
    // Both paths begin in the waiting phase: ExcuseState lets waitTime run out before any KI is
    // added.
    isActiveCharge = false;
}

void CharacterChargeEnergyState::ExcuseState() {
    BaseCharacter& f = *_parent;
    CharacterInfo* lv = f.currentPowerData();
    FighterEffectSpam* fx = Spawner(f);
    float dt = Dt();
    // The phases run from waiting to charging to full. In the full phase waitTime goes on falling,
    // so a wait left above zero still ends and CheckNextState can return to idle.
    if (isMaxKi) {
        waitTime -= dt;
    } else if (isActiveCharge) {
        if (f.KI() < f.maxKI()) {
            // recoverySpd is KI per second: 20 over a 0.02 s frame adds 0.4. Reaching the maximum
            // is noticed on the following call, which ends the aura.
            f.SetKI(f.KI() + dt * (lv ? lv->chargeEnergyData.recoverySpd : 0.f));
        } else {
            isMaxKi = true;
            if (fx) fx->ShowAura(false, true, kWhite, kWhite);
            f.PlayAnimation(AnimationIndex::IDLE, true, false);
        }
    } else {
        // The test comes before the subtraction and is strict, so even a waitTime of 0 passes one
        // call before charging starts. The subtraction below also runs on the starting call,
        // leaving waitTime negative while charging, so letting go of the button can end the state
        // at once.
        if (waitTime < 0) {
            isActiveCharge = true;
            BattleLink::I().Shake(0.7f, 0.3f);
            f.PlayAnimation(AnimationIndex::CHARGE, true, false);
            if (fx) {
                fx->ShowAuraTranform(false, kWhite);
                fx->ShowAura(true, Grounded(f), lv ? lv->kiColor : kWhite, lv ? lv->kiColor2 : kWhite);
            }
        }
        waitTime -= dt;
    }
    f.UpdateFacingEnemy();
}

void CharacterChargeEnergyState::CheckNextState() {
    BaseCharacter& f = *_parent;
    Controller& in = Input(f);
    FighterSide* side = f.BattleInfo;
    if (in.blockPress) {
        f.ChangeState(f.counterState);
    } else if (in.ki || in.ultimate) {
        // Too little KI for the ultimate ends the check for this frame.
        if (f.ultimateSkillState && f.ultimateSkillState->CanEnterState()) {
            f.ChangeState(f.ultimateSkillState);
            if (side) side->AssistPerson();
        }
    } else if (in.attack) {
        f.ChangeState(f.superSkillState);
    } else if (in.charge) {
        // Holding charge keeps the fighter here even at full KI; with it held, teleport or the
        // assist button asks for the assist.
        if ((in.teleport || in.assist_ultimate) && side) side->RequestAssist();
    } else if (waitTime <= 0) {
        // Letting go early does not cut the opening short: idle has to wait until waitTime has run
        // out.
        f.ChangeState(f.idleState);
    }
}

// The state can be left during the transformation or the charge, so both auras are switched off
// whichever was showing.
void CharacterChargeEnergyState::ExitState() {
    if (FighterEffectSpam* fx = Spawner(*_parent)) {
        fx->ShowAuraTranform(false, kWhite);
        fx->ShowAura(false, true, kWhite, kWhite);
    }
}

// --- ki throw ---

void CharacterNormalSkillState::LoadData() {
    CharacterInfo* lv = _parent->currentPowerData();
    // Without power data an empty record replaces the old one, so values of an earlier level are
    // not reused.
    stateData = lv ? lv->normalMoveData : NormalMoveData{};
    if (FighterEffectSpam* s = Spawner(*_parent)) {
        s->AddNewPrefab(stateData.projectile.prefab, 5, 10);
        s->AddNewPrefab(stateData.particleFx.prefab, 3, 10);
    }
}

// Exactly the cost is enough: with 20 KI and a cost of 20 the throw goes ahead and leaves 0.
// EnterState takes the cost without checking, so callers must ask here first.
bool CharacterNormalSkillState::CanEnterState() { return _parent->KI() >= stateData.kiCost; }

void CharacterNormalSkillState::EnterState() {
    BaseCharacter& f = *_parent;
    f.SetKI(f.KI() - stateData.kiCost);
    f.ForceFacingEnemy();
    Sound(f, SoundIndex::NORMAL_SKILL);
    f.PlayAnimation(isLeftHand ? AnimationIndex::NORMAL_SKILL_0 : AnimationIndex::NORMAL_SKILL_1, false, false);
    _runStateTime = 0;
    isSpawnParticle = false;
    isSpawnProjectile = false;
}

void CharacterNormalSkillState::ExcuseState() {
    BaseCharacter& f = *_parent;
    // Time is added before the tests, so a timeCreate of 0 fires on the first call with a frame
    // time above zero.
    _runStateTime += Dt();
    eng::Vector2 d = f.GetOpDirection();
    eng::Vector3 dir{d.x, d.y, 0};
    if (_runStateTime > stateData.particleFx.timeCreate && !isSpawnParticle) {
        isSpawnParticle = true;
        const ParticleEffect& e = stateData.particleFx;
        Create(f, e.prefab, f.CalculatorSpawnPosition(e.offset), dir);
    }
    if (_runStateTime > stateData.projectile.timeCreate && !isSpawnProjectile) {
        // Set before the projectile is made, so a failed creation is not tried again on the next
        // frame.
        isSpawnProjectile = true;
        const Projectile& p = stateData.projectile;
        // A throw without a projectile is a content fault: nothing is thrown (R22).
        if (BaseSkill* s = SkillOf(Create(f, p.prefab, f.CalculatorSpawnPosition(p.offset), dir)))
            s->StartSkill(&f);
    }
}

void CharacterNormalSkillState::CheckNextState() {
    if (_runStateTime > stateData.endTime) _parent->ChangeState(_parent->idleState);
}

// Flipping on exit makes the next throw use the other animation, even when this one was
// interrupted.
void CharacterNormalSkillState::ExitState() { isLeftHand = !isLeftHand; }

// --- strong attack ---

void CharacterSuperSkillState::LoadData() {
    CharacterInfo* lv = _parent->currentPowerData();
    stateData = lv ? lv->superMoveData : SuperMoveData{};
    // Must have one flag per projectile, because ExcuseState uses the same index for both lists.
    isSpawnProjectile.assign(stateData.Projectiles.size(), false);
}

void CharacterSuperSkillState::EnterState() {
    BaseCharacter& f = *_parent;
    _runStateTime = 0;
    eng::Vector2 d = f.GetOpDirection();
    // The direction is fixed on entry, so projectiles created later still use it if the enemy has
    // changed sides. The ki throw reads it afresh on each call.
    atkDirection = {d.x, d.y, 0};
    f.PlayAnimation(AnimationIndex::SUPER_ATK_DASH, false, false);
    GhostOn(f);
    isSpawnProjectile.assign(stateData.Projectiles.size(), false);
    BattleLink::I().Shake(0.7f, 0.3f);
}

void CharacterSuperSkillState::ExcuseState() {
    for (int i = 0; i < static_cast<int>(stateData.Projectiles.size()); ++i) {
        // Time is added after the loop here, so a timeCreate of 0 fires on the second call.
        // Several projectiles can start in one call, each just once thanks to its flag.
        if (_runStateTime > stateData.Projectiles[i].timeCreate && !isSpawnProjectile[i]) {
            CreateProjectile(i, 0);
            isSpawnProjectile[i] = true;
        }
    }
    _runStateTime += Dt();
}

// A delay of 0, as ExcuseState passes, starts the skill at once. Otherwise the skill is given its
// owner now and started later by the fighter's Invoke.
void CharacterSuperSkillState::CreateProjectile(int i, float delay) {
    BaseCharacter& f = *_parent;
    const Projectile& p = stateData.Projectiles[i];
    eng::Transform* t = Create(f, p.prefab, f.CalculatorSpawnPosition(p.offset), atkDirection);
    if (!t) return;
    mSuperSkill = SkillOf(t);
    if (delay != 0) {
        if (BaseSkill* s = mSuperSkill.get()) s->ForceOwner(&f);
        f.Invoke([this] { StartLastSkill(); }, delay);
    } else {
        StartLastSkill();
    }
}

void CharacterSuperSkillState::StartLastSkill() {
    // Looked up again at the moment of starting, because a delayed start may find no skill left.
    BaseSkill* s = mSuperSkill.get();
    if (!s) return;
    Sound(*_parent, SoundIndex::FINAL_SKILL_LAUNCH);
    s->StartSkill(_parent);
    s->SetHitDataIndex(HitDataIndexName::SUPER_ATK_PUSH, HitDataIndexName::SUPER_ATK_2);
}

// A null or different message makes the cast yield null and is ignored; only a message that marks
// the skill as ended returns the fighter to idle.
void CharacterSuperSkillState::ReloadState(ReloadStateParam* reloadData) {
    auto* m = dynamic_cast<SuperSkillReloadParam*>(reloadData);
    if (m && m->isEndSkill) _parent->ChangeState(_parent->idleState);
}

// The time limit ends the state even if no end-of-skill message arrives.
void CharacterSuperSkillState::CheckNextState() {
    if (_runStateTime > stateData.EndTime) _parent->ChangeState(_parent->idleState);
}

void CharacterSuperSkillState::ExitState() {
    GhostOff(*_parent);
    // Leaving, whether by time, message or interruption, also removes the last projectile's object
    // if its skill still exists.
    if (BaseSkill* s = mSuperSkill.get()) Despawn(*_parent, s->transform());
}
