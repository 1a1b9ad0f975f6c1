// The service start-up's waiting list: every callback runs exactly once, in call order, across
// failed checks and retries, and also when a call races the check's completion.
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <latch>
#include <mutex>
#include <thread>

#include "ServicesFixture.h"

namespace {

using eng::sdk::DependencyStatus;

class StartUpTest : public ServicesTest {
protected:
    // A callback that records its name and whether it ran on the main thread.
    std::function<void()> Mark(std::string name) {
        return [this, name] {
            std::lock_guard lock(mutex_);
            runs_.push_back(name + (eng::sdk::IsMainThread() ? "@main" : "@worker"));
        };
    }
    std::vector<std::string> Runs() {
        std::lock_guard lock(mutex_);
        return runs_;
    }
    std::mutex mutex_;
    std::vector<std::string> runs_;
};

TEST_F(StartUpTest, CallbacksRunOnceInCallOrderAcrossFailuresAndRetries) {
    struct Case {
        const char* name;
        std::vector<DependencyStatus> script;
        // Steps: 'a'..'z' calls ChecAndTryInit with that name, '!' completes the pending checks.
        std::string steps;
        std::vector<std::string> runs;
        int checks;
        int errorLines;
    };
    const Case cases[] = {
        {"two callers during one check", {}, "ab!", {"a@worker", "b@worker"}, 1, 0},
        {"a caller after success runs at once on its thread", {}, "a!b", {"a@worker", "b@main"}, 1, 0},
        {"a failed check keeps the callbacks for the next call's check",
         {DependencyStatus::Unavailable},
         "a!b!",
         {"a@worker", "b@worker"},
         2,
         1},
        {"nothing retries by itself; each call after a failure starts one check",
         {DependencyStatus::Missing, DependencyStatus::Disabled},
         "a!!b!c!d",
         {"a@worker", "b@worker", "c@worker", "d@main"},
         3,
         2},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        FirebaseInstance::ResetForTests();
        runs_.clear();
        settings_.startup.statusScript = c.script;
        workers_ = std::make_shared<eng::sdk::ManualExecutor>();
        InstallStandIns();
        int errors = eng::log::Count(eng::log::Level::Error);
        for (char step : c.steps) {
            if (step == '!')
                workers_->RunAll();
            else
                FirebaseInstance::ChecAndTryInit(Mark(std::string(1, step)));
        }
        EXPECT_EQ(Runs(), c.runs);
        EXPECT_EQ(eng::sdk::Current()->core->ChecksStarted(), c.checks);
        EXPECT_EQ(eng::log::Count(eng::log::Level::Error) - errors, c.errorLines);
        EXPECT_EQ(FirebaseInstance::WaitingCount(), 0u);
        EXPECT_FALSE(FirebaseInstance::IsInitializing());
    }
}

TEST_F(StartUpTest, AFailedCheckLeavesNoInstanceAndLogsTheStatus) {
    const std::string log =
        ::testing::TempDir() + "korvane_startup_fail_" + std::to_string(::getpid()) + ".log";
    std::filesystem::remove(log);
    eng::log::SetFile(log);
    settings_.startup.statusScript = {DependencyStatus::Unavailable};
    InstallStandIns();
    FirebaseInstance::ChecAndTryInit(Mark("a"));
    workers_->RunAll();
    eng::log::SetFile("");
    EXPECT_FALSE(FirebaseInstance::HasInstance());
    EXPECT_EQ(FirebaseInstance::WaitingCount(), 1u);
    std::ifstream f(log);
    std::string text((std::istreambuf_iterator<char>(f)), {});
    std::filesystem::remove(log);
    EXPECT_NE(text.find("Could not resolve all Firebase dependencies: Unavailable"), std::string::npos);
}

TEST_F(StartUpTest, ACallRacingTheCompletionRunsExactlyOnce) {
    // Each round: one callback waits for a check; the check completes on a worker while the
    // main thread adds a second callback. Whichever side wins, both run once.
    for (int round = 0; round < 300; ++round) {
        FirebaseInstance::ResetForTests();
        workers_ = std::make_shared<eng::sdk::ManualExecutor>();
        InstallStandIns();
        std::atomic<int> first{0}, second{0};
        FirebaseInstance::ChecAndTryInit([&] { ++first; });
        std::latch go(2);
        std::thread completer([&] {
            go.arrive_and_wait();
            workers_->RunAll();
        });
        go.arrive_and_wait();
        FirebaseInstance::ChecAndTryInit([&] { ++second; });
        completer.join();
        ASSERT_EQ(first.load(), 1) << "round " << round;
        ASSERT_EQ(second.load(), 1) << "round " << round;
        ASSERT_TRUE(FirebaseInstance::HasInstance());
        ASSERT_EQ(FirebaseInstance::WaitingCount(), 0u);
    }
}

}  // namespace
