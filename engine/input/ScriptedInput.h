// Scripted input for tests and tools: taps and drags go through the real event queue and hit
// testing (so a covered or disabled element is not reached), touch-control presses through
// the on-screen button when one is shown, else through the kit's scripted source. Queued input
// is handled in the next frame's input phase (or at once with Flush).
#pragma once
#include <string_view>

#include "engine/core/Math.h"

namespace eng {
class GameObject;
}

namespace eng::input {

class ScriptedInput {
public:
    static constexpr int kFinger = 90;  // pointer ids used by scripts: 90 and up

    // Taps the centre of the active object at `path` ("Root/Child/Leaf"); false when none.
    static bool TapPath(std::string_view path);
    static bool Tap(GameObject* g);
    // Down at the object's centre, moves by `delta` screen pixels in `steps` moves, then up.
    static bool Drag(GameObject* g, Vector2 delta, int steps = 4);
    static void TapScreen(Vector2 screen, int finger = kFinger);

    // Touch-control buttons by name ("ATK"...).
    static void TapControl(std::string_view control);
    static void HoldControl(std::string_view control, bool held);
    static void SetStick(Vector2 value);

    // Handles the queued input now instead of waiting for the next frame.
    static void Flush();
};

}  // namespace eng::input
