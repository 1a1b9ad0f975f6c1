// Sequences: step order, left-over time carried into the next step, join/insert, intervals,
// callbacks, loops and kills.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/tween/Tweens.h"

namespace eng {
namespace {

constexpr float kFrame = 1.0f / 64;

class SequenceTest : public ::testing::Test {
protected:
    void SetUp() override { Tweens::KillAll(); }
    void TearDown() override { Tweens::KillAll(); }
    static void Frames(int n, float dt = kFrame) {
        for (int i = 0; i < n; ++i) Tweens::Update(dt, dt);
    }
    static TweenPtr Step(float& v, float end, float duration) {
        auto t = Tweens::To<float>({}, [&v] { return v; }, [&v](float x) { v = x; }, end, duration);
        t->SetEase(Ease::Linear);
        return t;
    }
};

TEST_F(SequenceTest, LeftOverTimeCarriesIntoTheNextStep) {
    float v = 0;
    int completes = 0;
    auto s = Tweens::NewSequence();
    s->Append(Step(v, 1, 0.25f)).Append(Step(v, 3, 0.5f)).OnComplete([&] { ++completes; });
    EXPECT_EQ(s->Duration(), 0.75f);
    Frames(47);
    EXPECT_TRUE(s->IsActive());
    Frames(1);  // 0.75 s is exactly 48 frames at 64 fps
    EXPECT_EQ(v, 3);
    EXPECT_EQ(completes, 1);
    EXPECT_FALSE(s->IsActive());

    // 0.1 s frames: at 0.3 s the second step has already run 0.05 s of its 0.5 s, starting
    // from where the first step ended.
    v = 0;
    auto s2 = Tweens::NewSequence();
    s2->Append(Step(v, 1, 0.25f)).Append(Step(v, 3, 0.5f));
    Frames(3, 0.1f);
    EXPECT_NEAR(v, 1 + 2 * (0.05f / 0.5f), 1e-5);
}

TEST_F(SequenceTest, JoinInsertIntervalsAndCallbacksKeepTheirPlaces) {
    float a = 0, b = 0, c = 0;
    std::vector<std::string> log;
    auto s = Tweens::NewSequence();
    s->Append(Step(a, 1, 0.5f))
        .Join(Step(b, 1, 0.25f))  // starts with a
        .AppendInterval(0.25f)
        .AppendCallback([&] { log.push_back("cb@0.75"); })
        .Insert(0.25f, Step(c, 1, 0.25f))
        .PrependInterval(0.25f);
    s->OnComplete([&] { log.push_back("done"); });
    EXPECT_FLOAT_EQ(s->Duration(), 1.0f);
    Frames(16);  // 0.25: the prepended interval
    EXPECT_EQ(a, 0);
    EXPECT_EQ(b, 0);
    Frames(16);  // 0.5
    EXPECT_FLOAT_EQ(a, 0.5f);
    EXPECT_EQ(b, 1);
    EXPECT_EQ(c, 0);
    Frames(16);  // 0.75
    EXPECT_EQ(a, 1);
    EXPECT_EQ(c, 1);
    EXPECT_TRUE(log.empty());
    Frames(15);
    EXPECT_TRUE(log.empty());
    Frames(1);  // 1.0: callback then completion, same frame
    EXPECT_EQ(log, (std::vector<std::string>{"cb@0.75", "done"}));
}

TEST_F(SequenceTest, JoinStartsWithTheLastStepIntervalsAndCallbacksIncluded) {
    float a = 0, b = 0;
    auto s = Tweens::NewSequence();
    s->AppendInterval(0.5f).Join(Step(a, 1, 0.25f)).AppendCallback([] {}).Join(Step(b, 1, 0.25f));
    EXPECT_FLOAT_EQ(s->Duration(), 0.75f);
    Frames(8);  // 0.125: a started with the interval, b waits for the callback's place (0.5)
    EXPECT_FLOAT_EQ(a, 0.5f);
    EXPECT_EQ(b, 0);
    Frames(32);  // 0.625
    EXPECT_FLOAT_EQ(b, 0.5f);
}

TEST_F(SequenceTest, StepCompletionsFireInOrderEvenInOneLongFrame) {
    std::vector<int> order;
    float v = 0;
    auto s = Tweens::NewSequence();
    for (int i = 0; i < 3; ++i) {
        auto t = Step(v, static_cast<float>(i + 1), 0.1f);
        t->OnComplete([&order, i] { order.push_back(i); });
        s->Append(t);
    }
    Frames(1, 1.0f);
    EXPECT_EQ(order, (std::vector<int>{0, 1, 2}));
    EXPECT_EQ(v, 3);
}

TEST_F(SequenceTest, RestartLoopsRewindAndYoyoPlaysBack) {
    for (LoopType type : {LoopType::Restart, LoopType::Yoyo}) {
        SCOPED_TRACE(static_cast<int>(type));
        Tweens::KillAll();
        float v = 0;
        int callbacks = 0;
        auto s = Tweens::NewSequence();
        s->Append(Step(v, 1, 0.25f)).Append(Step(v, 2, 0.25f)).AppendCallback([&] { ++callbacks; });
        s->SetLoops(3, type);
        Frames(40);  // 0.625: first step of the second loop (restart) or back into the second step (yoyo)
        if (type == LoopType::Restart) {
            EXPECT_FLOAT_EQ(v, 0.5f);
        } else {
            EXPECT_FLOAT_EQ(v, 1.5f);
        }
        Frames(100);
        EXPECT_FALSE(s->IsActive());
        EXPECT_EQ(v, 2);
        // The callback fires each time the play head passes it forwards.
        EXPECT_EQ(callbacks, type == LoopType::Restart ? 3 : 2);
    }
}

TEST_F(SequenceTest, KillCompletingRunsEveryStepToItsEnd) {
    float a = 0, b = 0;
    int callbacks = 0;
    auto s = Tweens::NewSequence();
    s->Append(Step(a, 1, 1)).Append(Step(b, 2, 1)).AppendCallback([&] { ++callbacks; });
    Frames(8);
    s->Kill(true);
    EXPECT_EQ(a, 1);
    EXPECT_EQ(b, 2);
    EXPECT_EQ(callbacks, 1);

    float c = 0;
    auto s2 = Tweens::NewSequence();
    s2->Append(Step(c, 1, 1)).AppendCallback([&] { ++callbacks; });
    Frames(8);
    s2->Kill();
    Frames(100);
    EXPECT_FLOAT_EQ(c, 0.125f);
    EXPECT_EQ(callbacks, 1);
}

TEST_F(SequenceTest, NestedStepWithDeadTargetIsSkippedAndLateAppendsAreRefused) {
    bool alive = true;
    float a = 0, b = 0;
    auto dying = Tweens::To<float>(TweenTarget(&alive, [&] { return alive; }), [&] { return a; },
                                   [&](float x) { a = x; }, 1, 1);
    dying->SetEase(Ease::Linear);
    auto s = Tweens::NewSequence();
    s->Join(dying).Join(Step(b, 1, 1));
    Frames(16);
    alive = false;
    Frames(100);
    EXPECT_FLOAT_EQ(a, 0.25f);
    EXPECT_EQ(b, 1);

    float c = 0;
    auto late = Tweens::NewSequence();
    late->Append(Step(c, 1, 0.5f));
    Frames(1);
    late->Append(Step(c, 5, 0.5f));  // started: refused with a warning
    EXPECT_EQ(late->Duration(), 0.5f);
}

TEST_F(SequenceTest, ATweenBelongsToOneSequence) {
    float v = 0;
    auto t = Step(v, 1, 1);
    auto s1 = Tweens::NewSequence();
    auto s2 = Tweens::NewSequence();
    s1->Append(t);
    s2->Append(t);
    EXPECT_EQ(s2->Duration(), 0);
    Frames(64);
    EXPECT_EQ(v, 1);  // played once, by s1, not also by the runner
}

}  // namespace
}  // namespace eng
