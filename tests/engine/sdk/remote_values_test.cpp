// The start-up and remote-values stand-ins, and the settings file that scripts them.
#include <thread>

#include "SdkFixture.h"
#include "engine/sdk/RemoteValues.h"
#include "engine/sdk/ServiceCore.h"
#include "engine/sdk/ServiceSettings.h"

using namespace eng::sdk;

namespace {

using RemoteTest = SdkTest;

// Atomic because the clock may be read on a thread other than the one that sets it.
std::atomic<double> gNow{1000};
double FakeNow() {
    return gNow.load();
}

TEST_F(RemoteTest, DependencyChecksFollowTheScriptOnAWorkerAfterTheirDelay) {
    // Holds submitted work until RunAll, so the test decides when the checks finish.
    auto ex = std::make_shared<ManualExecutor>();
    auto core = std::make_shared<ServiceCore>(
        ex, ServiceCoreOptions{0.1, {DependencyStatus::Unavailable, DependencyStatus::Missing}});
    std::vector<DependencyStatus> seen;
    bool onWorker = true;
    // Three checks meet a script of two entries. The third finds the script used up and reports
    // Available.
    for (int i = 0; i < 3; ++i)
        core->CheckAndFixDependenciesAsync().ContinueWith([&](const DependencyStatus& s) {
            seen.push_back(s);
            onWorker = onWorker && !IsMainThread();
        });
    // Starting a check submits nothing yet. The work is handed to the executor only once pumping
    // has used up the 0.1 s delay.
    EXPECT_EQ(ex->Pending(), 0u) << "the checks wait for their delay";
    Pump(0);
    Pump(0.05);
    EXPECT_EQ(ex->Pending(), 0u);
    // Brings the pumped time to 0.15 s, past the delay, after 0.05 s was still too short.
    Pump(0.1);
    ex->RunAll();
    EXPECT_EQ(seen, (std::vector<DependencyStatus>{DependencyStatus::Unavailable, DependencyStatus::Missing,
                                                   DependencyStatus::Available}));
    // The flag starts out true and one callback on the main thread would clear it for good. It
    // means something only because seen shows that all three callbacks ran.
    EXPECT_TRUE(onWorker);
    EXPECT_EQ(core->ChecksStarted(), 3);
    EXPECT_STREQ(ToString(DependencyStatus::Unavailable), "Unavailable");
}

TEST_F(RemoteTest, ValuesReadAsTheAskedTypeOrFallBackToTheirDefault) {
    auto ex = std::make_shared<ManualExecutor>();
    RemoteValuesOptions o;
    // With no delay a fetch goes straight to the executor, so RunAll completes it without a Pump.
    o.delaySeconds = 0;
    o.values = eng::Json::parse(R"({"flag_text": "TRUE", "flag_num": 0, "trial": 3, "trial_text": "7",
        "trial_float": 2.0, "trial_frac": 2.5, "trial_bad": "three", "huge": 18446744073709551615,
        "prices": {"a": 1.5}, "empty": null})");
    auto remote = std::make_shared<RemoteValues>(ex, o);
    // Each default differs from what its fetched value would give, so a result shows which of the
    // two was used. "unfetched" has a default only.
    remote->SetDefaults({{"flag_text", false},
                         {"flag_num", true},
                         {"trial", int64_t{1}},
                         {"trial_text", int64_t{1}},
                         {"trial_float", int64_t{1}},
                         {"trial_frac", int64_t{1}},
                         {"trial_bad", int64_t{1}},
                         {"huge", int64_t{5}},
                         {"prices", std::string("{}")},
                         {"empty", std::string("d")},
                         {"unfetched", int64_t{9}}});
    EXPECT_EQ(remote->GetValue("trial").AsInt64(), 1) << "defaults until a fetch is activated";
    remote->FetchAsync();
    ex->RunAll();
    EXPECT_EQ(remote->GetValue("trial").AsInt64(), 1) << "fetched but not active";
    EXPECT_EQ(remote->Info().lastFetchStatus, LastFetchStatus::Success);
    // Fetched values take effect only here, so a fetch that ends while the game runs does not
    // change what it reads.
    EXPECT_TRUE(remote->Activate());
    EXPECT_FALSE(remote->Activate()) << "nothing new to activate";

