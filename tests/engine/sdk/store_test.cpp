// The purchase stand-in: product reports at the next frame, each mode's answer on its thread and
// never inside the call, the waiting purchase answered by a test, the ledger, the settings knobs
// and the price text.
#include "engine/sdk/Store.h"

#include <mutex>

#include "SdkFixture.h"

using namespace eng::sdk;

namespace {

// What the store told the listener, with the thread it came on.
class RecordingListener final : public IStoreListener {
public:
    // The price goes through PriceText, so expectations can be written as "2.99" or "120" with no
    // trailing digits.
    void OnProductPrice(const std::string& id, double price, const std::string& currency) override {
        Add("price " + id + " " + PriceText(price) + " " + currency);
    }
    void OnProductListRefreshed() override { Add("refreshed"); }
    void OnPurchaseSucceeded(const std::string& id) override { Add("succeeded " + id); }
    void OnPurchaseFailed(const std::string& message) override { Add("failed " + message); }

    // The list and the main-thread count must be reset together: OnMain compares one with the
    // other, and a stale count would give a wrong answer for the next calls.
    void Clear() {
        std::lock_guard lock(mutex_);
        calls_.clear();
        main_ = 0;
    }
    std::vector<std::string> Calls() const {
        std::lock_guard lock(mutex_);
        return calls_;
    }
    // Whether every call came on the main thread (true) or off it (false); none when mixed.
    std::optional<bool> OnMain() const {
        std::lock_guard lock(mutex_);
        // An empty list also lands here, as 0 equals 0, and gives true; a caller has to check for
        // calls first. With three calls, of which two came on the main thread, neither test holds
        // and the result is none.
        if (main_ == calls_.size()) return true;
        if (main_ == 0) return false;
        return std::nullopt;
    }

private:
    void Add(std::string call) {
        std::lock_guard lock(mutex_);
        calls_.push_back(std::move(call));
        // The thread is checked inside the call itself, so it is the reporting thread that counts;
        // the bool adds 1 or 0.
        main_ += IsMainThread();
    }
    mutable std::mutex mutex_;
    std::vector<std::string> calls_;
    size_t main_ = 0;
};

class StoreTest : public SdkTest {
protected:
    // Creates the store without starting it, which the case of a purchase before the start depends
    // on.
    std::shared_ptr<Store> Make(StoreOptions o) {
        store_ = std::make_shared<Store>(workers_, std::move(o), ledger_);
        return store_;
    }
    // A store started with the test's products, its price reports heard and forgotten.
    std::shared_ptr<Store> Started(StoreOptions o) {
        Make(std::move(o))->Start(Products(), listener_);
        // A frame of zero length delivers the queued reports without moving the clock, so the
        // times in a test still start where they were. The Clear after it leaves just the purchase
        // results to compare.
        Frame(0);
        listener_->Clear();
        return store_;
    }
    static std::vector<StoreProduct> Products() {
        return {{"com.test.gold", StoreProductType::Consumable, "Gold", "1000 gold", "", 0.99, "USD"},
                {"com.test.noads", StoreProductType::NonConsumable, "No Ads", "Ads gone", "", 2.99, "USD"}};
    }
    // One frame: the pump at the next time step, then what it handed to the workers.
    void Frame(double dt = 0.1) {
        // The clock runs on across stores and loop cases and never goes back. Delays are therefore
        // measured from the frame that first sees them, not from zero.
        now_ += dt;
        Pump(now_);
        // Runs after the pump, so a job that falls due in this frame is also finished in it.
        workers_->RunAll();
    }
    // Turns each record into one line: type, name, thread, then the parameters as key=value, for
    // instance "purchase failed worker product=com.test.none message=Product unavailable".
    // Comparing whole lines also catches a parameter that should not be there.
    std::vector<std::string> LedgerLines() const {
        std::vector<std::string> out;
        for (auto& r : ledger_->Records()) {
            std::string s = r.type + " " + r.name + (r.mainThread ? " main" : " worker");
            for (auto& [k, v] : r.params) s += " " + k + "=" + TextForm(v);
            out.push_back(s);
        }
        return out;
    }

