// Casts through a lane of shapes, start-inside hits, rotated boxes and layer masks.
#include <cmath>
#include <functional>
#include <string>
#include <utility>
#include <vector>

#include "PhysicsScene.h"
#include "engine/core/Layers.h"

using namespace eng;

namespace {

constexpr int kLane = 8;
constexpr int kDecoy = 20;  // above Box2D's 16 filter bits on purpose
constexpr float kTol = 1e-4f;
// The capsule's lower cap is centred 0.15 above the lane: a ray along y = 0 meets the rounded
// side at x = 5.5 - sqrt(0.3^2 - 0.15^2).
const float kCapsuleRay = 5.5f - std::sqrt(0.09f - 0.0225f);

using Hits = std::vector<std::pair<std::string, float>>;

// The order of the hits is kept, so comparing summaries checks the sorting as well. Each hit must
// have a collider.
Hits Summary(const std::vector<RaycastHit2D>& hits) {
    Hits out;
    for (const auto& h : hits) out.emplace_back(h.collider->gameObject()->name(), h.distance);
    return out;
}

class CastTest : public PhysicsTest {
protected:
    // The shapes stand along y = 0 in order of x, with near sides at 1.5 - 0.1 = 1.4 for the
    // trigger, 2.5 - 0.3 = 2.2 for the decoy, 4 - 0.5 = 3.5 for the ball and 7 - 0.5 = 6.5 for the
    // wall. Moving or resizing one changes the numbers expected by the tests below.
    void SetUp() override {
        PhysicsTest::SetUp();
        Box("trigger", {1.5f, 0}, {0.2f, 1}, kLane)->isTrigger = true;
        Circle("decoy", {2.5f, 0}, 0.3f, kDecoy);
        Circle("ball", {4, 0}, 0.5f, kLane);
        // The bottom is at 0.85 - 1 = -0.15 and the cap radius is 0.3, which puts the centre of
        // the lower cap at y = 0.15.
        Capsule("capsule", {5.5f, 0.85f}, {0.6f, 2}, kLane);
        Box("wall", {7, 0}, {1, 4}, kLane);
    }
};

void ExpectHits(const std::string& what, const Hits& got, const Hits& want) {
    // The assertion leaves this helper alone: a wrong count skips the loop, which would index past
    // the shorter list, and the caller goes on to its next case.
    ASSERT_EQ(got.size(), want.size()) << what;
    for (size_t i = 0; i < want.size(); ++i) {
        EXPECT_EQ(got[i].first, want[i].first) << what << " #" << i;
        EXPECT_NEAR(got[i].second, want[i].second, kTol) << what << " #" << i;
    }
}

}  // namespace

