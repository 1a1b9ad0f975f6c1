// The offline ad network: callbacks only from Tick, fills by script then rate, banners hidden
// until shown, one full-screen ad at a time with its countdown or reward, unattended closes.
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <string>
#include <utility>
#include <vector>

#include "engine/sdk/AdNetwork.h"

using namespace eng::sdk;

namespace {
// Every callback of a network as "name unit[ code]", in delivery order.
struct Recorder {
    std::vector<std::string> log;
    // The handlers keep this Recorder's address, so it must stay where it was built and outlive
    // the last Tick that delivers a callback. The tests declare it after the network and before
    // the calls they record.
    explicit Recorder(AdNetwork& n) {
        auto one = [this](const char* name) {
            return [this, name](const std::string& unit) { log.push_back(std::string(name) + " " + unit); };
        };
        // For callbacks that carry an error code: a load of unit "r" failing with 204 is logged as
        // "RewardedLoadFailed r 204".
        auto two = [this](const char* name) {
            return [this, name](const std::string& unit, int code) {
                log.push_back(std::string(name) + " " + unit + " " + std::to_string(code));
            };
        };
        n.OnBannerLoaded.Add(one("BannerLoaded"));
        n.OnBannerLoadFailed.Add(two("BannerLoadFailed"));
        n.OnBannerClicked.Add(one("BannerClicked"));
        n.OnInterstitialLoaded.Add(one("InterstitialLoaded"));
        n.OnInterstitialLoadFailed.Add(two("InterstitialLoadFailed"));
        n.OnInterstitialDisplayFailed.Add(two("InterstitialDisplayFailed"));
        n.OnInterstitialHidden.Add(one("InterstitialHidden"));
        n.OnRewardedLoaded.Add(one("RewardedLoaded"));
        n.OnRewardedLoadFailed.Add(two("RewardedLoadFailed"));
        n.OnRewardedDisplayFailed.Add(two("RewardedDisplayFailed"));
        n.OnRewardedDisplayed.Add(one("RewardedDisplayed"));
        n.OnRewardedClicked.Add(one("RewardedClicked"));
        n.OnRewardedHidden.Add(one("RewardedHidden"));
        n.OnRewardedRewardReceived.Add(one("RewardReceived"));
        n.OnSdkInitialized.Add([this] { log.push_back("SdkInitialized"); });
    }
    // Empties the log as it returns it, so each check sees only what arrived since the previous
    // Take. A Take whose result is dropped clears set-up callbacks out of the way.
    std::vector<std::string> Take() { return std::exchange(log, {}); }
};

using Log = std::vector<std::string>;

// Start-up needs just one Tick, even Tick(0), and a load one second. All other options keep their
// defaults, and the tests lean on two of them: the 3 s interstitial countdown and the 10 s
// rewarded video.
AdNetworkOptions Quick() {
    AdNetworkOptions o;
    o.initDelay = 0;
    for (AdKind k : {AdKind::Banner, AdKind::Interstitial, AdKind::Rewarded}) o.For(k).loadSeconds = 1;
    return o;
}

// Runs `seconds` of ticks of 0.1 s.
void Advance(AdNetwork& n, double seconds) {
    // Adding 0.5 rounds to the nearest tick instead of cutting off: 2.9 s gives 29.5 and so 29
    // ticks, and 0 s gives none at all.
    for (int i = 0; i < static_cast<int>(seconds * 10 + 0.5); ++i) n.Tick(0.1);
}

// A started network with a ready ad of `kind` on unit "u".
void Ready(AdNetwork& n, AdKind kind) {
    // Even with no start-up delay the network counts as started only after a Tick, so the load is
    // asked for after Tick(0).
    n.Initialize();
    n.Tick(0);
    // Anything but Interstitial loads a rewarded ad, so Banner is not a valid argument here.
    if (kind == AdKind::Interstitial)
        n.LoadInterstitial("u");
    else
        n.LoadRewardedAd("u");
    // One second matches the load time set by Quick(). With a longer loadSeconds the ad would not
    // be ready on return.
    Advance(n, 1);
}
}  // namespace

