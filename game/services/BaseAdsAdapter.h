// The base of an ad network adapter: a component on the "AdsAdapter" object that the ad facade
// makes as its child. It keeps what every adapter shares (per-kind enable flags, the banner
// position and showing flag, the callbacks and showing flags of the ad on screen) and runs, for
// each enabled kind, a request loop that keeps one ad of that kind loaded without flooding the
// network: a first delay of AdsFirstDelayTime + 2 s per kind (10, 12, 14 s by default), then a
// pass per request with a cooldown spent a second at a time (banners every 5 s, with 3 s more
// after the first). The loop counts game time, so it stands still while the time scale is 0.
// Main thread only.
#pragma once
#include <any>
#include <array>
#include <functional>
#include <vector>

#include "engine/core/Behaviour.h"
#include "engine/core/Event.h"
#include "services/AdsTypes.h"

namespace eng {
class Archive;
}

struct BaseAdapterConfig {
    float AdsFirstDelayTime = 10;
    float AdsRequestInterval = 30;  // read by nothing
    virtual ~BaseAdapterConfig() = default;
    void Serialize(eng::Archive& ar);
};

class BaseAdsAdapter : public eng::Behaviour {
public:
    // Availability changes, for the facade; nothing raises them.
    static inline eng::Event<> InternalEventOnBannerAdsChanged;
    static inline eng::Event<> InternalEventOnInterstitialAdsChanged;
    static inline eng::Event<> InternalEventOnRewardAdsChanged;

    // Sets mInited (an adapter takes its configuration from parameters[0]).
    virtual void Init(const std::vector<std::any>& parameters);
    // Per kind (AdsType order), starts the loop of a kind turned on and stops the loop of a
    // kind turned off; an unchanged kind keeps its loop. Nothing without a configuration.
    virtual void StartAdsThread(std::array<bool, kAdsTypeCount> status);
    virtual void SetBannerPosition(BannerPosition position);
    virtual void ShowAdsBanner();
    virtual void HideAdsBanner();
    // True when the ad goes on screen; the callback then comes once when it leaves the screen.
    virtual bool ShowAdsInterstitial(std::function<void()> callback);
    virtual bool ShowAdsReward(std::function<void(bool)> callback);
    virtual bool IsInterstitialAvailable();
    virtual AdsLoadState InterstitialLoadState();
    virtual bool IsRewardedVideoAvailable();
    virtual AdsLoadState RewardedVideoLoadState();
    virtual void AdsRequestCallback(AdsType type, bool result);
    virtual eng::Routine CRAutoRequestThread(AdsType type);
    // Start a load and answer true, or answer false when none was started.
    virtual bool RequestBannerAds();
    virtual bool RequestInterstitialAds();
    virtual bool RequestRewardAds();

    // Appends to the rewarded video's callback: both are called, the earlier first.
    void AddRewardCallback(std::function<void(bool)> callback);

    // Read-outs for the facade's tests and tools.
    bool inited() const { return mInited; }
    bool adsEnabled(AdsType type) const { return mAdsEnable[static_cast<size_t>(type)]; }
    bool requestLoopRunning(AdsType type) const { return mAdsThreadHolder[static_cast<size_t>(type)] != 0; }
    BannerPosition bannerPosition() const { return mBannerPosition; }
    bool bannerShowing() const { return mBannerShowing; }
    bool interstitialShowing() const { return mInterstitialShowing; }
    bool rewardedVideoShowing() const { return mRewardedVideoShowing; }

protected:
    bool mInited = false;
    const BaseAdapterConfig* mConfig = nullptr;
    BannerPosition mBannerPosition = BannerPosition::Bottom;
    std::array<bool, kAdsTypeCount> mAdsEnable{};
    std::array<eng::CoroutineId, kAdsTypeCount> mAdsThreadHolder{};
    bool mBannerShowing = false;
    std::function<void(bool)> mVideoRewardCallback;
    std::function<void()> mInterstitialEndCallback;
    bool mInterstitialShowing = false;
    bool mRewardedVideoShowing = false;
};
