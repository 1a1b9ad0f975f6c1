// Backdrop motion of the stages.
#include "battle/stage/StageDecor.h"

#include <cmath>

#include "engine/assets/ComponentRegistry.h"
#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/render/Camera.h"
#include "engine/tween/ObjectTarget.h"
#include "engine/tween/TransformTweens.h"

using namespace eng;

// Moves backdrop pieces by small components that work independently of each other. Clouds loop
// along a line, MovingForgeGround shifts with the main camera, Parallax scrolls a texture and
// ConsistentPosition pins chosen axes; these four recompute their result every frame.
// SequenceMoveFX instead hands its whole path to the tween engine once, at Start.
void MovingCloud::Start() {
    Vector3 own = transform()->position();
    // The pass is symmetric about x = 0: a target at 400 gives a path from -400 to 400 at the
    // cloud's own height.
    float t = TargetPoint ? TargetPoint->position().x : 0;
    mStartPos = {-t, own.y, own.z};
    mTargetPos = {t, own.y, own.z};
    mTotalDistance = Vector3::Distance(mStartPos, mTargetPos);
    // A cloud with nowhere to go stays at the start of its pass.
    mCurrentTime = mTotalDistance > 0 ? Vector3::Distance(mStartPos, own) / mTotalDistance : 0;
}

void MovingCloud::Update() {
    // The fraction wraps at 1, which sends the cloud back to the start of its pass. A MovingTime
    // of 0 or less holds it still and avoids the division.
    if (MovingTime > 0) mCurrentTime = std::fmod(mCurrentTime + Time::deltaTime() / MovingTime, 1.f);
    transform()->SetPosition(Vector3::Lerp(mStartPos, mTargetPos, mCurrentTime));
}

void MovingCloud::Serialize(Archive& ar) {
    ar("TargetPoint", TargetPoint);
    ar("MovingTime", MovingTime);
}

void MovingForgeGround::Awake() { mOriginPos = transform()->position(); }

void MovingForgeGround::Update() {
    // Looks for the main camera again each frame until there is one; movement begins the frame
    // after.
    if (!mTarget) {
        if (Camera* c = Camera::main()) mTarget = c->transform();
        return;
    }
    Vector3 d = mTarget->position() - CenterPos;
    // Computed from the original position instead of added up, so no drift builds up. With the
    // camera 10 units right of CenterPos, 0.3 shifts the piece by 3; 0 leaves it fixed and 1 makes
    // it keep pace.
    transform()->SetPosition(mOriginPos + Vector3{d.x * MovingPercent.x, d.y * MovingPercent.y, d.z * MovingPercent.z});
}

void MovingForgeGround::Serialize(Archive& ar) {
    ar("MovingPercent", MovingPercent);
    ar("CenterPos", CenterPos);
}

void Parallax::Start() { renderer = GetComponent<SpriteRenderer>(); }

void Parallax::Update() {
    // Follows from total game time, so a loaded x is overwritten while y is kept.
    offset.x = Time::time() * speed;
    if (SpriteRenderer* r = renderer.get()) r->material().mainTextureOffset = offset;
}

void Parallax::Serialize(Archive& ar) {
    ar("speed", speed);
    ar("offset", offset);
}

void ConsistentPosition::Update() {
    // Works on the world position, so a moving parent cannot carry a pinned axis along.
    Vector3 p = transform()->position();
    if (XConsistent) p.x = Position.x;
    if (YConsistent) p.y = Position.y;
    if (ZConsistent) p.z = Position.z;
    transform()->SetPosition(p);
}

void ConsistentPosition::Serialize(Archive& ar) {
    ar("XConsistent", XConsistent);
    ar("YConsistent", YConsistent);
    ar("ZConsistent", ZConsistent);
    ar("Position", Position);
}

void SequenceMoveFX::Start() {
    if (MoveData.empty()) return;
    Transform* t = transform();
    auto seq = Tweens::NewSequence(TargetOf(gameObject()));
    Vector3 p = t->position();
    for (const SequenceMoveData& step : MoveData) {
        // Offsets add up to absolute targets before anything moves: from x = 0, steps of 5 and -2
        // head for 5 and then 3.
        p = p + step.MoveOffset;
        if (step.DelayTime > 0) seq->AppendInterval(step.DelayTime);
        seq->Append(Tweens::Move(t, p, step.MoveTime));
    }
}

void SequenceMoveFX::Serialize(Archive& ar) { ar("MoveData", MoveData); }

KORVANE_COMPONENT(MovingCloud);
KORVANE_COMPONENT(MovingForgeGround);
KORVANE_COMPONENT(Parallax);
KORVANE_COMPONENT(ConsistentPosition);
KORVANE_COMPONENT(SequenceMoveFX);
