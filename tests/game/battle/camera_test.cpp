// Battle camera: the layered time scale of slow motion under a pause, slow-motion length in
// frames, zoom limits, the per-frame step of the rig, the shake, and the black overlay around
// ultimates.
#include "engine/render/Camera.h"

#include "BattleFixture.h"
#include "battle/camera/CameraShake.h"
#include "engine/anim/Skeleton.h"
#include "engine/anim/SkeletonAnimation.h"

TEST_F(BattleTest, PauseHoldsTimeStillOverSlowMotionAndSlowMotionEndingRestoresTheLayerBelow) {
    BattleManager* m = Begin({0, 2}, {4, 5});
    ASSERT_TRUE(m);
    Freeze(*m->NPCInfo);
    BattleCamera* cam = m->Camera();
    ASSERT_TRUE(cam);
    cam->StartSlowMotionFX(0.5f, false);
    EXPECT_FLOAT_EQ(eng::Time::timeScale(), 0.2f);
    eng::Time::SetLayer(eng::TimeLayer::Pause, 0);
    EXPECT_EQ(eng::Time::timeScale(), 0);
    // Scaled time stands still here, so a timer fed by it would never run out. The slow motion has
    // to count down independently of the scale.
    Frame(60);  // the slow-motion timer runs out under the pause
    EXPECT_FALSE(cam->OnSlowMotion());
    EXPECT_EQ(eng::Time::timeScale(), 0);
    eng::Time::ClearLayer(eng::TimeLayer::Pause);
    // The scale returns to 1 and not to 0.2, because the slow motion removed its layer while the
    // pause was still on top.
    EXPECT_EQ(eng::Time::timeScale(), 1);

    // Slow motion started under a pause waits under it too.
    eng::Time::SetLayer(eng::TimeLayer::Pause, 0);
    cam->StartSlowMotionFX(1, false);
    EXPECT_EQ(eng::Time::timeScale(), 0);
    eng::Time::ClearLayer(eng::TimeLayer::Pause);
    EXPECT_FLOAT_EQ(eng::Time::timeScale(), 0.2f);
}

// The length is fixed in frames, so its real duration depends on the frame rate. With a fixed step
// of 0.02 s it would be 1 / 0.02 = 50 frames: about 1.67 s at 30 frames a second, but 0.42 s at
// 120.
TEST_F(BattleTest, SlowMotionLastsOneOverTheFixedStepInFramesWhateverTheFrameTime) {
    BattleManager* m = Begin({0, 2}, {4, 5});
    ASSERT_TRUE(m);
    Freeze(*m->NPCInfo);
    BattleCamera* cam = m->Camera();
    for (float dt : {1.f / 30.f, 1.f / 120.f}) {
        cam->StartSlowMotionFX(1, true);
        // Passing true also zooms in past the normal lower limit, at once and before any frame has
        // run: a minimum of 52 gives 52 * 4 / 5 = 41.6.
        EXPECT_FLOAT_EQ(cam->OrthographicSize(), cam->MinCameraOrthographicSize * 4 / 5);
        int frames = 0;
        // The bound turns a slow motion that never ends into a failed count instead of a hanging
        // test.
        while (cam->OnSlowMotion() && frames < 1000) {
            Step(1, dt);
            ++frames;
        }
        // One frame of leeway covers whether the first or last frame is counted, and the extra
        // 0.01 covers rounding.
        EXPECT_NEAR(frames, 1.f / eng::Time::fixedDeltaTime(), 1.01) << dt;
        EXPECT_EQ(eng::Time::timeScale(), 1);
    }
}

// With the scene's zoom limits (lo, hi): the closest zoom up to lo apart, half-way at lo + hi, the
// widest from lo + 2 hi apart (192 with the defaults 52 and 70).
TEST_F(BattleTest, ZoomStaysAtTheClosestUntilTheFightersPartAndReachesTheWidestAt192) {
    BattleManager* m = Begin({0, 2}, {4, 5});
    ASSERT_TRUE(m);
    Freeze(*m->NPCInfo);
    BattleCamera* cam = m->Camera();
    BaseCharacter* p1 = m->PlayerInfo->CurrentCharacter();
    BaseCharacter* p2 = m->NPCInfo->CurrentCharacter();
    const float lo = cam->MinCameraOrthographicSize, hi = cam->MaxCameraOrthographicSize;
    struct Case {
        float apart;
        float zoom;
    } cases[] = {{lo - 22, lo}, {lo, lo}, {lo + hi, (lo + hi) / 2}, {lo + 2 * hi, hi}, {lo + 2 * hi + 68, hi}};
    for (const Case& c : cases) {
        eng::Vector3 a = p1->transform()->position(), b = p2->transform()->position();
        // Both fighters are placed evenly about x = 0 and keep their heights, so the cases differ
        // in horizontal distance alone.
        p1->physicHandler->Teleport({-c.apart / 2, a.y});
        p2->physicHandler->Teleport({c.apart / 2, b.y});
        Frame(2);
        // The distance is measured again after the frames, since the fighters need not stay
        // exactly where they were put.
        float apart = std::fabs(p2->transform()->position().x - p1->transform()->position().x);
        // With 52 and 70, a distance of 122 gives (122 - 52) / 140 = 0.5 and so a zoom of 52 + 18
        // * 0.5 = 61. The clamp holds the zoom at 52 for anything closer and at 70 from 192 on.
        float expected = lo + (hi - lo) * eng::Mathf::Clamp01((apart - lo) / (2 * hi));
        EXPECT_NEAR(cam->TargetOrthographicSize(), expected, 1e-3) << c.apart;
        // The table's zoom belongs to the intended distance, so it is compared only if the
        // fighters really stand about that far apart. The formula above is checked either way.
        if (std::fabs(apart - c.apart) < 0.5f) {
            EXPECT_NEAR(cam->TargetOrthographicSize(), c.zoom, 0.05f) << c.apart;
        }
    }
}

