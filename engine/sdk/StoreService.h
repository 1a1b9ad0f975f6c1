// The process's purchase stand-in and its frame hook. The store is made on first use (on the main
// thread) from the stand-ins' settings ("store" section) and workers, with its ledger at
// platform/store_ledger.jsonl in the data folder, and made again after a new set of stand-ins is
// installed; a test installs its own. The hook runs once a
// frame in the input phase, after the input events, and keeps the confirmation dialog in step
// with the store's waiting purchase, making the dialog when there is first something to ask.
#pragma once
#include <memory>

#include "engine/sdk/Store.h"

namespace eng::sdk {

class StoreDialog;

inline constexpr const char* kStoreLedgerFile = "platform/store_ledger.jsonl";
inline constexpr int kStoreHookOrder = 12;

std::shared_ptr<Store> CurrentStore();
// Replaces the store (null: the next CurrentStore() makes a fresh one).
void InstallStore(std::shared_ptr<Store> store);
// The dialog, or null before anything was asked (or after a world reset).
StoreDialog* CurrentStoreDialog();
// One run of the hook (tests without frames call it themselves).
void SyncStore(float unscaledDt);

}  // namespace eng::sdk
