// What the bullets share besides the hit rules: growth while flying, and the animation opening
// of the animated bullets (start animation once, then the loop, then a wait).
#pragma once
#include <functional>
#include <string>

#include "engine/core/Object.h"
#include "engine/core/Routine.h"

namespace eng {
class SkeletonAnimation;
class Transform;
}  // namespace eng

namespace skills {

// Adds speed * frame time to each local scale component while the local x scale is below
// `limit`; false (nothing grown) once it is not.
bool Grow(eng::Transform* t, float speed, float limit);

// Plays `start` once on the skeleton's track 0, waits for its end, sets `loop` looping, waits
// `wait` seconds, then calls `done`. Without a skeleton the animations are skipped.
eng::Routine AnimationOpening(eng::Ref<eng::SkeletonAnimation> sk, std::string start, std::string loop,
                              float wait, std::function<void()> done);

}  // namespace skills
