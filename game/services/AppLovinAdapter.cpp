// The mediation adapter over the offline ad network.
#include "services/AppLovinAdapter.h"

#include "engine/assets/Archive.h"
#include "engine/core/Time.h"
#include "engine/sdk/AdNetwork.h"
#include "engine/sdk/AdService.h"
#include "services/TrackingManager.h"

using eng::sdk::AdBannerPosition;

namespace {
// Drives the ad network for one banner, one interstitial and one rewarded unit. Init takes the
// config, subscribes to the network's events and only then starts it. Requests move a unit's load
// state to Downloading, and the event handlers move it on to Loaded, Error or Idle. A show call
// stores the caller's callback, which the hidden or display-failed handler takes out and runs
// once. For rewarded videos a separate flag records the reward until the video is hidden, with a
// timed coroutine as a second way to set it.
AdBannerPosition MapPosition(BannerPosition p) {
    switch (p) {
        case BannerPosition::Top:
            return AdBannerPosition::TopCenter;
        case BannerPosition::Bottom:
            return AdBannerPosition::BottomCenter;
        case BannerPosition::TopLeft:
            return AdBannerPosition::TopLeft;
        case BannerPosition::TopRight:
            return AdBannerPosition::TopRight;
        case BannerPosition::BottomLeft:
            return AdBannerPosition::BottomLeft;
        case BannerPosition::BottomRight:
            return AdBannerPosition::BottomRight;
        default:
            return AdBannerPosition::BottomCenter;  // Center and anything else
    }
}

}  // namespace

void AppLovinAdapterConfig::Serialize(eng::Archive& ar) {
    BaseAdapterConfig::Serialize(ar);
    ar("SDKKey", SDKKey);
    ar("BannerAdUnitId", BannerAdUnitId);
    ar("InterstitialAdUnitId", InterstitialAdUnitId);
    ar("RewardedAdUnitId", RewardedAdUnitId);
}

// Expects the config as the first parameter, in exactly the type AdsManager passes. With anything
// else it returns early and mSdk stays null, so the ready checks answer false and nothing is
// requested.
void AppLovinAdapter::Init(const std::vector<std::any>& parameters) {
    std::shared_ptr<const AppLovinAdapterConfig> config;
    if (!parameters.empty()) {
        if (auto* p = std::any_cast<std::shared_ptr<const AppLovinAdapterConfig>>(&parameters[0]))
            config = *p;
    }
    if (!config) return;
    Config = config;
    mConfig = Config.get();
    mBannerAdUnitId = config->BannerAdUnitId;
    mInterstitialAdUnitId = config->InterstitialAdUnitId;
    mRewardedAdUnitId = config->RewardedAdUnitId;
    mSdk = eng::sdk::CurrentAdNetwork();
    // Subscribed before Initialize, so events raised during start-up already find their handlers.
    Subscribe();
    mSdk->SetSdkKey(config->SDKKey);
    mSdk->Initialize();
}

