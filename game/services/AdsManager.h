// The ad facade as far as progress needs it: removing ads for good (a CUSTOM reward). Ad
// serving, banners and its save section come with the services.
#pragma once
#include "engine/core/Event.h"
#include "foundation/framework/Singleton.h"

class AdsManager : public Singleton<AdsManager> {
public:
    AdsManager() = default;
    void PurchaseRemoveAds();
    // A banner was shown (true) or hidden; no ad source raises it yet.
    static inline eng::Event<bool> EventOnBannerAdsChanged;
    bool IsRemoveAds() const { return mRemoveAds; }
    bool IsAdsRemoved() const { return mRemoveAds; }

private:
    bool mRemoveAds = false;
};
