// The roster's skills in real battles: every power level's strong attack and ultimate make their
// objects, reach the opponent and leave nothing behind once they have played out; and whole
// battles of every fighter against the computer run to a winner with both sides using their
// ultimates and no object left over; and the carried strikes cut short by a KO.
#include <set>

#include "BattleFixture.h"
#include "dev/BattleAutoPilot.h"
#include "engine/physics/Collider2D.h"
#include "foundation/anim/TSSpineAnimator.h"
#include "skills/BaseSkill.h"

namespace {
int LiveSkills() {
    int n = 0;
    for (auto& g : eng::World::Get().objects())
        if (!g->IsDestroyed() && g->GetComponent<BaseSkill>()) ++n;
    return n;
}
}  // namespace

class FighterSkillsTest : public BattleTest, public testing::WithParamInterface<int> {};

TEST_P(FighterSkillsTest, EveryLevelsStrongAttackAndUltimateReachTheOpponentAndLeaveNothing) {
    const int id = GetParam();
    BattleManager* m = Begin({id, -1}, {(id + 5) % 16, -1});
    ASSERT_TRUE(m);
    Freeze(*m->NPCInfo);
    BaseCharacter* f = m->PlayerInfo->CurrentCharacter();
    BaseCharacter* enemy = m->NPCInfo->CurrentCharacter();
    enemy->maxHP = 1000000;
    for (int lv = 0; lv < 3; ++lv) {
        if (lv > 0) {
            ASSERT_TRUE(f->PowerUpLevel());
        }
        for (bool ultimate : {false, true}) {
            SCOPED_TRACE(testing::Message()
                         << "fighter " << id << " level " << lv << (ultimate ? " ultimate" : " super"));
            enemy->SetHP(enemy->maxHP);
            // Both back on their marks, facing each other at the range the computer uses.
            float gap = ultimate ? 55.f : 40.f;
            eng::Vector3 e = enemy->transform()->position();
            enemy->transform()->SetPosition({30, e.y, e.z});
            f->transform()->SetPosition({30 - gap, f->transform()->position().y, 0});
            Seconds(0.5f);
            size_t before = eng::World::Get().LiveObjectCount();
            f->SetKI(f->maxKI());
            BasicState* state = ultimate ? f->ultimateSkillState : f->superSkillState;
            f->ChangeState(state);
            EXPECT_EQ(f->currentState, state);
            bool made = false;
            for (int i = 0; i < 45 * 8 && f->currentState == state; ++i) {
                Frame();
                made |= LiveSkills() > 0;
            }
            EXPECT_NE(f->currentState, state) << "it ends";
            EXPECT_TRUE(made) << "it makes its objects";
            Seconds(5);  // everything it made plays out
            EXPECT_LT(enemy->HP(), enemy->maxHP) << "they reach the opponent";
            EXPECT_EQ(LiveSkills(), 0) << "no skill object is left";
            EXPECT_EQ(eng::World::Get().LiveObjectCount(), before) << "nor anything else it made";
        }
    }
}

INSTANTIATE_TEST_SUITE_P(Roster, FighterSkillsTest, testing::Range(0, 16));

class RosterBattleTest : public BattleTest, public testing::WithParamInterface<std::array<int, 4>> {};

TEST_P(RosterBattleTest, BothSidesReachTheirUltimatesAndTheBattleEndsWithAWinnerAndNothingLeft) {
    auto ids = GetParam();
    eng::Random::InitState(ids[0] * 31 + 5);
    GameData::I()->SetDifficulty(GameMode::VERSUS, GameDifficult::HARD);
    BattleManager* m = Begin({ids[0], ids[1]}, {ids[2], ids[3]});
    ASSERT_TRUE(m);
    m->gameObject()->AddComponent<BattleAutoPilot>()->chargeForUltimates = true;
    std::set<StateID> player, npc;
    for (int i = 0; i < 300 * 45 && m->Outcome() == 0; ++i) {
        Frame();
        for (BaseCharacter* p : m->PlayerInfo->CharacterArray()) player.insert(p->stateID());
        for (BaseCharacter* n : m->NPCInfo->CharacterArray()) npc.insert(n->stateID());
    }
    EXPECT_NE(m->Outcome(), 0) << "no winner within 300 s of game time";
    EXPECT_TRUE(player.count(StateID::UltimateSkillStateID));
    EXPECT_TRUE(npc.count(StateID::UltimateSkillStateID));
    Seconds(3);
    EXPECT_TRUE(eng::SceneManager::UnloadScene(1));
    Frame(2);
    EXPECT_EQ(eng::World::Get().LiveObjectCount(), baseline);
}

