// Player progress: load repairs, range checks of damaged saves, and the operations' edge cases
// (currency saturation and refusal, boosters, ad unlocks, reward claims, chests, story).
#include <gtest/gtest.h>

#include <unistd.h>

#include <any>
#include <filesystem>
#include <random>

#include "engine/device/Files.h"
#include "foundation/config/GlobalInfo.h"
#include "foundation/data/ConfigDataManager.h"
#include "foundation/data/SafeJson.h"
#include "foundation/framework/Utility.h"
#include "foundation/progress/GameData.h"
#include "foundation/progress/ProgressScreens.h"
#include "foundation/save/SaveGameManager.h"
#include "services/AdsManager.h"
#include "services/TrackingManager.h"

namespace {

// Runs GameData's load repairs, its balance and unlock operations and its trip through the save
// file against a small fixed world: seven fighters, a five-mission story, and hooks that record
// opened screens and analytics events. SetUp puts that world into shared singletons and then loads
// an empty section, so a test starts from a fresh record and either loads its own section text or
// calls operations directly. Checks compare the record, its getters and what the hooks saw. The
// hooks point back at the fixture, so they are taken down before it goes.
ConfigFighterRecord Fighter(int id, int price, CurrencyType type) {
    ConfigFighterRecord r;
    r.id = id;
    r.name = std::string("F").append(std::to_string(id));
    r.unlock_price = price;
    r.price_type = type;
    return r;
}

// gtest builds a new fixture, and so a new gd, for each test. The managers it talks to are
// singletons, so what a test leaves in them reaches the next one unless TearDown clears it.
class Progress : public ::testing::Test {
protected:
    // The order matters: the load near the end needs the fighter table to unlock the free gold
    // fighters and the story data to size the mission lists, so both go in first.
    void SetUp() override {
        // The prices are picked for the tests below: 0, 2 and 4 cost nothing in gold and so start
        // unlocked, 1 takes three ads and 7 takes one. Id 6 is left out, so ids are not the same
        // as row positions.
        auto table = std::make_shared<ConfigFighter>();
        table->records = {Fighter(0, 0, CurrencyType::GOLD),    Fighter(1, 3, CurrencyType::ADS),
                          Fighter(2, 0, CurrencyType::GOLD),    Fighter(3, 50, CurrencyType::DIAMOND),
                          Fighter(4, 0, CurrencyType::GOLD),    Fighter(5, 500, CurrencyType::GOLD),
                          Fighter(7, 1, CurrencyType::ADS)};
        ConfigDataManager::configFighter = table;
        // Five missions: the rank and play time lists are expected to come out of a load with this
        // length.
        GlobalInfo::I()->_ConfigStoryMode.Data.assign(5, StoryModeMission{});
        // The path is recorded before the answer is given, so a screen that refuses to open still
        // counts as a push. That is how a test tells "tried and failed" from "did not try".
        ProgressScreens::SetPush([this](const std::string& path, std::vector<std::any> params) {
            pushes.push_back(path);
            if (!screensOpen) return false;
            if (path == GlobalInfo::UIPopupReward && params.size() == 3)
                popupCallback = std::any_cast<std::function<void()>>(params[2]);
            return true;
        });
        // The trailing this is the owner tag that RemoveOwner uses in TearDown to find the
        // listener again.
        TrackingManager::I()->EventSent.Add(
            [this](const std::string& name, const TrackingParams& p) { events.push_back({name, p}); }, this);
        // Loading an empty text builds the fresh record. Clearing the events afterwards keeps
        // anything sent during that load out of a test's counts.
        gd.SetData("");
        events.clear();
    }
    // Both hooks capture this while the singletons live on, so a hook left in place would write
    // into a destroyed fixture at the next push or event.
    void TearDown() override {
        ProgressScreens::SetPush(nullptr);
        TrackingManager::I()->EventSent.RemoveOwner(this);
        ConfigDataManager::configFighter.reset();
        GlobalInfo::I()->_ConfigStoryMode.Data.clear();
    }
    // Gives the text form of the first parameter with that key. A missing key yields a visible
    // marker, so a failed comparison shows that the parameter was absent and not merely empty.
    static std::string Param(const TrackingParams& p, const std::string& key) {
        for (auto& [k, v] : p)
            if (k == key) return eng::sdk::TextForm(v);
        return "<missing>";
    }
    // Loads a section text made from the given JSON members over a current-version record.
    void Load(const std::string& members) { gd.SetData("{" + members + "}"); }

    GameData gd;
    std::vector<std::string> pushes;
    bool screensOpen = true;  // false: every screen fails to open
    std::function<void()> popupCallback;
    std::vector<std::pair<std::string, TrackingParams>> events;
};

}  // namespace

