// Battle flow: damage growth, survival waves (the table-size rule and a roster running out),
// the end of a battle and what it records, the one revive, mirror indicators.
#include "BattleFixture.h"

#include "battle/team/CharacterIndicator.h"

// The test stops 0.1 s short of the first rise, lets a pause go by, then crosses the mark. If the
// pause counted, its 200 frames would use up the remaining 0.1 s many times over.
TEST_F(BattleTest, DamageModifierRisesEvery35SecondsOfUnpausedGameTime) {
    BattleManager* m = Begin({0, 2}, {4, 5});
    ASSERT_TRUE(m);
    Freeze(*m->NPCInfo);
    EXPECT_EQ(m->GlobalDamageModifier(), 1);
    // The time left is read from the battle because Begin has already used part of the 35 s.
    float left = m->x2DamageTimeCount;
    EXPECT_GT(left, 30);  // 35 from the set-up, the start sequence already ran
    Seconds(left - 0.1f);
    EXPECT_EQ(m->GlobalDamageModifier(), 1);
    // A pause holds the timer.
    eng::Time::SetLayer(eng::TimeLayer::Pause, 0);
    Frame(200);
    EXPECT_EQ(m->GlobalDamageModifier(), 1);
    eng::Time::ClearLayer(eng::TimeLayer::Pause);
    Seconds(0.2f);
    EXPECT_EQ(m->GlobalDamageModifier(), 2);
    EXPECT_EQ(hud.damageNotices, 1);
    // The timer starts again at each rise. The first came about 0.1 s ago, so another 35 s is
    // enough for the second.
    Seconds(35);
    EXPECT_EQ(m->GlobalDamageModifier(), 3);
}

TEST_F(BattleTest, NoDamageGrowthInTrainingOrTheFirstBattleEver) {
    BattleManager* m = Begin({0, 2}, {4, 5}, GameMode::TRAINING);
    ASSERT_TRUE(m);
    // A timer at or below zero means that growth is switched off, not that a rise is due: 40 s
    // later the modifier is still 1.
    EXPECT_LE(m->x2DamageTimeCount, 0);
    Seconds(40);
    EXPECT_EQ(m->GlobalDamageModifier(), 1);
    eng::SceneManager::UnloadScene(1);
    Frame();

    GameData::I()->SetIsDoneTutorial(false);
    m = Begin({0, 2}, {4, 5});
    ASSERT_TRUE(m);
    // The flag is already true by this point, yet the timer stays off, so finishing the tutorial
    // during the start sequence does not switch growth on for the same battle.
    EXPECT_LE(m->x2DamageTimeCount, 0);
    EXPECT_TRUE(GameData::I()->IsDoneTutorial());  // set by the start sequence
}

// The run ends by how many fighters have been used, not by an empty roster. In a table of 20, 13
// remaining means 7 used and the run goes on, while 12 remaining means 8 used and it is over.
TEST_F(BattleTest, SurvivalEndsByTheTableSizeRule) {
    BattleManager* m = Begin({0, 2}, {4, 5}, GameMode::SURVIVAL);
    ASSERT_TRUE(m);
    int table = static_cast<int>(ConfigDataManager::configFighter->records.size());
    // With at least 9 records, one fighter is still left after the steps below, so an empty list
    // cannot be what ends the run.
    ASSERT_GE(table, 9);
    EXPECT_EQ(m->RemainFighter(), table - 4);
    EXPECT_FALSE(m->CheckEndSurvivalMode());
    m->remainFighters.resize(static_cast<size_t>(table - 7));  // 7 used
    EXPECT_FALSE(m->CheckEndSurvivalMode());
    m->remainFighters.pop_back();  // 8 used
    EXPECT_TRUE(m->CheckEndSurvivalMode());
}

