// The ad facade as far as progress needs it: removing ads for good (a CUSTOM reward). Ad
// serving, banners and its save section come with the services.
#pragma once
#include "foundation/framework/Singleton.h"

class AdsManager : public Singleton<AdsManager> {
public:
    AdsManager() = default;
    void PurchaseRemoveAds();
    bool IsRemoveAds() const { return mRemoveAds; }

private:
    bool mRemoveAds = false;
};
