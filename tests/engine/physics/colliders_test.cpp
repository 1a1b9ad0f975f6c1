// Colliders following their objects: moves, size and scale changes, mirroring, bounds, and the
// colliders that queries must never see (disabled, inactive, destroyed).
#include <cmath>
#include <functional>
#include <string>
#include <vector>

#include "PhysicsScene.h"
#include "engine/assets/ComponentRegistry.h"

using namespace eng;

namespace {
constexpr float kTol = 1e-4f;

// Compares x and y alone; the depth of the bounds is not checked.
void ExpectBounds(const Bounds& b, Vector2 centre, Vector2 size, const std::string& what) {
    EXPECT_NEAR(b.center.x, centre.x, kTol) << what;
    EXPECT_NEAR(b.center.y, centre.y, kTol) << what;
    EXPECT_NEAR(b.size.x, size.x, kTol) << what;
    EXPECT_NEAR(b.size.y, size.y, kTol) << what;
}
}  // namespace

TEST_F(PhysicsTest, HiddenCollidersAreNeverHitAndComeBackWhenShown) {
    // Each case gets a fresh box under a fresh holder. A case without a show function ends after
    // the checks that the box is gone.
    struct Case {
        const char* what;
        std::function<void(BoxCollider2D*)> hide;
        std::function<void(BoxCollider2D*)> show;  // empty: gone for good
    };
    const std::vector<Case> cases = {
        {"collider disabled", [](BoxCollider2D* c) { c->SetEnabled(false); },
         [](BoxCollider2D* c) { c->SetEnabled(true); }},
        {"object inactive", [](BoxCollider2D* c) { c->gameObject()->SetActive(false); },
         [](BoxCollider2D* c) { c->gameObject()->SetActive(true); }},
        {"parent inactive", [](BoxCollider2D* c) { c->transform()->parent()->gameObject()->SetActive(false); },
         [](BoxCollider2D* c) { c->transform()->parent()->gameObject()->SetActive(true); }},
        {"object destroyed", [](BoxCollider2D* c) { Destroy(c->gameObject()); }, nullptr},
        {"component destroyed", [](BoxCollider2D* c) { Destroy(c); }, nullptr},
        {"parent destroyed", [](BoxCollider2D* c) { Destroy(c->transform()->parent()->gameObject()); }, nullptr},
    };
    for (const Case& k : cases) {
        // The "parent destroyed" case destroys the holder before the Destroy at the end of the
        // loop gets to it, so it is held through a Ref and not as a raw pointer.
        Ref<GameObject> holder = GameObject::Create("holder");
        BoxCollider2D* box = Box("target", {3, 0}, {1, 1});
        box->transform()->SetParent(holder->transform());
        // The box has to be seen first; otherwise finding nothing after the hide would prove
        // nothing.
        ASSERT_EQ(Name(Physics2D::Raycast({0, 0}, {1, 0})), "target") << k.what;
        ASSERT_EQ(Physics2D::OverlapPoint({3, 0}), box) << k.what;

        k.hide(box);
        // At once, in the same frame: a destroyed object's memory lives until the frame's end.
        EXPECT_FALSE(Physics2D::Raycast({0, 0}, {1, 0})) << k.what;
        EXPECT_TRUE(Physics2D::BoxCastAll({3, 0}, {2, 2}, 0, {}, 0).empty()) << k.what;
        EXPECT_EQ(Physics2D::OverlapPoint({3, 0}), nullptr) << k.what;
        // Asked again after the frame's end, when a destroyed object is really gone: the answer
        // must not change.
        Step();
        EXPECT_FALSE(Physics2D::Raycast({0, 0}, {1, 0})) << k.what;
        if (k.show) {
            k.show(box);
            EXPECT_EQ(Name(Physics2D::Raycast({0, 0}, {1, 0})), "target") << k.what;
        }
        // The next target stands in the same place, so this one has to be gone before the next
        // case starts.
        Destroy(holder);
        Step();
    }
}

