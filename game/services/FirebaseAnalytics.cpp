// Analytics-service back end.
#include "services/FirebaseAnalytics.h"

#include <vector>

#include "engine/core/Log.h"
#include "foundation/framework/Utility.h"
#include "services/FirebaseInstance.h"

// Sends tracking events to the analytics service, converting their parameters to the types it
// accepts. Init reads the device id before registering with FirebaseInstance, because the callback
// may run at once or later on a worker and needs the id ready. Both TrackEvent overloads are gated
// by the shared service instance rather than by mInitSuccess.
void FirebaseAnalytics::Init(const std::vector<std::string>&) {
    mUDID = Utility::GetUDID();
    std::weak_ptr<FirebaseAnalytics> self = weak_from_this();
    FirebaseInstance::ChecAndTryInit([self] {
        auto s = self.lock();
        if (!s) return;
        s->mSdk->SetUserId(s->mUDID);
        s->mSdk->SetAnalyticsCollectionEnabled(true);
        s->mSdk->LogEvent(eng::sdk::EventAnalytics::kEventLogin);
        s->SetInitSuccess(true);
    });
}

std::optional<eng::sdk::Parameter> FirebaseAnalytics::ParseParameter(const std::string& name,
                                                                     const TrackingValue& value) {
    using eng::sdk::Parameter;
    if (auto* s = std::get_if<std::string>(&value)) return Parameter{name, *s};
    if (auto* f = std::get_if<float>(&value)) return Parameter{name, static_cast<double>(*f)};
    if (auto* d = std::get_if<double>(&value)) return Parameter{name, *d};
    // Integers are widened to the one integer type used here, so an int32_t 7 is sent as an
    // int64_t 7 and not as text.
    if (auto* i = std::get_if<int32_t>(&value)) return Parameter{name, static_cast<int64_t>(*i)};
    if (auto* l = std::get_if<int64_t>(&value)) return Parameter{name, *l};
    if (std::holds_alternative<std::monostate>(value)) return std::nullopt;
    return Parameter{name, eng::sdk::TextForm(value)};
}

void FirebaseAnalytics::TrackEvent(const std::string& eventName) {
    if (FirebaseInstance::HasInstance()) mSdk->LogEvent(eventName);
}

void FirebaseAnalytics::TrackEvent(const std::string& eventName, const TrackingParams& parameters) {
    if (!FirebaseInstance::HasInstance()) return;
    std::vector<eng::sdk::Parameter> out;
    out.reserve(parameters.size());
    for (auto& [key, value] : parameters) {
        // A parameter without a value does not hold back the event: of three parameters with one
        // absent, two are sent.
        if (auto p = ParseParameter(key, value))
            out.push_back(std::move(*p));
        else
            eng::log::Warning("analytics: ", eventName, " parameter ", key, " has no value: left out");
    }
    mSdk->LogEvent(eventName, out);
}
