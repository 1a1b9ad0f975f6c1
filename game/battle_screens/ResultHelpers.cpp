// Shared helpers of the result screens.
#include "battle_screens/ResultHelpers.h"

#include "battle/flow/BattleManager.h"
#include "engine/core/GameObject.h"
#include "engine/ui/Image.h"
#include "foundation/config/GlobalInfo.h"
#include "foundation/framework/ui/CanvasManager.h"
#include "foundation/startup/GameManager.h"
#include "services/AdsManager.h"

namespace result {

// These lookups and switches accept missing objects: a null button or component is skipped, and a
// lookup that finds nothing leaves the decision to its caller. OfferRewardVideo relies on Ads and
// treats a missing facade like a video that is not ready, so both end in the same notice.
BattleManager* Battle() {
    return eng::FindObjectOfType<BattleManager>();
}

eng::Behaviour* LongLivedHost() {
    if (GameManager* gm = eng::FindObjectOfType<GameManager>()) return gm;
    return CanvasManager::I();
}

AdsManager* Ads() {
    if (AdsManager::IsInstanceValid()) return AdsManager::I();
    // Asked for by type only: a facade made here would belong to whatever scene is active.
    return eng::FindObjectOfType<AdsManager>() ? AdsManager::I() : nullptr;
}

bool OfferRewardVideo(const std::string& location, std::function<void(bool)> onEnd) {
    AdsManager* ads = Ads();
    if (!ads || !ads->IsRewardAvailable(location)) {
        ShowNoRewardAds();
        return false;
    }
    // The callback is handed on only here, so a caller may wait for it only after getting true.
    ads->ShowRewardVideo(std::move(onEnd), location);
    return true;
}

void ShowNoRewardAds() {
    CanvasManager::Push(GlobalInfo::UIPopupMessage,
                        {std::string(kNoAdsTitle), std::string(kNoAdsText), std::function<void()>{}});
}

void SetUsable(eng::ui::Button* button, bool usable) {
    if (!button) return;
    button->interactable = usable;
    // Only an image on the button's own object turns grey; a button without one still becomes
    // unpressable.
    if (auto* img = button->GetComponent<eng::ui::Image>()) img->grey = !usable;
}

void Show(eng::Component* c, bool on) {
    if (c) c->gameObject()->SetActive(on);
}

void ShowParent(eng::Component* c, bool on) {
    if (!c) return;
    // An object at the root has no parent and stays as it is.
    if (eng::Transform* p = c->transform()->parent()) p->gameObject()->SetActive(on);
}

}  // namespace result
