// The current ad network, its hook and the overlay's lifetime.
#include "engine/sdk/AdService.h"

#include "engine/app/App.h"
#include "engine/core/FrameHooks.h"
#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/sdk/AdOverlay.h"
#include "engine/sdk/AdSettings.h"
#include "engine/sdk/StandIns.h"

namespace eng::sdk {
namespace {
// Keeps the process's ad network and its overlay in function-local statics and drives both once a
// frame. CurrentAdNetwork and InstallAdNetwork fill the slot, adding the hook beforehand; TickAds
// then advances whatever network the slot holds and passes it to the overlay.
std::shared_ptr<AdNetwork>& Slot() {
    static std::shared_ptr<AdNetwork> network;
    return network;
}
Ref<AdOverlay>& Overlay() {
    static Ref<AdOverlay> overlay;
    return overlay;
}

void EnsureHook() {
    static bool installed = false;
    if (installed) return;
    installed = true;
    FrameHooks::Add(
        FramePhase::Input, kAdHookOrder, [] { TickAds(Time::unscaledDeltaTime()); }, "sdk.ads");
}

AdOverlay* MakeOverlay() {
    GameObject* g = GameObject::Create("AdOverlay");
    DontDestroyOnLoad(g);
    AdOverlay* o = g->AddComponent<AdOverlay>();
    Overlay() = Ref<AdOverlay>(o);
    return o;
}
}  // namespace

AdNetworkOptions DefaultAdOptions() {
    AdNetworkOptions o;
    const AppOptions& app = App::options();
    if (app.headless || app.Has("auto")) o.autoCloseAfter = kUnattendedCloseSeconds;
    return o;
}

AdNetworkOptions CurrentAdOptions() {
    return AdOptionsFromJson(Current()->settings.ads, kSettingsFile, DefaultAdOptions());
}

std::shared_ptr<AdNetwork> CurrentAdNetwork() {
    if (!Slot()) {
        EnsureHook();
        Slot() = std::make_shared<AdNetwork>(CurrentAdOptions());
    }
    return Slot();
}

void InstallAdNetwork(std::shared_ptr<AdNetwork> network) {
    // A network put in the slot here would make CurrentAdNetwork skip its own EnsureHook call, so
    // the hook has to be added on this path too.
    if (network) EnsureHook();
    Slot() = std::move(network);
    // An overlay that already exists is handed the new network, or null, at once with no time
    // passed, rather than at the next tick.
    if (AdOverlay* o = Overlay().get()) o->Sync(Slot(), 0);
}

AdOverlay* CurrentAdOverlay() {
    return Overlay().get();
}

void TickAds(float unscaledDt) {
    std::shared_ptr<AdNetwork> network = Slot();  // kept alive through its callbacks
    if (!network) return;
    network->Tick(unscaledDt);
    AdOverlay* overlay = Overlay().get();
    // Checked after Tick, so an ad that starts showing during this tick gets its overlay in the
    // same frame.
    if (!overlay && (network->Showing() || network->VisibleBanner())) overlay = MakeOverlay();
    if (overlay) overlay->Sync(network, unscaledDt);
}

}  // namespace eng::sdk