// Pins the defaults a new player gets. The list lengths (2, 4, 3 and 5) are the ones the repair
// tests expect damaged lists to be brought back to.
TEST_F(Progress, EmptySectionGivesTheFreshRecord) {
    const auto& d = gd.Data();
    EXPECT_EQ(d.SoftCurrency, 0);
    EXPECT_TRUE(d.SoundStatus && d.MusicStatus && d.VibrationStatus);
    EXPECT_EQ(d.CurrentGameMode, GameMode::STORY);
    EXPECT_EQ(*d.LastSelectFighters, (std::vector<int>{-1, 2}));
    EXPECT_EQ(*d.FreeChests, (std::vector<int>{1, 0, 0, 0}));
    EXPECT_EQ(*d.BoosterNum, (std::vector<int>{0, 0, 0}));
    EXPECT_EQ(d.ModeDifficult->size(), 5u);
    EXPECT_EQ(d.StoryModeCompleteRank->size(), 5u);
    EXPECT_EQ(d.StoryModePlayTime->size(), 5u);
    EXPECT_EQ(gd.GetUnlockedFighters(), (std::vector<int>{0, 2, 4})) << "free gold fighters";
    // A fresh timer lies about a year back, which makes it ready at once. The window from 360 to
    // 370 days leaves room for the length of the year and for the moment between the load and this
    // line.
    auto now = Utility::GetCurrentTime();
    for (eng::DateTime t : {gd.NextCasinoTime(), gd.NextChestTime(), gd.NextFreeGoldTime(), gd.NextFreeDiamondTime()}) {
        EXPECT_LT(t, now.AddDays(-360));
        EXPECT_GT(t, now.AddDays(-370));
    }
    // Each timer exists twice, as saved text and as a parsed time; the two have to agree or a
    // reload would move the timer.
    EXPECT_EQ(eng::DateTime::Parse(d.NextCasinoTime), gd.NextCasinoTime());
    // Building a fresh record counts as a change, so the next save writes it.
    EXPECT_TRUE(gd.DataChanged());
    // Free unlocks send no analytics.
    gd.SetData("");
    // SetUp dropped the events of its own load, so the load just above is the one checked here.
    for (auto& e : events) EXPECT_NE(e.first, "UNLOCK_CHAR");
}

// Fills several kinds of members first, including both dictionaries, so that the round trip covers
// more than defaults.
TEST_F(Progress, SectionJsonHasTheRecordKeysInOrderAndRoundTrips) {
    gd.AddSoftCurrency(120);
    gd.GainBooster(BoosterType::KI, 2);
    gd.AddAdsUnlockProgress(1, "shop");
    gd.PurchasePackage("1st");
    gd.SetStoryMissionRank(0, 3);
    auto j = gd.GetData();
    // The order is part of the check: the loop below walks the JSON and this list side by side, so
    // moving, adding or renaming a saved member means changing this list too.
    const char* keys[] = {"SAVE_VERSION", "SoftCurrency", "HardCurrency", "WinRecord", "LostRecord", "BoosterNum",
                          "CharacterProgress", "FreeChests", "NextFreeChestTime", "MatchCount",
                          "LastBuySingleFighter", "AdsUnlockProgress", "StoryModeProgress", "StoryModeCompleteRank",
                          "StoryModePlayTime", "StoryBonusClaimed", "UnlockedFighter", "RateStatus", "SoundStatus",
                          "MusicStatus", "VibrationStatus", "CurrentGameMode", "ModeDifficult", "LastSelectFighters",
                          "IsDoneTutorial", "TutorialStep", "SessionNumber", "PurchaseData", "NextFreeGoldTime",
                          "NextFreeDiamondTime", "AdsGiftClaimed", "NextCasinoTime", "CasinoSpinTime",
                          "LocalPushHeroClaimed"};
    // An ASSERT, because with more members than names the loop below would read past the end of
    // keys.
    ASSERT_EQ(j.size(), 34u);
    size_t i = 0;
    for (auto it = j.begin(); it != j.end(); ++it, ++i) EXPECT_EQ(it.key(), keys[i]);
    // Fighter 0 is free, so its entry comes first and stands at level 1. The two dictionaries
    // below are saved as parallel lists: position i of _keys belongs to position i of _values.
    EXPECT_EQ(j["CharacterProgress"][0].dump(), R"({"_Id":0,"_CurrentLevel":1,"_CurrentPiece":0})");
    EXPECT_EQ(j["AdsUnlockProgress"].dump(), R"({"_keys":[1],"_values":[1]})");
    EXPECT_EQ(j["PurchaseData"].dump(), R"({"_keys":["1st"],"_values":[1]})");

    // Comparing the dumped texts catches a change in member order or number form as well as in
    // value.
    std::string text = safejson::Dump(j);
    GameData other;
    other.SetData(text);
    EXPECT_EQ(safejson::Dump(other.GetData()), text) << "load then save changes nothing";
    EXPECT_EQ(other.GetSoftCurrency(), 120);
    EXPECT_EQ(other.GetBoosterNum(BoosterType::KI), 2);
    EXPECT_EQ(other.GetAdsUnlockProgress(1), 1);
    EXPECT_EQ(other.GetPurchaseTime("1st"), 1);
    EXPECT_EQ(other.GetStoryMissionRank(0), 3);
    EXPECT_EQ(other.NextCasinoTime(), gd.NextCasinoTime());
}

