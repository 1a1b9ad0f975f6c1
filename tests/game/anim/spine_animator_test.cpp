// The skeleton wrappers as fighters and skills use them: replay rules, speed and status,
// normalized time, notifications with the event definition's values, body dressing, the
// play list, and the engine-animator wrapper.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "engine/anim/Animator.h"
#include "engine/anim/SkeletonJson.h"
#include "engine/core/GameObject.h"
#include "engine/core/Hash.h"
#include "engine/render/AssetPath.h"
#include "foundation/anim/TSEngineAnimator.h"
#include "foundation/anim/TSSpineAnimator.h"
#include "foundation/anim/TSSpineAutoAnim.h"
#include "support/WorldFixture.h"

using namespace eng;

namespace {

// Two 2-second animations and a 0.5 s one; "a" strikes at 1 s.
const char* kBody = R"({
  "bones": [{"name": "root"}],
  "slots": [{"name": "H", "bone": "root", "attachment": "Q"}, {"name": "T", "bone": "root", "attachment": "Q"}],
  "skins": [{"name": "default", "attachments": {
    "H": {"Q": {"type": "disc", "radius": 1}, "R": {"type": "disc", "radius": 2}},
    "T": {"Q": {"type": "disc", "radius": 1}}}}],
  "events": {"strike": {"int": 4, "float": 0.5, "string": "fist"}},
  "animations": {"a": {"duration": 2, "events": [{"time": 1, "name": "strike"}]},
                 "b": {"duration": 2}, "short": {"duration": 0.5}}
})";

// The first state lasts 2 s, which the normalized time in the engine-animator test is worked out
// from.
const char* kFx = R"({"states": [{"name": "VFX Fight 3", "length": 2}, {"name": "other", "length": 1}]})";

// Gives each test an initialized skeleton on "Body", read from JSON files in a temporary asset
// root. The wrapper is left to the test, because some tests drive the skeleton without one.
class SpineWrappers : public WorldTest {
protected:
    std::filesystem::path dir;
    // The asset root found at SetUp, put back in TearDown so that later tests don't look in the
    // deleted folder.
    std::string oldRoot;
    GameObject* body = nullptr;
    SkeletonAnimation* skel = nullptr;
    void SetUp() override {
        WorldTest::SetUp();
        // The process id keeps test processes running at the same time out of each other's files.
        dir = std::filesystem::temp_directory_path() / ("anim_game_" + std::to_string(::getpid()));
        std::filesystem::create_directories(dir / "Test");
        // The temporary stream closes at the end of the statement, so the file is complete before
        // Initialize() reads it.
        std::ofstream(dir / "Test/body.json") << kBody;
        std::ofstream(dir / "Test/fx.json") << kFx;
        oldRoot = AssetRoot();
        SetAssetRoot(dir.string());
        // Drops skeletons cached under the same asset name, so that "Test/body" is loaded from the
        // new root.
        anim::ClearSkeletonCache();
        body = GameObject::Create("Body");
        skel = body->AddComponent<SkeletonAnimation>();
        skel->skeletonDataAsset = "Test/body";
        ASSERT_TRUE(skel->Initialize());
    }
    // Takes the world down first, while the asset root and the files still exist; the folder goes
    // last.
    void TearDown() override {
        WorldTest::TearDown();
        SetAssetRoot(oldRoot);
        anim::ClearSkeletonCache();
        std::filesystem::remove_all(dir);
    }
    TSSpineAnimator* Wrap() { return body->AddComponent<TSSpineAnimator>(); }
    // Fetch the entry anew for each check instead of keeping the pointer, since a Play that takes
    // effect replaces it.
    const anim::TrackEntry* Current() { return skel->state()->GetCurrent(0); }
};

}  // namespace

TEST_F(SpineWrappers, ReplayOfTheCurrentAnimationIsIgnoredUnlessTheLoopFlagDiffers) {
    TSSpineAnimator* w = Wrap();
    EXPECT_EQ(w->sHashToName.size(), 3u);
    EXPECT_EQ(w->sHashToName[StringHash("short")], "short");
    std::vector<std::string> completed;
    w->onAnimCompleteCallback.Add([&](const std::string& n) { completed.push_back(n); });
    Step();  // first frame subscribes

    w->Play("short", false, false);
    Step(16);  // 0.25 s
    w->Play("short", false, true);  // force is not consulted
    // A restart would have put the time back to 0; 16 frames of 1/64 s are still on the clock.
    EXPECT_FLOAT_EQ(Current()->trackTime, 16 / 64.f);
    Step(32);  // finished and holding
    w->Play("short", false, true);
    EXPECT_FLOAT_EQ(Current()->trackTime, 48 / 64.f);
    EXPECT_EQ(completed, std::vector<std::string>{"short"});
    // The time keeps growing past the end while the last pose is held: 0.75 s over a length of 0.5
    // s is 1.5.
    EXPECT_GT(w->normalizedTime(), 1.f);

    w->Play("short", true, false);  // loop flag differs: replaced
    EXPECT_TRUE(Current()->loop);
    EXPECT_FLOAT_EQ(Current()->trackTime, 0.f);
    Step(64);  // every loop completes
    // One completion from the one-shot plus two from 1 s of a 0.5 s loop.
    EXPECT_EQ(completed.size(), 3u);

    w->Play(StringHash("a"), false, false);
    EXPECT_EQ(Current()->name(), "a");
    w->Play(12345, true, false);  // not an animation of this skeleton: logged, nothing changes
    EXPECT_EQ(Current()->name(), "a");
    EXPECT_FALSE(Current()->loop);
}

