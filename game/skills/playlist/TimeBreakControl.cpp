// Time-break: the list positions 0 to 3 carry the vanishes and strikes.
#include "skills/playlist/TimeBreakControl.h"

#include "battle/fighter/BaseCharacter.h"
#include "battle/fighter/BattleLink.h"
#include "engine/assets/Archive.h"
#include "engine/assets/ComponentRegistry.h"
#include "engine/core/GameObject.h"
#include "skills/SkillCommon.h"
#include "skills/SkillSpawn.h"
#include "skills/playlist/PlayList.h"

// Hands the list to RunPlayList and acts only through its two handlers. Positions 0 and 2 switch
// the caster's collider off at their begin and teleport at their completion; positions 1 and 3
// strike at their completion and switch it on again. Later positions only play their animation.
void TimeBreakControl::StartSkill(BaseCharacter* o) {
    BaseSkill::StartSkill(o);
    hitData = skills::FetchHit(o, HitDataIndexName::ULTIMATE_MOVE_0);
    hitNormal = skills::FetchHit(o, HitDataIndexName::ULTIMATE_MOVE_1);
    // An empty name would be an unknown animation: skipped.
    StartCoroutine(skills::RunPlayList(
        this, AnimPlayList, 0, [this](int i) { OnAnimBegin(i); }, [this](int i) { OnAnimComplete(i); }));
}

void TimeBreakControl::OnAnimBegin(int id) {
    if (id == 0 || id == 2) skills::CasterColliderOff(owner.get());
}

void TimeBreakControl::OnAnimComplete(int id) {
    BaseCharacter* o = owner.get();
    if (!o) return;
    if (id == 0 || id == 2) {
        TeleportToEnemy();
    } else if (id == 1) {
        // The flurry needs a fighter that is still there after the hit and reeling, and a caster
        // that is still there to spawn it.
        eng::Ref<BaseCharacter> struck = StrikeAhead(*o, hitNormal);
        if (BaseCharacter* f = struck.get(); f && skills::Reeling(f) && owner)
            skills::FlurryOn(*o, NormalHitEffect, *f, f->transform()->position());
        skills::CasterColliderOn(owner.get());
    } else if (id == 3) {
        skills::CasterColliderOn(o);
        StrikeAhead(*o, hitData);
        // The effect comes whether or not the strike met anyone, but the caster is looked up
        // again, as the strike ran in between.
        if (BaseCharacter* c = owner.get(); c && !HardHitEffect.prefab.empty())
            skills::Spawn(*c, HardHitEffect.prefab, HardHitEffect.offset, c->GetOpDirection());
    }
}

BaseCharacter* TimeBreakControl::StrikeAhead(BaseCharacter& o, HitData* hit) {
    // The teleport leaves the caster EnemyOffset away from the opponent, and 15 is added as reach
    // beyond that: an offset of 25 gives a ray of 40.
    skills::Contact c = skills::RayToOpponent(o, EnemyOffset + 15);
    if (c.kind != skills::ContactKind::HurtBox || !hit) return nullptr;
    eng::Vector2 d = o.GetOpDirection();
    // The reported point lies 2 units further along the attack line: x 100 with direction 1
    // becomes 102.
    c.fighter->OnGetHit(hit, c.point + eng::Vector3{2 * d.x, 2 * d.y, 0});
    return c.fighter;
}

void TimeBreakControl::TeleportToEnemy() {
    BaseCharacter* o = owner.get();
    BaseCharacter* op = o ? o->Opponent() : nullptr;
    if (!op) return;
    // With the camera at 0, the opponent at 50 and an offset of 20, the caster lands at 30. Its
    // own height is kept.
    eng::Vector3 e = op->transform()->position();
    // Back on the screen-centre side of the opponent.
    float x = BattleLink::I().CameraX() - e.x > 0 ? e.x + EnemyOffset : e.x - EnemyOffset;
    o->transform()->SetPosition({x, o->transform()->position().y, e.z});
    // The move can put the caster on the other side of the opponent, so its facing is brought up
    // to date after it.
    o->UpdateFacingEnemy();
}

void TimeBreakControl::OnDestroy() {
    // Covers an end in the middle of a vanish, which would otherwise leave the caster without its
    // collider.
    skills::CasterColliderOn(owner.get());
}

void TimeBreakControl::Serialize(eng::Archive& ar) {
    ar("AnimPlayList", AnimPlayList);
    ar("NormalHitEffect", NormalHitEffect);
    ar("HardHitEffect", HardHitEffect);
    ar("EnemyOffset", EnemyOffset);
}

KORVANE_COMPONENT(TimeBreakControl);
