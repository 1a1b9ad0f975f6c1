// Standing and walking, the hubs of the player's control: each frame they read the input
// snapshot and hand over to the state the buttons ask for. Dash and teleport are in every state
// set and load their records, but nothing enters them.
#pragma once
#include "battle/data/MoveData.h"
#include "battle/state/BasicState.h"
#include "engine/core/Math.h"

class BaseCharacter;

class CharacterIdleState : public BasicState {
public:
    explicit CharacterIdleState(BaseCharacter* parent) : BasicState(StateID::IdleStateID), _parent(parent) {}
    void CheckNextState() override;
    void ExcuseState() override;
    void EnterState() override { ExcuseState(); }

protected:
    BaseCharacter* _parent;
};

class CharacterMoveState : public BasicState {
public:
    explicit CharacterMoveState(BaseCharacter* parent) : BasicState(StateID::MoveStateID), _parent(parent) {}
    eng::Vector2 moveSpeed;

    void LoadData() override;
    void CheckNextState() override;
    void ExcuseState() override;

protected:
    // Walk or jump animation for the stick's x (shared with the computer's walk).
    void UpdateAnimation(float moveX);
    BaseCharacter* _parent;
};

class CharacterDashState : public BasicState {
public:
    explicit CharacterDashState(BaseCharacter* parent) : BasicState(StateID::DashStateID), _parent(parent) {}
    DashStateData stateData;
    void LoadData() override;

protected:
    BaseCharacter* _parent;
};

class CharacterTeleportState : public BasicState {
public:
    explicit CharacterTeleportState(BaseCharacter* parent) : BasicState(StateID::DashStateID), _parent(parent) {}
    TeleportStateData stateData;
    void LoadData() override;
    // Always refused: callers take their other branch (the teleport button switches fighters).
    bool CanEnterState() override { return false; }

protected:
    BaseCharacter* _parent;
};
