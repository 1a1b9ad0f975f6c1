// "CharacterUpgradeMenu": every roster fighter in table order with its level and upgrade pieces;
// a fighter with enough pieces is unlocked (level 0 to 1) or raised one level for pieces and
// gold, up to level 30, after a question naming the gold. Nothing opens it from the menus and
// nothing gives pieces yet; Back returns to the main menu.
#pragma once
#include <array>
#include <vector>

#include "engine/render/Sprite.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "foundation/GameEnums.h"
#include "foundation/framework/ui/BaseUIMenu.h"

class ConfigFighterRecord;

// Costs and looks by rarity (Common, Rare, Epic, Legendary).
struct CharacterUpgradeInfo {
    static constexpr std::array<int, 4> RarityGoldCost = {1000, 2000, 3000, 5000};
    static constexpr std::array<int, 4> RarityPieceCost = {10, 20, 30, 50};
    static constexpr std::array<int, 4> RarityStartLevel = {1, 5, 10, 15};
    static constexpr std::array<const char*, 4> RarityName = {"Common", "Rare", "Epic", "Legendary"};
    static constexpr int MaxLevel = 30;
    static eng::Color RarityTextColor(CharacterRarity rarity);
    // Index into the tables; an out-of-range rarity reads as Common.
    static size_t Index(CharacterRarity rarity);
};

class CharacterUpgradeItem : public BaseUIComp {
public:
    std::vector<eng::SpritePtr> BackgroundSprite;  // by rarity
    eng::Ref<eng::ui::Image> Background;
    eng::Ref<eng::ui::Image> CharacterImage;
    eng::Ref<eng::ui::Text> CharacterName;
    eng::Ref<eng::ui::Text> PowerText;
    eng::Ref<eng::ui::Text> RarityText;
    eng::Ref<eng::ui::Button> UnlockButton;
    eng::Ref<eng::ui::Image> UnlockProgressImage;
    eng::Ref<eng::ui::Text> UnlockProgressText;
    eng::Ref<eng::ui::Button> UpgradeButton;
    eng::Ref<eng::ui::Image> UpgradeProgressImage;
    eng::Ref<eng::ui::Text> UpgradeProgressText;
    eng::Ref<eng::GameObject> MaxObject;

    void Awake() override;
    void OnEnable() override;
    void Serialize(eng::Archive& ar) override;

    void SetData(const ConfigFighterRecord* record);
    void Refresh();
    int FighterId() const { return mId; }

private:
    void OnClick();
    void Confirm();

    int mId = -1;
    CharacterRarity mRarity = CharacterRarity::Common;
};

class CharacterUpgradeMenu : public BaseUIMenu {
public:
    eng::Ref<CharacterUpgradeItem> ItemTemplate;
    eng::Ref<eng::ui::Button> BackButton;

    void Awake() override;
    void HandleSafeChoice() override;
    void Serialize(eng::Archive& ar) override;

    const std::vector<eng::Ref<CharacterUpgradeItem>>& Items() const { return mItemList; }

private:
    std::vector<eng::Ref<CharacterUpgradeItem>> mItemList;
};
