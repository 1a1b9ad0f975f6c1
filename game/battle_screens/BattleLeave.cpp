// The default way out of a battle from the pause screen.
#include "battle_screens/BattleLeave.h"

#include "battle_screens/PausePopup.h"
#include "engine/assets/Resources.h"
#include "engine/core/Log.h"
#include "engine/core/Scene.h"
#include "engine/core/Time.h"
#include "engine/core/World.h"
#include "foundation/config/GlobalInfo.h"
#include "foundation/framework/ui/CanvasManager.h"
#include "foundation/progress/GameData.h"

namespace {
BattleLeave gDefault;
BattleLeave* gLeave = nullptr;
constexpr int kBattleScene = 1;
}  // namespace

BattleLeave& BattleLeave::I() {
    return gLeave ? *gLeave : gDefault;
}
void BattleLeave::Set(BattleLeave* leave) {
    gLeave = leave;
}

void BattleLeave::LeaveFromPause(PausePopup&, const std::string& menu) {
    if (PausePopup::sIsUnloadScene) return;
    PausePopup::sIsUnloadScene = true;
    eng::log::Info("[PausePopup] leaving the battle for ", menu);
    eng::Time::ClearLayer(eng::TimeLayer::Pause);
    eng::SceneManager::UnloadScene(kBattleScene);
    for (auto& s : eng::World::Get().scenes())
        if (eng::SceneManager::SetActiveScene(s.get())) break;
    CanvasManager::PopAllLayer(eUILayer::Menu);
    CanvasManager::PopAllLayer(eUILayer::Popup);
    std::string target = menu;
    if (!eng::Resources::Exists(CanvasManager::DefaultDataPath + target)) {
        eng::log::Info("[PausePopup] ", menu, " is not in the game yet: the main menu instead");
        target = GlobalInfo::UIMenuMain;
    }
    CanvasManager::Push(target);
    GameData::I()->ResetCurrentBooster();
    PausePopup::sIsUnloadScene = false;
}
