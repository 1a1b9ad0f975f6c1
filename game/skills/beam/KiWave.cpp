// Contest beam: growth, scrolling middle, spaced hits and the push contest.
#include "skills/beam/KiWave.h"

#include "battle/fighter/BaseCharacter.h"
#include "engine/anim/Animator.h"
#include "engine/assets/Archive.h"
#include "engine/assets/ComponentRegistry.h"
#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/physics/BoxCollider2D.h"
#include "engine/physics/Physics2D.h"
#include "engine/render/SpriteRenderer.h"
#include "skills/SkillCommon.h"
#include "skills/beam/BeamProbe.h"

namespace {
// Half the width of a piece's sprite rectangle (pixels; at 20 px a unit and the x20 spawn scale
// that is the world half width).
float HalfSpriteWidth(const eng::Ref<eng::Transform>& piece) {
    // A missing piece, renderer or sprite measures 0; Move tests midSprWidth for that before
    // dividing by it.
    eng::Transform* t = piece.get();
    eng::SpriteRenderer* r = t ? t->gameObject()->GetComponentInChildren<eng::SpriteRenderer>(true) : nullptr;
    return r && r->sprite ? r->sprite->rect.width / 2 : 0.f;
}
}  // namespace

void KiWave::Awake() {
    if (eng::Animator* a = GetComponent<eng::Animator>()) a->SetEnabled(false);
}

void KiWave::StartSkill(BaseCharacter* o) {
    BaseSkill::StartSkill(o);
    hitData = skills::FetchHit(o, HitDataIndexName::ULTIMATE_MOVE_0);
    hitNormal = skills::FetchHit(o, HitDataIndexName::ULTIMATE_MOVE_1);
    // These lookups run once, at the first start that finds the collider; later starts reuse the
    // cached references and widths.
    if (!boxCollider2D) {
        if (eng::Transform* m = midPoint.get()) renderer = m->gameObject()->GetComponentInChildren<eng::SpriteRenderer>(true);
        boxCollider2D = GetComponent<eng::BoxCollider2D>();
        startSprWidth = HalfSpriteWidth(startPoint);
        midSprWidth = HalfSpriteWidth(midPoint);
        endSprWidth = HalfSpriteWidth(endPoint);
    }
    isEndSkill = isCheckHitKiBeam = canHitOp = false;
    lastHitTime = 0;
    hitTime = 0;
    // OwnerPushSpeed adds to currentSpeed for good, so each start has to go back to moveSpeed.
    currentSpeed = moveSpeed;
    oppSpeed = 0;
    // Comes last because the starting length is built from the widths measured above.
    ResetSkill();
}

void KiWave::ResetSkill() {
    moveDirection = transform()->localScale().x > 0 ? 1.f : -1.f;
    // The beam starts at the shortest length that does not lose: with widths 30 and 50 it starts
    // at 80, and Move reports a loss only below 80.
    currentDistance = startSprWidth + endSprWidth;
    if (startPoint && endPoint)
        endPoint->SetPosition(startPoint->position() + beam::Direction(startPoint.get(), moveDirection) * currentDistance);
    SetBox();
    if (eng::Transform* m = midPoint.get()) {
        eng::Vector3 s = m->localScale();
        m->SetLocalScale({1, s.y, s.z});
    }
}

// Must run after each change of currentDistance, or the collider keeps the old length. Without a
// collider it does nothing.
void KiWave::SetBox() {
    eng::BoxCollider2D* box = boxCollider2D.get();
    if (!box) return;
    // The box lives in the object's scaled space: the beam's world length over its scale.
    float scaleX = std::fabs(transform()->localScale().x);
    // With a length of 400 and an x scale of -20 the box is 20 long and its centre sits at 10, so
    // it reaches from the object's origin along local +x; the negative scale then mirrors it. A
    // zero scale is replaced by 1 to avoid dividing by zero.
    float len = currentDistance / (scaleX > 0 ? scaleX : 1.f);
    box->size = {len, box->size.y};
    box->offset = {len / 2, 0};
}

// Move goes first so that CheckHit tests the beam at this frame's length.
void KiWave::Update() {
    if (isEndSkill || !owner) return;
    Move();
    CheckHit();
}