TEST_F(SpineWrappers, StatusFreezesAndResumesAtTheStoredSpeed) {
    TSSpineAnimator* w = Wrap();
    w->Play("a", true, false);
    w->SetStatus(false);
    // A speed set while frozen is only stored: the skeleton's time scale stays 0 until the status
    // is switched on again.
    w->SetPlaySpeed(2);
    EXPECT_FLOAT_EQ(skel->timeScale, 0.f);
    EXPECT_FLOAT_EQ(w->playSpeed(), 2.f);
    EXPECT_FALSE(w->status());
    Step(10);
    EXPECT_FLOAT_EQ(Current()->trackTime, 0.f);
    w->SetStatus(true);
    EXPECT_FLOAT_EQ(skel->timeScale, 2.f);
    Step(16);
    // 16 frames are 0.25 s, doubled by the stored speed.
    EXPECT_FLOAT_EQ(Current()->trackTime, 0.5f);
}

TEST_F(SpineWrappers, NormalizedTimeWrapsLoopsAndGrowsWhileHolding) {
    TSSpineAnimator* w = Wrap();
    struct Case { bool loop; float expect; };
    for (Case c : {Case{true, 0.5f}, Case{false, 2.5f}}) {
        skel->state()->SetAnimation(0, "a", c.loop);
        // 5 s into a 2 s animation: the loop is halfway through its third round (1 / 2 = 0.5), the
        // one-shot counts on to 5 / 2 = 2.5.
        skel->Step(5);
        EXPECT_NEAR(w->normalizedTime(), c.expect, 1e-5f) << c.loop;
    }
    skel->state()->ClearTracks();
    EXPECT_FLOAT_EQ(w->normalizedTime(), 0.f);  // nothing on track 0
}

TEST_F(SpineWrappers, EventsCarryTheDefinitionValuesFromTheFirstFrame) {
    TSSpineAnimator* w = Wrap();
    std::vector<std::string> names;
    std::vector<AnimEventArg> args;
    w->onAnimTriggerEvent.Add([&](const std::string& n, const std::vector<AnimEventArg>& a) {
        names.push_back(n);
        args = a;
    });
    // Played before the first frame has run, so the wrapper must be subscribed in time for the
    // event without a warm-up step.
    w->Play("a", false, false);
    Step(65);  // the key at 1 s falls in the 65th frame
    EXPECT_EQ(names, std::vector<std::string>{"strike"});
    // The values come in a fixed order, int, float, string, which the std::get calls below depend
    // on.
    ASSERT_EQ(args.size(), 3u);
    EXPECT_EQ(std::get<int>(args[0]), 4);
    EXPECT_FLOAT_EQ(std::get<float>(args[1]), 0.5f);
    EXPECT_EQ(std::get<std::string>(args[2]), "fist");

    Destroy(w);  // unsubscribes: later events reach nobody
    Step();
    // Goes through the skeleton's own state, since the wrapper is gone; 65 frames pass the strike
    // key once more.
    skel->state()->SetAnimation(0, "a", false);
    Step(65);
    EXPECT_EQ(names.size(), 1u);
}

TEST_F(SpineWrappers, SetupAttachmentsClearsThenDressesFromThreePartEntries) {
    // The last two parts name slot and attachment. "T/Q" has only two parts and is skipped, and as
    // the slots were cleared first, T ends up empty. An unknown slot such as "nope" is passed
    // over.
    TSSpineAnimator::SetupAttachments(body, {"base/H/R", "T/Q", "x/nope/Q"});
    EXPECT_EQ(skel->skeleton()->FindSlot("H")->attachmentName, "R");
    EXPECT_EQ(skel->skeleton()->FindSlot("T")->attachment, nullptr);
    TSSpineAnimator::SetupAttachments(GameObject::Create("Bare"), {"a/H/R"});  // no skeleton: nothing
    TSSpineAnimator::SetupAttachments(nullptr, {"a/H/R"});
}

