// Fighter upgrade screen and its rows.
#include "menus/CharacterUpgradeMenu.h"

#include <algorithm>

#include "battle_screens/UIKeyButton.h"
#include "engine/assets/Archive.h"
#include "engine/assets/ComponentRegistry.h"
#include "engine/core/GameObject.h"
#include "engine/render/SpriteCache.h"
#include "foundation/config/GlobalInfo.h"
#include "foundation/data/ConfigDataManager.h"
#include "foundation/framework/ui/CanvasManager.h"
#include "foundation/progress/GameData.h"
#include "foundation/sound/AudioManager.h"
#include "menus/GachaShopMenu.h"

// Builds one row per fighter record from a template and lets each row unlock or upgrade its
// fighter for pieces and gold. A row takes its fixed look from the record in SetData, while
// Refresh redraws level and pieces from GameData. A press goes from OnClick, which checks level
// and pieces, through a confirmation popup to Confirm, which takes the gold and raises the level.
// Costs and colours come from tables indexed by rarity.
KORVANE_COMPONENT(CharacterUpgradeMenu);
KORVANE_COMPONENT(CharacterUpgradeItem);

// ---- tables ----

size_t CharacterUpgradeInfo::Index(CharacterRarity rarity) {
    // A rarity outside 0 to 3 falls back to entry 0, so the result can index the four-entry tables
    // directly.
    int i = static_cast<int>(rarity);
    return i >= 0 && i < 4 ? static_cast<size_t>(i) : 0;
}

eng::Color CharacterUpgradeInfo::RarityTextColor(CharacterRarity rarity) {
    static constexpr std::array<std::array<int, 3>, 4> rgb = {
        {{98, 188, 232}, {35, 54, 113}, {133, 0, 166}, {255, 235, 4}}};
    const auto& c = rgb[Index(rarity)];
    // The table holds channels from 0 to 255 while the colour wants 0 to 1; 98 becomes about 0.38.
    // Dividing by a float avoids integer division.
    return eng::Color{c[0] / 255.f, c[1] / 255.f, c[2] / 255.f, 1.f};
}

// ---- one row ----

void CharacterUpgradeItem::Awake() {
    // Unlocking and upgrading share one path; OnClick tells them apart by the level, and Refresh
    // shows at most one of the two buttons.
    for (auto* b : {UnlockButton.get(), UpgradeButton.get()})
        if (b) b->onClick.Add([this] { OnClick(); }, this);
}

void CharacterUpgradeItem::OnEnable() {
    // A new row can be enabled before SetData has given it a fighter; a negative id marks that
    // state. Later enables pick up progress made elsewhere.
    if (mId >= 0) Refresh();
}

void CharacterUpgradeItem::SetData(const ConfigFighterRecord* record) {
    // A null record leaves the row as it was. Otherwise the id and rarity are copied, so the row
    // keeps no pointer into the table.
    if (!record) return;
    mId = record->id;
    mRarity = record->rarity;
    size_t r = CharacterUpgradeInfo::Index(mRarity);
    if (auto* img = Background.get(); img && r < BackgroundSprite.size()) img->sprite = BackgroundSprite[r];
    if (auto* t = CharacterName.get()) t->SetText(record->name);
    if (auto* img = CharacterImage.get()) img->sprite = eng::LoadSprite(record->avatar_full);
    if (auto* t = RarityText.get()) {
        t->SetText(CharacterUpgradeInfo::RarityName[r]);
        t->color = CharacterUpgradeInfo::RarityTextColor(mRarity);
    }
    Refresh();
}

void CharacterUpgradeItem::Refresh() {
    if (mId < 0) return;
    const CharacterSaveInfo& info = GameData::I()->GetCharacterProgress(mId);
    const bool max = info.CurrentLevel() >= CharacterUpgradeInfo::MaxLevel;
    if (auto* g = MaxObject.get()) g->SetActive(max);
    // Level 0 means not owned yet. That selects the unlock button with its own text and bar, any
    // level from 1 up to the maximum the upgrade ones.
    const bool locked = info.CurrentLevel() == 0;
    if (auto* b = UnlockButton.get()) b->gameObject()->SetActive(!max && locked);
    if (auto* b = UpgradeButton.get()) b->gameObject()->SetActive(!max && !locked);
    if (!max) {
        const int cost = CharacterUpgradeInfo::RarityPieceCost[CharacterUpgradeInfo::Index(mRarity)];
        auto* text = locked ? UnlockProgressText.get() : UpgradeProgressText.get();
        auto* bar = locked ? UnlockProgressImage.get() : UpgradeProgressImage.get();
        if (text) text->SetText(std::to_string(info.CurrentPiece()) + "/" + std::to_string(cost));
        // Pieces can exceed the cost, so the bar is capped while the text is not: with a cost of
        // 20, 30 pieces read "30/20" on a full bar. The cast comes before the division, as
        // integers would give 0 for any partial amount.
        if (bar) bar->fillAmount = std::clamp(static_cast<float>(info.CurrentPiece()) / cost, 0.f, 1.f);
    }
    if (auto* t = PowerText.get()) t->SetText("Power: XXXX");
}

