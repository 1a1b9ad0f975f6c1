// Rewarded-video question.
#include "menus/AdsMessagePopup.h"

#include "engine/assets/Archive.h"
#include "engine/assets/ComponentRegistry.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/render/SpriteCache.h"
#include "foundation/data/ConfigDataManager.h"

KORVANE_COMPONENT(AdsMessagePopup);

void AdsMessagePopup::Init(const UIParams& initParams) {
    if (initParams.size() < 4) eng::log::Warning("[AdsMessagePopup] Not enough params");
    // Always the question form: missing entries count as no action.
    UIParams p = initParams;
    p.resize(4);
    MessagePopup::Init(p);
    ShowHolder(false);
}

void AdsMessagePopup::ShowHolder(bool on) {
    for (auto& img : AdsRewardImage)
        if (eng::ui::Image* i = img.get()) {
            if (eng::Transform* holder = i->transform()->parent()) holder->gameObject()->SetActive(on);
            return;
        }
}

void AdsMessagePopup::SetReward(RewardType type, int amount) {
    int shown = static_cast<int>(type);
    for (size_t i = 0; i < AdsRewardImage.size(); ++i)
        if (eng::ui::Image* img = AdsRewardImage[i].get())
            img->gameObject()->SetActive(static_cast<int>(i) == shown);
    ShowHolder(true);
    if (type == RewardType::CUSTOM) {
        eng::log::Error("[AdsMessagePopup] Not support");
        ShowHolder(false);
        return;
    }
    if (type != RewardType::CHARACTER || AdsRewardImage.size() <= 2) return;
    eng::ui::Image* portrait = AdsRewardImage[2].get();
    const ConfigFighterRecord* rec =
        ConfigDataManager::configFighter ? ConfigDataManager::configFighter->GetRecord(amount) : nullptr;
    if (portrait && rec && !rec->avatar_full.empty()) portrait->sprite = eng::LoadSprite(rec->avatar_full);
}

void AdsMessagePopup::Serialize(eng::Archive& ar) {
    MessagePopup::Serialize(ar);
    ar("AdsRewardImage", AdsRewardImage);
}