TEST(AdNetwork, CallbacksComeOnlyFromTickAfterTheirDelays) {
    AdNetworkOptions o = Quick();
    // The delay is crossed in two ticks, 0.4 and then 0.1, to see the network both just before and
    // just at its start.
    o.initDelay = 0.5;
    AdNetwork n(o);
    Recorder r(n);
    n.SetSdkKey("secret");
    n.Initialize();
    EXPECT_EQ(r.Take(), Log{});
    n.Tick(0.4);
    EXPECT_FALSE(n.IsInitialized());
    n.Tick(0.1);
    EXPECT_EQ(r.Take(), Log{"SdkInitialized"});
    n.Initialize();  // already started: said again, from the next Tick
    EXPECT_EQ(r.Take(), Log{});
    n.Tick(0);
    EXPECT_EQ(r.Take(), Log{"SdkInitialized"});

    n.LoadInterstitial("i");
    n.LoadInterstitial("i");  // already loading: nothing more
    EXPECT_EQ(r.Take(), Log{});
    // Nine ticks leave the one-second load a tick short, and the tenth ends it. The single
    // "InterstitialLoaded i" then shows that the second request started no load of its own.
    Advance(n, 0.9);
    EXPECT_FALSE(n.IsInterstitialReady("i"));
    n.Tick(0.1);
    EXPECT_TRUE(n.IsInterstitialReady("i"));
    EXPECT_EQ(r.Take(), Log{"InterstitialLoaded i"});

    n.ShowInterstitial("i");
    n.Tick(0);  // the interstitial has no "displayed" callback
    EXPECT_EQ(r.Take(), Log{});
    ASSERT_TRUE(n.Showing());
    // A callback that calls back into the network waits for the next Tick.
    n.OnInterstitialHidden.Add([&](const std::string&) {
        // Both calls run inside the Tick that delivers the hidden callback. The load needs a
        // second more and so stays silent to the end of the test, while showing a unit that was
        // never loaded fails and is reported one Tick later.
        n.LoadRewardedAd("r");
        n.ShowRewardedAd("none");
    });
    // The default countdown is 3 s, and before it ends UserClose would return false.
    Advance(n, 3);
    ASSERT_TRUE(n.UserClose());
    // UserClose takes the ad off the screen at once but only queues its callback.
    EXPECT_EQ(r.Take(), Log{});
    n.Tick(0);
    EXPECT_EQ(r.Take(), Log{"InterstitialHidden i"});
    n.Tick(0);
    EXPECT_EQ(r.Take(), Log{"RewardedDisplayFailed none " + std::to_string(kAdErrorNotReady)});
}

TEST(AdNetwork, InitialisationThatNeverEndsFailsEveryLoad) {
    AdNetworkOptions o = Quick();
    // The start-up never finishes however long the network ticks, so the five seconds below pass
    // without "SdkInitialized".
    o.initNever = true;
    AdNetwork n(o);
    Recorder r(n);
    n.Initialize();
    Advance(n, 5);
    n.LoadRewardedAd("r");
    n.CreateBanner("b", AdBannerPosition::BottomCenter);
    EXPECT_EQ(r.Take(), Log{});
    // The failures need no load time: a Tick of zero seconds delivers both, in the order the loads
    // were asked for.
    n.Tick(0);
    // The parentheses around a Log with several entries keep the macro from splitting it at the
    // commas.
    EXPECT_EQ(r.Take(), (Log{"RewardedLoadFailed r -1", "BannerLoadFailed b -1"}));
    EXPECT_FALSE(n.IsInitialized());
}

