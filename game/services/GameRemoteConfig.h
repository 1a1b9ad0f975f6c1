// The game's remote values: the five keys with their defaults, and the switches the game reads.
// PreBattleAdsFeature, MaxTrialPerDay and MinVersion read false, 0 and 0 until the defaults are
// registered (by the service start-up, as a rule on a worker) and keep them for the run if the
// service never starts; they are atomics, read on the main thread. BannerAdsFeature has no key
// and is always true. A start-scene object, reached through GameRemoteConfigSingleton::I().
#pragma once
#include <atomic>
#include <cstdint>

#include "foundation/framework/Singleton.h"
#include "services/FirebaseRemoteConfig.h"

class GameRemoteConfig : public FirebaseRemoteConfig {
public:
    static constexpr const char* IAP_PRICE = "iap_price";
    static constexpr const char* PREBATTLE_ADS = "prebattle_ads";
    static constexpr const char* MAX_TRIAL_PER_DAY = "max_trial";
    static constexpr const char* MIN_VERSION = "min_version";
    static constexpr const char* CASINO_RATE = "casino_rate";

    void Awake() override;

    bool PreBattleAdsFeature() const { return mPreBattleAdsFeature.load(); }
    void SetPreBattleAdsFeature(bool on) { mPreBattleAdsFeature.store(on); }
    bool BannerAdsFeature() const { return true; }
    int64_t MaxTrialPerDay() const { return mMaxTrialPerDay.load(); }
    void SetMaxTrialPerDay(int64_t n) { mMaxTrialPerDay.store(n); }
    int64_t MinVersion() const { return mMinVersion.load(); }
    void SetMinVersion(int64_t v) { mMinVersion.store(v); }

protected:
    void SetupDefaultConfig() override;
    void UpdateGameParams() override;

private:
    // The installed version number, taken once on the main thread when the object is made.
    int64_t mVersionNumber = 0;
    std::atomic<bool> mPreBattleAdsFeature{false};
    std::atomic<int64_t> mMaxTrialPerDay{0};
    std::atomic<int64_t> mMinVersion{0};
};

class GameRemoteConfigSingleton : public SingletonMono<GameRemoteConfig> {};
