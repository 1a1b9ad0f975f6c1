// Start-up, the first play of a fresh save, the system options, and the line-up helpers.
#include "foundation/startup/GameManager.h"

#include "engine/app/App.h"
#include "engine/assets/Archive.h"
#include "engine/assets/ComponentRegistry.h"
#include "engine/core/Log.h"
#include "engine/core/Math.h"
#include "engine/core/Random.h"
#include "engine/ui/EventSystem.h"
#include "foundation/config/GlobalInfo.h"
#include "foundation/data/ConfigDataManager.h"
#include "foundation/framework/Utility.h"
#include "foundation/framework/ui/CanvasManager.h"
#include "foundation/progress/GameData.h"
#include "foundation/save/SaveGameManager.h"
#include "menus/MainMenu.h"
#include "modes/daily/DailyTaskManager.h"
#include "modes/popups/PolicyPopup.h"
#include "modes/story/StoryMissions.h"
#include "modes/story/StoryModeMenu.h"
#include "modes/tournament/TournamentManager.h"
#include "services/AdsManager.h"
#include "services/GameIAP.h"
#include "services/GameTracking.h"

KORVANE_COMPONENT(GameManager);

int GameManager::RandomAILevel() {
    if (!ConfigDataManager::configAI) return -1;
    GameData* data = GameData::I();
    auto levels = ConfigDataManager::configAI->GetAiLevel(static_cast<int>(data->GetDifficulty(data->CurrentGameMode())));
    if (levels.empty()) return -1;
    return levels[static_cast<size_t>(eng::Random::Range(0, static_cast<int>(levels.size())))]->id;
}

bool GameManager::CanShowInterstitial() { return GameData::I()->GetMatchCount() > 1; }

int GameManager::ScaledDragThreshold(int threshold, float dpi) {
    if (!(dpi > 0)) return threshold;  // unknown density: a threshold of 0 would turn every tap into a drag
    return threshold * eng::Mathf::RoundToInt(dpi / 80.f);
}

void GameManager::Start() {
    P1FighterID = {-1, -1};
    P2FighterID = {-1, -1};
    // The notification the game was opened from (the platform hands over its extra).
    const std::string fromType = eng::App::options().Get(LocalNotificationTypeExtraParam);
    if (!fromType.empty()) eng::notifications::SetLaunchExtra(std::string(LocalNotificationTypeExtraParam) + "=" + fromType);

    // Content that did not load stops the start before anything reads it: a story table that is
    // missing would clamp the saved story progress to nothing, and the auto-save would keep that.
    if (const std::string& error = GlobalInfo::I()->ContentError(); !error.empty()) return StopStartUp(error);

    eng::log::Info("[GameManager] start-up: screen stack, first screen ", GlobalInfo::UIFirstMenu);
    eng::Ref<BaseUIMenu> splash = CanvasManager::Init(GlobalInfo::UIDefaultPath, GlobalInfo::UIFirstMenu);
    eng::log::Info("[GameManager] start-up: content tables");
    ConfigDataManager* config = ConfigDataManager::I();
    config->Init([this, splash] { OnConfigReady(splash.get()); });
    if (!config->InitDone()) StopStartUp(config->LoadError());
}

void GameManager::StopStartUp(const std::string& error) {
    eng::log::Error("[GameManager] start-up stopped: ", error);
    eng::App::Quit(1);
}

void GameManager::OnConfigReady(BaseUIMenu* splash) {
    AdsManager::EventOnBannerAdsChanged.RemoveOwner(this);
    AdsManager::EventOnBannerAdsChanged.Add([this](bool show) { OnBannerChanged(show); }, this);

    // The order of registration is the order of the sections in the file and at load; a
    // section registered earlier (a previous start scene) joins again in its place.
    GameTracking* tracking = GameTracking::Instance();
    if (!tracking) eng::log::Error("[GameManager] content error: the start scene has no GameTracking");
    ISaveData* sections[] = {AdsManager::I(), TournamentManager::I(), DailyTaskManager::I(),
                             tracking,        GameIAPManager::I(),    GameData::I()};
    for (ISaveData* s : sections)
        if (s) SaveGameManager::I()->Unregister(s);
    for (ISaveData* s : sections)
        if (s) s->RegisterSaveData();
    eng::log::Info("[GameManager] start-up: save sections registered");
    SaveGameManager::I()->Load(true, true);
    eng::log::Info("[GameManager] start-up: save loaded");
    GameIAPManager::I()->UpdateOwnedPack();

    const std::vector<int>& last = GameData::I()->LastSelectFighter();
    bool firstPlay = last.empty() || last[0] < 0;
    // A returning player's splash stays until the main menu replaces it, so no frame shows an
    // empty screen in between.
    eng::Ref<BaseUIMenu> closing = !firstPlay && eng::Alive(splash) ? splash : nullptr;
    StartCoroutine(Utility::CRDelayFunction(0.5f, [closing] {
        CanvasManager::Push(GlobalInfo::UIMenuMain);
        if (BaseUIMenu* s = closing.get()) s->Pop();
    }));
    if (firstPlay) {
        eng::log::Info("[GameManager] start-up: first play");
        StartCoroutine(CRFirstPlay());
    }
    SetupSystem();
    StartCoroutine(CRAutoSave());
    eng::log::Info("[GameManager] start-up done");
}

void GameManager::SetupSystem() {
    if (mInited) return;
    if (auto* es = eng::ui::EventSystem::current()) {
        float dpi = eng::App::Dpi();
        es->pixelDragThreshold = ScaledDragThreshold(es->pixelDragThreshold, dpi);
        eng::log::Info("[GameManager] drag threshold ", es->pixelDragThreshold, " px (dpi ", dpi, ")");
    }
    eng::App::SetVSync(false);
    eng::App::SetTargetFrameRate(TargetFrameRate);
    InitNotificationData();
    mInited = true;
}

eng::Routine GameManager::CRFirstPlay() {
    auto visited = eng::WaitUntil([] { return MainMenu::HasVisitMainMenu(); });
    co_await visited;
    eng::log::Info("[GameManager] first play: policy notice");
    CanvasManager::Push(GlobalInfo::UIPopupPolicy);
    auto closed = eng::WaitUntil([] { return PolicyPopup::IsClosedPolicyPopup; });
    co_await closed;

    const StoryModeMission* mission = StoryMissions::FirstPlayMission();
    if (!mission) {
        eng::log::Error("[GameManager] content error: ", GlobalInfo::STORY_PATH,
                        " has no mission for the first play");
        co_return;
    }
    const StoryModeMission& first = *mission;
    StoryModeMenu::SetNextMission(first);
    P1FighterID = {0, 2};
    // Missing enemy slots stay empty rather than reading past the list.
    P2FighterID = {first.CharacterIds.size() > 0 ? first.CharacterIds[0] : -1,
                   first.CharacterIds.size() > 1 ? first.CharacterIds[1] : -1};
    GameData::I()->SetCurrentGameMode(GameMode::STORY);
    eng::log::Info("[GameManager] first play: story mission ", first.MissionID, ", fighters 0 and 2 against ",
                   P2FighterID[0], " and ", P2FighterID[1]);
    CanvasManager::Push(GlobalInfo::UIMenuPreBattle);
}

void GameManager::OnDestroy() { AdsManager::EventOnBannerAdsChanged.RemoveOwner(this); }

void GameManager::Serialize(eng::Archive& ar) { ar("UICamera", UICamera); }
