// Policy notice.
#include "modes/popups/PolicyPopup.h"

#include "engine/assets/Archive.h"
#include "engine/assets/ComponentRegistry.h"
#include "foundation/framework/MainThreadDispatcher.h"
#include "foundation/startup/GameManager.h"
#include "services/FirebaseInstance.h"
#include "services/GameTracking.h"

KORVANE_COMPONENT(PolicyPopup);

namespace {
// The reports run on an object that lives for the whole run: the game manager, or the
// dispatcher where a scene has no game manager.
void StartReport(bool enter) {
    eng::Behaviour* host = eng::FindObjectOfType<GameManager>();
    if (!host) host = MainThreadDispatcher::I();
    host->StartCoroutine(PolicyPopup::CRReport(enter));
}
}  // namespace

void PolicyPopup::Awake() {
    // Bound once: the popup is shown at most once per run.
    if (auto* b = ButtonOk.get()) b->onClick.Add([this] { Pop(); }, this);
}

void PolicyPopup::Init(const UIParams& initParams) {
    IsClosedPolicyPopup = false;
    BaseUIMenu::Init(initParams);
    StartReport(true);
}

void PolicyPopup::Pop() {
    BaseUIMenu::Pop();
    IsClosedPolicyPopup = true;
    StartReport(false);
}

void PolicyPopup::HandleSafeChoice() {
    if (auto* b = ButtonOk.get())
        b->onClick.Invoke();
    else
        Pop();
}

eng::Routine PolicyPopup::CRReport(bool enter) {
    auto ready = eng::WaitUntil([] { return FirebaseInstance::HasInstance(); });
    co_await ready;
    if (enter)
        GameTracking::EnterPolicy();
    else
        GameTracking::ExitPolicy();
}

void PolicyPopup::Serialize(eng::Archive& ar) {
    BaseUIMenu::Serialize(ar);
    ar("ButtonOk", ButtonOk);
}
