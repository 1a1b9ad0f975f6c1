// Story missions: the selection the battle reads, the chain's next mission, reached missions
// and the stars of a win.
#include "ModesFixture.h"
#include "battle/flow/BattleManager.h"
#include "modes/story/StoryMissions.h"
#include "modes/story/StoryModeMenu.h"

namespace {

// Checks story mode on a chain of four missions with ids 0 to 3, built in SetUp over emptied game
// data. The menu holds the selected mission, the battle reads it through a callable, and the
// mission functions look up the chain, the progress and the stars. The chain sits in shared
// configuration, so SetUp rebuilds it for every test.
class Story : public ModesTest {
protected:
    void SetUp() override {
        ModesTest::SetUp();
        auto& chain = GlobalInfo::I()->_ConfigStoryMode;
        chain.Data.assign(4, StoryModeMission{});
        for (size_t i = 0; i < chain.Data.size(); ++i)
            chain.Data[i].CharacterIds = {static_cast<int>(i) + 3, 1};
        // Runs once the missions are in place, because the tests expect a mission's id to equal
        // its index: mission 0 is the one with characters 3 and 1.
        chain.SetID();
        GameData::I()->SetData("");
    }
};

TEST_F(Story, SelectionIsNoneUntilChosenAndTheBattleSeesIt) {
    // The selection is static and may still hold a mission from an earlier test, so it is cleared
    // first.
    StoryModeMenu::SetCurrentMission(nullptr);
    EXPECT_EQ(StoryModeMenu::CurrentMission(), nullptr);

    StoryModeMenu::SetNextMission(*StoryMissions::FirstPlayMission());
    ASSERT_NE(StoryModeMenu::CurrentMission(), nullptr);
    EXPECT_EQ(StoryModeMenu::CurrentMission()->MissionID, 0);
    EXPECT_EQ(StoryModeMenu::CurrentMission()->CharacterIds, (std::vector<int>{3, 1}));
    // The callable is tested before it is called, so an unset one ends the test here.
    ASSERT_TRUE(BattleManager::CurrentMission);
    // Pointers are compared: the battle must see the very object that is selected, not an equal
    // copy.
    EXPECT_EQ(BattleManager::CurrentMission(), StoryModeMenu::CurrentMission());

    StoryModeMenu::SetCurrentMission(StoryMissions::Mission(2));
    EXPECT_EQ(BattleManager::CurrentMission()->MissionID, 2);
    StoryModeMenu::SetCurrentMission(nullptr);
    EXPECT_EQ(BattleManager::CurrentMission(), nullptr);
}

TEST_F(Story, NextMissionFollowsTheChainAndEndsAfterTheLast) {
    struct Case {
        int id;
        int next;  // -1: none
    };
    // Mission 3 is the last of four, and 7 and -1 lie outside the chain; for all three the null
    // result is mapped to -1.
    for (Case c : {Case{0, 1}, {2, 3}, {3, -1}, {7, -1}, {-1, -1}}) {
        const StoryModeMission* next = StoryMissions::NextMission(c.id);
        EXPECT_EQ(next ? next->MissionID : -1, c.next) << "after mission " << c.id;
    }
    // With an empty chain even the first mission is null, so callers have to check before they
    // dereference it.
    GlobalInfo::I()->_ConfigStoryMode.Data.clear();
    EXPECT_EQ(StoryMissions::FirstPlayMission(), nullptr);
    EXPECT_EQ(StoryMissions::NextMission(0), nullptr);
}

TEST_F(Story, MissionsAreReachedUpToTheProgress) {
    // Progress counts cleared missions while ids start at 0, so a progress of 3 reaches missions 0
    // to 3.
    GameData::I()->SetStoryModeProgress(3);
    EXPECT_TRUE(StoryMissions::IsReached(0));
    EXPECT_TRUE(StoryMissions::IsReached(3)) << "three cleared: mission 3 is next";
    EXPECT_FALSE(StoryMissions::IsReached(4));
    EXPECT_FALSE(StoryMissions::IsReached(-1));
}

TEST_F(Story, StarsCountSurvivorsAndAStrongFinish) {
    using F = StoryMissions::FighterState;
    struct Case {
        const char* name;
        std::vector<F> side;
        int stars;
    };
    // A side is a list of current HP, full HP and a knocked-out flag. Each standing fighter among
    // the first two gives one star, and enough HP left between them gives one more: 600 of 2000
    // earns it, 500 of 2000 does not. So one fighter down and the other at 700 makes 1 + 1 = 2.
    // Without HP figures the extra star is not given, and with nobody standing the result is 0.
    const Case cases[] = {
        {"both standing with 300 each", {{300, 1000, false}, {300, 1000, false}}, 3},
        {"both standing with 500 together", {{200, 1000, false}, {300, 1000, false}}, 2},
        {"one down, the other at 700", {{0, 1000, true}, {700, 1000, false}}, 2},
        {"one down, the other at 500", {{0, 1000, true}, {500, 1000, false}}, 1},
        {"a lone fighter at full HP", {{1000, 1000, false}}, 2},
        {"a third fighter is not counted",
         {{1000, 1000, false}, {1000, 1000, false}, {1000, 1000, false}},
         3},
        {"no HP figures", {{0, 0, false}, {0, 0, false}}, 2},
        {"nobody standing", {{0, 1000, true}, {0, 1000, true}}, 0},
        {"no fighters", {}, 0},
    };
    for (auto& c : cases) EXPECT_EQ(StoryMissions::Stars(c.side), c.stars) << c.name;
}

TEST_F(Story, MissionWithoutContentKeepsTheEnemyAsItIs) {
    StoryModeMission m;
    // A scale of 1 leaves a multiplied value unchanged, so a mission that sets neither is neutral.
    EXPECT_FLOAT_EQ(m.HPScale, 1.f);
    EXPECT_FLOAT_EQ(m.DamageScale, 1.f);
    EXPECT_FALSE(m.IsBoss);
}

}  // namespace
