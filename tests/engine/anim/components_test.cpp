// Skeleton components in the frame loop: animations advance and pose in AfterUpdate, bone
// followers land on the posed bones (mirrored parents included), and the screen-effect
// animator plays states by name or hash and follows its integer parameter.
#include <gtest/gtest.h>

#include <cmath>
#include <filesystem>
#include <fstream>

#include "engine/anim/Animator.h"
#include "engine/anim/BoneFollower.h"
#include "engine/anim/SkeletonAnimation.h"
#include "engine/anim/SkeletonJson.h"
#include "engine/core/GameObject.h"
#include "engine/core/Hash.h"
#include "engine/core/Transform.h"
#include "engine/render/AssetPath.h"
#include "support/WorldFixture.h"

using namespace eng;

namespace {

// "swing" turns the upper bone from 0 to 90 degrees in 1 s; a strike event at 0.5.
const char* kArm = R"({
  "bones": [{"name": "root"}, {"name": "upper", "parent": "root", "length": 10},
            {"name": "lower", "parent": "upper", "x": 10, "length": 5}],
  "events": {"strike": {"int": 7}},
  "animations": {"swing": {"bones": {"upper": {"rotate": [{"time": 0, "angle": 0}, {"time": 1, "angle": 90}]}},
                           "events": [{"time": 0.5, "name": "strike"}]}}
})";

const char* kEffect = R"({
  "parameters": {"StateIndex": 0},
  "states": [
    {"name": "tap", "length": 1, "loop": true, "curves": [
      {"path": "Hand", "property": "position", "keys": [{"time": 0, "value": [0, 0]}, {"time": 1, "value": [4, 2]}]}]},
    {"name": "drag", "length": 2, "curves": [
      {"path": "Hand", "property": "scale", "keys": [{"time": 0, "value": [1, 1]}, {"time": 2, "value": [3, 3]}]},
      {"path": "Hand/Glow", "property": "active", "keys": [{"time": 0, "value": false}, {"time": 1, "value": true}]}]}
  ],
  "transitions": [{"parameter": "StateIndex", "equals": 1, "to": "drag"},
                  {"parameter": "StateIndex", "equals": 0, "to": "tap"}]
})";

class AnimComponents : public WorldTest {
protected:
    std::filesystem::path dir;
    std::string oldRoot;
    void SetUp() override {
        WorldTest::SetUp();
        dir = std::filesystem::temp_directory_path() / ("anim_assets_" + std::to_string(::getpid()));
        std::filesystem::create_directories(dir / "Test");
        std::ofstream(dir / "Test/arm.json") << kArm;
        std::ofstream(dir / "Test/effect.json") << kEffect;
        oldRoot = AssetRoot();
        SetAssetRoot(dir.string());
        anim::ClearSkeletonCache();
    }
    void TearDown() override {
        WorldTest::TearDown();
        SetAssetRoot(oldRoot);
        anim::ClearSkeletonCache();
        std::filesystem::remove_all(dir);
    }
    SkeletonAnimation* MakeArm(GameObject* go) {
        auto* a = go->AddComponent<SkeletonAnimation>();
        a->skeletonDataAsset = "Test/arm";
        a->animationName = "swing";
        EXPECT_TRUE(a->Initialize());
        return a;
    }
};

}  // namespace

TEST_F(AnimComponents, FollowersSitOnTheBonesPosedThisFrame) {
    GameObject* body = GameObject::Create("Body");
    body->transform()->SetPosition({100, 50, 0});
    SkeletonAnimation* arm = MakeArm(body);
    GameObject* tip = GameObject::Create("Tip", body->transform());
    auto* f = tip->AddComponent<BoneFollower>();
    f->boneName = "lower";
    GameObject* outside = GameObject::Create("Outside");
    auto* g = outside->AddComponent<BoneFollower>();
    g->skeletonRenderer = arm;
    g->boneName = "lower";

    Step(32);  // 0.5 s: upper at 45 degrees
    float r = std::sqrt(0.5f) * 10;
    Vector3 local = tip->transform()->localPosition();
    EXPECT_NEAR(local.x, r, 1e-3f);
    EXPECT_NEAR(local.y, r, 1e-3f);
    EXPECT_NEAR(tip->transform()->localEulerAngles().z, 45.f, 1e-2f);
    EXPECT_NEAR(outside->transform()->position().x, 100 + r, 1e-3f);
    EXPECT_NEAR(outside->transform()->position().y, 50 + r, 1e-3f);
    EXPECT_NEAR(outside->transform()->eulerAngles().z, 45.f, 1e-2f);

    // Facing left by a negative parent scale: the child follower mirrors with its parent, the
    // outside one is placed at the mirrored world point and turned the mirrored way.
    body->transform()->SetLocalScale({-1, 1, 1});
    Step();
    float a = 45.f + 90.f / 64.f;
    float x = 10 * std::cos(a * Mathf::Deg2Rad), y = 10 * std::sin(a * Mathf::Deg2Rad);
    EXPECT_NEAR(tip->transform()->position().x, 100 - x, 1e-3f);
    EXPECT_NEAR(outside->transform()->position().x, 100 - x, 1e-3f);
    EXPECT_NEAR(outside->transform()->position().y, 50 + y, 1e-3f);
    EXPECT_NEAR(outside->transform()->eulerAngles().z, 180.f - a, 1e-2f);

    // Flip on the renderer mirrors the same way.
    body->transform()->SetLocalScale({1, 1, 1});
    arm->flipX = true;
    Step();
    EXPECT_LT(tip->transform()->localPosition().x, 0.f);
}