TEST_F(CastTest, AllHitsAreSortedAndEachColliderComesOnce) {
    const uint32_t lane = LayerMask::Bit(kLane);
    // Queries are stored as functions so that each runs in the loop at the end, after the whole
    // table is built.
    struct Case {
        const char* what;
        std::function<std::vector<RaycastHit2D>()> query;
        Hits want;
    };
    // A swept shape stops earlier by its half width: the box meets the ball at 3.5 - 0.25 = 3.25.
    // It spans y = -0.25 to 0.25, which includes the cap centre at 0.15, so it meets the capsule
    // at its full radius: 5.2 - 0.25 = 4.95. For the circle the radii add to 0.55, giving about
    // 4.97. From behind, the ray meets far sides: 9 - 7.5 = 1.5 for the wall, and 11 - kCapsuleRay
    // is the capsule's side mirrored about x = 5.5.
    const std::vector<Case> cases = {
        {"ray, lane layer", [&] { return Physics2D::RaycastAll({0, 0}, {1, 0}, 10, lane); },
         {{"trigger", 1.4f}, {"ball", 3.5f}, {"capsule", kCapsuleRay}, {"wall", 6.5f}}},
        {"ray, every layer", [&] { return Physics2D::RaycastAll({0, 0}, {1, 0}, 10); },
         {{"trigger", 1.4f}, {"decoy", 2.2f}, {"ball", 3.5f}, {"capsule", kCapsuleRay}, {"wall", 6.5f}}},
        {"ray, decoy layer only", [&] { return Physics2D::RaycastAll({0, 0}, {1, 0}, 10, LayerMask::Bit(kDecoy)); },
         {{"decoy", 2.2f}}},
        {"ray, empty mask", [&] { return Physics2D::RaycastAll({0, 0}, {1, 0}, 10, 0); }, {}},
        {"ray, unnormalised direction", [&] { return Physics2D::RaycastAll({0, 0}, {5, 0}, 10, lane); },
         {{"trigger", 1.4f}, {"ball", 3.5f}, {"capsule", kCapsuleRay}, {"wall", 6.5f}}},
        {"ray too short for the wall", [&] { return Physics2D::RaycastAll({0, 0}, {1, 0}, 6, lane); },
         {{"trigger", 1.4f}, {"ball", 3.5f}, {"capsule", kCapsuleRay}}},
        {"ray from behind the wall",
         [&] { return Physics2D::RaycastAll({9, 0}, {-1, 0}, 10, lane); },
         {{"wall", 1.5f}, {"capsule", 9 - (11 - kCapsuleRay)}, {"ball", 4.5f}, {"trigger", 7.4f}}},
        {"ray starting inside the ball", [&] { return Physics2D::RaycastAll({4, 0}, {1, 0}, 10, lane); },
         {{"ball", 0}, {"capsule", kCapsuleRay - 4}, {"wall", 2.5f}}},
        {"box cast", [&] { return Physics2D::BoxCastAll({0, 0}, {0.5f, 0.5f}, 0, {1, 0}, 10, lane); },
         {{"trigger", 1.15f}, {"ball", 3.25f}, {"capsule", 4.95f}, {"wall", 6.25f}}},
        {"circle cast",
         [&] { return Physics2D::CircleCastAll({0, 0}, 0.25f, {1, 0}, 10, lane); },
         {{"trigger", 1.15f}, {"ball", 3.25f}, {"capsule", 5.5f - std::sqrt(0.55f * 0.55f - 0.15f * 0.15f)},
          {"wall", 6.25f}}},
        {"triggers off",
         [&] {
             // The flag is changed inside the query and put back before the result is compared, so
             // the cases after this one see the default.
             Physics2D::queriesHitTriggers = false;
             auto r = Physics2D::RaycastAll({0, 0}, {1, 0}, 10, lane);
             Physics2D::queriesHitTriggers = true;
             return r;
         },
         {{"ball", 3.5f}, {"capsule", kCapsuleRay}, {"wall", 6.5f}}},
        {"start-inside hits off",
         [&] {
             // From x = 4 the ball holds the origin and drops out altogether; it is not reported
             // at its far side either. The first hit is then the capsule, and the wall follows at
             // 6.5 - 4 = 2.5.
             Physics2D::queriesStartInColliders = false;
             auto r = Physics2D::RaycastAll({4, 0}, {1, 0}, 10, lane);
             Physics2D::queriesStartInColliders = true;
             return r;
         },
         {{"capsule", kCapsuleRay - 4}, {"wall", 2.5f}}},
    };
    for (const Case& c : cases) ExpectHits(c.what, Summary(c.query()), c.want);
}