TEST_F(PhysicsTest, QueriesSeeEveryChangeMadeSinceTheLastOne) {
    BoxCollider2D* box = Box("box", {3, 0}, {1, 1});
    GameObject* parent = GameObject::Create("parent");
    box->transform()->SetParent(parent->transform());
    auto distance = [] { return Physics2D::Raycast({0, 0}, {1, 0}, 100).distance; };
    // This first query runs before any change, so the later ones must notice what was written
    // after it.
    EXPECT_NEAR(distance(), 2.5f, kTol);

    struct Case {
        const char* what;
        std::function<void()> change;
        float want;
    };
    // The changes add up, so the order of the cases matters. The box goes to x = 5 and then 6 with
    // its parent; width 3 puts its left side at 4.5, and offset -1 at 3.5. Scaling the parent by
    // 0.5 about x = 1 gives 1 + 0.5 * 2.5 = 2.25. The turn about y makes the offset +1: 1 + 0.5 *
    // 4.5 = 3.25. The turn about z points the offset down and leaves half the height, 0.5, as the
    // half width: 1 + 0.5 * 4.5 = 3.25.
    const std::vector<Case> cases = {
        {"object moved", [&] { box->transform()->SetPosition({5, 0, 0}); }, 4.5f},
        {"parent moved", [&] { parent->transform()->SetPosition({1, 0, 0}); }, 5.5f},
        {"size written", [&] { box->size = {3, 1}; }, 4.5f},
        {"offset written", [&] { box->offset = {-1, 0}; }, 3.5f},
        {"parent scaled", [&] { parent->transform()->SetLocalScale({0.5f, 1, 1}); }, 1 + 0.5f * (4 - 1.5f)},
        {"object turned 180 about y: offset mirrored",
         [&] { box->transform()->SetLocalEulerAngles({0, 180, 0}); }, 1 + 0.5f * (6 - 1.5f)},
        {"object turned 90 about z", [&] { box->transform()->SetLocalEulerAngles({0, 0, 90}); },
         1 + 0.5f * 5 - 0.25f},
    };
    for (const Case& c : cases) {
        c.change();
        EXPECT_NEAR(distance(), c.want, kTol) << c.what;
    }
}

TEST_F(PhysicsTest, BoundsFollowShapeScaleRotationAndMirroring) {
    BoxCollider2D* box = Box("box", {2, 1}, {2, 1});
    // The offset is in the object's own space, so the centre is (2 + 1, 1 + 0.5). Every turn and
    // scale below moves the offset along with the shape.
    box->offset = {1, 0.5f};
    ExpectBounds(box->bounds(), {3, 1.5f}, {2, 1}, "plain box");
    EXPECT_EQ(box->bounds().min(), Vector3(2, 1, 0));
    EXPECT_EQ(box->bounds().max(), Vector3(4, 2, 0));

    box->transform()->SetEulerAngles({0, 180, 0});
    ExpectBounds(box->bounds(), {1, 1.5f}, {2, 1}, "mirrored by a turn about y");
    // The offset (1, 0.5) turns into (-0.5, 1), so the centre goes to (1.5, 2) and width and
    // height change places.
    box->transform()->SetEulerAngles({0, 0, 90});
    ExpectBounds(box->bounds(), {1.5f, 2}, {1, 2}, "turned 90 about z");
    box->transform()->SetEulerAngles({0, 0, 45});
    // At 45 degrees the width is (2 + 1) * cos 45, which equals 1.5 * sqrt(2), about 2.12.
    const float diag = 1.5f * std::sqrt(2.f);
    EXPECT_NEAR(box->bounds().size.x, diag, kTol);
    box->transform()->SetEulerAngles({0, 0, 0});
    // The offset becomes (-2, 1.5) and the centre (0, 2.5); the size stays positive at 2 * 2 by 1
    // * 3.
    box->transform()->SetLocalScale({-2, 3, 1});
    ExpectBounds(box->bounds(), {0, 2.5f}, {4, 3}, "negative x scale mirrors too");

    CircleCollider2D* ball = Circle("ball", {0, 0}, 0.5f);
    // A circle cannot become an ellipse: its diameter of 1 is multiplied by 3, the larger scale,
    // on both axes.
    ball->transform()->SetLocalScale({1, 3, 1});
    ExpectBounds(ball->bounds(), {0, 0}, {3, 3}, "circle takes the larger scale");

    CapsuleCollider2D* pill = Capsule("pill", {0, 0}, {1, 4});
    ExpectBounds(pill->bounds(), {0, 0}, {1, 4}, "vertical capsule");
    // Lying down, the cap radius comes from the height: 4 / 2 = 2. A width of 1 leaves no room for
    // a straight part, so the shape is a circle and the ray from -5 travels 3.
    pill->direction = CapsuleDirection2D::Horizontal;
    ExpectBounds(pill->bounds(), {0, 0}, {4, 4}, "horizontal capsule narrower than tall is a circle of the height");
    EXPECT_NEAR(Physics2D::Raycast({-5, 0}, {1, 0}).distance, 3, kTol);
    pill->size = {4, 1};
    ExpectBounds(pill->bounds(), {0, 0}, {4, 1}, "horizontal capsule");
    // The left cap is centred at x = -1.5 with radius 0.5; at y = 0.4 its edge is 0.3 further out,
    // at -1.8, so the ray travels 3.2. The ball also at the origin reaches just to -1.5 and does
    // not get in the way.
    EXPECT_NEAR(Physics2D::Raycast({-5, 0.4f}, {1, 0}).distance, 5 - 1.5f - std::sqrt(0.25f - 0.16f), kTol);
}

