// The development battle: options, an empty start scene, the battle scene and its start.
#include "dev/BattleDev.h"

#include <sstream>

#include "battle/flow/BattleManager.h"
#include "battle/flow/BattleServices.h"
#include "dev/BattleAutoPilot.h"
#include "engine/app/App.h"
#include "engine/core/GameObject.h"
#include "engine/core/Layers.h"
#include "engine/core/Log.h"
#include "engine/core/Scene.h"
#include "engine/core/Time.h"
#include "engine/input/Input.h"
#include "foundation/config/GlobalInfo.h"
#include "foundation/data/ConfigDataManager.h"
#include "foundation/progress/GameData.h"
#include "foundation/startup/GameManager.h"

namespace {

std::array<int, 2> LineUp(const std::string& text, std::array<int, 2> fallback) {
    if (text.empty()) return fallback;
    std::array<int, 2> out{-1, -1};
    std::stringstream in(text);
    std::string part;
    for (size_t i = 0; i < out.size() && std::getline(in, part, ','); ++i) {
        try {
            out[i] = std::stoi(part);
        } catch (...) {
            out[i] = -1;
        }
    }
    return out;
}

bool ParseMode(const std::string& text, GameMode& mode) {
    for (int i = 0; i < kGameModeCount; ++i)
        if (ToString(static_cast<GameMode>(i)) == text) {
            mode = static_cast<GameMode>(i);
            return true;
        }
    return false;
}

// Logs the end and, headless, quits a little later (the end effects still play).
class DevHud : public BattleHud {
public:
    void ActEndFight(bool isPlayerWin) override {
        eng::log::Info("battle: ", isPlayerWin ? "the player's side wins" : "the computer's side wins",
                       " at ", eng::Time::time(), " s of game time");
        if (!eng::App::options().headless) return;
        if (BattleManager* m = BattleManager::IsInstanceValid() ? BattleManager::I() : nullptr)
            m->StartCoroutine(Quit());
    }
    static eng::Routine Quit() {
        co_await eng::WaitForSeconds(2.f);
        eng::App::Quit();
    }
};
DevHud gHud;

}  // namespace

bool BattleDev::Requested() {
    return eng::App::options().Has("battle");
}

bool BattleDev::Start() {
    const eng::AppOptions& o = eng::App::options();
    eng::App::SetEventSink([](const void* e) { eng::FeedSdlEvent(e); });
    eng::Input::EnsureHooks();
    ConfigDataManager* data = ConfigDataManager::I();
    data->Init(nullptr);
    if (!data->InitDone()) {
        eng::log::Error("battle option: the content tables did not load: ", data->LoadError());
        return false;
    }
    GlobalInfo::PlayerMask = eng::LayerMask::NameToLayer("PLAYER");
    GlobalInfo::NPCMask = eng::LayerMask::NameToLayer("NPC");
    GlobalInfo::IgnoreRaycastMask = eng::LayerMask::NameToLayer("Ignore Raycast");

    GameMode mode = GameMode::VERSUS;
    if (o.Has("mode") && !ParseMode(o.Get("mode"), mode)) {
        eng::log::Error("battle option: unknown mode \"", o.Get("mode"), "\"");
        return false;
    }
    GameData* game = GameData::I();
    // A fresh profile (nothing loads or saves one here): difficulty and mode settings need its
    // records.
    game->SetData("{}");
    game->SetCurrentGameMode(mode);
    if (o.Has("difficulty")) {
        bool known = false;
        for (int i = 0; i < kDifficultyCount; ++i)
            if (ToString(static_cast<GameDifficult>(i)) == o.Get("difficulty")) {
                game->SetDifficulty(mode, static_cast<GameDifficult>(i));
                known = true;
            }
        if (!known) {
            eng::log::Error("battle option: unknown difficulty \"", o.Get("difficulty"), "\"");
            return false;
        }
    }
    // A battle after the first ones: no tutorial, no first-match handicap.
    game->SetIsDoneTutorial(true);
    while (game->GetMatchCount() < 2) game->StartBattle();
    GameManager::P1FighterID = LineUp(o.Get("p1"), {0, 1});
    GameManager::P2FighterID = LineUp(o.Get("p2"), {2, 3});

    BattleHud::Set(&gHud);
    eng::SceneManager::SetBuildScenes({"Scenes/Start", "Scenes/Battle"});
    eng::SceneManager::SetActiveScene(eng::SceneManager::CreateScene("DevStart"));
    if (!eng::SceneManager::LoadScene(1, eng::LoadSceneMode::Additive)) {
        eng::log::Error("battle option: the battle scene could not be loaded");
        return false;
    }
    BattleManager* m = BattleManager::I();
    std::string stage = o.Get("stage");
    try {
        m->forcedMapIndex = stage.empty() ? -1 : std::stoi(stage);
    } catch (...) {
        m->forcedMapIndex = -1;
    }
    if (o.headless || o.Has("auto"))
        m->gameObject()->AddComponent<BattleAutoPilot>()->chargeForUltimates = o.Has("ki");
    m->StartActionPhase();
    eng::log::Info("battle option: mode ", ToString(mode), ", line-ups ", GameManager::P1FighterID[0], ",",
                   GameManager::P1FighterID[1], " against ", GameManager::P2FighterID[0], ",",
                   GameManager::P2FighterID[1]);
    return true;
}
