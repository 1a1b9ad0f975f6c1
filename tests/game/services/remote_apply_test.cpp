// What a successful fetch applies on the main thread: the packs' default prices, the switches,
// the wheel's fighter chances and the update notice after the main menu; values out of range
// leave the defaults.
#include "IapFixture.h"
#include "engine/assets/Resources.h"
#include "foundation/config/GlobalInfo.h"
#include "foundation/framework/ui/CanvasManager.h"
#include "menus/MainMenu.h"
#include "modes/casino/CasinoMenu.h"
#include "modes/popups/MessagePopup.h"

namespace {

// Serves JSON text as remote values, lets one fetch finish and checks what the game made of it.
// Prepare comes first: it stores the values, starts the catalogue and the screens, and spawns the
// remote-config object. Complete then carries the fetch through the worker to the main thread. The
// wheel's table and the main menu's state outlive a test, so the fixture resets both at each end.
// The clock is a constant, which keeps load times independent of when the tests run.
double FixedNow() {
    return 2'000'000;
}

class RemoteApply : public IapTest {
protected:
    // The base fixture comes up first and, in TearDown, goes down last. The resets run on both
    // sides, so nothing leaks in from another test or out to one.
    void SetUp() override {
        IapTest::SetUp();
        CasinoRules::RestoreDefaults();
        MainMenu::ResetForTests();
    }
    void TearDown() override {
        CasinoRules::RestoreDefaults();
        MainMenu::ResetForTests();
        IapTest::TearDown();
    }
    // The catalogue, the screen stack and the remote values serving `values`.
    GameRemoteConfig* Prepare(const char* values) {
        // Set before anything that could start a fetch is created.
        settings_.remote.values = eng::Json::parse(values);
        iap_ = StartCatalogue();
        eng::Instantiate(eng::Resources::LoadTemplate("Managers/UICanvas"));
        CanvasManager::DefaultDataPath = GlobalInfo::UIDefaultPath;
        rc_ = Spawn<GameRemoteConfig>("GameRemoteConfig");
        // Installed before the object's first frame, so that its first load is already stamped
        // with the fixed time.
        rc_->SetClock(&FixedNow);
        return rc_;
    }
    // The fetch, ended on its worker and applied at the next drain.
    void Complete() {
        // The first frame lets the new object start, the workers then run the start-up and the
        // fetch, and the last frame drains the result. Without it the defaults would still be in
        // force.
        Step();
        workers_->RunAll();
        Step();
    }
    GameRemoteConfig* Fetch(const char* values) {
        Prepare(values);
        Complete();
        return rc_;
    }
    static std::vector<int> Chances() {
        std::vector<int> out;
        for (auto& slot : CasinoRules::sCharacterCasino) out.push_back(slot.chance);
        return out;
    }
    static std::vector<int> DefaultChances() {
        // This changes the shared table as a side effect, so it has to be called before a fetch
        // whose result is to be checked.
        CasinoRules::RestoreDefaults();
        return Chances();
    }
    static MessagePopup* Notice() {
        // A null result means the notice is not on screen, and the cast passes null through
        // unchanged.
        return dynamic_cast<MessagePopup*>(CanvasManager::IsSpecificUIShown(GlobalInfo::UIPopupMessage));
    }
    GameIAP* iap_ = nullptr;
    GameRemoteConfig* rc_ = nullptr;
};

TEST_F(RemoteApply, EveryKeyIsApplied) {
    GameRemoteConfig* rc =
        Fetch(R"({"iap_price": {"com.velmorin.starterpack": 1.49, "com.velmorin.removeads": "2.49",
                                                   "com.velmorin.nothing": 5},
                                     "prebattle_ads": false, "max_trial": 4, "min_version": 100,
                                     "casino_rate": "20000;10000;10000;10000;10000;10000;10000;20000"})");
    const PackageInfo* starter = iap_->FindDefaultPackage(GameIAP::StarterPack);
    ASSERT_NE(starter, nullptr);
    EXPECT_EQ(starter->Price, 1.49);
    EXPECT_EQ(starter->DisplayPrice, "1.49 USD");
    EXPECT_EQ(iap_->FindDefaultPackage(GameIAP::RemoveAdsPack)->DisplayPrice, "2.49 USD");
    EXPECT_EQ(iap_->FindCurrentPackage(GameIAP::StarterPack)->DisplayPrice, "1.99 USD")
        << "the store's price stays";
    EXPECT_EQ(iap_->FindDefaultPackage("com.velmorin.nothing"), nullptr);
    EXPECT_FALSE(rc->PreBattleAdsFeature());
    EXPECT_EQ(rc->MaxTrialPerDay(), 4);
    EXPECT_EQ(rc->MinVersion(), 100);
    EXPECT_EQ(Chances(), (std::vector<int>{20000, 10000, 10000, 10000, 10000, 10000, 10000, 20000}));
}

