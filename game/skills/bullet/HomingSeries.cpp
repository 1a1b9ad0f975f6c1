// The homing bullets' series.
#include "skills/bullet/HomingSeries.h"

#include "battle/fighter/BaseCharacter.h"
#include "engine/core/Time.h"
#include "skills/SkillCommon.h"
#include "skills/SkillMotion.h"

namespace skills {

// Holds the state that paces a bullet's hits: FirstContact shifts the end point once, and
// NormalHitIfDue counts each hit it lets through.
bool HomingSeries::FirstContact(const BaseCharacter* caster, float away, float up) {
    if (!isMoveOneTime) return false;
    isMoveOneTime = false;
    isHitMove = true;
    float side = AwaySign(caster, caster ? caster->Opponent() : nullptr);
    targetpos += eng::Vector3{away * side, up, 0};
    return true;
}

void HomingSeries::NormalHitIfDue(BaseCharacter* caster, BaseCharacter* target, HitData* hit,
                                  eng::Vector3 point, float timeToHit, float amplitude) {
    float now = eng::Time::time();
    // With timeToHit 0.2, a hit at 3.0 s refuses other hurt boxes in that frame and allows the
    // next hit only after 3.2 s.
    if (!(now - lastHitTime > timeToHit)) return;
    ++hitTime;
    lastHitTime = now;
    Strike(caster, target, hit, point, amplitude, 0.3f);
}

}  // namespace skills
