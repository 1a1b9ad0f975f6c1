// Tweens on engine objects: transform shortcuts, the frame hook, and tweens dying with their
// object (killed without completing, no setter on a destroyed object).
#include <gtest/gtest.h>

#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/tween/ObjectTarget.h"
#include "engine/tween/TransformTweens.h"
#include "support/WorldFixture.h"

namespace eng {
namespace {

class ObjectTweens : public WorldTest {
protected:
    void SetUp() override {
        WorldTest::SetUp();
        Tweens::KillAll();
    }
    void TearDown() override {
        // Tweens go before the world does, while the objects they write to still exist.
        Tweens::KillAll();
        WorldTest::TearDown();
    }
};

TEST_F(ObjectTweens, TransformTweensRunInTheFrameLoop) {
    Transform* t = GameObject::Create("mover")->transform();
    Tweens::Move(t, {4, 2, 0}, 0.5f)->SetEase(Ease::Linear);
    Tweens::Scale(t, 2, 0.5f);
    // 16 of the 32 frames in 0.5 s, so linear x is half of 4.
    Step(16);  // 0.25 s of frames: the tween hook advances them
    EXPECT_FLOAT_EQ(t->position().x, 2);
    Step(16);
    EXPECT_EQ(t->position(), Vector3(4, 2, 0));
    EXPECT_EQ(t->localScale(), Vector3(2, 2, 2));
}

TEST_F(ObjectTweens, RotateTakesTheShortWayRound) {
    Transform* t = GameObject::Create("spinner")->transform();
    t->SetEulerAngles({0, 0, 350});
    Tweens::Rotate(t, {0, 0, 10}, 0.5f)->SetEase(Ease::Linear);
    // From 350 to 10 the short way is 20 degrees forward, so the halfway point is 360, the same as
    // 0; the long way would be at 180.
    Step(16);
    float z = t->eulerAngles().z;
    // An angle just below a full turn, such as 359.995, is folded to -0.005; otherwise it would
    // look far from 0.
    EXPECT_NEAR(z < 180 ? z : z - 360, 0, 0.01f);  // through 0, not back through 180
    Step(16);
    EXPECT_NEAR(t->eulerAngles().z, 10, 0.01f);
}

TEST_F(ObjectTweens, TweenDiesWithItsObject) {
    GameObject* g = GameObject::Create("doomed");
    Transform* t = g->transform();
    int completes = 0, kills = 0;
    // The callbacks count into locals of this test, so a kill can be told from a completion.
    Tweens::Move(t, {10, 0, 0}, 1)->OnComplete([&] { ++completes; }).OnKill([&] { ++kills; });
    auto seq = Tweens::NewSequence(TargetOf(g));
    seq->Append(Tweens::MoveY(t, 5, 1));
    Step(8);
    EXPECT_TRUE(Tweens::IsTweening(t));
    Destroy(g);
    // 100 frames are over 1.5 s, longer than the 1 s tweens, so a survivor would have completed by
    // now.
    Step(100);
    EXPECT_EQ(completes, 0);
    EXPECT_EQ(kills, 1);
    EXPECT_FALSE(seq->IsActive());
    EXPECT_EQ(Tweens::Runner().ActiveCount(), 0);
}

TEST_F(ObjectTweens, UnscaledTweenKeepsGoingWhileGameTimeStands) {
    Transform* a = GameObject::Create("a")->transform();
    Transform* b = GameObject::Create("b")->transform();
    Tweens::MoveX(a, 1, 0.25f);
    Tweens::MoveX(b, 1, 0.25f)->SetUpdate(true);
    Time::SetTimeScale(0);
    // 32 frames are 0.5 s of real time, twice what the tweens need. The one set to unscaled time
    // finishes, while the other gets no time at all.
    Step(32);
    // The time scale is static, so it is restored before the checks and can't freeze later tests.
    Time::SetTimeScale(1);
    EXPECT_EQ(a->position().x, 0);
    EXPECT_EQ(b->position().x, 1);
}

TEST_F(ObjectTweens, KillByTransformStopsShakesAndPunchesOnIt) {
    Transform* t = GameObject::Create("cam")->transform();
    Tweens::ShakePosition(t, 1, {1, 1, 0});
    Tweens::PunchScale(t, {0.5f, 0.5f, 0}, 1);
    Step(5);
    // The result counts both tweens, though one drives position and the other scale. They are
    // stopped 5 frames into 1 s, yet the transform must be back at its rest values.
    EXPECT_EQ(Tweens::Kill(t, true), 2);
    EXPECT_EQ(t->localPosition(), Vector3());
    EXPECT_EQ(t->localScale(), Vector3(1, 1, 1));
}

}  // namespace
}  // namespace eng
