// GameTracking as a scene object: the limited names, the attribution settings and the
// "tracking" save section.
#include <cstdlib>

#include "engine/assets/ComponentRegistry.h"
#include "engine/core/Log.h"
#include "engine/device/Device.h"
#include "foundation/data/RecordIO.h"
#include "foundation/save/SaveGameManager.h"
#include "foundation/save/SectionRecord.h"
#include "services/GameTracking.h"

KORVANE_COMPONENT(GameTracking);

GameTracking* GameTracking::Instance() {
    return dynamic_cast<GameTracking*>(TrackingManager::I());
}

void GameTracking::InitTracking() {
    for (int day = 0; day <= 9; ++day) AddLimitedEvent("daily_reward_day" + std::to_string(day), false);
    for (const char* name :
         {"STORY_MODE_30", "daily_mission_4", "ads_seen_rewarded_44", "ads_seen_interstitial_42"})
        AddLimitedEvent(name, false);
    TrackingManager::InitTracking();
}

std::string GameTracking::AppflyerKey() const {
    // The attribution service's developer key is a setting of the machine, never a constant.
    const char* key = std::getenv("KORVANE_ATTRIBUTION_KEY");
    return key ? key : "";
}

std::string GameTracking::AppflyerAppId() const {
    return eng::device::AppIdentifier();
}

void GameTracking::OnDestroy() {
    SaveGameManager::I()->Unregister(this);
    TrackingManager::OnDestroy();
}

nlohmann::ordered_json GameTracking::GetData() {
    return record::RecordWriter::Write(mSaveData);
}

void GameTracking::SetData(const std::string& data) {
    mSaveData = SaveData{};
    ReadSectionRecord(data, SAVE_KEY, mSaveData);
    // Counters: a negative one is damage.
    for (int32_t* c :
         {&mSaveData.InterstitialViewed, &mSaveData.RewardedVideoViewed, &mSaveData.BannerClicked,
          &mSaveData.InterstitialClicked, &mSaveData.RewardedVideoClicked})
        if (*c < 0) *c = 0;
}

void GameTracking::RegisterSaveData() {
    SaveGameManager::I()->RegisterMandatoryData(SAVE_KEY, this);
}
