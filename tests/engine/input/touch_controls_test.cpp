/*
 * Checks what TouchControls, and in one test Input itself, answers after mouse, finger, key,
 * joystick and scripted input. The tests queue events, run a frame with Step, and then read a
 * control or axis by its name, so the order is push, step, read. The fixture sets a 1920 by 1080
 * display with one canvas and one event system. Buttons and the joystick are children of that
 * canvas and are reached through pointer events at screen positions, while keys and some scripted
 * presses answer with no on-screen element at all.
 */
#include <string>

#include "engine/core/GameObject.h"
#include "engine/input/Input.h"
#include "engine/input/ScriptedInput.h"
#include "engine/input/TouchButton.h"
#include "engine/input/TouchControls.h"
#include "engine/input/VirtualJoystick.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Display.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/Image.h"
#include "engine/ui/UISystem.h"
#include "support/WorldFixture.h"

using namespace eng;
using namespace eng::input;

namespace {
class TouchTest : public WorldTest {
protected:
    void SetUp() override {
        WorldTest::SetUp();
        // Input is reached through static calls, so its state outlives a test; resetting it here
        // and in TearDown keeps a held key or finger from leaking into the next test.
        Input::ResetForTests();
        ui::Display::SetSize(1920, 1080);
        auto* c = GameObject::Create("Controls");
        ui::RectOf(c);
        c->AddComponent<ui::Canvas>();
        canvas = c;
        GameObject::Create("EventSystem")->AddComponent<ui::EventSystem>()->pixelDragThreshold = 10;
    }
    void TearDown() override {
        Input::ResetForTests();
        WorldTest::TearDown();
    }
    // Buttons are 160 units square and are placed by anchored position. Those used together must
    // be more than 160 apart or one covers the other: at x = 300 and x = 600 the gap is 520 - 380
    // = 140.
    TouchButton* MakeButton(const std::string& control, Vector2 pos) {
        auto* g = GameObject::Create(control + "-Button", canvas->transform());
        auto* r = ui::RectOf(g);
        r->SetSizeDelta({160, 160});
        r->SetAnchoredPosition(pos);
        g->AddComponent<ui::Image>();
        auto* b = g->AddComponent<TouchButton>();
        b->control = control;
        return b;
    }
    static void Pointer(Input::Pointer k, int id, Vector2 screen) {
        // Tests give positions with y growing upwards, while the queue takes y from the top, so
        // {300, 400} goes in as y = 680. The 1080 must stay equal to the display height set in
        // SetUp.
        Input::PushPointer(k, id, screen.x, 1080 - screen.y);
    }
    GameObject* canvas = nullptr;
};
}  // namespace

TEST_F(TouchTest, ButtonEdgesFromTheMouseComeOncePerFrame) {
    TouchButton* atk = MakeButton("ATK", {500, 0});
    Vector2 p = ui::ScreenCenterOf(atk->gameObject());
    Pointer(Input::Pointer::Down, Input::kMouse, p);
    Step();
    EXPECT_TRUE(TouchControls::GetButtonDown("ATK"));
    EXPECT_TRUE(TouchControls::GetButton("ATK"));
    EXPECT_TRUE(TouchControls::GetButtonDown("ATK"));  // same frame, same answer
    Step();
    EXPECT_FALSE(TouchControls::GetButtonDown("ATK"));  // held does not repeat the press
    EXPECT_TRUE(TouchControls::GetButton("ATK"));
    Pointer(Input::Pointer::Up, Input::kMouse, p);
    Step();
    EXPECT_FALSE(TouchControls::GetButton("ATK"));
    EXPECT_TRUE(TouchControls::GetButtonUp("ATK"));
    // A tap inside one frame still reads as pressed in that frame.
    Pointer(Input::Pointer::Down, 4, p);
    // Down and Up are both queued before the Step, so the finger is already gone when the frame is
    // read; the press edge must survive that.
    Pointer(Input::Pointer::Up, 4, p);
    Step();
    EXPECT_TRUE(TouchControls::GetButtonDown("ATK"));
    // No KI button exists in this test; asking for it answers false instead of failing.
    EXPECT_FALSE(TouchControls::GetButtonDown("KI"));
}

