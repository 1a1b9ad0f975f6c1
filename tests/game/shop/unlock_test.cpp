// Unlocking fighters from the fighter choice and the unlock offer: each price kind pays and
// unlocks or refuses a short balance (offering the store of that currency), a video counts for
// the fighter focused when it started, store fighters name their durable pack or single product
// and buy through the store, the booster row, and the offer's buttons.
#include "ShopFixture.h"
#include "engine/sdk/StoreDialog.h"
#include "engine/sdk/StoreService.h"
#include "shop/BuyFighterPopup.h"
#include "shop/FighterUnlock.h"
#include "shop/ShopCharacterItem.h"

namespace {

// Brings both balances to exact values whatever the profile held: all is spent first, then the
// wanted sums are added. Spending exactly the balance is covered, so it does not count as a short
// one and opens no store. SetBalance(gd, 4999, 0) ends at 4999 gold and no diamonds.
void SetBalance(GameData& gd, int gold, int diamonds) {
    gd.UseSoftCurrency(gd.GetSoftCurrency());
    gd.UseHardCurrency(gd.GetHardCurrency());
    gd.AddSoftCurrency(gold);
    gd.AddHardCurrency(diamonds);
}

// One purchase attempt: the balances before, whether the fighter unlocks, the balances after and
// the screen it ends on.
struct PayCase {
    const char* name;
    int id;
    int gold, diamonds;
    bool unlocks;
    int goldAfter, diamondsAfter;
    const char* front;  // the screen in front afterwards: the reward, or the store of the short currency
};

TEST_F(ShopTest, TheUnlockRowPaysGoldOrDiamondsAndRefusesAShortBalance) {
    // The cases sit on both sides of the price. Fighter 5 costs 5000 gold: 5000 leaves 0, and 4999
    // is refused and stays untouched. Fighter 9 costs 150 diamonds: 160 leaves 10, and 149 is
    // refused even with 9000 gold at hand, since one currency does not stand in for the other.
    const PayCase cases[] = {
        {"gold", 5, 5000, 0, true, 0, 0, GlobalInfo::UIPopupReward},
        {"gold short", 5, 4999, 0, false, 4999, 0, GlobalInfo::UIPopupGoldIAP},
        {"diamonds", 9, 0, 160, true, 0, 10, GlobalInfo::UIPopupReward},
        {"diamonds short", 9, 9000, 149, false, 9000, 149, GlobalInfo::UIPopupDiamondIAP},
    };
    for (const PayCase& c : cases) {
        SCOPED_TRACE(c.name);
        BootReturning({0, 2}, [&c](GameData& gd) { SetBalance(gd, c.gold, c.diamonds); });
        auto* m = Open<ChooseFighterMenu>(GlobalInfo::UIMenuChooseFighter);
        ASSERT_NE(m, nullptr);
        m->OnAvatarClicked(c.id);
        // The buy button's name ends in the number of the price kind, so the same steps press the
        // gold or the diamond button.
        int kind = static_cast<int>(Record(c.id).price_type);
        ASSERT_TRUE(
            Tap(GlobalInfo::UIMenuChooseFighter, "P1/Action/BuyRow/BuyButton_" + std::to_string(kind)));
        EXPECT_EQ(GameData::I()->IsUnlockedFighter(c.id), c.unlocks);
        EXPECT_EQ(GameData::I()->GetSoftCurrency(), c.goldAfter);
        EXPECT_EQ(GameData::I()->GetHardCurrency(), c.diamondsAfter);
        EXPECT_EQ(FrontId(), c.front);
        if (c.unlocks) {
            EXPECT_TRUE(Shown(m->FightButton)) << "the unlocked fighter can be picked at once";
            // The parent of a buy button is the whole BuyRow, so this checks that the row is gone
            // and not merely one button.
            EXPECT_FALSE(m->BuyButton[0]->transform()->parent()->gameObject()->activeSelf());
        }
        TearDown();
        SetUp();
    }
}

TEST_F(ShopTest, AVideoCountsForTheFighterFocusedWhenItStartedAndTheLastOneUnlocks) {
    BootWithVideos();
    auto* m = Open<ChooseFighterMenu>(GlobalInfo::UIMenuChooseFighter);
    ASSERT_NE(m, nullptr);
    const int mira = 3, oren = 6;  // ad fighters priced 2 and 5 views
    // The labels and the number of videos below rest on this price kind and price, so a change in
    // the content stops the test here.
    ASSERT_EQ(Record(mira).price_type, CurrencyType::ADS);
    ASSERT_EQ(Record(mira).unlock_price, 2);
    m->OnAvatarClicked(mira);
    // Index 2 is the label for fighters unlocked by videos: views so far, then views needed.
    EXPECT_EQ(m->PriceText[2]->text(), "0/2 Ads");
    m->OnBuyButtonClicked();
    m->OnAvatarClicked(oren);  // the focus moves while the video plays
    FinishVideo();
    EXPECT_EQ(GameData::I()->GetAdsUnlockProgress(mira), 1);
    // The other fighter's count must stay at 0: the view belongs to the one remembered at the
    // start, not to the one in focus when the video ends.
    EXPECT_EQ(GameData::I()->GetAdsUnlockProgress(oren), 0);
    EXPECT_EQ(m->PriceText[2]->text(), "0/5 Ads") << "the row shows the focused fighter";

    m->OnAvatarClicked(mira);
    // Coming back to the first fighter shows the view counted while it was out of focus.
    EXPECT_EQ(m->PriceText[2]->text(), "1/2 Ads");
    m->OnBuyButtonClicked();
    FinishVideo();
    // The second view reaches the price of 2, so the same click that counts it also unlocks the
    // fighter and shows the reward.
    EXPECT_TRUE(GameData::I()->IsUnlockedFighter(mira));
    EXPECT_NE(Screen(GlobalInfo::UIPopupReward), nullptr);
    EXPECT_TRUE(Shown(m->FightButton));
}

TEST_F(ShopTest, StoreFightersNameTheirDurablePackOrSingleProductAndBuyThroughTheStore) {
    BootReturning();
    auto* m = Open<ChooseFighterMenu>(GlobalInfo::UIMenuChooseFighter);
    ASSERT_NE(m, nullptr);
    // 11 is in the starter pack; 12 and 13 only sell alone, by their price of 2 and 3.
    struct Row {
        int id;
        const char* label;
    } rows[] = {{11, "Starter Pack"}, {12, "1.99 USD"}, {13, "2.99 USD"}};
    for (auto& r : rows) {
        m->OnAvatarClicked(r.id);
        // A fighter in a durable pack shows the pack's title here, while one sold alone shows the
        // price of its product. The shop's card for 11 differs: it names the single price.
        EXPECT_EQ(m->PriceText[4]->text(), r.label) << r.id;
    }
    m->OnAvatarClicked(13);
    m->OnBuyButtonClicked();
    Frames(2);
    // The fighter is noted before the player confirms. The product name follows from the price
    // alone, so the product by itself does not tell which fighter was bought, and the noted id
    // does.
    EXPECT_EQ(GameData::I()->GetLastBuySingleFighter(), 13);
    eng::sdk::StoreDialog* dialog = eng::sdk::CurrentStoreDialog();
    ASSERT_TRUE(dialog && dialog->showing()) << "the store asks to confirm";
    ASSERT_TRUE(eng::input::ScriptedInput::TapPath("StoreDialog/Dialog/Card/Buttons/Buy"));
    Run(0.6f);
    EXPECT_TRUE(GameData::I()->IsUnlockedFighter(13));
    EXPECT_TRUE(Shown(m->FightButton)) << "the unlock event refreshes the screen";
}

// Covers the ways out of the unlock question: gold, diamonds and videos lead to the unlock offer,
// a durable pack leads to the pack offer, and the remaining two fighters get a message.
TEST_F(ShopTest, TheUnlockQuestionNamesTheWayEachPriceKindUnlocks) {
    struct Case {
        int id;
        const char* front;
    } cases[] = {{5, GlobalInfo::UIPopupBuyFighter}, {9, GlobalInfo::UIPopupBuyFighter},
                 {3, GlobalInfo::UIPopupBuyFighter}, {11, GlobalInfo::UIPopupIAPPack},
                 {12, GlobalInfo::UIPopupMessage},   {14, GlobalInfo::UIPopupMessage}};
    BootReturning({0, 2});
    auto* m = Open<ChooseFighterMenu>(GlobalInfo::UIMenuChooseFighter);
    ASSERT_NE(m, nullptr);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.id);
        m->OnAvatarClicked(c.id);
        m->ShowUnlockPopup();
        Frames(2);
        EXPECT_EQ(FrontId(), c.front);
        // Closes whatever the question opened. The guard keeps the test from popping the fighter
        // choice itself when nothing opened.
        if (FrontId() != GlobalInfo::UIMenuChooseFighter) Front()->Pop();
        Frames(2);
        // The next case must start from the fighter choice, so a popup left over ends the test.
        ASSERT_EQ(FrontId(), GlobalInfo::UIMenuChooseFighter);
    }
    // A fighter sold alone: Yes opens the shop, whose back returns to the fighter choice.
    m->OnAvatarClicked(12);
    m->ShowUnlockPopup();
    Frames(2);
    ASSERT_TRUE(Tap(GlobalInfo::UIPopupMessage, "Panel/ButtonYes"));
    EXPECT_EQ(FrontId(), GlobalInfo::UIMenuShop);
    // Back returns to the screen that opened the shop. Opened from the main menu, the shop leads
    // back there instead.
    Back();
    EXPECT_EQ(FrontId(), GlobalInfo::UIMenuChooseFighter);
}

