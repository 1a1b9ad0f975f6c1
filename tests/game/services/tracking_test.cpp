// Analytics: every game event reaches both back ends with its names, order and value types;
// the limited channel and the ad events; what each back end does before its start-up; the
// parameter typing of the analytics back end; and the "tracking" save section.
#include <unistd.h>

#include <filesystem>

#include "ServicesFixture.h"
#include "foundation/config/GlobalInfo.h"
#include "foundation/data/ConfigDataManager.h"
#include "foundation/data/SafeJson.h"
#include "foundation/progress/GameData.h"
#include "foundation/save/SaveGameManager.h"
#include "modes/story/StoryModeMenu.h"
#include "services/FirebaseAnalytics.h"

namespace {

// A back end that only records what reaches it (the limited channel has none of its own).
class RecordingAnalytic : public IAnalytic {
public:
    // Ready from the start and unmoved by SetInitSuccess or Init, so what it records does not
    // depend on any start-up step.
    bool InitSuccess() const override { return true; }
    void SetInitSuccess(bool) override {}
    void Init(const std::vector<std::string>&) override {}
    // Forwards with an empty parameter list, so both forms of the call leave the same kind of
    // record, shown as NAME{}.
    void TrackEvent(const std::string& eventName) override { TrackEvent(eventName, {}); }
    void TrackEvent(const std::string& eventName, const TrackingParams& parameters) override {
        eng::sdk::SdkRecord r = eng::sdk::SdkRecord::Of("event", eventName);
        // The parameters are stored with the value types they arrived in, which lets a test tell
        // an i32 from an i64 afterwards.
        r.params = parameters;
        sink.Write(r);
    }
    void ApplicationOnPause(bool) override {}
    eng::sdk::RecordingSink sink;
};

// Fills in the id and the name, the two fields these tests look up; the rest of the record keeps
// its defaults.
ConfigFighterRecord Fighter(int id, const char* name) {
    ConfigFighterRecord r;
    r.id = id;
    r.name = name;
    return r;
}

// Supplies the shared game state that the tracked events read: story missions, a fighter table and
// empty progress. These live in singletons and statics that outlast a test, so TearDown undoes the
// tables and the chosen mission before the base fixture shuts down.
class TrackingTest : public ServicesTest {
protected:
    void SetUp() override {
        ServicesTest::SetUp();
        // Thirteen default entries give indexes 0 to 12, so index 12 exists for the mission number
        // used below.
        GlobalInfo::I()->_ConfigStoryMode.Data.assign(13, StoryModeMission{});
        auto table = std::make_shared<ConfigFighter>();
        // Ids 3 and 5 are the known fighters. The -1 and 99 used in the cases below are therefore
        // ids without a record.
        table->records = {Fighter(3, "Ryna"), Fighter(5, "Borr")};
        ConfigDataManager::configFighter = table;
        GameData::I()->SetData("");
    }
    void TearDown() override {
        ConfigDataManager::configFighter.reset();
        GlobalInfo::I()->_ConfigStoryMode.Data.clear();
        StoryModeMenu::SetCurrentMission(nullptr);
        ServicesTest::TearDown();
    }
    // Chooses a mission and switches to story mode. Both are needed for the mission parameters:
    // with the mode alone, the events go out without value and story_stage.
    static void Story(int mission) {
        StoryModeMission m;
        m.MissionID = mission;
        StoryModeMenu::SetNextMission(m);
        GameData::I()->SetCurrentGameMode(GameMode::STORY);
    }
};

TEST_F(TrackingTest, EveryGameEventReachesBothBackEndsWithItsNamesOrderAndTypes) {
    StartTracking();
    using V = std::vector<std::string>;
    // Expected events are written in the text form that Shown gives, NAME{key=kind:value,...}, one
    // string for each event in the order sent. The two lists differ where the analytics service
    // changes a type.
    struct Case {
        const char* what;
        std::function<void()> send;
        V appEvents;  // types as the game gave them
        V analytics;  // as the analytics service types them
    };
    // Several calls send a general event plus a named one for chosen numbers. Progress 30 adds
    // STORY_MODE_30 and progress 1 adds FIRST_STORY_WIN, while 2 sends the general event alone.
    // Daily gifts 3 and 10 add a named event but 0 does not, and daily mission 4 does while 2 does
    // not.
    const Case cases[] = {
        {"versus on hard",
         [] {
             // The difficulty is stored per mode, so it is set for VERSUS before the call. It
             // appears in PLAY_VERSUS; the PLAY event that follows carries the mode instead.
             GameData::I()->SetCurrentGameMode(GameMode::VERSUS);
             GameData::I()->SetDifficulty(GameMode::VERSUS, GameDifficult::HARD);
             GameTracking::TrackPlayMode();
         },
         {"PLAY_VERSUS{difficulty=s:HARD}", "PLAY{mode=s:VERSUS}"},
         {"PLAY_VERSUS{difficulty=s:HARD}", "PLAY{mode=s:VERSUS}"}},
        {"story mission 12",
         [] {
             // Mission 12 shows up twice: as the number 12 in PLAY_STORY and as the text "stage12"
             // in PLAY. EASY is what the reset progress gives, since this case sets no difficulty.
             Story(12);
             GameTracking::TrackPlayMode();
         },
         {"PLAY_STORY{difficulty=s:EASY,value=i32:12}", "PLAY{mode=s:STORY,story_stage=s:stage12}"},
         {"PLAY_STORY{difficulty=s:EASY,value=i64:12}", "PLAY{mode=s:STORY,story_stage=s:stage12}"}},
        {"story without a chosen mission: no mission parameters",
         [] {
             // The loop has cleared the current mission, so the mission parameters are left out
             // altogether rather than sent as zero or empty text.
             GameData::I()->SetCurrentGameMode(GameMode::STORY);
             GameTracking::TrackPlayMode();
             GameTracking::TrackWinMode();
         },
         {"PLAY_STORY{difficulty=s:EASY}", "PLAY{mode=s:STORY}", "WIN_STORY{}", "WIN{mode=s:STORY}"},
         {"PLAY_STORY{difficulty=s:EASY}", "PLAY{mode=s:STORY}", "WIN_STORY{}", "WIN{mode=s:STORY}"}},
        {"line-up with an empty slot",
         [] {
             // The -1 in the middle is skipped without ending the walk: fighter 5 after it is
             // still reported, and the events keep the line-up's order.
             const int lineUp[] = {3, -1, 5};
             GameTracking::TrackPlayedFighter(lineUp);
         },
         {"USE_CHAR{character=s:Ryna}", "USE_CHAR{character=s:Borr}"},
         {"USE_CHAR{character=s:Ryna}", "USE_CHAR{character=s:Borr}"}},
        {"survival won",
         [] {
             GameData::I()->SetCurrentGameMode(GameMode::SURVIVAL);
             GameTracking::TrackWinMode();
         },
         {"WIN_SURVIVAL{}", "WIN{mode=s:SURVIVAL}"},
         {"WIN_SURVIVAL{}", "WIN{mode=s:SURVIVAL}"}},
        {"story lost",
         [] {
             Story(12);
             GameTracking::TrackLoseMode();
         },
         {"LOSE_STORY{}", "LOSE{mode=s:STORY,story_stage=s:stage12}"},
         {"LOSE_STORY{}", "LOSE{mode=s:STORY,story_stage=s:stage12}"}},
        {"first win of a mission played twice",
         [] {
             // Two plays give count 2. The count travels as a 16-bit integer, which the analytics
             // service turns into text, while the 32-bit mission number is widened to i64.
             GameData::I()->AddStoryMissionPlayTime(12);
             GameData::I()->AddStoryMissionPlayTime(12);
             GameTracking::TrackStoryModeFirstWinAtLevel(12);
         },
         {"STORY_LEVEL_1STWIN{mission=i32:12,count=i16:2}"},
         {"STORY_LEVEL_1STWIN{mission=i64:12,count=s:2}"}},
        {"story progress 30",
         [] { GameTracking::TrackStoryModeProgress(30); },
         {"STORY_MODE_30{}", "STORY_MODE{progress=i32:30}"},
         {"STORY_MODE_30{}", "STORY_MODE{progress=i64:30}"}},
        {"story progress 1",
         [] { GameTracking::TrackStoryModeProgress(1); },
         {"FIRST_STORY_WIN{}", "STORY_MODE{progress=i32:1}"},
         {"FIRST_STORY_WIN{}", "STORY_MODE{progress=i64:1}"}},
        {"story progress 2",
         [] { GameTracking::TrackStoryModeProgress(2); },
         {"STORY_MODE{progress=i32:2}"},
         {"STORY_MODE{progress=i64:2}"}},
        {"first result",
         [] { GameTracking::TrackStoryModeLevelFirstPlayResult(12, "win"); },
         {"STORY_LEVEL_1STRESULT{mission=i32:12,result=s:win}"},
         {"STORY_LEVEL_1STRESULT{mission=i64:12,result=s:win}"}},
        {"first daily gift",
         [] { GameTracking::TrackDailyReward(0); },
         {"daily_reward{day=i32:0}"},
         {"daily_reward{day=i64:0}"}},
        {"daily gift 3",
         [] { GameTracking::TrackDailyReward(3); },
         {"daily_reward{day=i32:3}", "daily_reward_day3{}"},
         {"daily_reward{day=i64:3}", "daily_reward_day3{}"}},
        {"daily gift 10",
         [] { GameTracking::TrackDailyReward(10); },
         {"daily_reward{day=i32:10}", "daily_reward_day10{}"},
         {"daily_reward{day=i64:10}", "daily_reward_day10{}"}},
        {"daily mission 4",
         [] { GameTracking::TrackDailyMission(4); },
         {"daily_mission{id=i32:4}", "daily_mission_4{}"},
         {"daily_mission{id=i64:4}", "daily_mission_4{}"}},
        {"daily mission 2",
         [] { GameTracking::TrackDailyMission(2); },
         {"daily_mission{id=i32:2}"},
         {"daily_mission{id=i64:2}"}},
        {"wheel spins",
         [] {
             GameTracking::TrackCasino(CasinoRules::SpinType::VideoSpin);
             GameTracking::TrackCasino(CasinoRules::SpinType::GoldSpin);
         },
         {"CASINO{currency=s:VideoSpin}", "CASINO{currency=s:GoldSpin}"},
         {"CASINO{currency=s:VideoSpin}", "CASINO{currency=s:GoldSpin}"}},
        {"pack request",
         [] { GameTracking::TrackClickIAP("com.velmorin.x2gold"); },
         {"IAP_CLICKED{pack=s:com.velmorin.x2gold}"},
         {"IAP_CLICKED{pack=s:com.velmorin.x2gold}"}},
        {"unlock",
         [] { GameTracking::TrackUnlockFighter(3, FighterUnlockReason::IAP_PACK, "Shop_Heroes"); },
         {"UNLOCK_CHAR{character=s:Ryna,unlock_type=s:IAP_PACK,location=s:Shop_Heroes}"},
         {"UNLOCK_CHAR{character=s:Ryna,unlock_type=s:IAP_PACK,location=s:Shop_Heroes}"}},
        {"single fighter",
         [] { GameTracking::TrackBuySingleFighter(5); },
         {"SINGLE_PACK{name=s:Borr}"},
         {"SINGLE_PACK{name=s:Borr}"}},
        {"unknown fighter: not sent",
         [] {
             // Id 99 has no record and so no name to send. Both calls must then send nothing, not
             // an event with an empty character.
             GameTracking::TrackBuySingleFighter(99);
             GameTracking::TrackUnlockFighter(99, FighterUnlockReason::GOLD, "x");
         },
         {},
         {}},
        {"sessions of a fresh save",
         [] {
             // The counter is part of the saved progress and goes up before it is sent, so on
             // fresh progress the first session is number 1, not 0.
             GameTracking::TrackGameSession();
             GameTracking::TrackGameSession();
         },
         {"game_session{num=i32:1}", "game_session{num=i32:2}"},
         {"game_session{num=i64:1}", "game_session{num=i64:2}"}},
        {"launch from a notification",
         [] { GameTracking::TrackLunchFromLocalPush(GameManager::eLocalNotificationType::FreeHero); },
         {"launch_localnotice{type=s:FreeHero}"},
         {"launch_localnotice{type=s:FreeHero}"}},
        {"currencies",
         [] {
             GameTracking::EarnVirtualCurrency(CurrencyType::GOLD, 100);
             GameTracking::SpendVirtualCurrency(CurrencyType::DIAMOND, 5);
         },
         {"earn_virtual_currency{virtual_currency_name=s:GOLD,value=i32:100}",
          "spend_virtual_currency{virtual_currency_name=s:DIAMOND,value=i32:5}"},
         {"earn_virtual_currency{virtual_currency_name=s:GOLD,value=i64:100}",
          "spend_virtual_currency{virtual_currency_name=s:DIAMOND,value=i64:5}"}},
        {"policy",
         [] {
             GameTracking::EnterPolicy();
             GameTracking::ExitPolicy();
         },
         {"ENTER_POLICY{}", "EXIT_POLICY{}"},
         {"ENTER_POLICY{}", "EXIT_POLICY{}"}},
        {"menu tutorial step, sent by progress",
         [] { GameData::I()->CompleteTutorial(3); },
         {"TUTORIAL__UI_STEP{step=s:3}"},
         {"TUTORIAL__UI_STEP{step=s:3}"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // Cases share one running tracker, so progress is reset for each. Otherwise session
        // numbers and mission play counts from an earlier case would carry over into the expected
        // text.
        GameData::I()->SetData("");
        StoryModeMenu::SetCurrentMission(nullptr);
        // The records are emptied after the resets and just before the call, so the comparison
        // covers what c.send() causes and nothing from start-up or earlier cases.
        appEvents_->Clear();
        analytics_->Clear();
        c.send();
        // Whole lists are compared, so an extra event, a missing one or a swapped pair fails as
        // well as a wrong parameter.
        EXPECT_EQ(Shown(*appEvents_), c.appEvents);
        EXPECT_EQ(Shown(*analytics_), c.analytics);
    }
}

TEST_F(TrackingTest, LimitedNamesAlsoReachTheLimitedChannelAndAdEventsFollowTheirTable) {
    GameTracking* tracking = StartTracking();
    std::vector<std::string> names;
    for (auto& [k, v] : TrackingManager::LimitedEventList()) {
        names.push_back(k);
        EXPECT_FALSE(v);
    }
    // Pins the names and the order in which the list is walked. The daily gifts stop at day 9,
    // which is why the day 10 case below expects nothing on the limited channel.
    EXPECT_EQ(names, (std::vector<std::string>{"daily_reward_day0", "daily_reward_day1", "daily_reward_day2",
                                               "daily_reward_day3", "daily_reward_day4", "daily_reward_day5",
                                               "daily_reward_day6", "daily_reward_day7", "daily_reward_day8",
                                               "daily_reward_day9", "STORY_MODE_30", "daily_mission_4",
                                               "ads_seen_rewarded_44", "ads_seen_interstitial_42"}));
    // The test keeps its own shared pointer, so it can still read and clear the sink after handing
    // the back end to the channel.
    auto limited = std::make_shared<RecordingAnalytic>();
    tracking->Channel()->AddLimitedAnalytic(limited);
    using V = std::vector<std::string>;
    // The ad cases capture this by value. The location reaches the main back ends, but the af_ad_
    // events on the limited channel carry the ad type instead.
    const TrackingParams where{{"location", std::string("PreBattle")}};
    struct Case {
        const char* what;
        std::function<void()> send;
        V main;  // what each main back end got
        V limited;
    };
    // An ad click or view becomes two different events: ADS_<kind>_... for the main back ends and
    // af_ad_click or af_ad_view for the limited one. A ready event has no limited counterpart. For
    // a kind with no name, such as 7, the limited view falls back to the number as text and the
    // main back ends get nothing.
    const Case cases[] = {
        {"a limited name goes to both channels",
         [] { GameTracking::TrackStoryModeProgress(30); },
         {"STORY_MODE_30{}", "STORY_MODE{progress=i32:30}"},
         {"STORY_MODE_30{}"}},
        {"day 10 is not a limited name",
         [] { GameTracking::TrackDailyReward(10); },
         {"daily_reward{day=i32:10}", "daily_reward_day10{}"},
         {}},
        {"banner click",
         [=] { tracking->TrackAdsClick(AdsType::Banner); },
         {"ADS_BANNER_CLICK{}"},
         {"af_ad_click{af_adrev_ad_type=s:Banner}"}},
        {"rewarded click",
         [=] { tracking->TrackAdsClick(AdsType::RewardedVideo); },
         {"ADS_REWARD_CLICK{}"},
         {"af_ad_click{af_adrev_ad_type=s:RewardedVideo}"}},
        {"interstitial view",
         [=] { tracking->TrackAdsView(AdsType::Interstitial, where); },
         {"ADS_INTERSTITIAL_IMP{location=s:PreBattle}"},
         {"af_ad_view{af_adrev_ad_type=s:Interstitial}"}},
        {"rewarded ready",
         [=] { tracking->TrackAdsReady(AdsType::RewardedVideo, where); },
         {"ADS_REWARD_READY{location=s:PreBattle}"},
         {}},
        {"a kind outside the three: no ready event",
         [=] { tracking->TrackAdsReady(AdsType::NUM, where); },
         {},
         {}},
        {"a kind outside the three: only the limited view",
         [=] { tracking->TrackAdsView(static_cast<AdsType>(7), where); },
         {},
         {"af_ad_view{af_adrev_ad_type=s:7}"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        appEvents_->Clear();
        analytics_->Clear();
        limited->sink.Clear();
        c.send();
        EXPECT_EQ(Shown(*appEvents_), c.main);
        // One list serves both back ends, so a copy is rewritten for analytics:
        // STORY_MODE{progress=i32:30} becomes STORY_MODE{progress=i64:30}. The inner loop searches
        // from the start again after each replacement and ends because the new text no longer
        // matches.
        V analytics = c.main;
        for (auto& s : analytics)  // the analytics service widens the 32-bit integers
            for (size_t p; (p = s.find("=i32:")) != std::string::npos;) s.replace(p, 5, "=i64:");
        EXPECT_EQ(Shown(*analytics_), analytics);
        EXPECT_EQ(Shown(limited->sink), c.limited);
    }
}

TEST_F(TrackingTest, EachBackEndStartsAsItsServiceAllows) {
    InstallStandIns();
    Spawn<MainThreadDispatcher>("MainThreadDispatcher");
    GameTracking* tracking = Spawn<GameTracking>("GameTracking");
    tracking->TrackEvent("BEFORE_FIRST_FRAME");
    EXPECT_TRUE(appEvents_->Records().empty()) << "no back end before the manager's first frame";
    EXPECT_TRUE(analytics_->Records().empty());

    Step();  // back ends created; the service start-up check waits on its worker
    // Sent between the frame that creates the back ends and the one that completes the app-events
    // start-up, so the two services' handling of early events can be compared.
    tracking->TrackEvent("EARLY", "k", "v");
    Step();  // the app-events start-up completes at the next frame
    auto app = appEvents_->Records();
    // Exactly three records also shows that BEFORE_FIRST_FRAME was dropped, not held back and sent
    // later. The assert stops the test here because the lines below index into the list.
    ASSERT_EQ(app.size(), 3u);
    EXPECT_EQ(app[0].name, "EARLY") << "the app-events back end logs before its start-up completes";
    EXPECT_EQ(app[1].type, "init");
    EXPECT_EQ(app[2].type, "activate");
    EXPECT_TRUE(analytics_->Records().empty())
        << "the analytics back end drops events until the service is ready";
    // The channel holds the app-events back end at index 0 and analytics at index 1. At this point
    // the first is ready and the second still waits for its worker.
    EXPECT_TRUE(tracking->Channel()->Analytics()[0]->InitSuccess());
    EXPECT_FALSE(tracking->Channel()->Analytics()[1]->InitSuccess());

    // Runs the waiting service check. The three records that follow are start-up ones, so EARLY is
    // not replayed once the service becomes ready.
    workers_->RunAll();
    auto an = analytics_->Records();
    ASSERT_EQ(an.size(), 3u);
    EXPECT_EQ(an[0].type, "user_id");
    EXPECT_EQ(eng::sdk::Current()->analytics->UserId(), Utility::GetUDID());
    EXPECT_EQ(an[1].type, "collection");
    // Compared as an optional, so the flag must be present and true; a record without it would
    // fail too.
    EXPECT_EQ(an[1].enabled, std::optional<bool>(true));
    EXPECT_EQ(Show(an[2]), "login{}");
    for (auto& r : an) EXPECT_FALSE(r.mainThread) << "the start-up completes on its worker";
    EXPECT_TRUE(tracking->Channel()->Analytics()[1]->InitSuccess());

    // A resume activates the app again; a pause does nothing.
    eng::World::Get().BroadcastPause(true);
    eng::World::Get().BroadcastPause(false);
    app = appEvents_->Records();
    // The last record was already an activate before the pause, so this check alone proves little.
    // The count below settles it: three records before and four now means the resume added one and
    // the pause none.
    EXPECT_EQ(app.back().type, "activate");
    EXPECT_EQ(app.size(), 4u);
}

TEST_F(TrackingTest, AnalyticsTypesEachValueAndLeavesOutAnAbsentOne) {
    struct Case {
        TrackingValue value;
        std::string sent;  // kind:value, or "" for none
    };
    // Floating values keep their number and 32-bit integers widen, while 16-bit integers and
    // booleans become text. The value 1 << 40 = 1099511627776 does not fit in 32 bits, so it would
    // show any narrowing on the way.
    const Case cases[] = {
        {std::string("x"), "s:x"},
        {1.5f, "d:1.5"},
        {2.25, "d:2.25"},
        {int32_t{-7}, "i64:-7"},
        {int64_t{1} << 40, "i64:1099511627776"},
        {int16_t{12}, "s:12"},
        {true, "s:true"},
        {std::monostate{}, ""},
    };
    for (const Case& c : cases) {
        auto p = FirebaseAnalytics::ParseParameter("k", c.value);
        // Stays empty when no parameter comes back, which matches the "" expected for the absent
        // value.
        std::string got;
        if (p) {
            eng::sdk::AnyValue v;
            // Copies whichever alternative the parsed parameter holds into the general value type,
            // so that KindName and TextForm can describe it.
            std::visit([&](const auto& x) { v = x; }, p->value);
            got = std::string(eng::sdk::KindName(v)) + ":" + eng::sdk::TextForm(v);
        }
        EXPECT_EQ(got, c.sent) << eng::sdk::KindName(c.value);
    }

    // The second half sends the same kinds of value through the whole tracker, to check that an
    // absent parameter is left out while its neighbours and their order stay.
    StartTracking();
    analytics_->Clear();
    appEvents_->Clear();
    TrackingManager::I()->TrackEvent(
        "E", {{"a", int32_t{1}}, {"gone", std::monostate{}}, {"b", std::string("t")}});
    EXPECT_EQ(Shown(*analytics_), std::vector<std::string>{"E{a=i64:1,b=s:t}"});
    // The app-events back end is given the absent value as it is, shown as kind "none" with no
    // text; leaving it out is done on the analytics side.
    EXPECT_EQ(Shown(*appEvents_), std::vector<std::string>{"E{a=i32:1,gone=none:,b=s:t}"});
}

TEST_F(TrackingTest, TrackingSectionIsSavedAndReloaded) {
    // The process id in the name keeps test runs going on at the same time out of each other's
    // folder.
    auto dir = std::filesystem::temp_directory_path() / ("korvane_tracking_" + std::to_string(::getpid()));
    std::filesystem::remove_all(dir);
    std::filesystem::create_directories(dir);
    // Set before anything is saved or loaded, so the test's files go to the temporary folder.
    SaveGameManager::I()->SetSaveFolder(dir.string());

    GameTracking* tracking = Spawn<GameTracking>("GameTracking");
    tracking->SetData("");
    EXPECT_FALSE(tracking->DataChanged()) << "a new record does not ask for a save";
    // The exact text is compared, so the member names and their order are part of what is checked,
    // along with the zeros of a new record.
    EXPECT_EQ(
        safejson::Dump(tracking->GetData()),
        R"({"InterstitialViewed":0,"RewardedVideoViewed":0,"BannerClicked":0,"InterstitialClicked":0,"RewardedVideoClicked":0})");

    // The five counts all differ, so two members swapped on the way to the file or back would be
    // noticed.
    tracking->SetData(
        R"({"InterstitialViewed":4,"RewardedVideoViewed":2,"BannerClicked":1,"InterstitialClicked":0,"RewardedVideoClicked":3})");
    tracking->RegisterSaveData();
    // The flag is raised by hand here; the check after Save shows that saving lowers it again.
    tracking->SetDataChanged(true);
    SaveGameManager::I()->Save(true, false, false);
    EXPECT_FALSE(tracking->DataChanged());
    // Copied out now because the object that owns the record is destroyed before the comparison.
    GameTracking::SaveData saved = tracking->Record();

    eng::Destroy(tracking->gameObject());
    Step();  // the destroyed section leaves the save service
    GameTracking* again = Spawn<GameTracking>("GameTracking");
    // The new section registers before Load, so the save service has somewhere to deliver the
    // stored text.
    again->RegisterSaveData();
    SaveGameManager::I()->Load(true, false);
    EXPECT_EQ(again->Record(), saved);
    // A fixed number as well as the record comparison: two records of zeros would also be equal,
    // while 3 can only have come from the text set above.
    EXPECT_EQ(again->Record().RewardedVideoClicked, 3);

    // Damage: unreadable text, wrong types and negative counts give zeros.
    struct Case {
        const char* text;
        GameTracking::SaveData expected;
    };
    // Members are judged one by one. In the last row the negative count, the quoted "2" and 1e12
    // become 0, the 7 beside them is kept, and the missing RewardedVideoClicked is 0.
    const Case cases[] = {
        {"not json", {}},
        {"[1,2]", {}},
        {R"({"InterstitialViewed":-5,"RewardedVideoViewed":"2","BannerClicked":1e12,"InterstitialClicked":7})",
         {0, 0, 0, 7, 0}},
    };
    for (const Case& c : cases) {
        // The same object is reused and still holds the reloaded counts at first, so unreadable
        // text must replace them with zeros, not leave them standing.
        again->SetData(c.text);
        EXPECT_EQ(again->Record(), c.expected) << c.text;
    }
    // The save service outlives this test, so the section leaves it first and the folder setting
    // is cleared next. The directory is deleted last, when the service no longer points to it.
    SaveGameManager::I()->Unregister(again);
    SaveGameManager::I()->SetSaveFolder("");
    std::filesystem::remove_all(dir);
}

}  // namespace