// Events carry the ad unit's id, and each handler that receives one ignores units other than its
// own. The handlers capture this and are registered under it as owner, which OnDestroy uses to
// remove them.
void AppLovinAdapter::Subscribe() {
    eng::sdk::AdNetwork& n = *mSdk;
    n.OnBannerLoaded.Add(
        [this](const std::string& unit) {
            if (unit != mBannerAdUnitId) return;
            mBannerAdLoadState = AdsLoadState::Loaded;
            // A banner asked for while it was loading appears now (the network keeps created
            // banners hidden until shown).
            if (mBannerShowing) mSdk->ShowBanner(mBannerAdUnitId);
        },
        this);
    n.OnBannerLoadFailed.Add(
        [this](const std::string& unit, int) {
            if (unit == mBannerAdUnitId) mBannerAdLoadState = AdsLoadState::Error;
        },
        this);
    n.OnBannerClicked.Add(
        [this](const std::string& unit) {
            if (unit == mBannerAdUnitId) TrackingManager::I()->TrackAdsClick(AdsType::Banner);
        },
        this);
    n.OnInterstitialLoaded.Add(
        [this](const std::string& unit) {
            if (unit == mInterstitialAdUnitId) mInterstitialAdLoadState = AdsLoadState::Loaded;
        },
        this);
    n.OnInterstitialLoadFailed.Add(
        [this](const std::string& unit, int) {
            if (unit == mInterstitialAdUnitId) mInterstitialAdLoadState = AdsLoadState::Error;
        },
        this);
    n.OnInterstitialDisplayFailed.Add(
        [this](const std::string& unit, int) {
            if (unit != mInterstitialAdUnitId) return;
            mInterstitialShowing = false;
            // The network may still hold a ready ad after a failed display; the state drops to
            // Error only when it does not.
            if (!mSdk->IsInterstitialReady(mInterstitialAdUnitId))
                mInterstitialAdLoadState = AdsLoadState::Error;
            // Cleared before the call, so a callback that shows the next ad keeps its own.
            auto callback = std::exchange(mInterstitialEndCallback, nullptr);
            if (callback) callback();
        },
        this);
    n.OnInterstitialHidden.Add(
        [this](const std::string& unit) {
            if (unit != mInterstitialAdUnitId) return;
            // The callback runs last, after the flags are reset: if it shows another interstitial,
            // the resets cannot overwrite that ad's state.
            auto callback = std::exchange(mInterstitialEndCallback, nullptr);
            mInterstitialShowing = false;
            mInterstitialAdLoadState = AdsLoadState::Idle;
            if (callback) callback();
        },
        this);
    n.OnRewardedLoaded.Add(
        [this](const std::string& unit) {
            if (unit == mRewardedAdUnitId) mRewardAdLoadState = AdsLoadState::Loaded;
        },
        this);
    n.OnRewardedLoadFailed.Add(
        [this](const std::string& unit, int) {
            if (unit == mRewardedAdUnitId) mRewardAdLoadState = AdsLoadState::Error;
        },
        this);
    n.OnRewardedDisplayFailed.Add(
        [this](const std::string& unit, int) {
            if (unit != mRewardedAdUnitId) return;
            mRewardedVideoShowing = false;
            if (!mSdk->IsRewardedAdReady(mRewardedAdUnitId)) mRewardAdLoadState = AdsLoadState::Error;
            auto callback = std::exchange(mVideoRewardCallback, nullptr);
            // A video that could not be displayed earns nothing: the flag is cleared and the
            // callback gets false. Clearing mRewardedVideoShowing above also ends a running
            // insurance countdown.
            mHaveRewarded = false;
            if (callback) callback(false);
        },
        this);
    n.OnRewardedDisplayed.Add(
        [this](const std::string& unit) {
            if (unit != mRewardedAdUnitId) return;
            // Each video starts without a reward, so one left over from an earlier video cannot
            // count for this one.
            mHaveRewarded = false;
            mRewardedVideoShowing = true;
            // Stops a countdown still running from an earlier video, which would otherwise grant
            // this one its reward too soon. The showing flag is set before the new one starts,
            // because its loop runs only while that flag is true.
            if (mInsurance != 0) StopCoroutine(mInsurance);
            mInsurance = StartCoroutine(CRRewardInsurance());
        },
        this);
    n.OnRewardedClicked.Add(
        [this](const std::string& unit) {
            if (unit == mRewardedAdUnitId) TrackingManager::I()->TrackAdsClick(AdsType::RewardedVideo);
        },
        this);
    n.OnRewardedHidden.Add(
        [this](const std::string& unit) {
            if (unit != mRewardedAdUnitId) return;
            // Taken and cleared before the call, so a callback that shows the next video keeps
            // its own callback and reward.
            auto callback = std::exchange(mVideoRewardCallback, nullptr);
            bool earned = std::exchange(mHaveRewarded, false);
            mRewardAdLoadState = AdsLoadState::Idle;
            mRewardedVideoShowing = false;
            if (callback) callback(earned);
        },
        this);
    n.OnRewardedRewardReceived.Add(
        [this](const std::string& unit) {
            // Only noted here; the caller hears of it when the video is hidden, through the hidden
            // handler.
            if (unit == mRewardedAdUnitId) mHaveRewarded = true;
        },
        this);
    n.OnSdkInitialized.Add([this] { mInited = true; }, this);
}

void AppLovinAdapter::OnDestroy() {
    // mSdk is null when Init got no config, and then nothing was subscribed. Otherwise each event
    // added in Subscribe needs its removal here, or the network would call into a destroyed
    // object.
    if (!mSdk) return;
    eng::sdk::AdNetwork& n = *mSdk;
    n.OnBannerLoaded.RemoveOwner(this);
    n.OnBannerLoadFailed.RemoveOwner(this);
    n.OnBannerClicked.RemoveOwner(this);
    n.OnInterstitialLoaded.RemoveOwner(this);
    n.OnInterstitialLoadFailed.RemoveOwner(this);
    n.OnInterstitialDisplayFailed.RemoveOwner(this);
    n.OnInterstitialHidden.RemoveOwner(this);
    n.OnRewardedLoaded.RemoveOwner(this);
    n.OnRewardedLoadFailed.RemoveOwner(this);
    n.OnRewardedDisplayFailed.RemoveOwner(this);
    n.OnRewardedDisplayed.RemoveOwner(this);
    n.OnRewardedClicked.RemoveOwner(this);
    n.OnRewardedHidden.RemoveOwner(this);
    n.OnRewardedRewardReceived.RemoveOwner(this);
    n.OnSdkInitialized.RemoveOwner(this);
}

// Switches off the kinds that have no ad unit before the base starts its loops. With all three
// wanted and an empty interstitial id, the status becomes true, false, true. The units array
// follows the order of AdsType and must grow with kAdsTypeCount.
void AppLovinAdapter::StartAdsThread(std::array<bool, kAdsTypeCount> status) {
    const std::string* units[] = {&mBannerAdUnitId, &mInterstitialAdUnitId, &mRewardedAdUnitId};
    for (size_t i = 0; i < status.size(); ++i)
        if (units[i]->empty()) status[i] = false;
    BaseAdsAdapter::StartAdsThread(status);
}

