/*
 * Checks how coroutines wait, nest, fail and end together with the object that owns them. Each
 * test starts a small routine on a Host, advances the world frame by frame, and reads counters the
 * routine writes through pointers. Those counters are locals of the test, so they must outlive the
 * routine. Waits are counted in frames of 1/64 s. A routine runs inside StartCoroutine up to its
 * first wait, so some results are checked without any Step.
 */
#include <memory>
#include <stdexcept>

#include "engine/core/GameObject.h"
#include "engine/core/Routine.h"
#include "support/WorldFixture.h"

using namespace eng;

namespace {
struct Host : Behaviour {};

Routine WaitScaled(float s, int* done) {
    co_await WaitForSeconds(s);
    ++*done;
}
Routine WaitReal(float s, int* done) {
    co_await WaitForSecondsRealtime(s);
    ++*done;
}
Routine StepThenMark(int* steps) {
    ++*steps;  // runs inside StartCoroutine
    co_await NextFrame{};
    ++*steps;
}
// Has no wait, so it finishes the moment it is started or awaited.
Routine Leaf(int* n) {
    ++*n;
    co_return;
}
Routine Chain(int depth, int* n) {
    for (int i = 0; i < depth; ++i) co_await Leaf(n);
}
// The co_return is never reached, but it makes the function a coroutine. Without it the throw
// would happen in the plain call, before the parent has anything to await.
Routine ChildThrows() {
    throw std::runtime_error("boom");
    co_return;
}
Routine ParentCatches(bool* caught) {
    try {
        co_await ChildThrows();
    } catch (const std::runtime_error&) {
        *caught = true;
    }
}
// Raises the count while an instance exists, which shows whether a suspended routine's locals were
// destroyed.
struct Counter {
    int* live;
    explicit Counter(int* l) : live(l) { ++*live; }
    ~Counter() { --*live; }
};
// The wait is far longer than the test, so the count can drop only if the suspended frame itself
// is destroyed.
Routine HoldsLocal(int* live) {
    Counter c(live);
    co_await WaitForSeconds(100);
}
Routine ChildWaits(int* done) {
    co_await WaitForSeconds(0.25f);
    ++*done;
}
Routine ParentOfWaiter(int* done) {
    co_await ChildWaits(done);
    ++*done;
}

class RoutineTest : public WorldTest {
protected:
    Host* host = nullptr;
    void SetUp() override {
        WorldTest::SetUp();
        host = GameObject::Create("host")->AddComponent<Host>();
    }
    // Frames until `done` turns non-zero, at 64 fps.
    int FramesUntil(const int& done, int limit = 1000) {
        // Counts from 1, so a result of 1 means the first Step was enough. Returns -1 when the
        // limit runs out.
        for (int f = 1; f <= limit; ++f) {
            Step();
            if (done) return f;
        }
        return -1;
    }
};
}  // namespace

TEST_F(RoutineTest, WaitsByTimeScale) {
    struct Case {
        float scale;
        bool realtime;
        float seconds;
        int frames;  // -1: never within the limit
    };
    // One second is 64 frames, or 128 at half speed. At scale 0 a scaled wait never ends, but a
    // realtime one still takes 64. A wait of zero seconds still costs one frame.
    const Case cases[] = {
        {1.0f, false, 1.0f, 64}, {0.5f, false, 1.0f, 128}, {0.0f, false, 1.0f, -1},
        {0.5f, true, 1.0f, 64},  {0.0f, true, 1.0f, 64},   {1.0f, false, 0.0f, 1},
    };
    for (const Case& c : cases) {
        World::Get().ResetForTests();
        // The host made by SetUp belonged to the world just reset, so each case needs a new one.
        host = GameObject::Create("host")->AddComponent<Host>();
        Time::SetTimeScale(c.scale);
        int done = 0;
        host->StartCoroutine(c.realtime ? WaitReal(c.seconds, &done) : WaitScaled(c.seconds, &done));
        EXPECT_EQ(done, 0) << "a wait never ends in the frame it began";
        EXPECT_EQ(FramesUntil(done, 300), c.frames) << "scale " << c.scale << " realtime " << c.realtime;
    }
}

TEST_F(RoutineTest, RunsToFirstWaitAtStart) {
    int steps = 0;
    host->StartCoroutine(StepThenMark(&steps));
    EXPECT_EQ(steps, 1);
    Step();
    EXPECT_EQ(steps, 2);
}

