// One fighter's card in the fighter shop and the suggestion popup: portrait, name, stat bars,
// and, while the fighter is locked, the buy button of its price type with the price (or the
// progress of views or spins). A tap pays, counts a video, starts the store purchase or opens
// the wheel; owned fighters show the owned mark.
#pragma once
#include <string>
#include <vector>

#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "foundation/framework/ui/BaseUIMenu.h"

class ConfigFighterRecord;

class ShopCharacterItem : public BaseUIComp {
public:
    eng::Ref<eng::ui::Image> BackgroundImage;
    // Indexed by CurrencyType.
    std::vector<eng::Ref<eng::ui::Button>> BuyButton;
    std::vector<eng::Ref<eng::ui::Text>> PriceText;
    eng::Ref<eng::ui::Text> CharacterName;
    eng::Ref<eng::ui::Image> CharacterImage;
    eng::Ref<eng::GameObject> UnlockedObject;
    eng::Ref<eng::ui::Text> HpText;
    eng::Ref<eng::ui::Text> DmgText;
    eng::Ref<eng::ui::Text> KiText;
    eng::Ref<eng::ui::Image> HpBar;
    eng::Ref<eng::ui::Image> DmgBar;
    eng::Ref<eng::ui::Image> KiBar;

    static constexpr float AvatarScale = 1.1f;
    static std::string GetSinglePackName(int unlockPrice);

    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;
    void SetData(const ConfigFighterRecord* record, BaseUIMenu* parent);
    const ConfigFighterRecord* Config() const { return mConfig; }
    void UpdateUnlocked();
    void UpdateProgress();
    void OnBuyClicked();
    void Serialize(eng::Archive& ar) override;

private:
    std::string Location() const;
    void Listen();

    const ConfigFighterRecord* mConfig = nullptr;
    eng::Ref<BaseUIMenu> mParentMenu;
    bool mHasCallbackAttached = false;
};
