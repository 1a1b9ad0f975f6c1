// The mediation adapter over the offline network: its set-up and unit ids, retries after no
// fill, the rewarded video's answer (once, false when closed early) and its reward insurance,
// failed displays, banner positions and showing, and callbacks that start the next ad.
#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/input/Input.h"
#include "engine/sdk/AdNetwork.h"
#include "engine/sdk/AdService.h"
#include "services/AppLovinAdapter.h"
#include "services/TrackingManager.h"
#include "support/WorldFixture.h"

using eng::sdk::AdBannerPosition;
using eng::sdk::AdNetwork;
using eng::sdk::AdNetworkOptions;

namespace {
constexpr float kDt = 1.f / 64.f;

std::shared_ptr<const AppLovinAdapterConfig> Config(std::string banner = "banner",
                                                    std::string inter = "inter",
                                                    std::string rewarded = "rewarded") {
    auto c = std::make_shared<AppLovinAdapterConfig>();
    c->SDKKey = "key";
    c->BannerAdUnitId = std::move(banner);
    c->InterstitialAdUnitId = std::move(inter);
    c->RewardedAdUnitId = std::move(rewarded);
    return c;
}

class AdapterTest : public WorldTest {
protected:
    void SetUp() override {
        WorldTest::SetUp();
        eng::Input::ResetForTests();
        options.initDelay = 0;
        for (auto k : {eng::sdk::AdKind::Banner, eng::sdk::AdKind::Interstitial, eng::sdk::AdKind::Rewarded})
            options.For(k).loadSeconds = 0.5;
        TrackingManager::EventSent.Add(
            [this](const std::string& name, const TrackingParams&) { events.push_back(name); }, this);
    }
    void TearDown() override {
        TrackingManager::EventSent.RemoveOwner(this);
        eng::sdk::InstallAdNetwork(nullptr);
        eng::Time::ClearLayer(eng::TimeLayer::Interstitial);
        WorldTest::TearDown();
    }
    // A network made from `options`, and an adapter over it with `config`.
    AppLovinAdapter* Make(std::shared_ptr<const AppLovinAdapterConfig> config = Config()) {
        network = std::make_shared<AdNetwork>(options);
        eng::sdk::InstallAdNetwork(network);
        adapter = eng::GameObject::Create("AdsAdapter")->AddComponent<AppLovinAdapter>();
        adapter->Init({config});
        Step();
        return adapter;
    }
    // Requests through the loops until an ad of each full-screen kind is ready.
    void Loaded() {
        adapter->StartAdsThread({false, true, true});
        Run(15);
        ASSERT_TRUE(adapter->IsInterstitialAvailable());
        ASSERT_TRUE(adapter->IsRewardedVideoAvailable());
    }
    static void Run(float seconds) { Step(static_cast<int>(std::lround(seconds / kDt)), kDt); }

    AdNetworkOptions options;
    std::shared_ptr<AdNetwork> network;
    AppLovinAdapter* adapter = nullptr;
    std::vector<std::string> events;
};
}  // namespace

TEST_F(AdapterTest, InitTakesTheUnitsAndStartsTheNetwork) {
    auto* bare = eng::GameObject::Create("Bare")->AddComponent<AppLovinAdapter>();
    EXPECT_EQ(bare->bannerAdUnitId(), "<YOUR_BANNER_AD_UNIT_ID>");
    EXPECT_EQ(bare->interstitialAdUnitId(), "<YOUR_INTERSTITIAL_AD_UNIT_ID>");
    EXPECT_EQ(bare->rewardedAdUnitId(), "<YOUR_REWARDED_AD_UNIT_ID>");
    bare->Init({});  // no configuration: nothing is taken, started or requested
    bare->Init({std::string("not a configuration")});
    bare->StartAdsThread({true, true, true});
    EXPECT_FALSE(bare->requestLoopRunning(AdsType::Banner));
    EXPECT_EQ(bare->rewardedAdUnitId(), "<YOUR_REWARDED_AD_UNIT_ID>");

    Make(Config("", "inter", "rewarded"));
    EXPECT_TRUE(adapter->inited());
    EXPECT_TRUE(network->IsInitialized());
    EXPECT_EQ(adapter->interstitialAdUnitId(), "inter");
    adapter->StartAdsThread({true, true, true});
    EXPECT_FALSE(adapter->requestLoopRunning(AdsType::Banner));  // no banner unit: no banners
    EXPECT_TRUE(adapter->requestLoopRunning(AdsType::Interstitial));
    adapter->ShowAdsBanner();
    EXPECT_FALSE(adapter->bannerShowing());
    Run(11);
    EXPECT_EQ(adapter->bannerLoadState(), AdsLoadState::Idle);
}

