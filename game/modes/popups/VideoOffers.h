// The rewarded-video offers of the mode screens: a video at a location (the "No Reward Ads"
// message when none is ready), and the x2 question shown after a currency reward.
#pragma once
#include <functional>
#include <string>

#include "foundation/GameEnums.h"

class BaseUIMenu;

namespace video_offers {

inline constexpr const char* kDoubleTitle = "ADS";
inline constexpr const char* kDoubleText = "Watch Ads Video to x2 reward!";

// True when the video started; `done` then gets whether it was watched to the end. Otherwise the
// "No Reward Ads" message opens and `done` never runs.
bool ShowVideo(const std::string& location, std::function<void(bool watched)> done);

// The x2 question ["ADS", "Watch Ads Video to x2 reward!", no, yes] with the reward's icon.
BaseUIMenu* AskDouble(RewardType type, int amount, std::function<void()> no, std::function<void()> yes);

}  // namespace video_offers
