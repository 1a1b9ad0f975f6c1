// The back end over the app-events service: starts it (activating the app once it is up),
// logs every event with the parameters unchanged whether or not the start-up has finished, and
// activates the app again on every resume.
#pragma once
#include <atomic>
#include <memory>

#include "engine/sdk/AppEventsLog.h"
#include "services/IAnalytic.h"

class FacebookAnalytics : public IAnalytic, public std::enable_shared_from_this<FacebookAnalytics> {
public:
    explicit FacebookAnalytics(std::shared_ptr<eng::sdk::AppEventsLog> sdk) : mSdk(std::move(sdk)) {}
    bool InitSuccess() const override { return mInitSuccess.load(); }
    void SetInitSuccess(bool success) override { mInitSuccess.store(success); }
    void Init(const std::vector<std::string>& args) override;
    void TrackEvent(const std::string& eventName) override;
    void TrackEvent(const std::string& eventName, const TrackingParams& parameters) override;
    void ApplicationOnPause(bool paused) override;

private:
    std::shared_ptr<eng::sdk::AppEventsLog> mSdk;
    std::atomic<bool> mInitSuccess{false};
};
