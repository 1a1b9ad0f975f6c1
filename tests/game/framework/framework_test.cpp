/*
 * Checks the framework helpers: singletons, a dispatcher that carries queued work to the main
 * thread, and small helpers for time, versions, lists, hierarchies and dates. The world tests move
 * time on with Step, and a live dispatcher drains its queue during that call, so they queue work,
 * step, and then look at the result. The queue is not tied to one dispatcher object, so a failed
 * drain or a destroyed dispatcher leaves work for a later step. The plain TEST cases need no
 * world.
 */
#include <thread>
#include <vector>

#include "engine/core/GameObject.h"
#include "foundation/framework/Extensions.h"
#include "foundation/framework/MainThreadDispatcher.h"
#include "foundation/framework/Singleton.h"
#include "foundation/framework/Utility.h"
#include "support/WorldFixture.h"

using namespace eng;

namespace {
struct Manager : SingletonMono<Manager> {};
// Unlike Manager, this kind is not created on demand: I() gives null until a component exists.
struct Registered : ManualSingletonMono<Registered> {};
struct Plain : Singleton<Plain> {
    int value = 0;
};
}  // namespace

using FrameworkTest = WorldTest;

TEST_F(FrameworkTest, SingletonMonoFindsOrCreatesOnce) {
    EXPECT_FALSE(Manager::IsInstanceValid());
    EXPECT_EQ(GameObject::Find("[@Manager]"), nullptr) << "IsInstanceValid creates nothing";
    Manager* m = Manager::I();
    ASSERT_NE(m, nullptr);
    EXPECT_EQ(m->gameObject()->name(), "[@Manager]");
    EXPECT_EQ(Manager::I(), m);
    // The instance stops being valid at once, while the object itself goes during the next Step.
    // Stepping before the next I() keeps the old one out of the count below.
    Destroy(m->gameObject());
    EXPECT_FALSE(Manager::IsInstanceValid());
    Step();
    Manager* again = Manager::I();
    EXPECT_NE(again, nullptr);
    EXPECT_EQ(FindObjectsOfType<Manager>().size(), 1u);

    // An existing object is found, not duplicated.
    Destroy(again->gameObject());
    Step();
    Manager* placed = GameObject::Create("placed")->AddComponent<Manager>();
    EXPECT_EQ(Manager::I(), placed);
}

TEST_F(FrameworkTest, ManualSingletonKeepsFirstUntilItDies) {
    Registered* first = GameObject::Create("a")->AddComponent<Registered>();
    Registered* second = GameObject::Create("b")->AddComponent<Registered>();
    // The first component to appear holds the place, and neither the arrival nor the death of the
    // second changes that.
    EXPECT_EQ(Registered::I(), first);
    Destroy(second->gameObject());
    EXPECT_EQ(Registered::I(), first);
    Destroy(first->gameObject());
    EXPECT_EQ(Registered::I(), nullptr);
    Plain::I()->value = 4;
    EXPECT_EQ(Plain::instance()->value, 4);
}

TEST_F(FrameworkTest, DispatcherRunsWorkerActionsOnMainThreadInLockOrder) {
    // Fetched on the main thread before the workers start, so they only queue work and do not look
    // up or create the object.
    MainThreadDispatcher* d = MainThreadDispatcher::instance();
    std::vector<int> order;
    std::thread::id mainId = std::this_thread::get_id();
    bool allOnMain = true;
    std::vector<std::thread> workers;
    for (int t = 0; t < 2; ++t)
        workers.emplace_back([&, t] {
            for (int i = 0; i < 50; ++i)
                d->Enqueue(std::function<void()>([&, t, i] {
                    allOnMain = allOnMain && std::this_thread::get_id() == mainId;
                    // Worker and position share one number: 1007 is action 7 of worker 1, taken
                    // apart below with / and %. The vector needs no lock because the actions run
                    // on one thread.
                    order.push_back(t * 1000 + i);
                }));
        });
    // Joining before Step makes sure all 100 actions are queued, so a single drain must run them
    // all.
    for (auto& w : workers) w.join();
    EXPECT_TRUE(order.empty()) << "nothing runs inside Enqueue";
    Step();
    EXPECT_EQ(order.size(), 100u);
    EXPECT_TRUE(allOnMain);
    // Each worker's actions keep their own order.
    int last[2] = {-1, -1};
    // The two workers may interleave freely; only the order within each is checked.
    for (int v : order) {
        int t = v / 1000, i = v % 1000;
        EXPECT_GT(i, last[t]);
        last[t] = i;
    }
}

