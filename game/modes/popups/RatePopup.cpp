// Rate prompt.
#include "modes/popups/RatePopup.h"

#include "engine/assets/Archive.h"
#include "engine/assets/ComponentRegistry.h"
#include "engine/device/Device.h"
#include "engine/device/Url.h"
#include "foundation/progress/GameData.h"
#include "foundation/sound/AudioManager.h"
#include "modes/popups/OutgoingLinks.h"

// Closes on either answer, but by two routes: No and the back key go through Pop with its BACK
// sound, while Yes stores the answer first and then leaves for the store page.
KORVANE_COMPONENT(RatePopup);

void RatePopup::Awake() {
    if (auto* b = ButtonNo.get()) b->onClick.Add([this] { Pop(); }, this);
    if (auto* b = ButtonYes.get()) b->onClick.Add([this] { RateGame(); }, this);
}

void RatePopup::Pop() {
    AudioManager::I()->PlaySound(MenuSoundIndex::BACK);
    BaseUIMenu::Pop();
}

void RatePopup::RateGame() {
    GameData::I()->SetRateStatus(true);
    AudioManager::I()->PlaySound(MenuSoundIndex::CLICK);
    // The base Pop is called directly, because this class's own Pop would play BACK on top of
    // CLICK.
    BaseUIMenu::Pop();
    const std::string& page = OutgoingLinks::Get().storePage;
    // With no links loaded the page is empty and nothing opens, though the answer is already
    // stored.
    if (!page.empty()) eng::device::OpenURL(page + eng::device::AppIdentifier());
}

void RatePopup::HandleSafeChoice() {
    PressBack(ButtonNo.get(), [this] { Pop(); });
}

void RatePopup::Serialize(eng::Archive& ar) {
    BaseUIMenu::Serialize(ar);
    ar("ButtonNo", ButtonNo)("ButtonYes", ButtonYes);
}