TEST_F(RoutineTest, StopsOnDeactivateNotOnDisable) {
    int a = 0, b = 0;
    host->StartCoroutine(WaitScaled(0.1f, &a));
    host->SetEnabled(false);
    // A wait of 0.1 s is 6.4 frames and ends on the 7th, so 10 steps leave room.
    Step(10);
    EXPECT_EQ(a, 1) << "disabling the component does not stop its routines";

    host->SetEnabled(true);
    host->StartCoroutine(WaitScaled(0.1f, &b));
    host->gameObject()->SetActive(false);
    // Reactivated at once, with no frame in between, so the routine must be stopped by the
    // deactivation itself.
    host->gameObject()->SetActive(true);
    Step(10);
    EXPECT_EQ(b, 0) << "deactivation stops routines for good";
}

TEST_F(RoutineTest, DestroyingOwnerFreesFramesAndLocals) {
    int live = 0;
    host->StartCoroutine(HoldsLocal(&live));
    EXPECT_EQ(live, 1);
    Destroy(host->gameObject());
    Step();
    EXPECT_EQ(live, 0);
    EXPECT_EQ(World::Get().routines().RunningCount(), 0u);
}

TEST_F(RoutineTest, ChildRoutinesResumeParentAndCarryErrors) {
    int done = 0;
    host->StartCoroutine(ParentOfWaiter(&done));
    // 0.25 s is 16 frames. The loop stops at the first non-zero count, so finding 2 proves that
    // child and parent both finished in that frame.
    EXPECT_EQ(FramesUntil(done), 16);
    EXPECT_EQ(done, 2) << "parent resumes in the same frame its child ends";

    bool caught = false;
    host->StartCoroutine(ParentCatches(&caught));
    // Neither routine waits, so the exception has been thrown, carried to the parent and caught
    // before StartCoroutine returns.
    EXPECT_TRUE(caught);
}

TEST_F(RoutineTest, LongChainsOfSynchronousChildrenDoNotGrowTheStack) {
    int n = 0;
    // If each finished child resumed its parent by a nested call, 200000 of them would exhaust the
    // native stack.
    host->StartCoroutine(Chain(200000, &n));
    EXPECT_EQ(n, 200000);
}

TEST_F(RoutineTest, StopCoroutineAndInvoke) {
    int done = 0;
    CoroutineId id = host->StartCoroutine(WaitScaled(0.1f, &done));
    host->StopCoroutine(id);
    Step(20);
    EXPECT_EQ(done, 0);
    int calls = 0;
    host->Invoke([&calls] { ++calls; }, 0.25f);
    // 0.25 s is 16 frames: nothing after 15, the call on the next.
    Step(15);
    EXPECT_EQ(calls, 0);
    Step(1);
    EXPECT_EQ(calls, 1);
}

TEST_F(RoutineTest, TimeScaleLayersPauseOverSlowMotion) {
    Time::SetLayer(TimeLayer::SlowMotion, 0.2f);
    EXPECT_FLOAT_EQ(Time::timeScale(), 0.2f);
    Time::SetLayer(TimeLayer::Pause, 0);
    Time::ClearLayer(TimeLayer::SlowMotion);  // slow motion ends while paused
    // Ending the slow motion must not lift the pause, so the scale stays 0 until the Pause layer
    // is cleared as well.
    EXPECT_FLOAT_EQ(Time::timeScale(), 0.f);
    Time::ClearLayer(TimeLayer::Pause);
    EXPECT_FLOAT_EQ(Time::timeScale(), 1.f);
}

TEST_F(RoutineTest, RoutineEndingBeforeItsFirstWaitIsNotRunning) {
    int n = 0;
    CoroutineId id = host->StartCoroutine(Leaf(&n));
    EXPECT_EQ(n, 1);
    // The id returned for a routine that has already finished must not be reported as running.
    EXPECT_FALSE(World::Get().routines().IsRunning(id));
    EXPECT_EQ(World::Get().routines().RunningCount(), 0u);
}

namespace {
Routine WaitsOnNamedPredicate(std::shared_ptr<int> token, int* done) {
    // The awaitable is a named local rather than a temporary, so the predicate and its copy of the
    // token live in the coroutine frame across the wait.
    auto ready = WaitUntil([token] { return *token > 0; });
    co_await ready;
    ++*done;
}
}  // namespace

TEST_F(RoutineTest, NamedWaitUntilKeepsItsCapturesAlive) {
    auto token = std::make_shared<int>(0);
    int done = 0;
    host->StartCoroutine(WaitsOnNamedPredicate(token, &done));
    Step(3);
    EXPECT_EQ(done, 0);
    *token = 1;
    Step();
    EXPECT_EQ(done, 1);
    Step();
    // Only the test's own token may remain. A higher count would mean that the parameter or the
    // captured copy was leaked.
    EXPECT_EQ(token.use_count(), 1) << "the routine's copies are released, once each";
}