TEST_F(CastTest, HitCarriesSurfacePointNormalFractionAndCentroid) {
    // The trigger is nearer; without it the ball is the closest.
    Physics2D::queriesHitTriggers = false;
    // The flag stays off for the rest of this test, which the casts from the origin below rely on;
    // TearDown turns it on again.
    RaycastHit2D ball = Physics2D::Raycast({0, 0}, {1, 0}, 10, LayerMask::Bit(kLane));
    ASSERT_TRUE(ball);
    EXPECT_EQ(Name(ball), "ball");
    EXPECT_NEAR(ball.point.x, 3.5f, kTol);
    EXPECT_NEAR(ball.point.y, 0, kTol);
    EXPECT_NEAR(ball.normal.x, -1, kTol);
    // The fraction is the distance over the cast length: 3.5 / 10.
    EXPECT_NEAR(ball.fraction, 0.35f, kTol);
    EXPECT_EQ(ball.transform.get(), ball.collider->transform());

    // The capsule's round cap, not its core segment or its bounding box.
    RaycastHit2D cap = Physics2D::Raycast({5, 0}, {1, 0}, 10, LayerMask::Bit(kLane));
    ASSERT_EQ(Name(cap), "capsule");
    EXPECT_NEAR(cap.point.x, kCapsuleRay, kTol);
    // The normal runs from the cap centre (5.5, 0.15) to the hit point (about 5.24, 0): (-0.26,
    // -0.15) / 0.3 gives (-0.866, -0.5).
    EXPECT_NEAR(cap.normal.x, -std::sqrt(3.f) / 2, 1e-3f);
    EXPECT_NEAR(cap.normal.y, -0.5f, 1e-3f);

    // The direction has length 2 but the cast still travels 5. The centroid is the box's centre at
    // contact, 3.5 - 0.25 = 3.25, while the point lies on the ball.
    RaycastHit2D box = Physics2D::BoxCast({0, 0}, {0.5f, 0.5f}, 0, {2, 0}, 5, LayerMask::Bit(kLane));
    ASSERT_EQ(Name(box), "ball");
    EXPECT_NEAR(box.centroid.x, 3.25f, kTol);
    EXPECT_NEAR(box.point.x, 3.5f, kTol);
    EXPECT_NEAR(box.fraction, 3.25f / 5, kTol);

    // A length of 3 ends short of the ball at 3.5; the trigger is switched off and the decoy is on
    // another layer.
    EXPECT_FALSE(Physics2D::Raycast({0, 0}, {1, 0}, 3, LayerMask::Bit(kLane)));
    EXPECT_FALSE(Physics2D::Raycast({0, 0}, {-1, 0}, 10));
}

TEST_F(CastTest, StartingInsideIsAHitAtDistanceZeroAgainstTheDirection) {
    struct Case {
        const char* what;
        std::function<RaycastHit2D()> query;
        // The direction is compared with the normal as it stands, so it must have length one or be
        // zero; that is why the diagonal case is normalised.
        Vector2 origin, direction;
    };
    // Each start overlaps a shape: the wall covers x = 6.5 to 7.5, the ball ends at x = 4.5, and
    // the circle's centre is 0.25 from the upper cap's centre at (5.5, 1.55), inside its radius of
    // 0.3. With no travel the direction is zero, and so is the expected normal.
    const std::vector<Case> cases = {
        {"ray inside the wall", [] { return Physics2D::Raycast({7.2f, 1}, {0, -1}, 3); }, {7.2f, 1}, {0, -1}},
        {"box over the ball", [] { return Physics2D::BoxCast({4.6f, 0}, {1, 1}, 30, {1, 0}, 3); }, {4.6f, 0}, {1, 0}},
        {"circle over the capsule",
         [] { return Physics2D::CircleCast({5.5f, 1.8f}, 0.1f, {-1, 1}, 3); }, {5.5f, 1.8f},
         Vector2(-1, 1).normalized()},
        {"overlap test (no travel)", [] { return Physics2D::BoxCast({7.6f, 0}, {0.5f, 0.5f}, 0, {0, 0}, 0); },
         {7.6f, 0}, {0, 0}},
    };
    for (const Case& c : cases) {
        RaycastHit2D h = c.query();
        ASSERT_TRUE(h) << c.what;
        EXPECT_EQ(h.distance, 0) << c.what;
        EXPECT_EQ(h.fraction, 0) << c.what;
        // The reported point is the cast's origin, not a contact on the surface, so it is compared
        // exactly.
        EXPECT_EQ(h.point, c.origin) << c.what;
        EXPECT_NEAR(h.normal.x, -c.direction.x, kTol) << c.what;
        EXPECT_NEAR(h.normal.y, -c.direction.y, kTol) << c.what;
        EXPECT_EQ(h.centroid, c.origin) << c.what;

        Physics2D::queriesStartInColliders = false;
        RaycastHit2D off = c.query();
        Physics2D::queriesStartInColliders = true;
        // With the flag off a cast may still meet something further on, as the box moving 3 to the
        // right can meet the wall, so just a hit at distance zero is ruled out.
        EXPECT_FALSE(off && off.distance == 0) << c.what;
    }
}

