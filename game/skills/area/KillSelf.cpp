// Growing circle with spaced hits and a hard last hit.
#include "skills/area/KillSelf.h"

#include "battle/fighter/BaseCharacter.h"
#include "engine/assets/Archive.h"
#include "engine/assets/ComponentRegistry.h"
#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/physics/CircleCollider2D.h"
#include "engine/physics/Physics2D.h"

// Casts a circle that widens with time and counts its hits separately for each fighter. StartSkill
// fetches both hits and restarts the growth; Update advances colliderTime as a fraction of
// targetTime and runs HitCheck until a hard hit sets isEndSkill. The collider gives the centre and
// the starting radius, but is not resized itself.
void KillSelf::Awake() { hitCollider = GetComponent<eng::CircleCollider2D>(); }

void KillSelf::StartSkill(BaseCharacter* o) {
    BaseSkill::StartSkill(o);
    hitData = skills::FetchHit(o, HitDataIndexName::ULTIMATE_MOVE_0);
    hitNormal = skills::FetchHit(o, HitDataIndexName::ULTIMATE_MOVE_1);
    colliderTime = 0;
}

float KillSelf::CurrentRadius() const {
    // With a collider radius of 2 and a target of 20, half the time gives 11.
    eng::CircleCollider2D* c = hitCollider.get();
    // From the collider's own radius value (before the object's scale) up to the target.
    return eng::Mathf::Lerp(c ? c->radius : 0.f, targetRadius, colliderTime);
}

void KillSelf::Update() {
    if (!IsStarted() || !owner) return;
    // A targetTime of 2 and a frame of 0.02 add 0.01. A zero or negative targetTime becomes a tiny
    // divisor, which avoids dividing by zero and completes the growth almost at once.
    colliderTime += eng::Time::deltaTime() / (targetTime > 0 ? targetTime : 1e-6f);
    if (!isEndSkill) HitCheck();
    if (colliderTime > 1) SendPlainEnd();
}

void KillSelf::HitCheck() {
    eng::CircleCollider2D* col = hitCollider.get();
    if (!col) return;
    eng::Bounds b = col->bounds();
    // The cast sweeps one unit along +x, so it reaches that much further to the right than the
    // radius.
    auto found = eng::Physics2D::CircleCastAll({b.center.x, b.center.y}, CurrentRadius(), {1, 0}, 1, targetMask);
    float now = eng::Time::time();
    for (const auto& h : found) {
        skills::Contact c = skills::Classify(h, transform());
        if (c.kind == skills::ContactKind::Self) continue;
        if (c.kind == skills::ContactKind::Blast) {
            skills::DestroyBlast(c);
            continue;
        }
        if (c.kind == skills::ContactKind::Beam) {
            SendPlainEnd();
            return;
        }
        if (c.kind != skills::ContactKind::HurtBox) continue;
        // Both are references into the book, so the changes below are remembered for the next
        // frame.
        int& count = hits.hitTime(c.fighter);
        float& last = hits.lastHitTime(c.fighter);
        // Only the normal hits are spaced. After hits at 1.00 and 1.16, the next contact gives the
        // hard hit without waiting another 0.15 second.
        if (count < 2) {
            if (now - last > 0.15f) {
                ++count;
                last = now;
                skills::Strike(owner.get(), c.fighter, hitNormal, c.point, 1, 0.3f);
            }
        } else {
            skills::Strike(owner.get(), c.fighter, hitData, c.point, 1.5f, 0.5f);
            isEndSkill = true;
        }
    }
}

void KillSelf::Serialize(eng::Archive& ar) {
    ar("targetRadius", targetRadius);
    ar("targetTime", targetTime);
}

KORVANE_COMPONENT(KillSelf);
