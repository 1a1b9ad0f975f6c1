// The store on the real start scene: the free money items (ready, the cooldown counting down,
// the timer kept over a restart), the video items (granted once per watched video, the first
// one tripled, the diamond one retiring the main menu's diamond offer), the small stores, the
// pack store, the permanent extra offers and the first-purchase advert, and a player's way from
// the main menu to a free gift and the top bar's store.
#include "ShopFixture.h"
#include "engine/input/Input.h"
#include "engine/sdk/StoreDialog.h"
#include "engine/sdk/StoreService.h"
#include "menus/PromoBonusStatus.h"
#include "services/GameIAP.h"
#include "shop/FirstPurchasePopup.h"
#include "shop/IAPPackPopup.h"
#include "shop/IAPStoreAdsItem.h"
#include "shop/IAPStoreFreeItem.h"
#include "shop/IAPStoreMenu.h"
#include "shop/MiniIAPPopup.h"
#include "shop/ShopMenu.h"
#include "shop/SpecialPackPopup.h"

namespace {

// Finds a component by screen and path. The result is null when the screen is not shown, the path
// does not exist or the object lacks a T, so callers assert on it before use. The pointer belongs
// to the screen and must be looked up again after a restart.
template <class T>
T* Item(const std::string& screen, const std::string& path) {
    BaseUIMenu* s = CanvasManager::IsSpecificUIShown(screen);
    eng::Transform* t = s ? s->transform()->Find(path) : nullptr;
    return t ? t->gameObject()->GetComponent<T>() : nullptr;
}

// Confirms the offline store's purchase dialog and lets the purchase land.
::testing::AssertionResult ConfirmPurchase() {
    // Taps Buy and returns at once. The purchase arrives some frames later, so callers run the
    // game on, here with Run(0.6f), before they check what was bought.
    eng::sdk::StoreDialog* dialog = eng::sdk::CurrentStoreDialog();
    // A dialog object may exist without being on screen, so both are tested.
    if (!dialog || !dialog->showing()) return ::testing::AssertionFailure() << "no store dialog";
    if (!eng::input::ScriptedInput::TapPath("StoreDialog/Dialog/Card/Buttons/Buy"))
        return ::testing::AssertionFailure() << "no Buy on the store dialog";
    return ::testing::AssertionSuccess();
}

// One row per currency, so that the free item test runs the same steps on gold and on diamonds.
struct Money {
    const char* name;
    const char* popup;
    const char* row;  // the popup's item row and the item's name prefix
    // A plain function pointer, which the lambdas below convert to because they capture nothing.
    // They ask GameData::I() at each call, so they read the current player even after a restart.
    int (*balance)();
    int freeAmount;
    eng::DateTime (*nextFree)();
    // Starts the cooldown at the given length from now: 90 leaves a minute and a half, 0 makes the
    // gift ready at once.
    void (*setNextFree)(int seconds);
};
// The row text is completed by a suffix: "Panel/Row/Gold" plus "_Free" gives the path of the free
// gold item.
const Money kMoney[] = {
    {"gold", GlobalInfo::UIPopupGoldIAP, "Panel/Row/Gold", [] { return GameData::I()->GetSoftCurrency(); },
     20, [] { return GameData::I()->NextFreeGoldTime(); }, [](int s) { GameData::I()->UseFreeGold(s); }},
    {"diamonds", GlobalInfo::UIPopupDiamondIAP, "Panel/Row/Diamond",
     [] { return GameData::I()->GetHardCurrency(); }, 5, [] { return GameData::I()->NextFreeDiamondTime(); },
     [](int s) { GameData::I()->UseFreeDiamond(s); }},
};

// Runs the whole life of the gift for both currencies: ready, claimed, refused, restored after a
// restart, counted down and ready again.
TEST_F(ShopTest, TheFreeItemIsClaimedOncePerCooldownAndItsTimerOutlivesARestart) {
    for (const Money& m : kMoney) {
        SCOPED_TRACE(m.name);
        BootReturning();
        ASSERT_NE(CanvasManager::Push(m.popup), nullptr);
        ASSERT_TRUE(WaitFor(m.popup));
        const std::string path = std::string(m.row) + "_Free";
        auto* item = Item<IAPStoreFreeItem>(m.popup, path);
        ASSERT_NE(item, nullptr);
        EXPECT_EQ(item->RewardAmount->text(), "x" + std::to_string(m.freeAmount));
        EXPECT_EQ(item->ButtonText->text(), "CLAIM");
        EXPECT_FALSE(Shown(item->ClockImage));
        int before = m.balance();
        ASSERT_TRUE(Tap(m.popup, path + "/PackButton"));
        EXPECT_EQ(m.balance(), before + m.freeAmount);
        // A claim starts a cooldown of ten hours, and the text has changed by the time the tap
        // returns.
        EXPECT_EQ(item->ButtonText->text(), "10:00:00");
        EXPECT_TRUE(Shown(item->ClockImage));
        EXPECT_FALSE(item->PackButton->interactable);
        // Calls the claim directly, past the disabled button, so the item itself has to refuse
        // while the cooldown runs.
        item->OnClaim();
        EXPECT_EQ(m.balance(), before + m.freeAmount) << "nothing more before the cooldown ends";

        // The saved timer comes back with the player.
        eng::DateTime next = m.nextFree();
        // The time was copied just before, so the comparison after the restart is exact and does
        // not depend on the clock.
        ASSERT_NO_FATAL_FAILURE(Restart());
        EXPECT_EQ(m.nextFree(), next);
        ASSERT_NE(CanvasManager::Push(m.popup), nullptr);
        ASSERT_TRUE(WaitFor(m.popup));
        // The restart replaced the screens, so the item is fetched again from the newly pushed
        // popup.
        item = Item<IAPStoreFreeItem>(m.popup, path);
        ASSERT_NE(item, nullptr);
        EXPECT_FALSE(item->IsReady());
        // The clock may pass one second between the claim and this look, so the text may be a
        // second down. A timer started afresh by the restart would also read 10:00:00; the
        // comparison of the saved times rules that out.
        EXPECT_TRUE(item->ButtonText->text() == "10:00:00" || item->ButtonText->text() == "09:59:59")
            << item->ButtonText->text();

        // The countdown follows the saved time every frame, and the gift returns when it runs out.
        m.setNextFree(90);
        // One frame is enough for the label to follow a changed time: 90 seconds read as 00:01:30.
        Frames(1);
        EXPECT_EQ(item->ButtonText->text(), "00:01:30");
        m.setNextFree(0);
        Frames(1);
        EXPECT_EQ(item->ButtonText->text(), "CLAIM");
        EXPECT_TRUE(item->PackButton->interactable);
        EXPECT_FALSE(Shown(item->ClockImage));
        Back();
        EXPECT_EQ(Screen(m.popup), nullptr) << "the back key closes the small store";
        // Gives the second currency a fixture like that of a new test. The framework calls SetUp
        // before the body and TearDown after it, so the loop must end on SetUp to keep the pairs
        // balanced.
        TearDown();
        SetUp();
    }
}

// Follows two videos for each currency. The first pays the amount plus a bonus of twice the
// amount, the second the amount alone.
TEST_F(ShopTest, AVideoItemGrantsOncePerWatchedVideoTheFirstOneTripled) {
    struct Case {
        const char* name;
        const char* popup;
        const char* path;
        int (*balance)();
        int amount;
    } cases[] = {
        {"gold", GlobalInfo::UIPopupGoldIAP, "Panel/Row/Gold_Video",
         [] { return GameData::I()->GetSoftCurrency(); }, 50},
        {"diamonds", GlobalInfo::UIPopupDiamondIAP, "Panel/Row/Diamond_Video",
         [] { return GameData::I()->GetHardCurrency(); }, IAPStoreAdsItem::AdsDiamondReward},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        BootWithVideos();
        // This status is reached through static calls and not through the player's data, so it is
        // cleared before the popup opens. Otherwise a diamond offer retired earlier could decide
        // the check further down.
        PromoBonusStatus::ResetForTests();
        ASSERT_NE(CanvasManager::Push(c.popup), nullptr);
        ASSERT_TRUE(WaitFor(c.popup));
        auto* item = Item<IAPStoreAdsItem>(c.popup, c.path);
        ASSERT_NE(item, nullptr);
        EXPECT_EQ(item->ParentLocation, c.popup);
        EXPECT_EQ(item->ButtonText->text(), "WATCH VIDEO");
        EXPECT_EQ(item->RewardAmount->text(), "x" + std::to_string(c.amount));
        EXPECT_TRUE(Shown(item->FirstTimeBonus_Amount));
        // The badge names the extra, not the total: for gold the item shows x50 and the badge
        // +100, which makes 150 for the first video.
        EXPECT_EQ(item->FirstTimeBonus_Amount->text(), "+" + std::to_string(2 * c.amount));

        // Two taps while the video plays start one video and grant once.
        int before = c.balance();
        ASSERT_TRUE(Tap(c.popup, std::string(c.path) + "/PackButton"));
        item->BuyPack();
        EXPECT_EQ(c.balance(), before) << "nothing before the video ends";
        FinishVideo();
        // Three times the amount, given once: gold rises by 150. A second grant from the extra
        // BuyPack call would show here as a larger sum.
        EXPECT_EQ(c.balance(), before + 3 * c.amount);
        // The count under this key tells a first video from a later one. It reads 1 after the
        // first grant, and the badge goes with it.
        EXPECT_EQ(GameData::I()->GetPurchaseTime(IAPStoreAdsItem::FirstTimeKey(item->AdsRewardType)), 1);
        EXPECT_FALSE(Shown(item->FirstTimeBonus_Amount)) << "the first-time badge goes";
        ASSERT_TRUE(WaitFor(GlobalInfo::UIPopupReward));
        Back();
        ASSERT_TRUE(WaitFor(c.popup));
        // Both outcomes are tested by one line: after the gold video the status must still be
        // true, after the diamond video false.
        EXPECT_EQ(PromoBonusStatus::Get(ePromoBonusType::AdsDiamond),
                  item->AdsRewardType != RewardType::DIAMOND)
            << "only the diamond video retires the main menu's diamond offer";

        ASSERT_TRUE(Tap(c.popup, std::string(c.path) + "/PackButton"));
        FinishVideo();
        // Measured from the balance before the first video: three amounts then and one now, so
        // gold stands 200 higher.
        EXPECT_EQ(c.balance(), before + 4 * c.amount) << "later videos give the plain amount";
        TearDown();
        SetUp();
    }
    // The keys are written out because purchases are counted under them. Under a changed key the
    // count would start at 0 again, and the tripled first video with it.
    EXPECT_EQ(IAPStoreAdsItem::FirstTimeKey(RewardType::GOLD), "AdsItemPack_GOLD");
    EXPECT_EQ(IAPStoreAdsItem::FirstTimeKey(RewardType::DIAMOND), "AdsItemPack_DIAMOND");
}

// The counterpart of the test above: the plain boot has no video to play, so the tap ends in a
// message.
TEST_F(ShopTest, WithoutAVideoTheItemSaysSoAndGrantsNothing) {
    BootReturning();
    ASSERT_NE(CanvasManager::Push(GlobalInfo::UIPopupGoldIAP), nullptr);
    ASSERT_TRUE(WaitFor(GlobalInfo::UIPopupGoldIAP));
    int gold = GameData::I()->GetSoftCurrency();
    ASSERT_TRUE(Tap(GlobalInfo::UIPopupGoldIAP, "Panel/Row/Gold_Video/PackButton"));
    EXPECT_EQ(FrontId(), GlobalInfo::UIPopupMessage);
    // Lets time pass before the balance is read, so that a late grant would be caught too.
    Run(1);
    EXPECT_EQ(GameData::I()->GetSoftCurrency(), gold);
    // The count stays at 0, so the failed attempt does not use up the first-time bonus.
    EXPECT_EQ(GameData::I()->GetPurchaseTime("AdsItemPack_GOLD"), 0);
}

TEST_F(ShopTest, APackBoughtInTheSmallStoreLosesItsFirstTimeBadge) {
    BootReturning();
    int gold = GameData::I()->GetSoftCurrency();
    // A spend the balance cannot cover opens the gold store.
    EXPECT_FALSE(GameData::I()->UseSoftCurrency(gold + 1));
    ASSERT_TRUE(WaitFor(GlobalInfo::UIPopupGoldIAP));
    auto* popup = Screen<MiniIAPPopup>(GlobalInfo::UIPopupGoldIAP);
    ASSERT_NE(popup, nullptr);
    EXPECT_EQ(popup->PackItems().size(), 3u);
    EXPECT_EQ(popup->AdsItems().size(), 1u);
    auto* pouch = Item<IAPStoreItem>(GlobalInfo::UIPopupGoldIAP, "Panel/Row/Gold_1");
    EXPECT_EQ(pouch->RewardAmount->text(), "x1000");
    // The badge adds to the amount beside it: x1000 and +2000 make the 3000 gold checked after the
    // purchase.
    EXPECT_EQ(pouch->FirstTimeBonus_Amount->text(), "+2000");
    ASSERT_TRUE(Tap(GlobalInfo::UIPopupGoldIAP, "Panel/Row/Gold_1/PackButton"));
    ASSERT_TRUE(ConfirmPurchase());
    Run(0.6f);
    EXPECT_EQ(GameData::I()->GetSoftCurrency(), gold + 3000) << "the first pouch triples";
    EXPECT_FALSE(Shown(pouch->FirstTimeBonus_Amount)) << "the open popup follows the purchase";
    // Gold keeps its price after a purchase, unlike a pack bought for good, whose label turns to
    // OWNED.
    EXPECT_EQ(pouch->PackPrice->text(), "0.99 USD") << "gold can be bought again";
}

TEST_F(ShopTest, ThePackStoreListsTheDurablePacksAndLeadsBackToTheShop) {
    BootReturning();
    auto* store = dynamic_cast<IAPStoreMenu*>(CanvasManager::Push(GlobalInfo::UIMenuIAPStore));
    ASSERT_NE(store, nullptr);
    ASSERT_TRUE(WaitFor(GlobalInfo::UIMenuIAPStore));
    std::vector<std::string> names;
    for (auto& i : store->PackItems()) names.push_back(i->PackName);
    // Compares the whole list, so an extra pack, a missing one or a changed order fails.
    EXPECT_EQ(names, (std::vector<std::string>{"com.velmorin.removeads", "com.velmorin.boosterpack",
                                               "com.velmorin.universalpack", "com.velmorin.starterpack"}));
    EXPECT_FALSE(store->DurableItemPrefab->gameObject()->activeSelf()) << "the template never shows";
    ASSERT_EQ(store->AdsItems().size(), 2u);
    // Video items carry the id of the screen they stand in, here the menu's and not that of a
    // small store.
    for (auto& a : store->AdsItems()) EXPECT_EQ(a->ParentLocation, GlobalInfo::UIMenuIAPStore);
    // The shop was not opened before in this test, so Back has to open it and cannot merely
    // uncover it.
    Back();
    EXPECT_TRUE(WaitFor(GlobalInfo::UIMenuShop)) << "back leads to the shop";
    EXPECT_EQ(Screen(GlobalInfo::UIMenuIAPStore), nullptr);
}

// Shows each offer without buying, then buys one, then passes a type outside the table.
TEST_F(ShopTest, TheSpecialPackOfferShowsItsTypeAndClosesOnceBought) {
    struct Case {
        SpecialPackPopup::eSpecialPackType type;
        const char* title;
        const char* price;
    } cases[] = {{SpecialPackPopup::eSpecialPackType::RemoveAds, "REMOVE ADS", "2.99 USD"},
                 {SpecialPackPopup::eSpecialPackType::x2Gold, "X2 GOLD", "3.99 USD"},
                 {SpecialPackPopup::eSpecialPackType::x2Diamond, "X2 DIAMOND", "4.99 USD"}};
    // One boot serves all three cases because the loop buys nothing; each case closes its popup
    // before the next one opens.
    BootReturning();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.title);
        auto* p =
            dynamic_cast<SpecialPackPopup*>(CanvasManager::Push(GlobalInfo::UIPopupSpecialPack, {c.type}));
        ASSERT_NE(p, nullptr);
        ASSERT_TRUE(WaitFor(GlobalInfo::UIPopupSpecialPack));
        // The type's number is the index into both the offer texts and the images, so the enum and
        // those two lists must keep the same order.
        int t = static_cast<int>(c.type);
        EXPECT_EQ(p->PromoTitle->text(), c.title);
        EXPECT_EQ(p->PromoText->text(), SpecialPackPopup::Offers[static_cast<size_t>(t)].text);
        EXPECT_EQ(p->PriceText->text(), c.price);
        // One image of the three is on. For x2Gold, number 1, images 0 and 2 must be off.
        for (int i = 0; i < 3; ++i) EXPECT_EQ(p->PromoImage[static_cast<size_t>(i)]->activeSelf(), i == t);
        Back();
        EXPECT_EQ(Screen(GlobalInfo::UIPopupSpecialPack), nullptr);
    }

    // Bought through the main menu's double-gold offer: the popup closes and gold doubles.
    auto* p = dynamic_cast<SpecialPackPopup*>(
        CanvasManager::Push(GlobalInfo::UIPopupSpecialPack, {SpecialPackPopup::eSpecialPackType::x2Gold}));
    ASSERT_TRUE(WaitFor(GlobalInfo::UIPopupSpecialPack));
    ASSERT_TRUE(Tap(GlobalInfo::UIPopupSpecialPack, "Panel/BuyButton"));
    // Compared with the pointer from the push: it is still the same popup, neither closed nor
    // opened again while the store asks.
    EXPECT_EQ(Screen(GlobalInfo::UIPopupSpecialPack), p) << "open until the purchase lands";
    ASSERT_TRUE(ConfirmPurchase());
    // The purchase lands during these frames, and the popup closes in answer to it without a Back.
    Run(0.6f);
    EXPECT_TRUE(GameIAPManager::I()->IsDoubleGold());
    EXPECT_EQ(Screen(GlobalInfo::UIPopupSpecialPack), nullptr);

    // A type it does not know closes it again, with a log line.
    CanvasManager::Push(GlobalInfo::UIPopupSpecialPack, {7});
    // The popup closes within a frame of the push, so its pointer is not kept. The 7 lies outside
    // the three known types, 0 to 2.
    Frames(1);
    EXPECT_EQ(Screen(GlobalInfo::UIPopupSpecialPack), nullptr);
    EXPECT_EQ(Count("[SpecialPackPopup] unknown pack type 7"), 1);
}