// Covers the upgrade of older records and the repair of the two remembered fighter choices.
TEST_F(Progress, VersionAndLastSelectRepairs) {
    struct Case {
        std::string members;
        std::vector<int> last;
        int tutorialStep;
    };
    // Version 3 turns an unset first choice into 0, and versions 1 and 2 force the tutorial step
    // to 2, even over a stored 7. A short choice list gets the default second entry, so [5]
    // becomes 5, 2. A long one is cut: [-3,7,9] loses the 9 and its -3 becomes 0. With both
    // entries negative, [-3,-1] stays as it is.
    const Case cases[] = {
        {R"("SAVE_VERSION":4)", {-1, 2}, 0},
        {R"("SAVE_VERSION":3)", {0, 2}, 0},
        {R"("SAVE_VERSION":2)", {-1, 2}, 2},
        {R"("SAVE_VERSION":1,"TutorialStep":7)", {-1, 2}, 2},
        {R"("LastSelectFighters":[5])", {5, 2}, 0},
        {R"("LastSelectFighters":[-3,7,9])", {0, 7}, 0},
        {R"("LastSelectFighters":[-3,-1])", {-3, -1}, 0},
        {R"("LastSelectFighters":[99,1])", {0, 1}, 0},  // a fighter the table lacks
        {R"("LastSelectFighters":"x")", {-1, 2}, 0},    // wrong type reads as absent
    };
    // One gd takes all rows in turn, so a load also has to wipe the former state: the tutorial
    // step 2 of the version 1 row must be back at 0 in the next row.
    for (auto& c : cases) {
        Load(c.members);
        EXPECT_EQ(*gd.Data().LastSelectFighters, c.last) << c.members;
        EXPECT_EQ(gd.GetTutorialStep(), c.tutorialStep) << c.members;
        // Whatever version was loaded, the record in memory carries the current one, so a later
        // save does not trigger the upgrade again.
        EXPECT_EQ(gd.Data().SAVE_VERSION, 4);
    }
}

// Lists of the wrong length are repaired and lists of the right length are left alone.
TEST_F(Progress, ArraySizeRepairs) {
    Load(R"("StoryModeProgress":3,"StoryModeCompleteRank":[2,0],"StoryModePlayTime":[0,4,0,0,0])");
    // Progress 3 means missions 0 to 2 are done. The stored [2,0] is too short, so it is rebuilt:
    // mission 0 keeps its 2, missions 1 and 2 get at least rank 1, and 3 and 4 get 0.
    EXPECT_EQ(*gd.Data().StoryModeCompleteRank, (std::vector<uint8_t>{2, 1, 1, 0, 0}));
    EXPECT_EQ(*gd.Data().StoryModePlayTime, (std::vector<int16_t>{0, 4, 0, 0, 0})) << "right size: untouched";

    // Shrinking the story gives the same two-entry rank list the right length, so the 0 of mission
    // 1 now stays although progress says 3. The getter caps that 3 at the two missions there are.
    GlobalInfo::I()->_ConfigStoryMode.Data.resize(2);
    Load(R"("StoryModeProgress":3,"StoryModeCompleteRank":[2,0])");
    EXPECT_EQ(*gd.Data().StoryModeCompleteRank, (std::vector<uint8_t>{2, 0}));
    EXPECT_EQ(gd.GetStoryModeProgress(), 2) << "progress never passes the story's end";

    // Missing boosters are filled with 0, giving 4, 0, 0, and the six chest counts are cut to the
    // first four.
    Load(R"("BoosterNum":[4],"FreeChests":[0,2,3,4,5,6],"ModeDifficult":[2,1])");
    EXPECT_EQ(*gd.Data().BoosterNum, (std::vector<int>{4, 0, 0}));
    EXPECT_EQ(*gd.Data().FreeChests, (std::vector<int>{0, 2, 3, 4}));
    EXPECT_EQ(gd.GetDifficulty(GameMode::TOURNAMENT), GameDifficult::MEDIUM);
    EXPECT_EQ(gd.GetDifficulty(GameMode::STORY), GameDifficult::EASY);
}

// One section carries many bad values at once, so the checks also show that one bad member does
// not spoil the others around it.
TEST_F(Progress, TamperedValuesAreRangeChecked) {
    Load(R"("SoftCurrency":-50,"HardCurrency":99999999999,"BoosterNum":[-1,5000000,2],"CurrentGameMode":9,
            "ModeDifficult":[0,7,1,-2,2],"CharacterProgress":[{"_Id":-4,"_CurrentLevel":3},
            {"_Id":3,"_CurrentLevel":99,"_CurrentPiece":-8},{"_Id":3,"_CurrentLevel":0},{"_Id":"x"}],
            "StoryModeCompleteRank":[9,300,1,0,0],"StoryModePlayTime":[-5,70000,1,0,0],"AdsGiftClaimed":1000,
            "AdsUnlockProgress":{"_keys":[1,-2,3],"_values":[2,5]},"PurchaseData":{"_keys":["a","b"],"_values":[-1,2]},
            "NextCasinoTime":"2026-13-01T00:00:00","NextFreeGoldTime":12,"LastBuySingleFighter":-40,
            "MatchCount":-1,"StoryModeProgress":-3)");
    const auto& d = gd.Data();
    // Two rules are at work. A number that fits its type but leaves the allowed range is moved to
    // the nearest limit: -50 becomes 0 here and 5000000 boosters become 999999. A number too big
    // for the type is read as absent, so 99999999999 gives the default 0 and not the largest int.
    EXPECT_EQ(d.SoftCurrency, 0);
    EXPECT_EQ(d.HardCurrency, 0) << "out of int range reads as the default";
    EXPECT_EQ(*d.BoosterNum, (std::vector<int>{0, 999999, 2}));
    EXPECT_EQ(d.CurrentGameMode, GameMode::STORY);
    EXPECT_EQ(gd.GetDifficulty(GameMode::TOURNAMENT), GameDifficult::EASY);
    EXPECT_EQ(gd.GetDifficulty(GameMode::TRAINING), GameDifficult::EASY);
    EXPECT_EQ(gd.GetDifficulty(GameMode::SURVIVAL), GameDifficult::MEDIUM);
    // Two entries claim id 3. The first decides, with its level 99 cut to 30 and its -8 pieces
    // raised to 0; the second entry's level 0 would have locked the fighter.
    EXPECT_EQ(gd.GetCharacterProgress(3).CurrentLevel(), 30);
    EXPECT_EQ(gd.GetCharacterProgress(3).CurrentPiece(), 0);
    // The entries with a negative id and with a text for an id must not survive as negative ids.
    for (auto& e : d.CharacterProgress) EXPECT_GE(e.Id(), 0);
    EXPECT_EQ(*d.StoryModeCompleteRank, (std::vector<uint8_t>{3, 0, 1, 0, 0}));
    EXPECT_EQ(*d.StoryModePlayTime, (std::vector<int16_t>{0, 0, 1, 0, 0}));
    EXPECT_EQ(d.AdsGiftClaimed, 3);
    EXPECT_EQ(gd.GetAdsUnlockProgress(1), 2);
    // The ad list has three keys but two values, so key 3 has no partner and reads as no progress.
    EXPECT_EQ(gd.GetAdsUnlockProgress(3), 0);
    EXPECT_EQ(gd.GetPurchaseTime("a"), 0);
    EXPECT_EQ(gd.GetPurchaseTime("b"), 2);
    EXPECT_LT(gd.NextCasinoTime(), Utility::GetCurrentTime()) << "an impossible date makes the spin ready";
    // A number where a date text belongs ends the same way as the month 13 above: the timer lies
    // in the past.
    EXPECT_LT(gd.NextFreeGoldTime(), Utility::GetCurrentTime());
    EXPECT_EQ(d.LastBuySingleFighter, -1);
    EXPECT_EQ(d.MatchCount, 0);
    EXPECT_EQ(d.StoryModeProgress, 0);
}

