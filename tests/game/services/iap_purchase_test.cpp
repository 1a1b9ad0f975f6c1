// The purchase flow: a report from the store's worker is granted, saved, answered, tracked and
// refreshed on the main thread one frame after the dispatcher's drain, in that order; failures
// and unknown products answer false the same way; the catalogue's tables and price reports.
#include <thread>

#include "IapFixture.h"

namespace {

using Strings = std::vector<std::string>;

// Follows a purchase from the request to its answer, stepping single frames so that the state
// between stages can be checked. The store's worker only queues a report with the dispatcher; the
// granting, saving and answering happen later on the main thread. Tests let handlers of several
// events write into one list, which turns the order of the stages into a plain comparison. Other
// tests replace the store or the catalogue before StartCatalogue to control prices and rewards.
class IapPurchase : public IapTest {
protected:
    int Diamonds() const { return GameData::I()->GetHardCurrency(); }
    int Gold() const { return GameData::I()->GetSoftCurrency(); }
    // A member, because the failure cases are built before any answer list exists. Their lambdas
    // capture `this` and read the callback only when they run, after the loop has assigned one for
    // that case.
    IAPManager::CallbackDelegate answerer;
};

TEST_F(IapPurchase,
       AWorkerReportIsGrantedSavedAnsweredTrackedAndRefreshedOnTheMainThreadOneFrameAfterTheDrain) {
    GameIAP* iap = StartCatalogue();
    Strings trace;
    // The balance is read while the event fires, so "reward 150" also shows that the new amount is
    // in place before listeners hear of it. The second argument names the owner for RemoveOwner.
    GameData::EventOnHardCurrencyChanged.Add([&] { trace.push_back("reward " + std::to_string(Diamonds())); },
                                             this);
    IAPManager::EventOnIAPPackRefreshed.Add([&] { trace.push_back("refreshed"); }, this);
    TrackingManager::EventSent.Add(
        [&](const std::string& n, const TrackingParams&) {
            // Other events pass through here too, such as the click sent with the request.
            // Recording them would break the check that the trace is empty after the first frame.
            if (n == TrackingManager::EVENT_IAP_BOUGHT) trace.push_back(n);
        },
        this);
    bool answeredOnMain = false;
    iap->PurchaseItem(
        "com.velmorin.diamondpack1",
        [&](bool ok, const std::string& text) {
            // The save is read inside the callback, which proves that the new balance was written
            // before the caller was answered.
            auto saved = SavedSection(GameData::SAVE_KEY);
            trace.push_back(std::string("answer ") + (ok ? "true " : "false ") + text + " saved " +
                            (saved.is_object() ? saved["HardCurrency"].dump() : "nothing"));
            answeredOnMain = eng::sdk::IsMainThread();
        },
        "ShopMenu");
    ASSERT_TRUE(store_->Pending());
    EXPECT_EQ(EventNames(), Strings{"IAP_CLICKED"}) << "the click is reported with the request";
    EXPECT_EQ(Show(analytics_->Events().back()), "IAP_CLICKED{pack=s:com.velmorin.diamondpack1}");

    ReportFromWorker(true);  // between frame N and N+1
    // The report from the worker has granted nothing yet; it has only left one entry for the main
    // thread.
    EXPECT_EQ(MainThreadDispatcher::PendingCount(), 1u);
    Step();  // N+1: the drain starts the handling, which waits a frame
    EXPECT_TRUE(trace.empty());
    EXPECT_EQ(Diamonds(), 0);
    // The queue is empty although nothing has been granted: the handling has left the dispatcher
    // and is waiting out its frame by itself.
    EXPECT_EQ(MainThreadDispatcher::PendingCount(), 0u);
    Step();  // N+2
    EXPECT_EQ(trace, (Strings{"reward 150", "answer true com.velmorin.diamondpack1 saved 150", "IAP_BOUGHT",
                              "refreshed"}))
        << "a first purchase of a diamond pack gives three times its 50";
    EXPECT_TRUE(answeredOnMain);
    ASSERT_NE(Event("IAP_BOUGHT"), nullptr);
    EXPECT_EQ(Show(analytics_->Events().back()),
              "IAP_BOUGHT{value=d:0.99,currency=s:USD,type=s:Consumable,pack=s:com.velmorin.diamondpack1,"
              "location=s:ShopMenu}");
    // The callback is dropped once it has been answered, so a later report cannot call it again.
    EXPECT_FALSE(iap->HasPendingCallback());
    // Despite the name this is a count of purchases, here 1, and not a moment in time.
    EXPECT_EQ(GameData::I()->GetPurchaseTime("com.velmorin.diamondpack1"), 1);
    ASSERT_EQ(ledger_->Records().size(), 1u);
    EXPECT_EQ(ledger_->Records()[0].name, "purchased");
    // The ledger entry is written on the worker, unlike the granting above, which runs on the main
    // thread.
    EXPECT_FALSE(ledger_->Records()[0].mainThread);
    // These two handlers capture locals of this test by reference, so they have to be unhooked
    // before it returns.
    GameData::EventOnHardCurrencyChanged.RemoveOwner(this);
    TrackingManager::EventSent.RemoveOwner(this);
}

TEST_F(IapPurchase, FailuresAndUnknownProductsAnswerFalseOneFrameAfterTheDrain) {
    struct Case {
        const char* name;
        // Takes the GameIAP as an argument because each case starts a new one, long after the
        // table was built.
        std::function<void(GameIAP&)> act;
        std::string answer;
        bool refreshed;
        int errorsLogged;  // "Error <message>" lines
    };
    const Case cases[] = {
        {"declined by the store",
         [this](GameIAP& iap) {
             iap.PurchaseItem("com.velmorin.goldpack1", answerer, "ShopMenu");
             ReportFromWorker(false, "Card declined");
         },
         "false Card declined", false, 1},
        {"a product the store does not sell",
         [this](GameIAP& iap) {
             // The store refuses the id itself, so there is no purchase to report on. Running the
             // queued worker jobs is enough to bring the failure back.
             iap.PurchaseItem("com.velmorin.nothing", answerer, "ShopMenu");
             workers_->RunAll();
         },
         "false Product unavailable", false, 1},
        {"the offer entry, not a store product",
         [this](GameIAP& iap) {
             iap.PurchaseItem(GameIAP::FirstPurchasePack, answerer, "ShopMenu");
             workers_->RunAll();
         },
         "false Product unavailable", false, 1},
        {"a completed purchase the catalogue does not hold",
         [this](GameIAP& iap) {
             iap.PurchaseItem("com.velmorin.goldpack1", answerer, "ShopMenu");
             // Calls the success handler directly, on another thread, with an id that differs from
             // the requested one. The open request is still the one answered, with the reported id
             // as text. As this is the success path, the packs are refreshed and no error is
             // logged. The join makes sure the report is queued before the next frame.
             std::thread([&iap] { iap.OnPurchaseSucceededEvent_AppUIThread("com.velmorin.ghost"); }).join();
         },
         "false com.velmorin.ghost", true, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        TearDown();
        SetUp();
        GameIAP* iap = StartCatalogue();
        Strings answers;
        // Assigned anew for each case, since it refers to that iteration's own `answers`.
        answerer = [&](bool ok, const std::string& text) {
            answers.push_back((ok ? "true " : "false ") + text);
        };
        int refreshes = 0;
        // Hooked up after StartCatalogue, because the store's list report raises the same event
        // once and would be counted here.
        IAPManager::EventOnIAPPackRefreshed.Add([&] { ++refreshes; }, this);
        // A baseline, so that only lines logged by this case are counted.
        int logged = Logged("Error ");
        c.act(*iap);
        Step();
        EXPECT_TRUE(answers.empty()) << "not in the drain";
        Step();
        EXPECT_EQ(answers, Strings{c.answer});
        EXPECT_EQ(refreshes, c.refreshed ? 1 : 0);
        EXPECT_EQ(Logged("Error ") - logged, c.errorsLogged);
        EXPECT_EQ(Gold(), 0);
        EXPECT_EQ(Event("IAP_BOUGHT"), nullptr);
        EXPECT_EQ(SavedSection(GameData::SAVE_KEY), nullptr) << "nothing granted, nothing saved";
        // Three further frames give a late second answer the chance to show itself.
        Step(3);
        EXPECT_EQ(answers.size(), 1u) << "answered once";
    }
    // Reads the state left by the last case, so the ghost row has to stay at the end of the table:
    // each earlier case is followed by a fresh fixture.
    EXPECT_EQ(GameData::I()->GetPurchaseTime("com.velmorin.ghost"), 1) << "still counted as bought";
}

TEST_F(IapPurchase, RewardsGoInListOrderAnUnknownOneIsSkippedAndAnEmptyPackIsStillSavedAndAnswered) {
    IAPPackages packs;
    // The unknown reward sits between known ones, so the diamonds and the fighter arrive only if
    // it is skipped and does not end the loop. The trace therefore has three entries for four
    // rewards.
    packs.Data = {Pack("com.velmorin.mixed", eProductType::Consumable, 1.5,
                       {{"gold", 100}, {"mystery", 1}, {"diamond", 7}, {"character", 9}}),
                  Pack("com.velmorin.empty", eProductType::NonConsumable, 0.5, {})};
    GameIAP* iap = StartCatalogue(packs);
    Strings trace;
    GameData::EventOnSoftCurrencyChanged.Add([&] { trace.push_back("gold"); }, this);
    GameData::EventOnHardCurrencyChanged.Add([&] { trace.push_back("diamond"); }, this);
    GameData::EventOnCharacterUnlocked.Add([&] { trace.push_back("fighter"); }, this);
    Strings answers;
    auto answer = [&](bool ok, const std::string& text) {
        answers.push_back((ok ? "true " : "false ") + text);
    };

    iap->PurchaseItem("com.velmorin.mixed", answer, "Test");
    ReportFromWorker(true);
    Step(2);
    EXPECT_EQ(trace, (Strings{"gold", "diamond", "fighter"}));
    EXPECT_EQ(Logged("[IAPManager] UnHandle Reward"), 1);
    EXPECT_EQ(Gold(), 100) << "not a gold or diamond pack: no triple";
    EXPECT_EQ(Diamonds(), 7);
    EXPECT_TRUE(GameData::I()->IsUnlockedFighter(9));

    iap->PurchaseItem("com.velmorin.empty", answer, "Test");
    ReportFromWorker(true);
    Step(2);
    EXPECT_EQ(answers, (Strings{"true com.velmorin.mixed", "true com.velmorin.empty"}));
    EXPECT_EQ(SavedSection(GameIAP::SAVE_KEY).is_object(), true);
    EXPECT_TRUE(iap->IsPackOwned("com.velmorin.empty")) << "a NonConsumable pack without rewards is owned";
    GameData::EventOnSoftCurrencyChanged.RemoveOwner(this);
    GameData::EventOnHardCurrencyChanged.RemoveOwner(this);
    GameData::EventOnCharacterUnlocked.RemoveOwner(this);
}

TEST_F(IapPurchase, TheTablesKeepTheLaterOfTwoRecordsAndPriceReportsChangeOnlyTheCurrentOne) {
    // The store is rebuilt with prices in euros while the catalogue's own are in dollars, so a
    // label shows at once which of the two it came from. This must happen before StartCatalogue,
    // which works with store_.
    eng::sdk::StoreOptions o = Options();
    o.prices["com.velmorin.a"] = {0.99, "EUR"};
    o.prices["com.velmorin.b"] = {2, "EUR"};
    store_ = std::make_shared<eng::sdk::Store>(workers_, o, ledger_);
    IAPPackages packs;
    // Three records make two packs: the second "a" replaces the first whole, with its type, price
    // and reward, so 4.99 and 3 gold remain and 1.25 and 1 gold are gone.
    packs.Data = {Pack("com.velmorin.a", eProductType::Consumable, 1.25, {{"gold", 1}}),
                  Pack("com.velmorin.b", eProductType::Consumable, 3, {{"gold", 2}}),
                  Pack("com.velmorin.a", eProductType::NonConsumable, 4.99, {{"gold", 3}})};
    // Hooked up before StartCatalogue this time, so that the store's list report is counted.
    int refreshes = 0;
    IAPManager::EventOnIAPPackRefreshed.Add([&] { ++refreshes; }, this);
    GameIAP* iap = StartCatalogue(packs);
    EXPECT_EQ(refreshes, 1) << "the store's list report";

    ASSERT_EQ(iap->DefaultPackages().size(), 2u);
    const PackageInfo* def = iap->FindDefaultPackage("com.velmorin.a");
    const PackageInfo* cur = iap->FindCurrentPackage("com.velmorin.a");
    ASSERT_TRUE(def && cur);
    // With one shared object the store's 0.99 EUR would overwrite the default label of 4.99 USD
    // checked below.
    EXPECT_NE(def, cur) << "separate objects per table";
    EXPECT_EQ(def->Type, eProductType::NonConsumable) << "the later record";
    EXPECT_EQ(def->Rewards, (std::vector<RewardInfo>{{"gold", 3}}));
    EXPECT_EQ(def->DisplayPrice, "4.99 USD");
    EXPECT_EQ(cur->DisplayPrice, "0.99 EUR");
    EXPECT_EQ(iap->FindCurrentPackage("com.velmorin.b")->DisplayPrice, "2 EUR");
    EXPECT_EQ(iap->FindDefaultPackage("com.velmorin.b")->DisplayPrice, "3 USD");

    // A price report for an id outside the catalogue is dropped and creates no entry.
    iap->UpdatePrice("com.velmorin.none", 1, "USD");
    EXPECT_EQ(iap->CurrentPackages().size(), 2u) << "look-ups and reports never add a pack";
    EXPECT_EQ(iap->FindCurrentPackage("com.velmorin.none"), nullptr);
}

TEST_F(IapPurchase, ThePurchaseEventUsesTheStoresPriceAndEachProductType) {
    eng::sdk::StoreOptions o = Options();
    // A price and currency set only here, so the event can show 3.49 EUR only by asking the store.
    o.prices[GameIAP::RemoveAdsPack] = {3.49, "EUR"};
    store_ = std::make_shared<eng::sdk::Store>(workers_, o, ledger_);
    GameIAP* iap = StartCatalogue();
    iap->PurchaseItem(GameIAP::RemoveAdsPack, nullptr, "Popup/SpecialPackPopup");
    ReportFromWorker(true);
    Step(2);
    EXPECT_EQ(Show(analytics_->Events().back()),
              "IAP_BOUGHT{value=d:3.49,currency=s:EUR,type=s:NonConsumable,pack=s:com.velmorin.removeads,"
              "location=s:Popup/SpecialPackPopup}");
    // Consumable and NonConsumable are seen in the events of real purchases in these tests; this
    // third type is checked by its text alone.
    EXPECT_EQ(ToString(eProductType::Subscription), "Subscription");
    EXPECT_EQ(iap->PurchaseLocation(), "Popup/SpecialPackPopup") << "kept until the next request";
}

}  // namespace
