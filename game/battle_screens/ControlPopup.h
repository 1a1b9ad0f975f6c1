// "Popup/ControlPopup": the control help page over the pause screen. Its content is the
// layout's; the back button and the back key close it.
#pragma once
#include "engine/ui/Button.h"
#include "foundation/framework/ui/BaseUIMenu.h"

class ControlPopup : public BaseUIMenu {
public:
    eng::Ref<eng::ui::Button> BackButton;

    void Pop() override;
    void HandleSafeChoice() override;
    void Awake() override;
    void Serialize(eng::Archive& ar) override;
};
