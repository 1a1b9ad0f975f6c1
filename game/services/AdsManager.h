// The ad facade as far as progress needs it today: removing ads for good (a CUSTOM reward) and
// the banner event the start-up listens to. A scene-object singleton: the start scene holds a
// GameAds, reached as AdsManager::I(). Ad serving, banners and the "ads" section come later.
#pragma once
#include "engine/core/Event.h"
#include "foundation/framework/Singleton.h"

class AdsManager : public SingletonMono<AdsManager> {
public:
    void PurchaseRemoveAds();
    // A banner was shown (true) or hidden; no ad source raises it yet.
    static inline eng::Event<bool> EventOnBannerAdsChanged;
    bool IsRemoveAds() const { return mRemoveAds; }
    bool IsAdsRemoved() const { return mRemoveAds; }

private:
    bool mRemoveAds = false;
};

// The start scene's facade.
class GameAds : public AdsManager {};

// Declares the singleton of the game's facade; the game reaches it as AdsManager::I().
class GameAdsManager : public SingletonMono<GameAds> {};