TEST(AdNetwork, LoadsFillByTheScriptThenByTheRate) {
    struct Case {
        const char* what;
        std::vector<bool> script;
        double rate;
        // The script is used up first, one entry per load, and then the rate decides. In the third
        // case {false, true, false} covers three loads and the fourth fills because the rate is 1.
        std::vector<bool> fills;  // per load, in order
    } cases[] = {
        {"always", {}, 1, {true, true, true}},
        {"never", {}, 0, {false, false, false}},
        {"script first, then the rate", {false, true, false}, 1, {false, true, false, true}},
        {"script, then never", {true}, 0, {true, false}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        AdNetworkOptions o = Quick();
        o.rewarded.fillScript = c.script;
        o.rewarded.fillRate = c.rate;
        AdNetwork n(o);
        Recorder r(n);
        n.Initialize();
        n.Tick(0);
        // Drops "SdkInitialized", so the loop compares load results only.
        r.Take();
        for (bool fill : c.fills) {
            n.LoadRewardedAd("r");
            Advance(n, 1);
            EXPECT_EQ(n.IsRewardedAdReady("r"), fill);
            EXPECT_EQ(r.Take(), Log{fill ? "RewardedLoaded r" : "RewardedLoadFailed r 204"});
            if (fill) {  // use it up, so the next load starts
                // A rewarded ad may be closed as soon as it opens, so no time has to pass. The
                // Tick delivers the callbacks of the show and the close, and Take throws them
                // away.
                n.ShowRewardedAd("r");
                n.UserClose();
                n.Tick(0);
                r.Take();
            }
        }
    }
}

TEST(AdNetwork, FillRateDrawsFromItsOwnSeed) {
    // Each call builds its own network, so the sequence it returns depends on the seed alone and
    // not on draws made by an earlier call.
    auto fills = [](uint64_t seed) {
        AdNetworkOptions o = Quick();
        o.seed = seed;
        o.interstitial.fillRate = 0.5;
        AdNetwork n(o);
        n.Initialize();
        n.Tick(0);
        std::vector<bool> out;
        for (int i = 0; i < 40; ++i) {
            n.LoadInterstitial("i");
            Advance(n, 1);
            out.push_back(n.IsInterstitialReady("i"));
            if (out.back()) {
                n.ShowInterstitial("i");
                // One 3 s tick passes the whole countdown. Without it UserClose would be refused,
                // and the next show would find the screen busy.
                n.Tick(3);
                n.UserClose();
            }
        }
        return out;
    };
    std::vector<bool> a = fills(7);
    // The same seed must repeat all 40 results in the same order.
    EXPECT_EQ(a, fills(7));
    // A rate of 0.5 has to give both outcomes within the 40 loads. Without these two checks a
    // network that always fills, or never does, would pass the comparison above.
    EXPECT_NE(std::count(a.begin(), a.end(), true), 0);
    EXPECT_NE(std::count(a.begin(), a.end(), false), 0);
}

TEST(AdNetwork, BannersStayHiddenUntilShownAfterTheyLoad) {
    AdNetworkOptions o = Quick();
    // One entry per CreateBanner: the first banner loads, and the one that replaces it further
    // down gets no fill.
    o.banner.fillScript = {true, false};
    AdNetwork n(o);
    Recorder r(n);
    n.Initialize();
    n.Tick(0);
    r.Take();
    n.CreateBanner("b", AdBannerPosition::TopCenter);
    n.ShowBanner("b");  // still loading: nothing to show
    Advance(n, 1);
    EXPECT_EQ(r.Take(), Log{"BannerLoaded b"});
    // The early ShowBanner is not remembered. Once loaded, the banner still waits for a new call.
    EXPECT_FALSE(n.BannerVisible("b"));
    EXPECT_FALSE(n.VisibleBanner());
    n.ShowBanner("b");
    ASSERT_TRUE(n.VisibleBanner());
    EXPECT_EQ(n.VisibleBanner()->position, AdBannerPosition::TopCenter);

    // A click names a kind of ad and not a unit, so it goes to the banner that is on screen.
    n.UserClick(AdKind::Banner);
    n.Tick(0);
    EXPECT_EQ(r.Take(), Log{"BannerClicked b"});
    n.HideBanner("b");
    EXPECT_FALSE(n.BannerVisible("b"));
    n.UserClick(AdKind::Banner);  // nothing on screen to click
    n.Tick(0);
    EXPECT_EQ(r.Take(), Log{});

    // Creating the unit again replaces it: hidden, loading at its new place; a failed banner
    // never shows.
    n.ShowBanner("b");
    // The old banner is visible at this moment, so the check below proves that replacing it takes
    // it off the screen at once.
    n.CreateBanner("b", AdBannerPosition::BottomLeft);
    EXPECT_FALSE(n.BannerVisible("b"));
    EXPECT_EQ(n.BannerPosition("b"), AdBannerPosition::BottomLeft);
    Advance(n, 1);
    EXPECT_EQ(r.Take(), Log{"BannerLoadFailed b 204"});
    n.ShowBanner("b");
    EXPECT_FALSE(n.BannerVisible("b"));
    n.DestroyBanner("b");
    n.Tick(0);
    // Destroying the unit forgets its position too, which leaves the optional empty.
    EXPECT_FALSE(n.BannerPosition("b"));
    EXPECT_EQ(r.Take(), Log{});  // hide and destroy never call back
}

TEST(AdNetwork, InterstitialClosesOnlyAfterItsCountdown) {
    AdNetwork n(Quick());
    Recorder r(n);
    Ready(n, AdKind::Interstitial);
    r.Take();
    n.ShowInterstitial("u");
    EXPECT_FALSE(n.IsInterstitialReady("u"));  // used up by the show
    ASSERT_TRUE(n.Showing());
    EXPECT_EQ(n.Showing()->kind, AdKind::Interstitial);
    // 29 ticks leave the 3 s countdown one tick short. The Tick(0.1) below completes it.
    Advance(n, 2.9);
    EXPECT_FALSE(n.Showing()->CanClose());
    EXPECT_FALSE(n.UserClose());
    n.UserClick(AdKind::Interstitial);  // an interstitial's click has no callback
    n.Tick(0.1);
    EXPECT_TRUE(n.Showing()->CanClose());
    EXPECT_EQ(r.Take(), Log{});
    Advance(n, 30);  // an attended ad waits for its player
    ASSERT_TRUE(n.Showing());
    EXPECT_TRUE(n.UserClose());
    EXPECT_FALSE(n.Showing());
    n.Tick(0);
    EXPECT_EQ(r.Take(), Log{"InterstitialHidden u"});
}

TEST(AdNetwork, FailedShowsComeBackAsDisplayFailures) {
    struct Case {
        const char* what;
        std::vector<bool> failScript;
        std::function<void(AdNetwork&)> setUp;
        int code;
        // Whether the rewarded ad is still there after the refused show: a failed display uses it
        // up, while a busy screen leaves it ready for a later try.
        bool readyAfter;
    } cases[] = {
        {"nothing loaded", {}, [](AdNetwork&) {}, kAdErrorNotReady, false},
        {"the display fails",
         {true},
         [](AdNetwork& n) { Ready(n, AdKind::Rewarded); },
         kAdErrorDisplay,
         false},
        {"another ad on screen",
         {},
         [](AdNetwork& n) {
             // The rewarded ad is made ready first and the interstitial is then opened over it, so
             // the later show fails because of the busy screen and not for lack of an ad.
             Ready(n, AdKind::Rewarded);
             n.LoadInterstitial("i");
             Advance(n, 1);
             n.ShowInterstitial("i");
         },
         kAdErrorBusy,
         true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        AdNetworkOptions o = Quick();
        o.rewarded.displayFailScript = c.failScript;
        AdNetwork n(o);
        Recorder r(n);
        // The first case's set-up does nothing, so the network is started here. Ready() then calls
        // Initialize a second time, and the Take after the set-up also clears the repeated
        // "SdkInitialized".
        n.Initialize();
        n.Tick(0);
        c.setUp(n);
        r.Take();
        n.ShowRewardedAd("u");
        EXPECT_EQ(r.Take(), Log{});
        n.Tick(0);
        EXPECT_EQ(r.Take(), Log{"RewardedDisplayFailed u " + std::to_string(c.code)});
        EXPECT_EQ(n.IsRewardedAdReady("u"), c.readyAfter);
        // The refused ad never reaches the screen: it is empty, or it still holds the interstitial
        // from the set-up.
        EXPECT_TRUE(!n.Showing() || n.Showing()->kind == AdKind::Interstitial);
    }
}

TEST(AdNetwork, RewardedVideoEarnsItsRewardOnlyWhenWatchedToTheEnd) {
    for (bool watched : {false, true}) {
        SCOPED_TRACE(watched ? "watched" : "closed early");
        AdNetwork n(Quick());
        Recorder r(n);
        Ready(n, AdKind::Rewarded);
        r.Take();
        n.ShowRewardedAd("u");
        // "RewardedDisplayed" waits for a Tick like every other callback. A length of zero
        // delivers it without using up any of the video.
        n.Tick(0);
        EXPECT_EQ(r.Take(), Log{"RewardedDisplayed u"});
        EXPECT_TRUE(n.Showing()->CanClose());  // a close button from the start
        n.UserClick(AdKind::Rewarded);
        // The next video loads while this one plays.
        n.LoadRewardedAd("u");
        // The video lasts 10 s by default: 100 ticks reach its end, 99 stop just before it.
        Advance(n, watched ? 10 : 9.9);
        // Delivery follows time: the click was queued first, the load ends after one second, and
        // the reward comes at the end of the video.
        Log expect{"RewardedClicked u", "RewardedLoaded u"};
        if (watched) expect.push_back("RewardReceived u");
        EXPECT_EQ(r.Take(), expect);
        EXPECT_EQ(n.Showing()->rewarded, watched);
        // Zero seconds means no ticks in the run that closes early, so its video stays unfinished.
        Advance(n, watched ? 5 : 0);
        EXPECT_EQ(r.Take(), Log{});  // the reward comes once
        EXPECT_TRUE(n.UserClose());
        n.Tick(0);
        EXPECT_EQ(r.Take(), Log{"RewardedHidden u"});
        // The ad loaded during playback is a separate one. Closing the first leaves it ready.
        EXPECT_TRUE(n.IsRewardedAdReady("u"));
    }
}

TEST(AdNetwork, UnattendedAdsCloseByThemselves) {
    struct Case {
        const char* what;
        AdKind kind;
        bool autoComplete;
        // Counted from the opening of the ad, with the 1 s autoCloseAfter on top: 3 + 1 = 4 for
        // the interstitial's countdown and 10 + 1 = 11 for a completed video. Without autoComplete
        // the video is closed after that 1 s alone.
        double closesAfter;
        Log callbacks;
    } cases[] = {
        {"interstitial after its countdown", AdKind::Interstitial, true, 4, {"InterstitialHidden u"}},
        {"rewarded watched to the end", AdKind::Rewarded, true, 11, {"RewardReceived u", "RewardedHidden u"}},
        {"rewarded closed before its end", AdKind::Rewarded, false, 1, {"RewardedHidden u"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        AdNetworkOptions o = Quick();
        o.autoCloseAfter = 1;
        o.autoComplete = c.autoComplete;
        AdNetwork n(o);
        Recorder r(n);
        Ready(n, c.kind);
        c.kind == AdKind::Interstitial ? n.ShowInterstitial("u") : n.ShowRewardedAd("u");
        // Delivers "RewardedDisplayed" for the rewarded cases so that Take can drop it. Zero
        // seconds keep the timing below exact.
        n.Tick(0);
        r.Take();
        // Stops one tick before the expected close, for example 39 ticks for 4 s, so closing too
        // early fails as surely as closing too late.
        Advance(n, c.closesAfter - 0.1);
        EXPECT_TRUE(n.Showing());
        Advance(n, 0.1);
        // Gives a callback queued by the closing tick its chance to arrive before the log is
        // compared.
        n.Tick(0);
        EXPECT_FALSE(n.Showing());
        EXPECT_EQ(r.Take(), c.callbacks);
    }
}
