/*
 * Feeds SDL events into the engine's input and checks what the UI and the key queries make of
 * them. Most events are built by hand and passed straight to FeedSdlEvent; the last test sends
 * them through a real window and SDL's queue. Results are read after a Step, which lets the world
 * handle the input. The tests share Input and the display size, so the fixture sets both before
 * each test.
 */
#include <SDL.h>

#include "engine/core/GameObject.h"
#include "engine/input/Input.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Display.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/Image.h"
#include "engine/ui/UISystem.h"
#include "support/WorldFixture.h"

using namespace eng;

namespace {
// Everything else stays zero, including the window id, so a hand-built event is read as a position
// in the 1280x720 display.
SDL_Event MouseButton(Uint32 type, int x, int y) {
    SDL_Event e{};
    e.type = type;
    e.button.button = SDL_BUTTON_LEFT;
    e.button.x = x;
    e.button.y = y;
    return e;
}
class SdlEventsTest : public WorldTest {
protected:
    void SetUp() override {
        WorldTest::SetUp();
        Input::ResetForTests();
        ui::Display::SetSize(1280, 720);
    }
    void TearDown() override {
        Input::ResetForTests();
        WorldTest::TearDown();
    }
};
}  // namespace

TEST_F(SdlEventsTest, MouseClicksReachAButtonInWindowPixels) {
    auto* c = GameObject::Create("Canvas");
    ui::RectOf(c);
    c->AddComponent<ui::Canvas>();
    GameObject::Create("EventSystem")->AddComponent<ui::EventSystem>();
    auto* g = GameObject::Create("Button", c->transform());
    auto* r = ui::RectOf(g);
    // UI coordinates grow upwards, so y = 1 is the top edge.
    r->SetAnchors({0, 1}, {0, 1});  // top-left corner of the window
    r->SetPivot({0, 1});
    // The canvas scale here is 2/3: 300 becomes 200 and 150 becomes 100. The button covers x from
    // 0 to 200 and y from 0 to 100, so (50, 40) hits it and (50, 140) misses.
    r->SetSizeDelta({300, 150});   // 200 x 100 window pixels at 720p
    r->SetAnchoredPosition({0, 0});
    g->AddComponent<ui::Image>();
    int clicks = 0;
    g->AddComponent<ui::Button>()->onClick.Add([&] { ++clicks; });
    SDL_Event down = MouseButton(SDL_MOUSEBUTTONDOWN, 50, 40), up = MouseButton(SDL_MOUSEBUTTONUP, 50, 40);
    // Press and release arrive before the same Step, and such a quick click must not be lost.
    FeedSdlEvent(&down);
    FeedSdlEvent(&up);
    Step();
    EXPECT_EQ(clicks, 1);
    // Below the button (y grows downwards in the window): no click.
    down = MouseButton(SDL_MOUSEBUTTONDOWN, 50, 140);
    up = MouseButton(SDL_MOUSEBUTTONUP, 50, 140);
    FeedSdlEvent(&down);
    FeedSdlEvent(&up);
    Step();
    EXPECT_EQ(clicks, 1);
    // Mouse events SDL makes up from touches are ignored (the finger events count instead).
    down = MouseButton(SDL_MOUSEBUTTONDOWN, 50, 40);
    down.button.which = SDL_TOUCH_MOUSEID;
    FeedSdlEvent(&down);
    Step();
    EXPECT_EQ(clicks, 1);
}

TEST_F(SdlEventsTest, KeysByNameAndFocus) {
    SDL_Event e{};
    e.type = SDL_KEYDOWN;
    e.key.keysym.sym = SDLK_ESCAPE;
    FeedSdlEvent(&e);
    e.key.keysym.sym = SDLK_a;
    FeedSdlEvent(&e);
    Step();
    EXPECT_TRUE(Input::GetKey("escape"));
    // Key names ignore case: "A" here and "a" below are the same key.
    EXPECT_TRUE(Input::GetKeyDown("A"));
    e.key.repeat = 1;  // auto-repeat is not a new press
    FeedSdlEvent(&e);
    Step();
    EXPECT_FALSE(Input::GetKeyDown("a"));
    SDL_Event w{};
    w.type = SDL_WINDOWEVENT;
    w.window.event = SDL_WINDOWEVENT_FOCUS_LOST;
    FeedSdlEvent(&w);
    Step();
    EXPECT_FALSE(Input::hasFocus());
    // No key-up was ever sent for escape. Losing focus has to release held keys, since the window
    // may not see their release.
    EXPECT_FALSE(Input::GetKey("escape"));
}

TEST_F(SdlEventsTest, EventsFromARealWindowAreScaledToTheDrawingSize) {
    // Without a usable video driver the test is skipped, not failed.
    if (SDL_InitSubSystem(SDL_INIT_VIDEO) != 0) GTEST_SKIP() << SDL_GetError();
    SDL_Window* win = SDL_CreateWindow("ui", 0, 0, 640, 360, SDL_WINDOW_HIDDEN);
    if (!win) {
        SDL_QuitSubSystem(SDL_INIT_VIDEO);
        GTEST_SKIP() << SDL_GetError();
    }
    int w = 0, h = 0;
    // Asks for the actual size, because the window system need not grant the one requested.
    SDL_GetWindowSize(win, &w, &h);
    auto* c = GameObject::Create("Canvas");
    ui::RectOf(c);
    c->AddComponent<ui::Canvas>();
    GameObject::Create("EventSystem")->AddComponent<ui::EventSystem>();
    auto* g = GameObject::Create("Button", c->transform());
    ui::RectOf(g)->SetSizeDelta({150, 150});  // 100 drawing pixels around the centre
    g->AddComponent<ui::Image>();
    int clicks = 0;
    g->AddComponent<ui::Button>()->onClick.Add([&] { ++clicks; });
    // The middle of the window is the middle of the 1280x720 drawing, whatever the window size.
    for (Uint32 type : {SDL_MOUSEBUTTONDOWN, SDL_MOUSEBUTTONUP}) {
        SDL_Event e = MouseButton(type, w / 2, h / 2);
        // The window id lets the engine find the window and scale the position. In a 640x360
        // window the middle (320, 180) becomes (640, 360). Unscaled it would miss the button,
        // which spans 590 to 690 across and 310 to 410 down.
        e.button.windowID = SDL_GetWindowID(win);
        SDL_PushEvent(&e);
    }
    // Also passes on whatever SDL queued when the window was created, in order with the two
    // clicks.
    SDL_Event e;
    while (SDL_PollEvent(&e)) FeedSdlEvent(&e);
    Step();
    EXPECT_EQ(clicks, 1);
    SDL_DestroyWindow(win);
    // Balances the successful SDL_InitSubSystem above, as SDL counts these calls.
    SDL_QuitSubSystem(SDL_INIT_VIDEO);
}
