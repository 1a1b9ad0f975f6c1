// The ad facade: set-up, the "ads" section, and the operations the screens call.
#include "services/AdsManager.h"

#include <memory>

#include "engine/assets/Archive.h"
#include "engine/assets/ComponentRegistry.h"
#include "engine/core/GameObject.h"
#include "foundation/data/RecordIO.h"
#include "foundation/framework/Saturate.h"
#include "foundation/save/SaveGameManager.h"
#include "foundation/save/SectionRecord.h"
#include "services/AdsBattleSeam.h"
#include "services/TrackingManager.h"

// Stands between the screens and the mediation adapter, deciding what ad removal still allows and
// what is reported to analytics. Init builds the adapter once, from Awake or SetData, whichever
// comes first. Ad requests start only in SetData, when the saved removal flag is known, and are
// set again after a purchase. Show calls go to the adapter, and an earned video comes back through
// a callback that raises the saved count.
KORVANE_COMPONENT(AdsManager);
KORVANE_COMPONENT(GameAds);

namespace {
TrackingParams Location(const std::string& location) {
    return {{"location", location}};
}
}  // namespace

void AdsManager::Serialize(eng::Archive& ar) {
    ar("_Config", _Config);
    ar("_DefaultBannerPosition", _DefaultBannerPosition);
}

void AdsManager::Awake() {
    Init();
}

void AdsManager::Init() {
    if (mInited) return;
    mInited = true;
    eng::GameObject* child = eng::GameObject::Create("AdsAdapter", transform());
    _Adapter = child->AddComponent<AppLovinAdapter>();
    // The adapter finds its config by an exact std::any type, so this must stay a shared_ptr to a
    // const AppLovinAdapterConfig. The config is copied, so the adapter does not depend on this
    // object's field.
    _Adapter->Init({std::make_shared<const AppLovinAdapterConfig>(CurrentConfig())});
    // No banner is showing yet, so this only stores the position for the first one created.
    _Adapter->SetBannerPosition(_DefaultBannerPosition);
    ads_battle_seam::Install();
    BaseAdsAdapter::InternalEventOnInterstitialAdsChanged.Add(
        [this] {
            // With no listener the adapter is not asked at all.
            if (!EventOnInterstitialAdsChanged.empty() && _Adapter)
                EventOnInterstitialAdsChanged(_Adapter->IsInterstitialAvailable());
        },
        this);
    BaseAdsAdapter::InternalEventOnRewardAdsChanged.Add(
        [this] {
            if (!EventOnRewardAdsChanged.empty() && _Adapter)
                EventOnRewardAdsChanged(_Adapter->IsRewardedVideoAvailable());
        },
        this);
}

void AdsManager::OnDestroy() {
    // These events are static and outlive this object, and their handlers capture a raw this.
    BaseAdsAdapter::InternalEventOnInterstitialAdsChanged.RemoveOwner(this);
    BaseAdsAdapter::InternalEventOnRewardAdsChanged.RemoveOwner(this);
    SaveGameManager::I()->Unregister(this);
}

void AdsManager::RegisterSaveData() {
    SaveGameManager::I()->RegisterMandatoryData(SAVE_KEY, this);
}

nlohmann::ordered_json AdsManager::GetData() {
    return record::RecordWriter::Write(mSaveData);
}

void AdsManager::SetData(const std::string& data) {
    // Starts from defaults, so values of an earlier load cannot survive in fields the new data
    // lacks.
    mSaveData = SaveData{};
    if (data.empty()) mDataChanged = true;  // a fresh save writes the section
    ReadSectionRecord(data, SAVE_KEY, mSaveData);
    if (mSaveData.RewardAdsViewed < 0) mSaveData.RewardAdsViewed = 0;
    // Loading may come before Awake; the adapter must exist before the requests can start.
    Init();
    StartAdsThread();
}

void AdsManager::StartAdsThread() {
    if (!_Adapter) return;
    bool removed = IsAdsRemoved();
    // The flags follow AdsType: banner, interstitial, rewarded video. With ads removed they are
    // false, false, true, as rewarded videos stay available.
    _Adapter->StartAdsThread({!removed, !removed, true});
}

bool AdsManager::IsAdsRemoved() {
    return mSaveData.RemoveAds;
}

void AdsManager::PurchaseRemoveAds() {
    mSaveData.RemoveAds = true;
    mDataChanged = true;
    StartAdsThread();
}

void AdsManager::ShowBanner() {
    if (!IsAdsRemoved() && _Adapter) _Adapter->ShowAdsBanner();
}

void AdsManager::HideBanner() {
    // Not tied to ad removal, so a banner still on screen after the purchase can be hidden.
    if (_Adapter) _Adapter->HideAdsBanner();
}

void AdsManager::SetBannerPosition(BannerPosition position) {
    if (_Adapter) _Adapter->SetBannerPosition(position);
}

bool AdsManager::ShowInterstitial(std::function<void()> callback, const std::string& reason) {
    if (IsAdsRemoved()) return false;
    TrackingManager::I()->TrackAdsReady(AdsType::Interstitial,
                                        Location(reason));  // whether or not one is ready
    // A refusal returns before the view is reported, so the two events together show how often a
    // wanted ad was missing.
    if (!_Adapter || !_Adapter->ShowAdsInterstitial(std::move(callback))) return false;
    TrackingManager::I()->TrackAdsView(AdsType::Interstitial, Location(reason));
    return true;
}

void AdsManager::ShowRewardVideo(std::function<void(bool)> callback, const std::string& reason) {
    if (!_Adapter || !_Adapter->ShowAdsReward(std::move(callback))) return;
    // Added only after the show succeeded, because ShowAdsReward assigns the stored callback
    // afresh. The Ref covers a facade destroyed while the video runs, and SatAdd holds the count
    // at its limit instead of overflowing.
    _Adapter->AddRewardCallback([self = eng::Ref<AdsManager>(this)](bool earned) {
        AdsManager* facade = self.get();
        if (!facade || !earned) return;
        facade->mSaveData.RewardAdsViewed = SatAdd(facade->mSaveData.RewardAdsViewed, 1);
        facade->mDataChanged = true;
    });
    TrackingManager::I()->TrackAdsView(AdsType::RewardedVideo, Location(reason));
}

bool AdsManager::IsRewardAvailable(const std::string& location) {
    if (!location.empty()) TrackingManager::I()->TrackAdsReady(AdsType::RewardedVideo, Location(location));
    return _Adapter && _Adapter->IsRewardedVideoAvailable();
}

bool AdsManager::IsInterstitialAvailabie() {
    return _Adapter && _Adapter->IsInterstitialAvailable();
}
