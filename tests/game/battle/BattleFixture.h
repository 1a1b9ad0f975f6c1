// A real battle built the way the game builds it: the content tables, an empty start scene, the
// battle scene loaded on top, line-ups in GameManager and the controller's start. Helpers step
// game time, read the sides and KO fighters.
#pragma once
#include <gtest/gtest.h>

#include <array>
#include <vector>

#include "../../support/WorldFixture.h"
#include "battle/ai/AIControl.h"
#include "battle/ai/NpcStateSeams.h"
#include "battle/camera/BattleCamera.h"
#include "battle/fighter/BaseCharacter.h"
#include "battle/fighter/NpcControl.h"
#include "battle/physics/FighterPhysicController.h"
#include "battle/flow/BattleManager.h"
#include "battle/flow/BattleServices.h"
#include "battle/team/BattleInformation.h"
#include "engine/core/Layers.h"
#include "engine/core/Random.h"
#include "engine/core/Scene.h"
#include "engine/core/Time.h"
#include "engine/core/World.h"
#include "engine/input/Input.h"
#include "engine/input/TouchControls.h"
#include "foundation/config/GlobalInfo.h"
#include "foundation/data/ConfigDataManager.h"
#include "foundation/progress/GameData.h"
#include "foundation/startup/GameManager.h"

// Records what the battle tells its HUD; keeps the default assist cool-down and FIGHT wait.
class RecordingHud : public BattleHud {
public:
    std::vector<int> assistsP1, assistsP2;
    int damageNotices = 0, newNpc = 0, ends = 0;
    bool lastEndWin = false;
    void NotifyAssistP1(int id) override {
        assistsP1.push_back(id);
        BattleHud::NotifyAssistP1(id);
    }
    void NotifyAssistP2(int id) override {
        assistsP2.push_back(id);
        BattleHud::NotifyAssistP2(id);
    }
    void Startx2DamageNotice() override { ++damageNotices; }
    void UpdateNewNPC() override { ++newNpc; }
    void ActEndFight(bool win) override { ++ends, lastEndWin = win; }
};

class BattleTest : public WorldTest {
protected:
    static constexpr float kDt = 1.f / 45.f;

    void SetUp() override {
        WorldTest::SetUp();
        eng::Random::InitState(7);
        eng::input::TouchControls::ResetForTests();
        eng::Input::EnsureHooks();
        eng::SceneManager::SetBuildScenes({"Scenes/Start", "Scenes/Battle"});
        eng::SceneManager::SetActiveScene(eng::SceneManager::CreateScene("TestStart"));
        ConfigDataManager* data = ConfigDataManager::I();
        data->Init(nullptr);
        ASSERT_TRUE(data->InitDone()) << data->LoadError();
        GlobalInfo::PlayerMask = eng::LayerMask::NameToLayer("PLAYER");
        GlobalInfo::NPCMask = eng::LayerMask::NameToLayer("NPC");
        GlobalInfo::IgnoreRaycastMask = eng::LayerMask::NameToLayer("Ignore Raycast");
        GameData* game = GameData::I();
        game->SetData("{}");
        game->SetIsDoneTutorial(true);
        game->StartBattle();
        game->StartBattle();
        game->SetCurrentGameMode(GameMode::VERSUS);
        game->ResetCurrentBooster();
        hud = RecordingHud();  // a fixture set up again (the seed test) must not keep the last cool-downs
        BattleHud::Set(&hud);
        baseline = eng::World::Get().LiveObjectCount();
    }
    void TearDown() override {
        BattleHud::Set(nullptr);
        BattleHud::ResetDefaults();
        WorldTest::TearDown();
    }

    // Loads the battle scene and plays the start sequence until both fighters are in play.
    BattleManager* Begin(std::array<int, 2> p1, std::array<int, 2> p2, GameMode mode = GameMode::VERSUS,
                         int map = 0) {
        GameData::I()->SetCurrentGameMode(mode);
        GameManager::P1FighterID = p1;
        GameManager::P2FighterID = p2;
        if (!eng::SceneManager::LoadScene(1, eng::LoadSceneMode::Additive)) return nullptr;
        BattleManager* m = BattleManager::I();
        m->forcedMapIndex = map;
        m->StartActionPhase();
        for (int i = 0; i < 400 && !m->FightStarted(); ++i) Frame();
        return m->FightStarted() ? m : nullptr;
    }
    static void Frame(int n = 1) { Step(n, kDt); }
    // Steps frames until `seconds` of game time have passed (at the current time scale).
    static void Seconds(float seconds) {
        double end = eng::Time::timeExact() + seconds;
        for (int i = 0; i < 100000 && eng::Time::timeExact() < end - 1e-6; ++i) Frame();
    }
    static void KO(BaseCharacter* f) { f->SetHP(0); }
    static AIControl* Ai(BaseCharacter* f) {
        auto* npc = dynamic_cast<NpcControl*>(f);
        return npc ? npc->GetAIControl<AIControl>() : nullptr;
    }
    // Holds every computer fighter still (no decisions) so a test controls the fight.
    static void Freeze(BattleInformation& side) {
        for (auto& f : side.CharacterList)
            if (AIControl* ai = Ai(f.get())) ai->SetEnabled(false), ai->isChangingState = true;
    }

    RecordingHud hud;
    size_t baseline = 0;
};
