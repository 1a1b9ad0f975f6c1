// Framing, slow motion, shake, flash and the black overlay of the battle camera.
#include "battle/camera/BattleCamera.h"

#include <cmath>

#include "battle/camera/CameraShake.h"
#include "battle/fighter/BaseCharacter.h"
#include "battle/fighter/FighterSide.h"
#include "battle/physics/FighterPhysicController.h"
#include "battle/stage/MapInfo.h"
#include "battle/stage/StageCamera.h"
#include "engine/anim/SkeletonAnimation.h"
#include "engine/assets/Archive.h"
#include "engine/assets/ComponentRegistry.h"
#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/device/Haptics.h"
#include "engine/physics/CapsuleCollider2D.h"
#include "engine/render/Camera.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/tween/ObjectTarget.h"
#include "engine/tween/Tweens.h"
#include "foundation/progress/GameData.h"

// Each LateUpdate either frames the two fighters or, while slow motion runs, closes in on the
// player's fighter, so only one of the two paths moves the rig in a frame. Init has to come first:
// it finds the camera, derives the zoom figures and hands the view edges to StageCamera. The
// fighters are asked of their sides on every use, so a change of fighter is picked up without
// further calls. Slow motion holds one layer of game time, released by its timer or on
// destruction. The black overlay runs apart from all this, as animations on its own skeleton.
KORVANE_COMPONENT(BattleCamera);

namespace {
constexpr float kSlowMotionScale = 0.2f;
constexpr float kFrameStep = 5;
constexpr float kSlowMotionStep = 10;

// Returns zero-sized bounds when the fighter, its physics or its collider is missing; Framing
// tests for that size.
eng::Bounds ColliderBounds(BaseCharacter* f) {
    FighterPhysicController* ph = f ? f->physicHandler.get() : nullptr;
    eng::CapsuleCollider2D* c = ph ? ph->PhysicCollider() : nullptr;
    return c ? c->bounds() : eng::Bounds{};
}
}  // namespace

void BattleCamera::Serialize(eng::Archive& ar) {
    ar("FlashFX", FlashFX);
    ar("BlackFX", BlackFX);
    ar("MinCameraOrthographicSize", MinCameraOrthographicSize);
    ar("MaxCameraOrthographicSize", MaxCameraOrthographicSize);
}

// The sides are kept as plain pointers, so they must outlive this camera or be replaced here. With
// a null side, or one without a current fighter, Framing leaves the rig where it is.
void BattleCamera::SetSides(FighterSide* player, FighterSide* npc) {
    mPlayerSide = player;
    mNpcSide = npc;
}

void BattleCamera::Init(MapInfo* map) {
    mCameraShake = GetComponentInChildren<CameraShake>(true);
    mMapInfo = map;
    mMainCamera = GetComponentInChildren<eng::Camera>(true);
    // With no camera below the rig the main one is used. If that is missing too, sizes fall back
    // to the minimum and the aspect to 16:9.
    if (!mMainCamera) mMainCamera = eng::Camera::main();
    mOrthoDelta = MaxCameraOrthographicSize - MinCameraOrthographicSize;
    mTargetPosition = transform()->position();
    SetOrthographicSize(MinCameraOrthographicSize);
    mTargetOrthographicSize = MinCameraOrthographicSize;
    mShowOnlyP1 = mShowOnlyP2 = false;
    // Four fifths of the minimum, 41.6 for 52, so slow motion zooms in closer than framing ever
    // aims for.
    mFocusCameraSize = MinCameraOrthographicSize * 4 / 5;
    // The stage's walls ride on this rig at the screen edges.
    eng::Ref<BattleCamera> self = this;
    // The callback may be called after this object has gone, so it holds a Ref and then returns a
    // default view.
    StageCamera::SetProvider([self] {
        StageCameraView v;
        if (BattleCamera* c = self.get()) {
            v.rig = c->transform();
            v.left = c->GetLeft();
            v.right = c->GetRight();
        }
        return v;
    });
    mIsInitDone = true;
}

void BattleCamera::OnDestroy() {
    StageCamera::SetProvider(nullptr);
    // The time layer outlives this object, so leaving during slow motion would keep the game at a
    // fifth of its speed.
    if (mOnSlowMotionFX) eng::Time::ClearLayer(eng::TimeLayer::SlowMotion);
    mOnSlowMotionFX = false;
}

