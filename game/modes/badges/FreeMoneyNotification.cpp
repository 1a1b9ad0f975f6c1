// Free-money badge.
#include "modes/badges/FreeMoneyNotification.h"

#include "engine/assets/Archive.h"
#include "engine/assets/ComponentRegistry.h"
#include "engine/core/GameObject.h"
#include "foundation/framework/Utility.h"
#include "foundation/progress/GameData.h"

// Polls the free gold and free diamond timers and switches the badge image to match. Awake looks
// up the image once, and OnEnable starts a loop that calls UpdateStatus and then waits. Only the
// image component is switched, because the object itself must stay active for the polling to go
// on.
KORVANE_COMPONENT(FreeMoneyNotification);

void FreeMoneyNotification::Awake() {
    mIcon = GetComponent<eng::ui::Image>();
}

void FreeMoneyNotification::OnEnable() {
    StartCoroutine(CRPoll());
}

void FreeMoneyNotification::UpdateStatus() {
    eng::ui::Image* icon = mIcon.get();
    if (!icon || (!GoldNotice && !DiamondNotice)) return;
    GameData* data = GameData::I();
    eng::DateTime now = Utility::GetCurrentTime();
    // Either watched timer is enough, and a timer equal to the current time counts as ready.
    bool lit = (GoldNotice && data->NextFreeGoldTime() <= now) ||
               (DiamondNotice && data->NextFreeDiamondTime() <= now);
    icon->SetEnabled(lit);
}

eng::Routine FreeMoneyNotification::CRPoll() {
    while (true) {
        UpdateStatus();
        co_await eng::WaitForSeconds(PollInterval);
    }
}

void FreeMoneyNotification::Serialize(eng::Archive& ar) {
    ar("GoldNotice", GoldNotice)("DiamondNotice", DiamondNotice);
}
