// The caster runs at the opponent (its run looping) until the contact ray touches it, lands a
// first hit (broken at first), and when the opponent reels plays a lead-in and a strike while the
// damage entries land; unhittable from the start until the strike ends or the dash misses.
#pragma once
#include "skills/dash/DashStrikeSkill.h"

class RunAndHitSkillControl : public DashStrikeSkill {
protected:
    void Begin() override;
    void OnContact() override;
    void Striking(BaseCharacter& o) override;
    void OnAnimComplete(const std::string& name) override;
    void DirectHit(BaseCharacter& target, bool hard) override;

public:
    void OnMiss() override;
};