BaseCharacter* BattleCamera::P1() const { return mPlayerSide ? mPlayerSide->CurrentCharacter() : nullptr; }
BaseCharacter* BattleCamera::P2() const { return mNpcSide ? mNpcSide->CurrentCharacter() : nullptr; }

float BattleCamera::OrthographicSize() const {
    eng::Camera* c = mMainCamera.get();
    return c ? c->orthographicSize : MinCameraOrthographicSize;
}

void BattleCamera::SetOrthographicSize(float s) {
    if (eng::Camera* c = mMainCamera.get()) c->orthographicSize = s;
}

float BattleCamera::GetLeft() const { return -GetRight(); }

float BattleCamera::GetRight() const {
    eng::Camera* c = mMainCamera.get();
    float aspect = c ? c->aspect() : 16.f / 9.f;
    // Half the view's width, measured from the rig. The size is held at the minimum or above so
    // that the focus zoom does not draw the edges inward: at 41.6 and 16:9 the result is still 52
    // * 16 / 9, about 92.4.
    return std::max(OrthographicSize(), MinCameraOrthographicSize) * aspect;
}

float BattleCamera::CurrentCameraRatio() const {
    float span = MaxCameraOrthographicSize - MinCameraOrthographicSize;
    // 0 at the smallest size and 1 at the largest, so 61 between 52 and 70 gives 0.5. It is not
    // clamped and turns negative during the focus zoom.
    return span != 0 ? (OrthographicSize() - MinCameraOrthographicSize) / span : 0.f;
}

void BattleCamera::Shake(float amplitude, float duration) {
    if (CameraShake* s = mCameraShake.get()) s->Shake(amplitude, duration);
}

void BattleCamera::ShowOnlyP1() {
    mShowOnlyP1 = true;
    mShowOnlyP2 = false;
}
void BattleCamera::ShowOnlyP2() {
    mShowOnlyP2 = true;
    mShowOnlyP1 = false;
}
void BattleCamera::ResetShow() { mShowOnlyP1 = mShowOnlyP2 = false; }

// --- per frame ---

void BattleCamera::LateUpdate() {
    if (!mIsInitDone) return;
    if (mOnSlowMotionFX) SlowMotionFollow();
    else Framing();
}

