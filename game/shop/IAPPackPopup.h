// "Popup/IAPPackPopup": the offer of one of the store's durable packs, with arrows to the other
// packs the player does not own yet. Parameters: [pack id, (optional) action when declined].
// Buy starts the purchase and closes once it is done; Back (and the back key) closes and runs
// the declined action. A pack the catalogue lacks shows empty labels, with a log line.
#pragma once
#include <functional>
#include <string>

#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "foundation/framework/ui/BaseUIMenu.h"

class IAPPackPopup : public BaseUIMenu {
public:
    eng::Ref<eng::ui::Text> TitleText;
    eng::Ref<eng::ui::Image> PackImage;
    eng::Ref<eng::ui::Button> ButtonBack;
    eng::Ref<eng::ui::Button> ButtonBuy;
    eng::Ref<eng::ui::Text> PriceText;
    // Optional; the percent's holder is PromotionHolder.
    eng::Ref<eng::GameObject> PromotionHolder;
    eng::Ref<eng::ui::Text> PromoPercentText;
    eng::Ref<eng::ui::Text> FakePromoPriceText;
    eng::Ref<eng::ui::Button> NextPackButton;
    eng::Ref<eng::ui::Button> PreviousPackButton;

    void Awake() override;
    void Init(const UIParams& initParams) override;
    void HandleSafeChoice() override;
    void UpdateUI();
    // Steps to the next (or previous) pack of the list that is not owned, at most once round.
    void Step(int direction);
    const std::string& PackName() const { return mPackName; }
    void Serialize(eng::Archive& ar) override;

private:
    void OnBack();
    void OnBuy();

    std::string mPackName;
    std::function<void()> mNoCallback;
    int mCurrentPackId = 0;
};
