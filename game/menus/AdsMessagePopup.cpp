// The video question.
#include "menus/AdsMessagePopup.h"

#include "engine/assets/Archive.h"
#include "engine/assets/ComponentRegistry.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/render/SpriteCache.h"
#include "foundation/data/ConfigDataManager.h"

// Sets up a Yes/No question in two steps: Init fills texts, actions and buttons with the icon area
// hidden, then SetReward picks one icon and reveals the area. SetReward must therefore come after
// Init, which would hide the icon again. Without it the popup is a plain question.
KORVANE_COMPONENT(AdsMessagePopup);

void AdsMessagePopup::Init(const UIParams& p) {
    // Missing entries count as none: an empty text, no action.
    if (p.size() < 4) eng::log::Warning("[AdsMessagePopup] Not enough params");
    SetTexts(uiparams::String(p, 0).value_or(""), uiparams::String(p, 1).value_or(""));
    mNoCallback = uiparams::Action(p, 2);
    mYesCallback = uiparams::Action(p, 3);
    // The inherited OK button is hidden in favour of the No and Yes pair.
    if (auto* b = ButtonOk.get()) b->gameObject()->SetActive(false);
    if (auto* b = ButtonNo.get()) b->gameObject()->SetActive(true);
    if (auto* b = ButtonYes.get()) b->gameObject()->SetActive(true);
    ShowHolder(false);
}

void AdsMessagePopup::ShowHolder(bool on) {
    // The holder is found as the parent of the first icon, so entry 0 must be set for the area to
    // be switched at all.
    if (AdsRewardImage.empty() || !AdsRewardImage[0]) return;
    if (eng::Transform* holder = AdsRewardImage[0]->transform()->parent())
        holder->gameObject()->SetActive(on);
}

void AdsMessagePopup::SetReward(RewardType type, int amount) {
    // The enum value doubles as the index into the icon list, so the list has to keep the enum's
    // order: for CHARACTER, entry 2 is shown and the others are hidden.
    size_t index = static_cast<size_t>(type);
    for (size_t i = 0; i < AdsRewardImage.size(); ++i)
        if (auto* img = AdsRewardImage[i].get()) img->gameObject()->SetActive(i == index);
    ShowHolder(true);
    // CUSTOM has no icon, so the holder just shown is hidden again.
    if (type == RewardType::CUSTOM) {
        eng::log::Error("Not support");
        ShowHolder(false);
        return;
    }
    if (type == RewardType::CHARACTER && index < AdsRewardImage.size() && AdsRewardImage[index]) {
        auto& table = ConfigDataManager::configFighter;
        // If the table, the record or the portrait is missing, the image keeps the sprite it
        // already has.
        if (ConfigFighterRecord* rec = table ? table->GetRecord(amount) : nullptr)
            if (eng::SpritePtr s = eng::LoadSprite(rec->avatar_full)) AdsRewardImage[index]->sprite = s;
    }
}

void AdsMessagePopup::Serialize(eng::Archive& ar) {
    MessagePopup::Serialize(ar);
    ar("AdsRewardImage", AdsRewardImage);
}
