// The battle lesson: only the highlighted control answers (touches and keys), the steps in
// order with their reports, skip at every step, a missing control, no HP or KI lost, and a
// battle that goes away under the lesson.
#include <algorithm>

#include "TutorialFixture.h"

namespace {
const std::vector<TutorialManager::eTutorialStep>& AllSteps() {
    using S = TutorialManager::eTutorialStep;
    static const std::vector<S> all = {S::Move, S::Fight,   S::Block,        S::Charge,
                                       S::KI,   S::SuperKI, S::SupportSkill, S::ChangeFighter};
    return all;
}
}  // namespace

TEST_F(TutorialTest, EachStepAnswersOnlyItsControlToTouchesAndKeys) {
    ASSERT_TRUE(BeginLesson());
    EXPECT_TRUE(manager->OnTutorial());
    for (Step s : AllSteps()) {
        SCOPED_TRACE(static_cast<int>(s));
        ASSERT_TRUE(PlayTo(s));
        Frame();  // the step's first frame has laid the blockers out
        for (Via via : {Via::Touch, Via::Key})
            for (const Control& c : Controls()) {
                if (c.name == std::string(ControlOf(s).name)) continue;  // using it may end the step
                SCOPED_TRACE(std::string(c.name) + (via == Via::Key ? " by key" : " by touch"));
                EXPECT_FALSE(Answers(c, via));
                ASSERT_EQ(manager->CurrentStep(), s);
            }
        // The highlighted one answers both ways (the switch is checked by playing its step).
        if (s != Step::ChangeFighter) {
            EXPECT_TRUE(Answers(ControlOf(s), Via::Touch));
            EXPECT_TRUE(Answers(ControlOf(s), Via::Key));
        }
    }
}

TEST_F(TutorialTest, TouchesPlayTheLessonThroughToTheFight) {
    BattleManager* m = BeginLesson();
    ASSERT_TRUE(m);
    std::vector<std::string> progress;
    onFrame = [&] {
        if (ProgressShown()) progress.push_back(Overlay()->TutorialProgressText->text());
    };
    ASSERT_TRUE(PlayTo(Step::ChangeFighter, Via::Touch));
    ASSERT_TRUE(PlayStep(Via::Touch));
    EXPECT_EQ(manager->CurrentStep(), Step::None);
    EXPECT_EQ(steps, (std::vector<std::string>{"TUTORIAL_STEP:0", "TUTORIAL_STEP:1", "TUTORIAL_STEP:2",
                                               "TUTORIAL_STEP:3", "TUTORIAL_STEP:4", "TUTORIAL_STEP:5",
                                               "TUTORIAL_STEP:6", "TUTORIAL_STEP:7"}));
    // The progress line is rewritten while below its target and gone on the frame it is reached.
    EXPECT_NE(std::find(progress.begin(), progress.end(), "Atk count: 2/3"), progress.end());
    EXPECT_EQ(std::find(progress.begin(), progress.end(), "Atk count: 3/3"), progress.end());
    EXPECT_EQ(std::find(progress.begin(), progress.end(), "Atk time: 2/2"), progress.end());
    EXPECT_NE(std::find_if(progress.begin(), progress.end(),
                           [](auto& p) { return p.rfind("Move time: 1.", 0) == 0; }),
              progress.end());

    // The end: both fighters frozen, the message, and its OK starts the real fight.
    MessagePopup* popup = DonePopup();
    ASSERT_NE(popup, nullptr);
    EXPECT_EQ(popup->PopupTitleText->text(), "DONE TUTORIAL!");
    EXPECT_EQ(popup->ContentText->text(),
              "You can see other control's instruction on Pause->Control or Setting->Control!");
    EXPECT_TRUE(manager->OnTutorial());
    ASSERT_TRUE(Tap(popup->ButtonOk->gameObject()));
    EXPECT_FALSE(manager->OnTutorial());
    Seconds(4);
    EXPECT_TRUE(m->FightStarted());
    for (const Control& c : Controls())
        if (std::string(c.name) != "TELEPORT") {
            EXPECT_TRUE(Answers(c, Via::Key)) << c.name;
        }
}

