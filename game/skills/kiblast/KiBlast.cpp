// Ki shot flight and look-ahead hit.
#include "skills/kiblast/KiBlast.h"

#include "battle/fighter/BaseCharacter.h"
#include "engine/assets/Archive.h"
#include "engine/assets/ComponentRegistry.h"
#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/physics/Physics2D.h"
#include "skills/SkillCommon.h"
#include "skills/SkillSpawn.h"

void KiBlast::StartSkill(BaseCharacter* o) {
    BaseSkill::StartSkill(o);
    hitData = skills::FetchHit(o, HitDataIndexName::NORMAL_MOVE);
    eng::Destroy(gameObject(), lifeTime);
}

void KiBlast::GetDestroy() { skills::Despawn(*this); }

void KiBlast::Update() {
    eng::Vector3 r = transform()->right();
    eng::Vector2 step = eng::Vector2{r.x, r.y} * (moveSpeed * eng::Time::deltaTime());
    // Before its start the shot only flies: it has no layers to look at yet.
    if (owner && CheckHit(step)) return;
    transform()->Translate({step.x, step.y, 0});
}

bool KiBlast::CheckHit(eng::Vector2 step) {
    float len = step.magnitude();
    if (len <= 0) return false;
    eng::Vector3 pos = transform()->position();
    auto hits = eng::Physics2D::RaycastAll({pos.x, pos.y}, step / len, len, targetMask);
    for (const auto& h : hits) {
        skills::Contact c = skills::Classify(h, transform());
        if (c.kind == skills::ContactKind::Self) continue;
        if (c.kind == skills::ContactKind::Blast) {
            if (!c.skill) continue;  // a tagged collider without a skill object is skipped
            c.skill->GetDestroy();
        } else {
            BaseCharacter* o = owner.get();
            // The fighter is hit where the shot is; the spark stands where the ray met it.
            if (c.kind == skills::ContactKind::HurtBox && hitData) c.fighter->OnGetHit(hitData, pos);
            skills::SpawnHitFx(o, hitData, c.point);
        }
        skills::Despawn(*this);
        return true;
    }
    return false;
}

void KiBlast::Serialize(eng::Archive& ar) {
    ar("moveSpeed", moveSpeed);
    ar("lifeTime", lifeTime);
}

KORVANE_COMPONENT(KiBlast);
