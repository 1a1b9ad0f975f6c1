// A fighter's input snapshot, refreshed at the start of the fighter's per-frame step. The plain
// Controller (the computer's fighters) never changes; PlayerInputManager fills it from the touch
// controls, but only for the player side's fighter in play.
#pragma once

class Controller {
public:
    virtual ~Controller() = default;

    float moveX = 0;
    float moveY = 0;
    bool attack = false;
    bool charge = false;
    bool blockPress = false;
    bool blockHold = false;
    bool ki = false;
    bool teleport = false;
    bool ultimate = false;
    bool assist_ultimate = false;
    bool screenTab = false;

    virtual void UpdateInput() {}
    // Leaves `ultimate` and `assist_ultimate` as they were.
    virtual void ResetInput();
};

class PlayerInputManager : public Controller {
public:
    void UpdateInput() override;
    // This snapshot belongs to the player side's current fighter.
    bool IsFocus() const;
};
