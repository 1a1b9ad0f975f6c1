// A whole headless battle: the scripted player against the computer's team, from the start
// sequence to a winner within a bounded game time, the same for the same seed, and nothing left
// over once the battle scene unloads.
#include "BattleFixture.h"

#include <set>

#include "dev/BattleAutoPilot.h"

namespace {
struct Result {
    int outcome = 0;
    int64_t frames = 0;
    int playerHp = 0, npcHp = 0;
    int defeats = 0;
    std::set<StateID> playerStates, npcStates;  // every state each side's fighter was seen in
    bool operator==(const Result&) const = default;
};
}  // namespace

class WholeBattleTest : public BattleTest {
protected:
    Result Play(uint64_t seed, GameMode mode = GameMode::VERSUS, GameDifficult level = GameDifficult::EASY,
                bool kiPlay = false) {
        eng::Random::InitState(seed);
        GameData::I()->SetDifficulty(mode, level);
        BattleManager* m = Begin({0, 2}, {4, 5}, mode, 1);
        EXPECT_TRUE(m);
        if (!m) return {};
        m->gameObject()->AddComponent<BattleAutoPilot>()->chargeForUltimates = kiPlay;
        Result r;
        int64_t start = eng::Time::frameCount();
        // Bounded: 300 s of game time.
        for (int i = 0; i < 300 * 45 && m->Outcome() == 0; ++i) {
            Frame();
            // Every fighter of a side counts: an assist's ultimate is the partner's.
            for (BaseCharacter* p : m->PlayerInfo->CharacterArray()) r.playerStates.insert(p->stateID());
            for (BaseCharacter* n : m->NPCInfo->CharacterArray()) r.npcStates.insert(n->stateID());
        }
        r.outcome = m->Outcome();
        r.frames = eng::Time::frameCount() - start;
        r.playerHp = m->PlayerInfo->CurrentCharacter()->HP();
        r.npcHp = m->NPCInfo->CurrentCharacter()->HP();
        r.defeats = m->GetDefeatNumber();
        Seconds(3);  // the end plays out (win and dead states, effects)
        EXPECT_TRUE(eng::SceneManager::UnloadScene(1));
        Frame(2);
        return r;
    }
};

TEST_F(WholeBattleTest, ScriptedPlayerAgainstTheComputerEndsWithAWinnerAndLeavesNothingBehind) {
    // A hard computer reaches for its ultimate often enough to show in one battle.
    Result r = Play(7, GameMode::VERSUS, GameDifficult::HARD, true);
    EXPECT_NE(r.outcome, 0) << "no winner within 300 s of game time";
    EXPECT_TRUE(r.outcome == 1 ? r.npcHp <= 0 : r.playerHp <= 0);
    EXPECT_EQ(hud.ends, 1);
    EXPECT_EQ(GameData::I()->GetWinCount() + GameData::I()->Data().LostRecord, 1);
    EXPECT_EQ(eng::World::Get().LiveObjectCount(), baseline);
    EXPECT_EQ(eng::Time::timeScale(), 1);
    EXPECT_FALSE(BattleManager::IsInstanceValid());
    // Both sides fought with ki: throws, supers and ultimates, not only melee.
    for (StateID id : {StateID::NormalSkillStateID, StateID::SuperSkillStateID, StateID::UltimateSkillStateID}) {
        EXPECT_TRUE(r.playerStates.count(id)) << "player never in state " << int(id);
        EXPECT_TRUE(r.npcStates.count(id)) << "computer never in state " << int(id);
    }
}

TEST_F(WholeBattleTest, TheSameSeedPlaysTheSameBattle) {
    Result a = Play(11, GameMode::VERSUS, GameDifficult::EASY, true);
    // A fresh world, clock and progress, then the same seed again.
    TearDown();
    SetUp();
    Result b = Play(11, GameMode::VERSUS, GameDifficult::EASY, true);
    EXPECT_NE(a.outcome, 0);
    EXPECT_EQ(a, b) << a.frames << " vs " << b.frames;
}

