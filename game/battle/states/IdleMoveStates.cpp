// Idle, move, dash and teleport states of the player's fighter.
#include "battle/states/IdleMoveStates.h"

#include "battle/data/AnimationIndex.h"
#include "battle/fighter/BaseCharacter.h"
#include "battle/fighter/FighterSide.h"
#include "battle/input/Controller.h"
#include "battle/physics/FighterPhysicController.h"
#include "battle/states/StateUtil.h"
#include "foundation/config/GlobalInfo.h"

using namespace fighter_state;

namespace {

// The jump animation while rising, idle once on the ground or hanging still.
void AirAnimation(BaseCharacter& f, bool forceJump) {
    float vy = AirSpeedY(f);
    // A falling fighter (vy below zero, not grounded) matches neither test, so whatever animation
    // is playing goes on.
    if (Grounded(f) || LandedThisFrame(f) || vy == 0) f.PlayAnimation(AnimationIndex::IDLE, true, false);
    // The name check keeps the jump from being started again on each rising frame.
    if (vy > 0 && PlayingAnimation(f) != "jump") f.PlayAnimation(AnimationIndex::JUMP, false, forceJump);
}

// The teleport button: the teleport state refuses, so the side switches fighters (forced).
void TeleportOrSwitch(BaseCharacter& f) {
    if (f.teleportState && f.teleportState->CanEnterState()) {
        f.ChangeState(f.teleportState);
        return;
    }
    if (f.BattleInfo) f.BattleInfo->SwitchCharacter(0, true);
}

}  // namespace

// --- idle ---

void CharacterIdleState::ExcuseState() {
    BaseCharacter& f = *_parent;
    f.UpdateFacingEnemy();
    // On settled ground idle plays whatever the vertical speed; in the air and on the landing
    // frame, AirAnimation decides from that speed.
    if (Grounded(f) && !LandedThisFrame(f)) {
        f.PlayAnimation(AnimationIndex::IDLE, true, false);
        return;
    }
    AirAnimation(f, true);
}

// The order of the tests is the priority of the buttons, and at most one branch runs per call. A
// refused ultimate falls through to the later tests, while a refused ki throw does not. Teleport
// comes last, so from idle it works only with the stick at rest.
void CharacterIdleState::CheckNextState() {
    BaseCharacter& f = *_parent;
    Controller& in = Input(f);
    FighterSide* side = f.BattleInfo;
    if (in.blockHold) {
        f.ChangeState(f.blockState);
    } else if (in.charge && Grounded(f)) {
        f.ChangeState(f.chargeEnergyState);
    } else if (in.ultimate && Grounded(f) && f.ultimateSkillState && f.ultimateSkillState->CanEnterState()) {
        f.ChangeState(f.ultimateSkillState);
        if (side) side->AssistPerson();
    } else if (in.assist_ultimate && Grounded(f) && side && side->CanRequestAssist()) {
        side->RequestAssist();
    } else if (in.ki) {
        // Too little KI ends the check for this frame: no attack, no walk.
        if (f.normalSkillState && f.normalSkillState->CanEnterState()) f.ChangeState(f.normalSkillState);
    } else if (in.attack) {
        f.ChangeState(f.atkComboState[0]);
    } else if (in.moveX != 0 || in.moveY != 0) {
        f.ChangeState(f.moveState);
    } else if (in.teleport) {
        TeleportOrSwitch(f);
    }
}

// --- move ---

void CharacterMoveState::LoadData() {
    // Without power data the previous speed stays in place.
    if (CharacterInfo* lv = _parent->currentPowerData()) moveSpeed = lv->moveSpd;
}

void CharacterMoveState::ExcuseState() {
    BaseCharacter& f = *_parent;
    Controller& in = Input(f);
    // Above half way the stick means jump, not walk; exactly 0.5 still walks. Its x scales only
    // the sideways part, so straight up jumps at full height with no drift. In the air with the
    // stick lower, no movement is added here.
    if (in.moveY > 0.5f) {
        if (FighterPhysicController* p = Physics(f))
            p->Jump({in.moveX * GlobalInfo::CharacterJump.x, GlobalInfo::CharacterJump.y});
    } else if (Grounded(f)) {
        Move(f, {in.moveX * moveSpeed.x * Dt(), 0});
    }
    // Facing is updated before the animation, because UpdateAnimation compares the stick with
    // isFacingRight to choose between forward and back.
    f.UpdateFacingEnemy();
    UpdateAnimation(in.moveX);
}

void CharacterMoveState::UpdateAnimation(float moveX) {
    BaseCharacter& f = *_parent;
    if (!Grounded(f) || LandedThisFrame(f)) {
        AirAnimation(f, false);
        return;
    }
    if (moveX == 0) return;  // stick straight up or down: the current animation goes on
    // Forward means towards the side the fighter faces: moveX of -0.4 is a step back when facing
    // right and a step forward when facing left.
    bool forward = (moveX > 0 && f.isFacingRight) || (moveX < 0 && !f.isFacingRight);
    f.PlayAnimation(forward ? AnimationIndex::MOVE_FORWARD : AnimationIndex::MOVE_BACK, true, false);
}

// Unlike idle, blocking needs the ground here, and the ultimate and assist buttons are not read.
// Teleport is tested before the return to idle, so it works while walking. Both axes must be
// exactly zero to go idle.
void CharacterMoveState::CheckNextState() {
    BaseCharacter& f = *_parent;
    Controller& in = Input(f);
    if (in.blockHold && Grounded(f)) {
        f.ChangeState(f.blockState);
    } else if (in.charge && Grounded(f)) {
        f.ChangeState(f.chargeEnergyState);
    } else if (in.ki) {
        if (f.normalSkillState && f.normalSkillState->CanEnterState()) f.ChangeState(f.normalSkillState);
    } else if (in.attack) {
        f.ChangeState(f.atkComboState[0]);
    } else if (in.teleport) {
        TeleportOrSwitch(f);
    } else if (in.moveX == 0 && in.moveY == 0) {
        f.ChangeState(f.idleState);
    }
}

// --- dash and teleport ---

void CharacterDashState::LoadData() {
    // Copies the record of the current power level; with no power data the old copy is kept.
    if (CharacterInfo* lv = _parent->currentPowerData()) stateData = lv->dashStateData;
}

void CharacterTeleportState::LoadData() {
    if (CharacterInfo* lv = _parent->currentPowerData()) stateData = lv->teleportStateData;
}
