// Opening the game from a notification: reported once, and the "Free Hero" one gives a locked
// fighter at most once per save.
#include "StartupFixture.h"

#include <set>

#include "foundation/config/GlobalInfo.h"
#include "foundation/data/ConfigDataManager.h"

namespace {

class Launch : public StartupTest {
protected:
    void BootFrom(const std::string& extra, const std::function<void(GameData&)>& edit = [](GameData&) {}) {
        WriteSave([&](GameData& gd) {
            gd.SetLastSelectFighter({0, 2});
            edit(gd);
        });
        eng::notifications::SetLaunchExtra(extra);
        Boot();
        Run(0.8f);  // the main menu's first showing checks the launch 0.1 s later
    }
    std::vector<TrackingParams> Launches() const {
        std::vector<TrackingParams> out;
        for (auto& e : events_)
            if (e.first == "launch_localnotice") out.push_back(e.second);
        return out;
    }
};

std::set<int> Unlocked() {
    std::set<int> out;
    for (auto& r : ConfigDataManager::configFighter->records)
        if (GameData::I()->IsUnlockedFighter(r.id)) out.insert(r.id);
    return out;
}

TEST_F(Launch, FreeHeroGivesOneLockedFighterOfTheDearKindsOnce) {
    BootFrom("from_type=3");
    auto launches = Launches();
    ASSERT_EQ(launches.size(), 1u);
    EXPECT_EQ(Param(launches[0], "type"), "FreeHero");
    EXPECT_TRUE(GameData::I()->LocalPushHeroClaimed());
    ASSERT_NE(CanvasManager::IsSpecificUIShown(GlobalInfo::UIPopupReward), nullptr);
    // A fresh save owns the free fighters; the gift is a real-money, diamond or gold one.
    std::set<int> owned = Unlocked();
    std::set<int> gifts;
    for (int id : owned)
        if (!ConfigDataManager::configFighter->GetRecord(id) || ConfigDataManager::configFighter->GetRecord(id)->unlock_price > 0)
            gifts.insert(id);
    ASSERT_EQ(gifts.size(), 1u);
    CurrencyType kind = ConfigDataManager::configFighter->GetRecord(*gifts.begin())->price_type;
    EXPECT_TRUE(kind == CurrencyType::REAL_MONEY || kind == CurrencyType::DIAMOND || kind == CurrencyType::GOLD);

    // The next return from a pause is not a second launch, and nothing more is given.
    eng::World::Get().BroadcastPause(true);
    eng::World::Get().BroadcastPause(false);
    EXPECT_EQ(Launches().size(), 1u);
    EXPECT_EQ(Unlocked(), owned);
}

// One Free Hero gift under the given kind lists, taken back afterwards so the next draw sees
// the same pool.
int GiftAndTakeBack(GameManager* gm) {
    std::set<int> before = Unlocked();
    GameData::I()->SetLocalPushHeroClaimed(false);
    eng::notifications::SetLaunchExtra("from_type=3");
    gm->CheckNotificationReturn();
    int given = -1;
    for (int id : Unlocked())
        if (!before.count(id)) given = id;
    if (given >= 0) GameData::I()->GetCharacterProgress(given) = CharacterSaveInfo(given, 0, 0);
    return given;
}

TEST_F(Launch, FreeHeroPoolStopsTakingKindsOnceItHoldsTen) {
    BootFrom("");
    auto& table = *ConfigDataManager::configFighter;
    auto rec = [&](int id) { return table.GetRecord(id); };
    for (int id : {3, 5, 6, 7, 8, 9, 10, 11, 12, 13, 14, 15}) ASSERT_FALSE(GameData::I()->IsUnlockedFighter(id)) << id;
    // Six locked in the first kind, four in the second: ten, so the third kind is not taken.
    ConfigDataManager::fightertypeList = {
        {CurrencyType::REAL_MONEY, {rec(3), rec(5), rec(6), rec(7), rec(8), rec(9)}},
        {CurrencyType::DIAMOND, {rec(10), rec(11), rec(12), rec(13)}},
        {CurrencyType::GOLD, {rec(15)}},
        {CurrencyType::ADS, {rec(14)}}};
    std::set<int> given;
    for (int i = 0; i < 200; ++i) given.insert(GiftAndTakeBack(Manager()));
    EXPECT_EQ(given, (std::set<int>{3, 5, 6, 7, 8, 9, 10, 11, 12, 13}));

    // One fewer in the second kind: nine, so the gold kind joins; ad fighters never do.
    ConfigDataManager::fightertypeList[CurrencyType::DIAMOND].pop_back();
    given.clear();
    for (int i = 0; i < 200; ++i) given.insert(GiftAndTakeBack(Manager()));
    EXPECT_EQ(given, (std::set<int>{3, 5, 6, 7, 8, 9, 10, 11, 12, 15}));
}

TEST_F(Launch, FreeHeroWithEveryFighterOwnedGivesNothing) {
    // The save is written before start-up loads the tables: load them here (also when run alone).
    ConfigDataManager::I()->Init(nullptr);
    ASSERT_TRUE(ConfigDataManager::configFighter);
    BootFrom("from_type=3", [](GameData& gd) {
        for (auto& r : ConfigDataManager::configFighter->records) gd.UnlockFighter(r.id, FighterUnlockReason::CHEAT, "test");
    });
    EXPECT_EQ(Launches().size(), 1u);
    EXPECT_FALSE(GameData::I()->LocalPushHeroClaimed());
    EXPECT_EQ(CanvasManager::IsSpecificUIShown(GlobalInfo::UIPopupReward), nullptr);
}

TEST_F(Launch, OtherOrBrokenExtrasReportOrStaySilent) {
    struct Case {
        const char* extra;
        const char* type;  // nullptr: nothing reported
    };
    for (Case c : {Case{"from_type=0", "DailyReward"}, Case{"from_type=1", "FreeCasino"}, Case{"from_type=7", "7"},
                   Case{"from_type=x", nullptr}, Case{"from_type=", nullptr}, Case{"other=3", nullptr}}) {
        SCOPED_TRACE(c.extra);
        events_.clear();
        MainMenu::ResetForTests();
        eng::World::Get().ResetForTests();
        BootFrom(c.extra);
        auto launches = Launches();
        if (!c.type) {
            EXPECT_TRUE(launches.empty());
        } else {
            ASSERT_EQ(launches.size(), 1u);
            EXPECT_EQ(Param(launches[0], "type"), c.type);
        }
        EXPECT_FALSE(GameData::I()->LocalPushHeroClaimed());
    }
}

}  // namespace
