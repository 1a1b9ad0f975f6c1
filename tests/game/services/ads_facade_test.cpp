// The ad facade: nothing requested before the save loads, interstitials refused without a
// callback when ads are removed or none is ready, rewarded videos answering once and counting
// earned views, the ready and view events with their locations, ad removal, and the "ads"
// section saved and reloaded.
#include <gtest/gtest.h>
#include <unistd.h>

#include <cmath>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "battle/flow/BattleServices.h"
#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/input/Input.h"
#include "engine/sdk/AdNetwork.h"
#include "engine/sdk/AdOverlay.h"
#include "engine/sdk/AdService.h"
#include "foundation/save/SaveGameManager.h"
#include "services/AdsManager.h"
#include "services/GameRemoteConfig.h"
#include "services/TrackingManager.h"
#include "support/WorldFixture.h"

using eng::sdk::AdKind;

namespace {
// A power of two, so adding up steps brings no rounding error and a wait of whole or half seconds
// ends exactly on a step: 0.5 s is 32 steps.
constexpr float kDt = 1.f / 64.f;

// One tracking event reduced to what the tests compare. The defaulted equality lets a whole list
// of events be checked with a single EXPECT_EQ, order included.
struct Sent {
    std::string name;
    std::string location;  // "" when the event has none
    bool operator==(const Sent&) const = default;
};
// GoogleTest finds this by argument-dependent lookup and uses it to print readable events when a
// comparison fails.
void PrintTo(const Sent& s, std::ostream* os) {
    *os << s.name << "(" << s.location << ")";
}

// Connects a facade to an in-process ad network with short load times, and records finished loads
// and sent tracking events for the tests to inspect.
class FacadeTest : public WorldTest {
protected:
    void SetUp() override {
        WorldTest::SetUp();
        eng::Input::ResetForTests();
        eng::sdk::AdNetworkOptions o;
        o.initDelay = 0;
        // Half a second per load: a video requested at 14 s is ready at 14.5 s.
        for (AdKind k : {AdKind::Banner, AdKind::Interstitial, AdKind::Rewarded}) o.For(k).loadSeconds = 0.5;
        network = std::make_shared<eng::sdk::AdNetwork>(o);
        // Must be installed before Facade() activates the ads object, so that the facade works
        // against this network.
        eng::sdk::InstallAdNetwork(network);
        for (AdKind k : {AdKind::Banner, AdKind::Interstitial, AdKind::Rewarded})
            loads[static_cast<int>(k)] = 0;
        // The counters use index 0 for banners, 1 for interstitials and 2 for rewarded videos.
        network->OnBannerLoaded.Add([this](const std::string&) { ++loads[0]; });
        network->OnInterstitialLoaded.Add([this](const std::string&) { ++loads[1]; });
        network->OnRewardedLoaded.Add([this](const std::string&) { ++loads[2]; });
        // The event is static and outlives the fixture, so the handler is registered with `this`
        // as owner and TearDown can remove it before the captured pointer dangles.
        TrackingManager::EventSent.Add(
            [this](const std::string& name, const TrackingParams& p) {
                std::string location;
                // A location that is absent or not a string leaves the field empty.
                for (auto& [k, v] : p)
                    if (k == "location" && std::holds_alternative<std::string>(v))
                        location = std::get<std::string>(v);
                sent.push_back({name, location});
            },
            this);
    }
    void TearDown() override {
        // Lifts the ad's time layer even when a test stopped at a failed assertion with game time
        // still held.
        eng::Time::ClearLayer(eng::TimeLayer::Interstitial);
        TrackingManager::EventSent.RemoveOwner(this);
        eng::sdk::InstallAdNetwork(nullptr);
        WorldTest::TearDown();
    }
    // The start scene's facade with the offline units, its save section loaded from `save`.
    GameAds* Facade(const std::string& save = "", bool load = true) {
        eng::GameObject* g = eng::GameObject::Create("GameAds");
        // The object stays inactive while the configuration is filled in, so activation sees the
        // finished values.
        g->SetActive(false);
        auto* f = g->AddComponent<GameAds>();
        f->_Config.SDKKey = "key";
        f->_Config.BannerAdUnitId = "banner";
        f->_Config.InterstitialAdUnitId = "inter";
        f->_Config.RewardedAdUnitId = "rewarded";
        f->_DefaultBannerPosition = BannerPosition::Bottom;
        g->SetActive(true);
        // With `load` false the section stays unread, and the caller decides when and from where
        // it arrives.
        if (load) f->SetData(save);
        return f;
    }
    // Rounds to whole steps: 13.9 s is 889.6 steps, so 890 run, which is 13.90625 s.
    static void Run(float seconds) { Step(static_cast<int>(std::lround(seconds / kDt)), kDt); }
    // Hands over the events recorded so far and empties the list, so each check sees only what was
    // sent since the previous one.
    std::vector<Sent> Take() { return std::exchange(sent, {}); }

