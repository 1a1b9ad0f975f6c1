// The throw, the drag and the strike of the catch controller.
#include "skills/dash/CatchAndHitSkillControl.h"

#include "battle/fighter/BaseCharacter.h"
#include "battle/physics/FighterPhysicController.h"
#include "engine/assets/Archive.h"
#include "engine/assets/ComponentRegistry.h"
#include "engine/core/GameObject.h"
#include "skills/SkillCommon.h"
#include "skills/dash/CatchRope.h"
#include "skills/phase/PhaseSteps.h"

// Carries out a strike in which the opponent is pulled in instead of the caster dashing. Begin
// turns the caster's collider off and starts the prepare animation alongside CatchRoutine, which
// makes the catch after its own delay. The end of that animation starts the pull,
// MoveWithoutContact moves the opponent, and OnContact removes rope and catch and starts the
// strike, which Striking ends. currentCatch links these steps and is tested before use, as the
// catch may not have been made. The collider comes back on at contact, and OnDestroy does the same
// for a skill cut short.
void CatchAndHitSkillControl::Begin() {
    skills::CasterColliderOff(owner.get());
    // With no prepare animation CatchRoutine is not started, so no catch is thrown and the step
    // begins at 0 instead of -1.
    if (PrepareAnim.empty()) {
        currentStep = 0;
        return;
    }
    currentStep = -1;
    isBindRopeReturn = false;
    isStand = false;
    Play(PrepareAnim, false);
    StartCoroutine(CatchRoutine());
    HookCompletion();
}

eng::Routine CatchAndHitSkillControl::CatchRoutine() {
    co_await eng::WaitForSeconds(timeToSpawn);
    // Looked up after the wait, because the owner may have gone while timeToSpawn ran.
    BaseCharacter* o = owner.get();
    if (!o || !o->bodyTrans()) co_return;
    eng::Vector3 r = transform()->right();
    // Only x is multiplied by the right axis: with r.x at -1, an offset of (3, 2, 0) lands 3 to
    // the left and still 2 up.
    eng::Vector3 at = transform()->position() +
                      eng::Vector3{r.x * pointSpawnBullet.x, pointSpawnBullet.y, pointSpawnBullet.z};
    eng::Transform* t = skills::MakeDirect(bulletObject, o->bodyTrans());
    if (!t) co_return;
    t->SetPosition(at);
    t->SetLocalRotation(eng::Quaternion::identity());
    t->SetLocalScale({20, 20, 20});
    currentCatch = t;
    if (auto* bind = t->gameObject()->GetComponent<BindCatchSkill>()) bind->StartSkill(o);
}

void CatchAndHitSkillControl::OnAnimComplete(const std::string& name) {
    // A completion that EndWindUp refuses leaves the animation and the rope flags as they are.
    if (!EndWindUp(name)) return;
    Play(DashAnim, true);
    isBindRopeReturn = true;
    isStand = false;
}

void CatchAndHitSkillControl::MoveWithoutContact(BaseCharacter& o, float dt) {
    // The opponent moves against moveDirection.x: with a direction of 1, DashSpeed 10 and dt 0.02,
    // the step is -0.2 in x and nothing in y.
    if (BaseCharacter* op = o.Opponent())
        if (FighterPhysicController* ph = op->physicHandler.get())
            ph->Move({-(moveDirection.x * DashSpeed * dt), 0});
    // The first request is the earliest: later frames' requests would never come first.
    if (!isCatchTimed)
        if (eng::Transform* c = currentCatch.get()) {
            // Set only when a catch exists, so one made after the pull has begun still gets its
            // timed removal.
            isCatchTimed = true;
            eng::Destroy(c->gameObject(), 3.5f);
        }
}

void CatchAndHitSkillControl::OnContact() {
    skills::CasterColliderOn(owner.get());
    if (BindRope* rope = BindRope::I.get()) eng::Destroy(rope->gameObject());
    if (eng::Transform* c = currentCatch.get()) eng::Destroy(c->gameObject());
    Play(SkillAnim, false);
}

void CatchAndHitSkillControl::Striking(BaseCharacter& o) {
    // A normalized time of 1 means the animation has played through once.
    if (o.AnimatorNormalizedTime() >= 1) SendPlainEnd();
}

void CatchAndHitSkillControl::DirectHit(BaseCharacter& target, bool hard) {
    target.OnGetHit(hard ? hitHard : hitNormal, contactPoint);
    if (!hard) return;
    skills::Shake(amplitude, duration);
    skills::CasterColliderOn(owner.get());
}

void CatchAndHitSkillControl::OnDestroy() {
    DashStrikeSkill::OnDestroy();
    // A catch left on the opponent when the ultimate is cut short goes with its controller.
    if (eng::Transform* c = currentCatch.get()) eng::Destroy(c->gameObject());
    skills::CasterColliderOn(owner.get());
}

void CatchAndHitSkillControl::Serialize(eng::Archive& ar) {
    DashStrikeSkill::Serialize(ar);
    ar("bulletObject", bulletObject);
    ar("timeToSpawn", timeToSpawn);
    ar("pointSpawnBullet", pointSpawnBullet);
    ar("amplitude", amplitude);
    ar("duration", duration);
}

KORVANE_COMPONENT(CatchAndHitSkillControl);
