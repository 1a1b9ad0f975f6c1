// The main menu's promo button and pack banners on the start scene's screen stack: the offer is
// the first available one in priority order and follows the events the menu hears while shown;
// each offer opens its screen; the diamond offer goes for the run once its video reports back;
// banners come with the pack list and go when their pack is owned; screens not in the game yet
// leave the player on the main menu.
#include "SideScreensFixture.h"
#include "menus/AdsDiamondPopup.h"
#include "menus/MainMenu.h"
#include "modes/daily/DailyTaskManager.h"
#include "services/AdsManager.h"
#include "services/GameIAP.h"
#include "services/IAPManager.h"
#include "shop/ShopMenu.h"

namespace {
using T = ePromoBonusType;

class PromoTest : public SideScreensTest {
protected:
    void SetUp() override {
        SideScreensTest::SetUp();
        GameData::I()->SetData("{}");
        GameData::I()->CompleteTutorial(2);  // past the menu tours
    }
    // Opens the main menu (after InstallAds, which must come before anything asks for ads).
    MainMenu* OpenMenu() {
        GameIAPManager::I()->UpdateOwnedPack();
        auto* menu = Open<MainMenu>(GlobalInfo::UIMenuMain);
        Frame(2);
        // A returning player's first visit may offer a pack: declined.
        while (auto* offer = CanvasManager::IsSpecificUIShown(GlobalInfo::UIPopupIAPPack)) offer->Pop();
        return menu;
    }
    // No daily gift, free gold or free diamonds due.
    static void SpendDirectOffers() {
        DailyTaskManager::I()->SetData(R"({"CurrentDay": 100, "DailyRewardDayChecked": 100})");
        GameData::I()->UseFreeGold(3600);
        GameData::I()->UseFreeDiamond(3600);
    }
    using SideScreensTest::Shown;
    // What the promo button shows for `type`: its label, or what is wrong with it.
    static std::string OfferShown(const MainMenu* m, T type) {
        if (!Shown(m->PromoBonusArea.get())) return "<hidden>";
        bool video = type == T::AdsDiamond || type == T::AdsCharacter || type == T::AdsGift;
        const eng::ui::Text* on = (video ? m->AdsPromoBonusText : m->PromoBonusText).get();
        const eng::ui::Text* off = (video ? m->PromoBonusText : m->AdsPromoBonusText).get();
        if (Shown(off)) return "<both labels>";
        for (size_t i = 0; i < m->PromoTypeImage.size(); ++i)
            if (Shown(m->PromoTypeImage[i].get()) != (i == static_cast<size_t>(type))) return "<wrong icon>";
        return Shown(on) ? on->text() : "<no label>";
    }
    static constexpr int kVideoFighter = 3;  // the table's first fighter that two videos unlock
};
}  // namespace

TEST_F(PromoTest, TheFirstAvailableOfferShowsAndEachGoneOfferGivesWayToTheNext) {
    InstallAds(true);
    DailyTaskManager::I()->SetData(R"({"CurrentDay": 100, "DailyRewardDayChecked": 99})");
    ASSERT_TRUE(DailyTaskManager::I()->HasDailyReward());
    MainMenu* menu = OpenMenu();
    ASSERT_NE(menu, nullptr);
    struct Step {
        const char* taken;
        std::function<void()> take;
        bool menuHearsIt;  // the menu chooses again by itself
        T next;
        const char* label;
    } steps[] = {
        {"nothing yet", [] {}, false, T::DailyReward, "Daily Gift"},
        {"daily gift claimed", [] { DailyTaskManager::I()->ClaimDailyReward(1); }, true, T::FreeCoin,
         "Free Coin"},
        {"free gold used", [] { GameData::I()->UseFreeGold(3600); }, false, T::FreeDiamond, "Free Diamond"},
        {"free diamonds used", [] { GameData::I()->UseFreeDiamond(3600); }, false, T::AdsDiamond,
         "Free\nDiamond"},
        {"diamond video spent", [] { PromoBonusStatus::Set(T::AdsDiamond, false); }, true, T::AdsCharacter,
         "Free\nHeroes"},
        {"video fighter unlocked",
         [] { GameData::I()->UnlockFighter(kVideoFighter, FighterUnlockReason::ADS, "test"); }, true,
         T::AdsGift, "Super\nGift"},
        {"gift ladder climbed",
         [] {
             while (GameData::I()->CanClaimAdsGift()) GameData::I()->ClaimOneAdsGift();
         },
         true, T::StarterPack, "Starter Pack"},
        {"starter pack bought", [] { GameIAPManager::I()->OnPurchaseSucceededEvent(GameIAP::StarterPack); },
         false, T::NUM, "<hidden>"},
    };
    for (const Step& s : steps) {
        SCOPED_TRACE(s.taken);
        s.take();
        CloseRewardPopups();
        if (!s.menuHearsIt) menu->UpdatePromoBonus();
        EXPECT_EQ(menu->CurrentBonusPromoType(), s.next);
        EXPECT_EQ(OfferShown(menu, s.next), s.label);
    }
    // Every fighter of that kind unlocked: the offer is switched off for the run.
    EXPECT_FALSE(PromoBonusStatus::Get(T::AdsCharacter));
}

