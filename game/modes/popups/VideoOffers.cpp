// Rewarded-video offers of the mode screens.
#include "modes/popups/VideoOffers.h"

#include "foundation/config/GlobalInfo.h"
#include "foundation/framework/ui/CanvasManager.h"
#include "services/AdsManager.h"

namespace video_offers {

bool ShowVideo(const std::string& location, std::function<void(bool watched)> done) {
    AdsManager* ads = AdsManager::I();
    if (!ads || !ads->IsRewardAvailable(location)) {
        CanvasManager::Push(GlobalInfo::UIPopupMessage,
                            {std::string("No Reward Ads"),
                             std::string("There is no reward ads available right now. Please check your "
                                         "internet connection or return late!"),
                             std::function<void()>{}});
        return false;
    }
    ads->ShowRewardVideo(std::move(done), location);
    return true;
}

BaseUIMenu* AskDouble(RewardType type, int amount, std::function<void()> no, std::function<void()> yes) {
    (void)type, (void)amount;
    return CanvasManager::Push(
        GlobalInfo::UIPopupAdsMessage,
        {std::string(kDoubleTitle), std::string(kDoubleText), std::move(no), std::move(yes)});
}

}  // namespace video_offers