TEST_F(TouchTest, TwoFingersHoldBlockAndChargeTogether) {
    TouchButton* block = MakeButton("BLOCK", {300, 0});
    TouchButton* charge = MakeButton("CHARGE", {600, 0});
    // Each finger has its own pointer id, which is what lets two buttons be held at once.
    Pointer(Input::Pointer::Down, 0, ui::ScreenCenterOf(block->gameObject()));
    Pointer(Input::Pointer::Down, 1, ui::ScreenCenterOf(charge->gameObject()));
    Step();
    EXPECT_TRUE(TouchControls::GetButton("BLOCK"));
    EXPECT_TRUE(TouchControls::GetButton("CHARGE"));
    // The release comes at {0, 0}, away from the button: the pointer id decides which button lets
    // go, not the position. Finger 1 keeps CHARGE held.
    Pointer(Input::Pointer::Up, 0, {0, 0});
    Step();
    EXPECT_FALSE(TouchControls::GetButton("BLOCK"));
    EXPECT_TRUE(TouchControls::GetButton("CHARGE"));
    // Finger 1 is not lifted here, so hiding the object is the sole thing that can end the hold.
    charge->gameObject()->SetActive(false);  // hidden controls let go
    Step();
    EXPECT_FALSE(TouchControls::GetButton("CHARGE"));
}

TEST_F(TouchTest, KeyboardMapDrivesStickAndButtons) {
    // No buttons are created in this test, so the answers come from the key map alone. Each key is
    // released before the next case begins.
    struct Case {
        const char* key;
        const char* control;
    } cases[] = {{"J", "ATK"},      {"K", "KI"},     {"L", "TELEPORT"}, {"U", "ULTIMATE"},
                 {"I", "ASSIST-ULTIMATE"}, {"H", "BLOCK"}, {"O", "CHARGE"},  {"T", "SCREEN_TAB"}};
    for (auto& c : cases) {
        SCOPED_TRACE(c.key);
        // Letters are upper case here and lower case further down, so the map has to accept both.
        Input::PushKey(c.key, true);
        Step();
        EXPECT_TRUE(TouchControls::GetButtonDown(c.control));
        Step();
        EXPECT_TRUE(TouchControls::GetButton(c.control));
        EXPECT_FALSE(TouchControls::GetButtonDown(c.control));
        Input::PushKey(c.key, false);
        Step();
        EXPECT_FALSE(TouchControls::GetButton(c.control));
    }
    // An arrow key and a letter key feed the two axes together. Each axis reads its full -1 or 1;
    // the diagonal is not scaled down to length one.
    Input::PushKey("Left", true);
    Input::PushKey("w", true);
    Step();
    EXPECT_EQ(TouchControls::GetAxis("Horizontal"), -1.f);
    EXPECT_EQ(TouchControls::GetAxis("Vertical"), 1.f);
    Input::PushKey("Left", false);
    Input::PushKey("w", false);
    Step();
    EXPECT_EQ(TouchControls::GetAxis("Horizontal"), 0.f);
    // The tutorial's blocker applies to keys too: only the highlighted control answers.
    TouchControls::SetControlFilter([](std::string_view c) { return c == "ATK"; });
    // The filter allows ATK alone, so K gives no press and D moves no axis, although all three
    // keys are down in the same frame.
    Input::PushKey("k", true);
    Input::PushKey("j", true);
    Input::PushKey("d", true);
    Step();
    EXPECT_FALSE(TouchControls::GetButtonDown("KI"));
    EXPECT_TRUE(TouchControls::GetButtonDown("ATK"));
    EXPECT_EQ(TouchControls::GetAxis("Horizontal"), 0.f);
}

TEST_F(TouchTest, EscapeIsHeldUntilReleasedAndFocusLossReleasesKeys) {
    Input::PushKey("Escape", true);
    Step(3);
    EXPECT_TRUE(Input::BackKeyHeld());
    // No key release is pushed: losing focus has to drop the held Escape by itself.
    Input::SetFocus(false);
    Step();
    EXPECT_FALSE(Input::BackKeyHeld());
    EXPECT_FALSE(Input::hasFocus());
}

