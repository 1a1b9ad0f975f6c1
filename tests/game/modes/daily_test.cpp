// Daily state: the reset on the server's date, free trials against the remote limit, mission
// claims and the login gift, each granted once.
#include "ModesFixture.h"
#include "foundation/data/SafeJson.h"

namespace {

// Drives the daily manager without its screens: a test sets the server time, loads a save or asks
// for a check, and then reads counts, claims and grants. A new date clears mission progress,
// claims and used trials and makes the next gift due, while the count of gifts taken goes on. The
// manager pays into the player's save, so gold, diamonds and fighters are read back from there.
class Daily : public ModesTest {
protected:
    // A saved record of a day with progress, a claim, a used trial and today's gift taken.
    static std::string SavedDay(int day, int year) {
        // A negative year leaves the field out of the save. Dictionaries are stored as parallel
        // _keys and _values lists, and the checked day equals the saved day, which marks today's
        // gift as taken.
        std::string y = year < 0 ? "" : R"(,"CurrentYear":)" + std::to_string(year);
        return R"({"SAVE_VERSION":1,"CurrentDay":)" + std::to_string(day) +
               R"(,"DailyMissionProgress":{"_keys":[1,2,4,5],"_values":[2,0,1,0]},)"
               R"("DailyMissionClaimed":{"_keys":[1,2,4,5],"_values":[false,false,true,false]},)"
               R"("FreeTryUsed":1,"DailyRewardDayChecked":)" +
               std::to_string(day) + R"(,"DailyRewardClaimedTime":2)" + y + "}";
    }
};

TEST_F(Daily, ResetFollowsTheServersDate) {
    // Days count from 1: 31 + 28 + 10 = 69. Neither 2026 nor 2027 is a leap year, so 10 March is
    // day 69 in both and only the year tells them apart.
    const int day = DailyTaskManager::DayOfYear(Day(2026, 3, 10));
    ASSERT_EQ(day, 69);
    struct Case {
        const char* name;
        bool answered;
        eng::DateTime server;
        int savedYear;
        bool reset;
    };
    const Case cases[] = {
        {"no server answer", false, {}, 2026, false},
        {"same day", true, Day(2026, 3, 10), 2026, false},
        {"same day, later hour", true, eng::DateTime::FromCivil(2026, 3, 10, 23, 59, 50), 2026, false},
        {"next day", true, Day(2026, 3, 11), 2026, true},
        {"past midnight", true, eng::DateTime::FromCivil(2026, 3, 11, 0, 0, 5), 2026, true},
        {"the same day a year later", true, Day(2027, 3, 10), 2026, true},
        {"a save without the year, same day", true, Day(2027, 3, 10), -1, false},
        {"a save without the year, next day", true, Day(2027, 3, 11), -1, true},
    };
    for (auto& c : cases) {
        SCOPED_TRACE(c.name);
        // The server time has to be set before SetData, because loading already runs the date
        // check and the reset.
        if (c.answered) {
            ServerTime(c.server);
        } else {
            Server()->mIsServerTime = false;
        }
        daily->SetData(SavedDay(day, c.savedYear));
        EXPECT_EQ(daily->GetMissionProgress(1), c.reset ? 0 : 2);
        EXPECT_EQ(daily->IsMissionClaimed(4), !c.reset);
        EXPECT_EQ(daily->Data().FreeTryUsed, c.reset ? 0 : 1);
        EXPECT_EQ(daily->HasDailyReward(), c.reset) << "a new date makes the next gift due";
        EXPECT_EQ(daily->GetDailyRewardClaimedTime(), 2) << "the gift list is not reset";
        // A save without a year is compared by its day alone and takes the server's year even when
        // nothing is reset. With no answer the saved year stays.
        EXPECT_EQ(daily->Data().CurrentYear, c.answered ? c.server.Year() : c.savedYear)
            << "the year is kept from now on";
    }
}

TEST_F(Daily, FreshSaveCountsBeforeTheFirstAnswerAndTheFirstAnswerStartsTheDay) {
    EXPECT_EQ(daily->Data().CurrentDay, -1);
    EXPECT_FALSE(daily->HasDailyReward()) << "no gift before any time service answered";
    daily->UpdateMissionProgress(1, 2);
    EXPECT_EQ(daily->GetMissionProgress(1), 2);

    Step(3);  // the check routine waits for the server time
    EXPECT_EQ(daily->GetMissionProgress(1), 2);
    ServerTime(Day(2026, 5, 1));
    Step();
    EXPECT_EQ(daily->Data().CurrentDay, DailyTaskManager::DayOfYear(Day(2026, 5, 1)));
    EXPECT_EQ(daily->GetMissionProgress(1), 0) << "progress before the first answer belongs to no day";
    EXPECT_TRUE(daily->HasDailyReward());

    daily->UpdateMissionProgress(1, 1);
    ServerTime(Day(2026, 5, 2));
    // At 64 steps to the second, 30 seconds pass without a check and the old count stays; 31 more
    // go past the minute.
    Step(64 * 30);
    EXPECT_EQ(daily->GetMissionProgress(1), 1) << "the next check comes a minute after the last";
    Step(64 * 31);
    EXPECT_EQ(daily->GetMissionProgress(1), 0) << "a new day is noticed within a minute while the game runs";
}

TEST_F(Daily, TrialsFollowTheRemoteLimitAndStartOverEachDay) {
    ServerTime(Day(2026, 1, 1));
    daily->SetData("");
    for (int maxTrial : {0, 1, 3}) {
        SCOPED_TRACE("max_trial " + std::to_string(maxTrial));
        GameRemoteConfigSingleton::I()->SetMaxTrialPerDay(maxTrial);
        // The dates are 2, 3 and 5 January, so each limit starts on a new day. On the same date
        // the five trials of the case before would still count.
        ServerTime(Day(2026, 1, 2 + maxTrial));
        daily->CheckReset();
        for (int used = 0; used < 5; ++used) {
            EXPECT_EQ(daily->CanFreeTry(), used < maxTrial) << used << " used";
            daily->UseFreeTry();
        }
        EXPECT_EQ(daily->Data().FreeTryUsed, 5) << "using past the limit keeps counting";
    }
    ServerTime(Day(2026, 1, 20));
    daily->CheckReset();
    EXPECT_TRUE(daily->CanFreeTry());
}

TEST_F(Daily, MissionRewardIsClaimedOnceAndCountsTowardsTheClaimMission) {
    ServerTime(Day(2026, 1, 1));
    daily->SetData("");
    int raised = 0;
    DailyTaskManager::EventOnDailyMissionUpdated.Add([&] { ++raised; });

    // The target is 3, so a count of 2 can't be claimed and raises nothing, while the second call
    // passes it with 4.
    daily->UpdateMissionProgress(1, 2);
    EXPECT_FALSE(daily->CanClaimMission(1));
    EXPECT_FALSE(daily->ClaimMisson(1, 1));
    EXPECT_EQ(raised, 0);
    daily->UpdateMissionProgress(1, 2);
    EXPECT_EQ(raised, 1) << "reaching the target tells the listeners";
    EXPECT_EQ(daily->GetMissionProgress(1), 4) << "counting goes on past the target";

    // The second argument multiplies the reward: 300 * 2 = 600. A claim that succeeds also adds
    // one to mission 5; the refused repeat below must not.
    EXPECT_TRUE(daily->ClaimMisson(1, 2));
    EXPECT_EQ(Gold(), 600);
    EXPECT_TRUE(daily->IsMissionClaimed(1));
    EXPECT_EQ(daily->GetMissionProgress(5), 1);
    EXPECT_EQ(Param(Find("daily_mission"), "id"), "1");
    EXPECT_EQ(Count("daily_mission_4"), 0u);
    EXPECT_EQ(pushes, (std::vector<std::string>{GlobalInfo::UIPopupReward}));

    EXPECT_FALSE(daily->ClaimMisson(1, 1)) << "claimed once a day";
    EXPECT_EQ(Gold(), 600);
    EXPECT_EQ(daily->GetMissionProgress(5), 1);
    raised = 0;
    daily->UpdateMissionProgress(1, 5);
    EXPECT_EQ(raised, 0) << "a claimed mission counts silently";

    daily->UpdateMissionProgress(4, 1);
    EXPECT_TRUE(daily->ClaimMisson(4, 1));
    EXPECT_EQ(Count("daily_mission_4"), 1u);

    // The refresh reopens every mission the same day; trials and gifts stay.
    daily->UseFreeTry();
    // Mission 5 loses the claims it had counted as well. The used trial stays at 1, which sets
    // this apart from the reset on a new date.
    daily->ResetDailyMission();
    EXPECT_FALSE(daily->IsMissionClaimed(1));
    EXPECT_EQ(daily->GetMissionProgress(5), 0);
    EXPECT_EQ(daily->Data().FreeTryUsed, 1);
}

TEST_F(Daily, MissionRewardsHonourMultipliersAndFighters) {
    ServerTime(Day(2026, 1, 1));
    auto& rows = ConfigDataManager::configDailyMission->records;
    rows[1].reward_info = {RewardType::CHARACTER, 7};
    rows[2].reward_info = {RewardType::DIAMOND, 5};
    GameIAPManager::I()->SetDoubleDiamond(true);
    daily->SetData("");
    daily->UpdateMissionProgress(2, 2);
    daily->UpdateMissionProgress(4, 1);
    EXPECT_TRUE(daily->ClaimMisson(2, 2));
    EXPECT_TRUE(GameData::I()->IsUnlockedFighter(7)) << "a fighter is granted once whatever the multiplier";
    EXPECT_TRUE(daily->ClaimMisson(4, 2));
    // The two factors multiply: 5 diamonds doubled by the pack make 10, and the claim's multiplier
    // of 2 makes 20.
    EXPECT_EQ(Diamonds(), 20) << "twice the doubled amount";
}

TEST_F(Daily, UnknownMissionIdsChangeNothing) {
    ServerTime(Day(2026, 1, 1));
    daily->SetData("");
    // The whole section is compared as text, so even an unknown id stored with a count of 0 would
    // show. The 3 falls in the gap between missions 2 and 4.
    auto before = daily->GetData();
    for (int id : {0, 3, 99}) {
        daily->UpdateMissionProgress(id, 1);
        EXPECT_FALSE(daily->CanClaimMission(id));
        EXPECT_FALSE(daily->IsMissionClaimed(id));
        EXPECT_FALSE(daily->ClaimMisson(id, 1));
    }
    EXPECT_EQ(daily->GetData(), before);
}

TEST_F(Daily, OneGiftPerServerDayInListOrder) {
    ServerTime(Day(2026, 1, 1));
    daily->SetData("");
    int raised = 0;
    DailyTaskManager::EventDailyRewardUpdated.Add([&] { ++raised; });
    ASSERT_TRUE(daily->HasDailyReward());
    daily->ClaimDailyReward(2);
    EXPECT_EQ(Gold(), 200);
    EXPECT_EQ(raised, 1);
    // The event carries a position counted from 0, so the first gift is 0 and daily_reward_day3
    // further down is the fourth.
    EXPECT_EQ(Param(Find("daily_reward"), "day"), "0");
    EXPECT_EQ(Count("daily_reward_day0"), 0u);

    EXPECT_FALSE(daily->HasDailyReward());
    daily->ClaimDailyReward(1);
    EXPECT_EQ(Gold(), 200) << "the gift screen reached twice grants one gift";
    EXPECT_EQ(raised, 1);

    // The gift claimed on 2 January is the second, and so on to the sixth. With multiplier 1 they
    // add 2000 to the 200 from the doubled first gift.
    for (int d = 2; d <= 6; ++d) {
        ServerTime(Day(2026, 1, d));
        daily->CheckReset();
        daily->ClaimDailyReward(1);
    }
    EXPECT_EQ(Gold(), 200 + 200 + 300 + 400 + 500 + 600);
    EXPECT_EQ(Count("daily_reward_day3"), 1u);
    EXPECT_EQ(daily->GetDailyRewardClaimedTime(), 6);

    // Days without a claim are not made up.
    ServerTime(Day(2026, 1, 20));
    daily->CheckReset();
    // After 13 days without a claim the next gift is still the seventh: the place in the list
    // follows the number of claims, not the date.
    ASSERT_EQ(daily->GetCurrentDailyReward()->_Type, RewardType::CHARACTER);
    daily->ClaimDailyReward(2);
    EXPECT_TRUE(GameData::I()->IsUnlockedFighter(6));
    ServerTime(Day(2026, 1, 21));
    daily->CheckReset();
    EXPECT_FALSE(daily->HasDailyReward()) << "after the last gift none is ever due";
    EXPECT_FALSE(daily->GetCurrentDailyReward());
}

TEST_F(Daily, OwnedFighterGiftGivesItsAlternative) {
    struct Case {
        const char* name;
        bool owned;
        bool alternativeListed;
        int diamonds;
        bool fighter;
    };
    const Case cases[] = {
        {"locked fighter", false, true, 0, true},
        {"owned fighter", true, true, 60, false},
        {"owned fighter, alternative missing", true, false, 0, true},
    };
    for (auto& c : cases) {
        SCOPED_TRACE(c.name);
        // Fighters and diamonds from the case before must not carry over, or the locked case and
        // the expected balances would no longer hold.
        GameData::I()->SetData("");
        auto& gifts = GlobalInfo::I()->_ConfigDailyReward;
        gifts = {};
        Gift({RewardType::CHARACTER, 6}, RewardData{RewardType::DIAMOND, 30});
        // Without a listed alternative an owned fighter stays the gift: the claim pays no diamonds
        // but still moves the gift count to 1.
        if (!c.alternativeListed) gifts.AlternativeReward.clear();
        if (c.owned) GameData::I()->UnlockFighter(6, FighterUnlockReason::CHEAT, "test");
        ServerTime(Day(2026, 1, 1));
        daily->SetData("");
        auto r = daily->GetCurrentDailyReward();
        ASSERT_TRUE(r);
        EXPECT_EQ(r->_Type == RewardType::CHARACTER, c.fighter);
        daily->ClaimDailyReward(2);
        EXPECT_EQ(Diamonds(), c.diamonds)
            << "a fighter gift ignores the multiplier, its alternative does not";
        EXPECT_TRUE(GameData::I()->IsUnlockedFighter(6));
        EXPECT_EQ(daily->GetDailyRewardClaimedTime(), 1);
    }
}

TEST_F(Daily, RemainingSecondsRunToTheNextUtcMidnight) {
    EXPECT_DOUBLE_EQ(DailyTaskManager::NextResetRemainSeconds(eng::DateTime::FromCivil(2026, 2, 3, 23, 0, 0)),
                     3600.0);
    // At midnight itself a full day is left, 86400 seconds and not 0.
    EXPECT_DOUBLE_EQ(DailyTaskManager::NextResetRemainSeconds(eng::DateTime::FromCivil(2026, 2, 3)), 86400.0);
}

TEST_F(Daily, DamagedSectionsLoadWithinRange) {
    ServerTime(Day(2026, 1, 1));
    // The texts cover a failed parse, numbers out of range or stored as text, lists of unequal
    // length and a number in place of a dictionary.
    const char* texts[] = {
        "not json",
        R"({"CurrentDay":400,"FreeTryUsed":-3,"DailyRewardClaimedTime":-1,"DailyRewardDayChecked":"x"})",
        R"({"DailyMissionProgress":{"_keys":[1,2],"_values":[-5]},"DailyMissionClaimed":7})",
    };
    for (const char* t : texts) {
        SCOPED_TRACE(t);
        daily->SetData(t);
        const auto& d = daily->Data();
        EXPECT_EQ(d.CurrentDay, DailyTaskManager::DayOfYear(Day(2026, 1, 1)));
        EXPECT_GE(d.FreeTryUsed, 0);
        EXPECT_GE(d.DailyRewardClaimedTime, 0);
        for (int id : {1, 2, 4, 5}) {
            EXPECT_GE(daily->GetMissionProgress(id), 0);
            EXPECT_FALSE(daily->IsMissionClaimed(id));
        }
        // The loaded state differs from the damaged text, so it has to be marked as changed in
        // order to be saved again.
        EXPECT_TRUE(daily->DataChanged());
    }
}

}  // namespace
