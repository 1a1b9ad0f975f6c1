// The caster winds up and dashes (hittable) until the contact ray touches a reeling opponent,
// then plays its strike; all the damage comes from the objects it spawns.
#pragma once
#include "skills/dash/DashStrikeSkill.h"

class DashAndHitSkillControl : public DashStrikeSkill {
public:
    bool isEnemyMoveToPlayer = false;

    void Serialize(eng::Archive& ar) override;

protected:
    void Begin() override;
    void OnContact() override;
    void Striking(BaseCharacter& o) override;
    void OnAnimComplete(const std::string& name) override;
    void DirectHit(BaseCharacter&, bool) override {}
};