TEST_F(TutorialTest, MoveTimeAddsUpAndBlocksChooseThePraise) {
    ASSERT_TRUE(BeginLesson());
    const Control& stick = ControlOf(Step::Move);
    Hold(stick, Via::Key);
    Seconds(1.2f);
    ReleaseAll();
    Seconds(0.5f);
    EXPECT_EQ(Overlay()->TutorialProgressText->text(), "Move time: 1.2/2s");
    Hold(stick, Via::Key);
    Seconds(0.9f);
    ReleaseAll();
    EXPECT_FALSE(ProgressShown());
    EXPECT_EQ(MessageText(), "Good job!! Go to next step!");
}

TEST_F(TutorialTest, BlockedHitsChooseThePraise) {
    // Against the computer's forced attacks the battle reports the blocked hits itself; with the
    // count held at one (one blocked hit) the plain praise comes instead.
    for (int heldAt : {-1, 1}) {
        SCOPED_TRACE(heldAt);
        Restart();
        ASSERT_TRUE(BeginLesson());
        ASSERT_TRUE(PlayTo(Step::Block));
        Hold(ControlOf(Step::Block), Via::Key);
        for (int i = 0; i < 1000 && manager->CurrentStep() == Step::Block && ProgressShown(); ++i) {
            if (heldAt >= 0) manager->mBlockSuccessCounter = heldAt;
            Frame();
        }
        ReleaseAll();
        if (heldAt < 0) {
            EXPECT_GE(manager->mBlockSuccessCounter, 1);
        }
        EXPECT_EQ(MessageText(), manager->mBlockSuccessCounter >= 2 ? "Block success! Very good!"
                                                                    : "Good job!! Go to next step!");
        if (heldAt >= 0) {
            EXPECT_EQ(MessageText(), "Good job!! Go to next step!");
        }
    }
}

TEST_F(TutorialTest, ASwitchMadeEarlierCompletesTheLastStepAtOnce) {
    ASSERT_TRUE(BeginLesson());
    ASSERT_TRUE(PlayTo(Step::SupportSkill));
    manager->SetChangeFighter();  // the computer switched, say
    ASSERT_TRUE(PlayStep(Via::Key));
    ASSERT_EQ(manager->CurrentStep(), Step::ChangeFighter);
    Frame();
    EXPECT_EQ(MessageText(), "Done Tutorial! Let's fight!!");
    Seconds(0.6f);
    EXPECT_EQ(manager->CurrentStep(), Step::None);
    EXPECT_NE(DonePopup(), nullptr);
}

TEST_F(TutorialTest, SkipAtEveryStepReportsMinusOneAndTheOkStartsTheFight) {
    for (Step s : AllSteps()) {
        SCOPED_TRACE(static_cast<int>(s));
        Restart();
        BattleManager* m = BeginLesson();
        ASSERT_TRUE(m);
        ASSERT_TRUE(PlayTo(s));
        steps.clear();
        ASSERT_TRUE(TapSkip());
        EXPECT_EQ(steps, std::vector<std::string>{"TUTORIAL_STEP:-1"});
        EXPECT_EQ(manager->CurrentStep(), Step::None);
        EXPECT_TRUE(manager->OnTutorial());  // until the message's OK
        EXPECT_EQ(DonePopups(), 1);
        // The box is still shrinking: a second tap on skip does nothing.
        TapSkip();
        Frame();
        EXPECT_EQ(steps.size(), 1u);
        EXPECT_EQ(DonePopups(), 1);
        ASSERT_NE(DonePopup(), nullptr);
        ASSERT_TRUE(Tap(DonePopup()->ButtonOk->gameObject()));
        EXPECT_FALSE(manager->OnTutorial());
        Seconds(4);
        EXPECT_TRUE(m->FightStarted());
        EXPECT_TRUE(Answers(Controls()[1], Via::Key));
    }
}

