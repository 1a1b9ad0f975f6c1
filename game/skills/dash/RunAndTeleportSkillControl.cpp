// Wind-up, dash, strike, reappearance and the finishing animation.
#include "skills/dash/RunAndTeleportSkillControl.h"

#include "battle/fighter/BaseCharacter.h"
#include "engine/anim/SkeletonAnimation.h"
#include "engine/assets/Archive.h"
#include "engine/assets/ComponentRegistry.h"
#include "skills/SkillMotion.h"
#include "skills/phase/PhaseSteps.h"

// Extends the shared dash with a teleport and a finishing animation. Contact starts SkillRoutine,
// which plays the strike and later moves the caster, while Striking separately polls the animator
// and starts FinalRoutine, which sends the end. Both routines take their waits from
// skeletonAnimation, so Begin fills it from the caster before anything plays.
void RunAndTeleportSkillControl::Begin() {
    if (!skeletonAnimation) skeletonAnimation = skills::CasterSkeleton(owner.get());
    StartWindUp();
}

void RunAndTeleportSkillControl::OnAnimComplete(const std::string& name) {
    // The step advances even when isEnemyMoveToPlayer keeps the dash animation from playing.
    if (EndWindUp(name) && !isEnemyMoveToPlayer) Play(DashAnim, true);
}

void RunAndTeleportSkillControl::OnContact() {
    StartCoroutine(SkillRoutine());
}

eng::Routine RunAndTeleportSkillControl::SkillRoutine() {
    Play(SkillAnim, false);
    co_await eng::WaitForSeconds(skills::PhaseWait(skeletonAnimation.get()));
    // The owner is looked up after the wait because it may have gone meanwhile; then no teleport
    // happens.
    if (BaseCharacter* o = owner.get()) skills::TeleportBeside(*o, TargetPosition, true, nullptr);
}

void RunAndTeleportSkillControl::Striking(BaseCharacter& o) {
    // The finish starts once, however long the strike's last pose holds.
    if (isFinalStarted || o.AnimatorNormalizedTime() < 1) return;
    // Set before the routine starts, since Striking is called again on the following frames.
    isFinalStarted = true;
    StartCoroutine(FinalRoutine());
}

eng::Routine RunAndTeleportSkillControl::FinalRoutine() {
    Play(SkillAnimFinal, false);
    co_await eng::WaitForSeconds(skills::PhaseWait(skeletonAnimation.get(), 0, 0.3f));
    SendPlainEnd();
}

void RunAndTeleportSkillControl::Serialize(eng::Archive& ar) {
    DashStrikeSkill::Serialize(ar);
    ar("skeletonAnimation", skeletonAnimation);
    ar("SkillAnimFinal", SkillAnimFinal);
    ar("TargetPosition", TargetPosition);
    ar("isEnemyMoveToPlayer", isEnemyMoveToPlayer);
}

KORVANE_COMPONENT(RunAndTeleportSkillControl);
