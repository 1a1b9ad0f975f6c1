// Analytics stand-in.
#include "engine/sdk/EventAnalytics.h"

namespace eng::sdk {

// Turns analytics calls into records for a shared sink. A mutex guards the user id and an atomic
// holds the collection switch, which gates events only: setting the id or the switch is recorded
// even while it is off.
EventAnalytics::EventAnalytics(std::shared_ptr<RecordSink> sink) : sink_(std::move(sink)) {}

void EventAnalytics::SetUserId(std::string id) {
    {
        std::lock_guard lock(mutex_);
        userId_ = std::move(id);
    }
    sink_->Write(SdkRecord::Of("user_id"));
}

std::string EventAnalytics::UserId() const {
    std::lock_guard lock(mutex_);
    return userId_;
}

void EventAnalytics::SetAnalyticsCollectionEnabled(bool enabled) {
    collection_.store(enabled);
    SdkRecord r = SdkRecord::Of("collection");
    r.enabled = enabled;
    sink_->Write(std::move(r));
}

void EventAnalytics::LogEvent(const std::string& name) {
    LogEvent(name, {});
}

void EventAnalytics::LogEvent(const std::string& name, std::span<const Parameter> parameters) {
    if (!collection_.load()) return;
    SdkRecord r = SdkRecord::Of("event", name);
    for (const Parameter& p : parameters)
        std::visit([&](const auto& x) { r.params.emplace_back(p.name, AnyValue(x)); }, p.value);
    sink_->Write(std::move(r));
}

}  // namespace eng::sdk
