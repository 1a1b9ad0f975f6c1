// "Popup/BoosterPopup": before a tournament match, the three boosters (POWER, HP, KI) with
// their stock. A booster is used from the stock, or, with none left, won by a rewarded video
// (three, one of them used at once); a used booster is enabled for the next battle only, and
// the leave routine switches it off again. Next goes on to the pre-battle screen.
#pragma once
#include <vector>

#include "engine/ui/Button.h"
#include "engine/ui/Text.h"
#include "foundation/GameEnums.h"
#include "foundation/framework/ui/BaseUIMenu.h"

class BoosterPopup : public BaseUIMenu {
public:
    static constexpr int kBoostersPerVideo = 3;

    // By BoosterType.
    std::vector<eng::Ref<eng::ui::Text>> RemainText;
    std::vector<eng::Ref<eng::ui::Text>> ButtonText;
    std::vector<eng::Ref<eng::ui::Button>> UseButton;
    eng::Ref<eng::ui::Button> BackButton;
    eng::Ref<eng::ui::Button> NextButton;

    // What a row shows for a booster.
    struct RowLook {
        std::string remain;
        std::string caption;
        bool usable = false;
    };
    static RowLook LookOf(BoosterType type);

    void Init(const UIParams& initParams) override;
    void HandleSafeChoice() override;
    void Refresh();
    void Use(BoosterType type);
    void Back();
    void Next();

    void Awake() override;
    void Serialize(eng::Archive& ar) override;
};