TEST_F(AdapterTest, NoFillIsRetriedUntilAVideoLoads) {
    options.rewarded.fillScript = {false, false, true};
    Make();
    std::vector<float> failures;
    network->OnRewardedLoadFailed.Add(
        [&](const std::string&, int) { failures.push_back(eng::Time::time()); });
    adapter->StartAdsThread({false, false, true});
    Run(14.25f);
    EXPECT_EQ(adapter->RewardedVideoLoadState(), AdsLoadState::Downloading);
    Run(7);
    ASSERT_EQ(failures.size(), 2u);
    // Requests at 14, 17 and 20 s: each load takes 0.5 s, its cooldown 3 s.
    EXPECT_NEAR(failures[0], 14.5f + kDt, 2 * kDt);
    EXPECT_NEAR(failures[1], 17.5f + kDt, 2 * kDt);
    EXPECT_EQ(adapter->RewardedVideoLoadState(), AdsLoadState::Loaded);
    EXPECT_TRUE(adapter->IsRewardedVideoAvailable());
}

TEST_F(AdapterTest, RewardedVideoAnswersOnceAndFalseWhenClosedEarly) {
    struct Case {
        const char* what;
        float watch;  // seconds on screen before the player closes it
        bool earned;
    } cases[] = {
        {"closed early", 5, false},
        {"watched to the end", 10.5f, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        Make();
        Loaded();
        std::vector<bool> answers;
        ASSERT_TRUE(adapter->ShowAdsReward([&](bool earned) { answers.push_back(earned); }));
        EXPECT_TRUE(adapter->rewardedVideoShowing());
        Run(c.watch);
        EXPECT_TRUE(answers.empty());
        ASSERT_TRUE(network->UserClose());
        Step(2, kDt);
        EXPECT_EQ(answers, std::vector<bool>{c.earned});
        EXPECT_FALSE(adapter->rewardedVideoShowing());
        EXPECT_FALSE(adapter->haveRewarded());
        EXPECT_EQ(adapter->RewardedVideoLoadState(), AdsLoadState::Idle);
        // A second close without a new show calls nothing.
        network->OnRewardedHidden.Invoke("rewarded");
        EXPECT_EQ(answers.size(), 1u);
    }
}

TEST_F(AdapterTest, RewardInsuranceCountsFixedStepsAlsoAtTimeScaleZero) {
    options.videoSeconds = 600;  // the network never reports the reward in time
    Make();
    Loaded();
    eng::Time::SetLayer(eng::TimeLayer::Interstitial, 0);
    std::vector<bool> answers;
    ASSERT_TRUE(adapter->ShowAdsReward([&](bool earned) { answers.push_back(earned); }));
    int frames =
        static_cast<int>(std::lround(AppLovinAdapter::kRewardInsuranceSeconds / eng::Time::fixedDeltaTime()));
    Step(frames - 2, 0.1f);  // frame length does not count, only frames
    EXPECT_FALSE(adapter->haveRewarded());
    Step(2, 0.1f);
    EXPECT_TRUE(adapter->haveRewarded());
    network->UserClose();
    Step(1, 0.1f);
    EXPECT_EQ(answers, std::vector<bool>{true});
}

TEST_F(AdapterTest, FailedDisplaysEndTheShowLikeAClose) {
    options.interstitial.displayFailScript = {true};
    options.rewarded.displayFailScript = {true};
    Make();
    Loaded();
    int ended = 0;
    std::vector<bool> answers;
    ASSERT_TRUE(adapter->ShowAdsInterstitial([&] { ++ended; }));
    ASSERT_TRUE(adapter->ShowAdsReward([&](bool earned) { answers.push_back(earned); }));
    Step(2, kDt);
    EXPECT_EQ(ended, 1);
    EXPECT_EQ(answers, std::vector<bool>{false});
    EXPECT_EQ(adapter->InterstitialLoadState(), AdsLoadState::Error);
    EXPECT_EQ(adapter->RewardedVideoLoadState(), AdsLoadState::Error);
    EXPECT_FALSE(adapter->interstitialShowing());
    EXPECT_FALSE(adapter->rewardedVideoShowing());
    // Nothing ready: nothing shows and nothing is stored.
    EXPECT_FALSE(adapter->ShowAdsInterstitial([&] { ++ended; }));
    Run(2);
    EXPECT_EQ(ended, 1);
}

TEST_F(AdapterTest, ACallbackThatShowsTheNextAdKeepsIt) {
    Make();
    Loaded();
    int second = 0;
    bool shownAgain = false;
    ASSERT_TRUE(adapter->ShowAdsInterstitial([&] {
        // Loaded meanwhile by the loop; the next show's callback must survive this one's end.
        shownAgain = adapter->ShowAdsInterstitial([&] { ++second; });
    }));
    Run(4);
    ASSERT_TRUE(network->UserClose());
    Step(2, kDt);
    ASSERT_TRUE(shownAgain);
    EXPECT_TRUE(adapter->interstitialShowing());
    Run(4);
    ASSERT_TRUE(network->UserClose());
    Step(2, kDt);
    EXPECT_EQ(second, 1);
}

TEST_F(AdapterTest, BannerPositionsAndShowing) {
    struct Case {
        BannerPosition position;
        AdBannerPosition placed;
    } cases[] = {
        {BannerPosition::Top, AdBannerPosition::TopCenter},
        {BannerPosition::Bottom, AdBannerPosition::BottomCenter},
        {BannerPosition::TopLeft, AdBannerPosition::TopLeft},
        {BannerPosition::TopRight, AdBannerPosition::TopRight},
        {BannerPosition::BottomLeft, AdBannerPosition::BottomLeft},
        {BannerPosition::BottomRight, AdBannerPosition::BottomRight},
        {BannerPosition::Center, AdBannerPosition::BottomCenter},
        {static_cast<BannerPosition>(42), AdBannerPosition::BottomCenter},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(static_cast<int>(c.position));
        Make();
        adapter->SetBannerPosition(c.position);  // hidden: only stored for the next banner
        EXPECT_EQ(adapter->bannerPosition(), c.position);
        EXPECT_FALSE(network->BannerPosition("banner"));
        EXPECT_TRUE(adapter->RequestBannerAds());
        EXPECT_FALSE(adapter->RequestBannerAds());  // one load at a time
        EXPECT_EQ(network->BannerPosition("banner"), c.placed);
    }

    // Asked for while still loading, the banner appears once it loads.
    Make();
    adapter->ShowAdsBanner();
    EXPECT_EQ(adapter->bannerLoadState(), AdsLoadState::Downloading);
    EXPECT_TRUE(adapter->bannerShowing());
    EXPECT_FALSE(network->BannerVisible("banner"));
    Run(1);
    EXPECT_TRUE(network->BannerVisible("banner"));
    EXPECT_EQ(network->BannerPosition("banner"), AdBannerPosition::BottomCenter);

    // Moving a showing banner makes it again at its new place, and it appears there.
    adapter->SetBannerPosition(BannerPosition::Top);
    EXPECT_EQ(adapter->bannerLoadState(), AdsLoadState::Downloading);
    EXPECT_EQ(network->BannerPosition("banner"), AdBannerPosition::TopCenter);
    Run(1);
    EXPECT_TRUE(network->BannerVisible("banner"));
    adapter->HideAdsBanner();
    EXPECT_FALSE(network->BannerVisible("banner"));
    adapter->ShowAdsBanner();  // loaded: shown at once
    EXPECT_TRUE(network->BannerVisible("banner"));

    network->UserClick(eng::sdk::AdKind::Banner);
    Step();
    EXPECT_EQ(events, std::vector<std::string>{"ADS_BANNER_CLICK"});
}

TEST_F(AdapterTest, RewardedClicksReachAnalytics) {
    Make();
    Loaded();
    ASSERT_TRUE(adapter->ShowAdsReward([](bool) {}));
    Step();
    network->UserClick(eng::sdk::AdKind::Rewarded);
    network->UserClick(eng::sdk::AdKind::Interstitial);  // no interstitial on screen, and no such event
    Step();
    EXPECT_EQ(events, std::vector<std::string>{"ADS_REWARD_CLICK"});
}
