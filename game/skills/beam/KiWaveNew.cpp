// Beam growth, box rule, spaced hits and the lost-beam test.
#include "skills/beam/KiWaveNew.h"

#include <cmath>

#include "battle/fighter/BaseCharacter.h"
#include "battle/fighter/CheckAtkCollider.h"
#include "engine/anim/Animator.h"
#include "engine/assets/Archive.h"
#include "engine/assets/ComponentRegistry.h"
#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/physics/BoxCollider2D.h"
#include "skills/beam/BeamProbe.h"

// Grows a beam out of its start piece, fits one box over it and turns what the box meets into hits
// or the end of the skill. StartSkill caches colliders and widths once, then ResetSkill folds the
// beam to its start. From then on Update runs Move and CheckHit until the big hit sets isEndSkill.
// Move turns the owner's speed minus the opposing push into currentDistance and places the end
// piece; ApplyBoxRule then derives the box and the middle piece from the end colliders, so it has
// to follow any move of those pieces.
void KiWaveNew::Awake() {
    if (eng::Animator* a = GetComponent<eng::Animator>()) a->SetEnabled(false);
}

void KiWaveNew::StartSkill(BaseCharacter* o) {
    BaseSkill::StartSkill(o);
    hitData = skills::FetchHit(o, HitDataIndexName::ULTIMATE_MOVE_0);
    hitNormal = skills::FetchHit(o, HitDataIndexName::ULTIMATE_MOVE_1);
    if (!boxCollider2D) {
        boxCollider2D = GetComponent<eng::BoxCollider2D>();
        // Read before ApplyBoxRule first overwrites the height. A template height of 10 with a y
        // offset of 1 then gives 12 each time, instead of growing by 2 a frame.
        if (eng::BoxCollider2D* b = boxCollider2D.get()) templateHeight_ = b->size.y;
        auto piece = [](const eng::Ref<eng::Transform>& t) -> eng::Collider2D* {
            return t ? t->gameObject()->GetComponent<eng::Collider2D>() : nullptr;
        };
        startPointCollider = piece(startPoint);
        midPointCollider = piece(midPoint);
        endPointCollider = piece(endPoint);
        // Widths come from world bounds, scale included. They are measured only while the middle
        // piece still has its unstretched scale; measured on a later start, the stretch would be
        // counted in.
        auto width = [](const eng::Ref<eng::Collider2D>& c) { return c ? c->bounds().size.x : 0.f; };
        startSprWidth = width(startPointCollider);
        midSprWidth = width(midPointCollider);
        endSprWidth = width(endPointCollider);
    }
    isEndSkill = false;
    currentSpeed = moveSpeed;
    oppSpeed = 0;
    ResetSkill();
}

void KiWaveNew::ResetSkill() {
    eng::Transform* t = transform();
    // Only an almost exact half turn is converted; other angles keep their rotation.
    if (t->right().x <= -0.9999f) {
        // Spawned facing -x: face +x again and mirror by scale instead.
        t->SetRotation(eng::Quaternion::identity());
        eng::Vector3 s = t->localScale();
        t->SetLocalScale({-s.x, s.y, s.z});
    }
    // Read after the possible flip above, since the sign of the scale now carries the facing.
    moveDirection = t->localScale().x > 0 ? 1.f : -1.f;
    if (eng::Transform* s = startPoint.get()) s->SetLocalPosition({0, 0, 0});
    if (eng::Transform* e = endPoint.get()) e->SetLocalPosition({0, 0, 0});
    if (eng::Transform* m = midPoint.get())
        if (eng::Collider2D* sc = startPointCollider.get()) m->SetPosition(sc->bounds().center);
    // Taken after both pieces went to local zero, so pieces under one parent start at distance 0.
    // Only x is measured.
    if (startPoint && endPoint)
        currentDistance = std::fabs(startPoint->position().x - endPoint->position().x);
    ApplyBoxRule();
}

