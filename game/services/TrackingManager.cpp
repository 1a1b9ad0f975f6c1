// Analytics fan-out, the limited names and the ad events.
#include "services/TrackingManager.h"

#include "engine/assets/ComponentRegistry.h"
#include "engine/sdk/StandIns.h"
#include "services/FacebookAnalytics.h"
#include "services/FirebaseAnalytics.h"

// Fans each analytics event out to a list of back ends and, for listed names, to a second limited
// list. TrackingManager mostly forwards to its TrackingChannel, which raises EventSent, checks the
// name against the limited list, adds the AppsFlyer id if one is set and then calls the back ends.
// The channel's mutex guards its lists and id, and a separate global mutex guards the limited
// names; neither is held while a back end runs or while the other is taken. Back ends exist only
// after Start has run InitTracking.
KORVANE_COMPONENT(TrackingManager);

namespace {
// Made before main: a worker may read them while the process exits.
std::mutex gLimitedMutex;
std::vector<std::pair<std::string, bool>> gLimited;
std::vector<std::pair<std::string, bool>>& Limited() { return gLimited; }

// The event name of an ad kind, or "" for a value outside the three.
std::string AdsEvent(AdsType type, const char* suffix) {
    // Indexed by the AdsType value, so the order here must follow that enum and there must be a
    // prefix for each value below kAdsTypeCount. Value 1 with the suffix "IMP" gives
    // "ADS_INTERSTITIAL_IMP".
    static const char* const kPrefix[] = {"ADS_BANNER_", "ADS_INTERSTITIAL_", "ADS_REWARD_"};
    int i = static_cast<int>(type);
    return i >= 0 && i < kAdsTypeCount ? std::string(kPrefix[i]) + suffix : std::string();
}
}  // namespace

void TrackingChannel::AddAnalytic(std::shared_ptr<IAnalytic> backEnd) {
    std::lock_guard lock(mMutex);
    mAnalytics.push_back(std::move(backEnd));
}

void TrackingChannel::AddLimitedAnalytic(std::shared_ptr<IAnalytic> backEnd) {
    std::lock_guard lock(mMutex);
    mLimitedAnalytics.push_back(std::move(backEnd));
}

// Returns a copy, so the caller can loop without the lock while another thread adds a back end.
// The shared pointers keep each back end alive for that loop; a newly added one is seen from the
// next event on.
std::vector<std::shared_ptr<IAnalytic>> TrackingChannel::Analytics() const {
    std::lock_guard lock(mMutex);
    return mAnalytics;
}

std::vector<std::shared_ptr<IAnalytic>> TrackingChannel::LimitedAnalytics() const {
    std::lock_guard lock(mMutex);
    return mLimitedAnalytics;
}

void TrackingChannel::SetAppsflyerID(std::optional<std::string> id) {
    std::lock_guard lock(mMutex);
    mAppsflyerID = std::move(id);
}

void TrackingChannel::TrackEvent(const std::string& eventName, const TrackingParams& parameters) {
    // Listeners run first, on the calling thread, and get the caller's parameters without the
    // AppsFlyer id.
    TrackingManager::EventSent(eventName, parameters);
    // A limited event goes to both lists. The limited copy is sent before the id is added, so it
    // carries just the caller's parameters.
    if (TrackingManager::IsLimitedEvent(eventName)) TrackLimitedEvent(eventName, parameters);
    std::optional<std::string> appsflyerId;
    {
        // The id is copied in a short scope because Analytics() below takes the same non-recursive
        // mutex; still holding it there would deadlock.
        std::lock_guard lock(mMutex);
        appsflyerId = mAppsflyerID;
    }
    // The back ends run outside the lock; each is thread-safe.
    const TrackingParams* sent = &parameters;
    // Filled only when there is an id to add, so other events go out without copying their
    // parameters. It is declared outside the if because `sent` may point to it until the loop
    // ends.
    TrackingParams withId;
    if (appsflyerId && !appsflyerId->empty()) {
        withId = parameters;
        withId.emplace_back("appsflyer_id", *appsflyerId);
        sent = &withId;
    }
    for (auto& backEnd : Analytics()) backEnd->TrackEvent(eventName, *sent);
}

