// The current store, its hook and the dialog's lifetime.
#include "engine/sdk/StoreService.h"

#include "engine/core/FrameHooks.h"
#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/device/DataFolder.h"
#include "engine/sdk/StandIns.h"
#include "engine/sdk/StoreDialog.h"

namespace eng::sdk {
namespace {
// Keeps one store and one dialog reference for the process in function-local statics, made on
// first use. Asking for the store or installing one also registers a frame hook, which passes the
// store to the dialog on each run and makes the dialog once a purchase needs showing.
std::shared_ptr<Store>& Slot() {
    static std::shared_ptr<Store> store;
    return store;
}
Ref<StoreDialog>& Dialog() {
    static Ref<StoreDialog> dialog;
    return dialog;
}

void EnsureStoreHook() {
    // The flag outlives any single store, so replacing stores does not register the hook twice.
    static bool installed = false;
    if (installed) return;
    installed = true;
    FrameHooks::Add(
        FramePhase::Input, kStoreHookOrder, [] { SyncStore(Time::unscaledDeltaTime()); }, "sdk.store");
}
}  // namespace

std::shared_ptr<Store> CurrentStore() {
    if (!Slot()) {
        EnsureStoreHook();
        std::shared_ptr<StandIns> set = Current();
        std::string folder = DataFolder();
        // Without a data folder the ledger gets an empty path, not one relative to the working
        // directory.
        auto ledger =
            std::make_shared<JsonLinesFile>(folder.empty() ? std::string() : folder + kStoreLedgerFile);
        Slot() = std::make_shared<Store>(
            set->workers, StoreOptions::FromJson(set->settings.store, kSettingsFile), std::move(ledger));
    }
    return Slot();
}

void InstallStore(std::shared_ptr<Store> store) {
    if (store) EnsureStoreHook();
    Slot() = std::move(store);
    // Syncs at once with no time passed, so an existing dialog drops the old store's purchase
    // before the next frame; a null store hides it.
    if (StoreDialog* d = Dialog().get()) d->Sync(Slot(), 0);
}

StoreDialog* CurrentStoreDialog() {
    return Dialog().get();
}

void SyncStore(float unscaledDt) {
    std::shared_ptr<Store> store = Slot();
    StoreDialog* dialog = Dialog().get();
    if (!dialog && store) {
        auto p = store->Pending();
        // A held purchase would stay hidden in Sync anyway, so no dialog is made for it.
        if (!p || p->stage == PendingPurchase::Stage::Held) return;
        GameObject* g = GameObject::Create("StoreDialog");
        // Keeps the object through scene loads, so the stored reference stays usable across them.
        DontDestroyOnLoad(g);
        dialog = g->AddComponent<StoreDialog>();
        Dialog() = Ref<StoreDialog>(dialog);
    }
    // Runs with a null store too, which is how an open dialog gets closed.
    if (dialog) dialog->Sync(store, unscaledDt);
}

}  // namespace eng::sdk
