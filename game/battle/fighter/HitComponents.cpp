// The attack box check and the hurt-box marker.
#include "battle/fighter/BaseCharacter.h"
#include "battle/fighter/CheckAtkCollider.h"
#include "battle/fighter/HitboxArea.h"
#include "battle/fighter/LayerMaskField.h"
#include "battle/fighter/RedirectHitDataIndex.h"
#include "engine/assets/Archive.h"
#include "engine/assets/ComponentRegistry.h"
#include "engine/core/GameObject.h"
#include "engine/physics/BoxCollider2D.h"

// Runs a one-shot attack check: enabling the object arms it, and the next check casts the box,
// reports a hit to the owning fighter and switches the object off. It must be enabled again for
// each further attack. The hurt-box marker only looks up its owner.
KORVANE_COMPONENT(CheckAtkCollider);
KORVANE_COMPONENT(HitboxArea);
KORVANE_COMPONENT(RedirectHitDataIndex);

void CheckAtkCollider::Serialize(eng::Archive& ar) { LayerMaskField(ar, "opMask", opMask); }

void CheckAtkCollider::Awake() {
    parent = GetComponentInParent<BaseCharacter>(true);
    collider = GetComponent<eng::BoxCollider2D>();
}

void CheckAtkCollider::OnEnable() { isChecked = false; }

void CheckAtkCollider::Update() { CheckHit(); }

void CheckAtkCollider::CheckHit() {
    if (isChecked) return;
    eng::BoxCollider2D* box = collider.get();
    if (box) {
        eng::Bounds b = box->bounds();
        eng::Vector3 s = transform()->lossyScale();
        // A mirrored body can have a negative scale, and the cast needs positive sides.
        eng::Vector2 size{box->size.x * std::fabs(s.x), box->size.y * std::fabs(s.y)};
        float angle = transform()->eulerAngles().z;
        // With no direction and no distance, the cast tests only the place where the box stands.
        eng::RaycastHit2D hit = eng::Physics2D::BoxCast(b.center, size, angle, {0, 0}, 0, opMask);
        if (hit && parent) {
            eng::Vector2 p = TruncateHit(b.center, hit);
            parent->hitOpponent({p.x, p.y, 0});
        }
    }
    isChecked = true;
    gameObject()->SetActive(false);
}

eng::Vector2 CheckAtkCollider::TruncateHit(eng::Vector3 parentPos, const eng::RaycastHit2D& raycast) {
    eng::Collider2D* c = raycast.collider.get();
    if (!c) return raycast.point;
    float cx = c->bounds().center.x;
    eng::Vector2 p = raycast.point;
    // Keeps the contact at least 0.01 to the attacker's side of the target's centre: attacker at
    // 5, centre at 3 and point at 2.8 give 3.01.
    float x = parentPos.x > cx ? std::max(p.x, cx + 0.01f) : std::min(p.x, cx - 0.01f);
    return {x, p.y};
}

void HitboxArea::Awake() { parent = GetComponentInParent<BaseCharacter>(true); }
