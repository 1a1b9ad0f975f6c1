// Pack catalogue: load, store reports, the purchase flow and the purchase event.
#include "services/IAPManager.h"

#include "engine/assets/Archive.h"
#include "engine/assets/ComponentRegistry.h"
#include "engine/core/Log.h"
#include "engine/sdk/StoreService.h"
#include "foundation/data/ContentLoader.h"
#include "foundation/framework/MainThreadDispatcher.h"
#include "foundation/save/SaveGameManager.h"
#include "services/TrackingManager.h"

// Loads the packs into two tables, hands the sellable ones to the store and turns the store's
// reports into granted rewards. Awake fills the tables and Start passes them on with a Listener,
// so Awake must run first. Purchase reports travel from the Listener through the dispatcher into a
// routine that waits a frame and then works on the main thread. The shared Link ties these steps
// together: OnDestroy clears its owner, and reports or routines that arrive later find none and
// stop. One stored callback and location serve the current request.
std::string ToString(eProductType type) {
    switch (type) {
        case eProductType::Consumable:
            return "Consumable";
        case eProductType::NonConsumable:
            return "NonConsumable";
        case eProductType::Subscription:
            return "Subscription";
    }
    // Reached only by a number outside the enum, such as 7 cast to the type, which gives "7".
    return std::to_string(static_cast<int>(type));
}

std::string PackageInfo::PriceLabel(double price, const std::string& currency) {
    return eng::sdk::PriceText(price) + " " + currency;
}

// The store's reports. Prices and refreshes come on the main thread; purchase reports on any
// thread, where only the queueing runs, with the catalogue held alive by the link's lock.
class IAPManager::Listener final : public eng::sdk::IStoreListener {
public:
    // Holds the link weakly, so a listener kept by the store does not extend its life.
    explicit Listener(std::weak_ptr<Link> link) : link_(std::move(link)) {}
    // Owner drops the lock before UpdatePrice runs, so this relies on the report coming on the
    // thread that also destroys the catalogue.
    void OnProductPrice(const std::string& id, double price, const std::string& currency) override {
        if (IAPManager* c = Owner(link_)) c->UpdatePrice(id, price, currency);
    }
    void OnProductListRefreshed() override {
        if (IAPManager* c = Owner(link_)) c->OnIAPPackRefreshed();
    }
    void OnPurchaseSucceeded(const std::string& id) override {
        WithOwner([&](IAPManager& c) { c.OnPurchaseSucceededEvent_AppUIThread(id); });
    }
    void OnPurchaseFailed(const std::string& message) override {
        WithOwner([&](IAPManager& c) { c.OnPurchaseFailedEvent(message); });
    }

private:
    // Runs f with the link's mutex held, so OnDestroy on another thread waits until f returns. The
    // mutex is not recursive: f must not call Owner or anything else that locks the link, or it
    // would deadlock.
    template <class F>
    void WithOwner(F&& f) {
        auto l = link_.lock();
        if (!l) return;
        std::lock_guard lock(l->mutex);
        if (l->owner) f(*l->owner);
    }
    std::weak_ptr<Link> link_;
};

// The pointer outlives the lock, so it is only good on the main thread and must not be kept across
// a wait.
IAPManager* IAPManager::Owner(const std::weak_ptr<Link>& link) {
    auto l = link.lock();
    if (!l) return nullptr;
    std::lock_guard lock(l->mutex);
    return l->owner;
}

// The owner is set before the store has a listener, and the dispatcher is asked for here, before
// reports from other threads can need it.
void IAPManager::Awake() {
    mLink->owner = this;
    LoadCatalogue();
    MainThreadDispatcher::I();
}

void IAPManager::Start() {
    mStore = eng::sdk::CurrentStore();
    std::vector<eng::sdk::StoreProduct> products;
    for (auto& [id, p] : mCurrentPackages) {
        // Skipped entries stay in both tables and can still be looked up; the store is just not
        // told of them.
        if (!IsStoreProduct(id)) continue;
        // The cast goes by number, so both product enums must keep the same values.
        products.push_back({id, static_cast<eng::sdk::StoreProductType>(p.Type), p.Title, p.Description,
                            p.Icon, p.Price, p.Currency});
    }
    mStore->Start(std::move(products), std::make_shared<Listener>(mLink));
}

void IAPManager::OnDestroy() {
    // Waits for a purchase report that is being queued on another thread, then cuts the link for
    // those that follow.
    std::lock_guard lock(mLink->mutex);
    mLink->owner = nullptr;
}

void IAPManager::Serialize(eng::Archive& ar) {
    ar("_PackageConfig", _PackageConfig);
}

IAPPackages IAPManager::PackageConfig() {
    IAPPackages packages;
    std::string error;
    if (!content::LoadRecord(_PackageConfig, "IAPPackages", packages, error))
        eng::log::Error("content error: ", error, ": the store has no packs");
    return packages;
}

void IAPManager::LoadCatalogue() {
    IAPPackages config = PackageConfig();
    for (PackageInfo& record : config.Data) {
        // The label is not part of the content record, so it is built before the record is copied
        // into the two tables.
        record.DisplayPrice = PackageInfo::PriceLabel(record.Price, record.Currency);
        // A later record with the same id replaces the earlier one in both tables.
        mDefaultPackages.insert_or_assign(record.Identifier, record);
        mCurrentPackages.insert_or_assign(record.Identifier, record);
    }
}

