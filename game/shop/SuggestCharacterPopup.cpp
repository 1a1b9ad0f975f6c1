// The fighter suggestions.
#include "shop/SuggestCharacterPopup.h"

#include <any>

#include "engine/assets/Archive.h"
#include "engine/assets/ComponentRegistry.h"
#include "engine/core/GameObject.h"
#include "foundation/data/ConfigRecords.h"
#include "foundation/sound/AudioManager.h"

// Fills the popup's cards from the fighter records passed as parameters. Init packs usable records
// into the first cards and hides the remaining ones, so a reopened popup shows no card from an
// earlier call.
KORVANE_COMPONENT(SuggestCharacterPopup);

void SuggestCharacterPopup::Awake() {
    if (auto* b = BackButton.get()) b->onClick.Add([this] { OnBack(); }, this);
}

void SuggestCharacterPopup::Init(const UIParams& p) {
    BaseUIMenu::Init(p);
    size_t shown = 0;
    for (size_t i = 0; i < p.size() && shown < PromoItem.size(); ++i) {
        const ConfigFighterRecord* r = nullptr;
        // any_cast needs the exact type, so const and non-const record pointers are tried
        // separately.
        if (auto* m = std::any_cast<ConfigFighterRecord*>(&p[i])) r = *m;
        if (auto* c = std::any_cast<const ConfigFighterRecord*>(&p[i])) r = *c;
        // The card index moves only when a record is placed: for a non-record, A and B, the cards
        // 0 and 1 get A and B, and card 2 is hidden.
        ShopCharacterItem* card = PromoItem[shown].get();
        if (!r || !card) continue;
        card->gameObject()->SetActive(true);
        card->SetData(r, this);
        ++shown;
    }
    for (size_t i = shown; i < PromoItem.size(); ++i)
        if (auto* card = PromoItem[i].get()) card->gameObject()->SetActive(false);
}

void SuggestCharacterPopup::OnBack() {
    AudioManager::I()->PlaySound(MenuSoundIndex::BACK);
    Pop();
}

void SuggestCharacterPopup::HandleSafeChoice() {
    PressBack(BackButton.get(), [this] { OnBack(); });
}

void SuggestCharacterPopup::Serialize(eng::Archive& ar) {
    BaseUIMenu::Serialize(ar);
    ar("PromoItem", PromoItem)("BackButton", BackButton);
}