TEST_F(SpineWrappers, PlayListTable) {
    struct Case {
        const char* name;
        // Each step is a name, a loop flag and a duration in seconds, where 0 means no duration.
        std::vector<AutoAnimInfo> steps;
        // Frames count from the start of the case at 64 a second: "a" ends at frame 128, hence the
        // checks at 127 and 129. In the last case "b" has 32 frames and the empty name 64 more, so
        // "a" is on by 97.
        std::vector<std::pair<int, std::string>> expect;  // after N frames, the animation on track 0
    };
    const std::vector<Case> cases = {
        {"one-shot without duration runs to its end, then the loop for ever",
         {{"a", false, 0}, {"b", true, 0}},
         {{1, "a"}, {127, "a"}, {129, "b"}, {1000, "b"}}},
        {"a looping step without duration is passed over in the same frame",
         {{"a", true, 0}, {"short", false, 1}},
         {{1, "short"}, {60, "short"}}},
        {"an empty name keeps the current animation for its duration",
         {{"b", true, 0.5f}, {"", false, 1}, {"a", true, 0}},
         {{1, "b"}, {90, "b"}, {97, "a"}}},
    };
    for (const auto& c : cases) {
        // Each case builds its own object in a reset world; don't use the fixture's body or skel
        // inside this loop.
        World::Get().ResetForTests();
        anim::ClearSkeletonCache();
        GameObject* go = GameObject::Create("Auto");
        auto* sa = go->AddComponent<SkeletonAnimation>();
        sa->skeletonDataAsset = "Test/body";
        ASSERT_TRUE(sa->Initialize());
        auto* list = go->AddComponent<TSSpineAutoAnim>();
        list->AnimFlowData = c.steps;
        int frame = 0;
        for (const auto& [at, anim] : c.expect) {
            // The table holds absolute frames, so only the difference is stepped; entries must be
            // in rising order.
            Step(at - frame);
            frame = at;
            EXPECT_EQ(sa->currentAnimationName(), anim) << c.name << " at frame " << at;
        }
    }
}

TEST_F(SpineWrappers, AutoAnimRunsOnTheCasterSetLater) {
    GameObject* skill = GameObject::Create("Skill");
    auto* list = skill->AddComponent<TSSpineAutoAnim>();
    list->AnimFlowData = {{"b", true, 0}};
    // The list sits on an object without a skeleton, so it needs its player before the first frame
    // runs the first step.
    list->SetAnimationPlayer(skel);
    Step();
    EXPECT_EQ(skel->currentAnimationName(), "b");
}

TEST_F(SpineWrappers, EngineAnimatorWrapper) {
    GameObject* fx = GameObject::Create("Fx");
    auto* an = fx->AddComponent<Animator>();
    an->controller = "Test/fx";
    ASSERT_TRUE(an->Initialize());
    auto* w = fx->AddComponent<TSEngineAnimator>();
    // Calls go through the base pointer, as this checks that the wrapper overrides the shared
    // interface.
    TSBaseAnimator* base = w;
    base->Play("other", false, false);
    EXPECT_EQ(an->GetCurrentAnimatorStateInfo().nameHash, StringHash("other"));
    base->Play(StringHash("VFX Fight 3"), false, false);
    base->SetPlaySpeed(2);
    Step(32);
    // 32 frames at double speed are 1 s of the 2 s state.
    EXPECT_NEAR(base->normalizedTime(), 0.5f, 1e-5f);
    base->SetStatus(false);
    EXPECT_FALSE(an->enabled());
    Step(32);
    // Disabling the animator keeps its place, so another half second leaves the value at 0.5.
    EXPECT_NEAR(base->normalizedTime(), 0.5f, 1e-5f);
    EXPECT_FLOAT_EQ(base->playSpeed(), 2.f);
}

// Runs without the fixture, so it has to reset the world itself at the end.
TEST(TSBaseAnimatorTest, BaseStoresPropertiesAndPlaysNothing) {
    TSBaseAnimator* b = eng::GameObject::Create("B")->AddComponent<TSBaseAnimator>();
    EXPECT_TRUE(b->status());
    b->SetStatus(false);
    b->SetPlaySpeed(3);
    b->Play("x", true, true);
    b->Play(1, true, true);
    EXPECT_FALSE(b->status());
    EXPECT_FLOAT_EQ(b->playSpeed(), 3.f);
    EXPECT_FLOAT_EQ(b->normalizedTime(), 0.f);
    eng::World::Get().ResetForTests();
}
