// The main menu's tours over a small stand-in menu: a promo and a wheel button marked for the
// tour (the wheel's free-spin button appears when the wheel opens). The tours start once, in
// order, never during the battle lesson or under a popup; only the lit button answers; a skip
// completes only the running tour; a missing button ends the tour as a skip does.
#include "TutorialFixture.h"
#include "menus/MainMenu.h"

namespace {
using UIStep = TutorialManager::eTutorialUIStep;

class MenuTourTest : public TutorialTest {
protected:
    void SetUp() override {
        TutorialTest::SetUp();
        GameData* game = GameData::I();
        game->SetIsDoneTutorial(true);
        menu = CanvasManager::Push(GlobalInfo::UIMenuMain);
        ASSERT_NE(menu, nullptr);
        // The stand-in buttons are the tours' only targets (the template's own are renamed), and
        // the test gives the tours their chance (the menu's own per-frame call is off).
        for (TutorialButton* b : menu->gameObject()->GetComponentsInChildren<TutorialButton>())
            b->gameObject()->SetName(b->gameObject()->name() + "_template");
        menu->SetEnabled(false);
        promo = AddButton("PromoBonusButton", {-500, 200}, [this] { ++promoClicks; });
        casino = AddButton("CasinoButton", {300, -200}, [this] {
            ++casinoClicks;
            if (wheelHasFreeSpin) freeSpin = AddButton("FreeButton", {-300, -250}, [this] { ++freeClicks; });
        });
        Frame();
    }
    // A marked button on the main menu at `pos` (canvas units from its centre).
    eng::GameObject* AddButton(const char* name, eng::Vector2 pos, std::function<void()> onClick) {
        eng::GameObject* g = eng::GameObject::Create(name, menu->transform());
        eng::ui::RectTransform* r = eng::ui::RectOf(g);
        r->SetSizeDelta({320, 160});
        r->SetAnchoredPosition(pos);
        g->AddComponent<eng::ui::Image>();
        g->AddComponent<eng::ui::Button>()->onClick.Add(std::move(onClick));
        g->AddComponent<TutorialButton>();
        return g;
    }
    // Frames with the main menu's per-frame call.
    void Tick(int frames = 1) {
        for (int i = 0; i < frames; ++i) {
            TutorialManager::MainMenuTick(menu);
            Frame();
        }
    }
    int Step() const { return GameData::I()->GetTutorialStep(); }

    BaseUIMenu* menu = nullptr;
    eng::GameObject *promo = nullptr, *casino = nullptr, *freeSpin = nullptr;
    int promoClicks = 0, casinoClicks = 0, freeClicks = 0;
    bool wheelHasFreeSpin = true;
};
}  // namespace

TEST_F(MenuTourTest, ToursRunOnceInOrderAndOnlyTheLitButtonAnswers) {
    Tap(promo);  // a click before the tour does not count
    EXPECT_EQ(promoClicks, 1);
    Tick();
    EXPECT_TRUE(manager->OnTutorial());
    Tick(40);  // the dimming fades in
    EXPECT_EQ(manager->CurrentUIStep(), UIStep::Reward);
    EXPECT_EQ(MessageText(), "You have some reward! Come to get it!");
    EXPECT_FALSE(promo->GetComponent<TutorialButton>()->Clicked);
    EXPECT_NEAR(Overlay()->FadeBG->color.a, 180.f / 255.f, 1e-4f);
    Tap(casino);
    EXPECT_EQ(casinoClicks, 0);
    Tap(promo);
    Frame(2);
    EXPECT_EQ(promoClicks, 2);  // the button's own action runs as well
    EXPECT_FALSE(manager->OnTutorial());
    EXPECT_EQ(Step(), 1);
    EXPECT_EQ(steps, std::vector<std::string>{"TUTORIAL__UI_STEP:1"});

    // The next frame with the menu on top starts the wheel's tour.
    Tick(40);
    EXPECT_EQ(manager->CurrentUIStep(), UIStep::Casino);
    EXPECT_EQ(MessageText(), "Let try your luck with Lucky Spin!");
    Tap(promo);
    EXPECT_EQ(promoClicks, 2);
    Tap(casino);
    Tick(2);
    EXPECT_EQ(casinoClicks, 1);
    ASSERT_NE(freeSpin, nullptr);
    EXPECT_EQ(manager->CurrentUISubStep(), 1);
    EXPECT_EQ(MessageText(), "Go go with free spin!");
    Tap(freeSpin);
    Tick(2);
    EXPECT_EQ(freeClicks, 1);
    EXPECT_EQ(Step(), 2);
    EXPECT_FALSE(manager->OnTutorial());
    // Done: no more tours, however long the menu stays on top.
    Tick(60);
    EXPECT_FALSE(manager->OnTutorial());
    EXPECT_EQ(steps, (std::vector<std::string>{"TUTORIAL__UI_STEP:1", "TUTORIAL__UI_STEP:2"}));
}