TEST_F(ShopTest, TheFirstPurchaseAdvertOffersAPackNotOwnedElseTheShopsPackPage) {
    struct Case {
        const char* name;
        bool starterOwned, universalOwned;
        const char* offered;  // null: the shop's pack page
    } cases[] = {{"starter owned", true, false, "com.velmorin.universalpack"},
                 {"both owned", true, true, nullptr}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        BootReturning();
        if (c.starterOwned) {
            // The starter pack counts as owned once its contents are: fighter 11 and the removal
            // of adverts.
            GameData::I()->UnlockFighter(11, FighterUnlockReason::IAP_PACK, "test");
            AdsManager::I()->PurchaseRemoveAds();
        }
        // The loop runs over a copy of the list, so it stays valid even if an unlock were to
        // change the original.
        if (c.universalOwned)
            for (int id : std::vector<int>(ConfigDataManager::availableFighters))
                GameData::I()->UnlockFighter(id, FighterUnlockReason::IAP_PACK, "test");
        // Works out the owned packs anew from the fighters and the advert state set above. It must
        // come after them and before the shop opens, or the advert could still offer the starter
        // pack.
        GameIAPManager::I()->UpdateOwnedPack();
        // Reached as a player does: the shop's first-purchase item.
        auto* shop = Open<ShopMenu>(GlobalInfo::UIMenuShop);
        ASSERT_NE(shop, nullptr);
        shop->ShowTab(eShopMenuType::Packs);
        Frames(2);
        auto* first = shop->transform()->Find("Pages/TabContent_Packs/Row/FirstPurchase");
        // The item stays on the page even when both packs are owned, since it still leads
        // somewhere.
        ASSERT_TRUE(first && first->gameObject()->activeSelf());
        // The label is a call to go on and not a price, because this item opens the advert instead
        // of the store dialog.
        EXPECT_EQ(first->gameObject()->GetComponent<IAPStoreItem>()->PackPrice->text(), "GO");
        ASSERT_TRUE(Tap(GlobalInfo::UIMenuShop, "Pages/TabContent_Packs/Row/FirstPurchase/PackButton"));
        ASSERT_TRUE(WaitFor(GlobalInfo::UIPopupFirstPurchase));
        auto* ad = Screen<FirstPurchasePopup>(GlobalInfo::UIPopupFirstPurchase);
        EXPECT_EQ(ad->BonusAmountText->text(), "+100");
        EXPECT_EQ(ad->DescriptionText->text(), FirstPurchasePopup::kDescription);
        // The left side is false both when there is no dialog and when there is one that is not
        // showing.
        EXPECT_EQ(eng::sdk::CurrentStoreDialog() && eng::sdk::CurrentStoreDialog()->showing(), false)
            << "the advert buys nothing itself";
        ASSERT_TRUE(Tap(GlobalInfo::UIPopupFirstPurchase, "Panel/ButtonBuy"));
        // The advert has closed itself before the next screen is awaited.
        EXPECT_EQ(Screen(GlobalInfo::UIPopupFirstPurchase), nullptr);
        if (c.offered) {
            ASSERT_TRUE(WaitFor(GlobalInfo::UIPopupIAPPack));
            EXPECT_EQ(Screen<IAPPackPopup>(GlobalInfo::UIPopupIAPPack)->PackName(), c.offered);
        } else {
            ASSERT_TRUE(WaitFor(GlobalInfo::UIMenuShop));
            // The tab is checked as well as the screen, because the shop can also open on its
            // heroes page.
            EXPECT_EQ(Screen<ShopMenu>(GlobalInfo::UIMenuShop)->CurrentTab(), eShopMenuType::Packs);
            Back();
            EXPECT_TRUE(WaitFor(GlobalInfo::UIMenuMain)) << "the shop's way back is the main menu";
        }
        TearDown();
        SetUp();
    }
}

