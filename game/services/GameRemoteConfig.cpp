// The game's remote keys, their defaults and the switches fetched values set.
#include "services/GameRemoteConfig.h"

#include "engine/assets/ComponentRegistry.h"
#include "engine/core/Log.h"
#include "foundation/framework/Utility.h"

KORVANE_COMPONENT(GameRemoteConfig);

void GameRemoteConfig::Awake() {
    mVersionNumber = Utility::GetVersionNumber();
}

void GameRemoteConfig::SetupDefaultConfig() {
    std::map<std::string, eng::sdk::ConfigDefault> defaults;
    defaults[IAP_PRICE] = std::string("{}");
    defaults[PREBATTLE_ADS] = true;
    mPreBattleAdsFeature.store(true);
    defaults[MAX_TRIAL_PER_DAY] = int64_t{1};
    mMaxTrialPerDay.store(1);
    defaults[MIN_VERSION] = mVersionNumber;
    mMinVersion.store(mVersionNumber);
    defaults[CASINO_RATE] = std::string();
    Remote().SetDefaults(defaults);
}

void GameRemoteConfig::UpdateGameParams() {
    // The switches; the pack prices, the wheel chances and the update notice join them once the
    // catalogue and the wheel exist.
    mPreBattleAdsFeature.store(Remote().GetValue(PREBATTLE_ADS).AsBool());
    mMaxTrialPerDay.store(Remote().GetValue(MAX_TRIAL_PER_DAY).AsInt64());
    mMinVersion.store(Remote().GetValue(MIN_VERSION).AsInt64());
    eng::log::Info("[GameRemoteConfig] remote values applied: prebattle_ads ",
                   PreBattleAdsFeature() ? "on" : "off", ", max_trial ", MaxTrialPerDay(), ", min_version ",
                   MinVersion());
}