    double now_ = 0;
    // Shared by all stores of a test; its jobs run when Frame says so, on a thread that is not the
    // main one.
    std::shared_ptr<ManualExecutor> workers_ = std::make_shared<ManualExecutor>();
    std::shared_ptr<RecordingSink> ledger_ = std::make_shared<RecordingSink>();
    std::shared_ptr<RecordingListener> listener_ = std::make_shared<RecordingListener>();
    std::shared_ptr<Store> store_;
};

TEST_F(StoreTest, PricesAndTheRefreshComeOnTheMainThreadAtTheNextFrameWithTheStoresOwnPrices) {
    StoreOptions o;
    // Overrides the 0.99 USD that the product list gives for gold. The other product has no entry
    // here and keeps its own price.
    o.prices["com.test.gold"] = {120, "JPY"};
    Make(o)->Start(Products(), listener_);
    EXPECT_TRUE(listener_->Calls().empty()) << "nothing inside Start";
    EXPECT_TRUE(store_->Started());
    // Pumps without running the workers, so reports that arrive now can't have gone through them.
    Pump(0);
    EXPECT_EQ(listener_->Calls(), (std::vector<std::string>{"price com.test.gold 120 JPY",
                                                            "price com.test.noads 2.99 USD", "refreshed"}));
    // OnMain gives an optional, so a mixture of threads fails this comparison just as a plain
    // false does.
    EXPECT_EQ(listener_->OnMain(), true);
    EXPECT_EQ(store_->Product("com.test.gold")->currency, "JPY");
    EXPECT_FALSE(store_->Product("com.test.none"));
}

TEST_F(StoreTest, EachModeAnswersOnItsThreadAfterItsDelayAndNeverInsideBuy) {
    // The product and whether the store was started are inputs too, since both decide if a
    // purchase can be answered at all. The ledger is checked apart from the listener because it
    // records a failure even when nobody listens.
    struct Case {
        const char* name;
        StoreMode mode;
        StoreReportThread thread;
        const char* product;
        bool start;
        std::vector<std::string> calls;
        std::vector<std::string> ledger;
    };
    // The price and currency appear in the ledger when a started store knows the product. The
    // unknown product and the unstarted store leave them out and give the message alone.
    const Case cases[] = {
        {"approve on a worker",
         StoreMode::Approve,
         StoreReportThread::Worker,
         "com.test.gold",
         true,
         {"succeeded com.test.gold"},
         {"purchase purchased worker product=com.test.gold price=0.99 currency=USD"}},
        {"approve on the main thread",
         StoreMode::Approve,
         StoreReportThread::Main,
         "com.test.noads",
         true,
         {"succeeded com.test.noads"},
         {"purchase purchased main product=com.test.noads price=2.99 currency=USD"}},
        {"decline",
         StoreMode::Decline,
         StoreReportThread::Worker,
         "com.test.gold",
         true,
         {"failed Card refused"},
         {"purchase failed worker product=com.test.gold price=0.99 currency=USD message=Card refused"}},
        {"unknown product",
         StoreMode::Approve,
         StoreReportThread::Worker,
         "com.test.none",
         true,
         {"failed Product unavailable"},
         {"purchase failed worker product=com.test.none message=Product unavailable"}},
        {"before the start: nobody to tell",
         StoreMode::Approve,
         StoreReportThread::Worker,
         "com.test.gold",
         false,
         {},
         {"purchase failed worker product=com.test.gold message=Store not initialised"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // The cases share the queue, the listener and the ledger, so all three are emptied; a
        // leftover from one case would show up as an extra line in the next.
        ClearPending();
        listener_->Clear();
        ledger_->Clear();
        StoreOptions o;
        o.mode = c.mode;
        o.reportThread = c.thread;
        o.declineMessage = "Card refused";
        o.delaySeconds = 0.25;
        if (c.start)
            Started(o);
        else
            Make(o);
        store_->Buy(c.product);
        EXPECT_TRUE(listener_->Calls().empty());
        // Automatic modes have nothing to wait for, so no pending purchase exists even though the
        // answer is still to come.
        EXPECT_FALSE(store_->Pending());
        // The first frame starts the 0.25 s delay, so it is 0.1, 0.2 and 0.3 s old in the next
        // three. The answer comes in the fourth, and the fifth would reveal a second one.
        for (int i = 0; i < 5; ++i) Frame();
        EXPECT_EQ(listener_->Calls(), c.calls);
        // OnMain gives true for an empty list, so the thread is compared when there was a call.
        if (!c.calls.empty()) {
            EXPECT_EQ(listener_->OnMain(), c.thread == StoreReportThread::Main);
        }
        EXPECT_EQ(LedgerLines(), c.ledger);
    }
}

TEST_F(StoreTest, TheDelayHoldsAnAutomaticAnswerBack) {
    StoreOptions o;
    o.mode = StoreMode::Approve;
    o.delaySeconds = 0.5;
    Started(o);
    store_->Buy("com.test.gold");
    Frame(0.1);  // the delay counts from here
    Frame(0.2);
    Frame(0.2);
    EXPECT_TRUE(listener_->Calls().empty()) << "0.4 s of 0.5";
    // The clock has read 0.1, 0.3 and 0.5, and the answer is due at 0.1 + 0.5 = 0.6; this frame,
    // at 0.7, is the first one past it.
    Frame(0.2);
    EXPECT_EQ(listener_->Calls(), (std::vector<std::string>{"succeeded com.test.gold"}));
}

TEST_F(StoreTest, AnAskedPurchaseWaitsForItsAnswerAndOneAtATime) {
    // No mode is set: asking is the default, as the Asking stage below confirms.
    StoreOptions o;
    o.delaySeconds = 0.3;
    Started(o);

    store_->Buy("com.test.noads");
    auto p = store_->Pending();
    ASSERT_TRUE(p);
    EXPECT_EQ(p->stage, PendingPurchase::Stage::Asking);
    EXPECT_EQ(p->product.title, "No Ads");
    store_->Buy("com.test.gold");  // a second request while the first waits
    // One frame is enough for the refusal: it doesn't wait for the 0.3 s delay, and it leaves the
    // first purchase pending.
    Frame();
    EXPECT_EQ(listener_->Calls(), (std::vector<std::string>{"failed Another purchase is in progress"}));
    EXPECT_EQ(store_->Pending()->product.id, "com.test.noads");

    store_->Confirm();
    EXPECT_EQ(store_->Pending()->stage, PendingPurchase::Stage::Processing);
    // The final list holds a single success, so confirming while already processing must not queue
    // another completion.
    store_->Confirm();  // a second Buy changes nothing
    for (int i = 0; i < 5; ++i) Frame();
    EXPECT_EQ(listener_->Calls(), (std::vector<std::string>{"failed Another purchase is in progress",
                                                            "succeeded com.test.noads"}));
    EXPECT_FALSE(store_->Pending());
}

TEST_F(StoreTest, ConfirmedPurchasesCompleteAfterTheProcessingDelayAndCancelledOnesFail) {
    struct Case {
        const char* name;
        std::function<void(Store&)> answer;
        std::vector<std::string> calls;
    };
    const Case cases[] = {
        {"Buy", [](Store& s) { s.Confirm(); }, {"succeeded com.test.noads"}},
        {"Cancel", [](Store& s) { s.Decline(kPurchaseCancelled); }, {"failed Purchase cancelled"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        ClearPending();
        StoreOptions o;
        o.delaySeconds = 0.3;
        Started(o);
        store_->Buy("com.test.noads");
        // Answered before a frame has run, so the first Frame below is also the first to see the
        // processing delay.
        c.answer(*store_);
        Frame(0.1);
        Frame(0.1);
        // After two frames 0.1 s of the 0.3 has passed, so a confirmed purchase must still be
        // silent. A cancelled one isn't held to that and is checked at the end.
        if (c.calls[0].rfind("succeeded", 0) == 0) {
            EXPECT_TRUE(listener_->Calls().empty()) << "still processing";
        }
        Frame(0.2);
        // The frame before brings the elapsed time to 0.3 s, right on the limit, where rounding of
        // the summed steps could decide either way; this one takes it clearly past.
        Frame(0.1);
        EXPECT_EQ(listener_->Calls(), c.calls);
        // The options leave the report thread alone, so this also pins the default to a worker.
        EXPECT_EQ(listener_->OnMain(), false) << "reported from a worker";
        EXPECT_FALSE(store_->Pending());
    }
}

TEST_F(StoreTest, AHeldPurchaseWaitsUntilATestAnswersIt) {
    StoreOptions o;
    o.mode = StoreMode::Hold;
    Started(o);
    // The result tells whether a purchase was there to answer, so a test can notice that it
    // answered too early.
    EXPECT_FALSE(store_->Approve()) << "nothing waits yet";

    store_->Buy("com.test.gold");
    ASSERT_TRUE(store_->Pending());
    EXPECT_EQ(store_->Pending()->stage, PendingPurchase::Stage::Held);
    // 20 frames are 2 s, long enough for a timed answer of the length used in the other tests to
    // show itself.
    for (int i = 0; i < 20; ++i) Frame();
    EXPECT_TRUE(listener_->Calls().empty()) << "held: never answered by itself";
    EXPECT_TRUE(store_->Decline("Parental control"));
    // The purchase stops being pending as soon as it is answered, before the listener hears of it;
    // that makes room for the next Buy.
    EXPECT_FALSE(store_->Pending());
    Frame();
    store_->Buy("com.test.noads");
    EXPECT_TRUE(store_->Approve());
    // The one call is the earlier refusal, delivered by the frame between the two purchases.
    EXPECT_EQ(listener_->Calls().size(), 1u) << "the approval is reported later, on its thread";
    Frame();
    EXPECT_EQ(listener_->Calls(),
              (std::vector<std::string>{"failed Parental control", "succeeded com.test.noads"}));
}

TEST_F(StoreTest, SettingsKnobsOfTheWrongKindKeepTheirDefaults) {
    StoreOptions o = StoreOptions::FromJson(
        eng::Json::parse(
            R"({"mode": "approve", "report_thread": "main", "delay": 1.5, "decline_message": "No",
            "prices": {"a": {"price": 4.5, "currency": "EUR"}, "b": {"price": -1, "currency": "EUR"},
                       "c": {"price": 1, "currency": "euro"}, "d": {"price": "1", "currency": "EUR"}}})"),
        "services.json");
    EXPECT_EQ(o.mode, StoreMode::Approve);
    EXPECT_EQ(o.reportThread, StoreReportThread::Main);
    EXPECT_DOUBLE_EQ(o.delaySeconds, 1.5);
    EXPECT_EQ(o.declineMessage, "No");
    // A bad entry is dropped by itself and the good one stays: "b" has a negative price, "c" a
    // currency of the wrong form and "d" a price given as a string.
    ASSERT_EQ(o.prices.size(), 1u);
    EXPECT_EQ(o.prices["a"].currency, "EUR");
    EXPECT_EQ(Logged("store.prices."), 3);

    StoreOptions bad = StoreOptions::FromJson(
        eng::Json::parse(R"({"mode": "always", "report_thread": 1, "delay": -2, "decline_message": 5,
                             "prices": []})"),
        "services.json");
    // Compared with a fresh object instead of written-out values, so the test still holds if a
    // default changes.
    StoreOptions def;
    EXPECT_EQ(bad.mode, def.mode);
    EXPECT_EQ(bad.reportThread, def.reportThread);
    EXPECT_DOUBLE_EQ(bad.delaySeconds, def.delaySeconds);
    EXPECT_EQ(bad.declineMessage, def.declineMessage);
    EXPECT_TRUE(bad.prices.empty());
    // The log covers both parses: three price entries from the first and five knobs from the
    // second, one line each.
    EXPECT_EQ(Logged("its default is used"), 3 + 5);
}

TEST_F(StoreTest, PriceTextIsTheShortestPlainNumber) {
    // The sum 0.1 + 0.2 is slightly more than 0.3 as a double and must not show its tail. A
    // million must not turn into exponent form, and negative zero must lose its sign.
    const std::pair<double, const char*> cases[] = {
        {4.99, "4.99"}, {2, "2"},         {0.99, "0.99"}, {0.1 + 0.2, "0.3"}, {19.99, "19.99"},
        {120, "120"},   {1e6, "1000000"}, {0, "0"},       {-0.0, "0"},
    };
    for (auto& [price, text] : cases) EXPECT_EQ(PriceText(price), text) << price;
}

}  // namespace
