// The game's remote values: the five keys with their defaults, the switches the game reads, and
// what a successful fetch applies (on the main thread): the packs' default prices, the switches,
// the wheel's fighter chances and, when the installed version is older than "min_version", the
// "New Version" notice once the main menu has shown. Values out of range are ignored.
// PreBattleAdsFeature, MaxTrialPerDay and MinVersion read false, 0 and 0 until the defaults are
// registered (by the service start-up, as a rule on a worker) and keep them for the run if the
// service never starts; they are atomics, read on the main thread. BannerAdsFeature has no key
// and is always true. A start-scene object, reached through GameRemoteConfigSingleton::I().
#pragma once
#include <atomic>
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "engine/core/Routine.h"
#include "foundation/framework/Singleton.h"
#include "services/FirebaseRemoteConfig.h"

class GameRemoteConfig : public FirebaseRemoteConfig {
public:
    static constexpr const char* IAP_PRICE = "iap_price";
    static constexpr const char* PREBATTLE_ADS = "prebattle_ads";
    static constexpr const char* MAX_TRIAL_PER_DAY = "max_trial";
    static constexpr const char* MIN_VERSION = "min_version";
    static constexpr const char* CASINO_RATE = "casino_rate";
    static constexpr const char* NewVersionTitle = "New Version";
    static constexpr const char* NewVersionText =
        "There is newer version on the app store. You should update to get the newest features!";
    static constexpr float NewVersionDelay = 1.0f;
    static constexpr size_t CasinoRateMinLength = 11;

    void Awake() override;

    bool PreBattleAdsFeature() const { return mPreBattleAdsFeature.load(); }
    void SetPreBattleAdsFeature(bool on) { mPreBattleAdsFeature.store(on); }
    bool BannerAdsFeature() const { return true; }
    int64_t MaxTrialPerDay() const { return mMaxTrialPerDay.load(); }
    void SetMaxTrialPerDay(int64_t n) { mMaxTrialPerDay.store(n); }
    int64_t MinVersion() const { return mMinVersion.load(); }
    void SetMinVersion(int64_t v) { mMinVersion.store(v); }

    // "iap_price": a JSON object of product id to price (a number or its text). Each entry that
    // names a pack of the default table and is a finite price above 0 becomes that pack's default
    // price, with its own currency; the rest is skipped. The number of prices applied.
    static int ApplyPackPrices(const std::string& text);
    // "casino_rate": eight whole chances separated by ';', none negative, summing to 100000; none
    // for anything else (too short, another count, a part that is not an integer, another sum).
    static std::optional<std::vector<int>> ParseCasinoRate(const std::string& text);
    // Waits for the main menu's first showing, then 1 s, then shows the update notice.
    eng::Routine CRNewVersionPopup();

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
