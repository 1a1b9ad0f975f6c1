// The scripted player of the battle lesson.
#include "dev/TutorialPilot.h"

#include "battle_screens/BattleMenu.h"
#include "battle_screens/TutorialManager.h"
#include "engine/core/GameObject.h"
#include "engine/input/ScriptedInput.h"
#include "foundation/config/GlobalInfo.h"
#include "foundation/framework/ui/CanvasManager.h"
#include "modes/popups/MessagePopup.h"

using eng::input::ScriptedInput;

// Each Update turns the lesson's highlighted control into scripted touches. held_ keeps the last
// control handled, so a hold is pressed once, and Release ends it when the control changes, at the
// end message or on disabling. Release lifts only BLOCK and CHARGE, the two controls ever held
// down, and centres the stick in every case.
void TutorialPilot::Release() {
    if (held_ == "BLOCK" || held_ == "CHARGE") ScriptedInput::HoldControl(held_, false);
    held_.clear();
    ScriptedInput::SetStick({0, 0});
}

void TutorialPilot::OnDisable() {
    Release();
}

void TutorialPilot::Update() {
    TutorialManager* t = TutorialManager::IsInstanceValid() ? TutorialManager::I() : nullptr;
    if (!t || !t->OnTutorial()) return;
    ++frame_;
    // The lesson's end message: OK starts the fight.
    if (t->CurrentStep() == TutorialManager::eTutorialStep::None) {
        Release();
        auto* popup =
            dynamic_cast<MessagePopup*>(CanvasManager::IsSpecificUIShown(GlobalInfo::UIPopupMessage));
        if (popup && popup->ButtonOk && frame_ % 45 == 0) ScriptedInput::Tap(popup->ButtonOk->gameObject());
        return;
    }
    const std::string& control = t->HighlightedControl();
    const bool hold = control == "BLOCK" || control == "CHARGE";
    // Release decides by held_, so it must run before the new name is stored; otherwise the old
    // hold would stay pressed.
    if (control != held_) {
        Release();
        held_ = control;
        if (hold) ScriptedInput::HoldControl(control, true);
    }
    if (control.empty() || hold) return;
    if (control == "Joystick") {
        // Integer division flips the stick every 40 lesson frames: frame 50 gives 1, odd, so x is
        // -1; frame 90 gives 2, so x is 1.
        ScriptedInput::SetStick({(frame_ / 40) % 2 ? -1.f : 1.f, 0});
    } else if (control == TutorialManager::kSwitchControl) {
        BattleMenu* hud = BattleMenu::Current();
        if (hud && !hud->ChangeCharacterButton.empty() && hud->ChangeCharacterButton[0] && frame_ % 30 == 0)
            ScriptedInput::Tap(hud->ChangeCharacterButton[0]->gameObject());
    } else if (frame_ % 20 == 0) {
        ScriptedInput::TapControl(control);
    }
}
