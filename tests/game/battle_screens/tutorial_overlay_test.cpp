// The tutorial overlay on its own: the blockers leave only the target touchable, the mask scale
// shrinks the window but not the hole, the message box survives an interrupted shrink, input
// type None leaves the blockers alone, and the between-steps view blocks everything.
#include "TutorialFixture.h"

namespace {
using eng::Vector2;

class TutorialOverlayTest : public TutorialTest {
protected:
    void SetUp() override {
        TutorialTest::SetUp();
        // A screen-wide button under the overlay that counts the touches reaching it.
        eng::GameObject* screen = eng::GameObject::Create("Below");
        eng::ui::RectOf(screen)->Stretch();
        screen->AddComponent<eng::ui::Canvas>();
        eng::GameObject* b = eng::GameObject::Create("Button", screen->transform());
        eng::ui::RectOf(b)->SetAnchors({0, 0}, {1, 1});
        eng::ui::RectOf(b)->SetSizeDelta({0, 0});
        b->AddComponent<eng::ui::Image>();
        b->AddComponent<eng::ui::Button>()->onClick.Add([this] { ++reached; });
        Frame();
        Overlay()->ShowTutorial();
    }
    // Whether a tap at the screen point (pixels, y up) reaches the button below.
    bool Reaches(Vector2 p) {
        int before = reached;
        eng::input::ScriptedInput::TapScreen(p);
        Frame();
        return reached > before;
    }
    float K() const { return Overlay()->WorldScale(); }
    int reached = 0;
};
}  // namespace

TEST_F(TutorialOverlayTest, BlockersLeaveOnlyTheTargetTouchable) {
    struct Case {
        const char* where;
        int w, h;
        Vector2 centre;  // screen pixels
        Vector2 size;    // canvas units
    } cases[] = {
        {"middle", 1920, 1080, {960, 540}, {200, 120}},
        {"near a corner", 1920, 1080, {150, 120}, {180, 180}},
        {"wide screen, right", 2400, 1080, {2150, 300}, {220, 160}},
        {"small window", 1280, 720, {640, 200}, {240, 100}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.where);
        eng::ui::Display::SetSize(c.w, c.h);
        Frame();
        Overlay()->ShowTutorial();
        Overlay()->SetMask(0, c.centre, c.size, true, c.centre, eTutorialInputType::Touch, 1);
        Frame();
        const Vector2 half = c.size * K() / 2;
        const float in = 0.8f, out = 1.2f;
        EXPECT_TRUE(Reaches(c.centre));
        for (Vector2 d :
             {Vector2{1, 0}, Vector2{-1, 0}, Vector2{0, 1}, Vector2{0, -1}, Vector2{1, 1}, Vector2{-1, -1}}) {
            SCOPED_TRACE(testing::Message() << d.x << "," << d.y);
            EXPECT_TRUE(Reaches(c.centre + Vector2{d.x * half.x * in, d.y * half.y * in}));
            EXPECT_FALSE(Reaches(c.centre + Vector2{d.x * half.x * out, d.y * half.y * out}));
        }
        // Far away, in every corner of the screen.
        for (Vector2 p : {Vector2{5, 5}, Vector2{float(c.w) - 5, 5}, Vector2{5, float(c.h) - 5},
                          Vector2{float(c.w) - 5, float(c.h) - 5}})
            EXPECT_FALSE(Reaches(p));
    }
}

TEST_F(TutorialOverlayTest, MaskScaleShrinksTheWindowButNotTheHole) {
    const Vector2 centre{700, 500}, size{300, 200};
    Overlay()->SetMask(0, centre, size, false, centre, eTutorialInputType::Touch, 0.8f);
    Frame();
    EXPECT_EQ(Overlay()->Mask[0]->rectTransform()->size(), size * 0.8f);
    // A point at 90 % of the half width: outside the drawn window, inside the hole.
    EXPECT_TRUE(Reaches(centre + Vector2{size.x * K() / 2 * 0.9f, 0}));
}

TEST_F(TutorialOverlayTest, AMessageDuringTheShrinkEndsShownAtFullSize) {
    TutorialCanvas* c = Overlay();
    c->SetMessage(true, "one", {0.3f, 1.0f}, true);
    Seconds(0.3f);
    c->HideTutorial();
    Seconds(0.1f);  // half-way through the shrink
    c->SetMessage(true, "two", {0.3f, 1.0f}, true);
    Seconds(0.5f);
    EXPECT_TRUE(Shown(c->MC.get()));
    EXPECT_FLOAT_EQ(c->MC->transform()->localScale().x, 1.f);
    EXPECT_EQ(c->TutorialText->text(), "two");
    // Hidden after its own shrink when nothing interrupts it.
    c->HideTutorial();
    Seconds(0.3f);
    EXPECT_FALSE(Shown(c->MC.get()));
}

TEST_F(TutorialOverlayTest, InputNoneShowsTheWindowAndLeavesBlockersAndHands) {
    TutorialCanvas* c = Overlay();
    const Vector2 target{400, 300};
    c->SetMask(0, target, {160, 160}, false, target, eTutorialInputType::Drag, 1);
    Frame();
    std::vector<Vector2> before;
    for (auto& b : c->IgnoreImage) before.push_back(b->rectTransform()->sizeDelta());
    c->SetMask(1, {1200, 600}, {500, 300}, false, {0, 0}, eTutorialInputType::None, 1);
    Frame();
    EXPECT_TRUE(Shown(c->Mask[1].get()));
    EXPECT_FALSE(Shown(c->HandHolder[1].get()));
    EXPECT_TRUE(Shown(c->HandHolder[0].get()));
    for (size_t i = 0; i < c->IgnoreImage.size(); ++i)
        EXPECT_EQ(c->IgnoreImage[i]->rectTransform()->sizeDelta(), before[i]) << i;
    EXPECT_TRUE(Reaches(target));
    EXPECT_FALSE(Reaches({1200, 600}));  // the second window has no hole in the blockers
    // A mask index past the masks is ignored.
    c->SetMask(2, {100, 100}, {50, 50}, true, {100, 100}, eTutorialInputType::Touch, 1);
    Frame();
    EXPECT_TRUE(Reaches(target));
}

TEST_F(TutorialOverlayTest, BetweenStepsNothingButTheSkipButtonAnswers) {
    TutorialCanvas* c = Overlay();
    const Vector2 target{960, 540};
    c->SetMessage(true, "step", {0.3f, 1.0f}, true);
    c->SetMask(0, target, {200, 200}, true, target, eTutorialInputType::Touch, 1);
    Frame();
    ASSERT_TRUE(Reaches(target));
    c->DoneTutorial("Good job!! Go to next step!");
    Frame();
    for (auto& m : c->Mask) EXPECT_FALSE(Shown(m.get()));
    for (auto& h : c->HandHolder) EXPECT_FALSE(Shown(h.get()));
    EXPECT_FALSE(Reaches(target));
    EXPECT_EQ(c->TutorialText->text(), "Good job!! Go to next step!");
    EXPECT_TRUE(Shown(c->SkipButton.get()));
    // After the lesson the overlay lets everything through again.
    c->HideTutorial();
    Seconds(0.4f);
    EXPECT_TRUE(Reaches(target));
    EXPECT_FALSE(Shown(c->SkipButton.get()));
}
