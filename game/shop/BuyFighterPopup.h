// "Popup/BuyFighterPopup": the offer to unlock one fighter priced in gold, diamonds or rewarded
// videos. Parameters: [fighter id, (optional) action when declined]. Yes pays and unlocks (the
// reward popup follows); the video button counts one view and closes once the fighter unlocks;
// No (and the back key) closes and runs the declined action.
#pragma once
#include <functional>

#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "foundation/framework/ui/BaseUIMenu.h"

class ConfigFighterRecord;

class BuyFighterPopup : public BaseUIMenu {
public:
    eng::Ref<eng::ui::Text> ContentText;
    eng::Ref<eng::ui::Text> PriceText;
    eng::Ref<eng::ui::Text> AdsPriceText;
    eng::Ref<eng::ui::Button> ButtonNo;
    eng::Ref<eng::ui::Button> ButtonYes;
    eng::Ref<eng::ui::Button> AdsButtonYes;
    eng::Ref<eng::ui::Image> CurrencyImage;
    eng::Ref<eng::ui::Image> CharacterAvatar;

    void Awake() override;
    void Init(const UIParams& initParams) override;
    void HandleSafeChoice() override;
    void OnNo();
    void OnYes();
    void OnWatchVideo();
    int FighterId() const { return mFighterId; }
    void Serialize(eng::Archive& ar) override;

private:
    const ConfigFighterRecord* Config() const;
    void UpdateAdsPrice();

    int mFighterId = -1;
    std::function<void()> mNoCallback;
};
