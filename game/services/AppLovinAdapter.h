// The game's one ad adapter, over the ad network stand-in (eng::sdk::AdNetwork): it starts the
// network with the configured key, keeps a load state per kind from the network's callbacks,
// maps banner positions, shows an ad only when the network has one ready, turns the end of an ad
// into the caller's callback, and insures the player's reward: a rewarded video kept on screen
// for 23 s (counted in fixed steps, also at time scale 0) earns it even if the network never
// says so. Clicks on the banner and the rewarded video go to analytics. Callbacks about other
// unit ids are not this adapter's and are ignored. The key and unit ids are never logged.
#pragma once
#include <memory>
#include <string>

#include "services/BaseAdsAdapter.h"

namespace eng::sdk {
class AdNetwork;
}

struct AppLovinAdapterConfig : BaseAdapterConfig {
    std::string SDKKey;
    std::string BannerAdUnitId;        // empty: no banners
    std::string InterstitialAdUnitId;  // empty: no interstitials
    std::string RewardedAdUnitId;      // empty: no rewarded videos
    void Serialize(eng::Archive& ar);
};

// A scene component with no behaviour of its own.
class AppLovin : public eng::Behaviour {};

class AppLovinAdapter : public BaseAdsAdapter {
public:
    static constexpr float kRewardInsuranceSeconds = 23.f;

    // parameters[0]: the configuration (std::shared_ptr<const AppLovinAdapterConfig>); without
    // it the adapter stays unconfigured and starts nothing.
    void Init(const std::vector<std::any>& parameters) override;
    void StartAdsThread(std::array<bool, kAdsTypeCount> status) override;
    void SetBannerPosition(BannerPosition position) override;
    void ShowAdsBanner() override;
    void HideAdsBanner() override;
    bool ShowAdsInterstitial(std::function<void()> callback) override;
    bool ShowAdsReward(std::function<void(bool)> callback) override;
    bool IsInterstitialAvailable() override;
    AdsLoadState InterstitialLoadState() override { return mInterstitialAdLoadState; }
    bool IsRewardedVideoAvailable() override;
    AdsLoadState RewardedVideoLoadState() override { return mRewardAdLoadState; }
    bool RequestBannerAds() override;
    bool RequestInterstitialAds() override;
    bool RequestRewardAds() override;

    void OnDestroy() override;

    // Read-outs for tests.
    AdsLoadState bannerLoadState() const { return mBannerAdLoadState; }
    bool haveRewarded() const { return mHaveRewarded; }
    const std::string& bannerAdUnitId() const { return mBannerAdUnitId; }
    const std::string& interstitialAdUnitId() const { return mInterstitialAdUnitId; }
    const std::string& rewardedAdUnitId() const { return mRewardedAdUnitId; }

    std::shared_ptr<const AppLovinAdapterConfig> Config;

private:
    void Subscribe();
    void CreateBanner();
    eng::Routine CRRewardInsurance();

    std::shared_ptr<eng::sdk::AdNetwork> mSdk;
    std::string mBannerAdUnitId = "<YOUR_BANNER_AD_UNIT_ID>";
    std::string mInterstitialAdUnitId = "<YOUR_INTERSTITIAL_AD_UNIT_ID>";
    std::string mRewardedAdUnitId = "<YOUR_REWARDED_AD_UNIT_ID>";
    AdsLoadState mBannerAdLoadState = AdsLoadState::Idle;
    AdsLoadState mInterstitialAdLoadState = AdsLoadState::Idle;
    AdsLoadState mRewardAdLoadState = AdsLoadState::Idle;
    bool mHaveRewarded = false;
    eng::CoroutineId mInsurance = 0;
};
