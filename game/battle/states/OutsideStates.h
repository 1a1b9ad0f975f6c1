// The states others put a fighter into: the KO, the victory pose, and the entrance and exit of
// a fighter switched in or called in for an assist.
#pragma once
#include "battle/state/BasicState.h"

class BaseCharacter;

class CharacterDeadState : public BasicState {
public:
    explicit CharacterDeadState(BaseCharacter* parent) : BasicState(StateID::NullStateID), _parent(parent) {}
    void EnterState() override;

protected:
    BaseCharacter* _parent;
};

// The winner holds the frame of its last blow for a moment (its animators were stopped by the
// victory handling), then plays its victory pose.
class CharacterWinState : public BasicState {
public:
    static constexpr float kHoldTime = 0.6f;
    static constexpr const char* kPose = "win";
    explicit CharacterWinState(BaseCharacter* parent) : BasicState(StateID::NullStateID), _parent(parent) {}
    void EnterState() override;
    void ExcuseState() override;

protected:
    BaseCharacter* _parent;
    float _holdTime = 0;
};

class CharacterAssistJumpInState : public BasicState {
public:
    static constexpr float kShowTime = 0.18f;
    explicit CharacterAssistJumpInState(BaseCharacter* parent)
        : BasicState(StateID::AssitJumpInID), _parent(parent) {}
    void CheckNextState() override;
    void ExcuseState() override;
    void EnterState() override;

protected:
    BaseCharacter* _parent;
    float _animTime = 0;
};

class CharacterAssistJumpOutState : public BasicState {
public:
    static constexpr float kHideTime = 0.25f;
    explicit CharacterAssistJumpOutState(BaseCharacter* parent)
        : BasicState(StateID::AssitJumpOutID), _parent(parent) {}
    void CheckNextState() override;
    void ExcuseState() override;
    void EnterState() override;

protected:
    BaseCharacter* _parent;
    float _animTime = 0;
};