TEST_F(FrameworkTest, ActionQueuedDuringDrainRunsNextDrain) {
    MainThreadDispatcher* d = MainThreadDispatcher::instance();
    int runs = 0;
    d->Enqueue(std::function<void()>([&] {
        ++runs;
        // Queued while the drain is running, this has to wait for the next one, so work that
        // queues itself again cannot hold up a frame for ever.
        d->Enqueue(std::function<void()>([&] { ++runs; }));
    }));
    Step();
    EXPECT_EQ(runs, 1);
    Step();
    EXPECT_EQ(runs, 2);
}

TEST(UtilityTest, TimeFormatAndVersions) {
    // Part seconds round up: 64.2 becomes 65, shown as 00:01:05, and 86399.5 becomes 86400. Hours
    // are not folded into days and may take three digits.
    const std::pair<float, const char*> times[] = {
        {0, "00:00:00"}, {0.01f, "00:00:01"}, {64.2f, "00:01:05"}, {3600, "01:00:00"}, {86399.5f, "24:00:00"},
        {360000, "100:00:00"}};
    for (auto [t, s] : times) EXPECT_EQ(Utility::TimeFormat(t), s) << t;
    EXPECT_EQ(Utility::ParseVersionNumber("1.2.3"), 123);
    // The parts are weighted and added, 100 + 20 + 10 = 130, not joined as digits, which would
    // give 1210.
    EXPECT_EQ(Utility::ParseVersionNumber("1.2.10"), 130);
    // The count starts at year 1, not 1970: the bounds fall in about 1997 and 2060.
    EXPECT_GT(Utility::GetCurrentTimeSecond(), 6.3e10);
    EXPECT_LT(Utility::GetCurrentTimeSecond(), 6.5e10);
    // A shorter size cuts the tail, and a longer one pads with the third argument.
    EXPECT_EQ(Utility::ResizeArray<int>({1, 2, 3}, 2, 0), (std::vector<int>{1, 2}));
    EXPECT_EQ(Utility::ResizeArray<int>({1}, 4, 0), (std::vector<int>{1, 0, 0, 0}));
}

TEST(UtilityTest, ShuffleDrawsNothingForShortLists) {
    std::vector<int> one{5};
    Random::InitState(1);
    IListExtensions::Shuffle(one);
    std::vector<int> none;
    IListExtensions::Shuffle(none);
    EXPECT_EQ(Random::DrawCount(), 0u);
    std::vector<int> many{1, 2, 3, 4, 5, 6};
    IListExtensions::Shuffle(many);
    // A list of n items takes n - 1 draws, so six take five, and lists of one or none leave the
    // random sequence untouched.
    EXPECT_EQ(Random::DrawCount(), 5u);
    // Sorting the result shows that the shuffle lost and repeated nothing, whatever order it gave.
    std::sort(many.begin(), many.end());
    EXPECT_EQ(many, (std::vector<int>{1, 2, 3, 4, 5, 6}));
}

TEST_F(FrameworkTest, FindDeepChildIsPreOrder) {
    GameObject* root = GameObject::Create("root");
    GameObject* a = GameObject::Create("A", root->transform());
    GameObject* deepX = GameObject::Create("X", a->transform());
    GameObject::Create("X", root->transform());  // B named X, a later sibling
    // The search goes down into A before it looks at A's sibling, so the deeper X wins; a search
    // level by level would return the other one.
    EXPECT_EQ(TranformExtensions::FindDeepChild(root->transform(), "X"), deepX->transform());
    EXPECT_EQ(TranformExtensions::FindDeepChild(root->transform(), "none"), nullptr);
    SetLayerRecursively(root, 9);
    EXPECT_EQ(deepX->layer(), 9);
}

