/*
 * Checks UI geometry by comparing world rectangles with numbers worked out by hand. The tests
 * build boxes under the fixture's canvas, change anchors, sizes, scales or scroll input, and read
 * worldRect(), whose origin is the lower left corner with y growing upwards. Where a result
 * depends on a layout group, a resized parent or a directly moved Transform, UpdateLayout() runs
 * before the rectangle is read. The last test advances tweens by fixed time steps instead, so
 * their halfway values can be predicted.
 */
#include <cmath>

#include "UiFixture.h"
#include "engine/ui/LayoutGroup.h"
#include "engine/ui/ScrollRect.h"
#include "engine/ui/UITweens.h"
#include "engine/tween/Tweens.h"

using namespace eng;
using namespace eng::ui;

namespace {
void ExpectRect(const Rect& r, float x, float y, float w, float h) {
    EXPECT_NEAR(r.x, x, 0.01f);
    EXPECT_NEAR(r.y, y, 0.01f);
    EXPECT_NEAR(r.width, w, 0.01f);
    EXPECT_NEAR(r.height, h, 0.01f);
}
}  // namespace

TEST_F(UiTest, AnchorsPivotAndOffsetsPlaceTheRect) {
    struct Case {
        const char* what;
        Vector2 amin, amax, pivot, pos, size;
        Rect world;  // expected world rect on a 1920x1080 canvas
    } cases[] = {
        {"centred", {0.5f, 0.5f}, {0.5f, 0.5f}, {0.5f, 0.5f}, {0, 0}, {200, 100}, {860, 490, 200, 100}},
        {"bottom-left pivot", {0.5f, 0.5f}, {0.5f, 0.5f}, {0, 0}, {10, 20}, {200, 100}, {970, 560, 200, 100}},
        {"top-right corner", {1, 1}, {1, 1}, {1, 1}, {-10, -10}, {100, 50}, {1810, 1020, 100, 50}},
        {"stretched with inset", {0, 0}, {1, 1}, {0.5f, 0.5f}, {0, 0}, {-40, -20}, {20, 10, 1880, 1060}},
        {"bottom strip", {0, 0}, {1, 0}, {0.5f, 0}, {0, 0}, {0, 70}, {0, 0, 1920, 70}},
    };
    for (auto& c : cases) {
        SCOPED_TRACE(c.what);
        auto* g = GameObject::Create(c.what, canvas->transform());
        auto* r = RectOf(g);
        r->SetAnchors(c.amin, c.amax);
        r->SetPivot(c.pivot);
        // The size delta is added to the span between the anchors: the inset case spans 1920 units
        // and gives -40, hence 1880 wide. With equal anchors the span is 0 and the delta is the
        // size itself.
        r->SetSizeDelta(c.size);
        // The position runs from the anchor point to the pivot: in the second case the anchor is
        // at (960, 540), so the lower left corner lands at (970, 560).
        r->SetAnchoredPosition(c.pos);
        ExpectRect(r->worldRect(), c.world.x, c.world.y, c.world.width, c.world.height);
    }
}

TEST_F(UiTest, OffsetsRoundTripThroughSizeAndPosition) {
    auto* g = GameObject::Create("strip", canvas->transform());
    auto* r = RectOf(g);
    r->Stretch();
    r->SetOffsetMin({0, 70});  // a bottom banner inset: the lower edge moves up
    ExpectRect(r->worldRect(), 0, 70, 1920, 1010);
    EXPECT_EQ(r->offsetMin(), (Vector2{0, 70}));
    EXPECT_EQ(r->offsetMax(), (Vector2{0, 0}));
    // Clears the lower inset first, so that the next check measures the top inset alone: 1080 - 70
    // = 1010.
    r->SetOffsetMin({0, 0});
    r->SetOffsetMax({0, -70});  // top inset
    ExpectRect(r->worldRect(), 0, 0, 1920, 1010);
    r->SetOffsetMax({0, 0});
    ExpectRect(r->worldRect(), 0, 0, 1920, 1080);
}

