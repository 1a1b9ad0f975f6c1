// The ad overlay as a player meets it: a full-screen ad takes every pointer and key (the back
// key closes it once it may be closed, and the Escape that closed it goes nowhere), it plays at
// time scale 0, its close button ends a rewarded video without the reward, and the banner strip
// takes clicks without holding anything else.
#include <string>
#include <vector>

#include "engine/core/Time.h"
#include "engine/input/TouchControls.h"
#include "engine/sdk/AdOverlay.h"
#include "engine/sdk/AdService.h"
#include "engine/ui/Button.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiFixture.h"

using namespace eng;
using namespace eng::sdk;

namespace {
// 1/64 is exact in binary floating point, so adding up many steps gathers no rounding error.
constexpr float kDt = 1.f / 64.f;

// Installs a fast-loading network as the one the overlay draws and puts a full-screen button under
// it. belowClicks then counts the pointers the overlay let through, and log holds the reward,
// hidden and click callbacks in their order.
class AdOverlayTest : public UiTest {
protected:
    void SetUp() override {
        // Must come first: the canvas that the button is attached to belongs to the base fixture.
        UiTest::SetUp();
        AdNetworkOptions o;
        o.initDelay = 0;
        for (AdKind k : {AdKind::Banner, AdKind::Interstitial, AdKind::Rewarded}) o.For(k).loadSeconds = 0.25;
        network = std::make_shared<AdNetwork>(o);
        InstallAdNetwork(network);
        network->Initialize();
        network->OnRewardedRewardReceived.Add([this](const std::string&) { log.push_back("reward"); });
        network->OnRewardedHidden.Add([this](const std::string&) { log.push_back("hidden"); });
        network->OnRewardedClicked.Add([this](const std::string&) { log.push_back("clicked"); });
        network->OnBannerClicked.Add([this](const std::string&) { log.push_back("banner clicked"); });
        // Fills the whole 1920 by 1080 canvas, so a tap anywhere that the overlay does not take
        // lands on this button.
        below = Box("Below", canvas->gameObject(), {0, 0}, {1920, 1080});
        below->AddComponent<ui::Button>()->onClick.Add([this] { ++belowClicks; });
        // The start-up has no delay but still needs a tick to complete before a test loads
        // anything.
        Run(0.1f);
    }
    void TearDown() override {
        InstallAdNetwork(nullptr);
        // The time layers outlive a test, so the zero set by PlaysOnAtTimeScaleZero would
        // otherwise freeze the tests after it.
        Time::ClearLayer(TimeLayer::Interstitial);
        UiTest::TearDown();
    }
    // Rounds to the nearest whole step: 0.1 s is 6.4 steps and runs 6, 3 s runs exactly 192.
    static void Run(float seconds) { Step(static_cast<int>(seconds / kDt + 0.5f), kDt); }
    // Half a second covers the 0.25 s load, and the last Step lets the overlay pick up the new ad.
    // A failed ASSERT here leaves only this helper, not the test that called it.
    void ShowReady(AdKind kind) {
        kind == AdKind::Interstitial ? network->LoadInterstitial("u") : network->LoadRewardedAd("u");
        Run(0.5f);
        kind == AdKind::Interstitial ? network->ShowInterstitial("u") : network->ShowRewardedAd("u");
        Step();
        ASSERT_NE(CurrentAdOverlay(), nullptr);
    }
    // Needs an overlay to exist, so it is called only after an ad or banner has been shown. The
    // path starts at the overlay's own root.
    static GameObject* Part(const char* path) { return CurrentAdOverlay()->Part(path); }
    static std::string TextOf(const char* path) { return Part(path)->GetComponent<ui::Text>()->text(); }
    // A part also counts as hidden when one of its parents is inactive.
    static bool Shown(const char* path) { return Part(path)->activeInHierarchy(); }
    static void Key(const char* key, bool down) {
        Input::PushKey(key, down);
        Step();
    }
    static void Tap(GameObject* g) { ClickAt(ui::ScreenCenterOf(g)); }

    std::shared_ptr<AdNetwork> network;
    GameObject* below = nullptr;
    int belowClicks = 0;
    std::vector<std::string> log;
};
}  // namespace

TEST_F(AdOverlayTest, FullScreenAdTakesEveryPointerAndKey) {
    // A finger held on the screen below lets go when the ad opens.
    Vector2 middle = ui::ScreenCenterOf(below);
    // Pushed pointers count y from the top of the screen while the UI counts it from the bottom,
    // hence 1080 - y.
    Input::PushPointer(Input::Pointer::Down, 0, middle.x, 1080 - middle.y);
    Step();
    ASSERT_EQ(events->pressedCount(), 1);
    ShowReady(AdKind::Interstitial);
    EXPECT_TRUE(CurrentAdOverlay()->capturing());
    EXPECT_EQ(events->pressedCount(), 0);
    // The finger lifts while the ad is open. The zero belowClicks further down shows that the
    // interrupted press never turned into a click.
    Input::PushPointer(Input::Pointer::Up, 0, middle.x, 1080 - middle.y);

    Tap(below);
    Key("left", true);
    Key("escape", true);
    EXPECT_FALSE(Input::GetKey("escape"));
    EXPECT_FALSE(Input::GetKey("left"));
    EXPECT_EQ(input::TouchControls::GetAxis("Horizontal"), 0);
    EXPECT_TRUE(network->Showing());  // the back key waits for the countdown
    Key("escape", false);
    Key("left", false);
    EXPECT_EQ(belowClicks, 0);

    // Takes the ad past its 3 s countdown, after which the same key closes it.
    Run(3);
    Key("escape", true);
    EXPECT_FALSE(network->Showing());
    EXPECT_FALSE(Shown("FullScreen"));
    Step();
    EXPECT_FALSE(Input::GetKey("escape"));  // still held from closing the ad
    Key("escape", false);
    // The release belongs to the press that closed the ad, so it is withheld as well. Only the
    // next press reaches the game.
    EXPECT_FALSE(Input::GetKeyUp("escape"));
    Key("escape", true);
    EXPECT_TRUE(Input::GetKey("escape"));
    Tap(below);
    EXPECT_EQ(belowClicks, 1);
}

