// End to end: a fresh install boots the real start scene, closes the policy notice, fights the
// first story mission with its lesson played through touches (by the scripted player of the
// development battle), and wins to the story win screen. The battle is launched here the way the
// pre-battle screen launches it.
#include "StartupFixture.h"
#include "battle/ai/AIControl.h"
#include "battle/fighter/NpcControl.h"
#include "battle/flow/BattleManager.h"
#include "battle/team/BattleInformation.h"
#include "battle_screens/TutorialManager.h"
#include "battle_screens/WinStoryPopup.h"
#include "dev/TutorialPilot.h"
#include "engine/core/GameObject.h"
#include "foundation/config/GlobalInfo.h"

namespace {
class FirstBattleTest : public StartupTest {
protected:
    template <class F>
    bool Until(F done, float seconds) {
        for (int i = 0; i < static_cast<int>(seconds / kDt) && !done(); ++i) Frames(1);
        return done();
    }
    std::vector<std::string> Reported(const std::string& name) const {
        std::vector<std::string> out;
        for (auto& [n, p] : events_)
            if (n == name)
                for (auto& [k, v] : p)
                    if (auto* s = std::get_if<std::string>(&v); s && k == "step") out.push_back(*s);
        return out;
    }
};
}  // namespace

TEST_F(FirstBattleTest, AFreshInstallPlaysTheLessonAndWinsToTheStoryWinScreen) {
    Boot();
    ASSERT_TRUE(
        Until([] { return CanvasManager::IsSpecificUIShown(GlobalInfo::UIPopupPolicy) != nullptr; }, 3));
    auto* policy = dynamic_cast<PolicyPopup*>(CanvasManager::IsSpecificUIShown(GlobalInfo::UIPopupPolicy));
    ASSERT_TRUE(policy && policy->ButtonOk);
    ASSERT_TRUE(eng::input::ScriptedInput::Tap(policy->ButtonOk->gameObject()));
    ASSERT_TRUE(Until([] { return gPreBattle.opened > 0; }, 2));
    EXPECT_FALSE(GameData::I()->IsDoneTutorial());

    eng::SceneManager::SetBuildScenes({"Scenes/Start", "Scenes/Battle"});
    ASSERT_TRUE(eng::SceneManager::LoadScene(1, eng::LoadSceneMode::Additive));
    BattleManager* m = BattleManager::I();
    m->forcedMapIndex = 0;
    m->gameObject()->AddComponent<TutorialPilot>();
    m->StartActionPhase();
    TutorialManager* t = TutorialManager::I();
    ASSERT_TRUE(Until([&] { return t->OnTutorial(); }, 10));
    EXPECT_TRUE(GameData::I()->IsDoneTutorial());  // saved before the first step
    ASSERT_TRUE(Until([&] { return !t->OnTutorial(); }, 90));
    EXPECT_EQ(Reported("TUTORIAL_STEP"), (std::vector<std::string>{"0", "1", "2", "3", "4", "5", "6", "7"}));
    ASSERT_TRUE(Until([&] { return m->FightStarted(); }, 10));

    // The real fight: the computer's team falls.
    for (auto& f : std::vector<eng::Ref<BaseCharacter>>(m->NPCInfo->CharacterList))
        if (auto* npc = dynamic_cast<NpcControl*>(f.get()))
            if (AIControl* ai = npc->GetAIControl<AIControl>())
                ai->SetEnabled(false), ai->isChangingState = true;
    for (auto& f : std::vector<eng::Ref<BaseCharacter>>(m->NPCInfo->CharacterList))
        if (f && !f->isDead()) f->SetHP(0);
    EXPECT_TRUE(
        Until([] { return CanvasManager::IsSpecificUIShown(GlobalInfo::UIPopupWinStory) != nullptr; }, 30));
}
