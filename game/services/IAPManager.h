// The pack catalogue: the store products loaded from content into two tables (as loaded, and as
// the store prices them, with separate objects per table), the one pending pack request of a
// screen, and the purchase flow. A completed purchase is reported by the store on any thread;
// the catalogue only queues it on the dispatcher, and one frame after the drain that starts it,
// on the main thread, grants the rewards one by one (HandleReward, the game's subclass), saves,
// answers the requester, tracks the purchase and raises EventOnIAPPackRefreshed. A failure
// answers the requester (false, message) the same way. Look-ups of a missing pack answer none
// and never add an entry. The start scene holds one, a GameIAP.
#pragma once
#include <functional>
#include <map>
#include <memory>
#include <mutex>
#include <string>
#include <vector>

#include "engine/core/Event.h"
#include "engine/core/Routine.h"
#include "engine/sdk/Store.h"
#include "foundation/framework/Singleton.h"
#include "services/IAPPackages.h"

class IAPManager : public ManualSingletonMono<IAPManager> {
public:
    using CallbackDelegate = std::function<void(bool ok, const std::string& text)>;
    using PackageTable = std::map<std::string, PackageInfo>;

    static constexpr const char* DefaultPackageConfig = "Config/IAPPackages";
    // Raised after every refresh of the packs (store list reports, completed purchases).
    static inline eng::Event<> EventOnIAPPackRefreshed;

    // The catalogue asset (a resource path).
    std::string _PackageConfig = DefaultPackageConfig;

    void Awake() override;
    void Start() override;
    void OnDestroy() override;
    void Serialize(eng::Archive& ar) override;

    // Reads the asset; an empty catalogue (logged) when it cannot be read.
    virtual IAPPackages PackageConfig();
    const PackageTable& CurrentPackages() const { return mCurrentPackages; }
    const PackageTable& DefaultPackages() const { return mDefaultPackages; }
    const PackageInfo* FindCurrentPackage(const std::string& id) const;
    const PackageInfo* FindDefaultPackage(const std::string& id) const;

    // Asks the store to buy `packageName` (unchecked); `callback` (may be empty) replaces any
    // pending one and is answered once; `purchaseLocation` goes with the analytics and unlocks.
    virtual void PurchaseItem(const std::string& packageName, CallbackDelegate callback,
                              const std::string& purchaseLocation);
    // A store price report: CurrentPackages only; an unknown id changes nothing.
    void UpdatePrice(const std::string& identifier, double newPrice, const std::string& newCurrency);
    // A remote price: DefaultPackages only, keeping the entry's currency; false for an unknown id.
    bool UpdateDefaultPrice(const std::string& identifier, double newPrice);

    virtual void OnIAPPackRefreshed();
    // Any thread: queues the purchase for the main thread.
    virtual void OnPurchaseSucceededEvent_AppUIThread(const std::string& packageName);
    // Main thread.
    virtual void OnPurchaseSucceededEvent(const std::string& packageName);
    virtual void TrackPurchase(const std::string& packageName, const std::string& location);
    // Any thread: logs, then answers the requester on the main thread.
    virtual void OnPurchaseFailedEvent(const std::string& message);
    virtual void HandleReward(const std::string& rewardName, int rewardAmount);

    const std::string& PurchaseLocation() const { return mPurchaseLocation; }
    bool HasPendingCallback() const { return static_cast<bool>(mCallback); }

protected:
    // Whether a catalogue entry is sold by the store (entries that only describe an offer are not).
    virtual bool IsStoreProduct(const std::string& /*id*/) const { return true; }
    // Loads both tables from PackageConfig().
    void LoadCatalogue();
    // Guards CurrentPackages while it is enumerated.
    std::recursive_mutex& CurrentPackagesLock() { return mCurrentLock; }

private:
    // What the store's threads hold: this catalogue while it lives.
    struct Link {
        std::mutex mutex;
        IAPManager* owner = nullptr;
    };
    class Listener;
    static IAPManager* Owner(const std::weak_ptr<Link>& link);
    static eng::Routine CRPurchaseSucceeded(std::weak_ptr<Link> link, std::string packageName);
    static eng::Routine CRPurchaseFailed(std::weak_ptr<Link> link, std::string message);

    std::shared_ptr<Link> mLink = std::make_shared<Link>();
    std::shared_ptr<eng::sdk::Store> mStore;
    PackageTable mDefaultPackages;
    PackageTable mCurrentPackages;
    std::recursive_mutex mCurrentLock;
    CallbackDelegate mCallback;
    std::string mPurchaseLocation;
};
