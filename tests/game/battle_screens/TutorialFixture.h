// The battle lesson as the first battle runs it: the start scene's screen stack with the
// tutorial overlay and manager, a real battle scene whose start finds the lesson not yet done,
// and helpers to use the highlighted control through touches, keys or script.
#pragma once
#include "HudFixture.h"
#include "battle_screens/TutorialButton.h"
#include "battle_screens/TutorialCanvas.h"
#include "battle_screens/TutorialManager.h"
#include "services/TrackingManager.h"

class TutorialTest : public HudTest {
protected:
    using Step = TutorialManager::eTutorialStep;

    void SetUp() override {
        HudTest::SetUp();
        manager = TutorialManager::I();
        BattleTutorial::Set(manager);
        ASSERT_NE(TutorialCanvas::Current(), nullptr);
        TrackingManager::I()->EventSent.Add(
            [this](const std::string& n, const TrackingParams& p) {
                if (n == "TUTORIAL_STEP" || n == "TUTORIAL__UI_STEP")
                    for (auto& [k, v] : p)
                        if (auto* s = std::get_if<std::string>(&v); s && k == "step") steps.push_back(n + ":" + *s);
            },
            this);
    }
    void TearDown() override {
        TrackingManager::I()->EventSent.RemoveOwner(this);
        HudTest::TearDown();
    }

    // A first battle: the lesson starts with the fight.
    BattleManager* BeginLesson(std::array<int, 2> p1 = {0, 2}, std::array<int, 2> p2 = {4, 5}) {
        GameData::I()->SetIsDoneTutorial(false);
        BattleManager* m = Begin(p1, p2, GameMode::STORY);
        if (m) Frame();
        return m;
    }

    TutorialCanvas* Overlay() const { return TutorialCanvas::Current(); }

    TutorialManager* manager = nullptr;
    std::vector<std::string> steps;
};
