// Scripted taps, drags and control presses.
#include "engine/input/ScriptedInput.h"

#include <map>
#include <string>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/input/Input.h"
#include "engine/input/TouchButton.h"
#include "engine/input/TouchControls.h"
#include "engine/ui/Display.h"
#include "engine/ui/UISystem.h"

namespace eng::input {

namespace {
// Turns scripted taps, drags and holds into the same pointer events the window would send,
// flipping y-up screen positions into y-down window pixels first. Controls take one of two routes:
// a finger on the on-screen button if one is found, otherwise a call to TouchControls. Pointer
// events wait in the Input queue until the next frame or Flush().
Vector2 ToPixel(Vector2 screen) { return {screen.x, static_cast<float>(ui::Display::height()) - screen.y}; }
// Maps a held control to its finger id, or to -1 when TouchControls holds it. The transparent
// comparator lets a string_view be looked up without building a string.
std::map<std::string, int, std::less<>>& HeldFingers() {
    static std::map<std::string, int, std::less<>> m;
    return m;
}
// Cycles through ids 91 to 154, leaving 90 to plain taps and drags. A control tapped during a drag
// thus has its own pointer.
int NextFinger() {
    static int n = 0;
    return ScriptedInput::kFinger + 1 + (n++ % 64);
}
}  // namespace

void ScriptedInput::TapScreen(Vector2 screen, int finger) {
    Vector2 p = ToPixel(screen);
    Input::PushPointer(Input::Pointer::Down, finger, p.x, p.y);
    Input::PushPointer(Input::Pointer::Up, finger, p.x, p.y);
}

bool ScriptedInput::Tap(GameObject* g) {
    if (!g || !g->activeInHierarchy()) return false;
    TapScreen(ui::ScreenCenterOf(g));
    return true;
}

bool ScriptedInput::TapPath(std::string_view path) {
    GameObject* g = GameObject::Find(path);
    if (!g) log::Warning("scripted tap: no active object at '", path, "'");
    return Tap(g);
}

bool ScriptedInput::Drag(GameObject* g, Vector2 delta, int steps) {
    if (!g || !g->activeInHierarchy()) return false;
    Vector2 p = ui::ScreenCenterOf(g);
    int id = kFinger;
    Vector2 a = ToPixel(p);
    Input::PushPointer(Input::Pointer::Down, id, a.x, a.y);
    // Zero or negative steps become one, so a drag has at least one move. With a delta of 100 and
    // 4 steps the moves land at 25, 50, 75 and 100.
    steps = std::max(steps, 1);
    for (int i = 1; i <= steps; ++i) {
        Vector2 q = ToPixel(p + delta * (static_cast<float>(i) / steps));
        Input::PushPointer(Input::Pointer::Move, id, q.x, q.y);
    }
    Vector2 e = ToPixel(p + delta);
    Input::PushPointer(Input::Pointer::Up, id, e.x, e.y);
    return true;
}

void ScriptedInput::TapControl(std::string_view control) {
    if (TouchButton* b = TouchButton::Find(control)) {
        TapScreen(ui::ScreenCenterOf(b->gameObject()), NextFinger());
        return;
    }
    TouchControls::ScriptTap(control);
}

void ScriptedInput::HoldControl(std::string_view control, bool held) {
    auto& fingers = HeldFingers();
    auto it = fingers.find(control);
    if (held) {
        // A second hold is ignored; a new finger would overwrite the stored id, and the first
        // would never be lifted.
        if (it != fingers.end()) return;
        if (TouchButton* b = TouchButton::Find(control)) {
            int id = NextFinger();
            Vector2 p = ToPixel(ui::ScreenCenterOf(b->gameObject()));
            Input::PushPointer(Input::Pointer::Down, id, p.x, p.y);
            fingers[std::string(control)] = id;
        } else {
            TouchControls::ScriptHold(control, true);
            fingers[std::string(control)] = -1;
        }
        return;
    }
    if (it == fingers.end()) return;
    // The release takes the route stored at the press, even if the button has appeared or gone
    // since.
    if (it->second >= 0) Input::PushPointer(Input::Pointer::Up, it->second, 0, 0);
    else TouchControls::ScriptHold(control, false);
    fingers.erase(it);
}

void ScriptedInput::SetStick(Vector2 value) { TouchControls::ScriptStick(value); }

// Runs a full input drain, so key edges left by the previous one are cleared: check GetKeyDown
// before flushing again.
void ScriptedInput::Flush() { Input::ProcessFrame(); }

}  // namespace eng::input