// Creates the banner at the stored position. It stays hidden until the loaded handler sees
// mBannerShowing, so this serves both loading ahead and showing at once.
void AppLovinAdapter::CreateBanner() {
    if (!mSdk) return;
    mSdk->CreateBanner(mBannerAdUnitId, MapPosition(mBannerPosition));
    mBannerAdLoadState = AdsLoadState::Downloading;
}

bool AppLovinAdapter::RequestBannerAds() {
    // Only an idle or failed banner is created; one that is loading or loaded is left alone.
    if (mBannerAdLoadState != AdsLoadState::Idle && mBannerAdLoadState != AdsLoadState::Error) return false;
    CreateBanner();
    return true;
}

bool AppLovinAdapter::RequestInterstitialAds() {
    // Readiness is asked of the network, not read from the state; the state only prevents a second
    // load while one is under way.
    if (!mSdk || IsInterstitialAvailable() || mInterstitialAdLoadState == AdsLoadState::Downloading)
        return false;
    // Set before the load call, so a result reported during the call is not overwritten.
    mInterstitialAdLoadState = AdsLoadState::Downloading;
    mSdk->LoadInterstitial(mInterstitialAdUnitId);
    return true;
}

bool AppLovinAdapter::RequestRewardAds() {
    if (!mSdk || IsRewardedVideoAvailable() || mRewardAdLoadState == AdsLoadState::Downloading) return false;
    mRewardAdLoadState = AdsLoadState::Downloading;
    mSdk->LoadRewardedAd(mRewardedAdUnitId);
    return true;
}

void AppLovinAdapter::ShowAdsBanner() {
    if (mBannerAdUnitId.empty()) return;
    // Recorded first, as it is the wish the loaded handler checks: a banner still downloading
    // needs nothing more here, and an idle or failed one is created now and appears once loaded.
    mBannerShowing = true;
    switch (mBannerAdLoadState) {
        case AdsLoadState::Downloading:
            break;
        case AdsLoadState::Loaded:
            if (mSdk) mSdk->ShowBanner(mBannerAdUnitId);
            break;
        default:
            CreateBanner();
            break;
    }
}

void AppLovinAdapter::HideAdsBanner() {
    if (mBannerAdUnitId.empty()) return;
    // Clearing the wish also keeps a banner that is still loading from appearing when it arrives.
    mBannerShowing = false;
    if (mSdk) mSdk->HideBanner(mBannerAdUnitId);
}

void AppLovinAdapter::SetBannerPosition(BannerPosition position) {
    // A visible banner is moved by destroying it and creating it again. mBannerPosition must
    // change before CreateBanner, which reads it, and mBannerShowing stays true so the new banner
    // appears once loaded. In other cases the position is only stored for the next creation.
    if (mBannerShowing && position != mBannerPosition && mSdk) {
        mSdk->HideBanner(mBannerAdUnitId);
        mSdk->DestroyBanner(mBannerAdUnitId);
        mBannerPosition = position;
        CreateBanner();
    }
    mBannerPosition = position;
}

bool AppLovinAdapter::IsInterstitialAvailable() {
    return mSdk && mSdk->IsInterstitialReady(mInterstitialAdUnitId);
}
bool AppLovinAdapter::IsRewardedVideoAvailable() {
    return mSdk && mSdk->IsRewardedAdReady(mRewardedAdUnitId);
}

bool AppLovinAdapter::ShowAdsInterstitial(std::function<void()> callback) {
    // On false the callback is dropped without being called, so the caller must carry on by
    // itself.
    if (!IsInterstitialAvailable()) return false;
    // The flag and the callback are in place before the show call, so an event raised during it
    // finds them.
    mInterstitialShowing = true;
    mInterstitialEndCallback = std::move(callback);
    mSdk->ShowInterstitial(mInterstitialAdUnitId);
    return true;
}

bool AppLovinAdapter::ShowAdsReward(std::function<void(bool)> callback) {
    if (!IsRewardedVideoAvailable()) return false;
    mRewardedVideoShowing = true;
    // Replaces any callback stored before, so further ones have to be added after this call
    // returns true.
    mVideoRewardCallback = std::move(callback);
    mSdk->ShowRewardedAd(mRewardedAdUnitId);
    return true;
}

// Grants the reward once the video has been showing long enough, even if the network never reports
// it; the hidden handler then passes true. It ends early, granting nothing, when the showing flag
// is cleared. With a fixed step of 0.02 s, each counted second takes 50 frames, however long those
// frames really last.
eng::Routine AppLovinAdapter::CRRewardInsurance() {
    // Fixed steps a frame, not the frame's length, and on at time scale 0.
    float countdown = kRewardInsuranceSeconds;
    while (countdown > 0 && mRewardedVideoShowing) {
        countdown -= eng::Time::fixedDeltaTime();
        if (countdown <= 0) mHaveRewarded = true;
        co_await eng::NextFrame();
    }
    // Zero means no countdown is running, so the next displayed video does not try to stop a
    // finished one.
    mInsurance = 0;
}
