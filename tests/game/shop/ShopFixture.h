// The roster screens on the real start scene of a returning player: the menus' fixture with an
// offline ad network whose videos load at once and are watched to the end by themselves, and
// helpers to watch one, to read the front screen and to restart the game.
#pragma once
#include "../menus/MenuFixture.h"
#include "engine/sdk/AdNetwork.h"
#include "engine/sdk/AdService.h"
#include "services/AdsManager.h"

class ShopTest : public MenuTest {
protected:
    void TearDown() override {
        MenuTest::TearDown();
        eng::sdk::InstallAdNetwork(nullptr);
    }
    // Boots as MenuTest does with videos that play 0.5 s and earn their reward, and waits for
    // the first one (the facade asks for it a while after the save loaded).
    void BootWithVideos(std::vector<int> team = {0, 2}, const std::function<void(GameData&)>& edit = {},
                        const std::function<void(nlohmann::ordered_json&)>& progress = {}) {
        eng::sdk::AdNetworkOptions o = eng::sdk::DefaultAdOptions();
        o.initDelay = 0;
        for (auto k : {eng::sdk::AdKind::Banner, eng::sdk::AdKind::Interstitial, eng::sdk::AdKind::Rewarded})
            o.For(k).loadSeconds = 0.1;
        o.videoSeconds = 0.5;
        o.autoCloseAfter = 0.1;
        o.autoComplete = true;
        eng::sdk::InstallAdNetwork(std::make_shared<eng::sdk::AdNetwork>(o));
        BootReturning(std::move(team), edit, progress);
        ASSERT_TRUE(WaitUntil([] { return AdsManager::I()->IsRewardAvailable(); }, 30)) << "no video loaded";
    }
    // Lets a started video play to its end and the next one load.
    void FinishVideo() {
        Run(2);
        ASSERT_TRUE(WaitUntil([] { return AdsManager::I()->IsRewardAvailable(); }, 10));
    }
    static std::string FrontOrNone() { return FrontId(); }
    // Quits as the player would and starts again on the saved progress, back at the main menu.
    void Restart() {
        Manager()->OnApplicationQuit();
        MainMenu::ResetForTests();
        eng::World::Get().ResetForTests();
        Boot();
        ClosePackOffer();
        ASSERT_TRUE(WaitFor(GlobalInfo::UIMenuMain, 2));
    }
};