TEST(DateTimeTest, IsoRoundTripAndCivil) {
    DateTime d = DateTime::FromCivil(2026, 12, 27, 8, 30, 5);
    EXPECT_EQ(d.ToIso(), "2026-12-27T08:30:05");
    // Ticks match exactly because the date has no part of a second, which the text would not
    // carry.
    EXPECT_EQ(DateTime::Parse(d.ToIso())->ticks, d.ticks);
    EXPECT_EQ(d.Date().ToIso(), "2026-12-27T00:00:00");
    EXPECT_FALSE(DateTime::Parse("2026-13-01T00:00:00"));
    EXPECT_FALSE(DateTime::Parse("garbage"));
    // The day is checked against its month and year: 30 February is refused, while 29 February
    // passes in the leap year 2024.
    EXPECT_FALSE(DateTime::Parse("2026-02-30T00:00:00"));
    EXPECT_TRUE(DateTime::Parse("2024-02-29T00:00:00"));
    EXPECT_EQ(DateTime::FromUnixSeconds(0).ToIso(), "1970-01-01T00:00:00");
    EXPECT_EQ(DateTime::FromCivil(2024, 2, 29).AddDays(1).ToIso(), "2024-03-01T00:00:00");
}

// A failing action ends its drain; the rest of that batch runs at the next drain, in its order
// and before what was queued since.
TEST_F(FrameworkTest, FailingActionEndsTheDrainAndTheRestRunsNext) {
    MainThreadDispatcher* d = MainThreadDispatcher::instance();
    std::vector<int> order;
    // n is copied because the action runs long after push has returned; order is a reference to
    // the test's own vector.
    auto push = [&](int n) { d->Enqueue(std::function<void()>([&order, n] { order.push_back(n); })); };
    push(1);
    d->Enqueue(std::function<void()>([&] {
        order.push_back(2);
        push(9);  // queued during the drain
        throw std::runtime_error("action failed");
    }));
    push(3);
    push(4);
    Step();
    EXPECT_EQ(order, (std::vector<int>{1, 2}));
    // Left over are 3 and 4 from the batch, and 9 from the failed action. What it queued before
    // throwing is kept.
    EXPECT_EQ(MainThreadDispatcher::PendingCount(), 3u);
    Step();
    EXPECT_EQ(order, (std::vector<int>{1, 2, 3, 4, 9}));
}

// Work queued before the dispatcher's object goes runs on the next dispatcher: nothing queued
// points at the one that was destroyed.
TEST_F(FrameworkTest, QueuedWorkOutlivesItsDispatcher) {
    MainThreadDispatcher* first = MainThreadDispatcher::instance();
    int actions = 0, routineSteps = 0;
    first->Enqueue(std::function<void()>([&] { ++actions; }));
    first->Enqueue(std::function<Routine()>([&routineSteps]() -> Routine {
        // The counter is passed as a parameter because a coroutine copies its parameters into its
        // own frame. A capture would live in this temporary lambda, which is gone by the time the
        // routine resumes.
        return [](int* steps) -> Routine {
            ++*steps;
            co_await NextFrame{};
            ++*steps;
        }(&routineSteps);
    }));
    Destroy(first->gameObject());
    Step();  // freed at the end of this frame, nothing drained
    EXPECT_EQ(actions, 0);
    MainThreadDispatcher* second = MainThreadDispatcher::instance();
    ASSERT_NE(second, nullptr);
    // The second dispatcher's first drain runs the action and starts the routine, which counts one
    // and then waits for the next frame.
    Step();
    EXPECT_EQ(actions, 1);
    EXPECT_EQ(routineSteps, 1);
    Step();
    EXPECT_EQ(routineSteps, 2) << "the routine runs on as the new dispatcher's";
}
