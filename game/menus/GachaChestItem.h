// One chest of the chest shop: its free chests ("x{0} remain"), for the common chest a free one
// a day with its countdown ("Next free hh:mm:ss") and an ad button, for the others buying one
// or ten with diamonds. Opening or buying grants nothing yet; buying without enough diamonds
// does nothing.
#pragma once
#include <array>

#include "engine/ui/Button.h"
#include "engine/ui/Text.h"
#include "foundation/GameEnums.h"
#include "foundation/framework/ui/BaseUIMenu.h"

class GachaChestItem : public BaseUIComp {
public:
    // Diamonds per chest, by rarity.
    static constexpr std::array<int, 4> ChestPrices = {0, 10, 20, 40};

    CharacterRarity ChestRarity = CharacterRarity::Common;
    eng::Ref<eng::ui::Button> FreeButton;
    eng::Ref<eng::ui::Text> FreeRemainText;
    eng::Ref<eng::ui::Button> AdsButton;
    eng::Ref<eng::GameObject> BuyObject;
    eng::Ref<eng::ui::Button> BuyButton_1x;
    eng::Ref<eng::ui::Text> PriceText_1x;
    eng::Ref<eng::ui::Button> BuyButton_10x;
    eng::Ref<eng::ui::Text> PriceText_10x;

    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;
    void Serialize(eng::Archive& ar) override;

    void Refresh();
    void OpenFreeChest();
    void BuyChests(int count);
    bool CountdownRunning() const { return mFreeCountdownThread != 0; }

private:
    int Price() const;
    void StartCountdown();
    void StopCountdown();
    eng::Routine CRFreeCountdown();

    eng::CoroutineId mFreeCountdownThread = 0;
};
