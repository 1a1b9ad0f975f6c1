// The purchase stand-in's confirmation, on a canvas of its own above every screen and outside
// the screen stack: "Test purchase (offline) - no money is charged", the pack's picture, title,
// description and local price, and Buy / Cancel. It is modal while it shows: its dim backdrop is
// the topmost raycast target, pointers already pressed are let go, and it holds the keys (Enter
// or Space buy, Escape, the back key, cancels). Buy shows "Processing…" until the store
// answers. It follows the store's waiting purchase once a frame, on unscaled time; made and kept
// in step by the store hook (StoreService), never part of a scene's content.
#pragma once
#include <cstdint>
#include <memory>

#include "engine/sdk/ModalOverlay.h"
#include "engine/sdk/Store.h"

namespace eng::sdk {

class StoreDialog : public ModalOverlay {
public:
    static constexpr int kSortingOrder = 32100;  // above the screens and the ad overlay
    static constexpr const char* kNotice = "Test purchase (offline) - no money is charged";
    static constexpr float kOpenSeconds = 0.18f;

    // Shows, fills or hides the dialog for the store's waiting purchase.
    void Sync(const std::shared_ptr<Store>& store, float unscaledDt);
    bool showing() const { return capturing_; }

    // The buttons' actions (also the keys).
    void OnBuy();
    void OnCancel();

    // Parts (Part) by name, for tests and tools: "Dialog", "Dialog/Card/Notice/Text",
    // "Dialog/Card/Title", "Dialog/Card/Description", "Dialog/Card/Price", "Dialog/Card/Buttons/Buy",
    // "Dialog/Card/Buttons/Cancel", "Dialog/Card/Processing", ...

private:
    void Build() override;
    void Fill(const PendingPurchase& p);
    void Animate(bool processing);

    std::weak_ptr<Store> store_;
    uint64_t shownSerial_ = 0;  // the purchase the texts were filled for (0: none)
    float clock_ = 0;           // unscaled seconds since the dialog was made
    float openedAt_ = 0;
};

}  // namespace eng::sdk
