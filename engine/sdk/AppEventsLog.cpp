// App-events stand-in.
#include "engine/sdk/AppEventsLog.h"

#include "engine/sdk/MainQueue.h"

namespace eng::sdk {

// Turns app-event calls into records for a shared sink. Init finishes later through PostMain and
// needs the object to be owned by a shared_ptr; the other calls write at once, whether or not Init
// has finished.
AppEventsLog::AppEventsLog(std::shared_ptr<RecordSink> sink) : sink_(std::move(sink)) {}

void AppEventsLog::Init(std::function<void()> onComplete) {
    std::weak_ptr<AppEventsLog> self = weak_from_this();
    PostMain([self, onComplete = std::move(onComplete)] {
        auto s = self.lock();
        // If the object is gone by then, neither the record nor the callback happens.
        if (!s) return;
        // The exchange lets a repeated Init call its callback without a second record.
        if (!s->initialized_.exchange(true)) s->sink_->Write(SdkRecord::Of("init"));
        if (onComplete) onComplete();
    });
}

void AppEventsLog::ActivateApp() {
    sink_->Write(SdkRecord::Of("activate", "activate_app"));
}

void AppEventsLog::LogAppEvent(const std::string& name, std::optional<float> valueToSum,
                               const EventParams* parameters) {
    SdkRecord r = SdkRecord::Of("event", name);
    if (parameters) r.params = *parameters;
    if (valueToSum) r.valueToSum = *valueToSum;
    sink_->Write(std::move(r));
}

}  // namespace eng::sdk
