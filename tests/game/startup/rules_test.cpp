// The start-up's small rules: drag threshold from dpi, the night shift of notification times,
// the free-resource delay, the interstitial gate, the AI record draw and the banner inset.
#include "StartupFixture.h"

#include "foundation/config/GlobalInfo.h"
#include "foundation/data/ConfigDataManager.h"
#include "services/AdsManager.h"

#include <set>

namespace {

// Checks GameManager's small rules by calling its static functions with chosen values and
// comparing the answers. The first two tests need no fixture, since the dpi or the time is passed
// in. The notification and interstitial tests start from SetData("") on the shared GameData
// singleton and then change it step by step, so the order of those calls matters. The last two run
// Boot() first and then read the AI config table or the canvas layers.
TEST(StartupRules, DragThresholdFollowsTheScreenDensity) {
    struct Case {
        float dpi;
        int threshold;
    };
    // With a base of 10, the expected values fit 10 times dpi / 80, the ratio rounded half to
    // even: 200 gives 2.5, so 2 and 20; 440 gives 5.5, so 6 and 60; 40 gives 0.5, so 0. A zero or
    // negative dpi keeps the base.
    for (Case c : {Case{160, 20}, Case{200, 20}, Case{440, 60}, Case{120, 20}, Case{80, 10}, Case{40, 0},
                   Case{20, 0}, Case{0, 10}, Case{-1, 10}}) {
        EXPECT_EQ(GameManager::ScaledDragThreshold(10, c.dpi), c.threshold) << c.dpi;
    }
}

TEST(StartupRules, NotificationTimesMoveOutOfTheNight) {
    using eng::DateTime;
    struct Case {
        DateTime due, fires;
    };
    // Night runs from 22:00 up to, but not including, 7:00. A time inside it gets hour 7 and keeps
    // its minutes and seconds; from 22:00 on the date also moves a day ahead, which may cross into
    // a new year. 7:00 and 21:59 stay as they are.
    for (Case c : {Case{DateTime::FromCivil(2026, 3, 4, 23, 30), DateTime::FromCivil(2026, 3, 5, 7, 30)},
                   Case{DateTime::FromCivil(2026, 3, 4, 5, 10), DateTime::FromCivil(2026, 3, 4, 7, 10)},
                   Case{DateTime::FromCivil(2026, 3, 4, 22, 0), DateTime::FromCivil(2026, 3, 5, 7, 0)},
                   Case{DateTime::FromCivil(2026, 12, 31, 22, 15, 9), DateTime::FromCivil(2027, 1, 1, 7, 15, 9)},
                   Case{DateTime::FromCivil(2026, 3, 4, 0, 0), DateTime::FromCivil(2026, 3, 4, 7, 0)},
                   Case{DateTime::FromCivil(2026, 3, 4, 6, 59), DateTime::FromCivil(2026, 3, 4, 7, 59)},
                   Case{DateTime::FromCivil(2026, 3, 4, 7, 0), DateTime::FromCivil(2026, 3, 4, 7, 0)},
                   Case{DateTime::FromCivil(2026, 3, 4, 21, 59), DateTime::FromCivil(2026, 3, 4, 21, 59)}}) {
        EXPECT_EQ(GameManager::ShiftIntoDay(c.due).ToIso(), c.fires.ToIso()) << c.due.ToIso();
    }
}

class NotificationPlan : public StartupTest {};

TEST_F(NotificationPlan, FreeResourceIsDueAtTheEarlierFutureTime) {
    using eng::DateTime;
    GameData* gd = GameData::I();
    gd->SetData("");
    const DateTime noon = DateTime::FromCivil(2026, 6, 1, 12, 0);
    // Sets both waits in seconds from now, a negative one meaning already available, and returns
    // how long after noon notification 2 fires, or -1 when the plan has none. The real clock is
    // read here, hence the 2 s tolerance below.
    auto due = [&](int goldIn, int diamondIn) -> double {
        gd->UseFreeGold(goldIn);
        gd->UseFreeDiamond(diamondIn);
        DateTime utc = Utility::GetCurrentTime();
        for (auto& n : GameManager::BuildNotifications(noon, utc))
            if (n.id == 2) return n.fireLocal.SecondsSince(noon);
        return -1;
    };
    EXPECT_NEAR(due(7200, -60), 7200, 2) << "diamonds available, gold in 2 h";
    EXPECT_NEAR(due(-60, 3600), 3600, 2);
    EXPECT_NEAR(due(7200, 3600), 3600, 2);
    EXPECT_EQ(due(-60, -60), -1) << "both available: nothing to announce";
}

TEST_F(NotificationPlan, DailyRewardRepeatsFromTheNextReset) {
    using eng::DateTime;
    GameData::I()->SetData("");
    const DateTime local = DateTime::FromCivil(2026, 6, 1, 12, 0);
    // Both clocks are fixed, so the times can be compared exactly.
    const DateTime utc = DateTime::FromCivil(2026, 6, 1, 18, 30);
    auto plan = GameManager::BuildNotifications(local, utc);
    ASSERT_FALSE(plan.empty());
    EXPECT_EQ(plan[0].id, 0);
    EXPECT_EQ(plan[0].title, "Daily Reward");
    EXPECT_EQ(plan[0].fireLocal.ToIso(), DateTime::FromCivil(2026, 6, 1, 17, 30).ToIso());  // 5.5 h to midnight UTC
    EXPECT_EQ(plan[0].repeatSeconds, 86400);
    EXPECT_EQ(plan.back().id, 3);
    EXPECT_EQ(plan.back().fireLocal.ToIso(), DateTime::FromCivil(2026, 6, 4, 12, 0).ToIso());
}

TEST_F(StartupTest, InterstitialsFromTheSecondStartedBattle) {
    GameData* gd = GameData::I();
    gd->SetData("");
    EXPECT_FALSE(GameManager::CanShowInterstitial());
    gd->StartBattle();
    EXPECT_FALSE(GameManager::CanShowInterstitial());
    // The count goes 0, 1, 2, and the gate opens at 2.
    gd->StartBattle();
    EXPECT_TRUE(GameManager::CanShowInterstitial());
}

TEST_F(StartupTest, AiLevelIsDrawnFromTheCurrentModesDifficulty) {
    Boot();
    GameData* gd = GameData::I();
    for (GameDifficult d : {GameDifficult::EASY, GameDifficult::MEDIUM, GameDifficult::HARD}) {
        gd->SetCurrentGameMode(GameMode::SURVIVAL);
        gd->SetDifficulty(GameMode::SURVIVAL, d);
        std::set<int> seen;
        for (int i = 0; i < 200; ++i) {
            int id = GameManager::RandomAILevel();
            const ConfigAIRecord* r = ConfigDataManager::configAI->GetRecord(id);
            ASSERT_NE(r, nullptr) << id;
            EXPECT_EQ(r->diffcult, static_cast<int>(d));
            seen.insert(id);
        }
        // Each drawn record was checked for difficulty above, so equal sizes mean the draw reached
        // the whole list.
        EXPECT_EQ(seen.size(), ConfigDataManager::configAI->GetAiLevel(static_cast<int>(d)).size()) << "every record can come";
    }
}

TEST_F(StartupTest, BannerMakesRoomUnderThePopups) {
    Boot();
    eng::ui::RectTransform* popups = CanvasManager::LayerRoot(eUILayer::Popup);
    ASSERT_NE(popups, nullptr);
    AdsManager::EventOnBannerAdsChanged(true);
    EXPECT_FLOAT_EQ(popups->offsetMin().y, 70);
    // Only the popup layer is lifted; the menu layer keeps its bottom edge.
    EXPECT_FLOAT_EQ(CanvasManager::LayerRoot(eUILayer::Menu)->offsetMin().y, 0);
    AdsManager::EventOnBannerAdsChanged(false);
    EXPECT_FLOAT_EQ(popups->offsetMin().y, 0);
}

}  // namespace