    std::shared_ptr<eng::sdk::AdNetwork> network;
    int loads[3] = {};
    std::vector<Sent> sent;
};
}  // namespace

TEST_F(FacadeTest, SetUpMakesTheAdapterAndRequestsNothingBeforeTheSaveLoads) {
    GameAds* ads = Facade("", false);
    ASSERT_NE(ads->adapter(), nullptr);
    EXPECT_EQ(ads->adapter()->gameObject()->name(), "AdsAdapter");
    EXPECT_EQ(ads->adapter()->transform()->parent(), ads->transform());
    EXPECT_EQ(ads->adapter()->bannerPosition(), BannerPosition::Bottom);
    EXPECT_EQ(AdsManager::I(), ads);
    // More than twice the 14 s delay of the first video, so the missing loads can't be explained
    // by a delay still running.
    Run(30);
    EXPECT_EQ(loads[0] + loads[1] + loads[2], 0);
    EXPECT_FALSE(ads->IsRewardAvailable());

    ads->SetData("");
    // Ends just short of 14 s. The next second covers both the request at 14 s and its half-second
    // load.
    Run(13.9f);
    EXPECT_EQ(loads[2], 0);
    Run(1);
    EXPECT_EQ(loads[2], 1);  // the first video 14 s after the save loaded
    EXPECT_GE(loads[1], 1);
    EXPECT_TRUE(ads->IsRewardAvailable());
    EXPECT_TRUE(Take().empty());  // polling without a location reports nothing
}

struct InterstitialCase {
    const char* what;
    bool removed;
    // 5 s ends before an interstitial has loaded; 20 s leaves ample time for one.
    float loadFor;  // seconds of request loop before the show
    bool shown;
    std::vector<Sent> events;
};
void PrintTo(const InterstitialCase& c, std::ostream* os) {
    *os << c.what;
}

class FacadeInterstitial : public FacadeTest, public ::testing::WithParamInterface<InterstitialCase> {};

TEST_P(FacadeInterstitial, RefusedWithoutACallbackWhenRemovedOrNoneIsReady) {
    const InterstitialCase& c = GetParam();
    GameAds* ads = Facade(c.removed ? R"({"RemoveAds":true,"RewardAdsViewed":0})" : "");
    Run(c.loadFor);
    int ended = 0;
    // Drops whatever was sent while waiting, so the next list holds only the events of the show
    // itself.
    Take();
    EXPECT_EQ(ads->ShowInterstitial([&] { ++ended; }, "PreBattle"), c.shown);
    EXPECT_EQ(Take(), c.events);
    EXPECT_EQ(ended, 0);  // never inside the call
    // Time on screen before the close; in the refused cases it also proves that no callback
    // arrives late.
    Run(4);
    if (c.shown) {
        EXPECT_TRUE(network->UserClose());
        Step(2, kDt);
    }
    EXPECT_EQ(ended, c.shown ? 1 : 0);
}

// The READY event is sent when a show is asked for, even if nothing is loaded, while IMP needs an
// ad that is really shown. With ads removed neither is sent, although 20 s would have been enough
// to load one.
INSTANTIATE_TEST_SUITE_P(
    Cases, FacadeInterstitial,
    ::testing::Values(
        InterstitialCase{"ads removed", true, 20, false, {}},
        InterstitialCase{"none ready yet", false, 5, false, {{"ADS_INTERSTITIAL_READY", "PreBattle"}}},
        InterstitialCase{"one ready",
                         false,
                         20,
                         true,
                         {{"ADS_INTERSTITIAL_READY", "PreBattle"}, {"ADS_INTERSTITIAL_IMP", "PreBattle"}}}));

