// Small backdrop components of the stages: a looping cloud, a layer that follows the camera by
// a share of its motion, a scrolling texture, a position pin, and a tweened path.
#pragma once
#include <vector>

#include "battle/stage/SequenceData.h"
#include "engine/core/Behaviour.h"
#include "engine/core/Object.h"
#include "engine/render/SpriteRenderer.h"

// Crosses from -T to +T (T = the target point's x) in MovingTime seconds, then starts over.
class MovingCloud : public eng::Behaviour {
public:
    eng::Ref<eng::Transform> TargetPoint;
    float MovingTime = 10;
    eng::Vector3 mStartPos{}, mTargetPos{};
    float mTotalDistance = 0;
    float mCurrentTime = 0;

    void Start() override;
    void Update() override;
    void Serialize(eng::Archive& ar) override;
};

// Rests at its origin while the camera is at CenterPos; moves by MovingPercent of the camera's
// offset from there, axis by axis.
class MovingForgeGround : public eng::Behaviour {
public:
    eng::Vector3 MovingPercent{};
    eng::Vector3 CenterPos{};
    eng::Ref<eng::Transform> mTarget;
    eng::Vector3 mOriginPos{};

    void Awake() override;
    void Update() override;
    void Serialize(eng::Archive& ar) override;
};

// Scrolls its sprite's texture sideways with game time.
class Parallax : public eng::Behaviour {
public:
    float speed = 0.5f;
    eng::Vector2 offset{0, 0};
    eng::Ref<eng::SpriteRenderer> renderer;

    void Start() override;
    void Update() override;
    void Serialize(eng::Archive& ar) override;
};

// Pins the chosen world axes of the object to Position.
class ConsistentPosition : public eng::Behaviour {
public:
    bool XConsistent = false, YConsistent = false, ZConsistent = false;
    eng::Vector3 Position{};

    void Update() override;
    void Serialize(eng::Archive& ar) override;
};

// Plays its moves once, each by an offset from where the last one ended.
class SequenceMoveFX : public eng::Behaviour {
public:
    std::vector<SequenceMoveData> MoveData;

    void Start() override;
    void Serialize(eng::Archive& ar) override;
};