TEST_F(PhysicsTest, RotatedBoxesLandOnTheGroundAtTheirLowestCorner) {
    Box("ground", {0, -0.5f}, {20, 1});
    for (float angle : {0.f, 30.f, 45.f, 90.f, -60.f, 135.f}) {
        float a = angle * Mathf::Deg2Rad;
        // Half the height of a turned unit square: 0.5 at 0 and 90 degrees, 0.683 at 30 and 0.707
        // at 45. The ground's top is at y = 0, so at 45 degrees the box travels 5 - 0.707 = 4.293.
        float lowest = 0.5f * (std::fabs(std::cos(a)) + std::fabs(std::sin(a)));
        RaycastHit2D h = Physics2D::BoxCast({0, 5}, {1, 1}, angle, {0, -1}, 10);
        ASSERT_TRUE(h) << angle;
        EXPECT_NEAR(h.distance, 5 - lowest, kTol) << angle;
        EXPECT_NEAR(h.normal.x, 0, kTol) << angle;
        EXPECT_NEAR(h.normal.y, 1, kTol) << angle;
        EXPECT_NEAR(h.point.y, 0, kTol) << angle;
        EXPECT_NEAR(h.centroid.y, lowest, kTol) << angle;
    }
    // A corner comes down exactly above the centre.
    EXPECT_NEAR(Physics2D::BoxCast({0, 5}, {1, 1}, 45, {0, -1}, 10).point.x, 0, kTol);
}

TEST_F(PhysicsTest, RotatedColliderIsHitOnItsTurnedFaces) {
    // Turned by 45 degrees, the square of side 2 has its corners on the axes at sqrt(2), about
    // 1.414, and its edges follow |x| + |y| = 1.414.
    Box("diamond", {0, 0}, {2, 2}, 0, 45);
    const float r2 = std::sqrt(2.f);
    RaycastHit2D corner = Physics2D::Raycast({0, 5}, {0, -1}, 10);
    EXPECT_NEAR(corner.distance, 5 - r2, kTol);
    RaycastHit2D face = Physics2D::Raycast({0.5f, 5}, {0, -1}, 10);
    // At x = 0.5 the upper right face is at y = 1.414 - 0.5 = 0.914, so the ray travels about
    // 4.086.
    EXPECT_NEAR(face.distance, 5 - (r2 - 0.5f), kTol);
    EXPECT_NEAR(face.normal.x, r2 / 2, 1e-3f);
    EXPECT_NEAR(face.normal.y, r2 / 2, 1e-3f);
    // Inside the diamond's bounding box but outside the diamond.
    EXPECT_FALSE(Physics2D::Raycast({1.2f, 1.2f}, {1, 0}, 3));
}