TEST_F(FacadeTest, RewardedVideoAnswersOnceAndCountsEarnedViews) {
    GameAds* ads = Facade();
    EXPECT_TRUE(ads->DataChanged());  // a fresh section is written at the next save
    // Clears the flag of the fresh section, so that later changes can come only from earned views.
    ads->SetDataChanged(false);
    bool noVideo = true;
    ads->ShowRewardVideo([&](bool) { noVideo = false; }, "Shop_Heroes");  // none ready: nothing
    Run(1);
    EXPECT_TRUE(noVideo);
    EXPECT_TRUE(Take().empty());
    // Brings the total to 16 s, past the first video's load at 14.5 s.
    Run(15);

    // The view counts are running totals over one facade: 1, 2, then still 2, because the video
    // closed after 3 s earns nothing.
    struct Case {
        const char* location;
        float watch;
        bool earned;
        int views;
    } cases[] = {
        {"Popup/AdsDiamondPopup", 10.5f, true, 1},
        {"Shop_Heroes", 10.5f, true, 2},
        {"Popup/BuyFighterPopup", 3, false, 2},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.location);
        // Asking with a location sends the READY event; the show below adds only IMP.
        ASSERT_TRUE(ads->IsRewardAvailable(c.location));
        std::vector<bool> answers;
        ads->ShowRewardVideo([&](bool earned) { answers.push_back(earned); }, c.location);
        EXPECT_EQ(Take(),
                  (std::vector<Sent>{{"ADS_REWARD_READY", c.location}, {"ADS_REWARD_IMP", c.location}}));
        Run(c.watch);
        ASSERT_TRUE(network->UserClose());
        Run(5);  // and the next video loads
        // Comparing the whole list catches a second answer as well as a wrong one.
        EXPECT_EQ(answers, std::vector<bool>{c.earned});
        EXPECT_EQ(ads->GetRewardAdsViewNumber(), c.views);
        // A video closed early leaves the section unchanged, so it asks for no save.
        EXPECT_EQ(ads->DataChanged(), c.earned);
        ads->SetDataChanged(false);
    }
}

TEST_F(FacadeTest, RemovingAdsStopsBannersAndInterstitialsButNotVideos) {
    GameAds* ads = Facade();
    ads->ShowBanner();
    Run(15);
    ASSERT_TRUE(network->BannerVisible("banner"));
    ads->SetDataChanged(false);

    ads->PurchaseRemoveAds();
    EXPECT_TRUE(ads->IsAdsRemoved());
    EXPECT_TRUE(ads->DataChanged());
    EXPECT_FALSE(ads->adapter()->requestLoopRunning(AdsType::Banner));
    EXPECT_FALSE(ads->adapter()->requestLoopRunning(AdsType::Interstitial));
    EXPECT_TRUE(ads->adapter()->requestLoopRunning(AdsType::RewardedVideo));
    EXPECT_TRUE(network->BannerVisible("banner"));  // stays until a screen hides it
    // The banner has to be hidden first: only then does the second ShowBanner prove that it is
    // ignored after the removal.
    ads->HideBanner();
    ads->ShowBanner();
    EXPECT_FALSE(network->BannerVisible("banner"));
    Take();
    EXPECT_FALSE(ads->ShowInterstitial([] {}, "PreBattle"));
    EXPECT_TRUE(Take().empty());
    EXPECT_TRUE(ads->IsRewardAvailable("Shop_Money"));
    EXPECT_EQ(Take(), (std::vector<Sent>{{"ADS_REWARD_READY", "Shop_Money"}}));
}

