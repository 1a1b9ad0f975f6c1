// Chest shop and its chests.
#include "menus/GachaShopMenu.h"

#include "battle_screens/ResultHelpers.h"
#include "engine/assets/Archive.h"
#include "engine/assets/ComponentRegistry.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/ui/EnumField.h"
#include "foundation/config/GlobalInfo.h"
#include "foundation/framework/Utility.h"
#include "foundation/framework/ui/CanvasManager.h"
#include "foundation/progress/GameData.h"
#include "foundation/sound/AudioManager.h"
#include "menus/GachaChestItem.h"
#include "services/AdsManager.h"

// Handles the way out of the chest shop and the state of its chest cells. A chest wires its
// buttons and prices in Awake, then redraws on each enable from the free-chest count in GameData,
// which decides between the free button and the ad or buy controls. The common chest also listens
// for ad availability and runs a per-frame countdown while it has no free chest. The stored
// coroutine id is the record that this countdown runs; disabling the cell stops it and drops the
// listener.
KORVANE_COMPONENT(GachaShopMenu);
KORVANE_COMPONENT(GachaShopMenu_Chest);
KORVANE_COMPONENT(GachaShopMenu_Daily);
KORVANE_COMPONENT(GachaChestItem);

// ---- the shop ----

void GachaShopMenu::Awake() {
    if (auto* b = BackButton.get()) b->onClick.Add([this] { BackToMainMenu(this); }, this);
}

void GachaShopMenu::BackToMainMenu(BaseUIMenu* screen) {
    AudioManager::I()->PlaySound(MenuSoundIndex::BACK);
    // The main menu is pushed before the given screen is popped. Only the parameter is used, no
    // shop member, so another screen can pass itself in.
    CanvasManager::Push(GlobalInfo::UIMenuMain);
    screen->Pop();
}

void GachaShopMenu::HandleSafeChoice() {
    PressBack(BackButton.get(), [this] { BackToMainMenu(this); });
}

void GachaShopMenu::Serialize(eng::Archive& ar) {
    BaseUIMenu::Serialize(ar);
    ar("ChestButton", ChestButton)("DailyButton", DailyButton)("ChestArea", ChestArea)(
        "DailyArea", DailyArea)("BackButton", BackButton);
}

// ---- one chest ----

void GachaChestItem::Awake() {
    // Prices depend only on ChestRarity, so they are written once here. A rarity of value 2 gives
    // "20" and "200".
    int price = Price();
    if (auto* t = PriceText_1x.get()) t->SetText(std::to_string(price));
    if (auto* t = PriceText_10x.get()) t->SetText(std::to_string(price * 10));
    if (auto* b = FreeButton.get()) b->onClick.Add([this] { OpenFreeChest(); }, this);
    if (auto* b = AdsButton.get()) b->onClick.Add([] { eng::log::Info("TODO"); }, this);
    if (auto* b = BuyButton_1x.get()) b->onClick.Add([this] { BuyChests(1); }, this);
    if (auto* b = BuyButton_10x.get()) b->onClick.Add([this] { BuyChests(10); }, this);
}

int GachaChestItem::Price() const {
    int i = static_cast<int>(ChestRarity);
    // A rarity outside the table costs 0 instead of reading past the array, which has valid
    // indexes 0 to 3.
    return i >= 0 && i < static_cast<int>(ChestPrices.size()) ? ChestPrices[static_cast<size_t>(i)] : 0;
}

void GachaChestItem::OnEnable() {
    // OnDisable makes the same rarity test to undo this block, so ChestRarity must not change
    // while the cell is enabled.
    if (ChestRarity == CharacterRarity::Common) {
        AdsManager::EventOnRewardAdsChanged.Add(
            [this](bool) {
                // The event's own flag is ignored: the manager is asked again, and a missing
                // manager counts as no ad available.
                AdsManager* ads = result::Ads();
                result::SetUsable(AdsButton.get(), ads && ads->IsRewardAvailable());
            },
            this);
        if (GameData::I()->GetFreeChestAmount(ChestRarity) <= 0) StartCountdown();
    }
    // With no free chest this writes "x0 remain"; a running countdown replaces it with the time
    // left on its next frame.
    Refresh();
}

