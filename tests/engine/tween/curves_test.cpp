// Ease curves and the shaped tweens (jump, shake, punch).
#include <gtest/gtest.h>

#include "engine/tween/Tweens.h"

namespace eng {
namespace {

TEST(EaseCurves, EveryCurveStartsAtZeroAndEndsAtOne) {
    // Walks the enum by number, so it covers the curves up to InOutBounce; one added after that
    // needs a new upper bound here.
    for (int e = 0; e <= static_cast<int>(Ease::InOutBounce); ++e) {
        SCOPED_TRACE(e);
        // Compared exactly, not within a tolerance: a small error at 1 would leave a finished
        // tween beside its target.
        EXPECT_EQ(EaseValue(static_cast<Ease>(e), 0), 0);
        EXPECT_EQ(EaseValue(static_cast<Ease>(e), 1), 1);
        float mid = EaseValue(static_cast<Ease>(e), 0.5f);
        // The range is wider than 0 to 1 because some curves overshoot on the way.
        EXPECT_GT(mid, -0.5f);
        EXPECT_LT(mid, 1.5f);
    }
    EXPECT_FLOAT_EQ(EaseValue(Ease::Linear, 0.3f), 0.3f);
    // Half squared is 0.25; the Out form mirrors it, 1 - 0.25 = 0.75.
    EXPECT_FLOAT_EQ(EaseValue(Ease::InQuad, 0.5f), 0.25f);
    EXPECT_FLOAT_EQ(EaseValue(Ease::OutQuad, 0.5f), 0.75f);
    EXPECT_GT(EaseValue(Ease::OutBack, 0.7f), 1.0f);  // overshoots
    EXPECT_LT(EaseValue(Ease::InBack, 0.2f), 0.0f);
    EXPECT_FLOAT_EQ(EaseValue(Ease::InOutSine, 0.5f), 0.5f);
}

class ShapedTweens : public ::testing::Test {
protected:
    void SetUp() override { Tweens::KillAll(); }
    // The tween list is static and the tweens hold lambdas that point into this fixture, so none
    // may survive it.
    void TearDown() override { Tweens::KillAll(); }
    Vector3 pos{1, 2, 0};
    std::function<Vector3()> get = [this] { return pos; };
    std::function<void(Vector3)> set = [this](Vector3 v) { pos = v; };
};

TEST_F(ShapedTweens, JumpArcsAndLandsOnTheEnd) {
    Tweens::Jump({}, get, set, {5, 2, 0}, 3, 2, 1)->SetEase(Ease::Linear);
    // 16 steps of 1/64 s are a quarter of the 1 s jump. Linear x is 1 + 4 * 0.25 = 2, and y is
    // halfway through the first of two arcs, 2 + 3 = 5. A step of 1/64 is exact in binary, so the
    // sum doesn't drift.
    for (int i = 0; i < 16; ++i) Tweens::Update(1.0f / 64, 1.0f / 64);
    EXPECT_FLOAT_EQ(pos.x, 2);
    EXPECT_FLOAT_EQ(pos.y, 5);  // top of the first of two arcs
    for (int i = 0; i < 48; ++i) Tweens::Update(1.0f / 64, 1.0f / 64);
    EXPECT_EQ(pos, Vector3(5, 2, 0));
}

TEST_F(ShapedTweens, ShakeAndPunchMoveAroundTheStartAndReturnExactly) {
    for (bool punch : {false, true}) {
        SCOPED_TRACE(punch);
        pos = {1, 2, 0};
        if (punch) {
            Tweens::Punch({}, get, set, {0, 1, 0}, 0.5f);
        } else {
            Tweens::Shake({}, get, set, 0.5f, {1, 1, 0});
        }
        float maxOffset = 0;
        // 31 of the 32 steps in 0.5 s, so the offset is measured up to just before the end and the
        // last step is tested on its own.
        for (int i = 0; i < 31; ++i) {
            Tweens::Update(1.0f / 64, 1.0f / 64);
            maxOffset = std::max(maxOffset, Vector3::Distance(pos, {1, 2, 0}));
        }
        EXPECT_GT(maxOffset, 0.2f);
        // A full shake on both axes is about 1.41 long, which fits under this limit.
        EXPECT_LE(maxOffset, 1.5f);
        Tweens::Update(1.0f / 64, 1.0f / 64);
        EXPECT_EQ(pos, Vector3(1, 2, 0));
    }
}

TEST_F(ShapedTweens, AlphaFadeKeepsTheColourAndVirtualFeedsValues) {
    Color c{0.2f, 0.4f, 0.6f, 1};
    Tweens::FadeAlpha({}, [&] { return c; }, [&](Color x) { c = x; }, 0, 0.5f);
    float last = -1;
    Tweens::Virtual(10, 20, 0.5f, [&](float x) { last = x; })->SetEase(Ease::Linear);
    for (int i = 0; i < 16; ++i) Tweens::Update(1.0f / 64, 1.0f / 64);
    // Halfway through 0.5 s, and so halfway from 10 to 20. The fade sets no ease of its own, so
    // its alpha is just checked to lie between the ends.
    EXPECT_FLOAT_EQ(last, 15);
    EXPECT_GT(c.a, 0);
    EXPECT_LT(c.a, 1);
    for (int i = 0; i < 16; ++i) Tweens::Update(1.0f / 64, 1.0f / 64);
    EXPECT_EQ(c, (Color{0.2f, 0.4f, 0.6f, 0}));
    EXPECT_EQ(last, 20);
}

}  // namespace
}  // namespace eng