    // Chooses the accessor a case reads through: AsBool, AsInt64 or AsString.
    enum Kind { Bool, Int, Text };
    struct Case {
        const char* key;
        Kind kind;
        const char* expected;
    };
    // A value that doesn't convert exactly falls back to its default: 2.0 reads as 2 but 2.5 gives
    // 1, and 18446744073709551615 is beyond int64_t and gives 5. A key with neither value nor
    // default reads as 0, false or an empty string.
    const Case cases[] = {
        {"flag_text", Bool, "true"}, {"flag_num", Bool, "false"}, {"trial", Int, "3"},
        {"trial_text", Int, "7"},    {"trial_float", Int, "2"},   {"trial_frac", Int, "1"},
        {"trial_bad", Int, "1"},     {"huge", Int, "5"},          {"prices", Text, R"({"a":1.5})"},
        {"empty", Text, "d"},        {"unfetched", Int, "9"},     {"trial", Text, "3"},
        {"unknown", Int, "0"},       {"unknown", Bool, "false"},  {"unknown", Text, ""},
    };
    for (const Case& c : cases) {
        ConfigValue v = remote->GetValue(c.key);
        std::string got = c.kind == Bool  ? (v.AsBool() ? "true" : "false")
                          : c.kind == Int ? std::to_string(v.AsInt64())
                                          : v.AsString();
        EXPECT_EQ(got, c.expected) << c.key;
    }
}