TEST_F(PhysicsTest, DisabledColliderKeepsItsBoundsInactiveOneHasNone) {
    BoxCollider2D* box = Box("box", {4, 2}, {2, 6});
    box->SetEnabled(false);
    ExpectBounds(box->bounds(), {4, 2}, {2, 6}, "disabled");
    // Disabling the component leaves its bounds as they were, but an inactive object gives a
    // default, empty Bounds.
    box->gameObject()->SetActive(false);
    EXPECT_EQ(box->bounds(), Bounds());
}

TEST_F(PhysicsTest, CopiesCarryTheirFieldsAndTemplatesStayOutOfQueries) {
    for (const char* type : {"BoxCollider2D", "CircleCollider2D", "CapsuleCollider2D"})
        EXPECT_NE(ComponentRegistry::Find(type), nullptr) << type;

    CapsuleCollider2D* pill = Capsule("pill", {0, 0}, {1, 3}, 5, CapsuleDirection2D::Horizontal);
    // The fields get uneven values here, so that one lost in the copy shows up below. The disabled
    // state is copied too, which is why the copy has to be enabled before the ray can find it.
    pill->offset = {0.5f, 0.25f};
    pill->isTrigger = true;
    pill->SetEnabled(false);
    GameObject* copy = Instantiate(pill->gameObject(), Vector3(10, 0, 0), Quaternion::identity());
    auto* c = copy->GetComponent<CapsuleCollider2D>();
    ASSERT_NE(c, nullptr);
    EXPECT_EQ(c->size, Vector2(1, 3));
    EXPECT_EQ(c->offset, Vector2(0.5f, 0.25f));
    EXPECT_EQ(c->direction, CapsuleDirection2D::Horizontal);
    EXPECT_TRUE(c->isTrigger);
    EXPECT_FALSE(c->enabled());
    EXPECT_EQ(c->layer(), 5);
    c->SetEnabled(true);
    // The copy stands at x = 10 with offset 0.5, so its centre is at 10.5. The original stays
    // disabled.
    RaycastHit2D h = Physics2D::Raycast({10.5f, 5}, {0, -1});
    EXPECT_EQ(h.collider.get(), c);

    GameObject* tpl = World::Get().NewTemplateObject("tpl");
    // At 100 square the template's box would cover the queried area if it took part; the disabled
    // pill and the copy near x = 10 cannot be found there either.
    tpl->AddComponent<BoxCollider2D>()->size = {100, 100};
    EXPECT_TRUE(Physics2D::OverlapBoxAll({0, 0}, {1, 1}, 0).empty());
}
