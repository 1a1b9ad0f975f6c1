// Rewarded-video offers.
#include "menus/RewardedAd.h"

#include "foundation/config/GlobalInfo.h"
#include "foundation/framework/ui/CanvasManager.h"
#include "services/AdsManager.h"

namespace rewarded_ad {

// On false, `done` has been dropped without running, so a caller that must go on either way has to
// check the result.
bool Show(const std::string& location, std::function<void(bool watched)> done) {
    AdsManager* ads = AdsManager::I();
    if (!ads || !ads->IsRewardAvailable(location)) {
        CanvasManager::Push(GlobalInfo::UIPopupMessage,
                            {std::string(kNoAdsTitle), std::string(kNoAdsText), std::function<void()>{}});
        return false;
    }
    // `done` is moved away here and must not be used afterwards.
    ads->ShowRewardVideo(std::move(done), location);
    return true;
}

}  // namespace rewarded_ad
