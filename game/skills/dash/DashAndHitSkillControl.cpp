// Wind-up, dash and strike with spawned damage only.
#include "skills/dash/DashAndHitSkillControl.h"

#include "battle/fighter/BaseCharacter.h"
#include "engine/assets/Archive.h"
#include "engine/assets/ComponentRegistry.h"

// Adds a wind-up and a polled strike ending to the shared dash. The completion hook leads out of
// the wind-up, the base's ray contact starts the strike, and Striking ends the ultimate once that
// animation has played through.
void DashAndHitSkillControl::Begin() {
    StartWindUp();
}

void DashAndHitSkillControl::OnAnimComplete(const std::string& name) {
    // EndWindUp is tested first because it also advances the step; the dash must begin even when
    // isEnemyMoveToPlayer suppresses its animation.
    if (EndWindUp(name) && !isEnemyMoveToPlayer) Play(DashAnim, true);
}

void DashAndHitSkillControl::OnContact() {
    Play(SkillAnim, false);
}

void DashAndHitSkillControl::Striking(BaseCharacter& o) {
    if (o.AnimatorNormalizedTime() >= 1) SendPlainEnd();
}

void DashAndHitSkillControl::Serialize(eng::Archive& ar) {
    DashStrikeSkill::Serialize(ar);
    ar("isEnemyMoveToPlayer", isEnemyMoveToPlayer);
}

KORVANE_COMPONENT(DashAndHitSkillControl);
