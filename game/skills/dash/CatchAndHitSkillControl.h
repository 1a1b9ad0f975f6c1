// The caster throws a catch on a rope while its prepare animation plays, then drags the opponent
// in (caught or not) until the contact ray touches it; when it reels, the rope and the catch go
// and the caster strikes. Unhittable from the start until contact. Offers the rope's flags to
// the two rope pieces (BindCatchSkill, BindRope) through `I`, the controller created last.
#pragma once
#include <string>

#include "engine/core/Object.h"
#include "skills/SkillInstance.h"
#include "skills/dash/DashStrikeSkill.h"

class CatchAndHitSkillControl : public DashStrikeSkill, public LastCreated<CatchAndHitSkillControl> {
public:
    std::string bulletObject;  // the catch template (BindCatchSkill)
    float timeToSpawn = 0;
    eng::Vector3 pointSpawnBullet;  // from the controller, x along its right axis
    float amplitude = 0, duration = 0;

    bool isBindRopeReturn = false;  // the rope pulls back
    bool isStand = false;           // the rope holds still (the catch has caught)
    eng::Ref<eng::Transform> currentCatch;
    bool isCatchTimed = false;  // its removal 3.5 s after the drag began is requested

    bool GetIsBindRopeReturn() const { return isBindRopeReturn; }
    bool GetIsStand() const { return isStand; }
    void SetIsStand(bool value) { isStand = value; }

    void Awake() override { NoteCreated(this); }
    void OnDestroy() override;
    void Serialize(eng::Archive& ar) override;

protected:
    void Begin() override;
    void MoveWithoutContact(BaseCharacter& o, float dt) override;
    void OnContact() override;
    void Striking(BaseCharacter& o) override;
    void OnAnimComplete(const std::string& name) override;
    void DirectHit(BaseCharacter& target, bool hard) override;

private:
    eng::Routine CatchRoutine();
};
