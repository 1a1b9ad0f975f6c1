// The two rope pieces of the catch controller. BindCatchSkill flies from the caster's hand
// towards the opponent; the first cast that meets hurt boxes hits them (broken at first), and the
// catch settles on the fighter and holds the rope still. BindRope is the visible cord: it grows
// from the hand while thrown and shrinks while the caster pulls, standing still while the catch
// holds. `BindRope::I` is the rope created last.
#pragma once
#include "engine/core/Object.h"
#include "skills/BaseSkill.h"
#include "skills/SkillInstance.h"

namespace eng {
class Collider2D;
}

class BindCatchSkill : public BaseSkill {
public:
    float moveSpeed = 0, amplitude = 0, duration = 0;
    bool isMove = false;
    eng::Ref<eng::Collider2D> collider2D;
    HitData* hitNormal = nullptr;

    void Awake() override;
    void StartSkill(BaseCharacter* owner) override;
    void Update() override;
    void Serialize(eng::Archive& ar) override;

private:
    void HitCheck(BaseCharacter& o);
};

class BindRope : public BaseSkill, public LastCreated<BindRope> {
public:
    float moveSpeedForward = 0, moveSpeedReturn = 0;
    float valueScaleX = 1;

    void Awake() override { NoteCreated(this); }
    void StartSkill(BaseCharacter* owner) override;
    void Update() override;
    void Serialize(eng::Archive& ar) override;
};
