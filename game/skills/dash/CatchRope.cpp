// The catch's flight and hold, and the rope's stretch.
#include "skills/dash/CatchRope.h"

#include <algorithm>

#include "battle/fighter/BaseCharacter.h"
#include "engine/assets/Archive.h"
#include "engine/assets/ComponentRegistry.h"
#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/physics/Collider2D.h"
#include "skills/SkillCommon.h"
#include "skills/SkillMotion.h"
#include "skills/dash/CatchAndHitSkillControl.h"

// Moves the catch and the cord frame by frame, with the shared CatchAndHitSkillControl tying them
// together. The catch flies only while isMove is set; its first cast that meets a hurt box clears
// the flag, attaches the catch there and puts the controller into its stand state. The rope polls
// that controller: stand freezes it, otherwise the return flag chooses between growing and
// shrinking.
void BindCatchSkill::Awake() {
    collider2D = GetComponent<eng::Collider2D>();
}

void BindCatchSkill::StartSkill(BaseCharacter* o) {
    BaseSkill::StartSkill(o);
    hitNormal = skills::FetchHit(o, HitDataIndexName::ULTIMATE_MOVE_1);
    isMove = true;
}

void BindCatchSkill::Update() {
    BaseCharacter* o = owner.get();
    if (!o || !isMove) return;
    BaseCharacter* op = o->Opponent();
    // Read again every frame, so the heading flips if the fighters swap sides. A caster at x 300
    // with the opponent at 100 gives -1; equal positions or no opponent give 1.
    float sign = op && skills::BodyPosition(o).x > skills::BodyPosition(op).x ? -1.f : 1.f;
    eng::Transform* t = transform();
    t->SetPosition(t->position() + t->right() * (sign * moveSpeed * eng::Time::deltaTime()));
    HitCheck(*o);
}

void BindCatchSkill::HitCheck(BaseCharacter& o) {
    eng::Collider2D* col = collider2D.get();
    if (!col) return;
    // A hit may remove the caster, so the callback holds a reference it can test afterwards and
    // ends the scan once the caster is gone.
    eng::Ref<BaseCharacter> caster = &o;
    skills::ForEachHurtBox(*col, skills::ZAngle(col->transform()), targetMask, transform(),
                           [&](const skills::Contact& c) {
                               skills::BreakHit(hitNormal);
                               if (hitNormal) c.fighter->OnGetHit(hitNormal, c.point);
                               // This stops flight and checks from the next frame only. Other hurt
                               // boxes met by this same cast are still hit, and the last one
                               // becomes the parent.
                               isMove = false;
                               eng::Transform* box = c.collider->transform();
                               transform()->SetParent(box, false);
                               eng::Vector3 b = box->position();
                               // Placed after the parent change so that this position is the one
                               // that stays. Only x and z come from the box: one at (120, 35, 0)
                               // puts the catch at (120, 0, 0).
                               transform()->SetPosition({b.x, 0, b.z});
                               if (CatchAndHitSkillControl* ctl = CatchAndHitSkillControl::I.get())
                                   ctl->SetIsStand(true);
                               skills::Shake(amplitude, duration);
                               return caster.get() != nullptr;
                           });
}

void BindCatchSkill::Serialize(eng::Archive& ar) {
    ar("moveSpeed", moveSpeed);
    ar("amplitude", amplitude);
    ar("duration", duration);
}

void BindRope::StartSkill(BaseCharacter* o) {
    BaseSkill::StartSkill(o);
    transform()->SetLocalScale({2, 2, 2});
    eng::Destroy(gameObject(), 4);
}

void BindRope::Update() {
    if (!IsStarted()) return;
    // Without its controller the rope has nothing to follow and holds still.
    CatchAndHitSkillControl* ctl = CatchAndHitSkillControl::I.get();
    if (!ctl || ctl->GetIsStand()) return;
    eng::Transform* t = transform();
    float dt = eng::Time::deltaTime();
    eng::Vector3 s = t->localScale();
    if (!ctl->GetIsBindRopeReturn()) {
        // The centre moves half as far as the scale grows, so a cord one unit wide per unit of
        // scale keeps its near end in place. At speed 100 and dt 0.02, the scale gains 2 and the
        // centre moves 1.
        t->SetPosition(t->position() + t->right() * (moveSpeedForward * dt / 2));
        s.x += moveSpeedForward * dt;
    } else {
        // Capped at the remaining length so the scale stops at 0 instead of turning negative: with
        // 1 left and a step of 3, the centre moves back 0.5 and the scale becomes 0.
        float shrink = std::min(moveSpeedReturn * dt, s.x);
        t->SetPosition(t->position() - t->right() * (shrink / 2));
        s.x -= shrink;
    }
    t->SetLocalScale(s);
}

void BindRope::Serialize(eng::Archive& ar) {
    ar("moveSpeedForward", moveSpeedForward);
    ar("moveSpeedReturn", moveSpeedReturn);
    ar("valueScaleX", valueScaleX);
}

KORVANE_COMPONENT(BindCatchSkill);
KORVANE_COMPONENT(BindRope);
