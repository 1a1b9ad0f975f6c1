// A marker over a fighter (shown in mirror matches so the player can tell the sides apart): it
// follows the fighter's "SHADOW" in x and the fighter in y and z, plus an offset, and hides
// itself once the fighter is gone.
#pragma once
#include "engine/core/Behaviour.h"
#include "engine/core/Math.h"
#include "engine/core/Object.h"

class CharacterIndicator : public eng::Behaviour {
public:
    eng::Vector3 offset{};
    eng::Ref<eng::GameObject> mFollowCharacter;
    eng::Ref<eng::Transform> mFollowBone;

    void Follow(eng::GameObject* character);
    void LateUpdate() override;
    void Serialize(eng::Archive& ar) override;
};
