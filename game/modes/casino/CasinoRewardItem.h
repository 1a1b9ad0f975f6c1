// The view of one wheel slot or ten-spin result: one panel per reward type, showing the amount
// as a plain number, or the fighter's portrait for a fighter.
#pragma once
#include <vector>

#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "foundation/GameEnums.h"
#include "foundation/framework/ui/BaseUIMenu.h"

class CasinoRewardItem : public BaseUIComp {
public:
    std::vector<eng::Ref<eng::GameObject>> _RewardType;  // by RewardType
    std::vector<eng::Ref<eng::ui::Image>> RewardImage;   // [2] shows a fighter
    std::vector<eng::Ref<eng::ui::Text>> RewardAmount;   // by RewardType
    RewardType CacheRewardType = RewardType::GOLD;
    int CacheRewardAmount = 0;

    // For a fighter, `amount` is its id.
    void SetReward(RewardType type, int amount);
    void Serialize(eng::Archive& ar) override;
};
