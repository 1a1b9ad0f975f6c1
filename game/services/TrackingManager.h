// Every analytics event goes through here to each back end in a fixed order (the app-events
// back end, then the analytics one); a short list of "limited" names also goes to a second
// channel, which no back end listens to yet. A scene-object singleton: the start scene holds the
// game's GameTracking, and the back ends start on its first frame (events sent earlier reach
// none). The fan-out lives in a TrackingChannel that worker threads may hold and send through
// (a failed remote fetch reports from its worker); the back-end lists are guarded.
#pragma once
#include <memory>
#include <mutex>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "engine/core/Event.h"
#include "foundation/framework/Singleton.h"
#include "services/AdsTypes.h"
#include "services/IAnalytic.h"

class TrackingChannel {
public:
    void AddAnalytic(std::shared_ptr<IAnalytic> backEnd);
    void AddLimitedAnalytic(std::shared_ptr<IAnalytic> backEnd);
    std::vector<std::shared_ptr<IAnalytic>> Analytics() const;
    std::vector<std::shared_ptr<IAnalytic>> LimitedAnalytics() const;
    void SetAppsflyerID(std::optional<std::string> id);

    // Any thread.
    void TrackEvent(const std::string& eventName, const TrackingParams& parameters);
    void TrackLimitedEvent(const std::string& eventName, const TrackingParams& parameters);
    void ApplicationOnPause(bool paused);

private:
    mutable std::mutex mMutex;
    std::vector<std::shared_ptr<IAnalytic>> mAnalytics;
    std::vector<std::shared_ptr<IAnalytic>> mLimitedAnalytics;
    std::optional<std::string> mAppsflyerID;
};

class TrackingManager : public SingletonMono<TrackingManager> {
public:
    static constexpr const char* EVENT_IAP_BOUGHT = "IAP_BOUGHT";
    static constexpr const char* EVENT_ADS_UNKNOWN = "ADS_UNKNOWN";
    static constexpr const char* EVENT_ADS_BANNER = "ADS_BANNER";
    static constexpr const char* EVENT_ADS_INTERSTITIAL = "ADS_INTERSTITIAL";
    static constexpr const char* EVENT_ADS_REWARD = "ADS_REWARD";

    void Start() override;
    void OnApplicationPause(bool paused) override;

    void TrackEvent(const std::string& eventName);
    void TrackEvent(const std::string& eventName, const TrackingParams& parameters);
    void TrackEvent(const std::string& eventName, const std::string& Key, const std::string& value);
    void TrackLimitedEvent(const std::string& eventName, const TrackingParams& parameters);

    virtual std::string AppflyerKey() const { return ""; }
    virtual std::string AppflyerAppId() const { return ""; }
    // "ADS_*_IMP" with `args`, then "af_ad_view" on the limited channel.
    virtual void TrackAdsView(AdsType adsType, const TrackingParams& args);
    // "ADS_*_CLICK" without parameters, then "af_ad_click" on the limited channel.
    virtual void TrackAdsClick(AdsType adsType);
    // "ADS_*_READY" with `args`.
    virtual void TrackAdsReady(AdsType adsType, const TrackingParams& args);
    // "IAP_BOUGHT" of a completed purchase; it reads the pack catalogue and is defined with it.
    void TrackIAPPurchase(const std::string& packageId, const std::string& location);

    // The names whose events also go to the limited channel (the values are not read).
    static void SetLimitedEventList(std::vector<std::pair<std::string, bool>> input);
    static void AddLimitedEvent(const std::string& name, bool value);
    static std::vector<std::pair<std::string, bool>> LimitedEventList();
    static bool IsLimitedEvent(const std::string& name);

    // The fan-out, for code that sends from a worker: take it on the main thread and keep it.
    std::shared_ptr<TrackingChannel> Channel() const { return mChannel; }

    // Raised with every event sent, on the sending thread, before the back ends get it (tests
    // and debugging listen here; subscribe on the main thread before workers run).
    static inline eng::Event<const std::string&, const TrackingParams&> EventSent;

protected:
    // Creates the back ends over the current stand-ins and starts them.
    virtual void InitTracking();

private:
    std::shared_ptr<TrackingChannel> mChannel = std::make_shared<TrackingChannel>();
};
