// Keyboard keys of screen buttons.
#include "battle_screens/UIKeyButton.h"

#include "battle_screens/TutorialManager.h"
#include "engine/assets/Archive.h"
#include "engine/assets/ComponentRegistry.h"
#include "engine/core/GameObject.h"
#include "engine/input/Input.h"
#include "engine/ui/Button.h"
#include "foundation/framework/ui/CanvasManager.h"

// Turns a key press into a click on the Button beside it: Update runs a chain of checks each frame
// and reaches Click only when every one of them passes.
KORVANE_COMPONENT(UIKeyButton);

void UIKeyButton::Update() {
    bool pressed = false;
    for (const std::string& k : keys) pressed = pressed || eng::Input::GetKeyDown(k);
    if (!pressed || !eng::Input::hasFocus()) return;
    auto* button = GetComponent<eng::ui::Button>();
    if (!button || !button->IsInteractable()) return;
    BaseUIMenu* screen = GetComponentInParent<BaseUIMenu>();
    if (!screen || screen != CanvasManager::GetCurrentMenu()) return;
    // The tutorial manager can veto the press for this object; with no manager alive, keys are not
    // restricted here.
    if (TutorialManager::IsInstanceValid() && !TutorialManager::I()->KeyMayPress(gameObject())) return;
    // Drawn at (near) scale 0 inside its screen: hidden, as a tap would find it.
    eng::Vector3 own = transform()->lossyScale(), base = screen->transform()->lossyScale();
    // Measured against the screen's scale, not 1: a button at 0.4 in a screen at 0.4 still passes.
    if (own.x < 0.5f * base.x || own.y < 0.5f * base.y) return;
    button->Click();
}

void UIKeyButton::Serialize(eng::Archive& ar) {
    ar("keys", keys);
}