// Works in a fixed order: foot points, zoom, height, horizontal place, stage limits, then one
// bounded step. The limits depend on the zoom already set for this frame.
void BattleCamera::Framing() {
    BaseCharacter* p1 = P1();
    BaseCharacter* p2 = P2();
    if (!p1 || !p2) return;
    eng::Bounds b1 = ColliderBounds(p1), b2 = ColliderBounds(p2);
    float h = b1.size.y;
    // Without a usable collider on the player's fighter the other one's height is taken. The same
    // height serves both foot points.
    if (b1.size.x == 0 || b1.size.y == 0) h = b2.size.y;
    eng::Vector3 f1 = b1.center - eng::Vector3{0, h / 2, 0};
    eng::Vector3 f2 = b2.center - eng::Vector3{0, h / 2, 0};
    eng::Vector3 a = f1, b = f2;
    // Giving both points the same place makes their distance zero, which brings the zoom back to
    // the minimum and centres the view on the chosen fighter.
    if (mShowOnlyP1) b = f1;
    else if (mShowOnlyP2) a = f2;

    float minS = MinCameraOrthographicSize, maxS = MaxCameraOrthographicSize;
    // The zoom starts to widen once the fighters are more than the minimum size apart. With 52 and
    // 70, a distance of 122 gives (122 - 52) / 140 = 0.5 and a target of 61; the maximum is
    // reached at 192.
    mTargetOrthographicSize = minS + mOrthoDelta * eng::Mathf::Clamp01((std::fabs(a.x - b.x) - minS) / (2 * maxS));
    SetOrthographicSize(eng::Mathf::Lerp(OrthographicSize(), mTargetOrthographicSize, 2 * eng::Time::deltaTime()));
    float S = OrthographicSize();
    eng::Camera* cam = mMainCamera.get();
    float W = S * (cam ? cam->aspect() : 16.f / 9.f);

    eng::Vector3 rig = transform()->position();
    float d = a.y - rig.y;
    FighterPhysicController* ph = p1->physicHandler.get();
    bool grounded = ph && ph->IsGrounded();
    float y = rig.y;
    // In the air the rig keeps its height while the feet are between 5/7 and 1/14 of the half
    // height below it. Outside that band it covers half of the excess: at S = 70 and d = -60 it
    // aims 5 units lower. On the ground the feet are always drawn to the 5/7 line.
    if (d < -5 * S / 7 || grounded) y = rig.y + (d + 5 * S / 7) / 2;
    else if (d > -S / 14) y = rig.y + (d + S / 14) / 2;

    float x = (a.x + b.x) / 2;
    // When the second point is out of view the midpoint is dropped, and the first point is placed
    // 5 units inside the screen edge on its own side.
    if (std::fabs(b.x - rig.x) > W) x = a.x > b.x ? a.x - W + 5 : a.x + W - 5;

    if (MapInfo* m = mMapInfo.get()) {
        // Later limits win where two cannot both hold: sky over ground, right over left, and the
        // map's lower bound over the rest. The view may reach 60 units below the ground, so with
        // ground 0 and S = 52 the rig stays at -8 or higher.
        if (y - S < m->ground - 60) y = m->ground - 60 + S;
        if (y + S > m->sky) y = m->sky - S;
        if (x - W < m->left) x = m->left + W;
        if (x + W > m->right) x = m->right - W;
        float bottom = m->MapBound().min().y;
        if (m->MapBound().size != eng::Vector3{} && y - S < bottom) y = bottom + S;
    }
    mTargetPosition = {x, y, -30};
    if (y - 1.5f * minS > 0) mTargetPosition.y = y - 1.5f * minS;
    transform()->SetPosition(eng::Vector3::MoveTowards(rig, mTargetPosition, kFrameStep));
}

eng::Vector3 BattleCamera::FocusPoint() const {
    BaseCharacter* p1 = P1();
    if (!p1) return transform()->position();
    FighterPhysicController* ph = p1->physicHandler.get();
    eng::CapsuleCollider2D* cap = ph ? ph->PhysicCollider() : nullptr;
    float w = cap ? cap->size.x : 0.f;
    eng::Transform* body = p1->AnimatorTransform();
    // A negative world scale means the body is mirrored, so the focus lies one collider width
    // ahead on the side it faces.
    float sign = body && body->lossyScale().x < 0 ? -1.f : 1.f;
    return p1->transform()->position() + eng::Vector3{sign * w, mFocusCameraSize / 7, 0};
}

// A call during slow motion restarts the timer. With forcePosition the view jumps to the focus at
// once; otherwise SlowMotionFollow eases it there from the next LateUpdate.
void BattleCamera::StartSlowMotionFX(float duration, bool forcePosition) {
    mSlowMotionFXTimer = duration;
    mOnSlowMotionFX = true;
    eng::Time::SetLayer(eng::TimeLayer::SlowMotion, kSlowMotionScale);
    if (forcePosition) {
        SetOrthographicSize(mFocusCameraSize);
        transform()->SetPosition(FocusPoint());
    }
}

void BattleCamera::SlowMotionFollow() {
    // The fixed step is used for both the zoom and the timer, so the duration is counted in calls:
    // with a step of 0.02, 0.5 lasts about 25 of them.
    float step = eng::Time::fixedDeltaTime();
    SetOrthographicSize(eng::Mathf::Lerp(OrthographicSize(), mFocusCameraSize, 3 * step));
    transform()->SetPosition(eng::Vector3::MoveTowards(transform()->position(), FocusPoint(), kSlowMotionStep));
    mSlowMotionFXTimer -= step;
    if (mSlowMotionFXTimer < 0) {
        // Only the slow-motion layer goes: a pause or an interstitial above it keeps time still (R17).
        eng::Time::ClearLayer(eng::TimeLayer::SlowMotion);
        mOnSlowMotionFX = false;
    }
}

// --- flash and overlay ---