TEST_F(MenuTourTest, NoTourBeforeOrDuringTheBattleLessonNorUnderAPopup) {
    // Before the battle lesson was ever started.
    GameData::I()->SetIsDoneTutorial(false);
    Tick(10);
    EXPECT_FALSE(manager->OnTutorial());
    GameData::I()->SetIsDoneTutorial(true);

    // A popup over the menu delays the tour until it closes.
    BaseUIMenu* popup = CanvasManager::Push(GlobalInfo::UIPopupMessage,
                                            {std::string("T"), std::string("B"), std::function<void()>{}});
    ASSERT_NE(popup, nullptr);
    Tick(10);
    EXPECT_FALSE(manager->OnTutorial());
    popup->Pop();
    Frame();
    // One that opens in the frame the tour waits before its set-up is closed by the tour.
    TutorialManager::MainMenuTick(menu);
    EXPECT_TRUE(manager->OnTutorial());
    BaseUIMenu* late = CanvasManager::Push(GlobalInfo::UIPopupMessage,
                                           {std::string("T"), std::string("B"), std::function<void()>{}});
    ASSERT_NE(late, nullptr);
    Tick(2);
    EXPECT_EQ(CanvasManager::IsSpecificUIShown(GlobalInfo::UIPopupMessage), nullptr);
    EXPECT_EQ(manager->CurrentUIStep(), UIStep::Reward);
    ASSERT_TRUE(TapSkip());
    EXPECT_EQ(Step(), 1);

    // During the battle lesson the menu's call and a direct start do nothing.
    ASSERT_TRUE(BeginLesson());
    ASSERT_TRUE(manager->OnTutorial());
    manager->StartUITutorial(UIStep::Casino);
    Tick(5);
    EXPECT_EQ(manager->CurrentStep(), Step::Move);
    EXPECT_EQ(manager->CurrentUIStep(), UIStep::Reward);  // the last tour that ran
    EXPECT_EQ(Step(), 1);
    // Skip there ends the lesson, not a tour.
    steps.clear();
    ASSERT_TRUE(TapSkip());
    EXPECT_EQ(steps, std::vector<std::string>{"TUTORIAL_STEP:-1"});
    EXPECT_EQ(Step(), 1);
}

TEST_F(MenuTourTest, SkipCompletesOnlyTheRunningTour) {
    Tick(3);
    ASSERT_EQ(manager->CurrentUIStep(), UIStep::Reward);
    ASSERT_TRUE(TapSkip());
    EXPECT_FALSE(manager->OnTutorial());
    EXPECT_EQ(Step(), 1);
    EXPECT_EQ(promoClicks, 0);
    // A tap on skip after the tour changes nothing.
    TapSkip();
    EXPECT_EQ(Step(), 1);

    Tick(3);
    ASSERT_EQ(manager->CurrentUIStep(), UIStep::Casino);
    Tap(casino);
    Tick(2);
    ASSERT_EQ(manager->CurrentUISubStep(), 1);
    ASSERT_TRUE(TapSkip());
    EXPECT_EQ(Step(), 2);
    EXPECT_TRUE(Shown(freeSpin->GetComponent<TutorialButton>()));  // the wheel stays open
    EXPECT_EQ(steps, (std::vector<std::string>{"TUTORIAL__UI_STEP:1", "TUTORIAL__UI_STEP:2"}));
}

TEST_F(MenuTourTest, AMissingButtonEndsTheTourAsASkipDoes) {
    GameData::I()->CompleteTutorial(1);
    wheelHasFreeSpin = false;  // the wheel opens without its free spin
    Tick(3);
    ASSERT_EQ(manager->CurrentUIStep(), UIStep::Casino);
    Tap(casino);
    Tick(2);
    EXPECT_FALSE(manager->OnTutorial());
    EXPECT_EQ(Step(), 2);
    // The overlay lets the menu be used again.
    Seconds(0.5f);
    Tap(promo);
    EXPECT_EQ(promoClicks, 1);
}

// The real main menu gives the tours their chance itself. With no offer its promo button is
// hidden: the first tour ends as a skip does and the wheel's tour follows on its own button.
TEST_F(MenuTourTest, OnTheMainMenuAHiddenPromoButtonEndsTheFirstTourAsASkipDoes) {
    eng::Destroy(promo);
    eng::Destroy(casino);
    for (TutorialButton* b : menu->gameObject()->GetComponentsInChildren<TutorialButton>()) {
        std::string name = b->gameObject()->name();
        b->gameObject()->SetName(name.substr(0, name.size() - std::string("_template").size()));
    }
    auto* main = dynamic_cast<MainMenu*>(menu);
    ASSERT_NE(main, nullptr);
    main->ShowPromoBonus(ePromoBonusType::NUM);
    menu->SetEnabled(true);
    Frame(4);
    EXPECT_EQ(Step(), 1);
    EXPECT_EQ(steps.front(), "TUTORIAL__UI_STEP:1");
    EXPECT_TRUE(manager->OnTutorial());
    EXPECT_EQ(manager->CurrentUIStep(), UIStep::Casino);
    Frame(2);
    EXPECT_EQ(MessageText(), "Let try your luck with Lucky Spin!");
}
