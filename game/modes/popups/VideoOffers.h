// The x2 question the mode screens show after a currency reward (the video itself is offered
// through result::OfferRewardVideo).
#pragma once
#include <functional>
#include <string>

#include "foundation/GameEnums.h"

class BaseUIMenu;

namespace video_offers {

inline constexpr const char* kDoubleTitle = "ADS";
inline constexpr const char* kDoubleText = "Watch Ads Video to x2 reward!";

// The x2 question ["ADS", "Watch Ads Video to x2 reward!", no, yes] with the reward's icon.
BaseUIMenu* AskDouble(RewardType type, int amount, std::function<void()> no, std::function<void()> yes);

}  // namespace video_offers