TEST_F(BattleTest, RigStepsAtMostFiveUnitsAFrame) {
    BattleManager* m = Begin({0, 2}, {4, 5});
    ASSERT_TRUE(m);
    Freeze(*m->NPCInfo);
    BattleCamera* cam = m->Camera();
    BaseCharacter* p1 = m->PlayerInfo->CurrentCharacter();
    BaseCharacter* p2 = m->NPCInfo->CurrentCharacter();
    p1->physicHandler->Teleport({200, p1->transform()->position().y});
    p2->physicHandler->Teleport({240, p2->transform()->position().y});
    float biggest = 0;
    eng::Vector3 last = cam->transform()->position();
    for (int i = 0; i < 60; ++i) {
        Frame();
        eng::Vector3 now = cam->transform()->position();
        // The limit applies to the length of the whole step, not to x and y separately.
        biggest = std::max(biggest, (now - last).magnitude());
        last = now;
    }
    EXPECT_LE(biggest, 5.0001f);
    EXPECT_GT(biggest, 4.9f);  // it did have far to go
}

TEST_F(BattleTest, ShakeDecaysAndStandsStillAtTimeScaleZero) {
    BattleManager* m = Begin({0, 2}, {4, 5});
    ASSERT_TRUE(m);
    Freeze(*m->NPCInfo);
    auto* shake = m->Camera()->GetComponentInChildren<CameraShake>();
    ASSERT_TRUE(shake);
    eng::Transform* t = shake->transform();
    // The resting place is read before the shake begins, as later positions include its offset.
    eng::Vector3 rest = t->localPosition();
    m->Camera()->Shake(0.7f, 0.3f);
    eng::Time::SetLayer(eng::TimeLayer::Pause, 0);
    Frame(5);
    EXPECT_EQ(t->localPosition(), rest);
    // An untouched duration shows that the shake counts in scaled time, unlike the slow motion's
    // timer.
    EXPECT_FLOAT_EQ(shake->shakeDuration, 0.3f);
    eng::Time::ClearLayer(eng::TimeLayer::Pause);
    Frame();
    EXPECT_NE(t->localPosition(), rest);
    while (shake->shakeDuration > 0) Frame();
    // The strength falls by 2 per second: 0.7 - 0.3 * 2 = 0.1. The tolerance of 2 * kDt is one
    // frame's worth of that fall.
    EXPECT_NEAR(shake->shakeAmount, 0.1f, 2 * kDt + 1e-4);
    // The frame that uses up the duration may still leave an offset, so the return to rest is
    // checked one frame later.
    Frame();
    EXPECT_EQ(t->localPosition(), rest);
}

TEST_F(BattleTest, AnUltimateDarkensTheStageAndItsEndLightsItAgain) {
    BattleManager* m = Begin({0, 2}, {4, 5});
    ASSERT_TRUE(m);
    Freeze(*m->NPCInfo);
    BattleCamera* cam = m->Camera();
    eng::GameObject* black = cam->BlackFX.get();
    ASSERT_NE(black, nullptr) << "the battle scene has its overlay";
    EXPECT_FALSE(black->activeSelf()) << "inactive until first used";
    auto shade = [&] {
        auto* sk = black->GetComponent<eng::SkeletonAnimation>();
        eng::anim::Slot* s = sk && sk->skeleton() ? sk->skeleton()->FindSlot("shade") : nullptr;
        // -1 lies far from both expected values, so a missing skeleton or slot fails the checks
        // instead of passing as a fully clear overlay.
        return s ? s->color.a : -1.f;
    };
    BaseCharacter* f = m->PlayerInfo->CurrentCharacter();
    f->SetKI(f->maxKI());
    f->ChangeState(f->ultimateSkillState);
    Seconds(0.5f);
    EXPECT_TRUE(black->activeSelf());
    // 220 / 255 is about 0.86, so the stage stays faintly visible. At 0.5 s the 0.3 s fade is well
    // over, which makes this a check of the held value.
    EXPECT_NEAR(shade(), 220.f / 255.f, 0.01f) << "dark within 0.3 s and held";
    while (f->stateID() == StateID::UltimateSkillStateID) Frame();
    Seconds(0.4f);
    EXPECT_NEAR(shade(), 0, 0.01f) << "light again within 0.3 s of the end";
}
