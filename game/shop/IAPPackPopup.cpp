// The durable pack offer.
#include "shop/IAPPackPopup.h"

#include "engine/assets/Archive.h"
#include "engine/assets/ComponentRegistry.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/render/SpriteCache.h"
#include "foundation/framework/ui/RefList.h"
#include "foundation/sound/AudioManager.h"
#include "services/GameIAP.h"
#include "shop/FighterUnlock.h"

// Shows one durable pack with its price and discount, lets the player page through the packs not
// yet owned, and starts the purchase. Init picks the pack from the parameters, Step moves to
// another, and both finish through UpdateUI, which redraws everything from mPackName.
// mCurrentPackId is the position in DurablePacks used for paging, while mPackName is what is shown
// and bought, so a change of pack must update both.
KORVANE_COMPONENT(IAPPackPopup);

namespace {
constexpr int kPacks = static_cast<int>(fighter_unlock::DurablePacks.size());
bool Owned(const std::string& id) {
    GameIAP* iap = GameIAPManager::I();
    // Without a store manager every pack counts as not owned and stays on offer.
    return iap && iap->IsPackOwned(id);
}
}  // namespace

void IAPPackPopup::Awake() {
    if (auto* b = ButtonBack.get()) b->onClick.Add([this] { OnBack(); }, this);
    if (auto* b = ButtonBuy.get()) b->onClick.Add([this] { OnBuy(); }, this);
    if (auto* b = NextPackButton.get()) b->onClick.Add([this] { Step(1); }, this);
    if (auto* b = PreviousPackButton.get()) b->onClick.Add([this] { Step(-1); }, this);
}

void IAPPackPopup::Init(const UIParams& p) {
    BaseUIMenu::Init(p);
    mPackName = uiparams::String(p, 0).value_or("");
    // An id outside DurablePacks leaves the index as it was, yet the popup still shows and buys
    // that id; paging then starts from the old index.
    for (int i = 0; i < kPacks; ++i)
        if (mPackName == fighter_unlock::DurablePacks[static_cast<size_t>(i)]) mCurrentPackId = i;
    int notOwned = 0;
    // Adds 1 for each pack not owned. The arrows need at least two such packs: with one of the two
    // owned the count is 1 and both arrows are hidden.
    for (const char* id : fighter_unlock::DurablePacks) notOwned += !Owned(id);
    UpdateUI();
    mNoCallback = uiparams::Action(p, 1);
    ref_list::Show(NextPackButton.get(), notOwned > 1);
    ref_list::Show(PreviousPackButton.get(), notOwned > 1);
}

void IAPPackPopup::Step(int direction) {
    // Limited to one full round, so the loop ends even if every pack is owned; the index is then
    // back where it started and mPackName is unchanged.
    for (int moves = 0; moves < kPacks; ++moves) {
        // Adding kPacks before the second % keeps the index from going negative. From 0 with
        // direction -1 and two packs: -1 % 2 is -1, plus 2 is 1, so it wraps to the last pack.
        mCurrentPackId = ((mCurrentPackId + direction) % kPacks + kPacks) % kPacks;
        std::string id = fighter_unlock::DurablePacks[static_cast<size_t>(mCurrentPackId)];
        if (!Owned(id)) {
            mPackName = id;
            break;
        }
    }
    UpdateUI();
}

void IAPPackPopup::UpdateUI() {
    GameIAP* iap = GameIAPManager::I();
    // With no entry the title and price are blanked, but the image keeps its previous sprite.
    const PackageInfo* pack = iap ? iap->FindCurrentPackage(mPackName) : nullptr;
    if (!pack) eng::log::Warning("[IAPPackPopup] no catalogue entry for ", mPackName);
    if (auto* t = TitleText.get()) t->SetText(pack ? pack->Title : "");
    if (auto* t = PriceText.get()) t->SetText(pack ? pack->DisplayPrice : "");
    if (auto* img = PackImage.get(); img && pack)
        if (eng::SpritePtr s = eng::LoadSprite(pack->Icon)) img->sprite = s;
    int percent = GameIAP::GetPackPercentOff(mPackName);
    // Set on every redraw, because paging can go from a discounted pack to one without a discount.
    if (eng::GameObject* h = PromotionHolder.get()) h->SetActive(percent > 0);
    if (auto* t = PromoPercentText.get(); t && percent > 0) t->SetText("-" + std::to_string(percent) + "%");
    float fake = iap ? iap->GetFakePrice(mPackName) : 0;
    if (auto* t = FakePromoPriceText.get()) {
        // Switches the text's parent, so whatever else sits under that holder disappears with the
        // price. A pack entry is required because the currency comes from it.
        if (eng::Transform* holder = t->transform()->parent())
            holder->gameObject()->SetActive(pack && fake > 0);
        if (pack && fake > 0) t->SetText(fighter_unlock::StruckPrice(fake, pack->Currency));
    }
}

void IAPPackPopup::OnBack() {
    AudioManager::I()->PlaySound(MenuSoundIndex::BACK);
    // Taken out before Pop, so the decline action runs after closing without reading this popup's
    // members.
    std::function<void()> cb = mNoCallback;
    Pop();
    if (cb) cb();
}

void IAPPackPopup::OnBuy() {
    AudioManager::I()->PlaySound(MenuSoundIndex::CLICK);
    IAPManager* iap = IAPManager::I();
    if (!iap) return;
    // The store may answer after the popup has closed, so the callback goes through a Ref that it
    // checks for null.
    eng::Ref<IAPPackPopup> self = this;
    iap->PurchaseItem(
        mPackName,
        [self](bool ok, const std::string&) {
            // A failed purchase leaves the offer open, so the player can try again.
            if (IAPPackPopup* p = self.get(); ok && p) p->Pop();
        },
        UIIdentifier);
}

void IAPPackPopup::HandleSafeChoice() {
    PressBack(ButtonBack.get(), [this] { OnBack(); });
}

void IAPPackPopup::Serialize(eng::Archive& ar) {
    BaseUIMenu::Serialize(ar);
    ar("TitleText", TitleText)("PackImage", PackImage)("ButtonBack", ButtonBack)("ButtonBuy", ButtonBuy)(
        "PriceText", PriceText)("PromotionHolder", PromotionHolder)("PromoPercentText", PromoPercentText)(
        "FakePromoPriceText", FakePromoPriceText)("NextPackButton", NextPackButton)("PreviousPackButton",
                                                                                    PreviousPackButton);
}
