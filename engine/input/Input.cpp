// The event queue and the keyboard state.
#include "engine/input/Input.h"

#include <algorithm>
#include <cctype>
#include <set>
#include <vector>

#include "engine/app/App.h"
#include "engine/core/FrameHooks.h"
#include "engine/input/TouchControls.h"
#include "engine/render/Graphics.h"
#include "engine/render/Renderer.h"
#include "engine/ui/Display.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/UISystem.h"

namespace eng {

namespace {
// Collects pointer, scroll and key events in one queue and applies them in arrival order when
// ProcessFrame runs. Key events update the held set and the per-frame edges that the GetKey family
// reads, while pointer and scroll events are converted to y-up screen positions and passed to the
// current UI event system. A push therefore has no visible effect until the next drain. Pushing
// also registers the frame hooks on first use.
struct Queued {
    enum class Kind { Pointer, Scroll, Key };
    Kind kind = Kind::Key;
    Input::Pointer pointer = Input::Pointer::Down;
    int id = 0;
    Vector2 pixel, scroll;
    std::string key;
    bool down = false;
};
// downs and ups hold the edges of the latest ProcessFrame only; held and pointersDown last until a
// release arrives.
struct State {
    std::vector<Queued> queue;
    std::set<std::string> held, downs, ups;
    std::set<std::string> silent;  // held through the end of a key capture, until released
    std::set<int> pointersDown;
    Vector2 mouse;
};
State& S() {
    static State s;
    return s;
}
std::string Lower(std::string_view n) {
    std::string s(n);
    for (auto& c : s) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    return s;
}
// Flips the y axis: at a height of 720, window y 100 becomes screen y 620.
Vector2 ToScreen(Vector2 pixel) {
    return {pixel.x, static_cast<float>(ui::Display::height()) - pixel.y};
}
}  // namespace

void Input::EnsureHooks() {
    static bool done = false;
    if (done) return;
    done = true;
    FrameHooks::Add(
        FramePhase::Input, kEventsOrder, [] { ProcessFrame(); }, "input.events");
    // The windowed runner hands its SDL events here.
    App::SetEventSink([](const void* e) { FeedSdlEvent(e); });
    FrameHooks::Add(
        FramePhase::Input, kTouchControlsOrder, [] { input::TouchControls::Update(); },
        "input.touchcontrols");
}

void Input::PushPointer(Pointer kind, int id, float x, float y) {
    EnsureHooks();
    Queued q;
    q.kind = Queued::Kind::Pointer;
    q.pointer = kind;
    q.id = id;
    q.pixel = {x, y};
    S().queue.push_back(q);
}

void Input::PushScroll(float x, float y, float dx, float dy) {
    EnsureHooks();
    Queued q;
    q.kind = Queued::Kind::Scroll;
    q.id = kMouse;
    q.pixel = {x, y};
    q.scroll = {dx, dy};
    S().queue.push_back(q);
}

void Input::PushKey(std::string_view name, bool down) {
    EnsureHooks();
    Queued q;
    q.kind = Queued::Kind::Key;
    q.key = Lower(name);
    q.down = down;
    S().queue.push_back(q);
}

void Input::ReleaseAll() {
    // The releases are only queued, so the keys still read as held until the next ProcessFrame.
    for (const std::string& k : std::vector<std::string>(S().held.begin(), S().held.end())) PushKey(k, false);
    // The stored mouse position is y up, so it is flipped back to the window pixels PushPointer
    // expects. Fingers are cancelled at this position too.
    for (int id : std::vector<int>(S().pointersDown.begin(), S().pointersDown.end()))
        PushPointer(Pointer::Cancel, id, S().mouse.x, ui::Display::height() - S().mouse.y);
}

void Input::SetFocus(bool focused) {
    if (focus_ && !focused) ReleaseAll();
    focus_ = focused;
}

namespace {
// A silent key is hidden from held, downs and ups alike, so a key pressed in the very frame the
// owner lets go is not heard either.
bool Heard(const std::set<std::string>& keys, std::string_view n) {
    std::string k = Lower(n);
    return keys.count(k) > 0 && !S().silent.count(k);
}
}  // namespace

bool Input::GetKey(std::string_view n) {
    return !keyOwner_ && Heard(S().held, n);
}
bool Input::GetKeyDown(std::string_view n) {
    return !keyOwner_ && Heard(S().downs, n);
}
bool Input::GetKeyUp(std::string_view n) {
    return !keyOwner_ && Heard(S().ups, n);
}
void Input::ReleaseKeys(const void* owner) {
    // Only the current owner can end the capture; a null or outdated owner changes nothing.
    if (!owner || keyOwner_ != owner) return;
    keyOwner_ = nullptr;
    S().silent.insert(S().held.begin(), S().held.end());
}
bool Input::OwnerKeyDown(const void* owner, std::string_view n) {
    return owner && keyOwner_ == owner && S().downs.count(Lower(n)) > 0;
}
Vector2 Input::mousePosition() {
    return S().mouse;
}

void Input::ProcessFrame() {
    State& s = S();
    // Cleared at the start of the drain and not at its end, so the edges stay readable for the
    // rest of the frame.
    s.downs.clear();
    s.ups.clear();
    // Handlers may push new events while this batch runs. Those land in the emptied queue and wait
    // for the next drain, and the loop never walks a vector that is growing.
    auto queue = std::move(s.queue);
    s.queue.clear();
    // The size must be current before ToScreen uses the height, and the layout must be current
    // before pointers are handed to the UI.
    if (Renderer* r = Graphics::renderer()) ui::Display::SetSize(r->width(), r->height());
    ui::EventSystem* es = ui::EventSystem::current();
    if (es && !queue.empty()) ui::UpdateLayout();
    for (auto& q : queue) {
        switch (q.kind) {
            case Queued::Kind::Key:
                if (q.down) {
                    // A repeated down for a held key inserts nothing and so makes no second edge.
                    // A down and up in one batch leave the key in both downs and ups but not in
                    // held.
                    if (s.held.insert(q.key).second) s.downs.insert(q.key);
                } else if (s.held.erase(q.key)) {
                    // Releasing a silent key only ends its silence and reports no up edge; its
                    // next press is heard normally.
                    if (!s.silent.erase(q.key)) s.ups.insert(q.key);
                }
                break;
            case Queued::Kind::Scroll:
            case Queued::Kind::Pointer: {
                Vector2 p = ToScreen(q.pixel);
                if (q.id == kMouse) s.mouse = p;
                ui::PointerInput in;
                in.id = q.id;
                in.position = p;
                if (q.kind == Queued::Kind::Scroll) {
                    in.kind = ui::PointerInput::Kind::Scroll;
                    in.scroll = q.scroll;
                } else {
                    // The cast needs ui::PointerInput::Kind to give Down, Move, Up and Cancel the
                    // same values as Pointer, so change the two enums together.
                    in.kind = static_cast<ui::PointerInput::Kind>(static_cast<int>(q.pointer));
                    if (q.pointer == Pointer::Down) s.pointersDown.insert(q.id);
                    if (q.pointer == Pointer::Up || q.pointer == Pointer::Cancel) s.pointersDown.erase(q.id);
                }
                // Looked up again for each event, because handling the previous one may have
                // changed the current event system.
                if ((es = ui::EventSystem::current())) es->Process(in);
                break;
            }
        }
    }
}

void Input::ResetForTests() {
    State& s = S();
    // Drops queued events too. The hooks stay registered, since EnsureHooks keeps its own flag.
    s = State{};
    focus_ = true;
    keyOwner_ = nullptr;
    input::TouchControls::ResetForTests();
}

}  // namespace eng
