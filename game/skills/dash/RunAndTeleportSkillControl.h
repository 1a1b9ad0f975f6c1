// The caster winds up, dashes (hittable) until the contact ray touches a reeling opponent, plays
// its strike, reappears at a point beside the opponent and plays a finishing animation, after
// which the ultimate ends.
#pragma once
#include "engine/core/Object.h"
#include "skills/dash/DashStrikeSkill.h"

namespace eng {
class SkeletonAnimation;
}

class RunAndTeleportSkillControl : public DashStrikeSkill {
public:
    eng::Ref<eng::SkeletonAnimation> skeletonAnimation;  // the caster's when empty
    std::string SkillAnimFinal;
    eng::Vector3 TargetPosition;  // beside the opponent, x towards the caster's far side
    bool isEnemyMoveToPlayer = false;
    bool isFinalStarted = false;

    void Serialize(eng::Archive& ar) override;

protected:
    void Begin() override;
    void OnContact() override;
    void Striking(BaseCharacter& o) override;
    void OnAnimComplete(const std::string& name) override;

private:
    eng::Routine SkillRoutine();
    eng::Routine FinalRoutine();
};
