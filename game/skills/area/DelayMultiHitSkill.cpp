// Timed area checks with a big last hit.
#include "skills/area/DelayMultiHitSkill.h"

#include "battle/fighter/BaseCharacter.h"
#include "engine/anim/SkeletonAnimation.h"
#include "engine/assets/Archive.h"
#include "engine/assets/ComponentRegistry.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "engine/physics/Collider2D.h"
#include "skills/SkillCommon.h"

// Runs a timetable of overlap tests on the object's own collider and strikes the hurt boxes found.
// Awake sizes the done flags to HitCheckTime, StartSkill fetches the hit data and schedules the
// removal, and Update adds up time and calls Check once for each due entry. SetHitDataIndex must
// come after StartSkill, which would otherwise overwrite its choice.
void DelayMultiHitSkill::Awake() {
    hitCollider = GetComponent<eng::Collider2D>();
    hitChecked.assign(HitCheckTime.size(), false);
    if (PlaybackSpeed != 1) skills::SetParticleSpeed(gameObject(), PlaybackSpeed);
}

void DelayMultiHitSkill::StartSkill(BaseCharacter* o) {
    BaseSkill::StartSkill(o);
    hitData = skills::FetchHit(o, HitDataIndexName::ULTIMATE_MOVE_0);
    hitNormal = skills::FetchHit(o, HitDataIndexName::ULTIMATE_MOVE_1);
    float life = 0;
    eng::SkeletonAnimation* sk = GetComponent<eng::SkeletonAnimation>();
    eng::anim::TrackEntry* e = sk && sk->state() ? sk->state()->GetCurrent(0) : nullptr;
    if (e) {
        // A playing animation decides the lifetime, whatever the check times say. A range of 0 to
        // 1.5 removes the object after 1.6 seconds, so a check time of 2 would not be reached.
        life = e->animationEnd - e->animationStart;
    } else if (!HitCheckTime.empty()) {
        life = HitCheckTime.back();
    } else {
        // Content fault: no check times. The area lives briefly and checks nothing.
        eng::log::Error("hit area \"", name(), "\" has no HitCheckTime entries");
    }
    // The extra 0.1 second leaves room for the Update that reaches a check time at the very end.
    eng::Destroy(gameObject(), life + 0.1f);
}

void DelayMultiHitSkill::SetHitDataIndex(HitDataIndexName n, HitDataIndexName h) {
    // Both lookups go through `owner`, so it has to be set before this call.
    hitNormal = skills::FetchHit(owner.get(), n);
    hitData = skills::FetchHit(owner.get(), h);
}

void DelayMultiHitSkill::FollowHitTarget(eng::Transform* target) {
    followTarget = target;
    // A null target stops the following and leaves the area where it is.
    if (!target) return;
    eng::Vector3 d = transform()->position() - target->position();
    // Taken once, so the area keeps the distance it had when attached. z stays out because Update
    // keeps the area's own depth.
    followOffset = {d.x, d.y, 0};
}

void DelayMultiHitSkill::Update() {
    // Comes before the owner test, so an attached area follows even before it is started. Once the
    // target is destroyed the area stays at its last place.
    if (eng::Transform* t = followTarget.get()) {
        eng::Vector3 p = t->position();
        transform()->SetPosition({p.x + followOffset.x, p.y + followOffset.y, transform()->position().z});
    }
    if (!owner) return;
    currentTime += eng::Time::deltaTime();
    // Several entries can fall due in one frame; the IsDestroyed test stops the rest once an
    // earlier check has removed the object.
    for (size_t i = 0; i < HitCheckTime.size() && i < hitChecked.size() && !IsDestroyed(); ++i) {
        if (hitChecked[i] || currentTime < HitCheckTime[i]) continue;
        hitChecked[i] = true;
        Check(i);
    }
}

void DelayMultiHitSkill::Check(size_t i) {
    eng::Collider2D* col = hitCollider.get();
    if (!col) return;
    // Decided by index, not by time, so HitCheckTime must be in ascending order for the big hit to
    // land last.
    bool last = i + 1 == HitCheckTime.size();
    auto hits = skills::OverlapBounds(*col, skills::ZAngle(col->transform()), targetMask);
    for (const auto& h : hits) {
        skills::Contact c = skills::Classify(h, transform());
        if (c.kind == skills::ContactKind::Self) continue;
        if (HitOtherBlast && c.kind == skills::ContactKind::Blast) {
            skills::DestroyBlast(c);
            continue;
        }
        // A beam drops the remaining contacts of this check, and the entry stays marked, so it is
        // not tried again. With HitOtherBlast off, beams and blasts are skipped by the HurtBox
        // test below.
        if (HitOtherBlast && c.kind == skills::ContactKind::Beam) {
            SendPlainEnd();
            return;
        }
        if (c.kind != skills::ContactKind::HurtBox) continue;
        BaseCharacter* o = owner.get();
        if (last && BigHit) {
            // BigHit wins over BigHitAtLast and replaces even a hit chosen through
            // SetHitDataIndex.
            hitData = skills::FetchHit(o, HitDataIndexName::ULTIMATE_MOVE_2);  // kept from now on
            skills::Strike(o, c.fighter, hitData, c.point, amplitudeBigHit, durationBigHit);
        } else if (last && BigHitAtLast) {
            skills::Strike(o, c.fighter, hitData, c.point, amplitudeBigHit, durationBigHit);
        } else {
            skills::Strike(o, c.fighter, hitNormal, c.point, amplitudeNormalHit, durationNormalHit);
        }
        if (AutoDestroyIfEnemyDie && c.fighter->isDead()) {
            eng::Destroy(gameObject());
            SendPlainEnd();
        }
    }
}

void DelayMultiHitSkill::Serialize(eng::Archive& ar) {
    ar("HitCheckTime", HitCheckTime);
    ar("PlaybackSpeed", PlaybackSpeed);
    ar("amplitudeNormalHit", amplitudeNormalHit);
    ar("durationNormalHit", durationNormalHit);
    ar("amplitudeBigHit", amplitudeBigHit);
    ar("durationBigHit", durationBigHit);
    ar("BigHitAtLast", BigHitAtLast);
    ar("BigHit", BigHit);
    ar("HitOtherBlast", HitOtherBlast);
    ar("AutoDestroyIfEnemyDie", AutoDestroyIfEnemyDie);
}

KORVANE_COMPONENT(DelayMultiHitSkill);
