// Analytics entry point: events with optional parameters, sent to every back end. Until the
// back ends are wired, events are logged and raised on EventSent (tests listen there).
#pragma once
#include "foundation/framework/Singleton.h"
#include <string>
#include <utility>
#include <variant>
#include <vector>

#include "engine/core/Event.h"

using TrackingValue = std::variant<std::string, long long, double, bool>;
using TrackingParams = std::vector<std::pair<std::string, TrackingValue>>;

class TrackingManager : public Singleton<TrackingManager> {
public:
    TrackingManager() = default;
    void TrackEvent(const std::string& eventName);
    void TrackEvent(const std::string& eventName, const TrackingParams& parameters);
    void TrackEvent(const std::string& eventName, const std::string& key, const std::string& value);

    eng::Event<const std::string&, const TrackingParams&> EventSent;
};
