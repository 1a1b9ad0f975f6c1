// The battle lesson as the first battle runs it: the start scene's screen stack with the
// tutorial overlay and manager, a real battle scene whose start finds the lesson not yet done,
// and helpers that use a control through the real touches or keys, play a step to its end and
// read what the lesson reported.
#pragma once
#include <functional>
#include <map>

#include "HudFixture.h"
#include "battle/fighter/FighterSide.h"
#include "battle/team/BattleInformation.h"
#include "battle_screens/TutorialButton.h"
#include "battle_screens/TutorialCanvas.h"
#include "battle_screens/TutorialManager.h"
#include "engine/input/TouchButton.h"
#include "engine/ui/UISystem.h"
#include "foundation/framework/Extensions.h"
#include "modes/popups/MessagePopup.h"
#include "services/TrackingManager.h"

class TutorialTest : public HudTest {
protected:
    using Step = TutorialManager::eTutorialStep;
    enum class Via { Touch, Key };

    // Each step's control as the touch controls name it, its key and its panel object.
    struct Control {
        const char* name;
        const char* key;
        const char* object;
    };
    static const std::vector<Control>& Controls() {
        static const std::vector<Control> c = {
            {"Joystick", "d", "DynamicRegion"},
            {"ATK", "j", "ATK-Button"},
            {"BLOCK", "h", "BLOCK-Button"},
            {"CHARGE", "o", "CHARGE-Button"},
            {"KI", "k", "KI-Button"},
            {"ULTIMATE", "u", "ULTIMATE-Button"},
            {"ASSIST-ULTIMATE", "i", "ASSIST-ULTIMATE-Button"},
            {"TELEPORT", "l", "ChangeCharacterButton"},
        };
        return c;
    }
    static const Control& ControlOf(Step s) { return Controls()[static_cast<size_t>(s)]; }

    void SetUp() override {
        HudTest::SetUp();
        manager = TutorialManager::I();
        BattleTutorial::Set(manager);
        ASSERT_NE(TutorialCanvas::Current(), nullptr);
        TrackingManager::I()->EventSent.Add(
            [this](const std::string& n, const TrackingParams& p) {
                if (n == "TUTORIAL_STEP" || n == "TUTORIAL__UI_STEP")
                    for (auto& [k, v] : p)
                        if (auto* s = std::get_if<std::string>(&v); s && k == "step")
                            steps.push_back(n + ":" + *s);
            },
            this);
    }
    void TearDown() override {
        ReleaseAll();
        TrackingManager::I()->EventSent.RemoveOwner(this);
        HudTest::TearDown();
    }

    // A fresh world for the next case of a table.
    void Restart() {
        TearDown();
        steps.clear();
        onFrame = nullptr;
        SetUp();
    }

    // A first battle: the lesson starts with the fight. `beforeStart` runs once the battle scene
    // is loaded, before its start sequence.
    BattleManager* BeginLesson(std::function<void()> beforeStart = {}) {
        GameData* game = GameData::I();
        game->SetIsDoneTutorial(false);
        game->SetCurrentGameMode(GameMode::STORY);
        GameManager::P1FighterID = {0, 2};
        GameManager::P2FighterID = {4, 5};
        if (!eng::SceneManager::LoadScene(1, eng::LoadSceneMode::Additive)) return nullptr;
        BattleManager* m = BattleManager::I();
        m->forcedMapIndex = 0;
        if (beforeStart) beforeStart();
        m->StartActionPhase();
        for (int i = 0; i < 600 && !m->FightStarted(); ++i) Frame();
        if (!m->FightStarted()) return nullptr;
        Frame();
        return m;
    }

    TutorialCanvas* Overlay() const { return TutorialCanvas::Current(); }
    eng::GameObject* PanelChild(const char* name) const {
        auto* panel = eng::FindObjectOfType<eng::input::TouchControlPanel>();
        eng::Transform* t = panel ? TranformExtensions::FindDeepChild(panel->transform(), name) : nullptr;
        return t ? t->gameObject() : nullptr;
    }
    eng::GameObject* SwitchButton() const {
        BattleMenu* hud = BattleMenu::Current();
        return hud && !hud->ChangeCharacterButton.empty() && hud->ChangeCharacterButton[0]
                   ? hud->ChangeCharacterButton[0]->gameObject()
                   : nullptr;
    }
    MessagePopup* DonePopup() const {
        return dynamic_cast<MessagePopup*>(CanvasManager::IsSpecificUIShown(GlobalInfo::UIPopupMessage));
    }
    int DonePopups() const {
        int n = 0;
        for (MessagePopup* p : eng::FindObjectsOfType<MessagePopup>())
            if (p->gameObject()->activeInHierarchy()) ++n;
        return n;
    }
    std::string MessageText() const { return Overlay()->TutorialText ? Overlay()->TutorialText->text() : ""; }
    bool ProgressShown() const { return Shown(Overlay()->TutorialProgressText.get()); }

