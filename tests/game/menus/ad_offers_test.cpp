// The diamond video offer and the gift ladder: a grant only after a watched video and once per
// video, the first-time bonus spent once, the ladder moving forward only, and no video leaving
// everything as it was.
#include "SideScreensFixture.h"
#include "menus/AdsDiamondPopup.h"
#include "menus/AdsGiftPopup.h"
#include "modes/popups/MessagePopup.h"
#include "services/GameIAP.h"

class AdOffersTest : public SideScreensTest {
protected:
    // Presses Yes on the diamond offer and lets the video end (watched or closed early).
    // Presses Yes again while the video plays (its key still reaches the offer under the ad).
    void WatchDiamondVideo(AdsDiamondPopup* offer) {
        ASSERT_TRUE(Click(offer->ButtonYes.get()));
        Frame(4);
        Press(offer->ButtonYes.get());
        ASSERT_TRUE(Until([&] { return !Shown(offer); }, 10));
        // Neither a second video nor the "No Reward Ads" notice for the one already playing.
        EXPECT_EQ(CanvasManager::IsSpecificUIShown(GlobalInfo::UIPopupMessage), nullptr);
    }
    // The next video loaded after the last one.
    static bool VideoReady() {
        return Until([] { return GameAds::I()->IsRewardAvailable(); }, 30);
    }
    int Diamonds() const { return GameData::I()->GetHardCurrency(); }
    int Gold() const { return GameData::I()->GetSoftCurrency(); }
};

TEST_F(AdOffersTest, DiamondOfferGrantsTheBonusOnceAndOnlyForAWatchedVideo) {
    struct Case {
        bool watched;
        int firstGrant, bonusCount;
    } cases[] = {{true, 15, 1}, {false, 0, 0}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.watched ? "watched" : "closed early");
        GameData::I()->SetData("{}");
        PromoBonusStatus::ResetForTests();
        InstallAds(c.watched);
        auto* offer = Open<AdsDiamondPopup>(GlobalInfo::UIPopupAdsDiamond);
        ASSERT_NE(offer, nullptr);
        EXPECT_EQ(Label(offer->RewardAmount.get()), "x5");
        EXPECT_TRUE(Shown(offer->FirstTimeBonus_Amount.get()));
        EXPECT_EQ(Label(offer->FirstTimeBonus_Amount.get()), "First Time Bonus +10");

        int before = Diamonds();
        WatchDiamondVideo(offer);
        Seconds(1);
        EXPECT_EQ(Diamonds() - before, c.firstGrant);
        EXPECT_EQ(GameData::I()->GetPurchaseTime(AdsDiamondPopup::kBonusKey), c.bonusCount);
        EXPECT_FALSE(PromoBonusStatus::Get(ePromoBonusType::AdsDiamond));  // off either way
        EXPECT_EQ(CanvasManager::IsSpecificUIShown(GlobalInfo::UIPopupReward) != nullptr, c.watched);
        CloseRewardPopups();
        RemoveAds();
    }
    // After the bonus: 5, without its label, whatever the double-diamond pack says.
    GameData::I()->SetData("{}");
    GameData::I()->PurchasePackage(AdsDiamondPopup::kBonusKey);
    GameIAPManager::I()->SetData(R"({"DoubleDiamond": true})");
    InstallAds(true);
    auto* offer = Open<AdsDiamondPopup>(GlobalInfo::UIPopupAdsDiamond);
    EXPECT_FALSE(Shown(offer->FirstTimeBonus_Amount.get()));
    int before = Diamonds();
    WatchDiamondVideo(offer);
    Seconds(1);
    EXPECT_EQ(Diamonds() - before, 5);
    GameIAPManager::I()->SetData("{}");
}

