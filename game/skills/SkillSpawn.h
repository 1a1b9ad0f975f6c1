// The spawn protocol shared by every spawner (fighter states and skill objects): create the
// template through the owner's effect spawner (scale x20), place it at the owner's
// CalculatorSpawnPosition(offset) (the offset in the owner's local frame, so mirrored by facing),
// point its right axis along a horizontal direction, and start its skill object now or, with a
// start delay, set the owner now and start it later through a delayed call on the owner.
#pragma once
#include <functional>
#include <string>
#include <vector>

#include "engine/core/Math.h"
#include "engine/core/Object.h"

namespace eng {
class Transform;
}
class BaseCharacter;
class BaseSkill;
struct Projectile;

namespace skills {

// A rotation from +x to d; for d towards -x a half turn about the world y axis (up stays up);
// a zero d keeps the current rotation.
void PointRightAxis(eng::Transform* t, eng::Vector2 d);

// Steps 1 to 3: null when the template is missing (logged once by the spawner).
eng::Transform* Spawn(BaseCharacter& owner, const std::string& prefab, eng::Vector3 offset,
                      eng::Vector2 direction);

// Step 5. Returns the object's skill component (null when it has none). With a delay the
// start runs on the owner later and does nothing when the object is gone by then.
BaseSkill* Start(BaseCharacter& owner, eng::Transform* obj, float startDelay = 0);

// Removes a skill object through its owner's spawner (directly when the owner is gone).
void Despawn(BaseSkill& skill);
// A timetable of spawn records: `make` for every entry not made yet whose time has come
// (`elapsed` >= its timeCreate), in table order, each marked made first.
void MakeDue(const std::vector<Projectile>& table, std::vector<bool>& made, float elapsed,
             const std::function<void(const Projectile&)>& make);
// Destroys what is still alive of the objects a skill kept, and empties the list.
void DestroyKept(std::vector<eng::Ref<eng::Transform>>& kept);

// The follow-up object a flying skill hands over to (an explosion): `prefab` through the owner's
// spawner at `from`'s position + (its right axis x * offset.x, offset.y, offset.z), its right axis
// along `from`'s, started with the owner. Null when the template is missing.
BaseSkill* FinishingSpawn(BaseCharacter& owner, const std::string& prefab, eng::Vector3 offset,
                          const eng::Transform* from);

}  // namespace skills