// Damages a good record in three alternating ways, 500 rounds each. Whatever comes out of the load
// must keep the ranges and list lengths that the rest of the game indexes by.
TEST_F(Progress, RandomDamageNeverBreaksTheRecord) {
    gd.AddSoftCurrency(500);
    gd.SetStoryModeProgress(2);
    const std::string good = safejson::Dump(gd.GetData());
    const char* junk[] = {"-1", "1e308", "99999999999999999999", "\"x\"", "null", "[]", "{}", "true", "[[[1]]]", "-0.5"};
    // The fixed seed makes each run damage the same bytes, so a failing round can be reproduced.
    std::mt19937 rng(7);
    for (int round = 0; round < 1500; ++round) {
        std::string bad = good;
        if (round % 3 == 0) {
            // The new length runs from 0 to one less than the full size, so the empty text occurs
            // but the whole one does not.
            bad.resize(rng() % bad.size());
        } else if (round % 3 == 1) {
            // The new bytes stay below 128. They may break the JSON, change a key, or leave a
            // valid text with another value.
            for (int k = 0; k < 3; ++k) bad[rng() % bad.size()] = char(rng() % 128);
        } else {
            // Replace one value with a value of another type or size.
            auto j = *safejson::Parse(good);
            // Unlike the byte damage, this keeps the JSON well formed and tests the reading of a
            // single member.
            auto it = j.begin();
            std::advance(it, rng() % j.size());
            *it = nlohmann::ordered_json::parse(junk[rng() % std::size(junk)]);
            bad = j.dump();
        }
        // A new object per round keeps state from an earlier round from hiding a bad load.
        GameData d;
        d.SetData(bad);
        const auto& r = d.Data();
        ASSERT_GE(r.SoftCurrency, 0);
        ASSERT_GE(r.HardCurrency, 0);
        ASSERT_EQ(r.BoosterNum->size(), 3u);
        ASSERT_EQ(r.FreeChests->size(), 4u);
        ASSERT_EQ(r.ModeDifficult->size(), 5u);
        ASSERT_EQ(r.LastSelectFighters->size(), 2u);
        ASSERT_EQ(r.StoryModeCompleteRank->size(), 5u);
        ASSERT_EQ(r.StoryModePlayTime->size(), 5u);
        ASSERT_GE(r.StoryModeProgress, 0);
        // Five is the length of the fixture's story.
        ASSERT_LE(r.StoryModeProgress, 5);
        ASSERT_TRUE(eng::DateTime::Parse(r.NextCasinoTime).has_value());
        // Fighter 0 is free in the table, so it must be unlocked even when the loaded record says
        // nothing about it.
        ASSERT_TRUE(d.IsUnlockedFighter(0));
        // Whatever loaded, the operations stay safe.
        d.GainBooster(BoosterType::HP, 5);
        // The loaded stock may be zero or anything else the damage left; using a chest must not
        // push it below 0.
        d.UseFreeChest(CharacterRarity::Epic);
        ASSERT_GE(d.GetFreeChestAmount(CharacterRarity::Epic), 0);
    }
}

