// "Popup/AdsMessagePopup": the one question whether to watch a video for a doubled or unlocked
// reward, with the reward's icon. Parameters: [title, text, No action or none, Yes action or
// none]; then the opener calls SetReward on the returned screen. Yes plays CLICK, runs its
// action and closes; No (also the back key) plays BACK, runs its action and closes. It shows no
// ad itself: the Yes action does. On the Popup layer, so opening it never closes the screen that
// asked (a result screen whose leave routine must go on).
#pragma once
#include <vector>

#include "engine/ui/Image.h"
#include "foundation/GameEnums.h"
#include "modes/popups/MessagePopup.h"

class AdsMessagePopup : public MessagePopup {
public:
    std::vector<eng::Ref<eng::ui::Image>> AdsRewardImage;  // 0 gold, 1 diamond, 2 fighter; one holder

    void Init(const UIParams& initParams) override;
    // Shows the reward's icon (a fighter's portrait for CHARACTER, `amount` being its id).
    void SetReward(RewardType type, int amount);
    void Serialize(eng::Archive& ar) override;

private:
    void ShowHolder(bool on);
};