TEST_F(AdOffersTest, WithoutAVideoTheOffersSayNoAdsAndChangeNothing) {
    GameData::I()->SetData("{}");
    auto* offer = Open<AdsDiamondPopup>(GlobalInfo::UIPopupAdsDiamond);  // no ad network: no video ready
    ASSERT_NE(offer, nullptr);
    const int diamonds = Diamonds();
    ASSERT_TRUE(Click(offer->ButtonYes.get()));
    auto* message = dynamic_cast<MessagePopup*>(Top());
    ASSERT_NE(message, nullptr);
    EXPECT_EQ(Label(message->PopupTitleText.get()), "No Reward Ads");
    message->Pop();
    EXPECT_TRUE(Shown(offer));
    EXPECT_TRUE(PromoBonusStatus::Get(ePromoBonusType::AdsDiamond));
    EXPECT_EQ(Diamonds(), diamonds);
    HoldBack();
    EXPECT_FALSE(Shown(offer));

    auto* gifts = Open<AdsGiftPopup>(GlobalInfo::UIPopupAdsGift);
    ASSERT_NE(gifts, nullptr);
    int gold = Gold();
    ASSERT_TRUE(Click(gifts->UseButton[0].get()));
    EXPECT_NE(dynamic_cast<MessagePopup*>(Top()), nullptr);
    EXPECT_EQ(GameData::I()->GetAdsGiftClaimed(), 0);
    EXPECT_EQ(Gold(), gold);
}

TEST_F(AdOffersTest, GiftLadderMovesOneRungPerWatchedVideo) {
    GameData::I()->SetData("{}");
    InstallAds(false);
    auto* gifts = Open<AdsGiftPopup>(GlobalInfo::UIPopupAdsGift);
    ASSERT_NE(gifts, nullptr);
    ASSERT_EQ(gifts->UseButton.size(), 3u);
    ASSERT_EQ(gifts->RewardConfig.size(), 3u);
    // Each rung: the one label shown, and "*" when its button can be pressed.
    auto ladder = [&] {
        std::vector<std::string> rungs;
        for (size_t i = 0; i < 3; ++i) {
            bool ads = Shown(gifts->AdsText[i].get()), status = Shown(gifts->StatusText[i].get());
            std::string label =
                ads == status ? "?" : Label(ads ? gifts->AdsText[i].get() : gifts->StatusText[i].get());
            rungs.push_back(label + (gifts->UseButton[i]->interactable ? "*" : ""));
        }
        return rungs;
    };
    using L = std::vector<std::string>;
    EXPECT_EQ(ladder(), (L{"CLAIM*", "LOCK", "LOCK"}));

    // Closed early: the same rung, nothing granted.
    int gold = Gold(), diamonds = Diamonds();
    ASSERT_TRUE(Click(gifts->UseButton[0].get()));
    Seconds(2);
    EXPECT_EQ(GameData::I()->GetAdsGiftClaimed(), 0);
    EXPECT_EQ(std::pair(Gold(), Diamonds()), std::pair(gold, diamonds));
    EXPECT_EQ(ladder(), (L{"CLAIM*", "LOCK", "LOCK"}));
    RemoveAds();

    InstallAds(true);
    const L after[] = {
        {"CLAIMED", "CLAIM*", "LOCK"}, {"CLAIMED", "CLAIMED", "CLAIM*"}, {"CLAIMED", "CLAIMED", "CLAIMED"}};
    for (size_t rung = 0; rung < 3; ++rung) {
        SCOPED_TRACE(rung);
        const RewardData& gift = gifts->RewardConfig[rung];
        gold = Gold(), diamonds = Diamonds();
        ASSERT_TRUE(VideoReady());
        ASSERT_TRUE(Click(gifts->UseButton[rung].get()));
        Frame(4);
        Press(gifts->UseButton[rung].get());  // again while its video plays
        Seconds(2);
        EXPECT_EQ(CanvasManager::IsSpecificUIShown(GlobalInfo::UIPopupMessage), nullptr);
        CloseRewardPopups();
        EXPECT_EQ(GameData::I()->GetAdsGiftClaimed(), static_cast<int>(rung + 1));
        bool isGold = gift._Type == RewardType::GOLD;
        EXPECT_EQ(Gold() - gold, isGold ? gift.CurrentAmount() : 0);
        EXPECT_EQ(Diamonds() - diamonds, isGold ? 0 : gift.CurrentAmount());
        EXPECT_EQ(Label(gifts->RewardAmountText[rung].get()), "+" + std::to_string(gift.CurrentAmount()));
        EXPECT_EQ(ladder(), after[rung]);
    }
    EXPECT_FALSE(GameData::I()->CanClaimAdsGift());

    // Kept with the progress: a new showing draws the same ladder.
    HoldBack();
    EXPECT_FALSE(Shown(gifts));
    gifts = Open<AdsGiftPopup>(GlobalInfo::UIPopupAdsGift);
    EXPECT_EQ(ladder(), after[2]);
}
