// The one door through which the game shows ads: the banner; interstitials between screens
// (false: none was shown and no callback will come; true: the callback comes once, when it
// closes or fails to display); rewarded videos (the callback says whether the reward was
// earned; none comes when no video is ready). It owns the mediation adapter on its child
// "AdsAdapter", keeps the player's ad removal and the count of earned videos in the save section
// "ads", blocks the banner and interstitials once ads are removed, and reports the ready and
// view events of ads to analytics. No ad is requested before the save is loaded. A scene-object
// singleton: the start scene holds a GameAds, reached as AdsManager::I(). Main thread only.
#pragma once
#include <functional>
#include <string>

#include "engine/core/Event.h"
#include "foundation/framework/Singleton.h"
#include "foundation/save/ISaveData.h"
#include "services/AppLovinAdapter.h"

class AdsManager : public SingletonMono<AdsManager>, public ISaveData {
public:
    static constexpr const char* SAVE_KEY = "ads";

    struct SaveData {
        bool RemoveAds = false;   // the player bought ad removal
        int RewardAdsViewed = 0;  // rewarded videos that ended with the reward earned
        template <class Ar>
        void Serialize(Ar& ar) {
            ar("RemoveAds", RemoveAds);
            ar("RewardAdsViewed", RewardAdsViewed);
        }
    };

    // Set with the start scene.
    AppLovinAdapterConfig _Config;
    BannerPosition _DefaultBannerPosition = BannerPosition::Top;

    // Availability changes; no ad source raises them.
    static inline eng::Event<bool> EventOnBannerAdsChanged;
    static inline eng::Event<bool> EventOnInterstitialAdsChanged;
    static inline eng::Event<bool> EventOnRewardAdsChanged;

    virtual const AppLovinAdapterConfig& CurrentConfig() const { return _Config; }

    // Not once ads are removed.
    void ShowBanner();
    void HideBanner();
    void SetBannerPosition(BannerPosition position);
    // Reports "ADS_INTERSTITIAL_READY" unless ads are removed, then shows an interstitial if one
    // is ready ("ADS_INTERSTITIAL_IMP"); `reason` is the analytics location.
    bool ShowInterstitial(std::function<void()> callback, const std::string& reason);
    // Nothing (and no callback) when no video is ready; else the callback gets the earned flag
    // when the video ends, before the facade counts an earned view ("ADS_REWARD_IMP").
    void ShowRewardVideo(std::function<void(bool)> callback, const std::string& reason);
    // Reports "ADS_REWARD_READY" for a non-empty location, then answers whether a video is ready.
    bool IsRewardAvailable(const std::string& location = {});
    bool IsInterstitialAvailabie();
    virtual bool IsAdsRemoved();
    bool IsRemoveAds() { return IsAdsRemoved(); }
    // For good: the banner and interstitial loops stop (a banner on screen stays until hidden).
    void PurchaseRemoveAds();
    int GetRewardAdsViewNumber() const { return mSaveData.RewardAdsViewed; }

    // ISaveData
    nlohmann::ordered_json GetData() override;
    void SetData(const std::string& data) override;
    void RegisterSaveData() override;
    bool DataChanged() const override { return mDataChanged; }
    void SetDataChanged(bool changed) override { mDataChanged = changed; }

    AppLovinAdapter* adapter() const { return _Adapter.get(); }

    void Awake() override;
    void OnDestroy() override;
    void Serialize(eng::Archive& ar) override;

private:
    void Init();
    void StartAdsThread();

    eng::Ref<AppLovinAdapter> _Adapter;
    bool mInited = false;
    SaveData mSaveData;
    bool mDataChanged = false;
};

// The start scene's facade.
class GameAds : public AdsManager {
public:
    const AppLovinAdapterConfig& CurrentConfig() const override { return _Config; }
};

// Declares the singleton of the game's facade; nothing reaches the facade through it.
class GameAdsManager : public SingletonMono<GameAds> {};
