// The attack box on a fighter's "ATK_COLLIDER" object. An animation event sizes the box and
// switches the object on; the box's next per-frame step makes exactly one overlap check against
// the other side's layers, hands a contact to its fighter and switches itself off.
#pragma once
#include <cstdint>

#include "engine/core/Behaviour.h"
#include "engine/core/Math.h"
#include "engine/core/Object.h"
#include "engine/physics/Physics2D.h"

namespace eng {
class BoxCollider2D;
}
class BaseCharacter;

class CheckAtkCollider : public eng::Behaviour {
public:
    eng::Ref<BaseCharacter> parent;
    eng::Ref<eng::BoxCollider2D> collider;
    uint32_t opMask = 0;  // content
    bool isChecked = false;

    void Serialize(eng::Archive& ar) override;
    void Awake() override;
    void OnEnable() override;
    void Update() override;

    void CheckHit();
    // The contact used for a melee hit: never past the centre of the struck collider, seen
    // from the attacker.
    static eng::Vector2 TruncateHit(eng::Vector3 parentPos, const eng::RaycastHit2D& raycast);
};