TEST_F(RemoteApply, PackPricesThatAreNotFinitePositiveNumbersAreIgnored) {
    struct Case {
        const char* iapPrice;  // the "iap_price" value as the remote file has it
        double starter;        // the starter pack's default price after the fetch
    };
    // The values are raw JSON, so text carries its own quotes. Only the first three rows change
    // the price; the rest must leave the default of 1.99. "1e999" is too large for a double, and
    // "4,99" must not be cut to 4 at the comma.
    const Case cases[] = {
        {R"({"com.velmorin.starterpack": "3.25"})", 3.25},
        {R"({"com.velmorin.starterpack": " 3.5 "})", 3.5},
        {R"("{\"com.velmorin.starterpack\": 2.75}")", 2.75},  // the object as text
        {R"({"com.velmorin.starterpack": "NaN"})", 1.99},
        {R"({"com.velmorin.starterpack": "Infinity"})", 1.99},
        {R"({"com.velmorin.starterpack": "1e999"})", 1.99},
        {R"({"com.velmorin.starterpack": -1})", 1.99},
        {R"({"com.velmorin.starterpack": 0})", 1.99},
        {R"({"com.velmorin.starterpack": "4,99"})", 1.99},
        {R"({"com.velmorin.starterpack": "cheap"})", 1.99},
        {R"({"com.velmorin.starterpack": true})", 1.99},
        {R"({"com.velmorin.starterpack": {"price": 1}})", 1.99},
        {R"([1.5])", 1.99},
        {R"("not json")", 1.99},
        {R"(7)", 1.99},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.iapPrice);
        TearDown();
        SetUp();
        // Pastes the raw value into an object, so 7 becomes {"iap_price": 7}. The temporary string
        // lives until the call ends, which is enough because Prepare parses it at once.
        Fetch((std::string(R"({"iap_price": )") + c.iapPrice + "}").c_str());
        const PackageInfo* starter = iap_->FindDefaultPackage(GameIAP::StarterPack);
        ASSERT_NE(starter, nullptr);
        EXPECT_EQ(starter->Price, c.starter);
        // The label must follow the price: 3.25 has to appear in both, and a rejected value has to
        // leave both alone.
        EXPECT_EQ(starter->DisplayPrice, PackageInfo::PriceLabel(c.starter, "USD"));
    }
}

TEST_F(RemoteApply, WheelChancesNeedEightWholeNonNegativeChancesSummingTo100000) {
    const std::vector<int> def = DefaultChances();
    // Eight equal chances of 12500 make exactly 100000.
    const std::vector<int> even(8, 12500);
    struct Case {
        const char* rate;
        bool applied;
    };
    // Several rows add up to 100000 and fail for one other reason: nine parts, seven parts, or a
    // negative chance (-50000 + 150000). 12.5e3 equals 12500 but is not written as a whole number,
    // whereas spaces and a plus sign are accepted. The row of 2147483647s adds up to 15032385530,
    // more than a 32-bit sum can hold.
    const Case cases[] = {
        {"12500;12500;12500;12500;12500;12500;12500;12500", true},
        {" 12500; 12500;12500;12500;12500;12500;12500;+12500", true},
        {"12500;12500;12500;12500;12500;12500;12500;12501", false},    // sums to 100001
        {"12345", false},                                              // too short
        {"12500;12500;12500;12500;12500;12500;12500;12500;0", false},  // nine parts
        {"12500;12500;12500;12500;12500;12500;12500;12500;", false},   // an empty ninth
        {"25000;25000;25000;25000;0;0;0", false},                      // seven
        {"-50000;150000;0;0;0;0;0;0", false},                          // a negative chance
        {"12500;12500;12500;12500;12500;12500;12500;12.5e3", false},
        {"2147483647;2147483647;2147483647;2147483647;2147483647;2147483647;2147483647;1", false},
        {"99999999999;0;0;0;0;0;0;0", false},
        {"", false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.rate);
        // An applied row leaves its chances in the shared table, so the defaults must be restored
        // before the next one.
        TearDown();
        SetUp();
        Fetch((std::string(R"({"casino_rate": ")") + c.rate + "\"}").c_str());
        // A rejected text must change nothing: the whole table is compared, so a partly applied
        // one would fail.
        EXPECT_EQ(Chances(), c.applied ? even : def);
    }
}

TEST_F(RemoteApply, AnOlderInstalledVersionShowsTheUpdateNoticeOneSecondAfterTheMainMenu) {
    // Read from the build, so the cases stay one version above, equal or below whatever is
    // installed. Only a strictly higher minimum brings the notice.
    const int installed = Utility::GetVersionNumber();
    struct Case {
        const char* what;
        int minVersion;
        bool menuFirst;  // the main menu has shown before the fetch
        bool notice;
    };
    const Case cases[] = {
        {"one version newer, menu later", installed + 1, false, true},
        {"one version newer, menu first", installed + 1, true, true},
        {"the installed version", installed, false, false},
        {"an older one", installed - 1, true, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        TearDown();
        SetUp();
        Prepare(("{\"min_version\": " + std::to_string(c.minVersion) + "}").c_str());
        // Runs the menu for a second before the fetch ends. The notice's delay must then count
        // from the moment the values are applied and not from the menu's appearance.
        if (c.menuFirst) {
            CanvasManager::Push(GlobalInfo::UIMenuMain);
            Step(64);
        }
        Complete();
        if (!c.menuFirst) {
            Step(64);
            EXPECT_EQ(Notice(), nullptr) << "waits for the main menu";
            CanvasManager::Push(GlobalInfo::UIMenuMain);
        }
        // 58 frames at 64 a second are about 0.91 s, still too early. Ten more make 68 frames,
        // about 1.06 s, just past the delay.
        Step(58);  // 0.9 s
        EXPECT_EQ(Notice(), nullptr);
        Step(10);
        MessagePopup* notice = Notice();
        ASSERT_EQ(notice != nullptr, c.notice);
        // The rows without a notice are finished here; the checks below would dereference null.
        if (!notice) continue;
        EXPECT_EQ(notice->PopupTitleText->text(), "New Version");
        EXPECT_EQ(notice->ContentText->text(),
                  "There is newer version on the app store. You should update to get the newest features!");
        EXPECT_TRUE(notice->ButtonOk->gameObject()->activeSelf()) << "OK only";
        EXPECT_FALSE(notice->ButtonYes->gameObject()->activeSelf());
    }
}

}  // namespace
