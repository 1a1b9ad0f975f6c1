// Hook table, kept sorted by (phase, order, insertion).
#include "engine/core/FrameHooks.h"

#include <algorithm>
#include <vector>

#include "engine/core/Log.h"

namespace eng {
namespace {
// Holds the hooks in one vector shared by the process and runs those of a phase on request. Add
// keeps the vector sorted, so Run needs just one pass in order, while Remove and Has are linear
// scans. Nothing here takes a lock, so calls must not overlap between threads.
struct Hook {
    HookId id;
    FramePhase phase;
    int order;
    std::function<void()> fn;
    std::string name;
};
std::vector<Hook>& Hooks() {
    // Built on first use, so a hook added during static initialisation still finds a live vector.
    static std::vector<Hook> hooks;
    return hooks;
}
HookId gNext = 0;
}  // namespace

HookId FrameHooks::Add(FramePhase phase, int order, std::function<void()> fn, std::string name) {
    auto& h = Hooks();
    Hook hook{++gNext, phase, order, std::move(fn), std::move(name)};
    // upper_bound lands after equal keys: with orders 0, 5, 5 in a phase, a new 5 goes last.
    auto pos = std::upper_bound(h.begin(), h.end(), hook, [](const Hook& a, const Hook& b) {
        return a.phase != b.phase ? a.phase < b.phase : a.order < b.order;
    });
    h.insert(pos, std::move(hook));
    return gNext;
}

void FrameHooks::Remove(HookId id) {
    auto& h = Hooks();
    h.erase(std::remove_if(h.begin(), h.end(), [id](const Hook& k) { return k.id == id; }), h.end());
}

void FrameHooks::Run(FramePhase phase) {
    // Copy the functions of this phase: a hook may add or remove hooks.
    std::vector<std::function<void()>> fns;
    for (auto& k : Hooks())
        if (k.phase == phase) fns.push_back(k.fn);
    for (auto& f : fns) {
        try {
            f();
        } catch (const std::exception& e) {
            log::Error("frame hook failed: ", e.what());
        }
    }
}

bool FrameHooks::Has(const std::string& name) {
    for (auto& k : Hooks())
        if (k.name == name) return true;
    return false;
}

}  // namespace eng
