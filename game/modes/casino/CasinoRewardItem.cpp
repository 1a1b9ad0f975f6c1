// Wheel slot view.
#include "modes/casino/CasinoRewardItem.h"

#include <string>

#include "battle_screens/HudDisplay.h"
#include "engine/assets/Archive.h"
#include "engine/assets/ComponentRegistry.h"
#include "engine/core/GameObject.h"
#include "engine/render/SpriteCache.h"
#include "foundation/data/ConfigDataManager.h"

// Shows a reward by switching on the one panel whose index equals the reward type's number, then
// filling in that panel's portrait or amount text; the type and amount are kept as well.
KORVANE_COMPONENT(CasinoRewardItem);

void CasinoRewardItem::SetReward(RewardType type, int amount) {
    CacheRewardType = type;
    CacheRewardAmount = amount;
    size_t shown = static_cast<size_t>(type);
    for (size_t i = 0; i < _RewardType.size(); ++i)
        if (eng::GameObject* g = _RewardType[i].get()) g->SetActive(i == shown);
    // The amount is a record id here, so this branch returns before it could be printed as a
    // number.
    if (type == RewardType::CHARACTER) {
        eng::ui::Image* portrait = RewardImage.size() > 2 ? RewardImage[2].get() : nullptr;
        const ConfigFighterRecord* rec =
            ConfigDataManager::configFighter ? ConfigDataManager::configFighter->GetRecord(amount) : nullptr;
        if (portrait && rec)
            if (eng::SpritePtr s = PortraitSprite(*rec)) portrait->sprite = s;
        return;
    }
    // The text list may be shorter than the enum; a type without a text shows its panel only.
    if (shown < RewardAmount.size())
        if (eng::ui::Text* t = RewardAmount[shown].get()) t->SetText(std::to_string(amount));
}

void CasinoRewardItem::Serialize(eng::Archive& ar) {
    ar("_RewardType", _RewardType)("RewardImage", RewardImage)("RewardAmount", RewardAmount);
}
