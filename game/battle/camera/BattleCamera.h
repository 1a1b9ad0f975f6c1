// The battle camera's controller on the camera rig: frames both fighters in play (zooming out
// as they part, following up and down with a lag, inside the stage's limits, at most 5 units a
// frame), runs the slow motion that focuses on the player's fighter, shakes through the
// CameraShake below it, flashes, and plays the black overlay around ultimates. The stage hangs
// its walls on this rig. Nothing moves before Init.
#pragma once
#include "engine/core/Behaviour.h"
#include "engine/core/Math.h"
#include "engine/core/Object.h"
#include "foundation/framework/Singleton.h"

namespace eng {
class Camera;
class SpriteRenderer;
}  // namespace eng
class BaseCharacter;
class CameraShake;
class FighterSide;
class MapInfo;

class BattleCamera : public SingletonMono<BattleCamera> {
public:
    eng::Ref<eng::SpriteRenderer> FlashFX;
    eng::Ref<eng::GameObject> BlackFX;
    float MinCameraOrthographicSize = 52;
    float MaxCameraOrthographicSize = 70;

    // The sides whose fighters in play are framed (the battle sets them before Init).
    void SetSides(FighterSide* player, FighterSide* npc);
    void Init(MapInfo* map);
    bool IsInitDone() const { return mIsInitDone; }

    float GetLeft() const;
    float GetRight() const;
    float CurrentCameraRatio() const;
    eng::Camera* MainCamera() const { return mMainCamera.get(); }
    float OrthographicSize() const;
    eng::Vector3 TargetPosition() const { return mTargetPosition; }
    float TargetOrthographicSize() const { return mTargetOrthographicSize; }
    bool OnSlowMotion() const { return mOnSlowMotionFX; }
    float SlowMotionTimer() const { return mSlowMotionFXTimer; }

    void Shake(float amplitude, float duration);
    void StartSlowMotionFX(float duration, bool forcePosition);
    void StartBlackFX(float targetAlpha, float transitionTime);
    void EndBlackFX(float transitionTime);
    void BlackEffect(float targetAlpha, float time, float transitionTime);
    void FlashEffect();
    void ShowOnlyP1();
    void ShowOnlyP2();
    void ResetShow();
    eng::Routine PlayStartSceneEffectSkill();
    eng::Routine PlayEndSceneEffectSkill();

    void LateUpdate() override;
    void OnDestroy() override;
    void Serialize(eng::Archive& ar) override;

private:
    BaseCharacter* P1() const;
    BaseCharacter* P2() const;
    void SetOrthographicSize(float s);
    void Framing();
    void SlowMotionFollow();
    eng::Vector3 FocusPoint() const;
    // Plays `name` once on the overlay's track 0; false without an overlay skeleton.
    bool PlayBlack(const char* name, bool loop);
    void ActivateBlack();

    eng::Ref<eng::Camera> mMainCamera;
    eng::Ref<MapInfo> mMapInfo;
    FighterSide* mPlayerSide = nullptr;
    FighterSide* mNpcSide = nullptr;
    bool mIsInitDone = false;
    bool isRunOneTime = true;
    bool isReturnBlackScene = false;
    bool mShowOnlyP1 = false;
    bool mShowOnlyP2 = false;
    eng::Vector3 mTargetPosition{};
    float mTargetOrthographicSize = 52;
    float mOrthoDelta = 18;
    eng::Ref<CameraShake> mCameraShake;
    float mFocusCameraSize = 41.6f;
    bool mOnSlowMotionFX = false;
    float mSlowMotionFXTimer = 0;
};
