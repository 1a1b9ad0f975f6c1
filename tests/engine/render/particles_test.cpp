// Particle systems: emission counts over time, bursts, looping and duration, simulation speed,
// lifetime, caps, gradients and drawing.
#include <gtest/gtest.h>

#include "engine/core/GameObject.h"
#include "engine/render/NullRenderer.h"
#include "engine/render/ParticleSystem.h"
#include "support/WorldFixture.h"

namespace eng {
namespace {

class ParticleTest : public WorldTest {
protected:
    ParticleSystem* Make() {
        auto* p = GameObject::Create("fx")->AddComponent<ParticleSystem>();
        p->startLifetime = 100;  // nothing dies unless a case wants it
        return p;
    }
    // Advances the system directly in fixed steps, without the world's frame loop. The small slack
    // in the condition stops rounding in the summed t from adding one extra step at the end.
    static void Run(ParticleSystem* p, float seconds, float dt = 0.01f) {
        for (float t = 0; t < seconds - 1e-4f; t += dt) p->Simulate(dt);
    }
};

TEST_F(ParticleTest, EmitsTheExpectedCountOverTime) {
    struct Case {
        const char* what;
        float rate, duration, speed, seconds;
        bool looping;
        std::vector<Burst> bursts;
        int expect;
    };
    // Expected counts are rate x speed x seconds, with the time cut at the duration when not
    // looping: 10 x 2 = 20. In the burst case 2.6 seconds span three cycles of one second: the
    // burst of 3 fires at 0, 1 and 2, the burst of 7 at 0.5, 1.5 and 2.5, giving 9 + 21 = 30.
    const Case cases[] = {
        {"rate over one second", 10, 5, 1, 1, true, {}, 10},
        {"rate over three seconds", 30, 5, 1, 3, true, {}, 90},
        {"non-looping stops at its duration", 10, 2, 1, 5, false, {}, 20},
        {"looping keeps going past its duration", 10, 2, 1, 5, true, {}, 50},
        {"simulation speed doubles the pace", 10, 5, 2, 1, true, {}, 20},
        {"bursts at their times, once per cycle", 0, 1, 1, 2.6f, true, {{0.5f, 7}, {0, 3}}, 30},
        {"a burst after the end never fires", 0, 1, 1, 0.9f, false, {{0.95f, 7}}, 0},
    };
    for (const Case& c : cases) {
        ParticleSystem* p = Make();
        p->rateOverTime = c.rate;
        p->duration = c.duration;
        p->simulationSpeed = c.speed;
        p->looping = c.looping;
        p->bursts = c.bursts;
        // The component has been playing since it was added, so it is restarted once the case's
        // settings are in place.
        p->Stop();
        p->Play();
        Run(p, c.seconds);
        // One particle of slack allows for an emission that falls on the last step's boundary; a
        // missed burst of 3 or 7 still fails.
        EXPECT_NEAR(p->particleCount(), c.expect, 1) << c.what;
    }
}

TEST_F(ParticleTest, PlayStopClearAndLifetime) {
    ParticleSystem* p = Make();
    EXPECT_TRUE(p->isPlaying());  // plays on awake
    p->startLifetime = 0.5f;
    p->rateOverTime = 100;
    Run(p, 1);
    EXPECT_NEAR(p->particleCount(), 50, 2);  // only the last half second lives
    p->Stop();
    EXPECT_FALSE(p->isPlaying());
    Run(p, 0.25f);
    EXPECT_NEAR(p->particleCount(), 25, 2);  // stopped: the live ones play out
    // Now 0.55 seconds after the stop, longer than the 0.5 second lifetime, so even the youngest
    // particle is gone.
    Run(p, 0.3f);
    EXPECT_EQ(p->particleCount(), 0);
    // Emit works on a stopped system too.
    p->Emit(5);
    EXPECT_EQ(p->particleCount(), 5);
    p->Clear();
    EXPECT_EQ(p->particleCount(), 0);
    p->maxParticles = 3;
    // The cap holds for direct emission as well: ten are asked for, three are kept.
    p->Emit(10);
    EXPECT_EQ(p->particleCount(), 3);
}

TEST_F(ParticleTest, UpdateUsesScaledTime) {
    ParticleSystem* p = Make();
    p->rateOverTime = 64;
    Step(64);  // one second at 1/64 s frames
    EXPECT_NEAR(p->particleCount(), 64, 1);
    // Frames still run, but no scaled time passes, so the count must stay put.
    Time::SetTimeScale(0);
    Step(64);
    EXPECT_NEAR(p->particleCount(), 64, 1);
    // The time scale is global state, so it is put back for the tests that follow.
    Time::SetTimeScale(1);
}

TEST(Gradient, EvaluatesColourAndAlphaKeysSeparately) {
    Gradient g;
    // With no keys set, the gradient is plain white.
    EXPECT_EQ(g.Evaluate(0.3f), Color::white());
    g.SetKeys({{Color::red(), 0}, {Color::blue(), 1}}, {{1, 0}, {0, 0.5f}});
    struct Case {
        float t;
        Color expect;
    };
    // At 0.25 the colour is a quarter of the way from red to blue, while alpha, whose keys end at
    // 0.5, is already halfway down. Times outside the keys hold the nearest end key's value.
    const Case cases[] = {{-1, {1, 0, 0, 1}}, {0, {1, 0, 0, 1}}, {0.25f, {0.75f, 0, 0.25f, 0.5f}},
                          {0.5f, {0.5f, 0, 0.5f, 0}}, {2, {0, 0, 1, 0}}};
    for (const Case& c : cases) {
        Color got = g.Evaluate(c.t);
        EXPECT_NEAR(got.r, c.expect.r, 1e-5) << c.t;
        EXPECT_NEAR(got.b, c.expect.b, 1e-5) << c.t;
        EXPECT_NEAR(got.a, c.expect.a, 1e-5) << c.t;
    }
}

TEST_F(ParticleTest, DrawsEachParticleTintedAndSizedByItsAge) {
    ParticleSystem* p = Make();
    // Stopped, so Simulate only ages the three particles emitted by hand and adds none.
    p->Stop();
    p->startSpeed = 0;
    p->startSize = 2;
    p->startLifetime = 1;
    p->startColor = {1, 1, 1, 1};
    p->colorOverLifetime.SetKeys({{Color::white(), 0}}, {{1, 0}, {0, 1}});
    p->sizeOverLifetime = {{0, 1}, {1, 0}};
    p->gameObject()->transform()->SetPosition({1, 0, 0});
    p->Emit(3);
    p->Simulate(0.5f);
    NullRenderer r(200, 100);
    CameraView view;
    view.orthographicSize = 5;  // 10 pixels per unit
    view.screenWidth = 200;
    view.screenHeight = 100;
    p->Draw(r, view);
    // One quad per particle; the assert also guards the read of the first call below.
    ASSERT_EQ(r.calls().size(), 3u);
    const Quad& q = r.calls()[0].quad;
    EXPECT_EQ(q.texture, ParticleSystem::GlowDot()->texture.get());
    EXPECT_EQ(q.blend, BlendMode::Additive);
    EXPECT_NEAR(q.size.x, 10, 1e-3);   // 2 units at half size
    EXPECT_NEAR(q.tint.a, 0.5f, 1e-3);
    // The emitter at x = 1 lands 10 pixels right of the 200 pixel screen's centre: 100 + 10 = 110.
    EXPECT_NEAR(q.center.x, 110, 1e-3);
}

}  // namespace
}  // namespace eng
