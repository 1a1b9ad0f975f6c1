// The battle's ad seam over the facade.
#include "services/AdsBattleSeam.h"

#include "battle/flow/BattleServices.h"
#include "services/AdsManager.h"
#include "services/GameRemoteConfig.h"

namespace {
// Passes the battle's ad calls on to AdsManager. The facade is looked up anew on each call and
// never stored, so the seam may outlive it and then answers false or does nothing.
AdsManager* Facade() {
    return AdsManager::IsInstanceValid() ? AdsManager::I() : nullptr;
}

class FacadeBattleAds : public BattleAds {
public:
    void HideBanner() override {
        if (AdsManager* ads = Facade()) ads->HideBanner();
    }
    bool PreBattleAdsFeature() override {
        return Facade() && GameRemoteConfigSingleton::IsInstanceValid() &&
               GameRemoteConfigSingleton::I()->PreBattleAdsFeature();
    }
    bool ShowInterstitial(std::function<void()> completion, const char* placement) override {
        AdsManager* ads = Facade();
        // A null placement becomes an empty string, since a std::string must not be built from a
        // null pointer.
        return ads && ads->ShowInterstitial(std::move(completion), placement ? placement : "");
    }
};
}  // namespace

namespace ads_battle_seam {

void Install() {
    // Static, because BattleAds is given its address and it must outlast this call.
    static FacadeBattleAds seam;
    BattleAds::Set(&seam);
}

}  // namespace ads_battle_seam