// Covers the limits of the balances: a spend is either paid in full or refused, and a sum stops at
// the ends of the range.
TEST_F(Progress, CurrencySpendingSaturationAndRefusal) {
    int softEvents = 0;
    // The event belongs to the class and not to one gd, and the lambda refers to a local counter,
    // so the listener is removed at the end of the test.
    GameData::EventOnSoftCurrencyChanged.Add([&] { ++softEvents; }, this);
    gd.AddSoftCurrency(99);
    // 99 does not cover 100, so nothing is taken and the gold purchase screen is offered.
    EXPECT_FALSE(gd.UseSoftCurrency(100));
    EXPECT_EQ(gd.GetSoftCurrency(), 99);
    ASSERT_EQ(pushes, (std::vector<std::string>{"Popup/GoldIAPPopup"}));
    gd.AddSoftCurrency(1);
    // Resetting the counter and the changed flag here ties the checks below to the spend alone.
    softEvents = 0;
    gd.SetDataChanged(false);
    EXPECT_TRUE(gd.UseSoftCurrency(100));
    EXPECT_EQ(gd.GetSoftCurrency(), 0);
    EXPECT_EQ(softEvents, 1);
    EXPECT_TRUE(gd.DataChanged());
    ASSERT_FALSE(events.empty());
    EXPECT_EQ(events.back().first, "spend_virtual_currency");
    EXPECT_EQ(Param(events.back().second, "virtual_currency_name"), "GOLD");
    EXPECT_EQ(Param(events.back().second, "value"), "100");

    // Negative spends are refused without a popup; adds saturate at the int limit and at 0.
    gd.AddHardCurrency(10);
    pushes.clear();
    // Taking away -5 would add 5, so the refusal guards the balance. No popup opens because the
    // player is not short of money.
    EXPECT_FALSE(gd.UseHardCurrency(-5));
    EXPECT_FALSE(gd.UseSoftCurrency(-5));
    EXPECT_EQ(gd.GetHardCurrency(), 10);
    EXPECT_TRUE(pushes.empty());
    // The balance is 10, so the true sum would not fit an int. The result must stop at 2147483647
    // and not wrap to a negative number.
    gd.AddHardCurrency(2147483647);
    EXPECT_EQ(gd.GetHardCurrency(), 2147483647);
    gd.AddHardCurrency(5);
    EXPECT_EQ(gd.GetHardCurrency(), 2147483647);
    // The first spend takes the whole balance and succeeds; the second finds 0 and fails. That
    // makes the whole expression false and opens exactly one popup.
    EXPECT_FALSE(gd.UseHardCurrency(2147483647) && gd.UseHardCurrency(1));
    EXPECT_EQ(gd.GetHardCurrency(), 0);
    EXPECT_EQ(pushes, (std::vector<std::string>{"Popup/DiamondIAPPopup"}));
    gd.AddSoftCurrency(-1000);
    EXPECT_EQ(gd.GetSoftCurrency(), 0) << "a balance never goes negative";
    // The spin counter follows the same rule as the balances.
    gd.AddCasinoSpinTime(2147483647);
    gd.AddCasinoSpinTime(10);
    EXPECT_EQ(gd.CasinoSpinTime(), 2147483647);
    GameData::EventOnSoftCurrencyChanged.RemoveOwner(this);
}

// The top count doubles as the mark of a permanent booster, so reaching it changes how later uses
// behave.
TEST_F(Progress, Boosters) {
    Load(R"("BoosterNum":[0,999998,1])");
    // 999998 plus 5 would be 1000003; the cap at 999999 turns the stock permanent.
    gd.GainBooster(BoosterType::HP, 5);
    EXPECT_EQ(gd.GetBoosterNum(BoosterType::HP), 999999);
    EXPECT_TRUE(gd.IsPermanentBooster(BoosterType::HP));
    EXPECT_TRUE(gd.IsBoosterEnabled(BoosterType::HP));
    gd.UseBooster(BoosterType::HP);
    EXPECT_EQ(gd.GetBoosterNum(BoosterType::HP), 999999) << "permanent: never used up";
    // The reset ends the boosters of the current battle, but a permanent one stays enabled.
    gd.ResetCurrentBooster();
    EXPECT_TRUE(gd.IsBoosterEnabled(BoosterType::HP));

    // The first use takes the one KI booster and enables it. The second finds it enabled already
    // and takes nothing.
    gd.UseBooster(BoosterType::KI);
    gd.UseBooster(BoosterType::KI);
    EXPECT_EQ(gd.GetBoosterNum(BoosterType::KI), 0) << "twice in one battle uses one";
    EXPECT_TRUE(gd.IsBoosterEnabled(BoosterType::KI));
    gd.ResetCurrentBooster();
    EXPECT_FALSE(gd.IsBoosterEnabled(BoosterType::KI));
    // With no stock the use must not enable the booster either, or the player would get it for
    // free.
    gd.UseBooster(BoosterType::KI);
    EXPECT_EQ(gd.GetBoosterNum(BoosterType::KI), 0) << "no stock: never below 0";
    EXPECT_FALSE(gd.IsBoosterEnabled(BoosterType::KI));
    gd.GainBooster(BoosterType::POWER, -7);
    EXPECT_EQ(gd.GetBoosterNum(BoosterType::POWER), 0);
    // There are three slots, so 7 would index outside the list. The gain is dropped and the getter
    // answers 0.
    gd.GainBooster(static_cast<BoosterType>(7), 1);  // out of range: ignored
    EXPECT_EQ(gd.GetBoosterNum(static_cast<BoosterType>(7)), 0);
}

