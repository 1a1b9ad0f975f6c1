// The leave routine and the straight-into-battle sequence.
#include "battle_screens/BattleLeave.h"

#include <memory>

#include "battle_screens/BattleMenu.h"
#include "battle_screens/LosePopup.h"
#include "battle_screens/PausePopup.h"
#include "battle_screens/ResultHelpers.h"
#include "battle_screens/WinPopup.h"
#include "battle_screens/WinStoryPopup.h"
#include "engine/assets/Resources.h"
#include "engine/core/Log.h"
#include "engine/core/Scene.h"
#include "engine/core/Time.h"
#include "engine/core/World.h"
#include "foundation/config/GlobalInfo.h"
#include "foundation/framework/ui/CanvasManager.h"
#include "foundation/progress/GameData.h"
#include "foundation/startup/GameManager.h"
#include "modes/story/StoryModeMenu.h"
#include "services/AdsManager.h"
#include "services/GameRemoteConfig.h"
#include "services/GameTracking.h"

namespace {
// Takes the player out of a battle with coroutines. Leave and StraightToBattle start one on a
// chosen host; it claims the variant's flag, awaits the scene unload, and only then closes screens
// and pushes the next menu. The flags live in the popup classes and are reached through Flag,
// while the active BattleLeave object and the last requested menu are file-level state. The order
// of pops, banner and push differs by variant, so the switch keeps them apart.
BattleLeave gDefault;
// Null means the default object is used, so Set(nullptr) brings the normal behaviour back.
BattleLeave* gLeave = nullptr;
std::string gLastMenu;
constexpr int kBattleScene = 1;

// Clears the variant's flag when the routine ends, also when its owner stops it early.
struct FlagReset {
    LeaveVariant variant;
    ~FlagReset() { BattleLeave::Flag(variant) = false; }
};

const char* Name(LeaveVariant v) {
    switch (v) {
        case LeaveVariant::Lose:
            return "LosePopup";
        case LeaveVariant::Win:
            return "WinPopup";
        case LeaveVariant::StoryWin:
            return "WinStoryPopup";
        case LeaveVariant::Pause:
            return "PausePopup";
    }
    return "";
}

void ActivateStartScene() {
    eng::World& w = eng::World::Get();
    // The scene for objects that survive loading is skipped; the first other scene that accepts
    // activation wins.
    const int keep = w.dontDestroyHandle();
    for (auto& s : w.scenes())
        if (s->handle() != keep && eng::SceneManager::SetActiveScene(s.get())) return;
}

void PushMenu(const std::string& menu) {
    // Stores the menu that was asked for, before the fallback below may replace the target.
    gLastMenu = menu;
    std::string target = menu;
    if (!eng::Resources::Exists(CanvasManager::DefaultDataPath + target)) {
        eng::log::Info("[BattleLeave] ", menu, " is not in the game yet: the main menu instead");
        target = GlobalInfo::UIMenuMain;
    }
    CanvasManager::Push(target);
}

void ShowBanner() {
    if (AdsManager* ads = result::Ads()) ads->ShowBanner();
}

void PopScreen(const eng::Ref<BaseUIMenu>& screen) {
    if (BaseUIMenu* s = screen.get()) CanvasManager::PopSelf(s, false);
}

// The story mission just played counts its first result once, on its first play.
void TrackFirstStoryResult(const char* result) {
    if (GameData::I()->CurrentGameMode() != GameMode::STORY) return;
    const StoryModeMission* mission = StoryModeMenu::CurrentMission();
    // A play count of 1 means this was the mission's first play, so a replay with count 2 reports
    // nothing.
    if (mission && GameData::I()->GetStoryMissionPlayTime(mission->MissionID) == 1)
        GameTracking::TrackStoryModeLevelFirstPlayResult(mission->MissionID, result);
}

eng::Routine UnloadBattleScene() {
    auto op = eng::SceneManager::UnloadSceneAsync(kBattleScene);
    auto done = eng::WaitUntil([op] { return op->isDone; });
    co_await done;
    // Runs only after the unload is done, so the search no longer meets the battle scene.
    ActivateStartScene();
}

// The parameters are taken by value on purpose: the coroutine outlives the call that started it,
// and references to the caller's string or handle would dangle after the first co_await.
eng::Routine CRUnloadBattleScene(LeaveVariant v, eng::Ref<BaseUIMenu> screen, std::string menu,
                                 bool viewedAd) {
    bool& flag = BattleLeave::Flag(v);
    // Returns before FlagReset exists. If the guard object were created first, a refused second
    // start would clear the flag of the routine still running.
    if (flag) co_return;
    flag = true;
    FlagReset reset{v};
    // Read at the start, because the screen may be gone after the lose effect's wait.
    std::string location = screen ? screen->UIIdentifier : std::string();
    eng::log::Info("[", Name(v), "] leaving the battle for ", menu);

    if (v == LeaveVariant::Lose) {
        if (BattleMenu* hud = BattleMenuSingleton::I()) hud->PlayLoseEffect();
        co_await eng::WaitForSeconds(BattleLeave::kLoseEffectWait);
        GameTracking::TrackLoseMode();
        TrackFirstStoryResult("lose");
    } else if (v != LeaveVariant::Pause) {
        GameTracking::TrackWinMode();
    }
    // Only a video watched on one of the two win screens spares the player the interstitial;
    // viewedAd has no effect for the other variants.
    bool rewardWatched = viewedAd && (v == LeaveVariant::Win || v == LeaveVariant::StoryWin);
    if (GameManager::CanShowInterstitial() && !rewardWatched)
        if (AdsManager* ads = result::Ads()) ads->ShowInterstitial(nullptr, location);
    // Lifts only the pause layer from game time, and does so before the unload is awaited.
    if (v == LeaveVariant::Pause) eng::Time::ClearLayer(eng::TimeLayer::Pause);

    co_await UnloadBattleScene();

    switch (v) {
        case LeaveVariant::Lose:
            // The HUD stays open under the menu until the next battle's set-up closes it.
            PopScreen(screen);
            PushMenu(menu);
            ShowBanner();
            break;
        case LeaveVariant::Win:
            PopScreen(screen);
            // The Menu layer is emptied before PushMenu, since the other order could close the
            // menu just opened.
            CanvasManager::PopAllLayer(eUILayer::Menu);
            ShowBanner();
            PushMenu(menu);
            break;
        case LeaveVariant::StoryWin:
            PopScreen(screen);
            CanvasManager::PopAllLayer(eUILayer::Menu);
            // The banner shows when the remote config is absent or allows it; only a loaded config
            // that says no suppresses it.
            if (!GameRemoteConfigSingleton::IsInstanceValid() ||
                GameRemoteConfigSingleton::I()->BannerAdsFeature())
                ShowBanner();
            PushMenu(menu);
            break;
        case LeaveVariant::Pause:
            CanvasManager::PopAllLayer(eUILayer::Menu);
            CanvasManager::PopAllLayer(eUILayer::Popup);
            ShowBanner();
            PushMenu(menu);
            // Points the canvases at the GameManager's UI camera now that the battle scene is
            // unloaded.
            if (GameManager* gm = eng::FindObjectOfType<GameManager>())
                CanvasManager::SetRenderCamera(gm->UICamera.get());
            break;
    }
    GameData::I()->ResetCurrentBooster();
    // Comes after PushMenu, so the suggestion follows the opening of the new menu.
    if (v == LeaveVariant::Lose) LosePopup::ShowSuggestCharacter();
}

eng::Routine CRStraightToBattle(eng::Ref<BaseUIMenu> screen) {
    // Shares the StoryWin flag with the normal leave, so whichever of the two starts first blocks
    // the other.
    bool& flag = BattleLeave::Flag(LeaveVariant::StoryWin);
    if (flag) co_return;
    flag = true;
    FlagReset reset{LeaveVariant::StoryWin};
    co_await UnloadBattleScene();
    PopScreen(screen);
    CanvasManager::PopAllLayer(eUILayer::Menu);
    PushMenu(GlobalInfo::UIMenuPreBattle);
}
}  // namespace