    // --- using a control ---

    // A finger down on an object's centre, moved by `delta` screen pixels, kept there until Lift.
    void PutFinger(eng::GameObject* g, eng::Vector2 delta = {}) {
        eng::Vector2 p = eng::ui::ScreenCenterOf(g);
        float h = static_cast<float>(eng::ui::Display::height());
        eng::Input::PushPointer(eng::Input::Pointer::Down, kFinger, p.x, h - p.y);
        fingerAt_ = {p.x + delta.x, h - p.y - delta.y};
        if (delta.sqrMagnitude() > 0)
            eng::Input::PushPointer(eng::Input::Pointer::Move, kFinger, fingerAt_.x, fingerAt_.y);
        fingerDown_ = true;
    }
    void Lift() {
        if (!fingerDown_) return;
        eng::Input::PushPointer(eng::Input::Pointer::Up, kFinger, fingerAt_.x, fingerAt_.y);
        fingerDown_ = false;
    }
    // Starts holding a control: the stick pushed right, a button pressed.
    void Hold(const Control& c, Via via) {
        if (via == Via::Key) {
            eng::Input::PushKey(c.key, true);
            heldKey_ = c.key;
            return;
        }
        eng::GameObject* g = std::string(c.name) == "TELEPORT" ? SwitchButton() : PanelChild(c.object);
        if (std::string(c.name) == "Joystick") g = PanelChild("Joystick-0");
        if (g) PutFinger(g, std::string(c.name) == "Joystick" ? eng::Vector2{120, 0} : eng::Vector2{});
    }
    void ReleaseAll() {
        Lift();
        if (!heldKey_.empty()) eng::Input::PushKey(heldKey_, false);
        heldKey_.clear();
    }
    // One press and release of a control.
    void Press(const Control& c, Via via) {
        Hold(c, via);
        Frame(2);
        ReleaseAll();
        Frame(2);
    }
    // Whether the control answered while held for a few frames: the kit's button or stick, or
    // for the switch a fighter switch reported by the battle.
    bool Answers(const Control& c, Via via) {
        const std::string name = c.name;
        const bool switched = manager->mChangeFighter;
        manager->mChangeFighter = false;
        Hold(c, via);
        bool answered = false;
        for (int i = 0; i < 4; ++i) {
            Frame();
            if (name == "Joystick")
                answered |= eng::input::TouchControls::GetAxis("Horizontal") != 0;
            else if (name != "TELEPORT")
                answered |= eng::input::TouchControls::GetButton(name) ||
                            eng::input::TouchControls::GetButtonDown(name);
        }
        ReleaseAll();
        Frame(2);
        if (name == "TELEPORT") answered = manager->mChangeFighter;
        manager->mChangeFighter = manager->mChangeFighter || switched;
        return answered;
    }

    // Uses the running step's control until the lesson moves on (or `seconds` of game time pass).
    // Returns whether the step changed.
    bool PlayStep(Via via, float seconds = 20) {
        const Step s = manager->CurrentStep();
        if (s == Step::None) return false;
        const Control& c = ControlOf(s);
        const bool held = s == Step::Move || s == Step::Block || s == Step::Charge;
        double end = eng::Time::timeExact() + seconds;
        if (held) Hold(c, via);
        while (manager->CurrentStep() == s && eng::Time::timeExact() < end) {
            if (held) {
                Frame();
                if (manager->Canvas() && !ProgressShown()) ReleaseAll();
            } else {
                // Ultimates and assists need their energy: the lesson never lets KI drop.
                if (s == Step::SuperKI || s == Step::SupportSkill) FillKi();
                Press(c, via);
                Frame(8);
            }
            if (onFrame) onFrame();
        }
        ReleaseAll();
        return manager->CurrentStep() != s;
    }
    // Plays steps until `target` runs (the lesson starts at Move).
    bool PlayTo(Step target, Via via = Via::Key) {
        for (int i = 0; i < 8 && manager->CurrentStep() != target; ++i)
            if (!PlayStep(via)) return false;
        return manager->CurrentStep() == target;
    }
    static void FillKi() {
        BattleManager* m = BattleManager::I();
        if (BaseCharacter* f = m->PlayerInfo ? m->PlayerInfo->CurrentCharacter() : nullptr)
            f->SetKI(f->maxKI());
    }
    // Taps the skip button through the real input path.
    bool TapSkip() { return Overlay()->SkipButton && Tap(Overlay()->SkipButton->gameObject()); }

    static constexpr int kFinger = 70;
    TutorialManager* manager = nullptr;
    std::vector<std::string> steps;
    std::function<void()> onFrame;

private:
    bool fingerDown_ = false;
    eng::Vector2 fingerAt_;  // in window pixels (y down)
    std::string heldKey_;
};
