// Remote configuration: defaults registered by the service start-up, fetched values applied on
// the main thread at the dispatcher's next drain, failures reported from the worker to both back
// ends, the fetch throttle, and one fetch at a time when a worker and the main thread race.
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <latch>
#include <thread>

#include "ServicesFixture.h"

namespace {

using eng::sdk::FetchFailureReason;
using eng::sdk::FetchOutcome;
using eng::sdk::LastFetchStatus;

// Drives the remote-config object against a scripted service, with a clock that moves only when a
// test sets it. The script in settings_ is filled before StartRemote; a frame then begins the
// start-up, the workers run the check, the defaults and the fetch, and a further frame applies the
// values. The service's count of started fetches tells an accepted request from a refused one.
// gNow keeps its value from test to test, and it is atomic because workers read the clock as well.
std::atomic<double> gNow{1'000'000};
double FakeNow() {
    return gNow.load();
}

class RemoteConfigTest : public ServicesTest {
protected:
    // Tracking and the dispatcher started, then the remote-config object, on a fake clock.
    GameRemoteConfig* StartRemote() {
        StartTracking();
        GameRemoteConfig* rc = Spawn<GameRemoteConfig>("GameRemoteConfig");
        // Set before the first frame, so that the first load is already stamped with the fake
        // time.
        rc->SetClock(&FakeNow);
        return rc;
    }
    // The flag is only ever lowered: the caller starts it at true, and one flag can cover several
    // sinks. It also stays true when no failure event is found, so the returned list has to be
    // checked too.
    std::vector<std::string> FailEvents(const eng::sdk::RecordingSink& sink, bool* allOnWorker) {
        std::vector<std::string> out;
        for (auto& r : sink.Events())
            if (r.name == "REMOTE_CONFIG_FAIL") {
                out.push_back(Show(r));
                *allOnWorker = *allOnWorker && !r.mainThread;
            }
        return out;
    }
};

TEST_F(RemoteConfigTest, DefaultsComeWithTheServiceAndFetchedValuesApplyOnTheMainThreadAtTheNextDrain) {
    settings_.remote.values =
        eng::Json::parse(R"({"max_trial": 3, "prebattle_ads": false, "min_version": 250})");
    // At 64 frames a second 0.1 s is 6.4 frames. The single frame below is too early, and the ten
    // after it, about 0.16 s, are enough.
    settings_.startup.delaySeconds = 0.1;  // a real start-up takes a moment
    InstallStandIns();
    Spawn<MainThreadDispatcher>("MainThreadDispatcher");
    Spawn<GameTracking>("GameTracking");
    GameRemoteConfig* rc = Spawn<GameRemoteConfig>("GameRemoteConfig");
    rc->SetClock(&FakeNow);
    // Before the service is up the fetched settings read as zero or false, while the banner switch
    // already answers true.
    EXPECT_EQ(rc->MaxTrialPerDay(), 0);
    EXPECT_FALSE(rc->PreBattleAdsFeature());
    EXPECT_EQ(rc->MinVersion(), 0);
    EXPECT_TRUE(rc->BannerAdsFeature());

    Step();
    workers_->RunAll();
    EXPECT_FALSE(rc->Inited()) << "the start-up check waits for its delay";
    EXPECT_EQ(rc->MaxTrialPerDay(), 0);
    Step(10);            // the check is handed to its worker...
    workers_->RunAll();  // ...which registers the defaults and fetches (no fetch delay here)
    EXPECT_TRUE(rc->Inited());
    EXPECT_FALSE(rc->IsLoading());
    EXPECT_TRUE(rc->PreBattleAdsFeature());
    // MaxTrialPerDay passes through three values: 0 without the service, 1 from the defaults
    // registered on the worker, and 3 once the main thread applies the fetch. The pending entry
    // checked below is that last step.
    EXPECT_EQ(rc->MaxTrialPerDay(), 1) << "defaults; the fetched values wait for the main thread";
    EXPECT_EQ(rc->MinVersion(), Utility::GetVersionNumber());
    EXPECT_EQ(rc->LastLoadTime(), FakeNow());
    EXPECT_EQ(MainThreadDispatcher::PendingCount(), 1u);

    Step();
    EXPECT_EQ(rc->MaxTrialPerDay(), 3);
    EXPECT_FALSE(rc->PreBattleAdsFeature());
    EXPECT_EQ(rc->MinVersion(), 250);
    // The fetched values do not name this key, so its registered default must still be served.
    EXPECT_TRUE(eng::sdk::Current()->remote->GetValue(GameRemoteConfig::IAP_PRICE).AsString() == "{}");
}

TEST_F(RemoteConfigTest, WithoutTheServiceTheValuesStayFalseAndZero) {
    // Each scripted check reports the service as unavailable, so the start-up cannot succeed.
    settings_.startup.statusScript.assign(5, eng::sdk::DependencyStatus::Unavailable);
    GameRemoteConfig* rc = StartRemote();
    Step();
    workers_->RunAll();
    Step();
    EXPECT_FALSE(rc->Inited());
    // An empty optional means the request was refused, and the count of started fetches below
    // confirms that nothing reached the service.
    EXPECT_FALSE(rc->FetchDataAsync().has_value());
    EXPECT_EQ(rc->MaxTrialPerDay(), 0);
    EXPECT_FALSE(rc->PreBattleAdsFeature());
    EXPECT_EQ(eng::sdk::Current()->remote->FetchesStarted(), 0);
}

TEST_F(RemoteConfigTest, AFailedFetchReportsItsReasonFromTheWorkerToBothBackEnds) {
    struct Case {
        FetchOutcome outcome;
        const char* event;  // "" for none
    };
    // The last row carries an Error reason but is still pending, and no event is expected: the
    // status decides whether to report, and the reason matters only for a failure.
    const Case cases[] = {
        {{LastFetchStatus::Failure, FetchFailureReason::Error, 0}, "REMOTE_CONFIG_FAIL{reason=s:Error}"},
        {{LastFetchStatus::Failure, FetchFailureReason::Throttled, 60},
         "REMOTE_CONFIG_FAIL{reason=s:Throttled}"},
        {{LastFetchStatus::Failure, FetchFailureReason::Invalid, 0}, "REMOTE_CONFIG_FAIL{reason=s:Invalid}"},
        {{LastFetchStatus::Pending, FetchFailureReason::Error, 0}, ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.event);
        // The world, the service's static state and both sinks are cleared by hand for each row.
        // The new executor makes sure that no job queued by the previous row can run in this one.
        eng::World::Get().ResetForTests();
        FirebaseInstance::ResetForTests();
        appEvents_->Clear();
        analytics_->Clear();
        workers_ = std::make_shared<eng::sdk::ManualExecutor>();
        settings_.remote.resultScript = {c.outcome};
        GameRemoteConfig* rc = StartRemote();
        Step();
        workers_->RunAll();
        // A failed fetch must release the loading state as well, or it would block later ones.
        EXPECT_FALSE(rc->IsLoading());
        bool onWorker = true;
        std::vector<std::string> expected;
        if (*c.event) expected.push_back(c.event);
        EXPECT_EQ(FailEvents(*appEvents_, &onWorker), expected);
        EXPECT_EQ(FailEvents(*analytics_, &onWorker), expected);
        EXPECT_TRUE(onWorker);
        Step();
        EXPECT_EQ(rc->MaxTrialPerDay(), 1) << "the defaults stay";
    }
}

TEST_F(RemoteConfigTest, FetchesAreThrottledFromTheLastLoadTime) {
    constexpr double T = 1'000'000, Day = FirebaseRemoteConfig::kFetchInterval,
                     Retry = FirebaseRemoteConfig::kRetryOffset;
    struct Case {
        const char* what;
        FetchOutcome first;
        double completedAt;
        double askedAt;
        bool fetches;
    };
    // A request is accepted from the recorded load time plus Day, boundary included. A success
    // records T. An error records T + Retry, so T + Day is still refused. A throttled fetch with
    // 600 records T + 600, and one second before T + 600 + Day is too soon. An invalid fetch
    // records nothing, so T + 1 already passes.
    const Case cases[] = {
        {"100 s after a success", {}, T, T + 100, false},
        {"12 h after a success", {}, T, T + Day, true},
        {"just before 12 h after a success", {}, T, T + Day - 1, false},
        {"5 min after an error",
         {LastFetchStatus::Failure, FetchFailureReason::Error, 0},
         T,
         T + Retry,
         false},
        {"12 h after an error", {LastFetchStatus::Failure, FetchFailureReason::Error, 0}, T, T + Day, false},
        {"12 h 5 min after an error",
         {LastFetchStatus::Failure, FetchFailureReason::Error, 0},
         T,
         T + Retry + Day,
         true},
        {"12 h after the throttle's end",
         {LastFetchStatus::Failure, FetchFailureReason::Throttled, 600},
         T,
         T + 600 + Day,
         true},
        {"just before",
         {LastFetchStatus::Failure, FetchFailureReason::Throttled, 600},
         T,
         T + 600 + Day - 1,
         false},
        {"an invalid fetch leaves the time as it was",
         {LastFetchStatus::Failure, FetchFailureReason::Invalid, 0},
         T,
         T + 1,
         true},
        {"pending: as an error", {LastFetchStatus::Pending, FetchFailureReason::Error, 0}, T, T + Day, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        eng::World::Get().ResetForTests();
        FirebaseInstance::ResetForTests();
        workers_ = std::make_shared<eng::sdk::ManualExecutor>();
        settings_.remote.resultScript = {c.first};
        // The service and the game's object must share one time, since the end of a throttle is
        // measured against it.
        settings_.remote.clock = &FakeNow;
        // Set before the workers run, because the end of the first fetch takes its time from here.
        gNow = c.completedAt;
        GameRemoteConfig* rc = StartRemote();
        Step();
        workers_->RunAll();  // start-up, defaults, the first fetch (always allowed) and its end
        ASSERT_EQ(eng::sdk::Current()->remote->FetchesStarted(), 1);
        gNow = c.askedAt;
        EXPECT_EQ(rc->FetchDataAsync().has_value(), c.fetches);
        // The first fetch counts as one, so 2 means the request was accepted and 1 that it was
        // refused.
        EXPECT_EQ(eng::sdk::Current()->remote->FetchesStarted(), c.fetches ? 2 : 1);
        // A resume asks the same way; a fetch already running refuses another.
        eng::World::Get().BroadcastPause(true);
        eng::World::Get().BroadcastPause(false);
        EXPECT_EQ(eng::sdk::Current()->remote->FetchesStarted(), c.fetches ? 2 : 1);
        // Lets a fetch accepted above finish before the next row tears its world down.
        workers_->RunAll();
    }
    settings_.remote.clock = nullptr;
}

TEST_F(RemoteConfigTest, AWorkerStartUpRacingAMainThreadResumeStartsOneFetch) {
    // Which thread gets there first varies from run to run, so a single pass could miss the
    // overlap; many rounds make a double start likely to show.
    for (int round = 0; round < 200; ++round) {
        eng::World::Get().ResetForTests();
        FirebaseInstance::ResetForTests();
        workers_ = std::make_shared<eng::sdk::ManualExecutor>();
        InstallStandIns();
        GameRemoteConfig* rc = Spawn<GameRemoteConfig>("GameRemoteConfig");
        rc->SetClock(&FakeNow);
        Step();  // Start: waits for the service start-up
        // Both threads wait here until the other has arrived, so that they set off together.
        std::latch go(2);
        std::thread completer([&] {
            go.arrive_and_wait();
            // Runs one job only. A fetch it starts stays queued, which is why the object must
            // still be loading at the end of the round.
            workers_->RunNext();  // the check's end: defaults and the first fetch, on the worker
        });
        go.arrive_and_wait();
        // The result is ignored because either thread may win. What counts is that the two
        // together start exactly one fetch.
        rc->FetchDataAsync();  // a resume at the same moment
        completer.join();
        ASSERT_EQ(eng::sdk::Current()->remote->FetchesStarted(), 1) << "round " << round;
        ASSERT_TRUE(rc->IsLoading());
    }
}

TEST_F(RemoteConfigTest, AnUnreadableRemoteFileKeepsTheDefaultsWithALogLine) {
    // The process id keeps test runs that share the temporary directory apart.
    auto dir = std::filesystem::temp_directory_path() / ("korvane_remote_" + std::to_string(::getpid()));
    std::filesystem::create_directories(dir);
    // The text lacks its closing brace and cannot be parsed. The temporary stream closes at the
    // end of the statement, so the file is fully written before the fetch reads it.
    std::ofstream(dir / "remote_config.json") << "{\"max_trial\": 3,";
    settings_.remote.serverFile = (dir / "remote_config.json").string();
    // A baseline, so that exactly one new warning can be demanded below.
    int warnings = eng::log::Count(eng::log::Level::Warning);
    GameRemoteConfig* rc = StartRemote();
    Step();
    workers_->RunAll();
    Step();
    EXPECT_EQ(eng::log::Count(eng::log::Level::Warning) - warnings, 1);
    EXPECT_EQ(rc->MaxTrialPerDay(), 1);
    bool onWorker = true;
    EXPECT_EQ(FailEvents(*analytics_, &onWorker),
              std::vector<std::string>{"REMOTE_CONFIG_FAIL{reason=s:Error}"});

    // The same file mended: read at the next allowed fetch.
    std::ofstream(dir / "remote_config.json") << R"({"max_trial": 3})";
    // The failed read counts as an error and moved the load time ahead by the retry offset, so the
    // clock has to pass that offset as well as the full interval before a request is accepted.
    gNow = gNow + FirebaseRemoteConfig::kRetryOffset + FirebaseRemoteConfig::kFetchInterval;
    ASSERT_TRUE(rc->FetchDataAsync().has_value());
    workers_->RunAll();
    Step();
    EXPECT_EQ(rc->MaxTrialPerDay(), 3);
    std::filesystem::remove_all(dir);
}

}  // namespace
