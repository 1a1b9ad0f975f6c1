// Ad enum names.
#include "services/AdsTypes.h"

#include "foundation/GameEnums.h"

// Turns ad enum values into names by position, so each list must keep its enum's order:
// RewardedVideo is 2 and takes the third name.
std::string ToString(AdsType v) {
    return EnumName(v, {"Banner", "Interstitial", "RewardedVideo", "NUM"});
}
std::string ToString(AdsLoadState v) {
    return EnumName(v, {"Idle", "Downloading", "Loaded", "Error"});
}
std::string ToString(BannerPosition v) {
    return EnumName(v, {"Top", "Bottom", "TopLeft", "TopRight", "BottomLeft", "BottomRight", "Center"});
}
