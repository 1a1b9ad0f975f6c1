// Per-frame work of engine modules, slotted into the frame loop by phase. Modules add their hook
// once (for example when their first component appears); within a phase, lower order runs first.
#pragma once
#include <cstdint>
#include <functional>
#include <string>

namespace eng {

enum class FramePhase {
    Input,            // before the clocks advance: input sources fill this frame's state
    FixedStep,        // after every behaviour's FixedUpdate, once per fixed step
    AfterUpdate,      // after Update and routines: animations advance, events fire
    AfterAnimations,  // bone followers
    AfterLateUpdate,  // after LateUpdate: tweens
    Render,           // draw the frame
    EndOfFrame,       // after render (screenshots, present)
};

using HookId = uint64_t;

class FrameHooks {
public:
    static HookId Add(FramePhase phase, int order, std::function<void()> fn, std::string name = {});
    static void Remove(HookId id);
    static void Run(FramePhase phase);
    static bool Has(const std::string& name);
};

}  // namespace eng