// Every fighter plays on each side once.
INSTANTIATE_TEST_SUITE_P(Roster, RosterBattleTest,
                         testing::Values(std::array<int, 4>{1, 3, 6, 7}, std::array<int, 4>{6, 7, 1, 3},
                                         std::array<int, 4>{8, 9, 10, 11}, std::array<int, 4>{10, 11, 8, 9},
                                         std::array<int, 4>{12, 13, 14, 15},
                                         std::array<int, 4>{14, 15, 12, 13}, std::array<int, 4>{0, 2, 4, 5},
                                         std::array<int, 4>{4, 5, 0, 2}));

// The carried strikes cut short in a real battle: the opponent or the caster KO'd mid-skill.
// Whatever the skill was doing (dashing, dragging, carrying the caster, its clones out, its
// faster animations), nothing it made is left, the caster is hittable again unless it was the
// one KO'd, and its body plays at its animator's own speed.
class CarriedStrikeKOTest : public BattleTest,
                            public testing::WithParamInterface<std::tuple<std::array<int, 2>, bool>> {};

TEST_P(CarriedStrikeKOTest, AKOMidSkillLeavesNothingAndTheCasterAsItWas) {
    auto [fighterLevel, casterKO] = GetParam();
    auto [id, level] = fighterLevel;
    BattleManager* m = Begin({id, (id + 7) % 16}, {(id + 5) % 16, (id + 9) % 16});
    ASSERT_TRUE(m);
    Freeze(*m->NPCInfo);
    BaseCharacter* f = m->PlayerInfo->CurrentCharacter();
    BaseCharacter* enemy = m->NPCInfo->CurrentCharacter();
    for (int lv = 0; lv < level; ++lv) ASSERT_TRUE(f->PowerUpLevel());
    eng::Vector3 e = enemy->transform()->position();
    enemy->transform()->SetPosition({30, e.y, e.z});
    f->transform()->SetPosition({-25, f->transform()->position().y, 0});
    Seconds(0.5f);
    f->SetKI(f->maxKI());
    f->ChangeState(f->ultimateSkillState);
    Seconds(0.75f);
    ASSERT_EQ(f->stateID(), StateID::UltimateSkillStateID) << "still in the middle of it";
    EXPECT_GT(LiveSkills(), 0);
    KO(casterKO ? f : enemy);
    Seconds(5);
    EXPECT_NE(f->stateID(), StateID::UltimateSkillStateID);
    EXPECT_EQ(LiveSkills(), 0) << "nothing the skill made is left";
    EXPECT_EQ(f->bodyCollider()->enabled(), !casterKO) << "hittable again unless KO'd";
    auto* body = dynamic_cast<TSSpineAnimator*>(f->Animator());
    ASSERT_TRUE(body);
    EXPECT_FLOAT_EQ(body->SkeletionAni()->timeScale, body->status() ? body->playSpeed() : 0.f);
    EXPECT_EQ(m->Outcome(), 0) << "both sides still have a fighter";
}

// Each fighter and level on a dash, catch, phase, clone or scripted ultimate.
INSTANTIATE_TEST_SUITE_P(Roster, CarriedStrikeKOTest,
                         testing::Combine(testing::Values(std::array<int, 2>{1, 0}, std::array<int, 2>{1, 1},
                                                          std::array<int, 2>{1, 2}, std::array<int, 2>{4, 0},
                                                          std::array<int, 2>{4, 1}, std::array<int, 2>{10, 2},
                                                          std::array<int, 2>{6, 0}, std::array<int, 2>{14, 1},
                                                          std::array<int, 2>{3, 0}, std::array<int, 2>{3, 1},
                                                          std::array<int, 2>{5, 0}, std::array<int, 2>{11, 0},
                                                          std::array<int, 2>{2, 1},
                                                          std::array<int, 2>{15, 2}),
                                          testing::Bool()));
