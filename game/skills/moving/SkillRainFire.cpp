// Fire drop placement, fall and landing.
#include "skills/moving/SkillRainFire.h"

#include "battle/fighter/BaseCharacter.h"
#include "engine/anim/SkeletonAnimation.h"
#include "engine/assets/Archive.h"
#include "engine/assets/ComponentRegistry.h"
#include "engine/core/GameObject.h"
#include "engine/core/Random.h"
#include "engine/core/Time.h"
#include "skills/SkillMotion.h"
#include "skills/SkillSpawn.h"

// Drops an object from a random spot and lets it burst on landing. StartSkill picks only the x,
// Update carries it down, and clearing isMove hands control over once to Finish, which plays the
// landing, spawns the explosion and destroys the object after the wait.
void SkillRainFire::Awake() {
    thisTrans = transform();
    skeletonAnimation = GetComponent<eng::SkeletonAnimation>();
}

void SkillRainFire::StartSkill(BaseCharacter* o) {
    BaseSkill::StartSkill(o);
    BaseCharacter* op = o ? o->Opponent() : nullptr;
    // Without an opponent the drop keeps the x it was made at and still falls.
    if (!op) return;
    // Both components of V2MinMaxSpawnPos are x offsets: x is one end of the range and y the
    // other.
    float lo = op->CalculatorSpawnPosition({V2MinMaxSpawnPos.x, 0, 0}).x;
    float hi = op->CalculatorSpawnPosition({V2MinMaxSpawnPos.y, 0, 0}).x;
    eng::Vector3 p = transform()->position();
    transform()->SetPosition({eng::Random::Range(lo, hi), p.y, p.z});
}

void SkillRainFire::Update() {
    // It needs its owner for the landing's explosion: without one it hangs where it was made.
    if (!isMove || !owner) return;
    eng::Transform* t = transform();
    // Tested before moving, so the drop lands where its last step left it: with the ground at 5, a
    // step of 10 from y 12 leads to 2, and the next frame lands it there.
    if (t->position().y < mGroundYPos) {
        isMove = false;
        StartCoroutine(Finish());
        return;
    }
    t->Translate(t->up() * (-moveSpeed * eng::Time::deltaTime()));
}

eng::Routine SkillRainFire::Finish() {
    float end = skills::SetOwnAnimation(skeletonAnimation.get(), animFinish, false);
    if (BaseCharacter* o = owner.get())
        skills::FinishingSpawn(*o, ExplosionHit.prefab, ExplosionHit.offset, transform());
    co_await eng::WaitForSeconds(end);
    eng::Destroy(gameObject());
}

void SkillRainFire::Serialize(eng::Archive& ar) {
    ar("ExplosionHit", ExplosionHit);
    ar("animFinish", animFinish);
    ar("moveSpeed", moveSpeed);
    ar("mGroundYPos", mGroundYPos);
    ar("V2MinMaxSpawnPos", V2MinMaxSpawnPos);
}

KORVANE_COMPONENT(SkillRainFire);
