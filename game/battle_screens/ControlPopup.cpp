// Control help page.
#include "battle_screens/ControlPopup.h"

#include "engine/assets/Archive.h"
#include "engine/assets/ComponentRegistry.h"
#include "foundation/sound/AudioManager.h"

// Both ways out, the button and the back key, end in Pop, so closing sounds the same either way.
KORVANE_COMPONENT(ControlPopup);

void ControlPopup::Awake() {
    if (auto* b = BackButton.get()) b->onClick.Add([this] { Pop(); }, this);
}

void ControlPopup::Pop() {
    BaseUIMenu::Pop();
    AudioManager::I()->PlaySound(MenuSoundIndex::BACK);
}

// Invoking the button runs every listener it has; Pop is called directly only when the template
// has no button, so the page can still be closed.
void ControlPopup::HandleSafeChoice() {
    if (auto* b = BackButton.get())
        b->onClick.Invoke();
    else
        Pop();
}

void ControlPopup::Serialize(eng::Archive& ar) {
    BaseUIMenu::Serialize(ar);
    ar("BackButton", BackButton);
}
