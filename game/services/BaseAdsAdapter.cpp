// The adapter base's defaults and its request loop.
#include "services/BaseAdsAdapter.h"

#include "engine/assets/Archive.h"
#include "engine/core/Log.h"

// Supplies the defaults a concrete adapter builds on and the coroutine that paces its requests.
// StartAdsThread turns the wanted kinds into running loops, and a loop calls back into the virtual
// request, availability and load-state methods, so an override decides what loading means while
// the timing stays here. The defaults load nothing and put no ad on screen; for full-screen ads
// they just store the caller's callback. Starting, stopping and the loops share mAdsEnable and
// mAdsThreadHolder.
void BaseAdapterConfig::Serialize(eng::Archive& ar) {
    ar("AdsFirstDelayTime", AdsFirstDelayTime);
    ar("AdsRequestInterval", AdsRequestInterval);
}

void BaseAdsAdapter::Init(const std::vector<std::any>&) {
    mInited = true;
}

void BaseAdsAdapter::StartAdsThread(std::array<bool, kAdsTypeCount> status) {
    // Leaving before any flag changes lets a later call with the same status still start the loops
    // once mConfig is set.
    if (!mConfig) return;
    for (size_t i = 0; i < status.size(); ++i) {
        if (status[i] == mAdsEnable[i]) continue;
        // The flag is set before the loop starts because the loop runs only while it is true. With
        // flags {off, on, on} and status {on, off, on}, kind 0 starts, kind 1 stops and kind 2 is
        // left alone.
        mAdsEnable[i] = status[i];
        if (status[i]) {
            mAdsThreadHolder[i] = StartCoroutine(CRAutoRequestThread(static_cast<AdsType>(i)));
        } else if (mAdsThreadHolder[i] != 0) {
            StopCoroutine(mAdsThreadHolder[i]);
            mAdsThreadHolder[i] = 0;
        }
    }
}

void BaseAdsAdapter::SetBannerPosition(BannerPosition position) {
    mBannerPosition = position;
}
void BaseAdsAdapter::ShowAdsBanner() {
    mBannerShowing = true;
}
void BaseAdsAdapter::HideAdsBanner() {
    mBannerShowing = false;
}

bool BaseAdsAdapter::ShowAdsInterstitial(std::function<void()> callback) {
    mInterstitialEndCallback = std::move(callback);
    return false;
}

bool BaseAdsAdapter::ShowAdsReward(std::function<void(bool)> callback) {
    mVideoRewardCallback = std::move(callback);
    return false;
}

bool BaseAdsAdapter::IsInterstitialAvailable() {
    return false;
}
AdsLoadState BaseAdsAdapter::InterstitialLoadState() {
    return AdsLoadState::Idle;
}
bool BaseAdsAdapter::IsRewardedVideoAvailable() {
    return false;
}
AdsLoadState BaseAdsAdapter::RewardedVideoLoadState() {
    return AdsLoadState::Idle;
}
void BaseAdsAdapter::AdsRequestCallback(AdsType, bool) {}
bool BaseAdsAdapter::RequestBannerAds() {
    return false;
}
bool BaseAdsAdapter::RequestInterstitialAds() {
    return false;
}
bool BaseAdsAdapter::RequestRewardAds() {
    return false;
}

// With A stored, adding B and then C nests the wrappers so that A, B and C run in that order with
// the same earned value. The first callback is stored unwrapped, since calling an empty
// std::function throws.
void BaseAdsAdapter::AddRewardCallback(std::function<void(bool)> callback) {
    if (!callback) return;
    if (!mVideoRewardCallback) {
        mVideoRewardCallback = std::move(callback);
        return;
    }
    mVideoRewardCallback = [first = std::move(mVideoRewardCallback),
                            second = std::move(callback)](bool earned) {
        first(earned);
        second(earned);
    };
}

eng::Routine BaseAdsAdapter::CRAutoRequestThread(AdsType type) {
    const size_t t = static_cast<size_t>(type);
    if (t >= mAdsEnable.size()) {
        // Only the three kinds have a loop; another value would spin without waiting, so it ends.
        eng::log::Error("Missing request function for ads type ", ToString(type));
        co_return;
    }
    co_await eng::WaitForSeconds(mConfig->AdsFirstDelayTime + 2.f * static_cast<float>(t));
    auto inited = eng::WaitUntil([this] { return mInited; });
    if (!mInited) co_await inited;

    bool rewarded = type == AdsType::RewardedVideo;
    auto showing = [this, rewarded] { return rewarded ? mRewardedVideoShowing : mInterstitialShowing; };
    auto available = [this, rewarded] {
        return rewarded ? IsRewardedVideoAvailable() : IsInterstitialAvailable();
    };
    auto request = [this, rewarded] { return rewarded ? RequestRewardAds() : RequestInterstitialAds(); };
    auto state = [this, rewarded] { return rewarded ? RewardedVideoLoadState() : InterstitialLoadState(); };
    int cooldown = 3;
    while (mAdsEnable[t]) {
        if (type == AdsType::Banner) {
            RequestBannerAds();
            co_await eng::WaitForSeconds(5);
        } else {
            while (showing()) co_await eng::WaitForSeconds(1);
            while (available()) co_await eng::WaitForSeconds(1);
            // The cooldown is the least time between requests, and download time counts against
            // it: a 2 s load leaves 3 - 2 = 1 s to wait, a 5 s load leaves -2 and no wait. When no
            // load was started, 1 s still passes, so the loop cannot spin.
            cooldown = request() ? 3 : 1;
            while (state() == AdsLoadState::Downloading) {
                co_await eng::WaitForSeconds(1);
                --cooldown;
            }
            // A failed load waits a second even if the download used up the cooldown. Failing
            // after 1 s leaves 3 - 1 - 1 = 1 s more.
            if (state() == AdsLoadState::Error) {
                co_await eng::WaitForSeconds(1);
                --cooldown;
            }
        }
        while (cooldown > 0) {
            --cooldown;
            co_await eng::WaitForSeconds(1);
        }
    }
    mAdsThreadHolder[t] = 0;
}
