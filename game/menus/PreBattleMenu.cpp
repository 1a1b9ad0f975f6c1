// Pre-battle screen and the battle launch.
#include "menus/PreBattleMenu.h"

#include <algorithm>

#include "battle/flow/BattleManager.h"
#include "engine/assets/Archive.h"
#include "engine/assets/ComponentRegistry.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "engine/core/Scene.h"
#include "engine/core/Time.h"
#include "foundation/data/ConfigDataManager.h"
#include "foundation/framework/ui/CanvasManager.h"
#include "foundation/progress/GameData.h"
#include "foundation/startup/GameManager.h"
#include "menus/ChooseFighterMenu.h"
#include "menus/MenuPortraits.h"
#include "modes/daily/DailyTaskManager.h"
#include "modes/story/StoryModeMenu.h"
#include "services/AdsManager.h"
#include "services/GameTracking.h"

// Turns the line-ups held in GameManager into a running battle. OnEnable completes the enemy team,
// settles the trial, shows the portraits and starts the load, then does the mission and match
// counting while the load goes on. The opponents must be filled in before ShowTeams, which reads
// the same shared ids. CRLoadBattleScene waits for the scene and for the minimum show time, then
// hands over to the scene's BattleManager.
KORVANE_COMPONENT(PreBattleMenu);

namespace {
// Erases the first match; an id that is not in the pool, such as the -1 of an empty slot, changes
// nothing.
void Remove(std::vector<int>& pool, int id) {
    auto it = std::find(pool.begin(), pool.end(), id);
    if (it != pool.end()) pool.erase(it);
}
}  // namespace

void PreBattleMenu::FillOpponents(const std::array<int, 2>& p1, std::array<int, 2>& p2,
                                  const std::vector<int>& roster) {
    std::vector<int> pool = roster;
    // Both teams' fighters leave the pool before the first draw, so a fighter already set in a
    // later slot cannot be drawn for an earlier one. With roster {1, 2, 3, 4}, p1 {1, 2} and p2
    // {-1, 3}, the pool is {4} and p2 becomes {4, 3}.
    for (size_t i = 0; i < p1.size(); ++i) {
        Remove(pool, p1[i]);
        Remove(pool, p2[i]);
    }
    for (size_t i = 0; i < p1.size(); ++i) {
        // A slot with no player fighter stays empty, so one against one stays so, and an enemy
        // chosen beforehand is kept.
        if (p1[i] < 0 || p2[i] >= 0) continue;
        const std::vector<int>& from = pool.empty() ? roster : pool;
        if (from.empty()) continue;
        int pick = from[static_cast<size_t>(eng::Random::Range(0, static_cast<int>(from.size())))];
        p2[i] = pick;
        // Keeps the next slot from drawing the same fighter while the pool lasts.
        Remove(pool, pick);
        eng::log::Info("Here to Chose Character P2");
    }
}

// Stops at the first locked fighter, so a line-up with two of them still costs one trial.
bool PreBattleMenu::SpendTrial(const std::array<int, 2>& p1) {
    for (int id : p1) {
        if (GameData::I()->IsUnlockedFighter(id)) continue;
        DailyTaskManager::I()->UseFreeTry();
        ChooseFighterMenu::FreeTryAdsActivated = false;
        return true;
    }
    return false;
}

void PreBattleMenu::OnEnable() {
    FillOpponents(GameManager::P1FighterID, GameManager::P2FighterID, ConfigDataManager::availableFighters);
    SpendTrial(GameManager::P1FighterID);
    ShowTeams();
    // Set before the coroutine starts, which compares the clock with it: shown at 12.0 s, the
    // battle may start once the clock has passed 13.0 s.
    sForceLoadingTime = eng::Time::time() + MinimumShowTime;
    StartCoroutine(CRLoadBattleScene());

    GameData* game = GameData::I();
    GameMode mode = game->CurrentGameMode();
    if (mode == GameMode::VERSUS) DailyTaskManager::I()->UpdateMissionProgress(1, 1);
    if (mode == GameMode::TOURNAMENT) DailyTaskManager::I()->UpdateMissionProgress(2, 1);
    if (mode != GameMode::TRAINING) game->StartBattle();
    // A story play counts at launch, so the first result of a mission already sees it.
    if (mode == GameMode::STORY)
        if (const StoryModeMission* m = StoryModeMenu::CurrentMission())
            game->AddStoryMissionPlayTime(m->MissionID);
}

void PreBattleMenu::ShowTeams() {
    // Everything is hidden first because the loop below reaches only as many images as there are
    // team slots; extra images would otherwise keep their old state.
    for (auto& img : P1Image)
        if (img) img->gameObject()->SetActive(false);
    for (auto& img : P2Image)
        if (img) img->gameObject()->SetActive(false);
    float scale = PortraitScale * menu_portraits::CanvasK();
    for (size_t i = 0; i < GameManager::P1FighterID.size(); ++i) {
        if (i < P1Image.size())
            menu_portraits::Show(P1Image[i].get(), GameManager::P1FighterID[i], scale, true);
        if (i < P2Image.size())
            menu_portraits::Show(P2Image[i].get(), GameManager::P2FighterID[i], scale, true);
    }
}

eng::Routine PreBattleMenu::CRLoadBattleScene() {
    AdsManager::I()->HideBanner();
    std::shared_ptr<eng::AsyncOperation> load =
        eng::SceneManager::LoadSceneAsync(BattleSceneIndex, eng::LoadSceneMode::Additive);
    // A null operation counts as finished. The wait then ends instead of hanging, and the scene
    // lookup below reports the failure.
    auto loaded = eng::WaitUntil([load] { return !load || load->isDone; });
    co_await loaded;
    eng::Scene* battle = eng::SceneManager::GetSceneByBuildIndex(BattleSceneIndex);
    if (!battle) {
        eng::log::Error("[PreBattle] the battle scene could not be loaded");
        co_return;
    }
    eng::SceneManager::SetActiveScene(battle);
    auto shownLongEnough = eng::WaitUntil([] { return sForceLoadingTime < eng::Time::time(); });
    co_await shownLongEnough;

    CanvasManager::SetRenderCamera(nullptr);
    if (BattleManager* m = eng::FindObjectOfType<BattleManager>())
        m->StartActionPhase();
    else
        eng::log::Error("[PreBattle] the battle scene has no battle manager");
    // Reached even when no battle manager was found; only a missing scene ends the routine before
    // the choice is saved and tracked.
    GameData::I()->SetLastSelectFighter({GameManager::P1FighterID[0], GameManager::P1FighterID[1]});
    GameTracking::TrackPlayMode();
    GameTracking::TrackPlayedFighter(GameManager::P1FighterID);
}

void PreBattleMenu::Serialize(eng::Archive& ar) {
    BaseUIMenu::Serialize(ar);
    ar("P1Image", P1Image)("P2Image", P2Image);
}