void BattleCamera::FlashEffect() {
    eng::SpriteRenderer* fx = FlashFX.get();
    if (fx) {
        // An earlier flash must be stopped first, or two sequences would write the same colour.
        eng::Tweens::Kill(fx);
        auto get = [fx] { return fx->color; };
        auto set = [fx](eng::Color c) { fx->color = c; };
        auto seq = eng::Tweens::NewSequence(eng::TargetOf(fx));
        // Rises to 0.3 alpha in 0.2 s, holds for 0.5 s and fades in 0.2 s, 0.9 s in all.
        seq->Append(eng::Tweens::FadeAlpha(eng::TargetOf(fx), get, set, 0.3f, 0.2f))
            .AppendInterval(0.5f)
            .Append(eng::Tweens::FadeAlpha(eng::TargetOf(fx), get, set, 0.f, 0.2f));
    }
    // Depends on the player's setting alone, so it also happens without a flash sprite.
    if (GameData::I()->GetVibrationStatus()) eng::haptics::Vibrate(20);
}

// Only the first call switches the overlay on; after that the effects just change its animation.
void BattleCamera::ActivateBlack() {
    if (!isRunOneTime) return;
    isRunOneTime = false;
    if (eng::GameObject* g = BlackFX.get()) g->SetActive(true);
}

bool BattleCamera::PlayBlack(const char* name, bool loop) {
    eng::GameObject* g = BlackFX.get();
    auto* sk = g ? g->GetComponent<eng::SkeletonAnimation>() : nullptr;
    eng::anim::AnimationState* st = sk ? sk->state() : nullptr;
    if (!st) return false;
    st->SetAnimation(0, name, loop);
    return true;
}

void BattleCamera::StartBlackFX(float, float) {
    ActivateBlack();
    eng::GameObject* g = BlackFX.get();
    // The speed stays on the skeleton, so a following fade also runs at 1.5 until
    // PlayStartSceneEffectSkill sets it back to 1.
    if (auto* sk = g ? g->GetComponent<eng::SkeletonAnimation>() : nullptr) sk->timeScale = 1.5f;
    PlayBlack("screen_effect_ultimate_skill_charge", false);
}

void BattleCamera::EndBlackFX(float) { PlayBlack("screen_effect_ultimate_skill_fade", false); }

void BattleCamera::BlackEffect(float, float, float) {}

eng::Routine BattleCamera::PlayStartSceneEffectSkill() {
    ActivateBlack();
    isReturnBlackScene = false;
    eng::GameObject* g = BlackFX.get();
    auto* sk = g ? g->GetComponent<eng::SkeletonAnimation>() : nullptr;
    if (sk) sk->timeScale = 1;
    if (!PlayBlack("screen_effect_ultimate_skill_charge", false)) co_return;
    // The wait spans many frames in which the overlay may be destroyed, so the skeleton is looked
    // up again at each check.
    eng::Ref<eng::SkeletonAnimation> skr = sk;
    auto chargeDone = eng::WaitUntil([skr] {
        eng::SkeletonAnimation* s = skr.get();
        eng::anim::TrackEntry* e = s && s->state() ? s->state()->GetCurrent(0) : nullptr;
        // A missing skeleton or track entry counts as finished; otherwise the routine would wait
        // forever.
        return !e || e->trackTime >= e->animationEnd;
    });
    co_await chargeDone;
    // Overlapping runs share this flag: the first to finish its wait starts the loop, and a later
    // one that finds it set does not restart it.
    if (!isReturnBlackScene) {
        PlayBlack("screen_effect_ultimate_skill_loop", true);
        isReturnBlackScene = true;
    }
}

eng::Routine BattleCamera::PlayEndSceneEffectSkill() {
    eng::GameObject* g = BlackFX.get();
    eng::Ref<eng::SkeletonAnimation> skr = g ? g->GetComponent<eng::SkeletonAnimation>() : nullptr;
    // Without an overlay skeleton there is nothing to wait for, and the flag is reset at once.
    if (PlayBlack("screen_effect_ultimate_skill_fade", false)) {
        auto fadeDone = eng::WaitUntil([skr] {
            eng::SkeletonAnimation* s = skr.get();
            eng::anim::TrackEntry* e = s && s->state() ? s->state()->GetCurrent(0) : nullptr;
            return !e || e->trackTime >= e->animationEnd;
        });
        co_await fadeDone;
    }
    isReturnBlackScene = false;
}
