/*
 * Checks which element a screen point hits and which events a pointer sequence then produces.
 * Tests place boxes on one or two canvases, then either ask RaycastTop directly or push pointer
 * events and run Input::ProcessFrame, and read the outcome from counters, button state or a
 * Recorder's log. Canvas world points have y up while pointer input has y down, so tests that push
 * events themselves pass 1080 minus y. The fixture's display is 1920x1080, which lets a box's
 * world centre serve as its screen point.
 */
#include <string>
#include <vector>

#include "UiFixture.h"
#include "engine/ui/Button.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/HoleMask.h"
#include "engine/ui/Text.h"

using namespace eng;
using namespace eng::ui;

namespace {
// Records the pointer events its object receives.
class Recorder : public Behaviour,
                 public IPointerDownHandler,
                 public IPointerUpHandler,
                 public IPointerClickHandler,
                 public IBeginDragHandler,
                 public IDragHandler,
                 public IEndDragHandler {
public:
    // Handlers append in the order they are called, so a comparison checks order and count
    // together.
    std::vector<std::string> log;
    void OnPointerDown(PointerEventData&) override { log.push_back("down"); }
    void OnPointerUp(PointerEventData&) override { log.push_back("up"); }
    void OnPointerClick(PointerEventData&) override { log.push_back("click"); }
    void OnBeginDrag(PointerEventData&) override { log.push_back("begin"); }
    void OnDrag(PointerEventData&) override { log.push_back("drag"); }
    void OnEndDrag(PointerEventData&) override { log.push_back("end"); }
};
// Read from the current world rect, so take it again if the box moves.
Vector2 Center(GameObject* g) { return RectOf(g)->worldRect().center(); }
}  // namespace

TEST_F(UiTest, TopmostTargetWinsAcrossCanvasesAndSiblings) {
    auto* back = Box("back", canvas->gameObject(), {0, 0}, {400, 400});
    auto* front = Box("front", canvas->gameObject(), {0, 0}, {100, 100});
    Canvas* over = MakeCanvas("Over", 5);
    // Spans x from 250 to 350 off the centre, clear of the back box, which ends at 200. This lets
    // the last check hit it even when its canvas is behind.
    auto* top = Box("top", over->gameObject(), {300, 0}, {100, 100});
    EXPECT_EQ(RaycastTop(Center(front))->gameObject(), front);  // later sibling draws in front
    front->transform()->SetAsFirstSibling();
    EXPECT_EQ(RaycastTop(Center(front))->gameObject(), back);
    // A canvas of a higher order is in front even though it was made later and lower... and
    // a lower order puts it behind.
    Box("cover", over->gameObject(), {0, 0}, {50, 50});
    EXPECT_EQ(RaycastTop(Center(front))->gameObject()->name(), "cover");
    // Takes effect on the next raycast, with no step in between. Both boxes of this canvas drop
    // behind, so back wins again at the centre.
    over->sortingOrder = -1;
    EXPECT_EQ(RaycastTop(Center(front))->gameObject(), back);
    EXPECT_EQ(RaycastTop(Center(top))->gameObject(), top);  // nothing of the base canvas there
}

