// The back end over the analytics service. It waits for the service start-up: its completion
// (on the start-up's worker) sets the user id, switches collection on and logs the standard
// login event. Until then events are dropped, not queued. Parameters are typed by ParseParameter.
#pragma once
#include <atomic>
#include <memory>
#include <optional>
#include <string>

#include "engine/sdk/EventAnalytics.h"
#include "services/IAnalytic.h"

class FirebaseAnalytics : public IAnalytic, public std::enable_shared_from_this<FirebaseAnalytics> {
public:
    explicit FirebaseAnalytics(std::shared_ptr<eng::sdk::EventAnalytics> sdk) : mSdk(std::move(sdk)) {}
    bool InitSuccess() const override { return mInitSuccess.load(); }
    void SetInitSuccess(bool success) override { mInitSuccess.store(success); }
    // Main thread (reads the device id).
    void Init(const std::vector<std::string>& args) override;
    void TrackEvent(const std::string& eventName) override;
    void TrackEvent(const std::string& eventName, const TrackingParams& parameters) override;
    void ApplicationOnPause(bool) override {}

    // Text stays text; float and double become a double; 32- and 64-bit integers a 64-bit
    // integer; anything else (16-bit integers, booleans) its text form. An absent value gives
    // no parameter.
    static std::optional<eng::sdk::Parameter> ParseParameter(const std::string& name,
                                                             const TrackingValue& value);

private:
    std::shared_ptr<eng::sdk::EventAnalytics> mSdk;
    std::string mUDID;
    std::atomic<bool> mInitSuccess{false};
};
