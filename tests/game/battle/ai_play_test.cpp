// The computer as a player meets it: over seeded battles against the scripted player, at each
// difficulty the computer attacks, counters, throws ki, fires ultimates and wins a share of the
// battles (the share is reported, not held to a figure); two contest beams fired at each other
// clash.
#include <cstdio>
#include <map>

#include "BattleFixture.h"
#include "battle/states/UltimateSkillState.h"
#include "dev/BattleAutoPilot.h"

namespace {

struct Tally {
    int battles = 0, computerWins = 0;
    std::map<StateID, int> computerEntries;  // state entries of the computer's fighters

    int Entries(StateID id) const {
        auto it = computerEntries.find(id);
        return it == computerEntries.end() ? 0 : it->second;
    }
};

const char* Name(GameDifficult d) {
    switch (d) {
        case GameDifficult::EASY:
            return "EASY";
        case GameDifficult::MEDIUM:
            return "MEDIUM";
        default:
            return "HARD";
    }
}

}  // namespace

class AiPlayTest : public BattleTest {
protected:
    // One battle to its end (at most 200 s of game time); counts the computer's state entries.
    void Play(uint64_t seed, GameDifficult level, std::array<int, 2> p1, std::array<int, 2> p2, Tally& t) {
        eng::Random::InitState(seed);
        GameData::I()->SetDifficulty(GameMode::VERSUS, level);
        BattleManager* m = Begin(p1, p2, GameMode::VERSUS, static_cast<int>(seed % 4));
        ASSERT_TRUE(m);
        m->gameObject()->AddComponent<BattleAutoPilot>()->chargeForUltimates = true;
        std::map<BaseCharacter*, StateID> last;
        for (int i = 0; i < 200 * 45 && m->Outcome() == 0; ++i) {
            Frame();
            for (BaseCharacter* f : m->NPCInfo->CharacterArray()) {
                StateID id = f->stateID();
                auto it = last.find(f);
                if (it == last.end() || it->second != id) ++t.computerEntries[id];
                last[f] = id;
            }
        }
        ++t.battles;
        t.computerWins += m->Outcome() < 0;
        EXPECT_TRUE(eng::SceneManager::UnloadScene(1));
        Frame(2);
        TearDown();
        SetUp();
    }
};

TEST_F(AiPlayTest, ComputerFightsBackAtEveryDifficulty) {
    const std::array<int, 2> lineups[][2] = {{{0, 2}, {4, 5}}, {{12, 7}, {10, 3}}};
    std::printf("computer's wins over seeded battles against the scripted player:\n");
    for (GameDifficult level : {GameDifficult::EASY, GameDifficult::MEDIUM, GameDifficult::HARD}) {
        Tally t;
        for (uint64_t seed = 1; seed <= 4; ++seed)
            for (auto& l : lineups) Play(seed, level, l[0], l[1], t);
        std::printf("  %-6s %d of %d  (attacks %d, counters %d, ki throws %d, ultimates %d, charges %d)\n",
                    Name(level), t.computerWins, t.battles, t.Entries(StateID::AtkComboStateID),
                    t.Entries(StateID::CounterStateID), t.Entries(StateID::NormalSkillStateID),
                    t.Entries(StateID::UltimateSkillStateID), t.Entries(StateID::ChargeEnergyStateID));
        for (StateID id : {StateID::AtkComboStateID, StateID::CounterStateID, StateID::NormalSkillStateID,
                           StateID::UltimateSkillStateID, StateID::ChargeEnergyStateID})
            EXPECT_GT(t.Entries(id), 0) << Name(level) << ": the computer never entered state " << int(id);
        if (level == GameDifficult::HARD) {
            EXPECT_GT(t.computerWins, 0) << "the hard computer never wins";
        }
        if (level == GameDifficult::EASY) {
            EXPECT_LT(t.computerWins, t.battles) << "the easy computer always wins";
        }
    }
}

// Both sides at their last level fire their contest beams at each other: the beams meet and both
// fighters are held in the clash, at any distance the stage allows.
TEST_F(AiPlayTest, ContestBeamsFiredAtEachOtherClash) {
    for (float apart : {60.f, 140.f}) {
        SCOPED_TRACE(apart);
        BattleManager* m = Begin({0, 2}, {12, 5});  // the beam adepts
        ASSERT_TRUE(m);
        Freeze(*m->NPCInfo);
        BaseCharacter* p = m->PlayerInfo->CurrentCharacter();
        BaseCharacter* n = m->NPCInfo->CurrentCharacter();
        for (BaseCharacter* f : {p, n}) {
            while (f->PowerUpLevel()) {
            }
            f->physicHandler->Teleport({f == p ? -apart / 2 : apart / 2, f->transform()->position().y});
        }
        Seconds(1.f);
        for (BaseCharacter* f : {p, n}) {
            f->SetKI(f->maxKI());
            f->ChangeState(f->ultimateSkillState);
        }
        auto clash = [](BaseCharacter* f) {
            auto* u = dynamic_cast<CharacterUltimateSkillState*>(f->currentState);
            return u && u->InClash();
        };
        bool both = false;
        int frames = 0;
        for (; frames < 45 * 4 && !both; ++frames) {
            Frame();
            both = clash(p) && clash(n);
        }
        std::printf("beams %g apart clash after %d frames\n", apart, frames);
        EXPECT_TRUE(both) << "no clash: player state " << int(p->stateID()) << ", computer state "
                          << int(n->stateID());
        EXPECT_TRUE(eng::SceneManager::UnloadScene(1));
        Frame(2);
        TearDown();
        SetUp();
    }
}