// Sizes the box and the middle piece from the two end colliders; if either is missing, both keep
// their last shape.
void KiWaveNew::ApplyBoxRule() {
    eng::Collider2D* sc = startPointCollider.get();
    eng::Collider2D* ec = endPointCollider.get();
    if (!sc || !ec) return;
    eng::Bounds bs = sc->bounds(), be = ec->bounds();
    float d = std::fabs(bs.center.x - be.center.x);
    float scaleX = std::fabs(transform()->localScale().x);
    // Centres 300 apart, half widths 20 and 30 and an x scale of -10 give 35 in the object's own
    // units.
    float w = (d + bs.extents().x + be.extents().x) / (scaleX > 0 ? scaleX : 1.f);
    if (eng::BoxCollider2D* box = boxCollider2D.get()) {
        // The padding goes to one side only. With w 35 and an x offset of 1 the size is 37 and the
        // centre 16.5, so the box runs from -2 to 35: the far edge stays and the extra lies behind
        // the start. In y the extra lies below in the same way.
        box->size = {w + 2 * ColliderOffset.x, templateHeight_ + 2 * ColliderOffset.y};
        box->offset = {w / 2 - ColliderOffset.x, -ColliderOffset.y};
    }
    if (eng::Transform* m = midPoint.get()) {
        eng::Vector3 s = m->localScale();
        // The stretch uses the distance between centres, without the half widths: 300 over a
        // middle width of 60 gives 5.
        m->SetLocalScale({midSprWidth > 0 ? d / midSprWidth : 0.f, s.y, s.z});
    }
}

void KiWaveNew::Update() {
    if (isEndSkill || !owner) return;
    Move();
    CheckHit();
}

void KiWaveNew::Move() {
    eng::Transform* s = startPoint.get();
    eng::Transform* e = endPoint.get();
    currentDistance += (currentSpeed - oppSpeed) * eng::Time::deltaTime();
    if (s && e) e->SetPosition(s->position() + beam::Direction(s, moveDirection) * currentDistance);
    // Has to follow the end piece's move, because the rule reads that piece's collider bounds.
    ApplyBoxRule();
    oppSpeed = 0;
    // Length 0 is the normal start and does not lose; only an end piece pushed behind the start
    // piece does.
    if (currentDistance < 0) SendLostBeam();
}

void KiWaveNew::CheckHit() {
    eng::BoxCollider2D* box = boxCollider2D.get();
    if (!box) return;
    auto found = skills::OverlapBounds(*box, skills::ZAngle(transform()), targetMask);
    eng::Vector3 origin = startPointCollider ? startPointCollider->bounds().center : transform()->position();
    float now = eng::Time::time();
    for (const auto& h : found) {
        skills::Contact c = skills::Classify(h, transform());
        switch (c.kind) {
            case skills::ContactKind::Blast: skills::DestroyBlast(c); break;
            // Meeting another beam asks for a plain end and drops the remaining results, so hurt
            // boxes listed later are not struck in this pass.
            case skills::ContactKind::Beam: SendPlainEnd(); return;
            case skills::ContactKind::HurtBox: {
                // Both are references into the hit book, so the changes below are kept for this
                // fighter alone.
                int& count = hits.hitTime(c.fighter);
                float& last = hits.lastHitTime(c.fighter);
                eng::Vector2 p = CheckAtkCollider::TruncateHit(origin, h);
                // Counts 0 to 3 give four normal hits more than 0.15 s apart; the fifth contact
                // lands the big hit at once.
                if (count <= 3) {
                    if (now - last > 0.15f) {
                        ++count;
                        last = now;
                        skills::Strike(owner.get(), c.fighter, hitNormal, {p.x, p.y, 0}, 1, 0.3f);
                    }
                } else {
                    isEndSkill = true;
                    skills::Strike(owner.get(), c.fighter, hitData, {p.x, p.y, 0}, 1.5f, 0.5f);
                    SendPlainEnd();
                }
                break;
            }
            default: break;
        }
    }
}

// KiWave::CheckHit asks this of the beam it touches before it starts a clash; this class's own
// CheckHit does not use it.
bool KiWaveNew::CanHitOppenent() {
    return beam::CanReachFighter(startPoint.get(), moveDirection, height, targetMask, transform());
}

void KiWaveNew::Serialize(eng::Archive& ar) {
    ar("height", height);
    ar("startPoint", startPoint);
    ar("midPoint", midPoint);
    ar("endPoint", endPoint);
    ar("ColliderOffset", ColliderOffset);
    ar("moveSpeed", moveSpeed);
}

KORVANE_COMPONENT(KiWaveNew);
