// TSBaseAnimator over the skeleton-animation component of its object: track 0 only, replays of
// the current animation with the same loop flag are ignored (force is not consulted), speed as
// the skeleton's time scale (0 while switched off), events re-raised with the event
// definition's values. SetupAttachments dresses a skeleton from "x/slot/attachment" entries.
#pragma once
#include <string>
#include <unordered_map>
#include <vector>

#include "engine/anim/SkeletonAnimation.h"
#include "engine/core/Object.h"
#include "foundation/anim/TSBaseAnimator.h"

class TSSpineAnimator : public TSBaseAnimator {
public:
    using TSBaseAnimator::Play;

    void Awake() override;
    void Start() override;
    void OnDestroy() override;

    float normalizedTime() override;
    bool status() override { return !isDisable; }
    void SetStatus(bool value) override;
    float playSpeed() override { return _playSpeed; }
    void SetPlaySpeed(float value) override;
    void Play(const std::string& animationName, bool loop, bool force) override;
    void Play(int animationId, bool loop, bool force) override;

    eng::SkeletonAnimation* SkeletionAni() const { return mAnimator.get(); }

    static void SetupAttachments(eng::GameObject* obj, const std::vector<std::string>& configs);

    eng::Ref<eng::SkeletonAnimation> mAnimator;
    std::unordered_map<int, std::string> sHashToName;  // per component
    float _playSpeed = 1;
    bool isDisable = false;

private:
    bool subscribed_ = false;
};
