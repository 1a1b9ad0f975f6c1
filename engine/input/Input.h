// Platform-neutral input: the runner pushes pointer and key events (FeedSdlEvent maps SDL's),
// and the input phase of each frame drains them in order: keys update the held/down/up state,
// pointers go to the current UI event system, then the touch controls compute their edges.
// Key names are lower case ("escape", "a", "left", "space"). Escape is the device back key.
#pragma once
#include <string>
#include <string_view>

#include "engine/core/Math.h"

namespace eng {

class Input {
public:
    static constexpr int kMouse = -1;
    enum class Pointer { Down, Move, Up, Cancel };

    // Window pixels, origin top-left, y down (as the window reports them).
    static void PushPointer(Pointer kind, int id, float x, float y);
    static void PushScroll(float x, float y, float dx, float dy);
    static void PushKey(std::string_view name, bool down);
    // Releases every held key and pointer (focus lost).
    static void ReleaseAll();

    static void SetFocus(bool focused);
    static bool hasFocus() { return focus_; }

    static bool GetKey(std::string_view name);
    static bool GetKeyDown(std::string_view name);
    static bool GetKeyUp(std::string_view name);
    // The device back key, read as held (Escape).
    static bool BackKeyHeld() { return GetKey("escape"); }
    // While an owner holds the keys (a full-screen ad), GetKey, GetKeyDown and GetKeyUp answer
    // false to everyone else, so nothing underneath reacts to the keyboard or the back key; the
    // owner reads its keys with OwnerKeyDown. Keys still held when the owner lets go stay
    // silent until they are released (the Escape that closed an ad goes back nowhere).
    static void CaptureKeys(const void* owner) { keyOwner_ = owner; }
    static void ReleaseKeys(const void* owner);
    static bool keysCaptured() { return keyOwner_ != nullptr; }
    static bool OwnerKeyDown(const void* owner, std::string_view name);
    // Last mouse position in screen pixels (y up).
    static Vector2 mousePosition();

    // The input phase: drains the queue. Runs once a frame from the frame hooks.
    static void ProcessFrame();
    static void EnsureHooks();
    static void ResetForTests();

    // Order of the input hooks inside FramePhase::Input.
    static constexpr int kEventsOrder = 0;
    static constexpr int kTouchControlsOrder = 20;

private:
    static inline bool focus_ = true;
    static inline const void* keyOwner_ = nullptr;
};

// Maps one SDL_Event (passed as a pointer so this header stays SDL-free) to the queue.
// Mouse (left button) is pointer -1, fingers are pointers 0.. by arrival.
void FeedSdlEvent(const void* sdlEvent);

}  // namespace eng