TEST_F(UiTest, NestedScaleAndWindowScaleCompose) {
    Display::SetSize(1280, 720);  // scaled by height: 2/3 pixel per unit
    auto* panel = Box("panel", canvas->gameObject(), {0, 0}, {600, 300});
    panel->transform()->SetLocalScale({2, 2, 1});
    auto* child = Box("child", panel, {100, 0}, {50, 50});
    // World units are window pixels: 600 units times the panel's scale of 2 times 2/3 give 800,
    // centred on (640, 360).
    ExpectRect(RectOf(panel)->worldRect(), 640 - 400, 360 - 200, 800, 400);
    // Child centre: 100 units right of the panel centre, times 2 (panel) times 2/3 (window).
    Rect c = RectOf(child)->worldRect();
    EXPECT_NEAR(c.center().x, 640 + 100 * 2 * 2.f / 3, 0.01f);
    EXPECT_NEAR(c.width, 50 * 2 * 2.f / 3, 0.01f);
    // The canvas keeps the reference height; its width follows the window's aspect.
    EXPECT_NEAR(canvas->canvasSize().y, 1080, 0.01f);
    Display::SetSize(1440, 720);  // wider window: more canvas width, same height
    EXPECT_NEAR(canvas->canvasSize().x, 2160, 0.01f);
}

TEST_F(UiTest, ParentResizeMovesStretchedChildrenAndOutsideMovesAreKept) {
    auto* panel = Box("panel", canvas->gameObject(), {0, 0}, {400, 200});
    auto* child = GameObject::Create("corner", panel->transform());
    auto* r = RectOf(child);
    r->SetAnchors({1, 1}, {1, 1});
    r->SetPivot({1, 1});
    r->SetSizeDelta({20, 20});
    r->SetAnchoredPosition({0, 0});
    // The parent changes after the child was placed: its right edge moves to 960 + 400 = 1360, and
    // the corner child must follow to x = 1340.
    RectOf(panel)->SetSizeDelta({800, 200});
    UpdateLayout();
    ExpectRect(r->worldRect(), 960 + 400 - 20, 540 + 100 - 20, 20, 20);
    // A tween moving the Transform is read back as an anchored move.
    Vector3 lp = child->transform()->localPosition();
    child->transform()->SetLocalPosition(lp + Vector3{-30, 0, 0});
    UpdateLayout();
    EXPECT_NEAR(r->anchoredPosition().x, -30, 0.01f);
    ExpectRect(r->worldRect(), 960 + 400 - 50, 540 + 100 - 20, 20, 20);
}

TEST_F(UiTest, LayoutGroupsPlaceChildrenAndFitContent) {
    auto* list = Box("list", canvas->gameObject(), {0, 0}, {300, 100}, false);
    auto* v = list->AddComponent<VerticalLayoutGroup>();
    v->paddingTop = 10;
    v->spacing = {0, 5};
    // Replaces the height of 100 given above: 10 padding, three items of 40 and two gaps of 5 make
    // 140.
    v->fitContent = true;
    for (int i = 0; i < 3; ++i) Box("item" + std::to_string(i), list, {}, {300, 40});
    UpdateLayout();
    Rect lr = RectOf(list)->worldRect();
    EXPECT_NEAR(lr.height, 10 + 3 * 40 + 2 * 5, 0.01f);
    for (int i = 0; i < 3; ++i) {
        Rect ir = RectOf(list->transform()->GetChild(i)->gameObject())->worldRect();
        // Measured down from the top edge, 40 + 5 units per item: 10, 55 and 100.
        EXPECT_NEAR(lr.yMax() - ir.yMax(), 10 + i * 45, 0.01f) << i;
    }
    // A width of 330 holds three columns (3 * 100 + 2 * 10 = 320) but not a fourth, which puts
    // child 4 in the second row.
    auto* grid = Box("grid", canvas->gameObject(), {0, 0}, {330, 400}, false);
    auto* gl = grid->AddComponent<GridLayoutGroup>();
    gl->cellSize = {100, 100};
    gl->spacing = {10, 10};
    for (int i = 0; i < 5; ++i) Box("cell" + std::to_string(i), grid, {}, {1, 1});
    UpdateLayout();
    Rect gr = RectOf(grid)->worldRect();
    Rect c4 = RectOf(grid->transform()->GetChild(4)->gameObject())->worldRect();  // 2nd row, 2nd column
    EXPECT_NEAR(c4.x - gr.x, 110, 0.01f);
    EXPECT_NEAR(gr.yMax() - c4.yMax(), 110, 0.01f);
    EXPECT_NEAR(c4.width, 100, 0.01f);
}

