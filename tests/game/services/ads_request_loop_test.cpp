// The adapter base's request loop against a scripted adapter, headless: first request times per
// kind, the banner's cadence, the interstitial's retry timing after no fill, slow loads and
// requests that start nothing, waiting while an ad is ready or on screen, the network's start,
// time scale 0, and turning kinds on and off.
#include <gtest/gtest.h>

#include <cmath>
#include <deque>
#include <string>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "services/BaseAdsAdapter.h"
#include "support/WorldFixture.h"

namespace {
constexpr float kDt = 1.f / 64.f;  // exact in binary, so waits end on whole seconds

// One load: how long it takes and whether it fills.
struct Load {
    float seconds = 0;
    bool fills = false;
};

// Requests start scripted loads; readiness and load states follow the contract of an adapter.
class ScriptedAdapter : public BaseAdsAdapter {
public:
    std::vector<std::pair<AdsType, float>> requests;
    std::deque<Load> loads;  // interstitial and rewarded, in request order; empty: no fill at once
    bool requestStartsNothing = false;
    bool ready[kAdsTypeCount] = {};

    void Configure() { mConfig = &config_; }
    void SetInited() { mInited = true; }
    void SetShowing(AdsType t, bool on) {
        (t == AdsType::Interstitial ? mInterstitialShowing : mRewardedVideoShowing) = on;
    }
    std::vector<float> TimesOf(AdsType t) const {
        std::vector<float> out;
        for (auto& [type, at] : requests)
            if (type == t) out.push_back(at);
        return out;
    }

    bool RequestBannerAds() override { return Request(AdsType::Banner); }
    bool RequestInterstitialAds() override { return Request(AdsType::Interstitial); }
    bool RequestRewardAds() override { return Request(AdsType::RewardedVideo); }
    bool IsInterstitialAvailable() override { return Ready(AdsType::Interstitial); }
    bool IsRewardedVideoAvailable() override { return Ready(AdsType::RewardedVideo); }
    AdsLoadState InterstitialLoadState() override { return State(AdsType::Interstitial); }
    AdsLoadState RewardedVideoLoadState() override { return State(AdsType::RewardedVideo); }

private:
    bool Request(AdsType t) {
        requests.emplace_back(t, eng::Time::time());
        if (t == AdsType::Banner || requestStartsNothing) return false;
        Load l = loads.empty() ? Load{} : loads.front();
        if (!loads.empty()) loads.pop_front();
        size_t i = static_cast<size_t>(t);
        state_[i] = AdsLoadState::Downloading;
        doneAt_[i] = eng::Time::timeExact() + l.seconds;
        fills_[i] = l.fills;
        return true;
    }
    AdsLoadState State(AdsType t) {
        size_t i = static_cast<size_t>(t);
        if (state_[i] == AdsLoadState::Downloading && eng::Time::timeExact() >= doneAt_[i] - 1e-9) {
            state_[i] = fills_[i] ? AdsLoadState::Loaded : AdsLoadState::Error;
            ready[i] = fills_[i];
        }
        return state_[i];
    }
    bool Ready(AdsType t) {
        State(t);
        return ready[static_cast<size_t>(t)];
    }
    BaseAdapterConfig config_;
    AdsLoadState state_[kAdsTypeCount] = {};
    double doneAt_[kAdsTypeCount] = {};
    bool fills_[kAdsTypeCount] = {};
};

class RequestLoopTest : public WorldTest {
protected:
    void SetUp() override {
        WorldTest::SetUp();
        adapter = eng::GameObject::Create("AdsAdapter")->AddComponent<ScriptedAdapter>();
        adapter->Configure();
        adapter->SetInited();
    }
    static void Run(float seconds) { Step(static_cast<int>(std::lround(seconds / kDt)), kDt); }
    static void ExpectTimes(const std::vector<float>& got, const std::vector<float>& want) {
        ASSERT_EQ(got.size(), want.size()) << ::testing::PrintToString(got);
        for (size_t i = 0; i < want.size(); ++i) EXPECT_NEAR(got[i], want[i], kDt) << "request " << i;
    }
    ScriptedAdapter* adapter = nullptr;
};
}  // namespace