void TrackingChannel::TrackLimitedEvent(const std::string& eventName, const TrackingParams& parameters) {
    // A direct call skips the name check and EventSent; TrackEvent is the path that does both.
    for (auto& backEnd : LimitedAnalytics()) backEnd->TrackEvent(eventName, parameters);
}

void TrackingChannel::ApplicationOnPause(bool paused) {
    // Only the main list hears about pauses; a back end added just to the limited list does not.
    for (auto& backEnd : Analytics()) backEnd->ApplicationOnPause(paused);
}

void TrackingManager::Start() {
    // Clears any earlier id, so events go out without "appsflyer_id" until SetAppsflyerID is
    // called with a non-empty one.
    mChannel->SetAppsflyerID(std::nullopt);
    InitTracking();
}

void TrackingManager::InitTracking() {
    auto standIns = eng::sdk::Current();
    auto appEvents = std::make_shared<FacebookAnalytics>(standIns->appEvents);
    // The order of adding is the order in which each event is delivered. Nothing filters
    // duplicates, so running InitTracking twice would deliver every event twice.
    mChannel->AddAnalytic(appEvents);
    appEvents->Init({});
    auto analytics = std::make_shared<FirebaseAnalytics>(standIns->analytics);
    mChannel->AddAnalytic(analytics);
    analytics->Init({});
}

void TrackingManager::OnApplicationPause(bool paused) {
    mChannel->ApplicationOnPause(paused);
}

void TrackingManager::TrackEvent(const std::string& eventName) {
    mChannel->TrackEvent(eventName, {});
}

void TrackingManager::TrackEvent(const std::string& eventName, const TrackingParams& parameters) {
    mChannel->TrackEvent(eventName, parameters);
}

void TrackingManager::TrackEvent(const std::string& eventName, const std::string& Key,
                                 const std::string& value) {
    mChannel->TrackEvent(eventName, {{Key, value}});
}

void TrackingManager::TrackLimitedEvent(const std::string& eventName, const TrackingParams& parameters) {
    mChannel->TrackLimitedEvent(eventName, parameters);
}

void TrackingManager::TrackAdsView(AdsType adsType, const TrackingParams& args) {
    // An ad type out of range gives an empty name and skips this event, but the limited event
    // below is still sent.
    if (auto name = AdsEvent(adsType, "IMP"); !name.empty()) TrackEvent(name, args);
    TrackLimitedEvent("af_ad_view", {{"af_adrev_ad_type", ToString(adsType)}});
}

void TrackingManager::TrackAdsClick(AdsType adsType) {
    if (auto name = AdsEvent(adsType, "CLICK"); !name.empty()) TrackEvent(name);
    TrackLimitedEvent("af_ad_click", {{"af_adrev_ad_type", ToString(adsType)}});
}

void TrackingManager::TrackAdsReady(AdsType adsType, const TrackingParams& args) {
    if (auto name = AdsEvent(adsType, "READY"); !name.empty()) TrackEvent(name, args);
}

void TrackingManager::SetLimitedEventList(std::vector<std::pair<std::string, bool>> input) {
    std::lock_guard lock(gLimitedMutex);
    Limited() = std::move(input);
}

void TrackingManager::AddLimitedEvent(const std::string& name, bool value) {
    std::lock_guard lock(gLimitedMutex);
    // Updates a known name in place, so adding it again does not create a second entry.
    for (auto& [k, v] : Limited())
        if (k == name) {
            v = value;
            return;
        }
    Limited().emplace_back(name, value);
}

std::vector<std::pair<std::string, bool>> TrackingManager::LimitedEventList() {
    std::lock_guard lock(gLimitedMutex);
    return Limited();
}

bool TrackingManager::IsLimitedEvent(const std::string& name) {
    std::lock_guard lock(gLimitedMutex);
    // Being in the list is what counts: a name stored with the value false is limited too.
    for (auto& [k, v] : Limited())
        if (k == name) return true;
    return false;
}
