// The game as a player meets it, headless: the real start scene with the battle scene behind the
// pre-battle screen, a data folder of its own, and helpers that play the road by tapping screens
// by object path ("StartButton", "Modes/ModeButton_1" under the named screen), pressing the back
// key, waiting for a screen to come to the front, and deciding a running battle. Menu suites
// reuse it to reach their screens the way a player does.
#pragma once
#include <string>
#include <vector>

#include "../startup/StartupFixture.h"
#include "battle/ai/AIControl.h"
#include "battle/fighter/BaseCharacter.h"
#include "battle/fighter/NpcControl.h"
#include "battle/flow/BattleManager.h"
#include "battle/flow/BattleServices.h"
#include "battle_screens/BattleMenu.h"
#include "battle_screens/LosePopup.h"
#include "battle_screens/PausePopup.h"
#include "battle_screens/WinPopup.h"
#include "battle_screens/WinStoryPopup.h"
#include "engine/core/Random.h"
#include "engine/input/TouchControls.h"
#include "engine/sdk/AdNetwork.h"
#include "engine/sdk/AdService.h"
#include "foundation/config/GlobalInfo.h"
#include "menus/ChooseFighterMenu.h"
#include "menus/PreBattleMenu.h"
#include "modes/daily/DailyTaskManager.h"

class RoadTest : public StartupTest {
protected:
    RoadTest() { realScreens_ = true; }

    void SetUp() override {
        StartupTest::SetUp();
        // No pre-battle interstitial on the road: whether one is drawn is the battle's own test.
        std::filesystem::create_directories((dir_ / eng::sdk::kRemoteFile).parent_path());
        std::ofstream(dir_ / eng::sdk::kRemoteFile) << R"({"prebattle_ads": false})";
        eng::Random::InitState(7);
        eng::input::TouchControls::ResetForTests();
        ChooseFighterMenu::FreeTryAdsActivated = false;
        ChooseFighterMenu::HasSelectFreeTry = false;
        PreBattleMenu::sForceLoadingTime = -1;
        StoryModeMenu::SetCurrentMission(nullptr);
        PausePopup::sIsUnloadScene = false;
        LosePopup::sIsUnloadScene = false;
        WinPopup::sIsUnloadScene = false;
        WinStoryPopup::sIsUnloadScene = false;
    }
    void TearDown() override {
        BattleHud::Set(nullptr);
        BattleHud::ResetDefaults();
        StartupTest::TearDown();
    }

    // A save of a player past the first battles (the lesson and the menu tours done, two matches
    // started), who last played with `team`.
    void WriteReturningSave(std::vector<int> team = {0, 2}) {
        WriteSave([team](GameData& gd) {
            gd.SetLastSelectFighter(team);
            gd.SetIsDoneTutorial(true);
            gd.CompleteTutorial(2);
            while (gd.GetMatchCount() < 2) gd.StartBattle();
        });
    }

    static BaseUIMenu* Front() { return CanvasManager::GetCurrentMenu(); }
    static std::string FrontId() { return Front() ? Front()->UIIdentifier : std::string("<none>"); }
    template <class T = BaseUIMenu>
    static T* Screen(const std::string& id) {
        return dynamic_cast<T*>(CanvasManager::IsSpecificUIShown(id));
    }

    // Steps frames until `id` is the front screen, then one more (a screen binds its buttons in
    // its first frame, as a player's first tap comes later); false after `seconds` of game time.
    bool WaitFor(const std::string& id, float seconds = 5) {
        auto front = [&id] { return Front() && Front()->UIIdentifier == id; };
        for (int i = 0; i < static_cast<int>(seconds / kDt) + 1 && !front(); ++i) Frames(1);
        if (!front()) return false;
        Frames(1);
        return front();
    }
    bool WaitUntil(const std::function<bool()>& done, float seconds) {
        for (int i = 0; i < static_cast<int>(seconds / kDt) + 1 && !done(); ++i) Frames(1);
        return done();
    }

