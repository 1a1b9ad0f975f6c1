// The shop's fighter card.
#include "shop/ShopCharacterItem.h"

#include "engine/assets/Archive.h"
#include "engine/assets/ComponentRegistry.h"
#include "engine/core/GameObject.h"
#include "foundation/config/GlobalInfo.h"
#include "foundation/data/ConfigDataManager.h"
#include "foundation/framework/ui/CanvasManager.h"
#include "foundation/framework/ui/RefList.h"
#include "foundation/progress/GameData.h"
#include "foundation/sound/AudioManager.h"
#include "menus/ChooseFighterMenu.h"
#include "menus/MenuPortraits.h"
#include "services/IAPManager.h"
#include "shop/FighterUnlock.h"

// Shows one fighter record as a card and sells it by its price type. SetData stores the record and
// draws everything; after that UpdateUnlocked picks the visible button and UpdateProgress writes
// its label. OnBuyClicked branches on the price type, and results return to those two methods
// directly, through a callback or through GameData's events. The card keeps a plain pointer to the
// record, so the record must outlive it; until SetData the pointer is null and the methods do
// nothing.
KORVANE_COMPONENT(ShopCharacterItem);

namespace {
using ref_list::At;
using ref_list::Show;
// The text shows the value itself, while the bar's fill is worked out from the table's minimum and
// spread. Either may be missing.
void Stat(eng::ui::Text* text, eng::ui::Image* bar, int v, int min, int delta) {
    if (text) text->SetText(std::to_string(v));
    if (bar) bar->fillAmount = ChooseFighterMenu::StatFill(v, min, delta);
}
}  // namespace

std::string ShopCharacterItem::GetSinglePackName(int unlockPrice) {
    return fighter_unlock::SinglePackName(unlockPrice);
}

void ShopCharacterItem::Awake() {
    for (auto& b : BuyButton)
        if (b) {
            b->onClick.Add([this] { OnBuyClicked(); }, this);
            // No button shows until UpdateUnlocked knows the price type.
            b->gameObject()->SetActive(false);
        }
}

std::string ShopCharacterItem::Location() const {
    BaseUIMenu* parent = mParentMenu.get();
    return parent ? parent->UIIdentifier : "";
}

void ShopCharacterItem::SetData(const ConfigFighterRecord* record, BaseUIMenu* parent) {
    mConfig = record;
    mParentMenu = parent;
    if (!record) return;
    if (auto* t = CharacterName.get()) t->SetText(record->name);
    menu_portraits::Show(CharacterImage.get(), record->id, AvatarScale, true);
    UpdateUnlocked();
    UpdateProgress();
    Stat(HpText.get(), HpBar.get(), record->ConfigHp(), ConfigFighter::MinHp(), ConfigFighter::DeltaHp());
    Stat(DmgText.get(), DmgBar.get(), record->ConfigDmg(), ConfigFighter::MinDmg(),
         ConfigFighter::DeltaDmg());
    Stat(KiText.get(), KiBar.get(), record->ConfigKi(), ConfigFighter::MinKi(), ConfigFighter::DeltaKi());
    // A card that is not active subscribes later, in OnEnable.
    if (gameObject()->activeInHierarchy()) Listen();
}

void ShopCharacterItem::UpdateUnlocked() {
    if (!mConfig) return;
    bool unlocked = GameData::I()->IsUnlockedFighter(mConfig->id);
    if (eng::GameObject* o = UnlockedObject.get()) o->SetActive(unlocked);
    int t = static_cast<int>(mConfig->price_type);
    // The price type's number is the index, so BuyButton and PriceText must follow the order of
    // CurrencyType. An owned fighter shows no button at all.
    for (int i = 0; i < static_cast<int>(BuyButton.size()); ++i) Show(At(BuyButton, i), !unlocked && i == t);
}

void ShopCharacterItem::UpdateProgress() {
    if (!mConfig || GameData::I()->IsUnlockedFighter(mConfig->id)) return;
    const ConfigFighterRecord& r = *mConfig;
    // Only a real-money price comes from the store; for the other types PriceLabel gets an empty
    // string.
    std::string store = r.price_type == CurrencyType::REAL_MONEY
                            ? fighter_unlock::DisplayPrice(GetSinglePackName(r.unlock_price))
                            : "";
    std::string label = fighter_unlock::PriceLabel(r, store);
    int t = static_cast<int>(r.price_type);
    if (auto* text = At(PriceText, t)) text->SetText(label);
    if (auto* b = At(BuyButton, t)) {
        b->interactable = true;
        if (auto* img = b->GetComponent<eng::ui::Image>()) img->grey = false;
    }
}