// Follows a fighter from unknown to unlocked along the ad, purchase and level-up paths.
TEST_F(Progress, FighterUnlocksAndAdProgress) {
    int unlocked = 0;
    GameData::EventOnCharacterUnlocked.Add([&] { ++unlocked; }, this);
    gd.SetDataChanged(false);
    // This query is not a pure read: it creates a locked entry for id 42 and marks the record
    // changed. The entry alone is not enough to unlock the fighter, because the table has no such
    // row.
    EXPECT_FALSE(gd.IsUnlockedFighter(42));
    EXPECT_TRUE(gd.DataChanged()) << "asking about an unseen id adds an entry";
    EXPECT_FALSE(gd.UnlockFighter(42, FighterUnlockReason::GOLD, "x")) << "not in the table";

    // Fighter 1 costs three ads. The call returns whether the price is reached, so the third call
    // unlocks the fighter and sends the event.
    EXPECT_EQ(gd.AddAdsUnlockProgress(1, "shop"), false);
    EXPECT_EQ(gd.AddAdsUnlockProgress(1, "shop"), false);
    EXPECT_EQ(gd.AddAdsUnlockProgress(1, "shop"), true);
    EXPECT_TRUE(gd.IsUnlockedFighter(1));
    EXPECT_EQ(unlocked, 1);
    ASSERT_FALSE(events.empty());
    EXPECT_EQ(events.back().first, "UNLOCK_CHAR");
    EXPECT_EQ(Param(events.back().second, "character"), "F1");
    EXPECT_EQ(Param(events.back().second, "unlock_type"), "ADS");
    EXPECT_EQ(Param(events.back().second, "location"), "shop");
    // A fourth ad is still counted and still reports true, but the fighter must not be unlocked,
    // or announced, a second time.
    EXPECT_EQ(gd.AddAdsUnlockProgress(1, "shop"), true);
    EXPECT_EQ(gd.GetAdsUnlockProgress(1), 4);
    EXPECT_EQ(unlocked, 1);
    EXPECT_FALSE(gd.AddAdsUnlockProgress(77, "shop")) << "ids outside the table collect nothing";
    EXPECT_EQ(gd.GetAdsUnlockProgress(77), 0);

    events.clear();
    // A single purchase sends two events; the pack event comes second.
    EXPECT_TRUE(gd.UnlockFighter(3, FighterUnlockReason::IAP_SINGLE, "store"));
    ASSERT_EQ(events.size(), 2u);
    EXPECT_EQ(events[1].first, "SINGLE_PACK");
    EXPECT_EQ(Param(events[1].second, "name"), "F3");

    // An entry stays valid while others are added.
    CharacterSaveInfo& five = gd.GetCharacterProgress(5);
    // A hundred new entries would move the elements of a plain growing array and leave five
    // dangling, so the storage has to keep its entries in place.
    for (int id = 100; id < 200; ++id) gd.GetCharacterProgress(id);
    // Fighter 5 starts locked, and its first level is what unlocks it. The 40 further calls show
    // that the level stops at 30.
    five.LevelUp();
    EXPECT_TRUE(gd.IsUnlockedFighter(5));
    for (int i = 0; i < 40; ++i) five.LevelUp();
    EXPECT_EQ(five.CurrentLevel(), 30);
    GameData::EventOnCharacterUnlocked.RemoveOwner(this);
}

// Callers continue their flow from this callback, so a lost call would leave them waiting and a
// double call would run their next step twice.
TEST_F(Progress, ClaimRewardRunsTheCallbackExactlyOnce) {
    struct Case {
        RewardType type;
        int amount;
        bool hasPopup;
        bool expectPopup;
    };
    // The rows share one gd and depend on their order. For CHARACTER the amount is the fighter id:
    // 5 opens the popup even though none was asked for, and the next claim of 5 finds the fighter
    // owned. Amounts of 0 and below grant nothing, yet still run the callback.
    const Case cases[] = {
        {RewardType::GOLD, 50, true, true},     {RewardType::GOLD, 50, false, false},
        {RewardType::GOLD, 0, true, false},     {RewardType::DIAMOND, 5, true, true},
        {RewardType::DIAMOND, -5, true, false}, {RewardType::CHARACTER, 5, false, true},
        {RewardType::CHARACTER, 5, true, false},  // already unlocked by the row before
        {RewardType::CHARACTER, 99, true, false}, {RewardType::CUSTOM, 2, true, false},
        {RewardType::CUSTOM, 1, true, false},     {static_cast<RewardType>(8), 1, true, false},
    };
    for (auto& c : cases) {
        pushes.clear();
        popupCallback = nullptr;
        int calls = 0;
        gd.ClaimReward(c.type, c.amount, "test", c.hasPopup, [&] { ++calls; });
        EXPECT_EQ(!pushes.empty(), c.expectPopup) << int(c.type) << " " << c.amount;
        if (c.expectPopup) {
            EXPECT_EQ(pushes[0], "Popup/RewardPopup");
            // With a popup open the callback has to wait until it closes; without one it has run
            // by the time ClaimReward returns.
            EXPECT_EQ(calls, 0);
            ASSERT_TRUE(popupCallback);
            popupCallback();  // the popup closes
        }
        EXPECT_EQ(calls, 1) << int(c.type) << " " << c.amount;
    }
    // Two claims of 50 gold, with the 0 adding nothing. The -5 diamonds must not reduce the 5
    // gained before.
    EXPECT_EQ(gd.GetSoftCurrency(), 100);
    EXPECT_EQ(gd.GetHardCurrency(), 5);
    EXPECT_TRUE(gd.IsUnlockedFighter(5));
    EXPECT_TRUE(AdsManager::I()->IsRemoveAds());
    gd.ClaimReward(RewardType::GOLD, 10, "test", false, nullptr);  // no callback is fine
    EXPECT_EQ(gd.GetSoftCurrency(), 110);

    // A popup that cannot open still runs the callback, once, and still grants the reward.
    screensOpen = false;
    for (auto [type, amount] : {std::pair{RewardType::GOLD, 20}, std::pair{RewardType::CHARACTER, 7}}) {
        pushes.clear();
        int calls = 0;
        gd.ClaimReward(type, amount, "test", true, [&] { ++calls; });
        // One push shows that the popup was tried. Its refusal means no close will ever come, so
        // ClaimReward itself has to run the callback.
        EXPECT_EQ(pushes.size(), 1u) << int(type);
        EXPECT_EQ(calls, 1) << int(type);
    }
    EXPECT_EQ(gd.GetSoftCurrency(), 130);
    EXPECT_TRUE(gd.IsUnlockedFighter(7));
}

