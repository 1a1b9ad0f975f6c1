// Service start-up stand-in.
#include "engine/sdk/ServiceCore.h"

#include "engine/sdk/MainQueue.h"

namespace eng::sdk {
namespace {
// Each dependency check settles its status at the call, from the script or as Available, and a
// delayed job on the workers delivers it. The name table serves both directions of text
// conversion, so its order must match the enumerators.
const char* const kStatusNames[] = {"Available", "Unavailable", "Missing", "Disabled"};
}

const char* ToString(DependencyStatus s) {
    return kStatusNames[static_cast<int>(s)];
}

bool ParseDependencyStatus(const std::string& text, DependencyStatus& out) {
    for (int i = 0; i < 4; ++i)
        if (text == kStatusNames[i]) {
            out = static_cast<DependencyStatus>(i);
            return true;
        }
    return false;
}

ServiceCore::ServiceCore(std::shared_ptr<Executor> workers, ServiceCoreOptions options)
    : workers_(std::move(workers)), options_(std::move(options)) {}

Task<DependencyStatus> ServiceCore::CheckAndFixDependenciesAsync() {
    ++checks_;
    DependencyStatus status = DependencyStatus::Available;
    {
        std::lock_guard lock(mutex_);
        if (next_ < options_.statusScript.size()) status = options_.statusScript[next_++];
    }
    TaskSource<DependencyStatus> source(workers_);
    // The job holds the source and the status but not this object, so the task can complete after
    // the core is destroyed.
    PostAfter(options_.delaySeconds, workers_, [source, status]() mutable { source.SetResult(status); });
    return source.task();
}

}  // namespace eng::sdk
