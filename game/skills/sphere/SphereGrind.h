// The hit scan the energy spheres share: a box of the sphere's collider bounds where it stands;
// ki blasts it meets are removed, a ki beam ends the ultimate, a fighter it touches is slowed
// against and ground down with spaced normal hits, then given the big hit.
#pragma once
#include "skills/SkillCommon.h"

class BaseCharacter;
class BaseSkill;
struct HitData;

namespace skills {

struct GrindRule {
    int maxNormalHit = 5;
    int speedDiv = 6;  // <= 0 reads as 1
    float interval = 0.15f;
    float normalAmplitude = 0, normalDuration = 0;
    float bigAmplitude = 0, bigDuration = 0;
};

struct GrindOutcome {
    float speed = 0;                   // set by the last result of the frame that is not a blast
    BaseCharacter* lastHit = nullptr;  // the fighter of the last scored contact, or none
    bool beam = false;                 // a beam stopped the scan (the end message is sent)
};

// One frame's scan, from the sphere's speed and last fighter so far (a frame with nothing at all
// in the box resets both). `onBig` runs after each big hit (the sphere ends its skill there); the
// scan goes on with the frame's remaining results.
GrindOutcome Grind(BaseSkill& self, const eng::Collider2D& col, HitBook& book, const GrindRule& rule,
                   HitData* hitNormal, HitData* hitBig, float moveSpeed, GrindOutcome sofar,
                   const std::function<void()>& onBig);

}  // namespace skills