// Groups the smaller operations, each checked at its limit or for going backwards.
TEST_F(Progress, ChestsGiftsStoryAndSettings) {
    Load(R"("FreeChests":[0,1,0,0],"NextFreeChestTime":"2000-01-01T00:00:00")");
    // The stored count is 0, so the one chest reported here comes from the timer alone. Using it
    // leaves the stored count at 0 and starts the timer anew.
    EXPECT_EQ(gd.GetFreeChestAmount(CharacterRarity::Common), 1) << "the timer has passed";
    gd.UseFreeChest(CharacterRarity::Common);
    EXPECT_EQ(gd.Data().FreeChests->at(0), 0);
    EXPECT_EQ(gd.GetFreeChestAmount(CharacterRarity::Common), 0);
    // The new timer is one day, 86400 seconds, ahead. The two seconds of slack cover the time
    // between the use and this reading.
    double ahead = gd.NextChestTime().SecondsSince(Utility::GetCurrentTime());
    EXPECT_GE(ahead, 86398.0);
    EXPECT_LE(ahead, 86400.0);
    EXPECT_EQ(eng::DateTime::Parse(gd.Data().NextFreeChestTime), gd.NextChestTime());
    // One Rare chest is in stock, so the second use finds none and must leave the count at 0.
    gd.UseFreeChest(CharacterRarity::Rare);
    gd.UseFreeChest(CharacterRarity::Rare);
    EXPECT_EQ(gd.GetFreeChestAmount(CharacterRarity::Rare), 0);

    EXPECT_TRUE(gd.CanClaimAdsGift());
    // Three is the same limit that the range check applies to AdsGiftClaimed.
    for (int i = 0; i < 3; ++i) gd.ClaimOneAdsGift();
    EXPECT_FALSE(gd.CanClaimAdsGift());

    // A worse replay does not lower a rank, and below, a lower number does not take back story
    // progress.
    gd.SetStoryMissionRank(2, 3);
    gd.SetStoryMissionRank(2, 1);
    EXPECT_EQ(gd.GetStoryMissionRank(2), 3);
    gd.SetStoryMissionRank(50, 3);  // past the story: ignored
    EXPECT_EQ(gd.GetStoryMissionRank(50), 0);
    gd.SetStoryModeProgress(4);
    gd.SetStoryModeProgress(2);
    EXPECT_EQ(gd.GetStoryModeProgress(), 4);

    // VERSUS starts at EASY, so setting EASY again changes nothing and should not cause a save.
    gd.SetDataChanged(false);
    gd.SetDifficulty(GameMode::VERSUS, GameDifficult::EASY);
    EXPECT_FALSE(gd.DataChanged()) << "same difficulty: not marked";
    gd.SetDifficulty(GameMode::VERSUS, GameDifficult::HARD);
    EXPECT_TRUE(gd.DataChanged());
    EXPECT_EQ(gd.GetDifficulty(GameMode::VERSUS), GameDifficult::HARD);

    events.clear();
    gd.CompleteTutorial(3);
    ASSERT_EQ(events.size(), 1u);
    EXPECT_EQ(events[0].first, "TUTORIAL__UI_STEP");
    EXPECT_EQ(Param(events[0].second, "step"), "3");
}


// Takes the file apart by hand, without the manager's own reading code, to pin what is on disk.
TEST_F(Progress, SavedFileDecodesToTheSectionJson) {
    namespace fs = std::filesystem;
    // The process id keeps runs that happen at the same time out of each other's folder, and the
    // removal below clears leftovers from an earlier run with that id.
    auto dir = fs::temp_directory_path() / ("korvane_gd_" + std::to_string(::getpid()));
    fs::remove_all(dir);
    fs::create_directories(dir);
    SaveGameManager mgr;
    mgr.SetSaveFolder(dir.string());
    // A fixed key lets the test undo the scrambling itself.
    mgr.SetKeySource([] { return std::string("test-device"); });
    mgr.RegisterMandatoryData(GameData::SAVE_KEY, &gd);
    gd.AddSoftCurrency(321);
    mgr.Save(true, true, true);
    EXPECT_FALSE(gd.DataChanged());

    std::string raw;
    ASSERT_TRUE(eng::file::Read((dir / SaveGameManager::MANDATORY_SAVE_NAME).string(), raw).ok);
    std::string key = "test-device";
    // XOR with the repeating key is its own inverse, so the step that scrambled the file also
    // restores it.
    for (size_t i = 0; i < raw.size(); ++i) raw[i] = char(raw[i] ^ key[i % key.size()]);
    auto file = safejson::Parse(raw);
    ASSERT_TRUE(file.has_value()) << "decodes to JSON";
    EXPECT_EQ(file->begin().key(), "_keys");
    EXPECT_EQ((*file)["_keys"], nlohmann::ordered_json::array({"SaveGameData"}));
    // The section is stored as a string holding JSON, not as a nested object, so it compares as
    // text.
    EXPECT_EQ((*file)["_values"][0].get<std::string>(), safejson::Dump(gd.GetData()));

    GameData loaded;
    // Registering under the same key replaces gd as the target, so the load below fills the new
    // object.
    mgr.RegisterMandatoryData(GameData::SAVE_KEY, &loaded);
    mgr.Load(true, true);
    EXPECT_EQ(loaded.GetSoftCurrency(), 321);
    fs::remove_all(dir);
}

