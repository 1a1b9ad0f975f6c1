// Stand-in for the app-events service: initialise (completes on the main thread at the next
// frame, never inside Init), activate the app (one record per launch and per resume), and log
// named events with their parameters exactly as given, types included. Thread-safe.
#pragma once
#include <atomic>
#include <functional>
#include <memory>
#include <optional>
#include <string>

#include "engine/sdk/Params.h"
#include "engine/sdk/RecordSink.h"

namespace eng::sdk {

class AppEventsLog : public std::enable_shared_from_this<AppEventsLog> {
public:
    explicit AppEventsLog(std::shared_ptr<RecordSink> sink);
    bool IsInitialized() const { return initialized_.load(); }
    void Init(std::function<void()> onComplete);
    void ActivateApp();
    // `parameters` may be null (an event without parameters).
    void LogAppEvent(const std::string& name, std::optional<float> valueToSum, const EventParams* parameters);

private:
    std::shared_ptr<RecordSink> sink_;
    std::atomic<bool> initialized_{false};
};

}  // namespace eng::sdk
