// Wheel badge.
#include "modes/casino/CasinoNotification.h"

#include "engine/assets/ComponentRegistry.h"
#include "engine/core/GameObject.h"
#include "foundation/framework/Utility.h"
#include "foundation/progress/GameData.h"

// Polls in a coroutine instead of each frame: enabling the object starts a loop that compares the
// stored next-free-spin time with the clock and switches the image found in Awake.
KORVANE_COMPONENT(CasinoNotification);

void CasinoNotification::Awake() {
    mIcon = GetComponent<eng::ui::Image>();
}

void CasinoNotification::OnEnable() {
    StartCoroutine(CRPoll());
}

void CasinoNotification::UpdateStatus() {
    // Without an image the poll keeps running and changes nothing.
    if (eng::ui::Image* icon = mIcon.get())
        icon->SetEnabled(GameData::I()->NextCasinoTime() <= Utility::GetCurrentTime());
}

eng::Routine CasinoNotification::CRPoll() {
    while (true) {
        UpdateStatus();
        co_await eng::WaitForSeconds(PollInterval);
    }
}