TEST_F(RequestLoopTest, FirstRequestsComeAfterTheFirstDelayOfEachKind) {
    adapter->ready[2] = true;  // a ready video is not asked for again
    float start = eng::Time::time();
    adapter->StartAdsThread({true, true, true});
    Run(29.9f);
    std::vector<float> banner = adapter->TimesOf(AdsType::Banner);
    for (float& t : banner) t -= start;
    ExpectTimes(banner, {10, 18, 23, 28});
    ASSERT_FALSE(adapter->TimesOf(AdsType::Interstitial).empty());
    EXPECT_NEAR(adapter->TimesOf(AdsType::Interstitial)[0] - start, 12, kDt);
    EXPECT_TRUE(adapter->TimesOf(AdsType::RewardedVideo).empty());
    adapter->ready[2] = false;  // it went on screen: the next one is asked for within a second
    Run(1);
    ASSERT_EQ(adapter->TimesOf(AdsType::RewardedVideo).size(), 1u);
    EXPECT_LE(adapter->TimesOf(AdsType::RewardedVideo)[0] - start, 31 + kDt);

    adapter->requests.clear();
    adapter->StartAdsThread({false, false, false});
    float again = eng::Time::time();
    adapter->StartAdsThread({false, false, true});  // a fresh loop waits its first delay again
    Run(13.9f);
    EXPECT_TRUE(adapter->requests.empty());
    Run(0.2f);
    ASSERT_EQ(adapter->TimesOf(AdsType::RewardedVideo).size(), 1u);
    EXPECT_NEAR(adapter->TimesOf(AdsType::RewardedVideo)[0] - again, 14, kDt);
}

TEST_F(RequestLoopTest, RetryTimingFollowsTheCooldown) {
    struct Case {
        const char* what;
        std::deque<Load> loads;
        bool startsNothing;
        std::vector<float> times;  // interstitial requests in the first 24 s
    } cases[] = {
        {"no fill at once", {}, false, {12, 15, 18, 21, 24}},
        {"no fill after 1.5 s",
         {{1.5f, false}, {1.5f, false}, {1.5f, false}, {1.5f, false}},
         false,
         {12, 15, 18, 21, 24}},
        {"no fill after 4 s (no extra wait)", {{4, false}, {4, false}, {4, false}}, false, {12, 17, 22}},
        {"a request that starts nothing", {}, true, {12, 13, 14, 15, 16, 17, 18, 19, 20, 21, 22, 23, 24}},
        {"a fill, kept ready", {{2, true}}, false, {12}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        SetUp();  // a fresh world and clock
        adapter->loads = c.loads;
        adapter->requestStartsNothing = c.startsNothing;
        adapter->StartAdsThread({false, true, false});
        Run(24.1f);
        ExpectTimes(adapter->TimesOf(AdsType::Interstitial), c.times);
    }
}

TEST_F(RequestLoopTest, WaitsWhileOnScreenAndForTheNetwork) {
    // The network is not ready yet, and a pass that starts while an interstitial is on screen
    // waits until it leaves.
    adapter = eng::GameObject::Create("Waiting")->AddComponent<ScriptedAdapter>();
    adapter->Configure();
    adapter->SetShowing(AdsType::Interstitial, true);
    adapter->StartAdsThread({true, true, false});
    Run(20);
    EXPECT_TRUE(adapter->requests.empty());
    adapter->SetInited();
    Run(0.5f);
    ExpectTimes(adapter->TimesOf(AdsType::Banner), {20 + kDt});
    EXPECT_TRUE(adapter->TimesOf(AdsType::Interstitial).empty());
    Run(3);
    EXPECT_TRUE(adapter->TimesOf(AdsType::Interstitial).empty());
    adapter->SetShowing(AdsType::Interstitial, false);
    Run(1);
    EXPECT_EQ(adapter->TimesOf(AdsType::Interstitial).size(), 1u);
}

TEST_F(RequestLoopTest, StandsStillAtTimeScaleZeroAndKeepsOneLoopPerKind) {
    eng::Time::SetLayer(eng::TimeLayer::Pause, 0);
    adapter->StartAdsThread({true, false, false});
    adapter->StartAdsThread({true, false, false});  // unchanged: still one loop
    Run(30);
    EXPECT_TRUE(adapter->requests.empty());
    eng::Time::ClearLayer(eng::TimeLayer::Pause);
    Run(19);
    ExpectTimes(adapter->TimesOf(AdsType::Banner), {10, 18});  // game time: the pause did not count

    // Without a configuration nothing starts.
    auto* bare = eng::GameObject::Create("Bare")->AddComponent<ScriptedAdapter>();
    bare->SetInited();
    bare->StartAdsThread({true, true, true});
    EXPECT_FALSE(bare->requestLoopRunning(AdsType::Banner));
    EXPECT_FALSE(bare->adsEnabled(AdsType::Banner));
    Run(20);
    EXPECT_TRUE(bare->requests.empty());
}