TEST_F(RemoteTest, TheServerFileDecidesTheFetchOutcome) {
    struct Case {
        const char* name;
        const char* text;  // null: no file
        LastFetchStatus status;
        int64_t trial;
        int warnings;
    };
    // 40 arrays inside each other, placed in an object below. The text is well-formed JSON, so
    // only its depth can make the fetch fail.
    std::string deep = std::string(40, '[') + std::string(40, ']');
    const Case cases[] = {
        {"no file: a fetch with no values", nullptr, LastFetchStatus::Success, 1, 0},
        {"values", R"({"max_trial": 3})", LastFetchStatus::Success, 3, 0},
        {"not JSON", "{max_trial: 3", LastFetchStatus::Failure, 1, 1},
        {"not an object", "[3]", LastFetchStatus::Failure, 1, 1},
        {"nested too deep", nullptr, LastFetchStatus::Failure, 1, 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Removes the file of the previous case, which would otherwise serve the case that expects
        // none.
        std::filesystem::remove(P("remote.json"));
        if (c.text) Write("remote.json", c.text);
        // This text is built at run time and can't stand in the table, so the case is recognised
        // by its name.
        if (std::string(c.name) == "nested too deep") Write("remote.json", R"({"a": )" + deep + "}");
        auto ex = std::make_shared<ManualExecutor>();
        RemoteValuesOptions o;
        o.delaySeconds = 0;
        o.serverFile = P("remote.json");
        auto remote = std::make_shared<RemoteValues>(ex, o);
        remote->SetDefaults({{"max_trial", int64_t{1}}});
        // Logged counts over the whole test, so each case compares against the count from before
        // its own fetch.
        int before = Logged("unreadable");
        remote->FetchAsync();
        ex->RunAll();
        // The result is ignored because the cases differ. After a failed fetch the default of 1
        // must still be read.
        remote->Activate();
        EXPECT_EQ(remote->Info().lastFetchStatus, c.status);
        if (c.status == LastFetchStatus::Failure) {
            EXPECT_EQ(remote->Info().lastFetchFailureReason, FetchFailureReason::Error);
        }
        EXPECT_EQ(remote->GetValue("max_trial").AsInt64(), c.trial);
        EXPECT_EQ(Logged("unreadable") - before, c.warnings);
    }
}

TEST_F(RemoteTest, ScriptedOutcomesReplaceTheNextFetchesAndAThrottleEndsOnTheClock) {
    auto ex = std::make_shared<ManualExecutor>();
    RemoteValuesOptions o;
    o.delaySeconds = 0;
    o.values = eng::Json::parse(R"({"k": 2})");
    o.clock = &FakeNow;
    // One entry per fetch: a throttled failure lasting 600 s, then a fetch that stays pending. The
    // third fetch is past the end and succeeds.
    o.resultScript = {{LastFetchStatus::Failure, FetchFailureReason::Throttled, 600},
                      {LastFetchStatus::Pending, FetchFailureReason::Error, 0}};
    auto remote = std::make_shared<RemoteValues>(ex, o);
    // Set before the fetch, because the end of the throttle is counted from this clock: 5000 + 600
    // = 5600.
    gNow = 5000;
    remote->FetchAsync();
    ex->RunAll();
    EXPECT_EQ(remote->Info().lastFetchStatus, LastFetchStatus::Failure);
    EXPECT_EQ(remote->Info().lastFetchFailureReason, FetchFailureReason::Throttled);
    EXPECT_DOUBLE_EQ(remote->Info().throttledEndTime, 5600);
    // A failed fetch brings no values, so there is nothing to activate.
    EXPECT_FALSE(remote->Activate());
    // The clock still reads 5000, before the end of the throttle, yet this fetch simply takes the
    // next script entry.
    remote->FetchAsync();
    ex->RunAll();
    EXPECT_EQ(remote->Info().lastFetchStatus, LastFetchStatus::Pending);
    remote->FetchAsync();
    ex->RunAll();
    EXPECT_EQ(remote->Info().lastFetchStatus, LastFetchStatus::Success) << "past the script, fetches succeed";
    EXPECT_TRUE(remote->Activate());
    EXPECT_EQ(remote->GetValue("k").AsInt64(), 2);
}

TEST_F(RemoteTest, SettingsFileAbsentOrUnreadableGivesDefaultsWithOneLogLine) {
    struct Case {
        const char* name;
        const char* text;  // null: no file
        const char* logged;
    };
    const Case cases[] = {
        {"absent", nullptr, "no stand-in settings"},
        {"not JSON", "{\"startup\": ", "unreadable (not a JSON object)"},
        {"not an object", "[1, 2]", "unreadable (not a JSON object)"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        std::filesystem::remove(P("services.json"));
        if (c.text) Write("services.json", c.text);
        // Taken before the load, since the lines logged by earlier cases are still counted.
        int lines = Logged("stand-in settings");
        ServiceSettings s = ServiceSettings::Load(P("services.json"));
        EXPECT_EQ(Logged("stand-in settings") - lines, 1);
        EXPECT_EQ(Logged(c.logged) >= 1, true);
        // Compared with a freshly built options object and not a fixed number, so the test still
        // holds if the default changes.
        EXPECT_DOUBLE_EQ(s.startup.delaySeconds, ServiceCoreOptions{}.delaySeconds);
        EXPECT_TRUE(s.startup.statusScript.empty());
        EXPECT_DOUBLE_EQ(s.remote.delaySeconds, RemoteValuesOptions{}.delaySeconds);
        EXPECT_TRUE(s.remote.resultScript.empty());
    }
}

TEST_F(RemoteTest, SettingsKnobsAreReadAndABadKnobKeepsItsDefault) {
    Write("services.json", R"({
        "startup": {"delay": 0.5, "status_script": ["Unavailable", "Available"]},
        "remote": {"delay": -1, "result_script": [{"status": "failure", "reason": "throttled", "throttle_seconds": 60},
                                                  {"status": "pending"}]},
        "ads": {"fill_rate": 0.5}})");
    ServiceSettings s = ServiceSettings::Load(P("services.json"));
    EXPECT_DOUBLE_EQ(s.startup.delaySeconds, 0.5);
    EXPECT_EQ(s.startup.statusScript,
              (std::vector<DependencyStatus>{DependencyStatus::Unavailable, DependencyStatus::Available}));
    // The negative delay is refused on its own. The result script in the same section is still
    // read.
    EXPECT_DOUBLE_EQ(s.remote.delaySeconds, RemoteValuesOptions{}.delaySeconds);
    // The log line names the knob by its path, section first.
    EXPECT_EQ(Logged("remote.delay"), 1);
    ASSERT_EQ(s.remote.resultScript.size(), 2u);
    EXPECT_EQ(s.remote.resultScript[0].reason, FetchFailureReason::Throttled);
    EXPECT_DOUBLE_EQ(s.remote.resultScript[0].throttleSeconds, 60);
    EXPECT_EQ(s.remote.resultScript[1].status, LastFetchStatus::Pending);
    // The ads section is kept as plain JSON under its own keys.
    EXPECT_EQ(s.ads["fill_rate"], 0.5);

    Write(
        "services.json",
        R"({"startup": {"status_script": ["Sometimes"]}, "remote": {"result_script": [{"status": "ok"}]}})");
    // The second load replaces the whole settings object, so nothing from the first file can hide
    // a script that was wrongly kept.
    s = ServiceSettings::Load(P("services.json"));
    // Neither "Sometimes" nor "ok" is a known status. Each script is left empty, and each is
    // logged once under its own path.
    EXPECT_TRUE(s.startup.statusScript.empty());
    EXPECT_TRUE(s.remote.resultScript.empty());
    EXPECT_EQ(Logged("startup.status_script"), 1);
    EXPECT_EQ(Logged("remote.result_script"), 1);
}

}  // namespace
