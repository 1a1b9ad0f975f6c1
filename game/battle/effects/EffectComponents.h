// Self-running helpers found on effect templates: timed destroy, straight drift, spin in real
// time, skeleton dressing, destroy when the skeleton's animation ends, and following a fighter's
// bone path.
#pragma once
#include <string>
#include <vector>

#include "engine/anim/SkeletonAnimation.h"
#include "engine/core/Behaviour.h"
#include "engine/core/Object.h"

class BaseCharacter;

class AutoDestroyFX : public eng::Behaviour {
public:
    float lifeTime = 1;
    void Start() override;
    void Serialize(eng::Archive& ar) override;
};

class AutoMoveFX : public eng::Behaviour {
public:
    eng::Vector3 moveDirection{};
    float speed = 0;
    void Update() override;
    void Serialize(eng::Archive& ar) override;
};

// Unscaled: it keeps turning in slow motion and while the game is paused.
class AutoRotate : public eng::Behaviour {
public:
    float Speed = 1;
    int32_t Direction = -1;
    void Update() override;
    void Serialize(eng::Archive& ar) override;
};

class SpineAttachmentSetup : public eng::Behaviour {
public:
    std::vector<std::string> AttachmentConfigs;
    void Start() override;
    void Serialize(eng::Archive& ar) override;
};

class SpineAutoDestroy : public eng::Behaviour {
public:
    void Start() override;
    void OnDestroy() override;

private:
    eng::Ref<eng::SkeletonAnimation> mAnim;
};

class SpineFollow : public eng::Behaviour {
public:
    std::vector<std::string> FollowBoneName;
    eng::Ref<eng::SkeletonAnimation> mSkeletonAnimation;
    BaseCharacter* mBaseCharacter = nullptr;

    void Init(BaseCharacter* fighter);
    // The path walk alone, from a skeleton object (what Init does once it has the fighter's).
    void AttachAlong(eng::SkeletonAnimation* skeleton);
    void Serialize(eng::Archive& ar) override;
};