TEST_F(PhysicsTest, CircleCastDownwardsStopsOnEachPlatformTop) {
    // The tops are at 2.9 + 0.1 = 3 and 1 + 0.5 = 1.5. With a radius of 0.2 the circle travels 5 -
    // 3 - 0.2 = 1.8 to the first and 5 - 1.5 - 0.2 = 3.3 to the second; the cast goes on through
    // the platform.
    Box("platform", {0, 2.9f}, {4, 0.2f});
    Box("ground", {0, 1}, {10, 1});
    auto hits = Physics2D::CircleCastAll({0, 5}, 0.2f, {0, -1}, 10);
    ASSERT_EQ(hits.size(), 2u);
    EXPECT_EQ(Name(hits[0]), "platform");
    EXPECT_NEAR(hits[0].distance, 1.8f, kTol);
    EXPECT_NEAR(hits[0].point.y, 3, kTol);
    EXPECT_NEAR(hits[0].normal.y, 1, kTol);
    EXPECT_EQ(Name(hits[1]), "ground");
    EXPECT_NEAR(hits[1].distance, 3.3f, kTol);
    EXPECT_NEAR(hits[1].centroid.y, 1.7f, kTol);
    // Off the platform's end only the ground is met.
    auto beside = Physics2D::CircleCastAll({2.5f, 5}, 0.2f, {0, -1}, 10);
    // At x = 2.5 the circle reaches left to 2.3, past the platform's end at 2.
    ASSERT_EQ(beside.size(), 1u);
    EXPECT_EQ(Name(beside[0]), "ground");
}

TEST_F(PhysicsTest, EqualDistancesKeepCreationOrder) {
    Box("first", {2, 0}, {1, 1});
    Box("second", {2, 0}, {1, 1});
    Box("third", {2, 0}, {1, 1});
    // An empty direction and zero length make this an overlap test in which all three boxes hit at
    // distance 0, so creation order alone can sort them.
    auto hits = Physics2D::BoxCastAll({2, 0}, {0.5f, 0.5f}, 0, {}, 0);
    ASSERT_EQ(hits.size(), 3u);
    EXPECT_EQ(Name(hits[0]), "first");
    EXPECT_EQ(Name(hits[1]), "second");
    EXPECT_EQ(Name(hits[2]), "third");
    // The tie is settled the same way for a single hit from outside, where all three near faces
    // are at 1.5.
    EXPECT_EQ(Name(Physics2D::Raycast({0, 0}, {1, 0})), "first");
}

TEST_F(PhysicsTest, OverlapsUseTheExactShapes) {
    Circle("above", {0, 0.9f}, 0.1f);
    Circle("beside", {0.9f, 0}, 0.1f);
    Capsule("pill", {5, 0}, {1, 3});
    // A thin box turned upright covers "above" only.
    auto upright = Physics2D::OverlapBoxAll({0, 0}, {2, 0.2f}, 90);
    // Upright, the box covers x = -0.1 to 0.1 and y = -1 to 1, which takes in the circle at y =
    // 0.9 but not the one at x = 0.9.
    ASSERT_EQ(upright.size(), 1u);
    EXPECT_EQ(upright[0]->gameObject()->name(), "above");
    EXPECT_EQ(Physics2D::OverlapBoxAll({0, 0}, {2, 0.2f}, 0).size(), 1u);
    // Both small circles have their centres about 0.636 from this point and their edges about
    // 0.536 away, so a radius of 0.6 reaches them and 0.3 does not.
    EXPECT_EQ(Physics2D::OverlapCircleAll({0.45f, 0.45f}, 0.6f).size(), 2u);
    EXPECT_EQ(Physics2D::OverlapCircle({0.45f, 0.45f}, 0.3f), nullptr);
    // The pill's upper cap is centred at y = 1 with radius 0.5 and reaches 1.5. The corner point
    // below is (0.45, 0.45) from that centre, about 0.636 away, and so outside.
    ASSERT_NE(Physics2D::OverlapPoint({5, 1.4f}), nullptr);
    // The corner of the capsule's bounding box is outside its round cap.
    EXPECT_EQ(Physics2D::OverlapPoint({5.45f, 1.45f}), nullptr);
    // The pill is on layer 0, so a mask for layer 3 leaves it out even at its centre.
    EXPECT_EQ(Physics2D::OverlapPoint({5, 0}, LayerMask::Bit(3)), nullptr);
}