TEST_F(ShopTest, AFreeGiftIsClaimedFromTheMainMenuThroughTheShopsGoldPage) {
    BootReturning();
    int gold = GameData::I()->GetSoftCurrency();
    ASSERT_TRUE(Tap(GlobalInfo::UIMenuMain, "Tiles/ShopButton"));
    ASSERT_TRUE(WaitFor(GlobalInfo::UIMenuShop));
    ASSERT_TRUE(Tap(GlobalInfo::UIMenuShop, "Tabs/Tab_1"));
    ASSERT_EQ(Screen<ShopMenu>(GlobalInfo::UIMenuShop)->CurrentTab(), eShopMenuType::Gold);
    auto* video = Item<IAPStoreAdsItem>(GlobalInfo::UIMenuShop, "Pages/TabContent_Gold/Row/Gold_Video");
    ASSERT_NE(video, nullptr);
    // On the shop's money page the location is a fixed name, unlike the popups and the pack store,
    // where it equals the screen id.
    EXPECT_EQ(video->ParentLocation, "Shop_Money");
    ASSERT_EQ(FrontId(), GlobalInfo::UIMenuShop);
    // The gift's own key, as a keyboard player presses it.
    eng::Input::PushKey("c", true);
    Frames(2);
    // The key was held for two frames so that the game sees it go down; releasing it ends the
    // press before the next steps.
    eng::Input::PushKey("c", false);
    Frames(2);
    // The exact sum shows that a key held over several frames claims the gift once.
    EXPECT_EQ(GameData::I()->GetSoftCurrency(), gold + IAPStoreFreeItem::FreeGoldAmount);
    auto* gift = Item<IAPStoreFreeItem>(GlobalInfo::UIMenuShop, "Pages/TabContent_Gold/Row/Gold_Free");
    EXPECT_FALSE(gift->IsReady());

    // The top bar's diamond button opens the small diamond store over the shop.
    ASSERT_TRUE(Tap(GlobalInfo::UIMenuShop, "TopBar/Diamond/Buy"));
    EXPECT_TRUE(WaitFor(GlobalInfo::UIPopupDiamondIAP));
    // The first Back closes just the small store and leaves the shop in front; the second leaves
    // the shop.
    Back();
    EXPECT_EQ(FrontId(), GlobalInfo::UIMenuShop);
    Back();
    EXPECT_TRUE(WaitFor(GlobalInfo::UIMenuMain));
}

}  // namespace
