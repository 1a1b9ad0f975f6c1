// The kinematic mover: landing, standing still, the jump arc, walls, the other fighter,
// teleports and knock-backs.
#include "FighterFixture.h"
#include "engine/physics/CapsuleCollider2D.h"

namespace {
// Takes the lower edge of the collider, not the transform, which sits above the feet. The floor is
// at 0, so a standing fighter gives 0.
float FeetY(BaseCharacter* f) {
    return f->physicHandler->PhysicCollider()->bounds().min().y;
}
float X(BaseCharacter* f) {
    return f->transform()->position().x;
}
}  // namespace

class MoverTest : public FighterTest {};

TEST_F(MoverTest, FallingFighterLandsWithItsFeetOnTheFloorAndThenStaysPut) {
    BaseCharacter* f = Spawn(true, 0, {Level(1000)});
    f->transform()->SetPosition({0, 60, 0});
    auto* ph = f->physicHandler.get();
    // Counts the steps that report a landing. One in 100 steps means the flag is up for the
    // landing step alone and standing does not raise it again.
    int landings = 0;
    for (int i = 0; i < 100; ++i) {
        Fixed(f);
        landings += ph->BecameGroundedThisFrame() ? 1 : 0;
    }
    EXPECT_TRUE(ph->IsGrounded());
    EXPECT_EQ(landings, 1);
    EXPECT_NEAR(FeetY(f), 0, 1e-3);
    eng::Vector3 before = f->transform()->position();
    Fixed(f, 10);
    // Exact equality on purpose: a resting fighter must not drift or jitter by even a rounding
    // error.
    EXPECT_EQ(f->transform()->position(), before);
    EXPECT_TRUE(ph->IsGrounded());
}

TEST_F(MoverTest, JumpArcStartsWithGravityAppliedAndCannotStartInTheLandingStep) {
    BaseCharacter* f = Spawn(true, 0, {Level(1000)});
    auto* ph = f->physicHandler.get();
    // Settling ends on the landing step itself, the one step in which a jump is refused.
    Settle(f);
    ASSERT_TRUE(ph->BecameGroundedThisFrame());
    ph->Jump({150, 335});
    EXPECT_TRUE(ph->IsGrounded()) << "no jump in the step the fighter landed";
    Fixed(f);  // a quiet step on the floor
    eng::Vector3 start = f->transform()->position();
    ph->Jump({150, 335});
    EXPECT_FALSE(ph->IsGrounded());
    Fixed(f);
    eng::Vector3 d = f->transform()->position() - start;
    // A fixed step is 0.02 s, so 150 * 0.02 = 3.0 across. Upwards, gravity first takes 20 off the
    // speed: (335 - 20) * 0.02 = 6.3, where a move made before gravity would give 6.7.
    EXPECT_NEAR(d.x, 3.0f, 1e-4);
    EXPECT_NEAR(d.y, 6.3f, 1e-4);
    int steps = 1;
    // The cap of 200 steps turns a fighter that never lands into a failed check instead of an
    // endless loop.
    while (!ph->IsGrounded() && steps < 200) {
        Fixed(f);
        ++steps;
    }
    EXPECT_TRUE(ph->BecameGroundedThisFrame());
    EXPECT_NEAR(FeetY(f), 0, 1e-3);
    EXPECT_GT(steps, 25);  // about 0.67 s in the air
    EXPECT_LT(steps, 40);
}

TEST_F(MoverTest, WallsAndTheOtherFighterStopTheMoveAtTheirEdge) {
    BaseCharacter* p = Spawn(true, -80, {Level(1000)});
    BaseCharacter* n = Spawn(false, 40, {Level(1000)});
    Settle(p);
    Settle(n);
    auto* ph = p->physicHandler.get();
    // Positions are of the centre, so half the width is added or taken away to get the side that
    // touches.
    const float half = ph->PhysicCollider()->size.x / 2;
    // Into the left wall (right edge at -100): capsule side rests on it.
    ph->Move({-25, 0});
    Fixed(p);
    EXPECT_NEAR(X(p) - half, -100, 1e-3);
    EXPECT_TRUE(ph->IsHitWall());
    // The wall flag describes the latest step only, so one unit away from the wall clears it.
    ph->Move({1, 0});
    Fixed(p);
    EXPECT_FALSE(ph->IsHitWall());
    // Into the opponent, whose hurt box spans 33..47: stops at 33.
    p->transform()->SetPosition({15, 9, 0});
    ph->Move({10, 0});
    Fixed(p);
    EXPECT_NEAR(X(p) + half, 33, 1e-3);
    // Being stopped by a fighter does not count as hitting a wall.
    EXPECT_FALSE(ph->IsHitWall());
}

TEST_F(MoverTest, KnockedDownSlidesThroughAndDashPushesTheOpponent) {
    BaseCharacter* p = Spawn(true, 20, {Level(1000)});
    BaseCharacter* n = Spawn(false, 40, {Level(1000)});
    Settle(p);
    Settle(n);
    auto* ph = p->physicHandler.get();
    const float half = ph->PhysicCollider()->size.x / 2;

    // In this state the full move goes through, 20 + 10 = 30, although the opponent is in the way.
    p->ChangeState(p->hitHardState);
    ph->Move({10, 0});
    Fixed(p);
    EXPECT_NEAR(X(p), 30, 1e-3);

    // Back to the same start, so that only the state differs between the two moves.
    p->transform()->SetPosition({20, 9, 0});
    p->ChangeState(p->dashState);
    ph->Move({10, 0});
    Fixed(p);
    EXPECT_NEAR(X(p) + half, 33, 1e-3);
    // The push is read after the opponent's own step: 40 + 2 = 42.
    Fixed(n);
    EXPECT_NEAR(X(n), 42, 1e-3) << "pushed 2 units per step of contact";
}

TEST_F(MoverTest, TeleportPlacesAtOnceAndNudgesTowardsTheSideMovedTo) {
    BaseCharacter* f = Spawn(true, 0, {Level(1000)});
    Settle(f);
    auto* ph = f->physicHandler.get();
    ph->Teleport({-50, 9});
    EXPECT_EQ(f->transform()->position(), eng::Vector3(-50, 9, 0));
    // The move went from 0 to -50, so the nudge points left. It waits as pending movement, and the
    // next step takes the fighter to -50.1.
    EXPECT_FLOAT_EQ(ph->m_NextMovement.x, -0.1f);
    EXPECT_TRUE(ph->mForceUpdateCollision);
    Fixed(f);
    EXPECT_NEAR(X(f), -50.1f, 1e-4);
    EXPECT_FALSE(ph->mForceUpdateCollision);
}

TEST_F(MoverTest, KnockBackCancelsTheJumpArcAndReplacesPendingMovement) {
    BaseCharacter* f = Spawn(true, 0, {Level(1000)});
    Settle(f);
    // A step after the landing one, since a jump would be refused there.
    Fixed(f);
    auto* ph = f->physicHandler.get();
    ph->Jump({0, 335});
    Fixed(f, 3);
    ph->Move({50, 0});
    ph->GetHit({-4, 0});
    EXPECT_EQ(ph->OnAirMovement(), eng::Vector2{});
    // The jump has no sideways speed, so x shows the pending moves alone: -4 replaces the 50,
    // where adding them would give +46.
    float x = X(f);
    Fixed(f);
    EXPECT_NEAR(X(f), x - 4, 1e-4);
}
