// Diving shot that hands over to a hit area on the ground.
#include "skills/kiblast/UltimateKiBlastOnGround.h"

#include "battle/fighter/BaseCharacter.h"
#include "battle/fighter/FighterEffectsSeam.h"
#include "engine/assets/Archive.h"
#include "engine/assets/ComponentRegistry.h"
#include "engine/core/GameObject.h"
#include "engine/core/Random.h"
#include "engine/core/Time.h"
#include "skills/SkillSpawn.h"

// Aims once at the start and then flies straight, without homing, until its height is zero or
// less. There it spawns HitPrefab, starts it for the owner and despawns itself. Without an owner
// it neither moves nor lands.
void UltimateKiBlastOnGround::StartSkill(BaseCharacter* o) {
    BaseSkill::StartSkill(o);
    eng::Vector3 pos = transform()->position();
    BaseCharacter* op = o ? o->Opponent() : nullptr;
    eng::Vector3 target = op ? op->transform()->position() : eng::Vector3{pos.x, 0, pos.z};
    // With randomRange 5 and the opponent at x 40, the aim lies between x 35 and 45. Its height is
    // 0 to 1, so the shot usually flies on past it to land.
    eng::Vector3 aim{target.x + eng::Random::Range(-randomRange, randomRange), eng::Random::Range(0.f, 1.f), target.z};
    moveDirection = (aim - pos).normalized();
    skills::PointRightAxis(transform(), {moveDirection.x, moveDirection.y});
}

void UltimateKiBlastOnGround::Update() {
    BaseCharacter* o = owner.get();
    if (!o) return;
    transform()->Translate(moveDirection * (moveSpeed * eng::Time::deltaTime()));
    eng::Vector3 p = transform()->position();
    if (p.y > 0) return;
    if (eng::Transform* area = fighter_fx::SpawnPrefab(*o, HitPrefab)) {
        // The last step can end below the ground, so the area's height is set to 0 rather than
        // p.y.
        area->SetPosition({p.x, 0, p.z});
        skills::Start(*o, area);
    }
    skills::Despawn(*this);
}

void UltimateKiBlastOnGround::Serialize(eng::Archive& ar) {
    ar("HitPrefab", HitPrefab);
    ar("moveSpeed", moveSpeed);
    ar("randomRange", randomRange);
}

KORVANE_COMPONENT(UltimateKiBlastOnGround);
