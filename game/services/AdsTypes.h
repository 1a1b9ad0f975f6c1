// The ad enumerations the analytics and the ad facade share: ad kinds, load states and banner
// positions, with the kinds' names as analytics sends them.
#pragma once
#include <string>

enum class AdsType { Banner = 0, Interstitial = 1, RewardedVideo = 2, NUM = 3 };
enum class AdsLoadState { Idle = 0, Downloading = 1, Loaded = 2, Error = 3 };
enum class BannerPosition {
    Top = 0,
    Bottom = 1,
    TopLeft = 2,
    TopRight = 3,
    BottomLeft = 4,
    BottomRight = 5,
    Center = 6
};

constexpr int kAdsTypeCount = 3;

// "Banner", "Interstitial", "RewardedVideo", "NUM"; another value as its number.
std::string ToString(AdsType v);
std::string ToString(AdsLoadState v);
std::string ToString(BannerPosition v);
