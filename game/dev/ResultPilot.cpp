// Pressing through the result screens of development battles.
#include "dev/ResultPilot.h"

#include "battle_screens/LosePopup.h"
#include "battle_screens/WinPopup.h"
#include "battle_screens/WinStoryPopup.h"
#include "dev/BattleDev.h"
#include "engine/app/App.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Scene.h"
#include "engine/core/Time.h"
#include "engine/input/ScriptedInput.h"
#include "foundation/config/GlobalInfo.h"
#include "foundation/framework/ui/CanvasManager.h"
#include "foundation/progress/GameData.h"
#include "foundation/ui/RewardPopup.h"
#include "menus/AdsMessagePopup.h"
#include "modes/popups/MessagePopup.h"

namespace {
// A plain player's pace between presses (real time, so a held game clock does not stop it).
constexpr float kPressInterval = 0.6f;

// True while one of the three result screens is unloading the battle; the pilot then neither
// presses nor counts a finished battle.
bool Leaving() {
    return LosePopup::sIsUnloadScene || WinPopup::sIsUnloadScene || WinStoryPopup::sIsUnloadScene;
}

// Gives null for a button that is missing, hidden or not interactable. Press ignores null without
// using up its interval, so the button is tried again next frame.
eng::GameObject* Live(eng::ui::Button* b) {
    return b && b->gameObject()->activeInHierarchy() && b->IsInteractable() ? b->gameObject() : nullptr;
}
}  // namespace

bool ResultPilot::Press(eng::GameObject* target) {
    if (!target || eng::Time::unscaledTime() < nextPress_) return false;
    nextPress_ = eng::Time::unscaledTime() + kPressInterval;
    eng::log::Info("result pilot: taps ", target->name());
    return eng::input::ScriptedInput::Tap(target);
}

void ResultPilot::PressThroughResult() {
    BaseUIMenu* top = CanvasManager::GetCurrentMenu();
    // Only the top screen is answered, so a popup opened over a result screen is dealt with before
    // the screen beneath it.
    if (!top || Leaving()) return;
    if (auto* lose = dynamic_cast<LosePopup*>(top)) {
        // The button is left alone until its scale has passed 0.9.
        eng::ui::Button* menu = lose->ButtonMenu.get();
        if (menu && menu->transform()->localScale().x > 0.9f) Press(Live(menu));
    } else if (auto* win = dynamic_cast<WinPopup*>(top)) {
        if (!win->Claimed()) Press(Live(win->ButtonNormal.get()));
    } else if (auto* reward = dynamic_cast<RewardPopup*>(top)) {
        Press(Live(reward->CloseButton.get()));
    } else if (auto* story = dynamic_cast<WinStoryPopup*>(top)) {
        if (!story->Leaving()) Press(Live(story->ExitButton.get()));
    } else if (auto* ask = dynamic_cast<AdsMessagePopup*>(top)) {
        Press(Live(ask->ButtonNo.get()));
    } else if (auto* msg = dynamic_cast<MessagePopup*>(top)) {
        Press(Live(msg->ButtonOk.get()));
    }
}

void ResultPilot::Update() {
    bool battleLoaded = eng::SceneManager::GetSceneByBuildIndex(1) != nullptr;
    if (battleLoaded) {
        // Remembers that a battle was loaded, so its end is counted once, after the scene is gone.
        inBattle_ = true;
        PressThroughResult();
        return;
    }
    BaseUIMenu* menu = CanvasManager::GetCurrentMenu(eUILayer::Menu);
    // The battle counts as over only when a screen other than the battle HUD is back on the menu
    // layer and no unloading is under way.
    if (!inBattle_ || Leaving() || !menu || menu->UIIdentifier == GlobalInfo::UIMenuBattle) return;
    inBattle_ = false;
    ++played_;
    eng::log::Info("result pilot: battle ", played_, " of ", rounds, " is over; back at ",
                   menu->UIIdentifier);
    // Tested after counting, so rounds of 1 quits after the first battle and 3 launches two more.
    if (played_ >= rounds) {
        eng::App::Quit();
        return;
    }
    // The new battle is entered in the progress data before launch. Mode and line-ups are not set
    // again, so the next round repeats the current ones.
    GameData::I()->StartBattle();
    if (!BattleDev::LaunchBattle(stage, true)) {
        eng::log::Error("result pilot: the next battle did not start");
        eng::App::Quit();
    }
}
