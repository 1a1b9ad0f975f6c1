// The one way the screens offer a rewarded video: when none is ready at `location`, the
// "No Reward Ads" message opens and `done` never runs; otherwise the video plays and `done`
// gets whether it was watched to the end. Main thread only.
#pragma once
#include <functional>
#include <string>

namespace rewarded_ad {

inline constexpr const char* kNoAdsTitle = "No Reward Ads";
inline constexpr const char* kNoAdsText =
    "There is no reward ads available right now. Please check your internet connection or return late!";

// True when a video was started.
bool Show(const std::string& location, std::function<void(bool watched)> done);

}  // namespace rewarded_ad