    // The main menu offers a pack on a returning player's first visit and every third one after:
    // declined here, waiting `seconds` for it.
    void ClosePackOffer(float seconds = 1) {
        WaitFor(GlobalInfo::UIPopupIAPPack, seconds);
        if (FrontId() == GlobalInfo::UIPopupIAPPack) Back();
    }
    // Taps the object at `path` under the open screen `screenId` as a player would (through hit
    // testing, so a covered or hidden control is not reached) and runs the frame that handles it.
    ::testing::AssertionResult Tap(const std::string& screenId, const std::string& path) {
        BaseUIMenu* screen = CanvasManager::IsSpecificUIShown(screenId);
        if (!screen)
            return ::testing::AssertionFailure() << screenId << " is not open (front: " << FrontId() << ")";
        eng::Transform* t = screen->transform()->Find(path);
        if (!t || !t->gameObject()->activeInHierarchy())
            return ::testing::AssertionFailure() << "no active " << path << " on " << screenId;
        if (!eng::input::ScriptedInput::Tap(t->gameObject()))
            return ::testing::AssertionFailure() << path << " on " << screenId << " cannot be tapped";
        Frames(2);
        return ::testing::AssertionSuccess();
    }
    // One press of the device back key, then past its 0.15 s repeat guard.
    void Back() {
        eng::Input::PushKey("Escape", true);
        Frames(2);
        eng::Input::PushKey("Escape", false);
        Frames(12);
    }

    static BattleManager* Battle() { return eng::FindObjectOfType<BattleManager>(); }
    // Waits until the launched battle's fighters are started.
    bool WaitForFight(float seconds = 15) {
        return WaitUntil([] { return Battle() && Battle()->FightStarted(); }, seconds);
    }
    // The computer's side beaten at once (its fighters held still, then KO'd).
    static void BeatComputer() {
        BattleManager* m = Battle();
        if (!m || !m->NPCInfo) return;
        auto fighters = m->NPCInfo->CharacterList;
        for (auto& f : fighters)
            if (auto* npc = dynamic_cast<NpcControl*>(f.get()))
                if (AIControl* ai = npc->GetAIControl<AIControl>())
                    ai->SetEnabled(false), ai->isChangingState = true;
        for (auto& f : fighters)
            if (f && !f->isDead()) f->SetHP(0);
    }
    // The player's side KO'd at once.
    static void LoseToComputer() {
        BattleManager* m = Battle();
        if (!m || !m->PlayerInfo) return;
        for (auto& f : m->PlayerInfo->CharacterList)
            if (f && !f->isDead()) f->SetHP(0);
    }
    // Taps `path` on `screenId` once it can be tapped (a button that grows in, a screen still
    // opening); fails after `seconds`.
    ::testing::AssertionResult TapWhenReady(const std::string& screenId, const std::string& path,
                                            float seconds = 10) {
        ::testing::AssertionResult last = ::testing::AssertionFailure();
        for (int i = 0; i < static_cast<int>(seconds / kDt) + 1; ++i) {
            last = Tap(screenId, path);
            if (last) return last;
            Frames(1);
        }
        return last;
    }
    // A full-screen ad on screen is closed the way a player closes it: the back key once its
    // countdown allows. True when one was showing.
    bool DismissAd(float seconds = 15) {
        auto network = eng::sdk::CurrentAdNetwork();
        if (!network || !network->Showing()) return false;
        for (int i = 0; i < static_cast<int>(seconds / kDt) + 1 && network->Showing(); ++i) {
            if (network->Showing()->CanClose())
                Back();
            else
                Frames(1);
        }
        return !network->Showing();
    }
    // Back on a menu screen, the battle and its leave routine gone.
    bool WaitForMenu(const std::string& id, float seconds = 10) {
        return WaitUntil(
                   [] {
                       return !eng::SceneManager::GetSceneByBuildIndex(1) && !Battle() &&
                              !LosePopup::sIsUnloadScene && !WinPopup::sIsUnloadScene &&
                              !WinStoryPopup::sIsUnloadScene;
                   },
                   seconds) &&
               WaitFor(id, 1);
    }
    // Waits for the battle's end sequence to name its result screen.
    bool WaitForResult(float seconds = 20) {
        return WaitUntil(
            [] { return BattleMenu::Current() && !BattleMenu::Current()->LastResultScreen().empty(); },
            seconds);
    }
};
