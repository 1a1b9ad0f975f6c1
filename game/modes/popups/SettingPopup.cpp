// Settings popup.
#include "modes/popups/SettingPopup.h"

#include "engine/assets/Archive.h"
#include "engine/assets/ComponentRegistry.h"
#include "engine/core/GameObject.h"
#include "engine/device/Device.h"
#include "engine/device/Haptics.h"
#include "engine/device/Url.h"
#include "foundation/framework/Utility.h"
#include "foundation/progress/GameData.h"
#include "foundation/sound/AudioManager.h"
#include "modes/popups/OutgoingLinks.h"

// Flips the sound and vibration settings held in GameData and opens the outgoing links. Awake
// attaches the handlers, Init draws both switches from GameData at each opening, and each Change
// method stores the flipped value, gives its feedback and redraws. The popup keeps no copy of
// either setting, so what the buttons show comes from GameData alone.
KORVANE_COMPONENT(SettingPopup);

namespace {
constexpr int kLightHapticMs = 20;

// Takes a pointer to the field instead of the address itself, so the link record is read at the
// click and not when the button is wired.
void OpenPage(std::string OutgoingLinks::*page) {
    AudioManager::I()->PlaySound(MenuSoundIndex::CLICK);
    const std::string& url = OutgoingLinks::Get().*page;
    if (!url.empty()) eng::device::OpenURL(url);
}

void ShowPair(const std::vector<eng::Ref<eng::ui::Button>>& pair, bool on) {
    // Entry 0 is active while on, entry 1 while off: with on false, (0 == 0) == false hides the
    // first and (1 == 0) == false shows the second. Missing entries are skipped, and entries past
    // the second are left alone.
    for (size_t i = 0; i < pair.size() && i < 2; ++i)
        if (pair[i]) pair[i]->gameObject()->SetActive((i == 0) == on);
}
}  // namespace

void SettingPopup::Awake() {
    for (size_t i = 0; i < SoundButton.size(); ++i) {
        // Both buttons of a pair get the same handler, since a click on whichever one is shown
        // means "flip the stored value".
        if (auto* b = SoundButton[i].get()) b->onClick.Add([this] { ChangeSound(); }, this);
        if (i < VibrationButton.size())
            if (auto* b = VibrationButton[i].get()) b->onClick.Add([this] { ChangeVibration(); }, this);
    }
    if (auto* b = BackButton.get()) b->onClick.Add([this] { Pop(); }, this);
    const std::pair<eng::ui::Button*, std::string OutgoingLinks::*> pages[] = {
        {FanpageButton.get(), &OutgoingLinks::socialPage},
        {PrivatePolicyButton.get(), &OutgoingLinks::privacyPage},
        {TermButton.get(), &OutgoingLinks::termsPage}};
    // The handler copies the field pointer, because the pages array is local and gone by the time
    // of a click.
    for (auto [b, page] : pages)
        if (b) b->onClick.Add([page] { OpenPage(page); }, this);
    if (auto* b = FeedbackButton.get())
        b->onClick.Add(
            [this] {
                AudioManager::I()->PlaySound(MenuSoundIndex::CLICK);
                OpenMailToFeedback();
            },
            this);
    for (auto* cheat : {CheatUnlockAll.get(), CheatMoney.get()})
        if (cheat) eng::Destroy(cheat->gameObject());
}

void SettingPopup::Init(const UIParams& initParams) {
    BaseUIMenu::Init(initParams);
    UpdateSoundUI();
    UpdateVibrationUI();
}

void SettingPopup::Pop() {
    BaseUIMenu::Pop();
    AudioManager::I()->PlaySound(MenuSoundIndex::BACK);
}

void SettingPopup::HandleSafeChoice() {
    PressBack(BackButton.get(), [this] { Pop(); });
}

void SettingPopup::UpdateSoundUI() {
    ShowPair(SoundButton, GameData::I()->GetSoundStatus());
}

void SettingPopup::UpdateVibrationUI() {
    ShowPair(VibrationButton, GameData::I()->GetVibrationStatus());
}

void SettingPopup::ChangeSound() {
    GameData* game = GameData::I();
    // The setting is stored before the sound is asked for, and the check below reads it back:
    // CLICK is requested only when the flip ended in on.
    game->SetSoundStatus(!game->GetSoundStatus());
    if (game->GetSoundStatus()) AudioManager::I()->PlaySound(MenuSoundIndex::CLICK);
    UpdateSoundUI();
}

void SettingPopup::ChangeVibration() {
    GameData* game = GameData::I();
    game->SetVibrationStatus(!game->GetVibrationStatus());
    // Tests the value after the flip, so the short buzz confirms switching on and switching off
    // stays still.
    if (game->GetVibrationStatus()) eng::haptics::Vibrate(kLightHapticMs);
    UpdateVibrationUI();
}

std::string SettingPopup::GetShortUDID() {
    // An id shorter than 6 characters comes back whole; substr from position 0 does not throw,
    // even on an empty id.
    return Utility::GetUDID().substr(0, 6);
}

void SettingPopup::OpenMailToFeedback() {
    const std::string& address = OutgoingLinks::Get().supportMail;
    // Without this check a missing address would still open a mail, one with no recipient.
    if (address.empty()) return;
    std::string body =
        OutgoingLinks::FeedbackBody(eng::device::AppVersion(), eng::device::DeviceModel(), GetShortUDID());
    eng::device::OpenURL(OutgoingLinks::MailLink(address, OutgoingLinks::kFeedbackSubject, body));
}

void SettingPopup::Serialize(eng::Archive& ar) {
    BaseUIMenu::Serialize(ar);
    ar("BackButton", BackButton)("SoundButton", SoundButton)("VibrationButton", VibrationButton)(
        "CheatUnlockAll", CheatUnlockAll)("CheatMoney", CheatMoney)("FanpageButton", FanpageButton)(
        "FeedbackButton", FeedbackButton)("PrivatePolicyButton", PrivatePolicyButton)("TermButton",
                                                                                      TermButton);
}
