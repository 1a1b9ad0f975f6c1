// Analytics dispatch.
#include "services/TrackingManager.h"

#include "engine/core/Log.h"


void TrackingManager::TrackEvent(const std::string& eventName) { TrackEvent(eventName, TrackingParams{}); }

void TrackingManager::TrackEvent(const std::string& eventName, const TrackingParams& parameters) {
    eng::log::Info("analytics: ", eventName, " (", parameters.size(), " parameters)");
    EventSent(eventName, parameters);
}

void TrackingManager::TrackEvent(const std::string& eventName, const std::string& key, const std::string& value) {
    TrackEvent(eventName, TrackingParams{{key, value}});
}
