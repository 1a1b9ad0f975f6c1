// "Popup/SuggestCharacterPopup": up to three fighter cards offered after a lost battle. The
// parameters are the fighter records (ConfigFighterRecord*) themselves; extra ones are ignored.
#pragma once
#include <vector>

#include "engine/ui/Button.h"
#include "foundation/framework/ui/BaseUIMenu.h"
#include "shop/ShopCharacterItem.h"

class SuggestCharacterPopup : public BaseUIMenu {
public:
    std::vector<eng::Ref<ShopCharacterItem>> PromoItem;
    eng::Ref<eng::ui::Button> BackButton;

    void Awake() override;
    void Init(const UIParams& initParams) override;
    void HandleSafeChoice() override;
    void Serialize(eng::Archive& ar) override;

private:
    void OnBack();
};
