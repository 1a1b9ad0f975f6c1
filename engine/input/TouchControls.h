// The touch-controls kit as the game reads it: the stick axes "Horizontal" and "Vertical" and
// the named buttons, each as held, pressed this frame and released this frame. Sources: the
// on-screen controls (TouchButton, VirtualJoystick, fed by the UI event system), the keyboard
// map (see README "Controls") and a scripted source for tests. Edges are computed once a frame
// in the input phase, so every reader of a frame sees the same answer, and a press released
// within one frame still counts as pressed in that frame.
#pragma once
#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/Math.h"

namespace eng::input {

struct KeyBinding {
    std::string key;      // Input key name
    std::string control;  // button name, or "Left"/"Right"/"Up"/"Down" for the stick
};

class TouchControls {
public:
    static const std::vector<std::string>& ButtonNames();
    static const std::vector<KeyBinding>& KeyMap();

    static float GetAxis(std::string_view axis);
    static bool GetButton(std::string_view button);
    static bool GetButtonDown(std::string_view button);
    static bool GetButtonUp(std::string_view button);

    // Once a frame (the input phase hook).
    static void Update();

    // On-screen sources.
    static void TouchDown(std::string_view button);
    static void TouchUp(std::string_view button);
    static void SetStick(const void* source, Vector2 value);  // zero releases the source

    // Which controls may answer (keys and script; touches are blocked by the UI itself), for
    // the battle tutorial. The stick asks for "Joystick". Null allows everything.
    static void SetControlFilter(std::function<bool(std::string_view control)> allow);
    static void SetKeyboardEnabled(bool on) { keyboard_ = on; }

    // Scripted source: a tap holds for one frame; a hold lasts until released.
    static void ScriptTap(std::string_view button);
    static void ScriptHold(std::string_view button, bool held);
    static void ScriptStick(Vector2 value);

    static void ResetForTests();

private:
    static inline bool keyboard_ = true;
};

}  // namespace eng::input
