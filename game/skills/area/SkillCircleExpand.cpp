// Caster animation, then an expanding circle of counted hits.
#include "skills/area/SkillCircleExpand.h"

#include "battle/fighter/BaseCharacter.h"
#include "engine/anim/SkeletonAnimation.h"
#include "engine/assets/Archive.h"
#include "engine/assets/ComponentRegistry.h"
#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/physics/CircleCollider2D.h"
#include "skills/SkillCommon.h"
#include "skills/SkillMotion.h"

// Lets the caster's animation time a growing circle that strikes the opponent. StartSkill fetches
// the hits, finds the skeleton and starts Expand, which opens the circle phase by setting isExpand
// and isHit. From then on Update grows the collider and runs HitCheck. The big hit clears isHit,
// which stops the strikes but not the growth; Expand alone closes the skill.
void SkillCircleExpand::Awake() {
    thisTrans = transform();
    collider2D = GetComponent<eng::CircleCollider2D>();
}

void SkillCircleExpand::StartSkill(BaseCharacter* o) {
    BaseSkill::StartSkill(o);
    hitBig = skills::FetchHit(o, HitDataIndexName::ULTIMATE_MOVE_0);
    hitNormal = skills::FetchHit(o, HitDataIndexName::ULTIMATE_MOVE_1);
    if (!skeletonAnimation) skeletonAnimation = skills::CasterSkeleton(o);
    StartCoroutine(Expand());
    // Update only grows the radius, so a template value above maxRadius has to be cut down here.
    if (eng::CircleCollider2D* c = collider2D.get()) c->radius = eng::Mathf::Clamp(c->radius, 0.f, maxRadius);
}

eng::Routine SkillCircleExpand::Expand() {
    // The caster may be destroyed during the waits, so a checked handle is kept and read again
    // after them.
    eng::Ref<BaseCharacter> who = owner;
    skills::CasterColliderOff(who.get());
    if (BaseCharacter* o = who.get()) o->PlayAnimation(animSkill, false, false);
    // TrackEnd reads whatever is on track 0 now, so the animation must be started first. With a
    // length of 3 and minusSec 1, the circle opens at 2 seconds and the skill ends at 3.
    co_await eng::WaitForSeconds(skills::TrackEnd(skeletonAnimation.get()) - minusSec);
    isExpand = true;
    isHit = true;
    co_await eng::WaitForSeconds(minusSec);
    skills::CasterColliderOn(who.get());
    SendPlainEnd();
    eng::Destroy(gameObject());
}

void SkillCircleExpand::Update() {
    if (!isExpand) return;
    // The limit is tested before the step, so the radius may pass it by one frame's growth: 4.95
    // with a limit of 5 and a step of 0.2 ends at 5.15.
    if (eng::CircleCollider2D* c = collider2D.get())
        if (c->radius < maxRadius) c->radius += speed * eng::Time::deltaTime();
    HitCheck();
}

void SkillCircleExpand::HitCheck() {
    eng::CircleCollider2D* col = collider2D.get();
    if (!col) return;
    eng::Bounds b = col->bounds();
    // Half the bounds' width is the radius in world units, including the object's scale. Zero
    // distance makes this a plain overlap test.
    raycastHit = eng::Physics2D::CircleCastAll({b.center.x, b.center.y}, b.size.x / 2, {0, 0}, 0, targetMask);
    float now = eng::Time::time();
    for (const auto& h : raycastHit) {
        if (!isHit) break;
        skills::Contact c = skills::Classify(h, transform());
        if (c.kind != skills::ContactKind::HurtBox) continue;
        // The opponent side's fighter in play, whichever hurt box was touched.
        BaseCharacter* o = owner.get();
        BaseCharacter* target = o ? o->Opponent() : nullptr;
        if (!target) continue;
        // The count belongs to the skill object, not to a fighter. With numHit 3, three spaced
        // normal hits land and the next contact gives the big one without waiting timeToHit;
        // numHit 0 gives it on first contact.
        if (hitTime < numHit) {
            if (now - lastHitTime > timeToHit) {
                ++hitTime;
                lastHitTime = now;
                skills::Strike(o, target, hitNormal, c.point, 2, 0.3f);
            }
        } else {
            skills::Strike(o, target, hitBig, c.point, 5, 0.5f);
            isHit = false;
        }
    }
}

void SkillCircleExpand::Serialize(eng::Archive& ar) {
    ar("animSkill", animSkill);
    ar("skeletonAnimation", skeletonAnimation);
    ar("speed", speed);
    ar("maxRadius", maxRadius);
    ar("minusSec", minusSec);
    ar("timeToHit", timeToHit);
    ar("numHit", numHit);
}

KORVANE_COMPONENT(SkillCircleExpand);
