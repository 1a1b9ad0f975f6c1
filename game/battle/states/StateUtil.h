// What the fighter states share: the fighter's input, physics, sounds, after-images and the
// creation of spawn records (placed in the fighter's mirrored frame, pointed along a direction).
#pragma once
#include <string>

#include "engine/core/Math.h"
#include "foundation/sound/SoundIndex.h"

namespace eng {
class Transform;
}
class BaseCharacter;
class BaseSkill;
class Controller;
class FighterEffectSpam;
class FighterPhysicController;

namespace fighter_state {

float Dt();
// The fighter's input snapshot; an empty one while the fighter has none yet.
Controller& Input(BaseCharacter& f);
FighterPhysicController* Physics(BaseCharacter& f);
bool Grounded(BaseCharacter& f);
bool LandedThisFrame(BaseCharacter& f);
// The vertical air speed, positive upwards.
float AirSpeedY(BaseCharacter& f);
void Move(BaseCharacter& f, eng::Vector2 movement);
void PushHit(BaseCharacter& f, eng::Vector2 movement);
FighterEffectSpam* Spawner(BaseCharacter& f);
void Sound(BaseCharacter& f, SoundIndex index);
// After-images in the power level's ghost colour.
void GhostOn(BaseCharacter& f);
void GhostOff(BaseCharacter& f);
// Name of the animation the body plays now, empty when unknown.
std::string PlayingAnimation(BaseCharacter& f);

// Points the object's right axis along `dir` (a turn about y for horizontal directions, so a
// leftward object is mirrored rather than upside down).
void SetRightAxis(eng::Transform* t, eng::Vector3 dir);
// A new instance of `prefab` through the fighter's spawner at `position`, right axis along
// `dir`; null (logged once) when it cannot be made or the record names nothing.
eng::Transform* Create(BaseCharacter& f, const std::string& prefab, eng::Vector3 position, eng::Vector3 dir);
BaseSkill* SkillOf(eng::Transform* t);
void Despawn(BaseCharacter& f, eng::Transform* t);

}  // namespace fighter_state
