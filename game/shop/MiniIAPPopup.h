// The small store popups ("Popup/GoldIAPPopup", "Popup/DiamondIAPPopup"): the pack, video and
// free items of their layout, opened when a spend finds the balance short and from the top
// bar. Video items take the popup's path as their location; Back (and the back key) closes.
#pragma once
#include "engine/ui/Button.h"
#include "shop/StoreScreen.h"

class MiniIAPPopup : public StoreScreen {
public:
    eng::Ref<eng::ui::Button> BackButton;

    void Awake() override;
    void Pop() override;
    void HandleSafeChoice() override;
    void Serialize(eng::Archive& ar) override;
};
