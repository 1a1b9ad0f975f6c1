// The daily task popup and the daily gift popup on their real templates: rows and their claims,
// the start-over after a video, the gift ladder with today's gift, one gift a server day, the
// alternative for an owned fighter and the doubled claim after a video.
#include "ModeScreensFixture.h"
#include "modes/daily/DailyGiftPopup.h"
#include "modes/daily/DailyTaskPopup.h"

namespace {

// Opens the popups over the live daily state, acts through taps, the back key and videos, and then
// reads both the widgets and the stored state. The date of 1 June set at the start makes the first
// gift due, and moving the date on with CheckReset makes the next one due. Claims push reward
// popups on top, so tests close those before they go on to the next screen.
class DailyScreens : public ModeScreensTest {
protected:
    void SetUp() override {
        ModeScreensTest::SetUp();
        daily->CheckReset(Day(2026, 6, 1));
    }
    DailyTaskPopup* OpenTasks() {
        auto* p = Open<DailyTaskPopup>(GlobalInfo::UIPopupDailyTask);
        Step(1, kDt);
        return p;
    }
    DailyGiftPopup* OpenGift() {
        auto* p = Open<DailyGiftPopup>(GlobalInfo::UIPopupDailyGift);
        Step(1, kDt);
        return p;
    }
    // Finds a row by mission id, since the ids skip 3 and don't match positions. The popup's list
    // keeps ownership, so the pointer must not outlive the row; it is null when no row has the id.
    static DailyTaskPopup_Item* Row(DailyTaskPopup* p, int id) {
        for (auto& r : p->mItemList)
            if (r && r->MissionId == id) return r.get();
        return nullptr;
    }
    // Pops until none is shown, as several claims can stack these popups. The loop ends only if
    // Pop takes the popup off the shown ones at once.
    static void CloseRewardPopups() {
        while (auto* r = CanvasManager::IsSpecificUIShown(GlobalInfo::UIPopupReward)) r->Pop();
    }
};

TEST_F(DailyScreens, RowsShowProgressRewardsAndWhatCanBeClaimed) {
    // Mission 1 has a target of 3 and gets 5, so its row has to cap the text at 3/3 and the bar at
    // 1. Mission 2 at 1 of 2 fills half.
    daily->UpdateMissionProgress(1, 5);
    daily->UpdateMissionProgress(2, 1);
    DailyTaskPopup* p = OpenTasks();
    ASSERT_TRUE(p);
    ASSERT_EQ(p->mItemList.size(), 4u) << "one row per mission of the table";
    EXPECT_FALSE(p->DailyTaskItemPrefab->gameObject()->activeSelf());
    struct Case {
        int id;
        const char* description;
        const char* price;
        const char* progress;
        float fill;
        bool claimable;
    } cases[] = {
        {1, "mission 1", "300", "3/3", 1.f, true},
        {2, "mission 2", "200", "1/2", 0.5f, false},
        {4, "mission 4", "5", "0/1", 0.f, false},
        {5, "mission 5", "10", "0/3", 0.f, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.id);
        DailyTaskPopup_Item* row = Row(p, c.id);
        ASSERT_TRUE(row);
        EXPECT_EQ(row->TaskDescription->text(), c.description);
        EXPECT_EQ(row->PriceText->text(), c.price);
        EXPECT_EQ(row->ProgressText->text(), c.progress);
        EXPECT_FLOAT_EQ(row->ProgressBar->fillAmount, c.fill);
        EXPECT_EQ(row->ClaimButton->interactable, c.claimable);
        EXPECT_EQ(row->ClaimButton->GetComponent<eng::ui::Image>()->grey, !c.claimable);
        EXPECT_TRUE(row->UnClaimObject->activeSelf());
        EXPECT_FALSE(row->ClaimedText->gameObject()->activeSelf());
    }
    EXPECT_FALSE(Shown(p->RefreshTasks.get()));

    // Progress made while the popup shows refreshes it.
    daily->UpdateMissionProgress(4, 1);
    // Mission 4 has a target of 1, so one step completes it. No frame runs before the row is read,
    // so the popup has to refresh inside the progress call itself.
    EXPECT_EQ(Row(p, 4)->ProgressText->text(), "1/1");
    EXPECT_TRUE(Row(p, 4)->ClaimButton->interactable);
    BackKey();
    EXPECT_FALSE(IsOpen(GlobalInfo::UIPopupDailyTask));
}

TEST_F(DailyScreens, ClaimWithoutAVideoGrantsOnceAtOnceAndAFighterIsNeverDoubled) {
    daily->UpdateMissionProgress(1, 3);
    DailyTaskPopup* p = OpenTasks();
    Tap(Row(p, 1)->ClaimButton.get());
    EXPECT_EQ(Gold(), 300) << "no video ready: no question, the reward once";
    EXPECT_TRUE(daily->IsMissionClaimed(1));
    EXPECT_TRUE(Row(p, 1)->ClaimedText->gameObject()->activeSelf());
    EXPECT_FALSE(Row(p, 1)->UnClaimObject->activeSelf());
    EXPECT_EQ(daily->GetMissionProgress(DailyTaskManager::ClaimMissionId), 1);
    EXPECT_EQ(pushes, std::vector<std::string>{GlobalInfo::UIPopupReward});
    CloseRewardPopups();

    // A fighter reward is claimed at once even with a video ready.
    ConfigDataManager::configDailyMission->records[1].reward_info = {RewardType::CHARACTER, 7};
    // The row changed above is mission 2: records goes by position, and the ids are 1, 2, 4 and 5.
    Videos(true);
    daily->UpdateMissionProgress(2, 2);
    // The popup pushed by the first claim would otherwise still be in the list and break the exact
    // comparison below.
    pushes.clear();
    Tap(Row(p, 2)->ClaimButton.get());
    EXPECT_TRUE(GameData::I()->IsUnlockedFighter(7));
    EXPECT_EQ(pushes, std::vector<std::string>{GlobalInfo::UIPopupReward});
}

TEST_F(DailyScreens, AllClaimedOffersTheStartOverWhichNeedsAWatchedVideo) {
    for (int id : {1, 2, 4}) daily->UpdateMissionProgress(id, 9);
    DailyTaskPopup* p = OpenTasks();
    // Mission 5 counts claims and needs 3, so it has to come last: claiming 1, 2 and 4 is what
    // completes it.
    for (int id : {1, 2, 4, 5}) {
        Tap(Row(p, id)->ClaimButton.get());
        CloseRewardPopups();
    }
    eng::Transform* list = p->DailyTaskItemPrefab->transform()->parent();
    EXPECT_TRUE(Shown(p->RefreshTasks.get()));
    EXPECT_FALSE(list->gameObject()->activeSelf());

    Tap(p->RefreshTasks.get());
    EXPECT_EQ(FrontTitle(), "No Reward Ads");
    Front()->Pop();
    Videos(true);
    Tap(p->RefreshTasks.get());
    EndVideo(false);
    EXPECT_TRUE(daily->IsMissionClaimed(1)) << "closed early: nothing starts over";
    // A video has just been shown, so the next tap has to wait until another one is ready.
    WaitForVideo();
    Tap(p->RefreshTasks.get());
    EndVideo(true);
    for (int id : {1, 2, 4, 5}) {
        EXPECT_FALSE(daily->IsMissionClaimed(id));
        EXPECT_EQ(Row(p, id)->ProgressText->text().substr(0, 2), "0/");
    }
    EXPECT_FALSE(Shown(p->RefreshTasks.get()));
    EXPECT_TRUE(list->gameObject()->activeSelf());
}

TEST_F(DailyScreens, GiftLadderMarksClaimedDaysAndToday) {
    // Owning fighter 6 before the popup opens makes day 7 show 30 diamonds, at index 1, instead of
    // the fighter, at index 2.
    GameData::I()->UnlockFighter(6, FighterUnlockReason::GOLD, "shop");
    DailyGiftPopup* p = OpenGift();
    ASSERT_TRUE(p);
    ASSERT_GE(p->DailyGift.size(), 7u);
    // Holds p by reference, so after p is assigned again it reads the popup opened last.
    auto claimText = [&](size_t i) { return p->DailyGift[i]->ClaimText->text(); };
    EXPECT_EQ(claimText(0), "DAY 1");
    EXPECT_EQ(p->DailyGift[0]->ClaimText->color, p->CurrentClaimTextColor);
    EXPECT_EQ(p->DailyGift[1]->ClaimText->color, p->NormalClaimTextColor);
    EXPECT_EQ(p->DailyGift[0]->RewardAmount[0]->text(), "x100");
    EXPECT_EQ(p->DailyGift[0]->RewardAmount[0]->color, p->CurrentClaimAmountTextColor);
    for (size_t i = 0; i < 7; ++i) EXPECT_FALSE(p->DailyGift[i]->ClaimedFade->activeSelf()) << i;
    for (size_t i = 7; i < p->DailyGift.size(); ++i)
        EXPECT_FALSE(p->DailyGift[i]->gameObject()->activeSelf()) << "no gift " << i + 1 << " in the list";
    // The owned fighter's day shows its alternative.
    EXPECT_TRUE(p->DailyGift[6]->RewardType[1]->activeSelf());
    EXPECT_EQ(p->DailyGift[6]->RewardAmount[1]->text(), "x30");
    EXPECT_TRUE(Shown(p->ButtonClaimAds.get()));

    // A pass claims the gift that is due and then moves the date: gift 1 on 1 June, gift 2 on 2
    // June, gift 3 on 3 June, which leaves gift 4 due on 4 June. Claiming closes the popup, so the
    // later passes open a new one.
    for (int day = 2; day <= 4; ++day) {
        if (day > 2) p = OpenGift();
        Tap(p->ButtonClaim.get());
        CloseRewardPopups();
        daily->CheckReset(Day(2026, 6, day));
    }
    p = OpenGift();
    for (size_t i = 0; i < 3; ++i) {
        EXPECT_EQ(claimText(i), "CLAIMED");
        EXPECT_TRUE(p->DailyGift[i]->ClaimedFade->activeSelf());
    }
    EXPECT_EQ(claimText(3), "DAY 4");
    EXPECT_EQ(p->DailyGift[3]->ClaimText->color, p->CurrentClaimTextColor);
    EXPECT_EQ(p->DailyGift[2]->ClaimText->color, p->NormalClaimTextColor);
}

TEST_F(DailyScreens, GiftIsClaimedOncePerServerDayWhicheverWayThePopupIsLeft) {
    DailyGiftPopup* p = OpenGift();
    Tap(p->ButtonClaim.get());
    EXPECT_EQ(Gold(), 100);
    EXPECT_FALSE(IsOpen(GlobalInfo::UIPopupDailyGift)) << "claiming closes the gift";
    EXPECT_FALSE(daily->HasDailyReward());
    CloseRewardPopups();

    // Reached again the same day, its every way out grants nothing more.
    p = OpenGift();
    EXPECT_EQ(p->DailyGift[0]->ClaimText->text(), "CLAIMED");
    // Leaving with the back key claims a gift that is due. Here none is, so the gold stays at 100
    // and the claimed count at 1.
    BackKey();
    EXPECT_FALSE(IsOpen(GlobalInfo::UIPopupDailyGift));
    EXPECT_EQ(Gold(), 100);
    EXPECT_EQ(daily->GetDailyRewardClaimedTime(), 1);

    daily->CheckReset(Day(2026, 6, 2));
    ASSERT_TRUE(daily->HasDailyReward());
    OpenGift();
    BackKey();
    EXPECT_EQ(Gold(), 100 + 200) << "the back key claims the next day's gift";
    EXPECT_EQ(Count("daily_reward"), 2u);
}

TEST_F(DailyScreens, DoubledGiftNeedsAVideoAndAFighterGiftHasNoDouble) {
    DailyGiftPopup* p = OpenGift();
    Tap(p->ButtonClaimAds.get());
    EXPECT_EQ(FrontTitle(), "No Reward Ads");
    Front()->Pop();
    EXPECT_TRUE(IsOpen(GlobalInfo::UIPopupDailyGift)) << "no video: the gift stays to claim";
    EXPECT_EQ(Gold(), 0);

    Videos(true);
    Tap(p->ButtonClaimAds.get());
    EndVideo(true);
    EXPECT_EQ(Gold(), 200) << "watched: twice the gift";
    EXPECT_FALSE(IsOpen(GlobalInfo::UIPopupDailyGift));
    CloseRewardPopups();

    daily->CheckReset(Day(2026, 6, 2));
    WaitForVideo();
    p = OpenGift();
    // The choice was made by this tap, so a video closed early still claims the gift, with 200
    // instead of 400 for the second day.
    Tap(p->ButtonClaimAds.get());
    EndVideo(false);
    EXPECT_EQ(Gold(), 200 + 200) << "closed early: the gift once";
    EXPECT_FALSE(IsOpen(GlobalInfo::UIPopupDailyGift));
    CloseRewardPopups();

    // The seventh day is a fighter the player lacks: its portrait, and no doubled claim.
    for (int day = 3; day <= 7; ++day) {
        // Gifts 3 to 6 are claimed directly on the manager with multiplier 1. On 7 June the date
        // moves without a claim, which leaves the fighter gift due for the popup.
        daily->CheckReset(Day(2026, 6, day));
        if (day < 7) daily->ClaimDailyReward(1);
    }
    CloseRewardPopups();
    p = OpenGift();
    EXPECT_TRUE(p->DailyGift[6]->RewardType[2]->activeSelf());
    EXPECT_EQ(p->DailyGift[6]->ClaimText->text(), "DAY 7");
    EXPECT_FALSE(Shown(p->ButtonClaimAds.get()));
    Tap(p->ButtonClaim.get());
    EXPECT_TRUE(GameData::I()->IsUnlockedFighter(6));
    CloseRewardPopups();
    // Fighter 6 is owned by now, and for an unclaimed day that would show the alternative. The
    // claimed state has to win over ownership here.
    p = OpenGift();
    EXPECT_TRUE(p->DailyGift[6]->RewardType[2]->activeSelf()) << "a claimed fighter day keeps its fighter";
    EXPECT_EQ(p->DailyGift[6]->ClaimText->text(), "CLAIMED");
}

}  // namespace
