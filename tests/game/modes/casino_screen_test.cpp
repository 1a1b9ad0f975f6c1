// The lucky wheel screen on its real template: the wheel comes to rest with the drawn slot under
// the pointer after many clockwise turns, the spin buttons take turns and are ignored while the
// wheel turns, the free-spin countdown, the video spin, the ten-spin and its results popup, and
// the spin-count panel.
#include <cmath>

#include "ModeScreensFixture.h"
#include "modes/casino/Casino10XSpinPopup.h"
#include "modes/casino/CasinoMenu.h"

namespace {

// Runs the wheel with 16 fighters, of which 14 and 15 are won by 10 and 30 wheel spins. This small
// roster replaces the base fixture's 20, so the save and the casino rules are set again after it.
class WheelScreen : public ModeScreensTest {
protected:
    void SetUp() override {
        ModeScreensTest::SetUp();
        Roster(16, {{14, CurrencyType::CASINO, 10}, {15, CurrencyType::CASINO, 30}});
        GameData::I()->SetData("");
        CasinoRules::RestoreDefaults();
    }
    CasinoMenu* OpenWheel() {
        auto* w = Open<CasinoMenu>(GlobalInfo::UIMenuCasino);
        // One frame lets the opened screen update before a test reads its labels and buttons.
        Step(1, kDt);
        return w;
    }
    // The angle (counter-clockwise degrees from the wheel's centre) at which slot i's view shows.
    static float ViewAngle(CasinoMenu* w, size_t i) {
        // The item's chain of rects is brought up to date first, as the world positions read next
        // depend on the turned wheel above it.
        eng::ui::RectOf(w->RewardItem[i]->gameObject())->SyncChain();
        eng::Vector3 c = w->RotateObject->transform()->position();
        eng::Vector3 p = w->RewardItem[i]->transform()->position();
        // The factor is 180 divided by pi. The result runs from -180 to 180, with 90 straight up,
        // where the pointer is.
        return std::atan2(p.y - c.y, p.x - c.x) * 57.29578f;
    }
    // The slot whose view is nearest the pointer at the top, and how far off it is in degrees.
    static std::pair<int, float> AtPointer(CasinoMenu* w) {
        int best = -1;
        // Larger than the 180 degrees a view can be off at most, so the first slot replaces it. On
        // a tie the lower slot stays, and an empty wheel gives -1.
        float off = 360;
        for (size_t i = 0; i < w->RewardItem.size(); ++i) {
            // remainder wraps the difference to the short way round: a view at -179 gives -269,
            // which becomes 91 degrees off.
            float d = std::fabs(std::remainder(ViewAngle(w, i) - 90.f, 360.f));
            if (d < off) best = static_cast<int>(i), off = d;
        }
        return {best, off};
    }
    // Runs the spin to its end, adding up how far the wheel turned (clockwise negative).
    static float RunSpin(CasinoMenu* w, float seconds = CasinoRules::SpinDuration + 0.4f) {
        float turned = 0, last = w->WheelAngle();
        for (int f = 0; f < static_cast<int>(seconds / kDt); ++f) {
            Step(1, kDt);
            float now = w->WheelAngle();
            // The angle may wrap within a frame: from 5 to 355 reads as 350 but becomes a
            // clockwise turn of -10. This holds while the wheel turns less than half a circle per
            // frame.
            float d = std::remainder(now - last, 360.f);
            // Frames at rest give 0, so the small tolerance is there for float rounding.
            EXPECT_LE(d, 1e-3f) << "the wheel only ever turns clockwise";
            turned += d;
            last = now;
        }
        return turned;
    }
    // Clears the whole popup layer, however many reward popups are stacked, and leaves the wheel
    // screen open beneath.
    static void ClosePopups() { CanvasManager::PopAllLayer(eUILayer::Popup); }
};

TEST_F(WheelScreen, WheelRestsWithTheChosenSlotUnderThePointerAfterManyClockwiseTurns) {
    CasinoMenu* w = OpenWheel();
    ASSERT_TRUE(w);
    ASSERT_EQ(w->RewardItem.size(), 8u);
    EXPECT_EQ(AtPointer(w).first, 0) << "before any spin the wheel rests on slot 0";
    // In the second round each slot is reached from another resting angle than a fresh wheel's:
    // slot 0 now follows slot 7. The landing must not depend on where the spin starts.
    for (int round = 0; round < 2; ++round)
        for (int slot = 0; slot < 8; ++slot) {
            SCOPED_TRACE("slot " + std::to_string(slot));
            // The slot is given here, not drawn, so each of the eight can be checked against the
            // angle.
            w->RequestSpin(CasinoRules::SpinType::DiamondSpin, slot, true);
            EXPECT_TRUE(w->IsSpinning());
            float turned = RunSpin(w);
            EXPECT_FALSE(w->IsSpinning());
            // Clockwise is negative, so less than -3960 degrees means more than eleven turns.
            EXPECT_LT(turned, -11 * 360.f) << "many full turns";
            auto [at, off] = AtPointer(w);
            EXPECT_EQ(at, slot);
            // The wheel may stop off the slot's centre. Eight slots make sectors of 45 degrees, so
            // at 22.5 degrees off the neighbour would be just as near.
            EXPECT_LE(off, CasinoRules::MaxRestOffset + 0.01f) << "within the slot's sector";
            // Every view stays upright while the wheel turns.
            EXPECT_NEAR(w->RewardItem[static_cast<size_t>(slot)]->transform()->eulerAngles().z, 0, 0.01f);
        }
}

TEST_F(WheelScreen, DrawnSpinsGrantTheSlotThatEndsUnderThePointer) {
    // Uses up the free spin, because the gold button is hidden while a free spin is ready.
    GameData::I()->UseFreeCasino(CasinoRules::FreeCooldownTime);
    CasinoMenu* w = OpenWheel();
    // Enough for the six spins at 30 gold each, 180 in all, even if none of them wins gold.
    GameData::I()->AddSoftCurrency(1000);
    for (int spin = 0; spin < 6; ++spin) {
        SCOPED_TRACE("spin " + std::to_string(spin));
        // Both balances are read before the tap, so the difference holds the price as well as the
        // reward.
        int gold = Gold(), diamonds = Diamonds();
        Tap(w->SoftCurrencyButton.get());
        ASSERT_TRUE(w->IsSpinning());
        RunSpin(w);
        int slot = AtPointer(w).first;
        const auto& reward = (*CasinoRules::sCurrentRewards)[static_cast<size_t>(slot)];
        // A slot that gives neither gold nor diamonds leaves both at 0, and the gold then drops by
        // the price alone. With 100 gold on the slot and a price of 30, the balance rises by 70.
        int gain = reward.type == RewardType::GOLD ? reward.amount() : 0;
        int gems = reward.type == RewardType::DIAMOND ? reward.amount() : 0;
        EXPECT_EQ(Gold(), gold - CasinoRules::CasinoSpinCost + gain);
        EXPECT_EQ(Diamonds(), diamonds + gems);
        EXPECT_TRUE(IsOpen(GlobalInfo::UIPopupReward)) << "no video ready: granted once with its popup";
        // The reward popup has to go before the next round can tap the gold button beneath it.
        ClosePopups();
    }
    EXPECT_EQ(GameData::I()->CasinoSpinTime(), 6);
    EXPECT_EQ(daily->GetMissionProgress(DailyTaskManager::SpinMissionId), 6);
}

TEST_F(WheelScreen, SpinButtonsTakeTurnsAndNothingAnswersWhileTheWheelTurns) {
    CasinoMenu* w = OpenWheel();
    EXPECT_EQ(w->SoftCurrencyPrice->text(), "30");
    EXPECT_EQ(w->HardCurrencyPrice->text(), "60");
    EXPECT_TRUE(Shown(w->FreeButton.get()) && w->FreeButton->interactable)
        << "a fresh save has its free spin";
    EXPECT_FALSE(Shown(w->SoftCurrencyButton.get()));
    EXPECT_TRUE(w->AdsButton->interactable);

    Tap(w->FreeButton.get());
    EXPECT_TRUE(w->IsSpinning());
    EXPECT_FALSE(Shown(w->FreeButton.get()));
    EXPECT_TRUE(Shown(w->SoftCurrencyButton.get()));
    // By now a fraction of a second of the four hours is gone; the label still reads 04:00:00
    // because the countdown rounds seconds up.
    Step(1, kDt);
    EXPECT_EQ(w->FreeCountdown->text(), "Free on 04:00:00");
    EXPECT_EQ(GameData::I()->CasinoSpinTime(), 1);

    // While it turns: a gold spin without gold would open the gold offer, the back key would
    // leave, the ten-spin would ask for diamonds; none of them does anything.
    pushes.clear();
    Tap(w->SoftCurrencyButton.get());
    Tap(w->HardCurrencyButton.get());
    BackKey();
    EXPECT_TRUE(pushes.empty());
    EXPECT_EQ(Front(), w);
    // The count is still that of the free spin, so the ignored taps reported nothing either.
    EXPECT_EQ(Count("CASINO"), 1u);

    RunSpin(w);
    EXPECT_FALSE(w->IsSpinning());
    ClosePopups();
    pushes.clear();
    // The wheel is at rest again, so the tap is answered. The offer comes up only while the gold
    // left after the free spin's reward is below the price of 30.
    Tap(w->SoftCurrencyButton.get());
    EXPECT_EQ(pushes, std::vector<std::string>{GlobalInfo::UIPopupGoldIAP}) << "too little gold: the offer";
    EXPECT_FALSE(w->IsSpinning());
    EXPECT_EQ(GameData::I()->CasinoSpinTime(), 1);
    EXPECT_TRUE(IsOpen(GlobalInfo::UIPopupGoldIAP));
    BackKey();
    EXPECT_FALSE(IsOpen(GlobalInfo::UIPopupGoldIAP)) << "the back key closes the offer first";
    EXPECT_EQ(Front(), w);

    // The four hours run out: the free spin comes back by itself.
    GameData::I()->UseFreeCasino(-1);
    // The free spin was set to be ready one second ago; the open screen has to notice that in its
    // own update, without being reopened.
    Step(2, kDt);
    EXPECT_TRUE(Shown(w->FreeButton.get()));
    EXPECT_FALSE(Shown(w->SoftCurrencyButton.get()));

    BackKey();
    EXPECT_FALSE(IsOpen(GlobalInfo::UIMenuCasino)) << "at rest the back key leaves";
}

TEST_F(WheelScreen, CountdownRoundsSecondsUpAndNeverWrapsTheHours) {
    // The quarter second gives the present time a fraction, so the text must come from the
    // difference and not from whole clock seconds.
    eng::DateTime now = eng::DateTime::FromCivil(2026, 6, 1, 10, 0, 0).AddSeconds(0.25);
    // Each case is the seconds left and the text. 14399.2 rounds up to 14400 and shows 04:00:00,
    // while 14398.9 becomes 14399 and shows 03:59:59. 90061 is 25 hours, 1 minute and 1 second,
    // and the hours go on past 24.
    struct Case {
        double left;
        const char* text;
    } cases[] = {
        {14400, "Free on 04:00:00"}, {14399.2, "Free on 04:00:00"}, {14398.9, "Free on 03:59:59"},
        {0.3, "Free on 00:00:01"},   {59.5, "Free on 00:01:00"},    {3599.01, "Free on 01:00:00"},
        {86400, "Free on 24:00:00"}, {90061, "Free on 25:01:01"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(CasinoMenu::FreeCountdownText(now.AddSeconds(c.left), now), c.text) << c.left;
}

TEST_F(WheelScreen, VideoSpinNeedsAVideoWatchedToTheEnd) {
    CasinoMenu* w = OpenWheel();
    // No ad network has been installed at this point, so the tap leads to a message and no spin.
    Tap(w->AdsButton.get());
    EXPECT_EQ(FrontTitle(), "No Reward Ads");
    EXPECT_FALSE(w->IsSpinning());
    ClosePopups();

    Videos(true);
    Tap(w->AdsButton.get());
    // Closes the video after a third of its length.
    EndVideo(false);
    EXPECT_FALSE(w->IsSpinning()) << "closed early: no spin";
    EXPECT_EQ(GameData::I()->CasinoSpinTime(), 0);
    // The closed video is used up, so the next tap has to wait until another one has loaded.
    WaitForVideo();
    Tap(w->AdsButton.get());
    EndVideo(true);
    EXPECT_TRUE(w->IsSpinning());
    EXPECT_EQ(GameData::I()->CasinoSpinTime(), 1);
    EXPECT_EQ(Param(Find("CASINO"), "currency"), "VideoSpin");
}

TEST_F(WheelScreen, TenSpinPaysSpinsOnceToItsFirstResultAndListsTheTenRewards) {
    CasinoMenu* w = OpenWheel();
    // No diamonds are held yet, so the press brings up the offer in place of a spin.
    Tap(w->HardCurrencyButton.get());
    EXPECT_EQ(pushes, std::vector<std::string>{GlobalInfo::UIPopupDiamondIAP});
    EXPECT_FALSE(w->IsSpinning());
    ClosePopups();

    // Only the two fighter slots can be drawn: one of each, the rest capped to 3 and 0.
    ASSERT_TRUE(CasinoRules::UpdatePercentage({0, 0, 0, 0, 50000, 0, 50000, 0}));
    // Pays for two ten-spins at 60 each with 10 to spare; the second one is started from the
    // results popup further down.
    GameData::I()->AddHardCurrency(130);
    pushes.clear();
    Tap(w->HardCurrencyButton.get());
    // Read right after the press, when the rewards are already granted. Of 130 diamonds 70 remain
    // after the price, so a balance of 85 would mean 15 won. The gold balance is taken as winnings
    // whole, which needs a start without gold.
    int gold = Gold(), gems = Diamonds() - (130 - CasinoRules::CasinoSpin10XCost);
    EXPECT_TRUE(w->IsSpinning());
    EXPECT_TRUE(GameData::I()->IsUnlockedFighter(14) && GameData::I()->IsUnlockedFighter(15))
        << "granted at the press";
    EXPECT_TRUE(pushes.empty()) << "the new fighters' popups wait for the results";
    EXPECT_EQ(daily->GetMissionProgress(DailyTaskManager::SpinMissionId), 10);

    // The short extra time puts this just past the moment when the results come up.
    Run(CasinoMenu::TenSpinClaimDelay + 0.05f);
    EXPECT_FALSE(w->IsSpinning()) << "the wheel takes presses again under the results";
    // One reward popup for each of the two new fighters. The results popup is missing from this
    // record because it is not opened through the recorded hook, so it is looked up as the front
    // screen.
    EXPECT_EQ(pushes, (std::vector<std::string>{GlobalInfo::UIPopupReward, GlobalInfo::UIPopupReward}));
    auto* popup = dynamic_cast<Casino10XSpinPopup*>(Front());
    ASSERT_NE(popup, nullptr) << "the results lie on top of the fighters' popups";
    // Fatal, because the loops and checks below index the first ten views.
    ASSERT_GE(popup->RewardObject.size(), 10u);
    int shownGold = 0, shownGems = 0, fighters = 0;
    for (size_t i = 0; i < 10; ++i) {
        CasinoRewardItem* item = popup->RewardObject[i].get();
        if (item->CacheRewardType == RewardType::GOLD) shownGold += item->CacheRewardAmount;
        if (item->CacheRewardType == RewardType::DIAMOND) shownGems += item->CacheRewardAmount;
        // The comparison adds 1 for a fighter and 0 for anything else.
        fighters += item->CacheRewardType == RewardType::CHARACTER;
    }
    EXPECT_EQ(shownGold, gold) << "the popup lists what was granted at the press";
    EXPECT_EQ(shownGems, gems);
    EXPECT_EQ(fighters, 2) << "one result of each fighter slot";
    EXPECT_EQ(popup->RewardObject[0]->CacheRewardType, RewardType::CHARACTER);
    // The views pop in one after another: when the first has reached full size, the tenth has
    // hardly begun.
    Run(Casino10XSpinPopup::PopInTime);
    EXPECT_FLOAT_EQ(popup->RewardObject[0]->transform()->localScale().x, 1.f) << "the first pops in first";
    EXPECT_LT(popup->RewardObject[9]->transform()->localScale().x, 0.01f);
    Run(3);
    EXPECT_FLOAT_EQ(popup->RewardObject[9]->transform()->localScale().x, 1.f);
    // Either fighter slot may be drawn first, so both resting places are right.
    EXPECT_EQ(AtPointer(w).first == 4 || AtPointer(w).first == 6, true) << "rests on the first result";

    // Again from the popup: another 60 diamonds, another ten.
    int spins = GameData::I()->CasinoSpinTime();
    // The second ten is paid from the 70 or more diamonds left.
    Tap(popup->ButtonYes.get());
    EXPECT_EQ(GameData::I()->CasinoSpinTime(), spins + 10);
    EXPECT_TRUE(w->IsSpinning());
    Run(CasinoMenu::TenSpinClaimDelay + 0.05f);
    // It is the same popup object as before, back in front with the new results, so the pointer
    // stays usable.
    ASSERT_EQ(Front(), popup);
    BackKey();
    EXPECT_FALSE(IsOpen(GlobalInfo::UIPopupCasino10XSpin)) << "the back key closes the results";
    EXPECT_TRUE(IsOpen(GlobalInfo::UIPopupReward)) << "the first ten's new fighters wait beneath";
}

TEST_F(WheelScreen, SpinCountPanelFillsTowardsEachFighterAndHidesWhenNoneIsLeft) {
    // Each of the two fighters takes half of the bar. 5 of 10 spins fill half of the first half,
    // 0.25. 12 spins stop at 0.5 and 0 to go, because the first fighter must be claimed before the
    // bar moves on.
    struct Case {
        int spins;
        float fill;
        const char* text;
        bool claim;
    } cases[] = {
        {0, 0.f, "SPIN 10 TIMES\nTO GET HERO", false},
        {5, 0.25f, "SPIN 5 TIMES\nTO GET HERO", false},
        {12, 0.5f, "SPIN 0 TIMES\nTO GET HERO", true},
    };
    CasinoMenu* w = nullptr;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.spins);
        // Adds just what is missing to reach the case's total: 0, then 5, then 7.
        GameData::I()->AddCasinoSpinTime(c.spins - GameData::I()->CasinoSpinTime());
        // The screen is closed and opened again for each case, so the panel is filled anew from
        // the new total.
        if (w) w->Pop();
        w = OpenWheel();
        EXPECT_NEAR(w->BonusProgressFill->fillAmount, c.fill, 1e-4f);
        EXPECT_EQ(w->SpecialRewardProgressText->text(), c.text);
        EXPECT_EQ(Shown(w->SpecialRewardClaimButton.get()), c.claim);
        // The fighter stays grey at 12 spins too: the colour comes with the claim, not with
        // reaching the count.
        EXPECT_TRUE(w->BonusCharImage[0]->grey);
    }
    EXPECT_EQ(w->BonusCharIndex[0]->text(), "10");
    EXPECT_EQ(w->BonusCharIndex[1]->text(), "30");
    Tap(w->SpecialRewardClaimButton.get());
    EXPECT_TRUE(GameData::I()->IsUnlockedFighter(14));
    EXPECT_TRUE(w->BonusCharClaimed[0]->activeInHierarchy());
    EXPECT_FALSE(w->BonusCharImage[0]->grey);
    // With the claim the 2 spins beyond 10 count towards the next fighter, 20 spins further on:
    // 0.5 plus half of 2/20 is 0.55, and 18 are left to reach 30.
    EXPECT_NEAR(w->BonusProgressFill->fillAmount, 0.5f + 0.5f * 2 / 20, 1e-4f);
    EXPECT_EQ(w->SpecialRewardProgressText->text(), "SPIN 18 TIMES\nTO GET HERO");
    EXPECT_FALSE(Shown(w->SpecialRewardClaimButton.get()));

    // The last fighter owned another way before its spins are reached: the panel goes.
    GameData::I()->UnlockFighter(15, FighterUnlockReason::GOLD, "shop");
    ClosePopups();
    w->Pop();
    w = OpenWheel();
    // The panel is reached as the parent of its claim button; moving that button to another parent
    // in the template would break this check.
    eng::Transform* panel = w->SpecialRewardClaimButton->transform()->parent();
    EXPECT_FALSE(panel->gameObject()->activeSelf());
}

TEST_F(WheelScreen, SlotViewsFollowTheTableInUse) {
    CasinoMenu* w = OpenWheel();
    // Checks the type the view has stored as well as the object switched on for it, which is
    // looked up with the type's value as index.
    auto shows = [&](size_t slot, RewardType type) {
        CasinoRewardItem* item = w->RewardItem[slot].get();
        return item->CacheRewardType == type && item->_RewardType[static_cast<size_t>(type)]->activeSelf();
    };
    EXPECT_TRUE(shows(4, RewardType::CHARACTER));
    EXPECT_TRUE(shows(6, RewardType::CHARACTER));
    EXPECT_TRUE(shows(2, RewardType::CUSTOM));
    EXPECT_EQ(w->RewardItem[1]->RewardAmount[0]->text(), "20");
    // One of the two wheel fighters is now owned, so a single fighter remains to be won: slot 4
    // turns to 100 gold and slot 6 keeps a fighter.
    GameData::I()->UnlockFighter(15, FighterUnlockReason::GOLD, "shop");
    ClosePopups();
    w->Pop();
    // Opened anew so that the slot views are built from the changed table.
    w = OpenWheel();
    EXPECT_TRUE(shows(4, RewardType::GOLD));
    EXPECT_EQ(w->RewardItem[4]->RewardAmount[0]->text(), "100");
    EXPECT_TRUE(shows(6, RewardType::CHARACTER));
}

}  // namespace
