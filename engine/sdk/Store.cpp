// Purchase stand-in: product reports, the purchase flow by mode, delivery and the ledger.
#include "engine/sdk/Store.h"

#include <charconv>

#include "engine/core/Log.h"
#include "engine/sdk/MainQueue.h"

namespace eng::sdk {
namespace {
// Runs its jobs on the main thread at the next pump.
class MainThreadExecutor final : public Executor {
public:
    void Post(std::function<void()> job) override { PostMain(std::move(job)); }
};
}  // namespace

std::string PriceText(double price) {
    if (price == 0) return "0";  // never "-0"
    char buf[64];
    // to_chars writes no terminating zero, so the string is built from the buffer's start and the
    // returned end.
    auto [end, ec] = std::to_chars(buf, buf + sizeof buf, price, std::chars_format::general, 15);
    return ec == std::errc() ? std::string(buf, end) : std::string("0");
}

Store::Store(std::shared_ptr<Executor> workers, StoreOptions options, std::shared_ptr<RecordSink> ledger)
    : workers_(std::move(workers)),
      main_(std::make_shared<MainThreadExecutor>()),
      options_(std::move(options)),
      ledger_(std::move(ledger)) {}

void Store::Start(std::vector<StoreProduct> products, std::shared_ptr<IStoreListener> listener) {
    {
        std::lock_guard lock(mutex_);
        started_ = true;
        products_ = std::move(products);
        listener_ = listener;
    }
    std::weak_ptr<Store> self = weak_from_this();
    // The products are read when the job runs but the listener is the one passed in: after two
    // Starts before a pump, both listeners hear the newer products.
    PostMain([self, listener] {
        auto store = self.lock();
        if (!store || !listener) return;
        std::vector<StoreProduct> priced;
        {
            std::lock_guard lock(store->mutex_);
            // Prices are copied under the lock and reported after it, so a listener may call back
            // into the store, whose mutex is not recursive.
            for (auto& p : store->products_) priced.push_back(store->Priced(p));
        }
        for (auto& p : priced) listener->OnProductPrice(p.id, p.price, p.currency);
        listener->OnProductListRefreshed();
    });
}

bool Store::Started() const {
    std::lock_guard lock(mutex_);
    return started_;
}

StoreProduct Store::Priced(const StoreProduct& p) const {
    StoreProduct out = p;
    if (auto it = options_.prices.find(p.id); it != options_.prices.end()) {
        out.price = it->second.price;
        out.currency = it->second.currency;
    }
    return out;
}

std::optional<StoreProduct> Store::Product(const std::string& productId) const {
    std::lock_guard lock(mutex_);
    for (auto& p : products_)
        if (p.id == productId) return Priced(p);
    return std::nullopt;
}

void Store::Buy(const std::string& productId) {
    // Looked up before locking, because Product takes the same mutex.
    std::optional<StoreProduct> product = Product(productId);
    std::unique_lock lock(mutex_);
    if (!started_) {
        // Send locks mutex_ itself, so every path that reports releases it first; otherwise the
        // thread would deadlock.
        lock.unlock();
        log::Warning("[Store] Buy(", productId, ") before the store was started: nobody hears the answer");
        return Send({false, productId, kStoreNotStarted, std::nullopt}, 0);
    }
    if (!product) {
        lock.unlock();
        return Send({false, productId, kProductUnavailable, std::nullopt}, 0);
    }
    // Ask and Hold are the modes that set pending_. Under Approve or Decline a second Buy is
    // accepted while the first report is still on its way.
    if (pending_) {
        lock.unlock();
        return Send({false, productId, kPurchaseInProgress, std::nullopt}, 0);
    }
    LocalPrice price{product->price, product->currency};
    switch (options_.mode) {
        case StoreMode::Ask:
        case StoreMode::Hold:
            // Nothing is sent yet: the purchase waits here, blocking further ones, until Answer
            // takes it.
            pending_ = PendingPurchase{*product,
                                       options_.mode == StoreMode::Ask ? PendingPurchase::Stage::Asking
                                                                       : PendingPurchase::Stage::Held,
                                       nextSerial_++};
            return;
        case StoreMode::Approve:
            lock.unlock();
            return Send({true, productId, "", price}, options_.delaySeconds);
        case StoreMode::Decline:
            lock.unlock();
            return Send({false, productId, options_.declineMessage, price}, options_.delaySeconds);
    }
}

std::optional<PendingPurchase> Store::Pending() const {
    std::lock_guard lock(mutex_);
    return pending_;
}

void Store::Confirm() {
    uint64_t serial = 0;
    {
        std::lock_guard lock(mutex_);
        // A second Confirm finds the stage at Processing and does nothing, so one purchase queues
        // one delayed answer. A Held purchase is not confirmed this way either.
        if (!pending_ || pending_->stage != PendingPurchase::Stage::Asking) return;
        pending_->stage = PendingPurchase::Stage::Processing;
        // Ties the delayed job to this purchase. If purchase 1 is declined during the delay and
        // purchase 2 is then asked for, the job carrying serial 1 finds 2 and leaves it alone.
        serial = pending_->serial;
    }
    std::weak_ptr<Store> self = weak_from_this();
    PostAfter(options_.delaySeconds, main_, [self, serial] {
        if (auto store = self.lock()) store->Answer(serial, true, "");
    });
}

bool Store::Approve() {
    return Answer(0, true, "");
}

bool Store::Decline(const std::string& message) {
    return Answer(0, false, message);
}

bool Store::Answer(uint64_t serial, bool ok, const std::string& message) {
    std::optional<PendingPurchase> answered;
    {
        std::lock_guard lock(mutex_);
        // Serials start at 1, so 0 is free to mean whichever purchase waits, at any stage.
        if (!pending_ || (serial && pending_->serial != serial)) return false;
        // Taken out under the lock, so of two answers arriving together one finds the purchase and
        // the other returns false. From here on a new Buy is accepted, even before the report is
        // delivered.
        answered.swap(pending_);
    }
    const StoreProduct& p = answered->product;
    Send({ok, p.id, ok ? "" : message, LocalPrice{p.price, p.currency}}, 0);
    return true;
}

std::shared_ptr<Executor> Store::ReportExecutor() const {
    return options_.reportThread == StoreReportThread::Main ? main_ : workers_;
}

void Store::Send(Report report, double delay) {
    std::shared_ptr<IStoreListener> listener;
    {
        std::lock_guard lock(mutex_);
        listener = listener_;
    }
    // Copied so that the job needs nothing from the store and can still report after the store is
    // destroyed.
    std::shared_ptr<RecordSink> ledger = ledger_;
    PostAfter(delay, ReportExecutor(), [report = std::move(report), listener, ledger] {
        // The ledger line is written before the listener is called, and also when there is no
        // listener.
        if (ledger) {
            SdkRecord line = SdkRecord::Of("purchase", report.ok ? "purchased" : "failed");
            line.params.emplace_back("product", report.productId);
            // Refusals made before a purchase began, such as an unknown product, carry no price,
            // so their lines omit price and currency.
            if (report.price) {
                line.params.emplace_back("price", report.price->price);
                line.params.emplace_back("currency", report.price->currency);
            }
            if (!report.ok) line.params.emplace_back("message", report.message);
            ledger->Write(std::move(line));
        }
        if (!listener) return;
        if (report.ok)
            listener->OnPurchaseSucceeded(report.productId);
        else
            listener->OnPurchaseFailed(report.message);
    });
}

}  // namespace eng::sdk