TEST_F(AdOverlayTest, PlaysOnAtTimeScaleZero) {
    // Stops game time, so the countdown and the video can only advance if the overlay feeds the
    // network unscaled time.
    Time::SetLayer(TimeLayer::Interstitial, 0);
    ShowReady(AdKind::Interstitial);
    EXPECT_EQ(TextOf("FullScreen/Card/Countdown/Text"), "Close in 3");
    EXPECT_FALSE(Shown("FullScreen/Card/Close"));
    EXPECT_EQ(TextOf("FullScreen/Card/Header/Title"), "Advertisement");
    // About 1.9 s remain, and the label rounds up to 2.
    Run(1.1f);
    EXPECT_EQ(TextOf("FullScreen/Card/Countdown/Text"), "Close in 2");
    // Brings the total to about 3.1 s, so the countdown gives way to the close button.
    Run(2);
    EXPECT_FALSE(Shown("FullScreen/Card/Countdown"));
    ASSERT_TRUE(Shown("FullScreen/Card/Close"));
    Tap(Part("FullScreen/Card/Close"));
    Step();
    EXPECT_FALSE(network->Showing());

    ShowReady(AdKind::Rewarded);
    EXPECT_EQ(TextOf("FullScreen/Card/Header/Title"), "Rewarded video");
    EXPECT_TRUE(Shown("FullScreen/Card/Close"));
    EXPECT_FALSE(Shown("FullScreen/Card/Footer/LearnMore"));
    auto fillWidth = [] { return ui::RectOf(Part("FullScreen/Card/Footer/Progress/Fill"))->sizeDelta().x; };
    float start = fillWidth();
    // ShowReady has already played a step, so slightly less than 5 s are left. Rounded up, the
    // status still reads 5.
    Run(5);
    EXPECT_EQ(TextOf("FullScreen/Card/Footer/Status"), "Reward in 5 s");
    EXPECT_GT(fillWidth(), start);
    Run(5);
    EXPECT_EQ(TextOf("FullScreen/Card/Footer/Status"), "Reward earned \u2713");
    EXPECT_EQ(log, std::vector<std::string>{"reward"});
    EXPECT_EQ(Time::timeScale(), 0);
}

TEST_F(AdOverlayTest, ClosingARewardedVideoEarlyEarnsNothing) {
    ShowReady(AdKind::Rewarded);
    Tap(Part("FullScreen/Card/Art"));
    Step();
    EXPECT_TRUE(Shown("FullScreen/Card/Art/Clicked"));
    // Stays under the 10 s video, so the reward is not yet earned when the ad is closed.
    Run(9);
    EXPECT_EQ(TextOf("FullScreen/Card/Footer/Hint"), "Close now and you get no reward");
    Tap(Part("FullScreen/Card/Close"));
    // Runs on past the moment the video would have ended, to show that no late reward arrives
    // after the close.
    Run(2);
    EXPECT_EQ(log, (std::vector<std::string>{"clicked", "hidden"}));
    EXPECT_FALSE(Shown("FullScreen"));
    EXPECT_FALSE(CurrentAdOverlay()->capturing());
}

TEST_F(AdOverlayTest, BannerStripTakesClicksAndHoldsNothingElse) {
    network->CreateBanner("b", AdBannerPosition::BottomCenter);
    Run(0.5f);
    network->ShowBanner("b");
    Step();
    ASSERT_TRUE(Shown("Banner"));
    EXPECT_EQ(TextOf("Banner/Card/Label"), "Sample ad (offline)");
    EXPECT_FALSE(Shown("FullScreen"));
    // This pointer is used again after the banner has been recreated at another position, so it
    // relies on the overlay reusing the same strip object.
    ui::RectTransform* strip = ui::RectOf(Part("Banner"));
    // At the bottom centre the strip lies on the lower edge and spans the full width of the
    // canvas.
    EXPECT_NEAR(strip->worldRect().y, 0, 1);
    EXPECT_NEAR(strip->worldRect().width, 1920, 1);

    Tap(Part("Banner"));
    Step();
    EXPECT_EQ(TextOf("Banner/Card/Label"), "Ad clicked");
    EXPECT_EQ(log, std::vector<std::string>{"banner clicked"});
    // The "Ad clicked" label lasts this long and then turns back into the normal one.
    Run(AdOverlay::kClickFlashSeconds);
    EXPECT_EQ(TextOf("Banner/Card/Label"), "Sample ad (offline)");

    // Beside the strip the screen below answers, and so do the keys.
    ClickAt({960, 700});
    EXPECT_EQ(belowClicks, 1);
    Key("escape", true);
    EXPECT_TRUE(Input::GetKey("escape"));
    Key("escape", false);

    // Moved to a corner it shrinks to its card; hidden, it goes.
    network->CreateBanner("b", AdBannerPosition::TopRight);
    Run(0.5f);
    network->ShowBanner("b");
    Step();
    // The right and top edges touch the corner of the canvas, while the width check shows that the
    // strip no longer spans the screen.
    EXPECT_NEAR(strip->worldRect().xMax(), 1920, 1);
    EXPECT_NEAR(strip->worldRect().yMax(), 1080, 1);
    EXPECT_LT(strip->worldRect().width, 1000);
    network->HideBanner("b");
    Step();
    EXPECT_FALSE(Shown("Banner"));
}
