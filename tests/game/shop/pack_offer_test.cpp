// The durable pack offer: the arrows walk over the packs the player does not own, Back runs the
// declined action, a pack the catalogue lacks shows empty labels with a log line, and the
// fighter choice opens the offer for a fighter that a durable pack holds.
#include "ShopFixture.h"
#include "services/GameIAP.h"
#include "shop/IAPPackPopup.h"

namespace {

constexpr const char* kUniversal = "com.velmorin.universalpack";
constexpr const char* kStarter = "com.velmorin.starterpack";

IAPPackPopup* Offer(const std::string& id, std::function<void()> declined = {}) {
    return dynamic_cast<IAPPackPopup*>(CanvasManager::Push(GlobalInfo::UIPopupIAPPack, {id, declined}));
}

TEST_F(ShopTest, TheArrowsWalkOverThePacksNotOwned) {
    BootReturning();
    IAPPackPopup* p = Offer(kStarter);
    ASSERT_NE(p, nullptr);
    Frames(1);
    EXPECT_EQ(p->TitleText->text(), "Starter Pack");
    EXPECT_EQ(p->PriceText->text(), "1.99 USD");
    ASSERT_TRUE(Shown(p->NextPackButton));
    ASSERT_TRUE(Tap(GlobalInfo::UIPopupIAPPack, "Panel/NextPackButton"));
    EXPECT_EQ(p->PackName(), kUniversal);
    EXPECT_EQ(p->TitleText->text(), "Universal Pack");
    ASSERT_TRUE(Tap(GlobalInfo::UIPopupIAPPack, "Panel/NextPackButton"));
    EXPECT_EQ(p->PackName(), kStarter) << "the walk wraps round";
    ASSERT_TRUE(Tap(GlobalInfo::UIPopupIAPPack, "Panel/PreviousPackButton"));
    EXPECT_EQ(p->PackName(), kUniversal);
    p->Pop();

    // The starter pack owned (its fighter and remove-ads claimed): one pack left, no arrows, and
    // a step finds no other pack to show.
    GameData::I()->UnlockFighter(11, FighterUnlockReason::IAP_PACK, "test");
    AdsManager::I()->PurchaseRemoveAds();
    GameIAPManager::I()->UpdateOwnedPack();
    ASSERT_TRUE(GameIAPManager::I()->IsPackOwned(kStarter));
    p = Offer(kUniversal);
    Frames(1);
    EXPECT_FALSE(Shown(p->NextPackButton));
    EXPECT_FALSE(Shown(p->PreviousPackButton));
    p->Step(1);
    EXPECT_EQ(p->PackName(), kUniversal);
}

TEST_F(ShopTest, BackRunsTheDeclinedActionAndAMissingPackShowsNothing) {
    BootReturning();
    int declined = 0;
    IAPPackPopup* p = Offer(kUniversal, [&declined] { ++declined; });
    ASSERT_NE(p, nullptr);
    Frames(1);
    Back();
    EXPECT_EQ(declined, 1);
    EXPECT_EQ(Screen(GlobalInfo::UIPopupIAPPack), nullptr);

    p = Offer("com.velmorin.nosuchpack");
    Frames(1);
    EXPECT_EQ(p->TitleText->text(), "");
    EXPECT_EQ(p->PriceText->text(), "");
    EXPECT_EQ(Count("[IAPPackPopup] no catalogue entry for com.velmorin.nosuchpack"), 1);
}

TEST_F(ShopTest, AStoreFighterInADurablePackOpensThePackOfferFromTheFighterChoice) {
    BootReturning();
    auto* m = Open<ChooseFighterMenu>(GlobalInfo::UIMenuChooseFighter);
    ASSERT_NE(m, nullptr);
    m->OnAvatarClicked(11);
    ASSERT_TRUE(Tap(GlobalInfo::UIMenuChooseFighter, "P1/Action/BuyRow/BuyButton_4"));
    auto* p = Screen<IAPPackPopup>(GlobalInfo::UIPopupIAPPack);
    ASSERT_NE(p, nullptr);
    EXPECT_EQ(p->PackName(), kStarter);
    EXPECT_EQ(FrontId(), GlobalInfo::UIPopupIAPPack);
}

}  // namespace
