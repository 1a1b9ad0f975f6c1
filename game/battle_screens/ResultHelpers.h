// What the result screens, the leave routine and the booster popup share: the battle still on
// stage (never created here), the long-lived object that runs what must outlive a screen, the
// ad facade of the start scene, the rewarded-video offer with its "No Reward Ads" notice, and
// the look of a button that cannot be pressed.
#pragma once
#include <functional>
#include <string>

#include "engine/core/Behaviour.h"
#include "engine/ui/Button.h"

class AdsManager;
class BattleManager;

namespace result {

inline constexpr const char* kNoAdsTitle = "No Reward Ads";
inline constexpr const char* kNoAdsText =
    "There is no reward ads available right now. Please check your internet connection or return late!";

// The running battle, or null once its scene is gone.
BattleManager* Battle();
// The game manager, or (in a start scene without one) the screen stack's object: both live
// for the whole run, unlike a screen that may close or the battle scene.
eng::Behaviour* LongLivedHost();
// The start scene's ad facade; null when the scene holds none (then no ad is ever ready).
AdsManager* Ads();
// A video ready at `location` is shown and `onEnd` later gets whether it was watched to the end
// (true returned); otherwise the "No Reward Ads" notice opens, `onEnd` never runs, false.
bool OfferRewardVideo(const std::string& location, std::function<void(bool)> onEnd);
void ShowNoRewardAds();
// Interactable with its own look, or not and grey.
void SetUsable(eng::ui::Button* button, bool usable);
void Show(eng::Component* c, bool on);
// The parent object of `c` (a button's group) shown or hidden.
void ShowParent(eng::Component* c, bool on);

}  // namespace result
