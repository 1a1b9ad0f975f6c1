// The fighter shop on the real start scene: its cards (one per fighter, by sort priority, the
// owned mark or the buy button of the price kind), a fighter bought there is pickable in the
// fighter choice, a pack bought through the store's confirmation is the player's after a
// restart, a pack the catalogue lacks is hidden with a log line, the tabs and the way back, and
// the fighter suggestions.
#include <map>

#include "ShopFixture.h"
#include "engine/sdk/StoreDialog.h"
#include "engine/sdk/StoreService.h"
#include "shop/ShopMenu.h"
#include "shop/SuggestCharacterPopup.h"

namespace {

// Takes the order from the sibling indices, which is the order on the page, not from the order in
// which Cards() lists them. The indices compare meaningfully because the cards share one row as
// parent.
std::vector<int> CardOrder(const ShopMenu& shop) {
    std::vector<const ShopCharacterItem*> cards;
    for (auto& c : shop.Cards()) cards.push_back(c.get());
    std::sort(cards.begin(), cards.end(), [](auto* a, auto* b) {
        return a->transform()->GetSiblingIndex() < b->transform()->GetSiblingIndex();
    });
    std::vector<int> ids;
    for (auto* c : cards) ids.push_back(c->Config()->id);
    return ids;
}

TEST_F(ShopTest, CardsFollowSortPriorityAndShowTheOwnedMarkOrTheButtonOfThePriceKind) {
    BootReturning();
    ASSERT_TRUE(Tap(GlobalInfo::UIMenuMain, "Tiles/ShopButton"));
    ASSERT_TRUE(WaitFor(GlobalInfo::UIMenuShop));
    auto* shop = Screen<ShopMenu>(GlobalInfo::UIMenuShop);
    ASSERT_NE(shop, nullptr);
    EXPECT_EQ(shop->CurrentTab(), eShopMenuType::Heroes);
    auto& records = ConfigDataManager::configFighter->records;
    // Checked before the order, so a missing or extra card stops the test here.
    ASSERT_EQ(shop->Cards().size(), records.size());
    std::vector<int> expected;
    for (auto& r : records) expected.push_back(r.id);
    // The sort is stable, so fighters of equal priority keep their table order, and the shop must
    // break such ties the same way.
    std::stable_sort(expected.begin(), expected.end(),
                     [](int a, int b) { return Record(a).SortPriority() < Record(b).SortPriority(); });
    EXPECT_EQ(CardOrder(*shop), expected);
    for (auto& card : shop->Cards()) {
        const ConfigFighterRecord& r = *card->Config();
        SCOPED_TRACE(r.name);
        bool owned = GameData::I()->IsUnlockedFighter(r.id);
        EXPECT_EQ(card->UnlockedObject->activeSelf(), owned);
        // The price kind is the index of the buy button. For a fighter not owned with price kind
        // 4, the button at index 4 is active and the rest are off; an owned fighter has all of
        // them off.
        for (size_t i = 0; i < card->BuyButton.size(); ++i)
            EXPECT_EQ(card->BuyButton[i]->gameObject()->activeSelf(),
                      !owned && i == static_cast<size_t>(r.price_type));
    }
    // Store cards name their single product by price (1, 2, 3 in the content).
    const std::map<int, std::string> single{{11, "0.99 USD"}, {12, "1.99 USD"}, {13, "2.99 USD"}};
    // Looks the fighter up by id, so cards missing from the map are passed over. Index 4 is the
    // label beside the store's buy button.
    for (auto& card : shop->Cards()) {
        auto it = single.find(card->Config()->id);
        if (it != single.end()) {
            EXPECT_EQ(card->PriceText[4]->text(), it->second);
        }
    }
    Back();
    EXPECT_TRUE(WaitFor(GlobalInfo::UIMenuMain)) << "Back leaves for the main menu";
}

TEST_F(ShopTest, AFighterBoughtWithGoldInTheShopIsPickableInTheFighterChoice) {
    BootReturning({0, 2}, [](GameData& gd) { gd.AddSoftCurrency(5000); });
    ASSERT_TRUE(Tap(GlobalInfo::UIMenuMain, "Tiles/ShopButton"));
    ASSERT_TRUE(WaitFor(GlobalInfo::UIMenuShop));
    // Read after the boot added its 5000, so whatever the profile held before cancels out and the
    // check below sees the price alone.
    int gold = GameData::I()->GetSoftCurrency();
    auto* shop = Screen<ShopMenu>(GlobalInfo::UIMenuShop);
    ASSERT_NE(shop, nullptr);
    // The card's own buy button (the card sits past the page's first screen).
    auto* card = shop->transform()
                     ->Find("Pages/TabContent_Heroes/Row/Fighter_5")
                     ->gameObject()
                     ->GetComponent<ShopCharacterItem>();
    // Active in the hierarchy is stricter than activeSelf: the page and the row above the button
    // must be active too, or invoking its click would prove little.
    ASSERT_TRUE(card->BuyButton[0]->gameObject()->activeInHierarchy());
    card->BuyButton[0]->onClick.Invoke();
    Frames(2);
    EXPECT_TRUE(GameData::I()->IsUnlockedFighter(5));
    EXPECT_EQ(GameData::I()->GetSoftCurrency(), gold - 5000);
    ASSERT_TRUE(WaitFor(GlobalInfo::UIPopupReward));
    // The reward popup lies over the shop and takes this first Back; the second one, after the
    // owned mark is checked, leaves the shop. Swapping the two steps would check a screen already
    // left.
    Back();
    EXPECT_TRUE(
        shop->transform()->Find("Pages/TabContent_Heroes/Row/Fighter_5/Owned")->gameObject()->activeSelf());
    Back();
    ASSERT_TRUE(WaitFor(GlobalInfo::UIMenuMain));

    auto* m = Open<ChooseFighterMenu>(GlobalInfo::UIMenuChooseFighter);
    ASSERT_NE(m, nullptr);
    m->OnAvatarClicked(5);
    EXPECT_TRUE(Shown(m->FightButton));
    ASSERT_TRUE(Tap(GlobalInfo::UIMenuChooseFighter, "P1/Action/FightButton"));
    EXPECT_EQ(m->SelectedIds()[0], 5);
    // The pick goes into slot 0 and the index moves on to 1, the next slot to fill.
    EXPECT_EQ(m->CurrentIndex(), 1) << "picked into the first slot";
}

TEST_F(ShopTest, APackBoughtThroughTheStoreIsThePlayersAfterARestart) {
    BootReturning();
    auto* shop = Open<ShopMenu>(GlobalInfo::UIMenuShop);
    ASSERT_NE(shop, nullptr);
    shop->Init({eShopMenuType::Packs, 0.f});
    EXPECT_EQ(shop->CurrentTab(), eShopMenuType::Packs);
    EXPECT_TRUE(shop->TabContent[3]->gameObject()->activeSelf());
    EXPECT_FALSE(shop->TabContent[0]->gameObject()->activeSelf());
    // Fighter 9 must be locked at first, or the unlock check after the purchase would pass without
    // one.
    ASSERT_FALSE(GameData::I()->IsUnlockedFighter(9));
    ASSERT_TRUE(Tap(GlobalInfo::UIMenuShop, "Pages/TabContent_Packs/Row/Warrior/PackButton"));
    eng::sdk::StoreDialog* dialog = eng::sdk::CurrentStoreDialog();
    ASSERT_TRUE(dialog && dialog->showing());
    ASSERT_TRUE(eng::input::ScriptedInput::TapPath("StoreDialog/Dialog/Card/Buttons/Buy"));
    Run(0.6f);
    EXPECT_TRUE(GameData::I()->IsUnlockedFighter(9));
    EXPECT_TRUE(GameData::I()->IsUnlockedFighter(10));

    // A fatal assertion inside Restart returns from that helper alone; this wrapper ends the test
    // as well. The shop is opened anew afterwards, because the pointer taken before the restart
    // belongs to the old screen.
    ASSERT_NO_FATAL_FAILURE(Restart());
    EXPECT_TRUE(GameData::I()->IsUnlockedFighter(9));
    EXPECT_TRUE(GameData::I()->IsUnlockedFighter(10));
    shop = Open<ShopMenu>(GlobalInfo::UIMenuShop);
    ASSERT_NE(shop, nullptr);
    shop->ShowTab(eShopMenuType::Packs);
    auto* warrior = shop->transform()
                        ->Find("Pages/TabContent_Packs/Row/Warrior")
                        ->gameObject()
                        ->GetComponent<IAPStoreItem>();
    // An owned pack swaps its price for the mark and its button goes dead, so it cannot be bought
    // a second time.
    EXPECT_EQ(warrior->PackPrice->text(), "OWNED");
    EXPECT_FALSE(warrior->PackButton->interactable);
}

TEST_F(ShopTest, PackPagesAddTheDurablePacksAndHideAPackTheCatalogueLacks) {
    BootReturning();
    auto* shop = Open<ShopMenu>(GlobalInfo::UIMenuShop);
    ASSERT_NE(shop, nullptr);
    shop->ShowTab(eShopMenuType::Packs);
    std::vector<std::string> names;
    for (auto& item : shop->PackItems()) names.push_back(item->PackName);
    // The authored packs, then the durable ones in the store's order.
    ASSERT_GE(names.size(), 2u);
    // The size check comes first because size() is unsigned: with a single name, size() - 2 would
    // wrap round to a huge index.
    EXPECT_EQ(names[names.size() - 2], "com.velmorin.universalpack");
    EXPECT_EQ(names.back(), "com.velmorin.starterpack");
    EXPECT_FALSE(shop->PackItem->gameObject()->activeSelf()) << "the template stays hidden";

    IAPStoreItem* item = shop->PackItems().front().get();
    ASSERT_TRUE(item->gameObject()->activeSelf());
    // Binds a visible item to an unknown name. It was active a line earlier, so the hiding must
    // come from this call, and the call logs once.
    item->SetPackName("com.velmorin.nosuchpack", shop);
    EXPECT_FALSE(item->gameObject()->activeSelf());
    EXPECT_EQ(Count("no catalogue entry for com.velmorin.nosuchpack"), 1);
}

TEST_F(ShopTest, SuggestionsShowUpToThreeCardsAndCloseWithTheBackKey) {
    BootReturning();
    auto& table = ConfigDataManager::configFighter;
    struct Case {
        std::vector<int> ids;
        size_t shown;
    } cases[] = {{{7, 9, 14, 15}, 3}, {{12}, 1}};
    for (auto& c : cases) {
        UIParams p;
        for (int id : c.ids) p.emplace_back(table->GetRecord(id));
        auto* popup =
            dynamic_cast<SuggestCharacterPopup*>(CanvasManager::Push(GlobalInfo::UIPopupSuggestCharacter, p));
        ASSERT_NE(popup, nullptr);
        Frames(1);
        // Walks all the card slots, not just the filled ones. Ids {7, 9, 14, 15} fill three slots
        // in the order given and 15 is dropped; {12} fills slot 0 and the others must be hidden.
        for (size_t i = 0; i < popup->PromoItem.size(); ++i) {
            ShopCharacterItem* card = popup->PromoItem[i].get();
            EXPECT_EQ(card->gameObject()->activeSelf(), i < c.shown);
            if (i < c.shown) {
                EXPECT_EQ(card->CharacterName->text(), table->GetRecord(c.ids[i])->name);
            }
        }
        // Closes the popup before the next case pushes the same one with other fighters.
        Back();
        EXPECT_EQ(Screen(GlobalInfo::UIPopupSuggestCharacter), nullptr);
    }
}

}  // namespace
