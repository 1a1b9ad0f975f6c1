// A store item that gives a little gold or diamonds for free once per cooldown: "CLAIM" when
// ready, else the time left (counted down every frame) beside a clock. The timers are the
// player's saved ones, shared with the main menu's free-money offers.
#pragma once
#include <optional>

#include "engine/core/DateTime.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "foundation/GameEnums.h"
#include "foundation/framework/ui/BaseUIMenu.h"

class IAPStoreFreeItem : public BaseUIComp {
public:
    static constexpr int FreeGoldAmount = 20;
    static constexpr int FreeDiamondAmount = 5;
    static constexpr int FreeGoldCooldownTime = 36000;
    static constexpr int FreeDiamondCooldownTime = 36000;

    RewardType FreeRewardType = RewardType::GOLD;
    eng::Ref<eng::ui::Text> ButtonText;
    eng::Ref<eng::ui::Button> PackButton;
    eng::Ref<eng::ui::Text> RewardAmount;
    eng::Ref<eng::ui::Image> ClockImage;

    void Awake() override;
    void OnEnable() override;
    void Update() override;
    void UpdateUI();
    void OnClaim();
    bool IsReady() const;
    void Serialize(eng::Archive& ar) override;

private:
    // The next free time of the item's type; none for a type that is never free.
    std::optional<eng::DateTime> NextFreeTime() const;
};