TEST_F(AnimComponents, EventsFireInTheFrameAndTimeScaleApplies) {
    GameObject* body = GameObject::Create("Body");
    SkeletonAnimation* arm = MakeArm(body);
    int strikes = 0, at = -1;
    arm->onEvent.Add([&](const anim::TrackEntry&, const anim::EventData& ev) {
        ++strikes;
        EXPECT_EQ(ev.intValue, 7);
        at = static_cast<int>(Time::frameCount());
    });
    arm->timeScale = 2;
    Step(16);  // exactly 0.5 s of animation: a key on the boundary belongs to the next step
    EXPECT_EQ(strikes, 0);
    Step();
    EXPECT_EQ(strikes, 1);
    EXPECT_EQ(at, static_cast<int>(Time::frameCount()));
    arm->gameObject()->SetActive(false);  // inactive skeletons stand still
    float t = arm->state()->GetCurrent(0)->trackTime;
    Step(5);
    EXPECT_FLOAT_EQ(arm->state()->GetCurrent(0)->trackTime, t);
    // A listener that destroys the body mid-update is safe.
    arm->gameObject()->SetActive(true);
    arm->onComplete.Add([&](const anim::TrackEntry&) { Destroy(arm->gameObject()); });
    Step(40);
    EXPECT_EQ(strikes, 1);
}

TEST_F(AnimComponents, AnimatorStatesByNameHashAndParameter) {
    GameObject* fx = GameObject::Create("Fx");
    GameObject* hand = GameObject::Create("Hand", fx->transform());
    GameObject* glow = GameObject::Create("Glow", hand->transform());
    auto* an = fx->AddComponent<Animator>();
    an->controller = "Test/effect";
    ASSERT_TRUE(an->Initialize());
    EXPECT_EQ(an->GetCurrentAnimatorStateInfo().nameHash, StringHash("tap"));  // first state by default

    Step(16);  // 0.25 of the looping tap
    EXPECT_NEAR(hand->transform()->localPosition().x, 1.f, 1e-4f);
    Step(64);  // loops: normalized time counts whole loops
    EXPECT_NEAR(an->GetCurrentAnimatorStateInfo().normalizedTime, 1.25f, 1e-4f);
    EXPECT_NEAR(hand->transform()->localPosition().x, 1.f, 1e-4f);

    an->SetInteger("StateIndex", 1);
    EXPECT_EQ(an->GetCurrentAnimatorStateInfo().nameHash, StringHash("drag"));
    EXPECT_FALSE(glow->activeSelf());
    an->speed = 2;
    Step(48);  // 1.5 s of the 2 s clip at speed 2
    EXPECT_TRUE(glow->activeSelf());
    EXPECT_NEAR(hand->transform()->localScale().x, 2.5f, 1e-4f);
    Step(64);  // finished: holds the end, normalized time passes 1
    EXPECT_NEAR(hand->transform()->localScale().x, 3.f, 1e-4f);
    EXPECT_NEAR(an->GetCurrentAnimatorStateInfo().normalizedTime, 1.75f, 1e-4f);
    EXPECT_FLOAT_EQ(an->currentClipLength(), 2.f);

    EXPECT_TRUE(an->Play(StringHash("drag"), 0, 0));  // by hash, from the start
    EXPECT_NEAR(hand->transform()->localScale().x, 1.f, 1e-4f);
    EXPECT_FALSE(an->Play("missing"));
    EXPECT_EQ(an->GetCurrentAnimatorStateInfo().nameHash, StringHash("drag"));
    an->SetInteger("StateIndex", 0);
    EXPECT_EQ(an->GetCurrentAnimatorStateInfo().nameHash, StringHash("tap"));
}

TEST(AnimatorJson, ContentErrorsNameTheField) {
    struct Case { const char* json; const char* expect; };
    const Case cases[] = {
        {R"({"states": []})", "states"},
        {R"({"states": [{"name": "a", "curves": [{"property": "wobble", "keys": [{"time": 0, "value": 1}]}]}]})", "wobble"},
        {R"({"states": [{"name": "a", "curves": [{"property": "scale", "keys": [{"time": 0, "value": 1}]}]}]})", "keys[0].value"},
        {R"({"states": [{"name": "a"}], "transitions": [{"parameter": "P", "equals": 1, "to": "a"}]})", "not a declared parameter"},
        {R"({"states": [{"name": "a"}, {"name": "a"}]})", "duplicate"},
    };
    for (const auto& c : cases) {
        std::string err;
        EXPECT_FALSE(anim::ParseAnimatorJson(c.json, "Test/bad", &err)) << c.json;
        EXPECT_NE(err.find(c.expect), std::string::npos) << err;
    }
}

TEST(DemoContent, StickFighterLoadsWithIdleAndPunch) {
    auto d = anim::LoadSkeletonData("Skeletons/stick_fighter");
    ASSERT_TRUE(d);
    ASSERT_TRUE(d->FindAnimation("idle"));
    const anim::AnimationData* punch = d->FindAnimation("punch");
    ASSERT_TRUE(punch);
    ASSERT_EQ(punch->events.size(), 1u);
    EXPECT_EQ(d->events[punch->events[0].event].name, "hit");
    EXPECT_TRUE(d->FindSkin("ember"));
    // Feet rest on the ground line: the shins' rounded ends reach y = 0.
    anim::Skeleton sk(d);
    for (const char* shin : {"shin_front", "shin_back"}) {
        const anim::Slot* s = sk.FindSlot(shin);
        float bottom = sk.FindBone(shin)->Tip().y - s->attachment->width / 2;
        EXPECT_NEAR(bottom, 0.f, 0.01f) << shin;
    }
}