void CharacterUpgradeItem::OnClick() {
    if (mId < 0) return;
    const CharacterSaveInfo& info = GameData::I()->GetCharacterProgress(mId);
    const size_t r = CharacterUpgradeInfo::Index(mRarity);
    // The button stays visible with too few pieces, so the press is tested here and silently
    // ignored. Gold is not tested until Confirm.
    if (info.CurrentLevel() >= CharacterUpgradeInfo::MaxLevel ||
        info.CurrentPiece() < CharacterUpgradeInfo::RarityPieceCost[r])
        return;
    // The popup holds this callback and may outlast the row, hence a reference that is tested
    // before use.
    eng::Ref<CharacterUpgradeItem> self(this);
    // The popup's entries go by position: title, text, an empty action for declining, then the
    // action that confirms.
    CanvasManager::Push(GlobalInfo::UIPopupMessage,
                        {std::string(info.CurrentLevel() == 0 ? "UNLOCK" : "UPGRADE"),
                         "It will cost " + std::to_string(CharacterUpgradeInfo::RarityGoldCost[r]) + " Gold",
                         std::function<void()>{}, std::function<void()>([self] {
                             if (self) self->Confirm();
                         })});
    AudioManager::I()->PlaySound(MenuSoundIndex::CLICK);
}

void CharacterUpgradeItem::Confirm() {
    const size_t r = CharacterUpgradeInfo::Index(mRarity);
    GameData* game = GameData::I();
    // Payment comes first: if the gold cannot be taken, the method stops before pieces or level
    // change.
    if (!game->UseSoftCurrency(CharacterUpgradeInfo::RarityGoldCost[r])) return;
    game->LevelUpWithPieces(mId, CharacterUpgradeInfo::RarityPieceCost[r]);
    // The row does not listen for progress events, so it redraws itself after the change.
    Refresh();
}

void CharacterUpgradeItem::Serialize(eng::Archive& ar) {
    ar("BackgroundSprite", BackgroundSprite)("Background", Background)("CharacterImage", CharacterImage)(
        "CharacterName", CharacterName)("PowerText", PowerText)("RarityText", RarityText)(
        "UnlockButton", UnlockButton)("UnlockProgressImage", UnlockProgressImage)(
        "UnlockProgressText", UnlockProgressText)("UpgradeButton", UpgradeButton)(
        "UpgradeProgressImage", UpgradeProgressImage)("UpgradeProgressText", UpgradeProgressText)("MaxObject",
                                                                                                  MaxObject);
}

// ---- the screen ----

void CharacterUpgradeMenu::Awake() {
    if (auto* b = BackButton.get()) b->onClick.Add([this] { GachaShopMenu::BackToMainMenu(this); }, this);
    CharacterUpgradeItem* tpl = ItemTemplate.get();
    auto& table = ConfigDataManager::configFighter;
    // Rows are built only here, so the fighter table has to be loaded before the screen is
    // created; otherwise the list stays empty.
    if (!tpl || !table) return;
    eng::Transform* list = tpl->transform()->parent();
    for (ConfigFighterRecord& rec : table->records) {
        CharacterUpgradeItem* row = eng::Instantiate(tpl, list);
        if (!row) continue;
        // A copy may start out inactive like its template, so it is switched on explicitly.
        row->gameObject()->SetActive(true);
        row->SetData(&rec);
        // The first nine rows answer the digit keys; the rest are reached by scrolling.
        const size_t index = mItemList.size();
        // The list size before the row is added serves as its index: index 0 gets key "1" and
        // index 8 gets "9". From index 9 on, an empty list clears any keys copied from the
        // template.
        for (auto* k : row->gameObject()->GetComponentsInChildren<UIKeyButton>(true))
            k->keys =
                index < 9 ? std::vector<std::string>{std::to_string(index + 1)} : std::vector<std::string>{};
        mItemList.emplace_back(row);
    }
    // The template sits in the same list as its copies, so it is hidden to avoid showing an extra
    // row.
    tpl->gameObject()->SetActive(false);
}

void CharacterUpgradeMenu::HandleSafeChoice() {
    PressBack(BackButton.get(), [this] { GachaShopMenu::BackToMainMenu(this); });
}

void CharacterUpgradeMenu::Serialize(eng::Archive& ar) {
    BaseUIMenu::Serialize(ar);
    // The rows themselves are not serialized, as Awake creates them from the template.
    ar("ItemTemplate", ItemTemplate)("BackButton", BackButton);
}
