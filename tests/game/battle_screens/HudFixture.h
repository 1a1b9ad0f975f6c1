// The battle screens as the game runs them: the start scene's screen stack (canvas, event
// system), the content tables, and on demand the HUD alone or a real battle scene loaded on top
// (which pushes the HUD itself). Helpers step game time, tap by object path and hold the back key.
#pragma once
#include <gtest/gtest.h>

#include <array>
#include <string>

#include "battle/ai/AIControl.h"
#include "battle/fighter/BaseCharacter.h"
#include "battle/fighter/NpcControl.h"
#include "battle/flow/BattleManager.h"
#include "battle/flow/BattleServices.h"
#include "battle_screens/BattleLeave.h"
#include "battle_screens/BattleMenu.h"
#include "battle_screens/PausePopup.h"
#include "dev/BattleDev.h"
#include "engine/assets/Resources.h"
#include "engine/core/GameObject.h"
#include "engine/core/Layers.h"
#include "engine/core/Random.h"
#include "engine/core/Scene.h"
#include "engine/core/Time.h"
#include "engine/input/Input.h"
#include "engine/input/ScriptedInput.h"
#include "engine/input/TouchControls.h"
#include "engine/input/VirtualJoystick.h"
#include "engine/render/SpriteCache.h"
#include "engine/ui/Display.h"
#include "foundation/config/GlobalInfo.h"
#include "foundation/data/ConfigDataManager.h"
#include "foundation/framework/ui/CanvasManager.h"
#include "foundation/progress/GameData.h"
#include "foundation/startup/GameManager.h"
#include "support/WorldFixture.h"

// A tutorial that runs or not, as the test says.
class StubTutorial : public BattleTutorial {
public:
    bool running = false;
    bool OnTutorial() override { return running; }
};

class HudTest : public WorldTest {
protected:
    static constexpr float kDt = 1.f / 64.f;  // exact in binary: game times add up exactly

    void SetUp() override {
        WorldTest::SetUp();
        eng::Random::InitState(11);
        eng::Input::ResetForTests();
        eng::input::TouchControls::ResetForTests();
        eng::Input::EnsureHooks();
        eng::ui::Display::SetSize(1920, 1080);
        ASSERT_TRUE(BattleDev::OpenStartScene());
        ASSERT_GE(GlobalInfo::PlayerMask, 0);
        GameData* game = GameData::I();
        game->SetData("{}");
        BattleDev::SkipFirstBattles(GameMode::VERSUS);
        game->ResetCurrentBooster();
        BattleTutorial::Set(&tutorial);
        PausePopup::sIsUnloadScene = false;
    }
    void TearDown() override {
        BattleTutorial::Set(nullptr);
        BattleLeave::Set(nullptr);
        BattleHud::Set(nullptr);
        BattleHud::ResetDefaults();
        eng::Input::ResetForTests();
        WorldTest::TearDown();
    }

    // The HUD on its own, as a battle's start pushes it (no battle behind it).
    BattleMenu* PushHud(std::array<int, 2> p1 = {0, 1}, std::array<int, 2> p2 = {2, 3}) {
        GameManager::P1FighterID = p1;
        GameManager::P2FighterID = p2;
        auto* hud = dynamic_cast<BattleMenu*>(CanvasManager::Push(GlobalInfo::UIMenuBattle));
        Frame();  // its first frame: Start binds the buttons
        return hud;
    }

    // A real battle: the scene on top of the start scene, played until the fight runs.
    BattleManager* Begin(std::array<int, 2> p1, std::array<int, 2> p2, GameMode mode = GameMode::VERSUS) {
        GameData::I()->SetCurrentGameMode(mode);
        GameManager::P1FighterID = p1;
        GameManager::P2FighterID = p2;
        if (!eng::SceneManager::LoadScene(1, eng::LoadSceneMode::Additive)) return nullptr;
        BattleManager* m = BattleManager::I();
        m->forcedMapIndex = 0;
        m->StartActionPhase();
        for (int i = 0; i < 600 && !m->FightStarted(); ++i) Frame();
        return m->FightStarted() ? m : nullptr;
    }

    static void Frame(int n = 1) { Step(n, kDt); }
    // Steps frames until `seconds` of game time have passed (at the current time scale).
    static void Seconds(float seconds) {
        double end = eng::Time::timeExact() + seconds;
        for (int i = 0; i < 100000 && eng::Time::timeExact() < end - 1e-9; ++i) Frame();
    }
    // One press of the back key, then past its 0.15 s repeat guard.
    static void HoldBack() {
        eng::Input::PushKey("Escape", true);
        Frame(2);
        eng::Input::PushKey("Escape", false);
        Frame(10);
    }
    // Taps an object through the real input path and runs the frame that handles it.
    static bool Tap(eng::GameObject* g) {
        if (!eng::input::ScriptedInput::Tap(g)) return false;
        Frame();
        return true;
    }
    static void KO(BaseCharacter* f) {
        if (f) f->SetHP(0);
    }
    // Every fighter of the side KO'd, the computer's held still first.
    static void BeatTeam(BattleInformation& side) {
        for (auto& f : std::vector<eng::Ref<BaseCharacter>>(side.CharacterList)) {
            if (auto* npc = dynamic_cast<NpcControl*>(f.get()))
                if (AIControl* ai = npc->GetAIControl<AIControl>())
                    ai->SetEnabled(false), ai->isChangingState = true;
        }
        for (auto& f : std::vector<eng::Ref<BaseCharacter>>(side.CharacterList))
            if (f && !f->isDead()) KO(f.get());
    }
    static bool Shown(const eng::Component* c) { return c && c->gameObject()->activeInHierarchy(); }
    static BaseUIMenu* Top() { return CanvasManager::GetCurrentMenu(); }

    StubTutorial tutorial;
};
