// Follows a circle skill's hit radius.
#include "skills/visual/SkillRadiusVisual.h"

#include <cmath>

#include "engine/assets/Archive.h"
#include "engine/assets/ComponentRegistry.h"
#include "engine/core/GameObject.h"
#include "engine/physics/CircleCollider2D.h"
#include "skills/area/KillSelf.h"
#include "skills/explosion/ExplosionSkill.h"

// Runs in the late pass, after the frame's Update calls, so a radius changed there is matched in
// the same frame.
void SkillRadiusVisual::LateUpdate() {
    float r = 0;
    if (KillSelf* k = GetComponentInParent<KillSelf>()) {
        // Until the skill starts, the scale is left as it stands.
        if (!k->IsStarted()) return;
        r = k->CurrentRadius();
    } else if (ExplosionSkill* e = GetComponentInParent<ExplosionSkill>()) {
        r = e->HitRadius();  // the blast casts with the collider's whole width
    } else if (eng::CircleCollider2D* c = GetComponentInParent<eng::CircleCollider2D>()) {
        r = c->bounds().size.x / 2;
    }
    eng::Transform* t = transform();
    eng::Transform* p = t->parent();
    float parentScale = p ? std::fabs(p->lossyScale().x) : 1.f;
    // The parent's scale is divided out because it multiplies the local one: radius 3, sprite
    // radius 0.5 and parent scale 2 give 3, and 0.5 * 3 * 2 is 3 again. A zero divisor gives scale
    // 0.
    float s = spriteRadius > 0 && parentScale > 0 ? r / (spriteRadius * parentScale) : 0.f;
    t->SetLocalScale({s, s, 1});
}

void SkillRadiusVisual::Serialize(eng::Archive& ar) { ar("spriteRadius", spriteRadius); }

KORVANE_COMPONENT(SkillRadiusVisual);
