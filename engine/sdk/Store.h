// Stand-in for the in-app purchase service. Started with the products the game sells and a
// listener, it reports each product's local price with its ISO currency code and then the end
// of the product-list refresh, both on the main thread at the next frame. Buy asks, as the real
// store would, before anything is reported: by default (mode "ask") the purchase waits for the
// player's answer in the confirmation dialog, which says that no money is charged; "approve" and
// "decline" answer by themselves after the delay, "hold" never answers (tests answer with
// Approve/Decline). Completed and failed purchases are reported from a worker thread by default,
// as a phone's store may, or on the main thread; never inside the call that caused them. Each
// report is written to the ledger as it is handed over. Thread-safe.
#pragma once
#include <cstdint>
#include <map>
#include <memory>
#include <mutex>
#include <optional>
#include <string>
#include <vector>

#include "engine/assets/Json.h"
#include "engine/sdk/RecordSink.h"
#include "engine/sdk/TaskSystem.h"

namespace eng::sdk {

enum class StoreProductType { Consumable, NonConsumable, Subscription };

// A product as the game offers it; title, description and icon (a sprite path) are what the
// confirmation shows, price and currency the authored ones, used when the store has none.
struct StoreProduct {
    std::string id;
    StoreProductType type = StoreProductType::Consumable;
    std::string title;
    std::string description;
    std::string icon;
    double price = 0;
    std::string currency;
};

class IStoreListener {
public:
    virtual ~IStoreListener() = default;
    // Main thread.
    virtual void OnProductPrice(const std::string& productId, double price,
                                const std::string& isoCurrency) = 0;
    virtual void OnProductListRefreshed() = 0;
    // Any thread.
    virtual void OnPurchaseSucceeded(const std::string& productId) = 0;
    virtual void OnPurchaseFailed(const std::string& message) = 0;
};

enum class StoreMode { Ask, Approve, Decline, Hold };
enum class StoreReportThread { Worker, Main };

struct LocalPrice {
    double price = 0;
    std::string currency;
};

// services.json "store":
//   {"mode": "ask"|"approve"|"decline"|"hold", "decline_message": "...",
//    "report_thread": "worker"|"main", "delay": 0.3,
//    "prices": {"<product id>": {"price": 120, "currency": "JPY"}}}
// A knob of the wrong type or range keeps its default and is logged.
struct StoreOptions {
    StoreMode mode = StoreMode::Ask;
    std::string declineMessage = "Payment declined";
    StoreReportThread reportThread = StoreReportThread::Worker;
    double delaySeconds = 0.3;
    std::map<std::string, LocalPrice> prices;

    static StoreOptions FromJson(const Json& store, const std::string& where);
};

// Failure messages of the stand-in.
inline constexpr const char* kStoreNotStarted = "Store not initialised";
inline constexpr const char* kProductUnavailable = "Product unavailable";
inline constexpr const char* kPurchaseCancelled = "Purchase cancelled";
inline constexpr const char* kPurchaseInProgress = "Another purchase is in progress";

// The shortest plain text of a price with '.' whatever the locale, at most 15 significant
// digits: 4.99 -> "4.99", 2 -> "2", 0.1 + 0.2 -> "0.3".
std::string PriceText(double price);

struct PendingPurchase {
    enum class Stage { Asking, Processing, Held };
    StoreProduct product;  // with the local price
    Stage stage = Stage::Asking;
    uint64_t serial = 0;  // one per purchase asked for
};

class Store : public std::enable_shared_from_this<Store> {
public:
    // `ledger` may be null (nothing written).
    Store(std::shared_ptr<Executor> workers, StoreOptions options, std::shared_ptr<RecordSink> ledger);

    // Replaces the products and the listener; the prices and the refresh follow at the next frame.
    void Start(std::vector<StoreProduct> products, std::shared_ptr<IStoreListener> listener);
    bool Started() const;
    void Buy(const std::string& productId);

    // The purchase waiting for its answer, if any.
    std::optional<PendingPurchase> Pending() const;
    // The dialog's Buy: "Processing" for the delay, then the purchase completes.
    void Confirm();
    // Answers the waiting purchase at once (the report still comes later, on its thread); false
    // when none waits. The dialog's Cancel is Decline(kPurchaseCancelled).
    bool Approve();
    bool Decline(const std::string& message);

    const StoreOptions& options() const { return options_; }
    // The product with its local price; none when the store does not sell it.
    std::optional<StoreProduct> Product(const std::string& productId) const;

private:
    struct Report {
        bool ok = false;
        std::string productId;
        std::string message;
        std::optional<LocalPrice> price;
    };
    std::shared_ptr<Executor> ReportExecutor() const;
    // Hands the report to its thread after `delay`, for the listener of now.
    void Send(Report report, double delay);
    // Answers the pending purchase of `serial` (0: whichever waits).
    bool Answer(uint64_t serial, bool ok, const std::string& message);
    StoreProduct Priced(const StoreProduct& p) const;

    std::shared_ptr<Executor> workers_;
    std::shared_ptr<Executor> main_;
    StoreOptions options_;
    std::shared_ptr<RecordSink> ledger_;

    mutable std::mutex mutex_;
    bool started_ = false;
    std::vector<StoreProduct> products_;
    std::shared_ptr<IStoreListener> listener_;
    std::optional<PendingPurchase> pending_;
    uint64_t nextSerial_ = 1;
};

}  // namespace eng::sdk
