// The computer fighter's state variants.
#include "battle/states/NpcStates.h"

#include "battle/ai/AIControl.h"
#include "battle/data/AnimationIndex.h"
#include "battle/fighter/NpcControl.h"
#include "battle/input/Controller.h"
#include "battle/physics/FighterPhysicController.h"
#include "battle/states/StateUtil.h"
#include "engine/core/Random.h"
#include "foundation/config/GlobalInfo.h"

using namespace fighter_state;

namespace {
// Replaces the decisions of the character states with calls to the fighter's AI, while the timers
// and flags those decisions rest on are still kept by the base classes. Most overrides first wait
// for their state's end condition and then ask Ai(); the idle, move and charge states ask on each
// check. With no AI, a state that has run out returns to idle by itself.
constexpr int kJumpChance = 5;  // percent per frame while walking
}

// The cast gives null for a parent that is not an NpcControl, and also if it runs inside the
// BaseCharacter constructor, where the object is not yet an NpcControl.
NpcBrain::NpcBrain(BaseCharacter* parent) : npc_(dynamic_cast<NpcControl*>(parent)) {}

AIControl* NpcBrain::Ai() const { return npc_ ? npc_->GetAIControl() : nullptr; }

void NPCIdleState::CheckNextState() {
    if (AIControl* ai = Ai()) ai->IdleStateThinking();
}

void NPCMoveState::ExcuseState() {
    BaseCharacter& f = *_parent;
    Controller& in = Input(f);
    // The roll is made per frame, so the frame rate matters: at 60 frames a second, 5 percent each
    // comes to about 95 percent within one second.
    if (eng::Random::Range(0, 100) < kJumpChance) {
        if (FighterPhysicController* p = Physics(f))
            p->Jump({moveDirection.x * GlobalInfo::CharacterJump.x, GlobalInfo::CharacterJump.y});
    } else if (Grounded(f)) {
        float v = moveDirection.x * moveSpeed.x * Dt();
        // The step is written back to the input because UpdateAnimation reads it below. On a
        // jumping or airborne frame it keeps whatever value it had.
        in.moveX = v;
        Move(f, {v, 0});
    }
    f.UpdateFacingEnemy();
    UpdateAnimation(in.moveX);
}

void NPCMoveState::CheckNextState() {
    if (AIControl* ai = Ai()) ai->MoveStateThinking();
}

void NPCAtkComboState::CheckNextState() {
    // Both the recovery time and the animation must be over, whereas the player's version can
    // leave on the time alone.
    if (!(_runStateTime > stateData.endTime && _parent->AnimatorNormalizedTime() > 1)) return;
    AIControl* ai = Ai();
    // A false answer means the AI chose no follow-up, so the state must end itself.
    if (!ai || !ai->AtkComboThinking(_comboIndex, _isHitOP, _isHitBlock)) _parent->ChangeState(_parent->idleState);
}

void NPCChargeEnergyState::CheckNextState() {
    if (AIControl* ai = Ai()) ai->ChargeEnergyStateThinking(isMaxKi);
    else if (isMaxKi) _parent->ChangeState(_parent->idleState);
}

void NPCCounterState::CheckNextState() {
    AIControl* ai = Ai();
    if (counterActive ? _runStateTime > stateData.counterTime : _runStateTime > stateData.endTime) {
        // A finished counter lets the AI pick what comes next; a stance that was not triggered
        // just ends its task.
        if (!ai) _parent->ChangeState(_parent->idleState);
        else if (counterActive) ai->CounterThinging();
        else ai->EndCurrentTask();
    }
}

void NPCNormalSkillState::CheckNextState() {
    if (_runStateTime <= stateData.endTime) return;
    if (AIControl* ai = Ai()) ai->NormalMoveThinging();
    else _parent->ChangeState(_parent->idleState);
}

// Restarts the throw in place, without passing through ExitState and EnterState: it changes hands,
// pays the cost again and rewinds the clock and spawn flags. Whether the ki covers the cost is not
// tested here.
void NPCNormalSkillState::ResetSkill() {
    BaseCharacter& f = *_parent;
    isLeftHand = !isLeftHand;
    f.SetKI(f.KI() - stateData.kiCost);
    f.ForceFacingEnemy();
    Sound(f, SoundIndex::NORMAL_SKILL);
    f.PlayAnimation(AnimationIndex::IDLE, false, false);
    f.PlayAnimation(isLeftHand ? AnimationIndex::NORMAL_SKILL_0 : AnimationIndex::NORMAL_SKILL_1, false, false);
    _runStateTime = 0;
    isSpawnParticle = false;
    isSpawnProjectile = false;
}

void NPCSuperSkillState::CheckNextState() {
    if (_runStateTime <= stateData.EndTime) return;
    if (AIControl* ai = Ai()) ai->StrongAtkThinging();
    else _parent->ChangeState(_parent->idleState);
}

void NPCSuperSkillState::ReloadState(ReloadStateParam* reloadData) {
    // The base handles the message first, so the AI's task ends after the state has reacted.
    CharacterSuperSkillState::ReloadState(reloadData);
    auto* m = dynamic_cast<SuperSkillReloadParam*>(reloadData);
    if (m && m->isEndSkill)
        if (AIControl* ai = Ai()) ai->EndCurrentTask();
}

void NPCUltimateSkillState::ExitState() {
    // Done on exit, so the task completes however the ultimate ended, and before the base removes
    // its effects.
    if (AIControl* ai = Ai()) ai->CompleteTask();
    CharacterUltimateSkillState::ExitState();
}

void NPCHitNormalState::CheckNextState() {
    if (!StunOver()) return;
    if (AIControl* ai = Ai()) ai->EndCurrentTask();
    else _parent->ChangeState(_parent->idleState);
}

void NPCHitHardState::CheckNextState() {
    if (!StunOver()) return;
    if (AIControl* ai = Ai()) ai->EndCurrentTask();
    else _parent->ChangeState(_parent->idleState);
}
