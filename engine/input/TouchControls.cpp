// Sources merged into per-frame button and axis states.
#include "engine/input/TouchControls.h"

#include <map>

#include "engine/core/Log.h"
#include "engine/input/Input.h"

namespace eng::input {

namespace {
// Merges touches, keys and scripted input into one state per frame. The source calls only record
// counts, flags and stick values in the static State; Update folds them into held, down, up and
// the axis, which the getters then return unchanged until the next Update. Button names go through
// Find, which rejects unknown ones, so the button map holds just the names from ButtonNames.
struct Button {
    int touches = 0;
    bool touchEdge = false;
    bool scriptHeld = false;
    int scriptTap = 0;  // a tap waiting for the next update
    bool held = false, down = false, up = false;
};
struct State {
    std::map<std::string, Button, std::less<>> buttons;
    std::map<const void*, Vector2> sticks;
    Vector2 scriptStick;
    Vector2 axis;
    std::function<bool(std::string_view)> filter;
};
State& S() {
    static State s;
    // Fills the map on first use. ButtonNames must not call S() itself, or this would recurse.
    if (s.buttons.empty())
        for (auto& n : TouchControls::ButtonNames()) s.buttons[n];
    return s;
}
Button* Find(std::string_view name) {
    auto& b = S().buttons;
    auto it = b.find(name);
    if (it != b.end()) return &it->second;
    // Remembers reported names, so a reader polling a wrong name every frame logs it once.
    static std::map<std::string, bool, std::less<>> warned;
    if (!warned.count(name)) {
        warned[std::string(name)] = true;
        log::Warning("touch controls: no button named '", name, "'");
    }
    return nullptr;
}
bool Allowed(std::string_view control) { return !S().filter || S().filter(control); }
}  // namespace

const std::vector<std::string>& TouchControls::ButtonNames() {
    static const std::vector<std::string> names = {"ATK",   "KI",    "TELEPORT", "ULTIMATE", "ASSIST-ULTIMATE",
                                                   "BLOCK", "CHARGE", "SCREEN_TAB"};
    return names;
}

const std::vector<KeyBinding>& TouchControls::KeyMap() {
    static const std::vector<KeyBinding> map = {
        {"left", "Left"},   {"a", "Left"},         {"right", "Right"},   {"d", "Right"},   {"up", "Up"},
        {"w", "Up"},        {"down", "Down"},      {"s", "Down"},        {"j", "ATK"},     {"k", "KI"},
        {"l", "TELEPORT"},  {"u", "ULTIMATE"},     {"i", "ASSIST-ULTIMATE"}, {"h", "BLOCK"}, {"o", "CHARGE"},
        {"t", "SCREEN_TAB"},
    };
    return map;
}

float TouchControls::GetAxis(std::string_view axis) {
    if (axis == "Horizontal") return S().axis.x;
    if (axis == "Vertical") return S().axis.y;
    return 0;
}
bool TouchControls::GetButton(std::string_view n) {
    Button* b = Find(n);
    return b && b->held;
}
bool TouchControls::GetButtonDown(std::string_view n) {
    Button* b = Find(n);
    return b && b->down;
}
bool TouchControls::GetButtonUp(std::string_view n) {
    Button* b = Find(n);
    return b && b->up;
}

void TouchControls::TouchDown(std::string_view n) {
    Input::EnsureHooks();
    if (Button* b = Find(n)) {
        ++b->touches;
        // Kept apart from the count because a down and an up may both come before the next Update,
        // leaving the count at 0 with nothing else to show the press.
        b->touchEdge = true;
    }
}
void TouchControls::TouchUp(std::string_view n) {
    // The count stops at zero, so a surplus release cannot cancel a later touch.
    if (Button* b = Find(n); b && b->touches > 0) --b->touches;
}
void TouchControls::SetStick(const void* source, Vector2 v) {
    Input::EnsureHooks();
    // Erasing a centred stick keeps the map to sources that are deflected, which Update sums.
    if (v.sqrMagnitude() <= 0) S().sticks.erase(source);
    else S().sticks[source] = v;
}

void TouchControls::SetControlFilter(std::function<bool(std::string_view)> allow) { S().filter = std::move(allow); }

void TouchControls::ScriptTap(std::string_view n) {
    Input::EnsureHooks();
    if (Button* b = Find(n)) b->scriptTap = 1;
}
void TouchControls::ScriptHold(std::string_view n, bool held) {
    Input::EnsureHooks();
    if (Button* b = Find(n)) b->scriptHeld = held;
}
void TouchControls::ScriptStick(Vector2 v) {
    Input::EnsureHooks();
    S().scriptStick = v;
}

void TouchControls::Update() {
    State& s = S();
    std::map<std::string, bool> keyHeld, keyDown;
    Vector2 keyStick;
    if (keyboard_) {
        for (auto& k : KeyMap()) {
            bool held = Input::GetKey(k.key), down = Input::GetKeyDown(k.key);
            // A key pressed and released within the frame may be down but no longer held. Buttons
            // still take that edge; the stick directions below need held.
            if (!held && !down) continue;
            if (k.control == "Left" || k.control == "Right" || k.control == "Up" || k.control == "Down") {
                if (!held || !Allowed("Joystick")) continue;
                if (k.control == "Left") keyStick.x = -1;
                // With just left and right held, x goes to -1 and then to 0. This relies on KeyMap
                // listing the Left keys before the Right ones, as it does Up before Down.
                if (k.control == "Right") keyStick.x = keyStick.x < 0 ? 0 : 1;
                if (k.control == "Up") keyStick.y = 1;
                if (k.control == "Down") keyStick.y = keyStick.y > 0 ? 0 : -1;
                continue;
            }
            if (!Allowed(k.control)) continue;
            // Combined with or, so a second key bound to the same control cannot clear the first.
            keyHeld[k.control] = keyHeld[k.control] || held;
            keyDown[k.control] = keyDown[k.control] || down;
        }
    }
    for (auto& [name, b] : s.buttons) {
        bool allowed = Allowed(name);
        bool script = allowed && (b.scriptHeld || b.scriptTap > 0);
        // Touches skip the filter here; keys were filtered in the loop above and script input just
        // before.
        bool now = b.touches > 0 || keyHeld[name] || script;
        bool edge = b.touchEdge || keyDown[name] || (allowed && b.scriptTap > 0);
        // A touch begun and ended between updates gives down without held or up. A script tap
        // gives down and held in one frame and up in the next. A new touch on a button already
        // held gives down again.
        b.down = edge || (now && !b.held);
        b.up = b.held && !now;
        // Must follow down and up, which compare against the previous frame's held.
        b.held = now;
        b.touchEdge = false;
        b.scriptTap = 0;
    }
    Vector2 touch;
    for (auto& [src, v] : s.sticks) touch += v;
    // The first source that is not zero wins: touch sticks, then keys, then script. Clamping is
    // per axis, so two keys give (1, 1), longer than a unit vector.
    Vector2 a = touch.sqrMagnitude() > 0 ? touch : keyStick.sqrMagnitude() > 0 ? keyStick
                                                   : (Allowed("Joystick") ? s.scriptStick : Vector2{});
    a.x = Mathf::Clamp(a.x, -1.f, 1.f);
    a.y = Mathf::Clamp(a.y, -1.f, 1.f);
    s.axis = a;
}

void TouchControls::ResetForTests() {
    State& s = S();
    s.buttons.clear();
    // Indexing alone creates each button in its default state.
    for (auto& n : ButtonNames()) s.buttons[n];
    s.sticks.clear();
    s.scriptStick = {};
    s.axis = {};
    s.filter = nullptr;
    keyboard_ = true;
}

}  // namespace eng::input
