// The hit series of the homing bullets: at the first hurt-box contact the end point stops
// following the opponent and moves past him (the bullet slows, by the member's rule); then
// normal hits on the opponent's fighter in play, spaced by more than `timeToHit`, counted for
// the bullet; the member's ending follows once `numHit` have been given.
#pragma once
#include "engine/core/Math.h"

class BaseCharacter;
struct HitData;

namespace skills {

struct HomingSeries {
    int hitTime = 0;
    float lastHitTime = 0.5f;
    bool isMoveOneTime = true;  // the first contact is still to come
    bool isHitMove = false;     // the end point no longer follows the opponent
    bool isOneHit = true;
    eng::Vector3 targetpos;

    // The end point follows `p` until the first contact.
    void Follow(eng::Vector3 p) {
        if (!isHitMove) targetpos = p;
    }
    // At the first contact only: true, and the end point moves `away` along x away from the
    // caster and `up` along y. The caller divides its speed.
    bool FirstContact(const BaseCharacter* caster, float away, float up);
    bool Done(int numHit) const { return hitTime >= numHit; }
    // A normal hit on `target` at `point` when more than `timeToHit` has passed since the last.
    void NormalHitIfDue(BaseCharacter* caster, BaseCharacter* target, HitData* hit, eng::Vector3 point,
                        float timeToHit, float amplitude);
};

}  // namespace skills
