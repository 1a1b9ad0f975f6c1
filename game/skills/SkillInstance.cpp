// The registry of static skill state reset at battle set-up.
#include "skills/SkillInstance.h"

namespace {
std::vector<std::function<void()>>& Resets() {
    static std::vector<std::function<void()>> r;
    return r;
}
}  // namespace

void skill_statics::Register(std::function<void()> reset) { Resets().push_back(std::move(reset)); }

void ResetSkillStatics() {
    for (auto& r : Resets()) r();
}
