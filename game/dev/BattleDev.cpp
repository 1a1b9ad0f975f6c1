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

// "A,B" (already checked by the option parser); -1 leaves a slot empty.
std::array<int, 2> LineUp(const std::string& text, std::array<int, 2> fallback) {
    if (text.empty()) return fallback;
    auto comma = text.find(',');
    return {std::stoi(text.substr(0, comma)), std::stoi(text.substr(comma + 1))};
}

// Every id names a fighter of the table and a side has at least one; false (logged) otherwise.
bool CheckLineUp(const char* option, const std::array<int, 2>& ids) {
    int fighters = 0;
    for (int id : ids) {
        if (id < 0) continue;
        if (!ConfigDataManager::configFighter->GetRecord(id)) {
            eng::log::Error("battle option: --", option, " names fighter ", id,
                            ", which the fighter table lacks");
            return false;
        }
        ++fighters;
    }
    if (fighters == 0) eng::log::Error("battle option: --", option, " names no fighter: a side needs one");
    return fighters > 0;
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
        // A battle someone plays in a window stays on its end; an automatic one is over.
        if (!eng::App::options().headless && !eng::App::options().Has("auto")) return;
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

bool BattleDev::Requested() { return eng::App::options().Has("battle"); }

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
    game->SetCurrentGameMode(mode);
    // A battle after the first ones: no tutorial, no first-match handicap.
    game->SetIsDoneTutorial(true);
    while (game->GetMatchCount() < 2) game->StartBattle();
    GameManager::P1FighterID = LineUp(o.Get("p1"), {0, 1});
    GameManager::P2FighterID = LineUp(o.Get("p2"), {2, 3});
    if (!CheckLineUp("p1", GameManager::P1FighterID) || !CheckLineUp("p2", GameManager::P2FighterID))
        return false;
    const int stages = static_cast<int>(ConfigDataManager::configBattleMap->records.size());
    const int stage = o.Has("stage") ? std::stoi(o.Get("stage")) : -1;
    if (stage >= stages) {
        eng::log::Error("battle option: --stage ", stage, " is not a row of the stage table (0 to ",
                        stages - 1, ")");
        return false;
    }

    BattleHud::Set(&gHud);
    eng::SceneManager::SetBuildScenes({"Scenes/Start", "Scenes/Battle"});
    eng::SceneManager::SetActiveScene(eng::SceneManager::CreateScene("DevStart"));
    if (!eng::SceneManager::LoadScene(1, eng::LoadSceneMode::Additive)) {
        eng::log::Error("battle option: the battle scene could not be loaded");
        return false;
    }
    BattleManager* m = BattleManager::I();
    m->forcedMapIndex = stage;
    if (o.headless || o.Has("auto")) m->gameObject()->AddComponent<BattleAutoPilot>();
    m->StartActionPhase();
    if (m->StartFailed()) return false;
    eng::log::Info("battle option: mode ", ToString(mode), ", line-ups ", GameManager::P1FighterID[0], ",",
                   GameManager::P1FighterID[1], " against ", GameManager::P2FighterID[0], ",",
                   GameManager::P2FighterID[1]);
    return true;
}
