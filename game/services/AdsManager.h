// The ad facade as far as progress and the result screens need it today: removing ads for good
// (a CUSTOM reward), the banner event the start-up listens to, and the calls of the ad facade
// answered as a facade without any ad network would answer them (no banner, no interstitial,
// no video ready; no callback ever comes). A scene-object singleton: the start scene holds a
// GameAds, reached as AdsManager::I(). Ad serving, banners and the "ads" section come later.
#pragma once
#include <functional>
#include <string>

#include "engine/core/Event.h"
#include "foundation/framework/Singleton.h"

class AdsManager : public SingletonMono<AdsManager> {
public:
    void PurchaseRemoveAds();
    // A banner was shown (true) or hidden; no ad source raises it yet.
    static inline eng::Event<bool> EventOnBannerAdsChanged;
    bool IsRemoveAds() const { return mRemoveAds; }
    bool IsAdsRemoved() const { return mRemoveAds; }

    void ShowBanner() {}
    void HideBanner() {}
    // False: no interstitial was shown, and no callback will come.
    bool ShowInterstitial(std::function<void()> callback, const std::string& reason) {
        (void)callback, (void)reason;
        return false;
    }
    // No video is ready, so nothing is shown and no callback comes.
    void ShowRewardVideo(std::function<void(bool)> callback, const std::string& reason) {
        (void)callback, (void)reason;
    }
    bool IsRewardAvailable(const std::string& location = {}) {
        (void)location;
        return false;
    }

private:
    bool mRemoveAds = false;
};

// The start scene's facade.
class GameAds : public AdsManager {};

// Declares the singleton of the game's facade; the game reaches it as AdsManager::I().
class GameAdsManager : public SingletonMono<GameAds> {};
