// Tween timing: scaled and unscaled time, delays, loops, kills and targets on the global runner.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/tween/Tweens.h"

namespace eng {
namespace {

// Checks when the runner moves a tween, what value it writes and which callbacks fire. Each test
// builds a tween over a local float, usually through Linear, advances the runner by hand with
// Frames, then compares the float, the callback counts and IsActive. With a linear ease the value
// follows the elapsed share of the duration, so 16 frames of a 1 s tween from 0 to 1 give 0.25.
// The runner is shared by the tests, so the fixture kills its tweens before and after each one.
constexpr float kFrame = 1.0f / 64;  // exact in binary, so frame counts are exact

class TweenTiming : public ::testing::Test {
protected:
    void SetUp() override { Tweens::KillAll(); }
    void TearDown() override { Tweens::KillAll(); }
    // Scaled and unscaled steps are separate arguments, so a test can freeze one clock while the
    // other runs.
    static void Frames(int n, float dt = kFrame, float udt = kFrame) {
        for (int i = 0; i < n; ++i) Tweens::Update(dt, udt);
    }
    // The getter and setter hold v by reference, so v must outlive the tween or the tween must be
    // killed first. The runner keeps the tween going, so callers may drop the returned pointer.
    std::shared_ptr<ValueTween<float>> Linear(float& v, float end, float duration, TweenTarget target = {}) {
        auto t = Tweens::To<float>(std::move(target), [&v] { return v; }, [&v](float x) { v = x; }, end, duration);
        t->SetEase(Ease::Linear);
        return t;
    }
};

TEST_F(TweenTiming, ScaledTweenEndsOnTheExactFrameAndSnapsTheEnd) {
    float v = 0;
    std::vector<std::string> calls;
    auto t = Linear(v, 3, 1);
    t->SetEase(Ease::OutExpo);  // its curve stops short of 1 by itself
    t->OnStart([&] { calls.push_back("start"); })
        .OnComplete([&] { calls.push_back("complete"); })
        .OnKill([&] { calls.push_back("kill"); });
    // 63 frames are 63/64 s of a 1 s tween, one frame short of the end.
    Frames(63);
    EXPECT_TRUE(t->IsActive());
    EXPECT_LT(v, 3);
    Frames(1);
    EXPECT_EQ(v, 3);
    EXPECT_FALSE(t->IsActive());
    // Extra frames after the end would expose a callback that fires twice or a finished tween that
    // still sits in the runner.
    Frames(10);
    EXPECT_EQ(calls, (std::vector<std::string>{"start", "complete", "kill"}));
    EXPECT_EQ(Tweens::Runner().ActiveCount(), 0);
}

TEST_F(TweenTiming, UnscaledTweenRunsAtTimeScaleZeroScaledOneStands) {
    float scaled = 0, unscaled = 0;
    Linear(scaled, 1, 0.5f);
    Linear(unscaled, 1, 0.5f)->SetUpdate(true);
    Frames(16, 0.0f, kFrame);  // a hit-stop: scaled dt is 0
    EXPECT_EQ(scaled, 0);
    // 16 frames of 1/64 s are 0.25 s, half of the 0.5 s duration.
    EXPECT_FLOAT_EQ(unscaled, 0.5f);
    Frames(16, 0.0f, kFrame);
    EXPECT_EQ(unscaled, 1);
    EXPECT_EQ(scaled, 0);
    // The scaled tween has used none of its time so far, so it needs its full 32 frames now.
    Frames(32, kFrame, kFrame);
    EXPECT_EQ(scaled, 1);
}

TEST_F(TweenTiming, DelayedTweenReadsItsStartWhenTheDelayEnds) {
    float v = 0;
    Linear(v, 10, 1)->SetDelay(0.5f);
    Frames(16);
    v = 4;  // changed during the delay: the tween must start from here
    // 16 frames finish the 0.5 s delay and 32 more run half the tween: from 4 to 10 that is 7. A
    // start read at creation would give 5.
    Frames(16 + 32);
    EXPECT_FLOAT_EQ(v, 7);
}

TEST_F(TweenTiming, KillWithAndWithoutCompleting) {
    struct Case {
        bool complete;
        float value;
        int completes;
    };
    for (Case c : {Case{false, 0.25f, 0}, Case{true, 1.0f, 1}}) {
        SCOPED_TRACE(c.complete);
        float v = 0;
        int completes = 0, kills = 0;
        auto t = Linear(v, 1, 1);
        t->OnComplete([&] { ++completes; }).OnKill([&] { ++kills; });
        Frames(16);
        t->Kill(c.complete);
        // It asks for completion on purpose: in the first case a kill that still acted would move
        // v to 1 and count a complete.
        t->Kill(true);  // a second kill does nothing
        Frames(64);
        EXPECT_FLOAT_EQ(v, c.value);
        EXPECT_EQ(completes, c.completes);
        EXPECT_EQ(kills, 1);
        EXPECT_FALSE(t->IsActive());
    }
}

TEST_F(TweenTiming, KillByTargetKillsOnlyThatTargetsTweens) {
    int a = 0, b = 0;
    float va = 0, va2 = 0, vb = 0;
    int completes = 0;
    Linear(va, 1, 1, TweenTarget(&a))->OnComplete([&] { ++completes; });
    Linear(va2, 1, 1, TweenTarget(&a));
    Linear(vb, 1, 1, TweenTarget(&b));
    Frames(32);
    EXPECT_TRUE(Tweens::IsTweening(&a));
    // The return value is the number of tweens killed: two carry &a as their target, and the one
    // on &b plays on to its end.
    EXPECT_EQ(Tweens::Kill(&a), 2);
    EXPECT_FALSE(Tweens::IsTweening(&a));
    EXPECT_EQ(completes, 0);
    Frames(32);
    EXPECT_FLOAT_EQ(va, 0.5f);
    EXPECT_FLOAT_EQ(va2, 0.5f);
    EXPECT_EQ(vb, 1);
    // Completing by target jumps to the end.
    Linear(va, 2, 1, TweenTarget(&a))->OnComplete([&] { ++completes; });
    // Only the new tween is left on &a, hence 1. No frame runs before the checks, so the jump to 2
    // and the complete callback happen inside Kill.
    EXPECT_EQ(Tweens::Kill(&a, true), 1);
    EXPECT_EQ(va, 2);
    EXPECT_EQ(completes, 1);
}

TEST_F(TweenTiming, TweenDiesWithItsTargetWithoutCompleting) {
    bool alive = true;
    float v = 0;
    int sets = 0, completes = 0, kills = 0;
    // The second argument of TweenTarget reports whether the target still lives. Once it returns
    // false the setter must not run again, which the sets counter proves even if v would have kept
    // its value.
    auto t = Tweens::To<float>(TweenTarget(&alive, [&alive] { return alive; }), [&] { return v; },
                               [&](float x) { v = x; ++sets; }, 1, 1);
    t->OnComplete([&] { ++completes; }).OnKill([&] { ++kills; });
    Frames(8);
    alive = false;
    int setsBefore = sets;
    Frames(100);
    EXPECT_EQ(sets, setsBefore);
    EXPECT_EQ(completes, 0);
    EXPECT_EQ(kills, 1);
    EXPECT_FALSE(t->IsActive());
}

TEST_F(TweenTiming, LoopsRestartYoyoAndInfinite) {
    struct Case {
        int loops;
        LoopType type;
        // 1.25 s is a quarter into the second loop: Restart gives 0.25, while Yoyo is on its way
        // back from 1 and gives 0.75.
        float at1_25;  // value after 1.25 s of a 1 s linear 0 -> 1 tween
        // A finite Yoyo ends where its last loop ends: two loops finish at 0, three at 1. An
        // infinite tween has played ten whole loops by then and stands at the start of the
        // eleventh, which is 0 for both types.
        float atEnd;   // value after 10 s
        bool active;
    };
    const Case cases[] = {
        {2, LoopType::Restart, 0.25f, 1, false},
        {2, LoopType::Yoyo, 0.75f, 0, false},
        {3, LoopType::Yoyo, 0.75f, 1, false},
        {-1, LoopType::Restart, 0.25f, 0, true},
        {-1, LoopType::Yoyo, 0.75f, 0, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.loops * 10 + static_cast<int>(c.type));
        // The tween of the previous case may loop forever and holds references to that case's v
        // and completes, which are gone by now. It must be killed before the next Update.
        Tweens::KillAll();
        float v = 0;
        int completes = 0;
        auto t = Linear(v, 1, 1);
        t->SetLoops(c.loops, c.type).OnComplete([&] { ++completes; });
        Frames(80);
        EXPECT_FLOAT_EQ(v, c.at1_25);
        Frames(640 - 80);
        EXPECT_FLOAT_EQ(v, c.atEnd);
        EXPECT_EQ(t->IsActive(), c.active);
        EXPECT_EQ(completes, c.active ? 0 : 1);
    }
}

TEST_F(TweenTiming, CompletingAnInfiniteLoopEndsAtTheForwardEnd) {
    float v = 0;
    auto t = Linear(v, 1, 1);
    t->SetLoops(-1, LoopType::Yoyo);
    // 1.5 s is halfway through the second loop. Completing must give 1, not the 0 at which this
    // backward loop would end.
    Frames(96);  // in a backward loop
    t->Complete();
    EXPECT_EQ(v, 1);
    EXPECT_FALSE(t->IsActive());
}

TEST_F(TweenTiming, CallbacksMayKillAndCreateTweensDuringAnUpdate) {
    float a = 0, b = 0, c = 0;
    // Created before the tween on a, so it has already taken its sixteenth step when that tween's
    // callback kills it. That is why b ends at 16/64 = 0.25.
    auto tb = Linear(b, 1, 1);
    std::shared_ptr<ValueTween<float>> created;
    Linear(a, 1, 0.25f)->OnComplete([&] {
        tb->Kill();
        created = Linear(c, 1, 0.25f);
    });
    Frames(16);
    EXPECT_FALSE(tb->IsActive());
    EXPECT_EQ(c, 0);  // created during the update: moves from the next one
    Frames(16);
    EXPECT_EQ(c, 1);
    EXPECT_FLOAT_EQ(b, 0.25f);
}

TEST_F(TweenTiming, PausedTweenHoldsItsTime) {
    float v = 0;
    auto t = Linear(v, 1, 1);
    Frames(16);
    t->Pause();
    // 100 frames would more than finish the tween if paused time counted. Afterwards 48 frames
    // complete the 64 it needs.
    Frames(100);
    EXPECT_FLOAT_EQ(v, 0.25f);
    t->Play();
    Frames(48);
    EXPECT_EQ(v, 1);
}

}  // namespace
}  // namespace eng