TEST_F(UiTest, RaycastSkipsNonTargetsZeroScaleAndNonBlockingGroups) {
    auto* back = Box("back", canvas->gameObject(), {0, 0}, {400, 400});
    auto* front = Box("front", canvas->gameObject(), {0, 0}, {100, 100});
    Vector2 p = Center(front);
    struct Case {
        const char* what;
        // apply makes front unhittable in one way and undo restores it, so the cases can share the
        // same two boxes.
        std::function<void()> apply, undo;
    } cases[] = {
        {"raycast flag off", [&] { front->GetComponent<ui::Image>()->raycastTarget = false; },
         [&] { front->GetComponent<ui::Image>()->raycastTarget = true; }},
        {"scaled to zero", [&] { front->transform()->SetLocalScale({0, 0, 1}); },
         [&] { front->transform()->SetLocalScale({1, 1, 1}); }},
        {"group does not block", [&] { front->AddComponent<CanvasGroup>()->blocksRaycasts = false; },
         [&] { Destroy(front->GetComponent<CanvasGroup>()); }},
        {"inactive", [&] { front->SetActive(false); }, [&] { front->SetActive(true); }},
        {"disabled graphic", [&] { front->GetComponent<ui::Image>()->SetEnabled(false); },
         [&] { front->GetComponent<ui::Image>()->SetEnabled(true); }},
    };
    for (auto& c : cases) {
        SCOPED_TRACE(c.what);
        // Besides the starting state, this proves that the previous case's undo worked; otherwise
        // a later case could pass for the wrong reason.
        ASSERT_EQ(RaycastTop(p)->gameObject(), front);
        c.apply();
        EXPECT_EQ(RaycastTop(p)->gameObject(), back);
        c.undo();
        // A world step passes after each undo, so the one that destroys its CanvasGroup is judged
        // after a full frame.
        Step();
    }
    // Text labels are not targets by default, so a label over a button lets its clicks through.
    auto* label = GameObject::Create("label", front->transform());
    // The label covers all of front and, as its child, lies before it, so it would take the hit if
    // text were a target.
    RectOf(label)->Stretch();
    label->AddComponent<Text>()->SetText("OK");
    EXPECT_EQ(RaycastTop(p)->gameObject(), front);
}

TEST_F(UiTest, ButtonClicksNeedPressAndReleaseOnItAndInteractable) {
    auto* g = Box("button", canvas->gameObject(), {0, 0}, {200, 80});
    auto* b = g->AddComponent<Button>();
    int a = 0, c = 0;
    b->onClick.Add([&] { ++a; });
    b->onClick.Add([&] { ++c; });
    Vector2 p = Center(g);
    ClickAt(p);
    EXPECT_EQ(a, 1);
    EXPECT_EQ(c, 1);  // every listener runs
    // Released elsewhere: no click.
    Input::PushPointer(Input::Pointer::Down, Input::kMouse, p.x, 1080 - p.y);
    Input::PushPointer(Input::Pointer::Up, Input::kMouse, 10, 10);
    Input::ProcessFrame();
    EXPECT_EQ(a, 1);
    b->interactable = false;
    ClickAt(p);
    // Click reports whether it went through, and a disabled button refuses it just as it refuses
    // the pointer.
    EXPECT_FALSE(b->Click());
    EXPECT_EQ(a, 1);
    b->interactable = true;
    // The button's own flag is true again here, so the group alone is what blocks the click.
    g->AddComponent<CanvasGroup>()->interactable = false;  // a group above also disables it
    ClickAt(p);
    EXPECT_EQ(a, 1);
    g->GetComponent<CanvasGroup>()->interactable = true;
    EXPECT_TRUE(b->Click());  // programmatic click
    EXPECT_EQ(a, 2);
}

TEST_F(UiTest, DragBeginsPastThresholdAndCancelsTheClick) {
    auto* g = Box("pad", canvas->gameObject(), {0, 0}, {600, 600});
    auto* rec = g->AddComponent<Recorder>();
    // Set explicitly so that the distances of 6 and 10 pixels below lie on known sides of the
    // limit.
    events->pixelDragThreshold = 10;
    Vector2 p = Center(g);
    float y = 1080 - p.y;
    Input::PushPointer(Input::Pointer::Down, 3, p.x, y);
    Input::PushPointer(Input::Pointer::Move, 3, p.x + 6, y);  // under the threshold
    Input::PushPointer(Input::Pointer::Up, 3, p.x + 6, y);
    Input::ProcessFrame();
    // A move of 6 pixels leaves no trace in the log, and the release still counts as a click.
    EXPECT_EQ(rec->log, (std::vector<std::string>{"down", "up", "click"}));
    rec->log.clear();
    Input::PushPointer(Input::Pointer::Down, 3, p.x, y);
    Input::PushPointer(Input::Pointer::Move, 3, p.x + 10, y);  // at the threshold: a drag
    Input::PushPointer(Input::Pointer::Move, 3, p.x + 30, y);
    Input::PushPointer(Input::Pointer::Up, 3, p.x + 30, y);
    Input::ProcessFrame();
    // The move that reaches 10 pixels produces both begin and the first drag, and the move to 30
    // the second. The release gives up before end, and no click follows although the pointer is
    // still over the pad.
    EXPECT_EQ(rec->log, (std::vector<std::string>{"down", "begin", "drag", "drag", "up", "end"}));
}

