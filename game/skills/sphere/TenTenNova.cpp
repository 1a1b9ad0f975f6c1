// The grinding sphere's strike effect.
#include "skills/sphere/TenTenNova.h"

#include "battle/fighter/BaseCharacter.h"
#include "engine/assets/Archive.h"
#include "engine/assets/ComponentRegistry.h"
#include "engine/core/GameObject.h"
#include "skills/SkillSpawn.h"

// The effect is hidden on every enable, so a sphere switched on again does not start with the
// effect of its last grind.
void TenTenNova::OnEnable() {
    Nova::OnEnable();
    if (eng::Transform* fx = HitEffect.get()) fx->gameObject()->SetActive(false);
}

void TenTenNova::Step() {
    // The base step goes first because it may change the speed and the fighter read below, or
    // destroy the sphere.
    Nova::Step();
    eng::Transform* fx = HitEffect.get();
    if (!fx || IsDestroyed()) return;
    bool shown = fx->gameObject()->activeSelf();
    BaseCharacter* f = lastHitCharacter.get();
    // Any speed other than the full one counts as grinding. The direction is worked out only at
    // the moment of showing, so a visible effect is not turned again.
    if (f && !shown && currentSpeed != moveSpeed) {
        eng::Vector3 d = f->transform()->position() + targetOffset - transform()->position();
        skills::PointRightAxis(fx, eng::Vector2{d.x, d.y}.normalized());
        fx->gameObject()->SetActive(true);
    } else if (shown && currentSpeed == moveSpeed) {
        fx->gameObject()->SetActive(false);
    }
}

void TenTenNova::Serialize(eng::Archive& ar) {
    Nova::Serialize(ar);
    ar("HitEffect", HitEffect);
}

KORVANE_COMPONENT(TenTenNova);
