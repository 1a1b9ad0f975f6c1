// "Popup/AdsMessagePopup": the question whether to watch a video for a reward, put in front of
// a screen's own rewarded-video step; it shows a title, a text and the reward's icon and runs the
// opener's action for either answer (the popup itself shows no ad). It sits on the Popup layer so
// that opening it never closes the screen that asked. Parameters: [title, text, No action or
// none, Yes action or none]; then SetReward on the returned screen when a reward is shown.
#pragma once
#include <vector>

#include "engine/ui/Image.h"
#include "foundation/GameEnums.h"
#include "modes/popups/MessagePopup.h"

class AdsMessagePopup : public MessagePopup {
public:
    // Indexed by RewardType (gold, diamond, fighter portrait); all under one holder.
    std::vector<eng::Ref<eng::ui::Image>> AdsRewardImage;

    void Init(const UIParams& initParams) override;
    // Shows the icon of `type`; for a fighter, `amount` is its id. CUSTOM is not shown.
    void SetReward(RewardType type, int amount);
    void Serialize(eng::Archive& ar) override;

private:
    void ShowHolder(bool on);
};