void KiWave::Move() {
    // Speed 300 against a push of 200 over 0.02 s adds 2 units; with the speeds swapped the beam
    // shrinks by 2.
    currentDistance += (currentSpeed - oppSpeed) * eng::Time::deltaTime();
    if (startPoint && endPoint)
        endPoint->SetPosition(startPoint->position() + beam::Direction(startPoint.get(), moveDirection) * currentDistance);
    SetBox();
    // The factor is the length left after both end widths, over the middle width: length 500, ends
    // 30 and 50, middle 70 gives 6. At the starting length it is 0.
    float s = midSprWidth > 0 ? (currentDistance - startSprWidth - endSprWidth) / midSprWidth : 0.f;
    if (eng::Transform* m = midPoint.get()) {
        eng::Vector3 sc = m->localScale();
        m->SetLocalScale({s, sc.y, sc.z});
    }
    if (eng::SpriteRenderer* r = renderer.get()) {
        // The tiling takes the same factor as the piece's x scale, so the pattern keeps its size
        // while the beam grows.
        r->material().mainTextureScale = {s, textureScale.y};
        r->material().mainTextureOffset = {-5 * eng::Time::time(), offset.y};
    }
    // A push counts for one Move only; the other beam has to send it again from its own CheckHit.
    oppSpeed = 0;
    if (currentDistance < startSprWidth + endSprWidth) SendLostBeam();
}

void KiWave::CheckHit() {
    if (!startPoint || !endPoint) return;
    eng::Vector3 a = startPoint->position(), b = endPoint->position();
    eng::Vector3 centre = (a + b) * 0.5f;
    // With zero direction and distance the cast is a plain overlap test of a box spanning start
    // piece to end piece.
    auto found = eng::Physics2D::BoxCastAll({centre.x, centre.y}, {eng::Vector3::Distance(a, b), height},
                                            skills::ZAngle(startPoint.get()), {0, 0}, 0, targetMask);
    float now = eng::Time::time();
    for (const auto& h : found) {
        skills::Contact c = skills::Classify(h, transform());
        if (c.kind == skills::ContactKind::Blast) {
            skills::DestroyBlast(c);
        } else if (c.kind == skills::ContactKind::Beam) {
            // The first beam contact decides for the rest of the skill: if either side could not
            // reach a fighter, canHitOp stays false and this beam never pushes.
            if (!isCheckHitKiBeam) {
                isCheckHitKiBeam = true;
                if (c.skill->CanHitOppenent() && CanHitOppenent()) {
                    canHitOp = true;
                    c.skill->OppenentPushSpeed(currentSpeed);
                    SendClash();
                    // Leaving here skips the remaining results, so a hurt box listed after the
                    // other beam takes no hit this frame.
                    return;
                }
                // Not judged again: the two beams overlap from now on.
            } else if (canHitOp) {
                // Repeated on later contacts because Move clears the push. When two beams of this
                // class push each other at equal speed, both stand still.
                c.skill->OppenentPushSpeed(currentSpeed);
                return;
            }
        } else if (c.kind == skills::ContactKind::HurtBox) {
            // Counts 0 to 4 give five normal hits more than 0.15 s apart, whichever fighters they
            // land on. The next hurt box met takes the big hit without waiting for the spacing.
            if (hitTime <= 4) {
                if (now - lastHitTime > 0.15f) {
                    ++hitTime;
                    lastHitTime = now;
                    if (hitNormal) c.fighter->OnGetHit(hitNormal, c.point);
                }
            } else {
                isEndSkill = true;
                if (hitData) c.fighter->OnGetHit(hitData, c.point);
                SendPlainEnd();
            }
        }
    }
}

// Called for this beam's own first contact and also by the other beam's CheckHit, so it must only
// answer and change no state.
bool KiWave::CanHitOppenent() {
    return beam::CanReachFighter(startPoint.get(), moveDirection, height, targetMask, transform());
}

// Only the tuned fields and piece references are stored; the run state is rebuilt by StartSkill
// and ResetSkill.
void KiWave::Serialize(eng::Archive& ar) {
    ar("height", height);
    ar("startPoint", startPoint);
    ar("midPoint", midPoint);
    ar("endPoint", endPoint);
    ar("moveSpeed", moveSpeed);
    ar("offset", offset);
    ar("textureScale", textureScale);
}

KORVANE_COMPONENT(KiWave);
