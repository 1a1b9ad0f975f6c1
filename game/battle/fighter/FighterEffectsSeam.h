// The fighter's calls into its effect components (spawner, after-images, charge colours), kept
// in one place so the fighter compiles against their declarations only.
#pragma once
#include <string>

#include "engine/core/Math.h"

namespace eng {
class GameObject;
class Transform;
}  // namespace eng
class BaseCharacter;

namespace fighter_fx {

// The components of the fighter's root and children, stored on the fighter.
void FindComponents(BaseCharacter& fighter);
void Init(BaseCharacter& fighter);
// Offers a hit effect to the spawner (it keeps nothing).
void AddNewPrefab(BaseCharacter& fighter, const std::string& prefab);
// A new instance of the template (scale x20), or null when it cannot be made.
eng::Transform* SpawnPrefab(BaseCharacter& fighter, const std::string& prefab);
void SpawnBlockFX(BaseCharacter& fighter, eng::Vector3 position);
// After a body change: the ghost's skeleton and the body's charge colours.
void OnBodyBuilt(BaseCharacter& fighter, eng::GameObject* body);
// A power-up's transformation aura, in the new level's ki colours.
void ActiveSuperAuraFX(BaseCharacter& fighter);

}  // namespace fighter_fx