// What counts as a damaged progress section: a value that cannot be read or a field every saved
// record has gone missing. Fields that older records lack are not damage.
TEST_F(Progress, ReadErrorNamesTheDamagedField) {
    gd.AddSoftCurrency(10);
    const auto good = gd.GetData();
    struct Case {
        const char* name;
        std::function<void(nlohmann::ordered_json&)> edit;
        std::string error;  // "" when whole; else a part of the message
    };
    // An error names the path to the value, with the position for a list element. The first two
    // rows must give no error, or whole and older saves would be treated as damaged.
    const Case cases[] = {
        {"whole record", [](auto&) {}, ""},
        {"older record without the optional lists",
         [](auto& j) {
             for (const char* k : {"BoosterNum", "FreeChests", "StoryModeCompleteRank", "StoryModePlayTime",
                                   "ModeDifficult", "LastSelectFighters"})
                 j.erase(k);
         },
         ""},
        {"wrong type", [](auto& j) { j["SoftCurrency"] = "lots"; }, "SoftCurrency"},
        {"out of range", [](auto& j) { j["HardCurrency"] = 99999999999LL; }, "HardCurrency"},
        {"enum out of range", [](auto& j) { j["CurrentGameMode"] = 9; }, "CurrentGameMode"},
        {"bad list element", [](auto& j) { j["CharacterProgress"][0]["_Id"] = "x"; },
         "CharacterProgress[0]._Id"},
        {"missing list", [](auto& j) { j.erase("CharacterProgress"); }, "CharacterProgress"},
        {"empty object", [](auto& j) { j = nlohmann::ordered_json::object(); }, "SAVE_VERSION"},
        {"not an object", [](auto& j) { j = nlohmann::ordered_json::array(); }, "not a JSON object"},
    };
    for (const Case& c : cases) {
        // Each row edits its own copy, so the damage does not add up.
        auto j = good;
        c.edit(j);
        const std::string e = gd.ReadError(safejson::Dump(j));
        if (c.error.empty()) {
            EXPECT_EQ(e, "") << c.name;
        } else {
            // Looks for a part of the message, leaving the wording around the field name free.
            EXPECT_NE(e.find(c.error), std::string::npos) << c.name << ": " << e;
        }
    }
    EXPECT_NE(gd.ReadError("{\"SoftCurrency\":"), "") << "a truncated text";
}

// A damaged value in the progress section of the main file loads the backup's progress, and the
// next save keeps that backup.
TEST_F(Progress, DamagedProgressLoadsTheBackup) {
    namespace fs = std::filesystem;
    auto dir = fs::temp_directory_path() / ("korvane_gd_backup_" + std::to_string(::getpid()));
    fs::remove_all(dir);
    fs::create_directories(dir);
    const std::string key = "test-device";
    // Works on a copy and serves both ways, to unscramble the file and to scramble it again.
    auto xorWith = [&key](std::string s) {
        for (size_t i = 0; i < s.size(); ++i) s[i] = char(s[i] ^ key[i % key.size()]);
        return s;
    };
    SaveGameManager mgr;
    mgr.SetSaveFolder(dir.string());
    mgr.SetKeySource([key] { return key; });
    mgr.RegisterMandatoryData(GameData::SAVE_KEY, &gd);
    gd.AddSoftCurrency(100);
    mgr.Save(true, true, true);
    gd.AddSoftCurrency(100);
    mgr.Save(true, true, true);  // main 200, backup 100
    const std::string mainPath = (dir / SaveGameManager::MANDATORY_SAVE_NAME).string();
    const std::string backupPath =
        (dir / std::string("_").append(SaveGameManager::MANDATORY_SAVE_NAME)).string();
    std::string raw, backup;
    ASSERT_TRUE(eng::file::Read(mainPath, raw).ok);
    ASSERT_TRUE(eng::file::Read(backupPath, backup).ok);
    // The section is JSON text inside the JSON file, so it takes two parses to reach a member and
    // two dumps to put it back. File and section both stay well formed; just the type of one value
    // is wrong.
    auto file = *safejson::Parse(xorWith(raw));
    auto section = *safejson::Parse(file["_values"][0].get<std::string>());
    section["SoftCurrency"] = "lots";
    file["_values"][0] = safejson::Dump(section);
    ASSERT_TRUE(eng::file::Write(mainPath, xorWith(safejson::Dump(file))).ok);

    GameData loaded;
    mgr.RegisterMandatoryData(GameData::SAVE_KEY, &loaded);
    mgr.Load(true, true);
    EXPECT_EQ(loaded.GetSoftCurrency(), 100);
    mgr.Save(true, true, true);  // the load marks the section: the damaged main file is replaced
    std::string after;
    ASSERT_TRUE(eng::file::Read(backupPath, after).ok);
    // An unchanged backup shows that the damaged main file was not moved into its place.
    EXPECT_EQ(after, backup);
    fs::remove_all(dir);
}