TEST_F(ShopTest, DurablePackSearchAndSingleProductMapping) {
    BootReturning();
    // The search from the front and the one from the back give the same pack, so 11 is found in
    // one durable pack. The universal pack is durable too, yet it does not match.
    EXPECT_EQ(fighter_unlock::FirstDurablePackWithFighter(11), "com.velmorin.starterpack");
    EXPECT_EQ(fighter_unlock::LastDurablePackWithFighter(11), "com.velmorin.starterpack");
    EXPECT_EQ(fighter_unlock::FirstDurablePackWithFighter(12), std::nullopt) << "only in a pack not durable";
    EXPECT_EQ(fighter_unlock::FirstDurablePackWithFighter(0), std::nullopt);
    struct Single {
        int price;
        const char* product;
    } singles[] = {{3, "com.velmorin.singlefighter3"},
                   {2, "com.velmorin.singlefighter2"},
                   {1, "com.velmorin.singlefighter"},
                   {0, "com.velmorin.singlefighter"},
                   {4, "com.velmorin.singlefighter"}};
    // Prices 3 and 2 have products of their own; any other price tried here, even 0 or 4, falls
    // back to the plain single product.
    for (auto& s : singles) EXPECT_EQ(ShopCharacterItem::GetSinglePackName(s.price), s.product) << s.price;
    EXPECT_EQ(fighter_unlock::DisplayPrice("com.velmorin.nosuchpack"), "") << "a missing entry shows nothing";
}

