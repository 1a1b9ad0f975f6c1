// The start scene's ads end to end: its facade serves the offline units once the save is loaded,
// a rewarded video shows over the screens, a tap on its close button ends it without the reward,
// a watched one earns it, and the back key that closes an ad never reaches the popup below.
#include <vector>

#include "StartupFixture.h"
#include "engine/input/ScriptedInput.h"
#include "foundation/config/GlobalInfo.h"
#include "foundation/framework/ui/CanvasManager.h"
#include "services/AdsManager.h"

TEST_F(StartupTest, RewardedVideosPlayOverTheScreensAndKeepTheBackKey) {
    WriteSave([](GameData& gd) { gd.SetLastSelectFighter({0, 2}); });
    Boot();
    Run(16);  // the first video is asked for 14 s after the save loaded
    AdsManager* ads = AdsManager::I();
    ASSERT_NE(dynamic_cast<GameAds*>(ads), nullptr);
    CanvasManager::PopAllLayer(eUILayer::Popup);  // the main menu's pack offer
    CanvasManager::Push(GlobalInfo::UIPopupMessage,
                        {std::string("No Reward Ads"), std::string("below the ad"), std::function<void()>()});
    Run(0.5f);
    ASSERT_TRUE(CanvasManager::IsPopupShown());

    std::vector<bool> answers;
    auto watch = [&] {
        ASSERT_TRUE(ads->IsRewardAvailable("Shop_Heroes"));
        ads->ShowRewardVideo([&](bool earned) { answers.push_back(earned); }, "Shop_Heroes");
        Run(0.5f);
    };
    watch();
    ASSERT_TRUE(eng::input::ScriptedInput::TapPath("AdOverlay/FullScreen/Card/Close"));
    Run(0.5f);
    EXPECT_EQ(answers, std::vector<bool>{false});
    EXPECT_EQ(ads->GetRewardAdsViewNumber(), 0);

    Run(3);  // the next video loads
    watch();
    Run(10);
    eng::Input::PushKey("escape", true);
    Run(0.5f);
    EXPECT_EQ(answers, (std::vector<bool>{false, true}));
    EXPECT_EQ(ads->GetRewardAdsViewNumber(), 1);
    EXPECT_TRUE(CanvasManager::IsPopupShown());  // the Escape that closed the ad went no further
    eng::Input::PushKey("escape", false);
    Run(0.2f);
    eng::Input::PushKey("escape", true);
    Run(0.1f);  // one press: held longer, it repeats into the main menu's quit question
    eng::Input::PushKey("escape", false);
    EXPECT_FALSE(CanvasManager::IsPopupShown());

    int imp = 0;
    for (auto& [name, params] : events_)
        if (name == "ADS_REWARD_IMP" && Param(params, "location") == "Shop_Heroes") ++imp;
    EXPECT_EQ(imp, 2);
}