TEST_F(FacadeTest, SectionIsSavedAndReloaded) {
    // Only an empty section counts as changed. A negative count becomes 0, a flag of the wrong
    // type becomes false, and unreadable text gives the defaults, all without marking the section
    // for saving.
    struct Case {
        const char* text;
        const char* record;  // what the section writes after reading `text`
        bool changed;
    } cases[] = {
        {"", R"({"RemoveAds":false,"RewardAdsViewed":0})", true},
        {R"({"RemoveAds":true,"RewardAdsViewed":7})", R"({"RemoveAds":true,"RewardAdsViewed":7})", false},
        {R"({"RewardAdsViewed":-4,"RemoveAds":"yes"})", R"({"RemoveAds":false,"RewardAdsViewed":0})", false},
        {"not json", R"({"RemoveAds":false,"RewardAdsViewed":0})", false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        GameAds* ads = Facade(c.text);
        // Both sides are compared as text from ordered JSON, so the order of the keys is checked
        // too.
        EXPECT_EQ(ads->GetData().dump(), nlohmann::ordered_json::parse(c.record).dump());
        EXPECT_EQ(ads->DataChanged(), c.changed);
        eng::Destroy(ads->gameObject());
        Step();
    }

    // Through the save file: a removal and two earned views come back in a new run.
    auto folder = std::filesystem::temp_directory_path() / ("korvane_ads_" + std::to_string(::getpid()));
    // Clears leftovers of an earlier run that had the same process id.
    std::filesystem::remove_all(folder);
    std::filesystem::create_directories(folder);
    SaveGameManager saves;
    saves.SetSaveFolder(folder.string());
    // A fixed key source, so saving and loading work from the same key.
    saves.SetKeySource([] { return std::string("ads-test-device"); });
    GameAds* ads = Facade();
    saves.RegisterMandatoryData(AdsManager::SAVE_KEY, ads);
    Run(15);
    for (int i = 0; i < 2; ++i) {
        ASSERT_TRUE(ads->IsRewardAvailable());
        ads->ShowRewardVideo([](bool) {}, "Shop_Heroes");
        Run(10.5f);
        network->UserClose();
        Run(4);
    }
    ads->PurchaseRemoveAds();
    ASSERT_EQ(ads->GetRewardAdsViewNumber(), 2);
    saves.Save(true, false, true);
    EXPECT_FALSE(ads->DataChanged());
    // Unregistered before it is destroyed, so the save manager keeps no pointer to a dead facade.
    saves.Unregister(ads);
    eng::Destroy(ads->gameObject());
    Step();

    // Created without loading, so the values checked below can come only from the save file.
    GameAds* again = Facade("", false);
    saves.RegisterMandatoryData(AdsManager::SAVE_KEY, again);
    saves.Load(true, false);
    EXPECT_TRUE(again->IsAdsRemoved());
    EXPECT_EQ(again->GetRewardAdsViewNumber(), 2);
    EXPECT_FALSE(again->adapter()->requestLoopRunning(AdsType::Interstitial));
    saves.Unregister(again);
    std::filesystem::remove_all(folder);
}

// The battle's pre-battle interstitial through the facade: game time stands still from the show
// until the interstitial ends, whether the player closes it (the overlay counts down at time
// scale 0 and the back key closes it) or it fails to display.
class FacadePreBattle : public FacadeTest, public ::testing::WithParamInterface<bool> {};

TEST_P(FacadePreBattle, HoldsGameTimeUntilTheInterstitialEnds) {
    bool fails = GetParam();
    if (fails) {
        // Keeps the fixture's timings but makes the first interstitial fail to display. The
        // replacement is installed before the facade is created, and the load counters stay on the
        // old network.
        eng::sdk::AdNetworkOptions o = network->options();
        o.interstitial.displayFailScript = {true};
        network = std::make_shared<eng::sdk::AdNetwork>(o);
        eng::sdk::InstallAdNetwork(network);
    }
    GameAds* ads = Facade();
    ASSERT_EQ(AdsManager::I(), ads);
    GameRemoteConfigSingleton::I()->SetPreBattleAdsFeature(true);
    BattleAds& battle = BattleAds::I();
    ASSERT_TRUE(battle.PreBattleAdsFeature());
    Run(15);

    // As the battle does it: the ad's own time layer, lifted by the ad's end.
    bool shown =
        battle.ShowInterstitial([] { eng::Time::ClearLayer(eng::TimeLayer::Interstitial); }, "PreBattle");
    ASSERT_TRUE(shown);
    // Set after the show returns, which works because the end callback never runs inside the call.
    // If it did, the layer would be cleared first and then set with nothing left to lift it.
    eng::Time::SetLayer(eng::TimeLayer::Interstitial, 0);
    float gameTime = eng::Time::time();
    Step(2, kDt);
    if (fails) {
        // A failed display also runs the end callback, here within two frames, so the battle does
        // not stay frozen.
        EXPECT_EQ(eng::Time::timeScale(), 1);
        return;
    }
    ASSERT_NE(eng::sdk::CurrentAdOverlay(), nullptr);
    EXPECT_TRUE(eng::sdk::CurrentAdOverlay()->capturing());
    // Frames keep running while game time is held, which lets the overlay finish its countdown
    // before the back key is pressed.
    Run(3.5f);
    EXPECT_EQ(eng::Time::time(), gameTime);
    eng::Input::PushKey("escape", true);
    Step(2, kDt);
    EXPECT_FALSE(network->Showing());
    EXPECT_EQ(eng::Time::timeScale(), 1);
    EXPECT_FALSE(eng::Input::GetKey("escape"));  // the back key that closed the ad goes no further
}

// False closes the ad with the back key; true makes the display fail.
INSTANTIATE_TEST_SUITE_P(ClosedOrFailed, FacadePreBattle, ::testing::Values(false, true));
