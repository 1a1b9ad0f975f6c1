// The main menu's tours: the promo button, then the lucky wheel and its free spin. Each dims the
// screen, lights one marked button at a time and goes on when it is clicked; the progress is
// the save's tutorial step.
#include "battle_screens/TutorialButton.h"
#include "battle_screens/TutorialManager.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "foundation/framework/ui/CanvasManager.h"
#include "foundation/progress/GameData.h"

using UIStep = TutorialManager::eTutorialUIStep;

namespace {
// The first marked button of that name among the active objects under the screen stack, in
// hierarchy order (the screen brought to front comes last).
TutorialButton* FindButton(const std::string& name) {
    if (!CanvasManager::IsInstanceValid()) return nullptr;
    for (TutorialButton* b : CanvasManager::I()->gameObject()->GetComponentsInChildren<TutorialButton>())
        if (b->gameObject()->name() == name && b->isActiveAndEnabled()) return b;
    return nullptr;
}
}  // namespace

const std::array<std::vector<TutorialManager::UITutorialConfig>, 2>& TutorialManager::mUIConfig() {
    static const std::array<std::vector<UITutorialConfig>, 2> config = [] {
        const eng::Vector2 at{0.3f, 1.0f};
        return std::array<std::vector<UITutorialConfig>, 2>{{
            {{"You have some reward! Come to get it!", at, "PromoBonusButton"}},
            {{"Let try your luck with Lucky Spin!", at, "CasinoButton"},
             {"Go go with free spin!", at, "FreeButton"}},
        }};
    }();
    return config;
}

void TutorialManager::MainMenuTick(const BaseUIMenu* mainMenu) {
    if (!mainMenu || CanvasManager::GetCurrentMenu(eUILayer::Popup) != mainMenu) return;
    GameData* game = GameData::I();
    if (!game->IsDoneTutorial()) return;
    TutorialManager* t = I();
    if (t->OnTutorial()) return;
    int step = game->GetTutorialStep();
    if (step <= 0)
        t->StartUITutorial(UIStep::Reward);
    else if (step == 1)
        t->StartUITutorial(UIStep::Casino);
}

void TutorialManager::StartUITutorial(UIStep step) {
    if (mOnTutorial || step == UIStep::None || step == UIStep::NUM) return;
    Start();  // the overlay, when the manager was made this frame
    StartCoroutine(CRUITutorial(step));
}

eng::Routine TutorialManager::CRUITutorial(UIStep step) {
    mOnTutorial = true;  // at once: the main menu's next frame starts no second tour
    co_await eng::NextFrame();
    CanvasManager::PopAllLayer(eUILayer::Popup);
    mTutorialUIStep = step;
    mTutorialUISubStep = 0;
    mTourRunning = true;
    TutorialCanvas* canvas = mTutorialCanvas.get();
    if (!canvas) {
        eng::log::Warning("tutorial: no overlay for the menu tour; it ends as a skip does");
        EndUITutorial();
        co_return;
    }
    canvas->ShowTutorial();
    canvas->ShowFadeBG();
    if (auto* p = canvas->TutorialProgressText.get()) p->gameObject()->SetActive(false);
    const auto& subSteps = mUIConfig()[static_cast<size_t>(static_cast<int>(step))];
    while (mTutorialUISubStep < static_cast<int>(subSteps.size())) {
        const UITutorialConfig& cfg = subSteps[static_cast<size_t>(mTutorialUISubStep)];
        canvas->SetMessage(true, cfg.Message, cfg.MessagePosition, true);
        TutorialButton* button = FindButton(cfg.ButtonName);
        if (!button) {
            // Ending as a skip does completes this tour, so it is not started again every frame.
            eng::log::Warning("tutorial: no button \"", cfg.ButtonName,
                              "\" for the menu tour; it ends as a skip does");
            EndUITutorial();
            co_return;
        }
        eng::ui::RectTransform* r = eng::ui::RectOf(button->gameObject());
        eng::Vector2 pos = r->worldRect().center();
        canvas->SetMask(0, pos, r->size() * kMenuTargetScale, true, pos, eTutorialInputType::Touch,
                        kMenuMaskScale);
        button->StartTutorial();
        eng::Ref<TutorialButton> watched = button;
        mTourButton = button->gameObject();
        auto clicked = eng::WaitUntil([watched] { return !watched || watched->Clicked; });
        co_await clicked;
        mTourButton = nullptr;
        if (!watched) {
            EndUITutorial();
            co_return;
        }
        ++mTutorialUISubStep;
    }
    mOnTutorial = false;
    mTourRunning = false;
    canvas->HideTutorial();
    GameData::I()->CompleteTutorial(static_cast<int>(step) + 1);
}

void TutorialManager::EndUITutorial() {
    StopAllCoroutines();
    mOnTutorial = false;
    mTourRunning = false;
    mTourButton = nullptr;
    if (TutorialCanvas* c = mTutorialCanvas.get()) c->HideTutorial();
    if (mTutorialUIStep != UIStep::None)
        GameData::I()->CompleteTutorial(static_cast<int>(mTutorialUIStep) + 1);
}
