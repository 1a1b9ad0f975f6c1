// The run, the lead-in and the strike.
#include "skills/dash/RunAndHitSkillControl.h"

#include "battle/fighter/BaseCharacter.h"
#include "engine/assets/ComponentRegistry.h"
#include "skills/SkillCommon.h"

// Runs, then plays a lead-in and a strike, with the caster's collider off from the start. There is
// no wind-up: Begin enters step 0 directly, and the completion hook is set only at contact, to
// chain the lead-in into the strike.
void RunAndHitSkillControl::Begin() {
    skills::CasterColliderOff(owner.get());
    currentStep = 0;
    Play(PrepareAnim, true);
}

void RunAndHitSkillControl::OnContact() {
    Play(DashAnim, false);
    HookCompletion();
}

void RunAndHitSkillControl::OnAnimComplete(const std::string& name) {
    if (!DashAnim.empty() && name == DashAnim) Play(SkillAnim, false);
}

void RunAndHitSkillControl::Striking(BaseCharacter& o) {
    if (o.AnimatorNormalizedTime() < 1) return;
    skills::CasterColliderOn(&o);
    SendPlainEnd();
}

void RunAndHitSkillControl::DirectHit(BaseCharacter& target, bool hard) {
    DashStrikeSkill::DirectHit(target, hard);
    // A direct hard hit restores the collider before the strike's animation ends; Striking and
    // OnMiss cover the other ways out.
    if (hard) skills::CasterColliderOn(owner.get());
}

void RunAndHitSkillControl::OnMiss() {
    skills::CasterColliderOn(owner.get());
    DashStrikeSkill::OnMiss();
}

KORVANE_COMPONENT(RunAndHitSkillControl);