void GachaChestItem::OnDisable() {
    if (ChestRarity != CharacterRarity::Common) return;
    AdsManager::EventOnRewardAdsChanged.RemoveOwner(this);
    StopCountdown();
}

void GachaChestItem::Refresh() {
    int n = GameData::I()->GetFreeChestAmount(ChestRarity);
    if (auto* t = FreeRemainText.get()) t->SetText("x" + std::to_string(n) + " remain");
    result::Show(FreeButton.get(), n > 0);
    bool freeShown = n > 0;
    switch (ChestRarity) {
        // With n at 0 the common chest swaps its free button for the ad button, while the other
        // rarities swap it for the buy controls. A Rare chest with 2 free ones shows FreeButton
        // and hides BuyObject.
        case CharacterRarity::Common:
            result::Show(AdsButton.get(), !freeShown);
            if (auto* g = BuyObject.get()) g->SetActive(false);
            break;
        case CharacterRarity::Rare:
        case CharacterRarity::Epic:
        case CharacterRarity::Legendary:
            result::Show(AdsButton.get(), false);
            if (auto* g = BuyObject.get()) g->SetActive(!freeShown);
            break;
        default:
            // By this point the count text and free button are already updated; the ad and buy
            // controls keep their former state.
            eng::log::Error("Unknow rarity");
    }
}

void GachaChestItem::OpenFreeChest() {
    GameData* game = GameData::I();
    game->UseFreeChest(ChestRarity);
    // Redrawing comes before the countdown starts, so that the time left is written over "x0
    // remain" and not the other way round.
    Refresh();
    if (ChestRarity == CharacterRarity::Common && game->GetFreeChestAmount(ChestRarity) <= 0)
        StartCountdown();
}

void GachaChestItem::BuyChests(int count) {
    int cost = Price() * count;
    GameData* game = GameData::I();
    // A balance equal to the cost is enough. Ten chests at price 40 need 400 diamonds; with 399
    // the balance stays untouched.
    if (game->GetHardCurrency() >= cost) game->UseHardCurrency(cost);
}

void GachaChestItem::StartCountdown() {
    // A routine that ends before its first wait would leave a stale id behind.
    if (mFreeCountdownThread != 0 || GameData::I()->NextChestTime() <= Utility::GetCurrentTime()) return;
    mFreeCountdownThread = StartCoroutine(CRFreeCountdown());
}

void GachaChestItem::StopCountdown() {
    // The id has to go back to 0 along with the stop, because StartCountdown refuses to start
    // while it is non-zero.
    if (mFreeCountdownThread != 0) StopCoroutine(mFreeCountdownThread);
    mFreeCountdownThread = 0;
}

eng::Routine GachaChestItem::CRFreeCountdown() {
    GameData* game = GameData::I();
    // The due time is read again on each pass, so a change to it in GameData takes effect on the
    // next frame.
    while (game->NextChestTime() > Utility::GetCurrentTime()) {
        float left = static_cast<float>(game->NextChestTime().SecondsSince(Utility::GetCurrentTime()));
        if (auto* t = FreeRemainText.get()) t->SetText("Next free " + Utility::TimeFormat(left));
        co_await eng::NextFrame();
    }
    // A routine that runs out by itself does not pass through StopCountdown, so it clears its own
    // id. Refresh then puts the current count back in place of the time.
    mFreeCountdownThread = 0;
    Refresh();
}

void GachaChestItem::Serialize(eng::Archive& ar) {
    eng::ui::EnumField(ar, "ChestRarity", ChestRarity, {"Common", "Rare", "Epic", "Legendary"});
    ar("FreeButton", FreeButton)("FreeRemainText", FreeRemainText)("AdsButton", AdsButton)(
        "BuyObject", BuyObject)("BuyButton_1x", BuyButton_1x)("PriceText_1x", PriceText_1x)(
        "BuyButton_10x", BuyButton_10x)("PriceText_10x", PriceText_10x);
}