// The pointer leads into the table: a later price report changes what it shows, without moving the
// entry.
const PackageInfo* IAPManager::FindCurrentPackage(const std::string& id) const {
    auto it = mCurrentPackages.find(id);
    return it == mCurrentPackages.end() ? nullptr : &it->second;
}

const PackageInfo* IAPManager::FindDefaultPackage(const std::string& id) const {
    auto it = mDefaultPackages.find(id);
    return it == mDefaultPackages.end() ? nullptr : &it->second;
}

void IAPManager::PurchaseItem(const std::string& packageName, CallbackDelegate callback,
                              const std::string& purchaseLocation) {
    // Callback and location are stored before Buy, since the store may answer at once. A callback
    // still pending is dropped without an answer.
    mCallback = std::move(callback);
    mPurchaseLocation = purchaseLocation;
    (mStore ? mStore : eng::sdk::CurrentStore())->Buy(packageName);
}

void IAPManager::UpdatePrice(const std::string& identifier, double newPrice, const std::string& newCurrency) {
    auto it = mCurrentPackages.find(identifier);
    if (it != mCurrentPackages.end()) it->second.SetPrice(newPrice, newCurrency);
}

// Only the number and its label change: 4.99 USD updated with 3.99 becomes "3.99 USD".
bool IAPManager::UpdateDefaultPrice(const std::string& identifier, double newPrice) {
    auto it = mDefaultPackages.find(identifier);
    if (it == mDefaultPackages.end()) return false;
    it->second.SetPrice(newPrice, it->second.Currency);
    return true;
}

void IAPManager::OnIAPPackRefreshed() {
    EventOnIAPPackRefreshed();
}

// Runs under the link's mutex when the store reports, so it only copies the id and queues a
// routine.
void IAPManager::OnPurchaseSucceededEvent_AppUIThread(const std::string& packageName) {
    std::weak_ptr<Link> link = mLink;
    MainThreadDispatcher::Enqueue(std::function<eng::Routine()>(
        [link, packageName] { return CRPurchaseSucceeded(link, packageName); }));
}

// The parameters are taken by value because the routine outlives the lambda that started it. The
// owner is looked up after the wait, as the catalogue may be destroyed during that frame.
eng::Routine IAPManager::CRPurchaseSucceeded(std::weak_ptr<Link> link, std::string packageName) {
    co_await eng::NextFrame{};
    if (IAPManager* c = Owner(link)) c->OnPurchaseSucceededEvent(packageName);
}

void IAPManager::OnPurchaseSucceededEvent(const std::string& packageName) {
    if (const PackageInfo* pack = FindCurrentPackage(packageName)) {
        // Works on a copy, so an override of HandleReward that changes the catalogue cannot
        // disturb the loop.
        std::vector<RewardInfo> rewards = pack->Rewards;
        for (const RewardInfo& r : rewards) HandleReward(r.Name, r.Amount);
        // Saved after the last reward and before the callback, so the requester hears of success
        // once Save has been called with the rewards in place.
        SaveGameManager::I()->Save(true, true, true);
        // Cleared before the call, so a callback that asks again keeps its new request.
        if (CallbackDelegate cb = std::exchange(mCallback, nullptr)) cb(true, packageName);
        TrackPurchase(packageName, mPurchaseLocation);
    } else if (CallbackDelegate cb = std::exchange(mCallback, nullptr)) {
        cb(false, packageName);
    }
    OnIAPPackRefreshed();
}

void IAPManager::TrackPurchase(const std::string& packageName, const std::string& location) {
    TrackingManager::I()->TrackIAPPurchase(packageName, location);
}

void IAPManager::OnPurchaseFailedEvent(const std::string& message) {
    eng::log::Error("Error " + message);
    std::weak_ptr<Link> link = mLink;
    MainThreadDispatcher::Enqueue(
        std::function<eng::Routine()>([link, message] { return CRPurchaseFailed(link, message); }));
}

// The callback is taken out of the member before it is called, so a retry made inside it stays
// pending.
eng::Routine IAPManager::CRPurchaseFailed(std::weak_ptr<Link> link, std::string message) {
    co_await eng::NextFrame{};
    IAPManager* c = Owner(link);
    if (!c) co_return;
    if (CallbackDelegate cb = std::exchange(c->mCallback, nullptr)) cb(false, message);
}

// The base grants nothing and logs once per reward; a subclass supplies the granting.
void IAPManager::HandleReward(const std::string& /*rewardName*/, int /*rewardAmount*/) {
    eng::log::Error("Need to override");
}

// The purchase event reads the catalogue, so it lives with it.
void TrackingManager::TrackIAPPurchase(const std::string& packageId, const std::string& location) {
    IAPManager* catalogue = IAPManager::I();
    if (!catalogue) return;
    // The current entry comes first because it carries the store's reported price; the default
    // entry serves only when the id is missing there.
    const PackageInfo* p = catalogue->FindCurrentPackage(packageId);
    if (!p) p = catalogue->FindDefaultPackage(packageId);
    if (!p) return;
    TrackEvent(EVENT_IAP_BOUGHT, {{"value", p->Price},
                                  {"currency", p->Currency},
                                  {"type", ToString(p->Type)},
                                  {"pack", p->Identifier},
                                  {"location", location}});
}
