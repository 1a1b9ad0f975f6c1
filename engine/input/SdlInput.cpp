// SDL events -> the input queue. Window coordinates are scaled to the drawing size, which may
// differ from the window's when the window was resized.
#include <SDL.h>

#include <map>

#include "engine/input/Input.h"
#include "engine/ui/Display.h"

namespace eng {

namespace {
// Turns SDL events into Input calls. FeedSdlEvent switches on the event type and drops what it
// does not handle. Mouse positions come in window units and pass through ToDrawing, so x 100 in an
// 800 wide window becomes 200 on a 1600 wide display; finger positions come from SDL as fractions
// of the window and are multiplied by the display size directly. FingerSlot keeps the
// finger-to-slot map between calls, so a finger keeps one small pointer id from its down to its
// up.
Vector2 ToDrawing(Uint32 windowId, float x, float y) {
    int w = 0, h = 0;
    if (SDL_Window* win = SDL_GetWindowFromID(windowId)) SDL_GetWindowSize(win, &w, &h);
    if (w <= 0 || h <= 0) return {x, y};
    return {x * ui::Display::width() / w, y * ui::Display::height() / h};
}
// Returns the finger's slot, or -2 when it is unknown and add is false. On removal the old slot is
// still returned, so the up event carries the same id as the down.
int FingerSlot(SDL_FingerID f, bool add, bool remove) {
    static std::map<SDL_FingerID, int> slots;
    auto it = slots.find(f);
    int id = -2;
    if (it != slots.end()) id = it->second;
    else if (add) {
        id = 0;
        // Finds the lowest free slot. The map is ordered by finger id, not by slot, so each bump
        // needs another pass: with slots 1 and 0 in map order, the first pass ends at 1 and only
        // the second reaches 2.
        for (bool taken = true; taken; ) {
            taken = false;
            for (auto& [k, v] : slots)
                if (v == id) {
                    taken = true;
                    ++id;
                }
        }
        slots[f] = id;
    }
    if (remove && it != slots.end()) slots.erase(it);
    return id;
}
}  // namespace

void FeedSdlEvent(const void* p) {
    if (!p) return;
    const SDL_Event& e = *static_cast<const SDL_Event*>(p);
    switch (e.type) {
        case SDL_MOUSEBUTTONDOWN:
        case SDL_MOUSEBUTTONUP: {
            // SDL also sends mouse events made from touches; the finger cases handle those, and
            // taking both would press twice.
            if (e.button.which == SDL_TOUCH_MOUSEID || e.button.button != SDL_BUTTON_LEFT) return;
            Vector2 v = ToDrawing(e.button.windowID, static_cast<float>(e.button.x), static_cast<float>(e.button.y));
            Input::PushPointer(e.type == SDL_MOUSEBUTTONDOWN ? Input::Pointer::Down : Input::Pointer::Up, Input::kMouse,
                               v.x, v.y);
            return;
        }
        case SDL_MOUSEMOTION: {
            if (e.motion.which == SDL_TOUCH_MOUSEID) return;
            Vector2 v = ToDrawing(e.motion.windowID, static_cast<float>(e.motion.x), static_cast<float>(e.motion.y));
            Input::PushPointer(Input::Pointer::Move, Input::kMouse, v.x, v.y);
            return;
        }
        case SDL_MOUSEWHEEL: {
            if (e.wheel.which == SDL_TOUCH_MOUSEID) return;
            int mx = 0, my = 0;
            SDL_GetMouseState(&mx, &my);
            Vector2 v = ToDrawing(e.wheel.windowID, static_cast<float>(mx), static_cast<float>(my));
            // A flipped wheel reports negated amounts, so the sign is turned back.
            float dir = e.wheel.direction == SDL_MOUSEWHEEL_FLIPPED ? -1.f : 1.f;
            Input::PushScroll(v.x, v.y, e.wheel.x * dir, e.wheel.y * dir);
            return;
        }
        case SDL_FINGERDOWN:
        case SDL_FINGERMOTION:
        case SDL_FINGERUP: {
            bool down = e.type == SDL_FINGERDOWN, up = e.type == SDL_FINGERUP;
            int id = FingerSlot(e.tfinger.fingerId, down, up);
            // A move or lift of a finger whose press was not recorded gives -2 and is dropped.
            if (id < 0) return;
            float x = e.tfinger.x * ui::Display::width(), y = e.tfinger.y * ui::Display::height();
            Input::PushPointer(down ? Input::Pointer::Down : up ? Input::Pointer::Up : Input::Pointer::Move, id, x, y);
            return;
        }
        case SDL_KEYDOWN:
        case SDL_KEYUP: {
            if (e.key.repeat) return;
            const char* name = SDL_GetKeyName(e.key.keysym.sym);
            if (name && *name) Input::PushKey(name, e.type == SDL_KEYDOWN);
            return;
        }
        case SDL_WINDOWEVENT:
            if (e.window.event == SDL_WINDOWEVENT_FOCUS_GAINED) Input::SetFocus(true);
            else if (e.window.event == SDL_WINDOWEVENT_FOCUS_LOST) Input::SetFocus(false);
            return;
        default:
            return;
    }
}

}  // namespace eng
