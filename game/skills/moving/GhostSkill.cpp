// Ghost flight, hits in every frame of contact, and the off-screen end.
#include "skills/moving/GhostSkill.h"

#include "battle/fighter/BaseCharacter.h"
#include "engine/assets/Archive.h"
#include "engine/assets/ComponentRegistry.h"
#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/physics/Collider2D.h"
#include "skills/SkillCommon.h"
#include "skills/SkillMotion.h"

// Moves a hit box along a line aimed once at the start and tests it for contacts as it goes.
// Update moves first, then checks for the screen exit, and tests for hits only while the end has
// not been sent. Without a collider neither the exit nor the hits are found, so the object needs
// one.
void GhostSkill::Awake() {
    hitCollider = GetComponent<eng::Collider2D>();
}

void GhostSkill::StartSkill(BaseCharacter* o) {
    BaseSkill::StartSkill(o);
    hitData = skills::FetchHit(o, HitDataIndexName::ULTIMATE_MOVE_0);
    moveDirection = skills::AimAtOpponent(o, transform()->position(), targetOffset);
    currentSpeed = moveSpeed;
}

void GhostSkill::Update() {
    if (!owner) return;
    transform()->Translate(moveDirection * (currentSpeed * eng::Time::deltaTime()));
    if (eng::Collider2D* col = hitCollider.get(); col && skills::BoundsOffScreen(col->bounds())) {
        eng::Destroy(gameObject());
        // isEndSkill lets the end message go out once, even if Update runs again before the object
        // is gone.
        if (!isEndSkill) {
            isEndSkill = true;
            SendPlainEnd();
        }
    }
    if (!isEndSkill) HitCheck();
}

void GhostSkill::HitCheck() {
    eng::Collider2D* col = hitCollider.get();
    if (!col) return;
    auto hits = skills::OverlapBounds(*col, skills::ZAngle(col->transform()), targetMask);
    if (hits.empty()) currentSpeed = moveSpeed;
    BaseCharacter* o = owner.get();
    for (const auto& h : hits) {
        skills::Contact c = skills::Classify(h, transform());
        if (c.kind == skills::ContactKind::Self) continue;
        if (c.kind == skills::ContactKind::Blast) {
            skills::DestroyBlast(c);
        } else if (c.kind == skills::ContactKind::Beam) {
            // Results listed after the beam are dropped for this frame, but a hurt box listed
            // before it has already been struck.
            skills::SpawnHitFx(o, hitData, c.point);  // the ghost goes on
            return;
        } else {
            if (c.kind == skills::ContactKind::HurtBox)
                skills::Strike(o, c.fighter, hitData, c.point, 1.5f, 0.5f);
            currentSpeed = moveSpeed;
        }
    }
}

void GhostSkill::Serialize(eng::Archive& ar) {
    ar("moveSpeed", moveSpeed);
    ar("targetOffset", targetOffset);
}

KORVANE_COMPONENT(GhostSkill);
