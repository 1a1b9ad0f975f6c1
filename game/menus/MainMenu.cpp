// Main menu.
#include "menus/MainMenu.h"

#include "engine/assets/ComponentRegistry.h"
#include "foundation/framework/MainThreadDispatcher.h"
#include "foundation/framework/Utility.h"
#include "foundation/startup/GameManager.h"
#include "services/GameTracking.h"

KORVANE_COMPONENT(MainMenu);

void MainMenu::Init(const UIParams& initParams) {
    BaseUIMenu::Init(initParams);
    if (sHasVisitMainMenu) return;
    sHasVisitMainMenu = true;
    // On a long-lived object: the menu may be hidden within the 0.1 s.
    eng::Behaviour* host = eng::FindObjectOfType<GameManager>();
    if (!host) host = MainThreadDispatcher::I();
    host->StartCoroutine(Utility::CRDelayFunction(0.1f, [] {
        GameTracking::TrackGameSession();
        if (GameManager* gm = eng::FindObjectOfType<GameManager>()) gm->CheckNotificationReturn();
    }));
}
