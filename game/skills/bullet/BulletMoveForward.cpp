// Straight flight, growth and the two hit modes.
#include "skills/bullet/BulletMoveForward.h"

#include "battle/fighter/BaseCharacter.h"
#include "engine/assets/Archive.h"
#include "engine/assets/ComponentRegistry.h"
#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/physics/Collider2D.h"
#include "skills/SkillCommon.h"
#include "skills/SkillMotion.h"
#include "skills/SkillSpawn.h"
#include "skills/bullet/BulletCommon.h"

// Flies a bullet along its right axis and hits in one of two ways. StartSkill picks the hit
// records and sets a 5 s removal; Update grows and moves the bullet, and HitCheck stores the
// overlaps in raycastHit for MultiHit or SingleHit to read. isOneHit is the shared latch: once it
// is down, neither mode hits again. MultiHit also alters currentMoveBullet, which Update uses for
// the next move.
void BulletMoveForward::Awake() {
    thisTrans = transform();
    collider2D = GetComponent<eng::Collider2D>();
}

void BulletMoveForward::StartSkill(BaseCharacter* o) {
    BaseSkill::StartSkill(o);
    hitBig = skills::FetchHit(o, HitDataIndexName::ULTIMATE_MOVE_0);
    hitNormal = skills::FetchHit(
        o, isBrokenHit ? HitDataIndexName::ULTIMATE_MOVE_2 : HitDataIndexName::ULTIMATE_MOVE_1);
    // Only SingleHit uses this choice; MultiHit takes hitNormal and hitBig directly.
    hitData = isBigHit ? hitBig : hitNormal;
    currentMoveBullet = moveSpeed;
    eng::Destroy(gameObject(), 5);
}

void BulletMoveForward::Update() {
    BaseCharacter* o = owner.get();
    if (!o || !isMove) return;
    eng::Transform* t = transform();
    if (isScale) isScale = skills::Grow(t, scaleSpeed, maxScale);
    t->Translate(t->right() * (eng::Time::deltaTime() * currentMoveBullet));
    HitCheck();
}

void BulletMoveForward::HitCheck() {
    BaseCharacter* o = owner.get();
    eng::Collider2D* col = collider2D.get();
    if (!col) return;
    raycastHit = skills::OverlapBounds(*col, skills::BodyAngle(o), targetMask);
    if (isMultiHit)
        MultiHit(o);
    else
        SingleHit(o);
}

// Lands numHit spaced normal hits and then one big hit. It does not remove the bullet, which flies
// on until its timer ends.
void BulletMoveForward::MultiHit(BaseCharacter* o) {
    for (const auto& h : raycastHit) {
        if (!isOneHit) return;
        skills::Contact c = skills::Classify(h, transform());
        if (c.kind == skills::ContactKind::Self) continue;
        if (c.kind != skills::ContactKind::HurtBox) {
            // It speeds up again when its box meets anything else.
            if (isBulletSlow) currentMoveBullet = moveSpeed;
            continue;
        }
        BaseCharacter* target = o->Opponent();
        // With numHit 3, three normal hits land more than timeToHit apart, and the next hurt box
        // met takes the big hit without that wait. With numHit 0 the first contact is already the
        // big hit.
        if (hitTime < numHit) {
            if (isRunOneTime) {
                isRunOneTime = false;
                // Slows once, from 80 to 10 for example. isRunOneTime is not raised again here, so
                // after speeding up the bullet is not slowed a second time.
                if (isBulletSlow) currentMoveBullet *= 0.125f;
            }
            float now = eng::Time::time();
            if (now - lastHitTime > timeToHit) {
                ++hitTime;
                lastHitTime = now;
                skills::Strike(o, target, hitNormal, c.point, 3, 0.3f);
            }
        } else {
            if (isBulletSlow) currentMoveBullet = moveSpeed;
            skills::Strike(o, target, hitBig, c.point, 5, 0.5f);
            isOneHit = false;
        }
    }
}

// Spends the bullet's one hit on the first result that is not the bullet itself.
void BulletMoveForward::SingleHit(BaseCharacter* o) {
    for (const auto& h : raycastHit) {
        if (!isOneHit) return;
        skills::Contact c = skills::Classify(h, transform());
        if (c.kind == skills::ContactKind::Self) continue;
        // The first thing met uses up the only hit, fighter or not.
        isOneHit = false;
        // After meeting something other than a hurt box the bullet keeps flying, but can no longer
        // hit.
        if (c.kind != skills::ContactKind::HurtBox) return;
        float amp = isBigHit ? 5.f : 3.f, dur = isBigHit ? 0.5f : 0.3f;
        // A bullet that passes through strikes the owner's opponent and flies on; otherwise it
        // strikes the fighter it touched, stops and goes.
        if (isMoveAcross) {
            skills::Strike(o, o->Opponent(), hitData, c.point, amp, dur);
        } else {
            isMove = false;
            skills::Strike(o, c.fighter, hitData, c.point, amp, dur);
            skills::Despawn(*this);
        }
    }
}

void BulletMoveForward::Serialize(eng::Archive& ar) {
    ar("numHit", numHit);
    ar("moveSpeed", moveSpeed);
    ar("scaleSpeed", scaleSpeed);
    ar("maxScale", maxScale);
    ar("timeToHit", timeToHit);
    ar("isBigHit", isBigHit);
    ar("isMoveAcross", isMoveAcross);
    ar("isBulletSlow", isBulletSlow);
    ar("isMultiHit", isMultiHit);
    ar("isBrokenHit", isBrokenHit);
    ar("isScale", isScale);
}

KORVANE_COMPONENT(BulletMoveForward);