TEST_F(UiTest, TwoFingersPressTwoButtonsAtOnce) {
    auto* l = Box("left", canvas->gameObject(), {-300, 0}, {200, 200});
    auto* r = Box("right", canvas->gameObject(), {300, 0}, {200, 200});
    auto* bl = l->AddComponent<Button>();
    auto* br = r->AddComponent<Button>();
    Vector2 pl = Center(l), pr = Center(r);
    // The second argument is the pointer id. Distinct ids keep the two presses apart, so lifting
    // finger 0 leaves the button under finger 1 pressed.
    Input::PushPointer(Input::Pointer::Down, 0, pl.x, 1080 - pl.y);
    Input::PushPointer(Input::Pointer::Down, 1, pr.x, 1080 - pr.y);
    Input::ProcessFrame();
    EXPECT_TRUE(bl->isPressed());
    EXPECT_TRUE(br->isPressed());
    EXPECT_EQ(events->pressedCount(), 2);
    Input::PushPointer(Input::Pointer::Up, 0, pl.x, 1080 - pl.y);
    Input::ProcessFrame();
    EXPECT_FALSE(bl->isPressed());
    EXPECT_TRUE(br->isPressed());
}

TEST_F(UiTest, HoleMaskLetsOnlyTheHighlightedControlThrough) {
    auto* a = Box("a", canvas->gameObject(), {-300, 0}, {100, 100});
    auto* b = Box("b", canvas->gameObject(), {300, 0}, {100, 100});
    // Its higher order puts the overlay before both boxes, so a hit on a or b can only come
    // through a hole.
    Canvas* overlay = MakeCanvas("Tutorial", 10);
    auto* dim = GameObject::Create("dim", overlay->transform());
    RectOf(dim)->Stretch();
    // dim has no Image, so the HoleMask itself is what stops the raycast outside the hole.
    auto* hole = dim->AddComponent<HoleMask>();
    hole->target = RectOf(a);
    EXPECT_EQ(RaycastTop(Center(a))->gameObject(), a);
    EXPECT_EQ(RaycastTop(Center(b))->gameObject(), dim);
    // The hole follows the new target at the next raycast, and the old place closes: a is now
    // covered and b open.
    hole->target = RectOf(b);
    EXPECT_EQ(RaycastTop(Center(a))->gameObject(), dim);
    EXPECT_EQ(RaycastTop(Center(b))->gameObject(), b);
}

TEST_F(UiTest, HoleMaskWithSeveralTargetsOpensAHoleForEachActiveOne) {
    auto* a = Box("a", canvas->gameObject(), {-300, 0}, {100, 100});
    auto* b = Box("b", canvas->gameObject(), {300, 0}, {100, 100});
    auto* c = Box("c", canvas->gameObject(), {0, 300}, {100, 100});
    Canvas* overlay = MakeCanvas("Tutorial", 10);
    auto* dim = GameObject::Create("dim", overlay->transform());
    RectOf(dim)->Stretch();
    auto* hole = dim->AddComponent<HoleMask>();
    // Without padding each hole is exactly the rect of its target.
    hole->padding = 0;
    hole->targets = {RectOf(a), RectOf(b)};
    EXPECT_EQ(RaycastTop(Center(a))->gameObject(), a);
    EXPECT_EQ(RaycastTop(Center(b))->gameObject(), b);
    // c is active but not in the list, so the mask still covers it.
    EXPECT_EQ(RaycastTop(Center(c))->gameObject(), dim);
    EXPECT_EQ(hole->HoleWorldRects().size(), 2u);
    // An inactive target leaves no hole; with none active the fixed hole stands in.
    b->SetActive(false);
    EXPECT_EQ(hole->HoleWorldRects().size(), 1u);
    a->SetActive(false);
    // holeCenter is in the local space of dim, while Center gives a world point, so it has to be
    // converted first.
    Vector3 local = dim->transform()->InverseTransformPoint({Center(c).x, Center(c).y, 0});
    hole->holeCenter = {local.x, local.y};
    hole->holeSize = {100, 100};
    // Both listed targets are inactive and c was never one of them, so only the fixed hole can let
    // this raycast through.
    EXPECT_EQ(RaycastTop(Center(c))->gameObject(), c);
}

