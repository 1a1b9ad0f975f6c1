// The ad facade as far as progress needs it: removing ads for good (a CUSTOM reward). Ad
// serving, banners and its save section come with the services.
#pragma once

class AdsManager {
public:
    static AdsManager& I();
    void PurchaseRemoveAds();
    bool IsRemoveAds() const { return mRemoveAds; }

private:
    bool mRemoveAds = false;
};