void ShopCharacterItem::Listen() {
    // SetData and OnEnable can both get here during one showing; the flag stops the handlers from
    // being added twice.
    if (mHasCallbackAttached || !mConfig) return;
    // The other price types change through this card's own taps, so only a locked CASINO card
    // listens.
    if (mConfig->price_type != CurrencyType::CASINO || GameData::I()->IsUnlockedFighter(mConfig->id)) return;
    // Spins on the wheel opened from this card move its progress.
    GameData::EventOnCharacterUnlocked.Add([this] { UpdateUnlocked(); }, this);
    GameData::EventOnCasinoSpineUpdated.Add([this] { UpdateProgress(); }, this);
    mHasCallbackAttached = true;
}

void ShopCharacterItem::OnEnable() {
    mHasCallbackAttached = false;
    if (!mConfig) return;
    UpdateUnlocked();
    UpdateProgress();
    Listen();
}

void ShopCharacterItem::OnDisable() {
    // The events are static and their handlers capture this card, so they must go before it can be
    // destroyed.
    GameData::EventOnCharacterUnlocked.RemoveOwner(this);
    GameData::EventOnCasinoSpineUpdated.RemoveOwner(this);
    mHasCallbackAttached = false;
}

void ShopCharacterItem::OnBuyClicked() {
    // A second tap after the fighter was unlocked stops here and cannot pay again.
    if (!mConfig || GameData::I()->IsUnlockedFighter(mConfig->id)) return;
    AudioManager::I()->PlaySound(MenuSoundIndex::CLICK);
    const ConfigFighterRecord& r = *mConfig;
    // The video and store callbacks may come after the card is gone, so they go through this Ref
    // and test it.
    eng::Ref<ShopCharacterItem> self = this;
    switch (r.price_type) {
        case CurrencyType::GOLD:
        case CurrencyType::DIAMOND:
            if (fighter_unlock::BuyWithCurrency(r, Location())) UpdateUnlocked();
            break;
        case CurrencyType::ADS:
            fighter_unlock::WatchAdForUnlock(r.id, "Shop_Heroes", Location(), [self](bool) {
                if (ShopCharacterItem* c = self.get()) {
                    // One view need not unlock the fighter: the first call covers an unlock, the
                    // second a view that only moved the count.
                    c->UpdateUnlocked();
                    c->UpdateProgress();
                }
            });
            break;
        case CurrencyType::REAL_MONEY:
            // The pack name comes from the price alone, so two fighters with equal prices share
            // one pack. The id is therefore stored before the purchase starts.
            GameData::I()->SetLastBuySingleFighter(r.id);
            if (IAPManager* iap = IAPManager::I())
                iap->PurchaseItem(
                    GetSinglePackName(r.unlock_price),
                    [self, id = r.id](bool ok, const std::string&) {
                        // Uses the copied id, so the unlock is shown even when the card no longer
                        // exists.
                        if (ok) fighter_unlock::ShowUnlocked(id);
                        if (ShopCharacterItem* c = self.get()) c->UpdateUnlocked();
                    },
                    Location());
            break;
        case CurrencyType::CASINO:
            // Nothing is bought here; the handlers from Listen bring the wheel's results back to
            // the card.
            CanvasManager::Push(GlobalInfo::UIMenuCasino);
            break;
        case CurrencyType::WIN:
            // A WIN fighter is not for sale, so the tap only makes its sound.
            break;
    }
}

void ShopCharacterItem::Serialize(eng::Archive& ar) {
    BaseUIComp::Serialize(ar);
    ar("BackgroundImage", BackgroundImage)("BuyButton", BuyButton)("PriceText", PriceText)(
        "CharacterName", CharacterName)("CharacterImage", CharacterImage)("UnlockedObject", UnlockedObject)(
        "HpText", HpText)("DmgText", DmgText)("KiText", KiText)("HpBar", HpBar)("DmgBar", DmgBar)("KiBar",
                                                                                                  KiBar);
}