TEST_F(TouchTest, JoystickFollowsTheDragUpToItsRim) {
    auto* region = GameObject::Create("DynamicRegion", canvas->transform());
    auto* rr = ui::RectOf(region);
    // With a zero size delta the region fills its anchors, the left half of the canvas, so the
    // touch at x = 300 lands in it. Its image is fully transparent but still takes the touch.
    rr->SetAnchors({0, 0}, {0.5f, 1});
    rr->SetSizeDelta({0, 0});
    rr->SetAnchoredPosition({0, 0});
    region->AddComponent<ui::Image>()->color = {1, 1, 1, 0};
    auto* ring = GameObject::Create("Joystick-0", region->transform());
    ui::RectOf(ring)->SetSizeDelta({220, 220});
    ui::RectOf(ring)->SetAnchoredPosition({-200, -200});
    auto* knob = GameObject::Create("Knob", ring->transform());
    ui::RectOf(knob)->SetSizeDelta({90, 90});
    auto* stick = region->AddComponent<VirtualJoystick>();
    stick->stickBase = ui::RectOf(ring);
    stick->knob = ui::RectOf(knob);
    // Drag distance is divided by this radius: 50 to the right reads as 0.5, and 300 down would be
    // -3 but is held at -1.
    stick->radius = 100;
    Vector2 touch{300, 400};
    Pointer(Input::Pointer::Down, 2, touch);  // a dynamic stick jumps under the finger
    Pointer(Input::Pointer::Move, 2, touch + Vector2{50, 0});
    Step();
    EXPECT_NEAR(TouchControls::GetAxis("Horizontal"), 0.5f, 1e-3f);
    EXPECT_NEAR(TouchControls::GetAxis("Vertical"), 0.f, 1e-3f);
    // The offset counts from where the finger went down, not from the last move, so the earlier 50
    // to the right is gone.
    Pointer(Input::Pointer::Move, 2, touch + Vector2{0, -300});
    Step();
    Step();
    EXPECT_NEAR(TouchControls::GetAxis("Vertical"), -1.f, 1e-3f);  // clamped at the rim
    EXPECT_NEAR(ui::RectOf(knob)->anchoredPosition().y, -100.f, 1e-3f);
    Pointer(Input::Pointer::Up, 2, touch);
    Step();
    EXPECT_EQ(TouchControls::GetAxis("Vertical"), 0.f);
    // The ring moved under the finger when the drag began; letting go returns it to the anchored
    // position it was given above.
    EXPECT_NEAR(ui::RectOf(ring)->anchoredPosition().x, -200.f, 1e-3f);  // back home
}

TEST_F(TouchTest, ScriptedPressesGoThroughShownButtonsOrTheScriptSource) {
    TouchButton* ki = MakeButton("KI", {0, 0});
    ScriptedInput::TapControl("KI");
    Step();
    EXPECT_TRUE(TouchControls::GetButtonDown("KI"));
    ScriptedInput::HoldControl("KI", true);
    Step(3);
    // The button itself reports the hold, which shows that the script pressed the on-screen
    // element. One call holds across frames until it is called again with false.
    EXPECT_TRUE(ki->held());
    EXPECT_TRUE(TouchControls::GetButton("KI"));
    ScriptedInput::HoldControl("KI", false);
    Step();
    EXPECT_FALSE(TouchControls::GetButton("KI"));
    // Covered by another element, the on-screen button is not reached.
    auto* cover = GameObject::Create("cover", canvas->transform());
    // Created later under the same canvas, the cover lies in front, and at 400 square it hides the
    // whole 160 button.
    ui::RectOf(cover)->SetSizeDelta({400, 400});
    cover->AddComponent<ui::Image>();
    ScriptedInput::TapControl("KI");
    Step();
    // A button that exists but is covered blocks the tap; the script source does not step in for
    // it.
    EXPECT_FALSE(TouchControls::GetButtonDown("KI"));
    // No on-screen button: the script source answers directly, for exactly one frame.
    ScriptedInput::TapControl("ULTIMATE");
    Step();
    EXPECT_TRUE(TouchControls::GetButtonDown("ULTIMATE"));
    EXPECT_TRUE(TouchControls::GetButton("ULTIMATE"));
    Step();
    EXPECT_FALSE(TouchControls::GetButton("ULTIMATE"));
    // There is no joystick in this test, so the scripted stick feeds the axis directly.
    ScriptedInput::SetStick({0.3f, 0});
    Step();
    EXPECT_NEAR(TouchControls::GetAxis("Horizontal"), 0.3f, 1e-5f);
}
