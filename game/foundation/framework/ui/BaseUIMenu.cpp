// Screen base behaviour.
#include "foundation/framework/ui/BaseUIMenu.h"

#include "engine/assets/Archive.h"
#include "engine/ui/Button.h"
#include "engine/ui/EnumField.h"
#include "foundation/framework/ui/CanvasManager.h"

// Supplies a screen's defaults: an Init that ignores its parameters, a Pop that has CanvasManager
// hide and cache the screen, and the serialized layer and uniqueness.
void BaseUIMenu::Init(const UIParams&) {}

void BaseUIMenu::Pop() {
    CanvasManager::PopSelf(this, false);
}

void BaseUIMenu::PressBack(eng::ui::Button* button, const std::function<void()>& otherwise) {
    if (button)
        button->onClick.Invoke();
    else if (otherwise)
        otherwise();
}

void BaseUIMenu::Serialize(eng::Archive& ar) {
    // The names stand in the order of eUILayer's values.
    eng::ui::EnumField(ar, "_UILayer", _UILayer, {"Background", "Menu", "Popup", "AlwaysOnTop"});
    ar("_Unique", _Unique);
}