TEST_F(BattleTest, SurvivalWaveReplacesTheBeatenTeam) {
    BattleManager* m = Begin({0, 2}, {4, 5}, GameMode::SURVIVAL);
    ASSERT_TRUE(m);
    Freeze(*m->NPCInfo);
    // The list is copied because the next wave replaces it. The references turn false once their
    // fighters are destroyed, which the last checks rely on.
    std::vector<eng::Ref<BaseCharacter>> old = m->NPCInfo->CharacterList;
    float playerKi = m->PlayerInfo->TotalKI;
    int remain = m->RemainFighter();
    KO(old[0].get());
    // Asked for afresh, since the partner has become the current fighter after the first KO.
    KO(m->NPCInfo->CurrentCharacter());
    // Beaten teams are counted, not fighters: two KOs make one defeat.
    EXPECT_EQ(m->defeatNumber, 1);
    EXPECT_EQ(m->Outcome(), 0);
    Seconds(1.05f);
    ASSERT_EQ(m->NPCInfo->Count(), 2);
    BaseCharacter* fresh = m->NPCInfo->CurrentCharacter();
    EXPECT_NE(fresh, old[0].get());
    EXPECT_EQ(m->RemainFighter(), remain - 2);
    EXPECT_EQ(GameManager::P2FighterID[0], fresh->CharacterId);
    EXPECT_EQ(hud.newNpc, 1);
    EXPECT_EQ(m->PlayerInfo->TotalKI, playerKi);
    // Mirrored about the camera's centre (the camera moves on afterwards, so loosely).
    float camX = m->Camera()->transform()->position().x;
    float p1x = m->PlayerInfo->CurrentCharacter()->transform()->position().x;
    // With the camera at 10 and the player at -30, the mirrored place is 2 * 10 + 30 = 50.
    EXPECT_NEAR(fresh->transform()->position().x, 2 * camX - p1x, 40);
    EXPECT_TRUE(old[0]);
    // The beaten fighters outlive the arrival of the new team and are removed about three seconds
    // later.
    Seconds(3.05f);
    EXPECT_FALSE(old[0]);
    EXPECT_FALSE(old[1]);
}

TEST_F(BattleTest, SurvivalRosterRunningOutGivesSmallerWavesThenTheWin) {
    // A roster of 7 (below the 9 that survival is made for): 4 start, a wave of 2, then of 1.
    auto& records = ConfigDataManager::configFighter->records;
    // The destructor puts the shared table back even when a failed ASSERT leaves the test early.
    // Without it, later tests would run with seven records.
    struct Restore {
        std::vector<ConfigFighterRecord>& list;
        std::vector<ConfigFighterRecord> saved;
        ~Restore() { list = saved; }
    } restore{records, records};
    // Seven records can never reach the 8 used that end a normal run, so here the win has to come
    // from the roster running out.
    records.resize(7);
    BattleManager* m = Begin({0, 2}, {4, 5}, GameMode::SURVIVAL);
    ASSERT_TRUE(m);
    m->remainFighters = {1, 3, 6};
    auto beatTeam = [&] {
        // Each wave brings new fighters, so the freeze has to be repeated for every team.
        Freeze(*m->NPCInfo);
        // The loop walks a copy because a KO can change the team's own list while it runs.
        for (auto& f : std::vector<eng::Ref<BaseCharacter>>(m->NPCInfo->CharacterList))
            if (f && !f->isDead()) KO(f.get());
    };
    beatTeam();
    Seconds(1.05f);
    EXPECT_EQ(m->NPCInfo->Count(), 2);
    EXPECT_EQ(m->RemainFighter(), 1);
    // Which two of the three ids form the next wave is left open, so the remaining one is read
    // here. -1 matches no fighter if the list is unexpectedly empty.
    int last = m->remainFighters.empty() ? -1 : m->remainFighters[0];
    beatTeam();
    Seconds(1.05f);
    ASSERT_EQ(m->NPCInfo->Count(), 1);
    EXPECT_EQ(m->NPCInfo->CurrentCharacter()->CharacterId, last);
    // -1 marks the second place as empty, so the id of the previous wave's partner does not
    // linger.
    EXPECT_EQ(GameManager::P2FighterID[1], -1);
    EXPECT_TRUE(m->remainFighters.empty());
    EXPECT_EQ(m->Outcome(), 0);
    int wins = GameData::I()->GetWinCount();
    beatTeam();  // none left: the run is won
    EXPECT_EQ(m->Outcome(), 1);
    EXPECT_EQ(m->defeatNumber, 3);
    EXPECT_EQ(GameData::I()->GetWinCount(), wins + 1);
    EXPECT_EQ(hud.ends, 1);
    EXPECT_TRUE(hud.lastEndWin);
}

