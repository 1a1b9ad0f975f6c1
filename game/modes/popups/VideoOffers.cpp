// The x2 question of the mode screens.
#include "modes/popups/VideoOffers.h"

#include "foundation/config/GlobalInfo.h"
#include "foundation/framework/ui/CanvasManager.h"

namespace video_offers {

// Pushes the ads message popup with four parameters whose order matters: title, text, then the
// "no" callback before the "yes" one. Both callbacks are moved into the list.
BaseUIMenu* AskDouble(RewardType type, int amount, std::function<void()> no, std::function<void()> yes) {
    (void)type, (void)amount;
    return CanvasManager::Push(
        GlobalInfo::UIPopupAdsMessage,
        {std::string(kDoubleTitle), std::string(kDoubleText), std::move(no), std::move(yes)});
}

}  // namespace video_offers
