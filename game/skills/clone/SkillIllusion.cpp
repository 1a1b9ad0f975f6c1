// The illusion's broken window and its clone sequence.
#include "skills/clone/SkillIllusion.h"

#include "battle/fighter/BaseCharacter.h"
#include "engine/anim/SkeletonAnimation.h"
#include "engine/assets/Archive.h"
#include "engine/assets/ComponentRegistry.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/physics/Collider2D.h"
#include "skills/SkillMotion.h"
#include "skills/clone/SkillCloneShadow.h"
#include "skills/phase/PhaseSteps.h"

// Runs an ultimate in two stages, a timed broken hit and then a row of clones. PlayAnim opens the
// window by raising isBroken and isHit; Update scans the hit box meanwhile, closes the window at
// the first contact and clears isMiss if that was a hurt box. After its second wait PlayAnim reads
// isMiss and either stops or calls MakeClone in turn, sleeping for the length each call returns.
// Both routes finish in SkillEnd.
void SkillIllusion::Awake() {
    thisTrans = transform();
    collider2D = GetComponent<eng::Collider2D>();
    skeletonAnimation = GetComponentInChildren<eng::SkeletonAnimation>();
}

void SkillIllusion::StartSkill(BaseCharacter* o) {
    BaseSkill::StartSkill(o);
    hitBroken = skills::FetchHit(o, HitDataIndexName::ULTIMATE_MOVE_2);
    StartCoroutine(PlayAnim());
}

eng::Routine SkillIllusion::PlayAnim() {
    co_await eng::WaitForSeconds(skills::PhaseWait(skeletonAnimation.get(), minusSec));
    isBroken = true;
    isHit = true;
    // The outcome is read only when this wait is over: with minusSec 0.4 and plusSec 0.2 that is
    // 0.6 s after the window opens, so an early hit does not bring the clones sooner.
    co_await eng::WaitForSeconds(minusSec + plusSec);
    if (isMiss) {
        skills::SkillEnd(*this);
        co_return;
    }
    for (int k = 0; k < 4; ++k) {
        // Fetched again for each clone, because the owner may have gone during the wait; without
        // one the remaining rounds pass with no wait.
        BaseCharacter* o = owner.get();
        float wait = o ? MakeClone(*o, k) : 0.f;
        co_await eng::WaitForSeconds(wait);
    }
    skills::SkillEnd(*this);
}

float SkillIllusion::MakeClone(BaseCharacter& o, int k) {
    if (k >= static_cast<int>(cloneShadow.size())) {
        eng::log::Error("illusion \"", name(), "\": no clone template ", k, " (four are needed)");
        return 0;
    }
    BaseCharacter* op = o.Opponent();
    if (!op) return 0;
    eng::Vector3 e = op->transform()->position();
    bool casterLeft = o.transform()->position().x < e.x;
    // Even k puts the clone beyond the opponent as seen from the caster, odd k on the caster's
    // side. With the caster at x 2, the opponent at 10 and a distance of 3, the clones appear at
    // 13, 7, 13 and 7, provided neither moves.
    float s = casterLeft ? 1.f : -1.f;
    if (k % 2 == 1) s = -s;
    V3EnemyPos = {e.x + s * distanceSpawnShadow, 0, e.z};
    eng::Transform* t = skills::MakeDirect(cloneShadow[k]);
    if (!t) return 0;
    t->SetPosition(V3EnemyPos);
    // The scale follows the caster's side, not the clone's, so clones on both sides of the
    // opponent get the same one.
    t->SetLocalScale(casterLeft ? V3NewScale : V3NewScaleFlipHorizontal);
    SkillCloneShadow* clone = t->gameObject()->GetComponent<SkillCloneShadow>();
    currentShadow = clone;
    if (!clone) {
        if (BaseSkill* other = t->gameObject()->GetComponent<BaseSkill>()) other->StartSkill(&o);
        return 0;
    }
    // Must come before TimeToEnd, since the length is measured in the clone's own PlayAnim.
    clone->StartSkill(&o);
    return clone->TimeToEnd();
}

void SkillIllusion::Update() {
    BaseCharacter* o = owner.get();
    if (!o || !isHit || !isBroken) return;
    for (const skills::Contact& c : skills::BoxHitTest(collider2D.get(), o, targetMask, transform())) {
        // One scan can return several contacts, so the window is tested again before each.
        if (!isBroken) break;
        if (c.kind == skills::ContactKind::HurtBox) {
            if (skills::BreakHit(hitBroken)) skills::Shake(0.2f, 0.3f);
            skills::BrokenHit(*o, c.fighter, hitBroken, c.point);
            isMiss = false;
        }
        // The first thing met closes the window, a fighter or not.
        isBroken = false;
    }
}

void SkillIllusion::Serialize(eng::Archive& ar) {
    ar("cloneShadow", cloneShadow);
    ar("distanceSpawnShadow", distanceSpawnShadow);
    ar("minusSec", minusSec);
    ar("plusSec", plusSec);
    ar("V3NewScale", V3NewScale);
    ar("V3NewScaleFlipHorizontal", V3NewScaleFlipHorizontal);
}

KORVANE_COMPONENT(SkillIllusion);