TEST_F(BattleTest, LossRecordsAndTheOneReviveRestartsTheFight) {
    BattleManager* m = Begin({0, 2}, {4, 5});
    ASSERT_TRUE(m);
    Freeze(*m->NPCInfo);
    int wins = GameData::I()->GetWinCount();
    int losses = GameData::I()->Data().LostRecord;
    BattleInformation& p = *m->PlayerInfo;
    KO(p.At(0));
    KO(p.CurrentCharacter());
    EXPECT_EQ(m->Outcome(), -1);
    EXPECT_EQ(GameData::I()->GetWinCount(), wins);
    EXPECT_EQ(GameData::I()->Data().LostRecord, losses + 1);
    EXPECT_EQ(hud.ends, 1);
    EXPECT_FALSE(hud.lastEndWin);
    EXPECT_TRUE(m->CanReborn());

    int starts = m->StartFightCount();
    m->Reborn();
    EXPECT_FALSE(m->CanReborn());
    // Both fighters come back, not just the one beaten last. The current one has half its health:
    // a maximum of 1000 would give 500.
    EXPECT_EQ(p.AliveCount(), 2);
    EXPECT_EQ(p.CurrentCharacter()->HP(), eng::Mathf::RoundToInt(p.CurrentCharacter()->maxHP * 0.5f));
    EXPECT_EQ(m->StartFightCount(), starts + 1);
    Seconds(3);
    EXPECT_TRUE(m->FightStarted());
    EXPECT_EQ(p.CurrentCharacter()->stateID(), StateID::IdleStateID);
    m->Reborn();  // only once
    // An unchanged count shows that the second call did not restart the fight.
    EXPECT_EQ(m->StartFightCount(), starts + 1);
}

TEST_F(BattleTest, IndicatorsShowOnlyInAMirrorMatch) {
    BattleManager* m = Begin({0, 2}, {4, 5});
    ASSERT_TRUE(m);
    Frame(2);
    EXPECT_FALSE(m->P1Indicator->gameObject()->activeSelf());
    EXPECT_FALSE(m->P2Indicator->gameObject()->activeSelf());
    eng::SceneManager::UnloadScene(1);
    Frame();

    // Fighter 2 is the player's partner and the computer's first fighter, so the teams are
    // compared as a whole: both indicators show although the two on stage differ.
    m = Begin({0, 2}, {2, 5});
    ASSERT_TRUE(m);
    Frame(2);
    CharacterIndicator* ind = m->P2Indicator.get();
    ASSERT_TRUE(ind->gameObject()->activeSelf());
    EXPECT_TRUE(m->P1Indicator->gameObject()->activeSelf());
    BaseCharacter* npc = m->NPCInfo->CurrentCharacter();
    EXPECT_NEAR(ind->transform()->position().y, npc->transform()->position().y + ind->offset.y, 1e-3);
    // A destroyed fighter makes its indicator hide itself.
    eng::Destroy(npc->gameObject());
    Frame(2);
    // The indicator object itself survives its fighter and is merely switched off, so it must cope
    // with a target that has gone.
    EXPECT_FALSE(ind->gameObject()->activeSelf());
}