TEST_F(ShopTest, BoosterRowUsesTheStockOrAVideoAndHidesInTournamentAndTraining) {
    // Sets up three states side by side: no POWER at all, one HP, and a permanent KI.
    BootWithVideos({0, 2}, [](GameData& gd) {
        gd.GainBooster(BoosterType::HP, 1);
        gd.GainBooster(BoosterType::KI, GameData::PermanentBooster);
    });
    auto* m = Open<ChooseFighterMenu>(GlobalInfo::UIMenuChooseFighter);
    ASSERT_NE(m, nullptr);
    // The labels come in pairs, the video button first and the use button second, so a booster's
    // use label is at twice its number plus one: 1 for POWER, 3 for HP, 5 for KI. The remaining
    // counts below have one label per booster and are indexed by type.
    auto label = [m](int i) { return m->BoosterButtonText[static_cast<size_t>(i)]->text(); };
    auto remain = [m](BoosterType t) { return m->BoosterRemainText[static_cast<size_t>(t)]->text(); };
    // POWER: no stock, the video button; HP: one in stock; KI: permanent, always on.
    EXPECT_TRUE(Shown(m->BoosterUseButton[0]));
    EXPECT_FALSE(Shown(m->BoosterUseButton[1]));
    EXPECT_EQ(label(0), "Watch Ads For Free Booster");
    EXPECT_EQ(remain(BoosterType::HP), "Remain:1");
    EXPECT_EQ(label(3), "Use");
    // A permanent booster has no count to show, so its label is empty, and its use button is
    // disabled because there is nothing to switch on.
    EXPECT_EQ(remain(BoosterType::KI), "");
    EXPECT_EQ(label(5), "Enabled");
    EXPECT_FALSE(m->BoosterUseButton[5]->interactable);

    // Switching on takes the booster from the stock at once: the count goes from 1 to 0 and the
    // label turns to Enabled.
    ASSERT_TRUE(Tap(GlobalInfo::UIMenuChooseFighter, "P1/Boosters/Booster_1/UseButton_1"));
    EXPECT_TRUE(GameData::I()->IsBoosterEnabled(BoosterType::HP));
    EXPECT_EQ(remain(BoosterType::HP), "Remain:0");
    EXPECT_EQ(label(3), "Enabled");

    ASSERT_TRUE(Tap(GlobalInfo::UIMenuChooseFighter, "P1/Boosters/Booster_0/AdButton_0"));
    FinishVideo();
    EXPECT_TRUE(GameData::I()->IsBoosterEnabled(BoosterType::POWER));
    EXPECT_EQ(GameData::I()->GetBoosterNum(BoosterType::POWER), 2) << "three granted, one switched on";
    EXPECT_EQ(label(1), "Enabled");
    // The video button goes although the stock is not empty now, because the booster is already
    // on.
    EXPECT_FALSE(Shown(m->BoosterUseButton[0]));

    for (GameMode mode : {GameMode::TOURNAMENT, GameMode::TRAINING}) {
        m->Pop();
        // The mode is given when the screen opens, so the old one is popped and a new one opened
        // for each mode.
        m = Open<ChooseFighterMenu>(GlobalInfo::UIMenuChooseFighter, mode);
        // From the button, the first parent is one booster's box and the second the Boosters row,
        // so the whole row must be off.
        EXPECT_FALSE(m->BoosterUseButton[0]->transform()->parent()->parent()->gameObject()->activeSelf());
    }
}

