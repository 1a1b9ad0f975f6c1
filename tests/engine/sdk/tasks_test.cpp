// Executors, one-shot tasks and the main-thread queue: nothing completes inside the call that
// started it, continuations run where the task completes, delays count frame time.
#include <atomic>
#include <thread>
#include <vector>

#include "SdkFixture.h"
#include "engine/sdk/MainQueue.h"
#include "engine/sdk/TaskSystem.h"

using namespace eng::sdk;

namespace {

using TaskTest = SdkTest;

TEST_F(TaskTest, ManualExecutorRunsOnlyWhenToldOnAnotherThreadIncludingJobsQueuedMeanwhile) {
    auto ex = std::make_shared<ManualExecutor>();
    std::vector<int> order;
    std::vector<std::thread::id> threads;
    ex->Post([&] {
        order.push_back(1);
        threads.push_back(std::this_thread::get_id());
        ex->Post([&] { order.push_back(3); });
    });
    ex->Post([&] { order.push_back(2); });
    EXPECT_TRUE(order.empty()) << "nothing runs inside Post";
    EXPECT_EQ(ex->Pending(), 2u);

    EXPECT_TRUE(ex->RunNext());
    EXPECT_EQ(order, (std::vector<int>{1}));
    ASSERT_EQ(threads.size(), 1u);
    EXPECT_NE(threads[0], std::this_thread::get_id());
    EXPECT_EQ(ex->RunAll(), 2u);
    EXPECT_EQ(order, (std::vector<int>{1, 2, 3}));
    EXPECT_FALSE(ex->RunNext());
}

TEST_F(TaskTest, ContinuationRunsWhereTheTaskCompletesOrLaterNeverInsideContinueWith) {
    auto ex = std::make_shared<ManualExecutor>();
    TaskSource<int> source(ex);
    Task<int> task = source.task();
    std::thread::id ranOn;
    int got = 0;
    task.ContinueWith([&](const int& v) {
        got = v;
        ranOn = std::this_thread::get_id();
    });
    std::thread worker([&] { source.SetResult(7); });
    std::thread::id workerId = worker.get_id();
    worker.join();
    EXPECT_EQ(got, 7);
    EXPECT_EQ(ranOn, workerId);
    EXPECT_TRUE(task.IsCompleted());
    source.SetResult(8);  // a task completes once
    EXPECT_EQ(task.Result(), 7);

    // Attached after completion: queued on the executor, not run in the call.
    int late = 0;
    task.ContinueWith([&](const int& v) { late = v; });
    EXPECT_EQ(late, 0);
    ex->RunAll();
    EXPECT_EQ(late, 7);
}

TEST_F(TaskTest, ThreadPoolRunsJobsOnWorkersAndOutlivesAThrowingJob) {
    std::atomic<int> done{0};
    std::atomic<bool> onMain{false};
    {
        ThreadPool pool(2);
        pool.Post([] { throw std::runtime_error("boom"); });
        for (int i = 0; i < 50; ++i)
            pool.Post([&] {
                if (IsMainThread()) onMain = true;
                ++done;
            });
        // The bound only ends a hang: on a loaded machine the workers may wait seconds for a core.
        const auto giveUp = std::chrono::steady_clock::now() + std::chrono::seconds(60);
        while (done < 50 && std::chrono::steady_clock::now() < giveUp)
            std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
    EXPECT_EQ(done.load(), 50);
    EXPECT_FALSE(onMain.load());
    EXPECT_EQ(Logged("worker job failed: boom"), 1);
}

TEST_F(TaskTest, MainQueueDeliversAtTheNextPumpAndDelaysCountFromTheFirstPumpThatSeesThem) {
    auto ex = std::make_shared<ManualExecutor>();
    std::vector<std::string> seen;
    PostMain([&] {
        seen.push_back("main");
        PostMain([&] { seen.push_back("posted during the pump"); });
    });
    PostAfter(0, ex, [&] { seen.push_back("no delay"); });
    PostAfter(0.5, ex, [&] { seen.push_back("half a second"); });
    EXPECT_TRUE(seen.empty());
    EXPECT_EQ(ex->Pending(), 1u) << "a job without delay goes to its executor at once";

    Pump(10.0);  // sees the delayed job: due at 10.5
    EXPECT_EQ(seen, (std::vector<std::string>{"main"}));
    Pump(10.4);
    EXPECT_EQ(seen, (std::vector<std::string>{"main", "posted during the pump"}));
    EXPECT_EQ(ex->Pending(), 1u);
    Pump(10.5);
    EXPECT_EQ(ex->Pending(), 2u);
    ex->RunAll();
    EXPECT_EQ(seen,
              (std::vector<std::string>{"main", "posted during the pump", "no delay", "half a second"}));

    // A job whose executor is gone is dropped.
    auto gone = std::make_shared<ManualExecutor>();
    bool ran = false;
    PostAfter(0.1, gone, [&] { ran = true; });
    gone.reset();
    Pump(0);
    Pump(1);
    EXPECT_FALSE(ran);
}

}  // namespace