BattleLeave& BattleLeave::I() {
    return gLeave ? *gLeave : gDefault;
}
void BattleLeave::Set(BattleLeave* leave) {
    gLeave = leave;
}
const std::string& BattleLeave::LastMenu() {
    return gLastMenu;
}

// Hands out a reference, so the routines read, set and clear the popup's own static through it.
// Pause leaves the switch and uses the final return.
bool& BattleLeave::Flag(LeaveVariant variant) {
    switch (variant) {
        case LeaveVariant::Lose:
            return LosePopup::sIsUnloadScene;
        case LeaveVariant::Win:
            return WinPopup::sIsUnloadScene;
        case LeaveVariant::StoryWin:
            return WinStoryPopup::sIsUnloadScene;
        case LeaveVariant::Pause:
            break;
    }
    return PausePopup::sIsUnloadScene;
}

void BattleLeave::Leave(LeaveVariant variant, BaseUIMenu& screen, const std::string& menu,
                        bool viewedRewardAd) {
    // The coroutine ends with its host, so the host must last until the final step of the variant.
    eng::Behaviour* owner = variant == LeaveVariant::Win ? result::LongLivedHost() : &screen;
    owner->StartCoroutine(CRUnloadBattleScene(variant, eng::Ref<BaseUIMenu>(&screen), menu, viewedRewardAd));
}

void BattleLeave::StraightToBattle(BaseUIMenu& screen) {
    screen.StartCoroutine(CRStraightToBattle(eng::Ref<BaseUIMenu>(&screen)));
}
