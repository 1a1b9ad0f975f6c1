// Input snapshots: the reset rule and the player's read of the touch controls.
#include "battle/input/Controller.h"

#include "battle/fighter/BaseCharacter.h"
#include "battle/fighter/BattleLink.h"
#include "battle/fighter/FighterSide.h"
#include "engine/input/TouchControls.h"

// Keeps a fighter's input snapshot current from the touch controls. UpdateInput first asks IsFocus
// whether this snapshot belongs to the fighter in play; if not, ResetInput runs and the controls
// are not read. Otherwise the fields are overwritten on each call, so a press lasts for one
// snapshot.
void Controller::ResetInput() {
    moveX = moveY = 0;
    attack = charge = blockPress = blockHold = ki = teleport = screenTab = false;
}

bool PlayerInputManager::IsFocus() const {
    FighterSide* side = BattleLink::I().PlayerInfo();
    BaseCharacter* current = side ? side->CurrentCharacter() : nullptr;
    // Also false without a player side or a current fighter, so UpdateInput then takes the reset
    // path.
    return current && current->inputCtr.get() == this;
}

void PlayerInputManager::UpdateInput() {
    if (!IsFocus()) {
        ResetInput();
        return;
    }
    using eng::input::TouchControls;
    eng::Vector2 stick{TouchControls::GetAxis("Horizontal"), TouchControls::GetAxis("Vertical")};
    // Direction only: any deflection reads as full speed.
    float len = stick.magnitude();
    // A stick at (0.3, 0.4) has length 0.5 and becomes (0.6, 0.8). A length up to 1e-5 gives zero,
    // which avoids dividing by almost nothing.
    stick = len > 1e-5f ? stick / len : eng::Vector2{};
    moveX = stick.x;
    moveY = stick.y;
    attack = TouchControls::GetButtonDown("ATK");
    ki = TouchControls::GetButtonDown("KI");
    teleport = TouchControls::GetButtonDown("TELEPORT");
    ultimate = TouchControls::GetButtonDown("ULTIMATE");
    assist_ultimate = TouchControls::GetButtonDown("ASSIST-ULTIMATE");
    blockPress = TouchControls::GetButtonDown("BLOCK");
    blockHold = TouchControls::GetButton("BLOCK");
    charge = TouchControls::GetButton("CHARGE");
    screenTab = TouchControls::GetButtonDown("SCREEN_TAB");
}