TEST_F(ShopTest, TheUnlockOfferPaysCountsVideosAndRunsItsDeclinedActionOnlyOnNo) {
    BootWithVideos({0, 2}, [](GameData& gd) { SetBalance(gd, 5000, 0); });
    // One counter serves every offer in this test. It reaches 1 with the first refusal and must
    // still be 1 after the offers that end in an unlock.
    int declined = 0;
    auto offer = [&declined](int id) {
        auto* p = dynamic_cast<BuyFighterPopup*>(CanvasManager::Push(
            GlobalInfo::UIPopupBuyFighter, {id, std::function<void()>([&declined] { ++declined; })}));
        return p;
    };
    // A diamond fighter without diamonds: the diamond store opens over the offer, which stays
    // open with nothing changed.
    BuyFighterPopup* p = offer(9);
    ASSERT_NE(p, nullptr);
    Frames(1);
    EXPECT_EQ(p->ContentText->text(), "Do you want to unlock Talia?");
    EXPECT_EQ(p->PriceText->text(), "x150");
    EXPECT_FALSE(Shown(p->AdsButtonYes));
    ASSERT_TRUE(Tap(GlobalInfo::UIPopupBuyFighter, "Panel/ButtonYes"));
    EXPECT_FALSE(GameData::I()->IsUnlockedFighter(9));
    EXPECT_EQ(FrontId(), GlobalInfo::UIPopupDiamondIAP);
    // This Back closes the diamond store alone. The next one reaches the offer and counts as a No,
    // which is why the counter moves there and not here.
    Back();
    EXPECT_EQ(FrontId(), GlobalInfo::UIPopupBuyFighter);
    EXPECT_EQ(declined, 0);
    Back();
    EXPECT_EQ(declined, 1);
    EXPECT_EQ(Screen(GlobalInfo::UIPopupBuyFighter), nullptr);

    // Gold: paid, unlocked, closed without the declined action, the reward shown.
    p = offer(5);
    Frames(1);
    ASSERT_TRUE(Tap(GlobalInfo::UIPopupBuyFighter, "Panel/ButtonYes"));
    EXPECT_TRUE(GameData::I()->IsUnlockedFighter(5));
    // The balance held exactly the price of 5000, so it ends at 0.
    EXPECT_EQ(GameData::I()->GetSoftCurrency(), 0);
    EXPECT_EQ(Screen(GlobalInfo::UIPopupBuyFighter), nullptr);
    EXPECT_NE(Screen(GlobalInfo::UIPopupReward), nullptr);
    EXPECT_EQ(declined, 1);
    // Removes the reward by its id, so that it does not cover the offer opened next.
    CanvasManager::Pop(GlobalInfo::UIPopupReward);

    // Videos: the offer stays open until the last one unlocks the fighter.
    p = offer(3);
    Frames(1);
    // The offer has two Yes buttons, one for paying and one for videos, and shows the one that
    // fits the fighter's price kind.
    EXPECT_FALSE(Shown(p->ButtonYes));
    EXPECT_EQ(p->AdsPriceText->text(), "0/2 Ads");
    ASSERT_TRUE(Tap(GlobalInfo::UIPopupBuyFighter, "Panel/AdsButtonYes"));
    FinishVideo();
    // The open offer updates its own label after the first view; 1 of 2 is not enough, so it
    // stays.
    EXPECT_EQ(p->AdsPriceText->text(), "1/2 Ads");
    EXPECT_NE(Screen(GlobalInfo::UIPopupBuyFighter), nullptr);
    ASSERT_TRUE(Tap(GlobalInfo::UIPopupBuyFighter, "Panel/AdsButtonYes"));
    FinishVideo();
    EXPECT_TRUE(GameData::I()->IsUnlockedFighter(3));
    EXPECT_EQ(Screen(GlobalInfo::UIPopupBuyFighter), nullptr);
    // Closing after the last video is an acceptance, so the declined action does not run.
    EXPECT_EQ(declined, 1);

    // A store fighter cannot be paid here, and an unknown fighter closes the offer.
    p = offer(12);
    Frames(1);
    EXPECT_FALSE(Shown(p->ButtonYes));
    // With both Yes buttons hidden, a store fighter's offer can only be closed.
    EXPECT_FALSE(Shown(p->AdsButtonYes));
    Back();
    offer(999);
    // The offer for an id without a fighter closes within this frame, so the returned pointer is
    // not kept.
    Frames(1);
    EXPECT_EQ(Screen(GlobalInfo::UIPopupBuyFighter), nullptr);
}

}  // namespace