TEST_F(TutorialTest, AMissingControlEndsTheLessonAsASkipDoes) {
    struct Case {
        Step step;
        const char* object;
    } cases[] = {{Step::Move, "DynamicRegion"},
                 {Step::KI, "KI-Button"},
                 {Step::ChangeFighter, "ChangeCharacterButton"}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.object);
        Restart();
        auto hide = [&] {
            eng::GameObject* g =
                std::string(c.object) == "ChangeCharacterButton" ? SwitchButton() : PanelChild(c.object);
            ASSERT_NE(g, nullptr);
            eng::Destroy(g);
        };
        BattleManager* m = c.step == Step::Move ? BeginLesson([&] { hide(); }) : BeginLesson();
        ASSERT_TRUE(m);
        if (c.step != Step::Move) {
            ASSERT_TRUE(PlayTo(static_cast<Step>(static_cast<int>(c.step) - 1)));
            hide();
            PlayStep(Via::Key);
        }
        Frame();
        EXPECT_EQ(manager->CurrentStep(), Step::None);
        EXPECT_EQ(steps.back(), "TUTORIAL_STEP:-1");
        ASSERT_NE(DonePopup(), nullptr);
        ASSERT_TRUE(Tap(DonePopup()->ButtonOk->gameObject()));
        EXPECT_FALSE(manager->OnTutorial());
    }
}

TEST_F(TutorialTest, NobodyLosesHpAndNoSideLosesKiWhileTheLessonRuns) {
    BattleManager* m = BeginLesson();
    ASSERT_TRUE(m);
    std::map<const BaseCharacter*, int> hp;
    float ki[2] = {m->PlayerInfo->TotalKI, m->NPCInfo->TotalKI};
    int drops = 0;
    onFrame = [&] {
        for (BattleInformation* side : {m->PlayerInfo.get(), m->NPCInfo.get()})
            for (auto& f : side->CharacterList) {
                auto [it, fresh] = hp.emplace(f.get(), f->HP());
                if (!fresh && f->HP() < it->second) ++drops;
                it->second = f->HP();
            }
        float now[2] = {m->PlayerInfo->TotalKI, m->NPCInfo->TotalKI};
        for (int i = 0; i < 2; ++i) {
            if (now[i] < ki[i] - 1e-4f) ++drops;
            ki[i] = now[i];
        }
    };
    // At the block step the computer keeps attacking: stand there and take it first.
    ASSERT_TRUE(PlayTo(Step::Block));
    for (int i = 0; i < 64 * 3; ++i) Frame(), onFrame();
    ASSERT_TRUE(PlayTo(Step::ChangeFighter));
    ASSERT_TRUE(PlayStep(Via::Key));
    EXPECT_EQ(drops, 0);
    // The back key opens no pause screen during the lesson.
    ASSERT_NE(DonePopup(), nullptr);
    ASSERT_TRUE(Tap(DonePopup()->ButtonOk->gameObject()));
    EXPECT_FALSE(manager->OnTutorial());
}

TEST_F(TutorialTest, TheBackKeyOpensNoPauseScreenDuringTheLesson) {
    ASSERT_TRUE(BeginLesson());
    ASSERT_TRUE(PlayTo(Step::Fight));
    HoldBack();
    EXPECT_EQ(CanvasManager::IsSpecificUIShown(GlobalInfo::UIPopupPause), nullptr);
    EXPECT_EQ(manager->CurrentStep(), Step::Fight);
}

TEST_F(TutorialTest, ABattleThatGoesAwayEndsTheLessonWithNothingLeftOn) {
    ASSERT_TRUE(BeginLesson());
    ASSERT_TRUE(PlayTo(Step::Fight));
    ASSERT_TRUE(eng::SceneManager::UnloadScene(1));
    Frame(3);
    EXPECT_FALSE(manager->OnTutorial());
    EXPECT_EQ(manager->CurrentStep(), Step::None);
    EXPECT_TRUE(manager->HighlightedControl().empty());
    // Keys answer again, and a new first battle would find the lesson done.
    EXPECT_TRUE(Answers(Controls()[1], Via::Key));
    EXPECT_TRUE(GameData::I()->IsDoneTutorial());
    EXPECT_EQ(DonePopup(), nullptr);
}
