// The ad facade as far as progress and the menus need it today: removing ads for good (a CUSTOM
// reward), the banner event the start-up listens to, and the calls the screens make. Nothing is
// served yet: no banner shows, no interstitial is shown (false, no callback) and no rewarded
// video is ever ready (no callback). A scene-object singleton: the start scene holds a GameAds,
// reached as AdsManager::I(). Ad serving and the "ads" section come later.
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
    // False: no interstitial was shown and no callback will come.
    bool ShowInterstitial(std::function<void()> callback, const std::string& reason);
    // Nothing (and no callback) when no video is ready.
    void ShowRewardVideo(std::function<void(bool)> callback, const std::string& reason);
    bool IsRewardAvailable(const std::string& location = {});

private:
    bool mRemoveAds = false;
};

// The start scene's facade.
class GameAds : public AdsManager {};

// Declares the singleton of the game's facade; the game reaches it as AdsManager::I().
class GameAdsManager : public SingletonMono<GameAds> {};