TEST_F(PromoTest, EachOfferOpensItsScreenAndTheMenuChoosesAgain) {
    struct Case {
        T offer;
        const char* opens;
        bool menuStays;
    } cases[] = {
        {T::DailyReward, GlobalInfo::UIPopupDailyGift, true},
        {T::FreeCoin, GlobalInfo::UIMenuShop, false},
        {T::FreeDiamond, GlobalInfo::UIMenuShop, false},
        {T::AdsDiamond, GlobalInfo::UIPopupAdsDiamond, true},
        {T::AdsCharacter, GlobalInfo::UIPopupBuyFighter, true},
        {T::AdsGift, GlobalInfo::UIPopupAdsGift, true},
        {T::StarterPack, GlobalInfo::UIPopupIAPPack, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(MainMenu::PromoLabel(c.offer));
        MainMenu* menu = OpenMenu();
        ASSERT_NE(menu, nullptr);
        menu->ShowPromoBonus(c.offer);
        ASSERT_TRUE(Click(menu->PromoBonusButton.get()));
        Frame(2);
        BaseUIMenu* opened = CanvasManager::IsSpecificUIShown(c.opens);
        ASSERT_NE(opened, nullptr);
        EXPECT_EQ(Shown(menu), c.menuStays);
        EXPECT_EQ(menu->CurrentBonusPromoType(), MainMenu::ChoosePromoBonus());
        if (auto* shop = dynamic_cast<ShopMenu*>(opened)) {
            EXPECT_EQ(shop->CurrentTab(),
                      c.offer == T::FreeCoin ? eShopMenuType::Gold : eShopMenuType::Diamond);
            ASSERT_TRUE(Click(shop->BackButton.get()));
            Frame(2);
            EXPECT_TRUE(Shown(CanvasManager::IsSpecificUIShown(GlobalInfo::UIMenuMain)));
        }
        while (BaseUIMenu* top = CanvasManager::GetCurrentMenu()) {
            if (top == menu) break;
            top->Pop();
            Frame();
        }
    }
}

TEST_F(PromoTest, TheDiamondOfferGoesForTheRunOnceItsVideoReportsBack) {
    for (bool watched : {true, false}) {
        SCOPED_TRACE(watched ? "watched" : "closed early");
        PromoBonusStatus::ResetForTests();
        InstallAds(watched);
        SpendDirectOffers();
        MainMenu* menu = OpenMenu();
        ASSERT_EQ(menu->CurrentBonusPromoType(), T::AdsDiamond);
        ASSERT_TRUE(Click(menu->PromoBonusButton.get()));
        auto* offer =
            dynamic_cast<AdsDiamondPopup*>(CanvasManager::IsSpecificUIShown(GlobalInfo::UIPopupAdsDiamond));
        ASSERT_NE(offer, nullptr);
        ASSERT_TRUE(Click(offer->ButtonYes.get()));
        ASSERT_TRUE(Until([&] { return !Shown(offer); }, 10));
        CloseRewardPopups();
        // The menu heard the switch: the next offer, although videos are still there.
        ASSERT_TRUE(Until([] { return AdsManager::I()->IsRewardAvailable(); }, 30));
        EXPECT_EQ(menu->CurrentBonusPromoType(), T::AdsCharacter);
        menu->UpdatePromoBonus();
        EXPECT_EQ(menu->CurrentBonusPromoType(), T::AdsCharacter);
        menu->Pop();
        RemoveAds();
    }
}

TEST_F(PromoTest, BannersComeWithThePackListAndGoWhenTheirPackIsOwned) {
    MainMenu* menu = OpenMenu();
    ASSERT_NE(menu, nullptr);
    ASSERT_GE(menu->BigPromo.size(), 2u);
    const IAPManager::PackageTable& packs = IAPManager::I()->DefaultPackages();
    for (auto& banner : menu->BigPromo) {
        SCOPED_TRACE(banner->PackName);
        EXPECT_TRUE(Shown(banner.get()));  // laid out from the owned list as the menu shows
        EXPECT_EQ(Label(banner->PackNameUIText.get()), packs.at(banner->PackName).Title);
        int off = GameIAP::GetPackPercentOff(banner->PackName);
        EXPECT_EQ(Label(banner->PromoPercentText.get()), off > 0 ? "-" + std::to_string(off) + "%" : "");
    }

    // The buy button opens the pack's offer.
    MainMenu_BigPromo* first = menu->BigPromo[1].get();
    ASSERT_TRUE(Click(first->BuyButton.get()));
    Frame(2);
    BaseUIMenu* offer = CanvasManager::IsSpecificUIShown(GlobalInfo::UIPopupIAPPack);
    ASSERT_NE(offer, nullptr);
    offer->Pop();
    Frame();

    // Bought: the purchase's refresh hides its banner; the universal pack's stays.
    GameIAPManager::I()->OnPurchaseSucceededEvent(first->PackName);
    CloseRewardPopups();
    Frame();
    EXPECT_FALSE(Shown(first));
    EXPECT_TRUE(Shown(menu->BigPromo[0].get()));

    // While the menu is hidden it hears no refresh.
    menu->Pop();
    Frame();
    EXPECT_EQ(IAPManager::EventOnIAPPackRefreshed.size(), 0u);
}

TEST_F(PromoTest, ScreensNotInTheGameYetLeaveThePlayerOnTheMainMenu) {
    MainMenu* menu = OpenMenu();
    ASSERT_NE(menu, nullptr);
    MainMenu_BigPromo* banner = menu->BigPromo[0].get();
    banner->PackName = MainMenu_BigPromo::kFirstPurchase;
    for (eng::ui::Button* b : {menu->RemoveAds.get(), banner->BuyButton.get()}) {
        bool popupBuilt = eng::Resources::Exists(
            CanvasManager::DefaultDataPath + (b == banner->BuyButton.get() ? GlobalInfo::UIPopupFirstPurchase
                                                                           : GlobalInfo::UIPopupSpecialPack));
        if (popupBuilt) continue;  // the store's own tests cover it once it is in
        ASSERT_TRUE(Click(b));
        Frame(2);
        EXPECT_EQ(CanvasManager::GetCurrentMenu(), menu);
        EXPECT_TRUE(Shown(menu));
    }
}
