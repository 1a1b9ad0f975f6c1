// "Popup/SettingPopup": sound and vibration switches (each a pair of buttons, entry 0 shown
// while on), the maker's social page, privacy and terms pages, and a feedback mail filled with
// the version, the device and a short id. Turning sound on clicks, turning it off is silent;
// turning vibration on vibrates once. Music keeps its own setting. Back and the back key close.
#pragma once
#include <string>
#include <vector>

#include "engine/ui/Button.h"
#include "foundation/framework/ui/BaseUIMenu.h"

class SettingPopup : public BaseUIMenu {
public:
    eng::Ref<eng::ui::Button> BackButton;
    std::vector<eng::Ref<eng::ui::Button>> SoundButton;
    std::vector<eng::Ref<eng::ui::Button>> VibrationButton;
    eng::Ref<eng::ui::Button> CheatUnlockAll;  // debug buttons a layout may hold: removed
    eng::Ref<eng::ui::Button> CheatMoney;
    eng::Ref<eng::ui::Button> FanpageButton;
    eng::Ref<eng::ui::Button> FeedbackButton;
    eng::Ref<eng::ui::Button> PrivatePolicyButton;
    eng::Ref<eng::ui::Button> TermButton;

    void Awake() override;
    void Init(const UIParams& initParams) override;
    // Closes, then plays BACK.
    void Pop() override;
    void HandleSafeChoice() override;
    void Serialize(eng::Archive& ar) override;

    void UpdateSoundUI();
    void UpdateVibrationUI();
    void ChangeSound();
    void ChangeVibration();
    void OpenMailToFeedback();
    // The first 6 characters of the device id.
    static std::string GetShortUDID();
};
