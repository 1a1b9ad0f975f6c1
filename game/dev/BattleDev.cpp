// The development battle: options, an empty start scene, the battle scene and its start.
#include "dev/BattleDev.h"

#include <sstream>

#include "battle/flow/BattleManager.h"
#include "battle_screens/BattleMenu.h"
#include "battle_screens/TutorialManager.h"
#include "dev/BattleAutoPilot.h"
#include "dev/ResultPilot.h"
#include "dev/TutorialPilot.h"
#include "engine/app/App.h"
#include "engine/assets/Resources.h"
#include "engine/core/GameObject.h"
#include "engine/core/Layers.h"
#include "engine/core/Log.h"
#include "engine/core/Scene.h"
#include "engine/core/Time.h"
#include "engine/input/Input.h"
#include "foundation/config/GlobalInfo.h"
#include "foundation/data/ConfigDataManager.h"
#include "foundation/framework/ui/CanvasManager.h"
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

// Logs the end of the battle; a scripted run goes on through the result screen (ResultPilot).
class DevBattleWatch : public eng::Behaviour {
public:
    void Update() override {
        BattleManager* m = GetComponent<BattleManager>();
        if (!m || m->Outcome() == 0) {
            logged_ = false;
            return;
        }
        if (logged_) return;
        logged_ = true;
        eng::log::Info("battle: ", m->Outcome() > 0 ? "the player's side wins" : "the computer's side wins",
                       " at ", eng::Time::time(), " s of game time");
    }

private:
    bool logged_ = false;
};

}  // namespace

bool BattleDev::Requested() {
    return eng::App::options().Has("battle");
}

bool BattleDev::OpenStartScene() {
    eng::Input::EnsureHooks();
    ConfigDataManager* data = ConfigDataManager::I();
    data->Init(nullptr);
    if (!data->InitDone()) {
        eng::log::Error("battle option: the content tables did not load: ", data->LoadError());
        return false;
    }
    eng::SceneManager::SetBuildScenes({"Scenes/Start", "Scenes/Battle"});
    eng::SceneManager::SetActiveScene(eng::SceneManager::CreateScene("DevStart"));
    // The start scene's screen stack, so the battle shows its HUD and screens. Loading it also
    // reads the layer names, which the masks need.
    eng::GameObject* canvas = eng::Resources::LoadTemplate("Managers/UICanvas");
    if (!canvas) return false;
    eng::Instantiate(canvas);
    CanvasManager::DefaultDataPath = GlobalInfo::UIDefaultPath;
    CanvasManager::I();
    GlobalInfo::ReadLayerMasks();
    // The start scene's tutorial overlay and manager, so a battle can run the lesson.
    if (eng::GameObject* overlay = eng::Resources::LoadTemplate("UI/TutorialCanvas"))
        eng::Instantiate(overlay);
    eng::GameObject::Create("TutorialManager")->AddComponent<TutorialManager>();
    return true;
}

void BattleDev::SkipFirstBattles(GameMode mode) {
    GameData* game = GameData::I();
    game->SetCurrentGameMode(mode);
    game->SetIsDoneTutorial(true);
    while (game->GetMatchCount() < 2) game->StartBattle();
}

bool BattleDev::Start() {
    const eng::AppOptions& o = eng::App::options();
    eng::App::SetEventSink([](const void* e) { eng::FeedSdlEvent(e); });
    if (!OpenStartScene()) return false;

    GameMode mode = GameMode::VERSUS;
    if (o.Has("mode") && !ParseMode(o.Get("mode"), mode)) {
        eng::log::Error("battle option: unknown mode \"", o.Get("mode"), "\"");
        return false;
    }
    GameData* game = GameData::I();
    // A fresh profile (nothing loads or saves one here): the difficulty needs its records.
    game->SetData("{}");
    for (int i = 0; i < kDifficultyCount; ++i)  // the option parser took only a known level
        if (ToString(static_cast<GameDifficult>(i)) == o.Get("difficulty"))
            game->SetDifficulty(mode, static_cast<GameDifficult>(i));
    SkipFirstBattles(mode);
    if (o.Has("tutorial")) game->SetIsDoneTutorial(false);  // this battle's start runs the lesson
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

    bool scripted = o.headless || o.Has("auto");
    if (scripted) {
        // Lives in the start scene: it outlasts each battle and starts the next.
        eng::GameObject* g = eng::GameObject::Create("DevRounds");
        auto* pilot = g->AddComponent<ResultPilot>();
        pilot->rounds = o.Has("rounds") ? std::stoi(o.Get("rounds")) : 1;
        pilot->stage = stage;
    }
    if (!LaunchBattle(stage, scripted)) return false;
    eng::log::Info("battle option: mode ", ToString(mode), ", line-ups ", GameManager::P1FighterID[0], ",",
                   GameManager::P1FighterID[1], " against ", GameManager::P2FighterID[0], ",",
                   GameManager::P2FighterID[1]);
    return true;
}

bool BattleDev::LaunchBattle(int stage, bool scripted) {
    if (!eng::SceneManager::LoadScene(1, eng::LoadSceneMode::Additive)) {
        eng::log::Error("battle option: the battle scene could not be loaded");
        return false;
    }
    BattleManager* m = BattleManager::I();
    m->forcedMapIndex = stage;
    if (scripted) {
        m->gameObject()->AddComponent<BattleAutoPilot>()->chargeForUltimates = eng::App::options().Has("ki");
        m->gameObject()->AddComponent<TutorialPilot>();
    }
    m->gameObject()->AddComponent<DevBattleWatch>();
    m->StartActionPhase();
    return !m->StartFailed();
}
