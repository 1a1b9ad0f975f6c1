// Timing of the ultimate's records from real templates: a Nova's first object waits for the
// first prepare effect and starts later; kept prepare effects vanish with the first object; the
// kind a skill writes into the level reaches the state's next run.
#include <unistd.h>

#include "StatesFixture.h"
#include "engine/assets/ComponentRegistry.h"

KORVANE_COMPONENT(RecordingSkill);

namespace {

class NovaTest : public StatesTest {
protected:
    static void SetUpTestSuite() {
        StatesTest::SetUpTestSuite();
        auto dir = std::filesystem::temp_directory_path() / ("korvane_states_" + std::to_string(::getpid()));
        std::filesystem::create_directories(dir / "TestSkills");
        std::ofstream(dir / "TestSkills/orb.json")
            << R"({"name":"Orb","components":[{"type":"RecordingSkill"}]})";
        std::ofstream(dir / "TestSkills/glow.json") << R"({"name":"Glow"})";
        std::string old = eng::Resources::root();
        eng::Resources::SetRoot(dir.string());
        ASSERT_TRUE(eng::Resources::LoadTemplate("TestSkills/orb"));
        ASSERT_TRUE(eng::Resources::LoadTemplate("TestSkills/glow"));
        eng::Resources::SetRoot(old);
        std::filesystem::remove_all(dir);
    }
    // A fighter in its ultimate whose level makes the glow at `glowAt` and the orb at `orbAt`.
    // `novaLater`: the kind is written Nova once the fighter (and its states) have loaded the level,
    // as a skill object does while it runs.
    BaseCharacter* EnterUltimate(float glowAt, float orbAt, bool nova, float endTime = 0,
                                 bool novaLater = false) {
        auto lv = FullLevel();
        UltimateMoveData& u = lv->ultimateMoveData;
        if (nova) u.SkillType = UltimateMoveData::UltimateSKillType::Nova;
        if (endTime > 0) u.endTime = endTime;
        ParticleEffect glow;
        glow.prefab = "TestSkills/glow", glow.timeCreate = glowAt;
        u.prepareFx = {glow};
        Projectile orb;
        orb.prefab = "TestSkills/orb", orb.timeCreate = orbAt;
        u.projectiles = {orb};
        BaseCharacter* f = Make(true, 0, {lv});
        Make(false, 40);
        f->StartFight();
        f->SetKI(200);
        if (novaLater)
            f->currentPowerData()->ultimateMoveData.SkillType = UltimateMoveData::UltimateSKillType::Nova;
        f->ChangeState(f->ultimateSkillState);
        return f;
    }
    static RecordingSkill* FindOrb() {
        eng::GameObject* g = eng::GameObject::Find("Orb(Clone)");
        return g ? g->GetComponent<RecordingSkill>() : nullptr;
    }
};

TEST_F(NovaTest, FirstObjectWaitsForThePrepareEffectAndStartsLater) {
    BaseCharacter* f = EnterUltimate(0.5f, 2.0f, true, 3);
    Frame(f, 30);  // 0.47 s
    EXPECT_EQ(FindOrb(), nullptr);
    Frame(f, 4);  // past 0.5 s: made, owned, not started
    RecordingSkill* s = FindOrb();
    ASSERT_NE(s, nullptr);
    EXPECT_EQ(s->starts, 0);
    EXPECT_EQ(s->owner.get(), f);
    Frame(f, 90);  // 1.97 s after entry
    EXPECT_EQ(s->starts, 0);
    Frame(f, 6);  // 1.5 s after it was made
    EXPECT_EQ(s->starts, 1);
    EXPECT_EQ(s->skillId, f->ultimateSkillState->SkillId);
    // Kept objects go with the state.
    f->ChangeState(f->idleState);
    EXPECT_EQ(FindOrb(), nullptr);
    EXPECT_EQ(eng::GameObject::Find("Glow(Clone)"), nullptr);
}

// A kept prepare effect vanishes as soon as the first skill object is made.
TEST_F(NovaTest, KeptPrepareEffectGoesWithTheFirstObject) {
    BaseCharacter* f = EnterUltimate(0.1f, 0.5f, false);
    Frame(f, 20);
    EXPECT_NE(eng::GameObject::Find("Glow(Clone)"), nullptr);
    Frame(f, 14);
    ASSERT_NE(FindOrb(), nullptr);
    EXPECT_EQ(FindOrb()->starts, 1);  // no delay: started at once
    EXPECT_EQ(eng::GameObject::Find("Glow(Clone)"), nullptr);
}

TEST_F(NovaTest, AKindWrittenAfterLoadingReachesTheNextRun) {
    BaseCharacter* f = EnterUltimate(0.5f, 0.2f, false, 3, true);
    Frame(f, 20);  // 0.31 s: past the orb's time, before the glow's
    EXPECT_EQ(FindOrb(), nullptr) << "held back as a Nova's first object";
    Frame(f, 14);
    ASSERT_NE(FindOrb(), nullptr);
}

}  // namespace
