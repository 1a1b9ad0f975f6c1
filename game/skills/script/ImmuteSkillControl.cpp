// The caster's play list and the delayed starts.
#include "skills/script/ImmuteSkillControl.h"

#include "battle/fighter/BaseCharacter.h"
#include "engine/assets/Archive.h"
#include "engine/assets/ComponentRegistry.h"
#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "foundation/anim/TSSpineAutoAnim.h"
#include "skills/SkillCommon.h"
#include "skills/SkillMotion.h"
#include "skills/SkillSpawn.h"

void ImmuteSkillControl::StartSkill(BaseCharacter* o) {
    BaseSkill::StartSkill(o);
    if (TSSpineAutoAnim* list = CharacterAutoAnim.get()) list->SetAnimationPlayer(skills::CasterSkeleton(o));
    skills::CasterColliderOff(o);
}

void ImmuteSkillControl::Update() {
    currentTime += eng::Time::deltaTime();
    BaseCharacter* o = owner.get();
    if (!o) return;
    skills::MakeDue(BulletConfig, bulletSpammed, currentTime, [&](const Projectile& p) { Create(*o, p); });
    if (!IsStarted()) return;
    o->UpdateFacingEnemy();
    // Waiting objects turn with the caster: its facing, as the root's own axis never turns.
    eng::Vector2 facing = o->GetAtkDirection();
    for (auto& r : bulletList)
        if (BaseSkill* s = r.get(); s && !s->IsStarted()) skills::PointRightAxis(s->transform(), facing);
}

void ImmuteSkillControl::Create(BaseCharacter& o, const Projectile& p) {
    if (p.prefab.empty()) return;
    eng::Transform* t = skills::Spawn(o, p.prefab, p.offset, o.GetOpDirection());
    BaseSkill* s = t ? t->gameObject()->GetComponent<BaseSkill>() : nullptr;
    if (!s) return;
    bulletList.emplace_back(s);
    if (p.startDelay <= 0) {
        s->StartSkill(&o);
        return;
    }
    // The delayed start is the object's own: it dies with it, and its owner stays unset till then.
    eng::Ref<BaseCharacter> who = &o;
    s->Invoke(
        [s, who] {
            if (BaseCharacter* c = who.get()) s->StartSkill(c);
        },
        p.startDelay);
}

void ImmuteSkillControl::OnDestroy() {
    skills::CasterColliderOn(owner.get());
}

void ImmuteSkillControl::Serialize(eng::Archive& ar) {
    ar("CharacterAutoAnim", CharacterAutoAnim);
    ar("BulletConfig", BulletConfig);
}

KORVANE_COMPONENT(ImmuteSkillControl);