TEST_F(UiTest, ScrollViewClampsContentAndScrollsWithTheWheel) {
    auto* view = Box("view", canvas->gameObject(), {0, 0}, {300, 200});
    auto* content = GameObject::Create("content", view->transform());
    auto* cr = RectOf(content);
    cr->SetAnchors({0, 1}, {1, 1});
    // With anchors and pivot at the top edge, the anchored y is 0 when the top is shown and grows
    // as the content moves up.
    cr->SetPivot({0.5f, 1});
    cr->SetSizeDelta({0, 600});
    cr->SetAnchoredPosition({0, 0});
    auto* s = view->AddComponent<ScrollRect>();
    s->content = cr;
    s->inertia = false;
    UpdateLayout();
    EXPECT_NEAR(s->normalizedPosition().y, 1, 0.01f);  // top shown
    Vector2 c = RectOf(view)->worldRect().center();
    float y = 1080 - c.y;
    Input::PushScroll(c.x, y, 0, -2);  // wheel down twice: content moves up 120
    Input::ProcessFrame();
    EXPECT_NEAR(cr->anchoredPosition().y, 120, 0.01f);
    // Twenty more notches of 60 units would add 1200, far past the limit of 600 - 200 = 400.
    for (int i = 0; i < 20; ++i) Input::PushScroll(c.x, y, 0, -1);
    Input::ProcessFrame();
    EXPECT_NEAR(cr->anchoredPosition().y, 400, 0.01f);  // clamped: 600 content in a 200 view
    EXPECT_NEAR(s->normalizedPosition().y, 0, 0.01f);
    s->SetNormalizedPosition({0, 0.5f});
    UpdateLayout();
    EXPECT_NEAR(cr->anchoredPosition().y, 200, 0.01f);
}

TEST_F(UiTest, UiTweensMoveFadeAndDieWithTheirObject) {
    auto* g = Box("moving", canvas->gameObject(), {0, 0}, {100, 100});
    auto* r = RectOf(g);
    auto* img = g->GetComponent<ui::Image>();
    tweens::AnchorPos(r, {200, 0}, 0.5f)->SetEase(Ease::Linear);
    tweens::Fade(img, 0, 0.5f)->SetEase(Ease::Linear);
    Step(16, 1.f / 64);  // a quarter second
    EXPECT_NEAR(r->anchoredPosition().x, 100, 1);
    EXPECT_NEAR(img->color.a, 0.5f, 0.02f);
    Tweens::Kill(r);  // stops the move only
    // The fade is keyed to the image, not to the rect, so it runs on and ends within this half
    // second.
    Step(32, 1.f / 64);
    EXPECT_NEAR(r->anchoredPosition().x, 100, 1);
    EXPECT_NEAR(img->color.a, 0, 1e-4f);
    tweens::FillAmount(img, 0, 1);
    // Ten frames are about 0.16 s of a one-second tween, so it cannot have ended by running out.
    Destroy(g);
    Step(10, 1.f / 64);  // the tween dies with the image, no write into freed memory
    EXPECT_EQ(Tweens::IsTweening(img), false);
}
