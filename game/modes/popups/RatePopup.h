// "Popup/RatePopup": asks the player to rate the game. Yes remembers the answer (the win
// screens then never ask again), closes and opens the store page; No and the back key close.
#pragma once
#include "engine/ui/Button.h"
#include "foundation/framework/ui/BaseUIMenu.h"

class RatePopup : public BaseUIMenu {
public:
    eng::Ref<eng::ui::Button> ButtonNo;
    eng::Ref<eng::ui::Button> ButtonYes;

    void Awake() override;
    // Plays BACK, then closes.
    void Pop() override;
    void HandleSafeChoice() override;
    void Serialize(eng::Archive& ar) override;

private:
    void RateGame();
};
