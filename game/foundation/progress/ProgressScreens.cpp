// The screen request seam.
#include "foundation/progress/ProgressScreens.h"

#include "engine/core/Log.h"

namespace {
// Passes screen requests to one installed function, kept in a local static that is created on
// first use, so SetPush works whatever the order of static initialisation.
ProgressScreens::PushFn& Fn() {
    static ProgressScreens::PushFn fn;
    return fn;
}
}  // namespace

void ProgressScreens::SetPush(PushFn fn) { Fn() = std::move(fn); }

bool ProgressScreens::Push(const std::string& path, std::vector<std::any> params) {
    if (Fn()) return Fn()(path, std::move(params));
    eng::log::Warning("screen requested before the screen stack exists: ", path);
    return false;
}
