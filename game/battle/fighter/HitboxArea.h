// Marks a collider as a hurt box and names the fighter it belongs to (skills look it up on the
// colliders they touch).
#pragma once
#include "engine/core/Behaviour.h"
#include "engine/core/Object.h"

class BaseCharacter;

class HitboxArea : public eng::Behaviour {
public:
    eng::Ref<BaseCharacter> parent;
    void Awake() override;
};
