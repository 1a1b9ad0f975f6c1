// App-events back end.
#include "services/FacebookAnalytics.h"

// Forwards events to the app-events SDK and activates the app once the SDK is up, at once if it
// already was.
void FacebookAnalytics::Init(const std::vector<std::string>&) {
    if (mSdk->IsInitialized()) {
        mSdk->ActivateApp();
        SetInitSuccess(true);
        return;
    }
    // The SDK's completion must not keep this object alive; if the object is gone by then, nothing
    // happens.
    std::weak_ptr<FacebookAnalytics> self = weak_from_this();
    mSdk->Init([self] {
        if (auto s = self.lock()) {
            s->mSdk->ActivateApp();
            s->SetInitSuccess(true);
        }
    });
}

void FacebookAnalytics::TrackEvent(const std::string& eventName) {
    mSdk->LogAppEvent(eventName, std::nullopt, nullptr);
}

void FacebookAnalytics::TrackEvent(const std::string& eventName, const TrackingParams& parameters) {
    mSdk->LogAppEvent(eventName, std::nullopt, &parameters);
}

void FacebookAnalytics::ApplicationOnPause(bool paused) {
    if (!paused && mSdk->IsInitialized()) mSdk->ActivateApp();
}
