// Skeleton runtime: loading errors, playback table (loop, completion, events, hold), world
// transforms after the pose, skins and attachments.
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "engine/anim/AnimationState.h"
#include "engine/anim/SkeletonJson.h"

using namespace eng;
using namespace eng::anim;

namespace {

// A two-bone arm: "upper" turns 90 degrees over "swing" (1 s); "punch" (0.5 s) has a strike
// event at 0.25 and an end event at 0.5; "spin" loops in 2 s with an event at 0.
const char* kArm = R"({
  "bones": [
    {"name": "root"},
    {"name": "upper", "parent": "root", "x": 1, "y": 2, "length": 10},
    {"name": "lower", "parent": "upper", "x": 10, "length": 8, "scaleX": 2}
  ],
  "slots": [
    {"name": "upper", "bone": "upper", "attachment": "limb"},
    {"name": "lower", "bone": "lower", "color": "#ff000080", "attachment": "limb"},
    {"name": "head", "bone": "root"}
  ],
  "skins": [
    {"name": "default", "attachments": {
      "upper": {"limb": {"type": "capsule", "length": 10, "width": 4}},
      "lower": {"limb": {"type": "capsule", "length": 8, "width": 3}},
      "head": {"round": {"type": "disc", "radius": 5}, "square": {"type": "region", "sprite": "Sprites/x"}}
    }},
    {"name": "red", "attachments": {"upper": {"limb": {"type": "capsule", "length": 10, "width": 6, "color": "#ff0000"}}},
     "colors": {"upper": "#00ff00"}}
  ],
  "events": {"strike": {"int": 3, "float": 1.5, "string": "fist"}, "end": {}},
  "animations": {
    "swing": {"bones": {"upper": {"rotate": [{"time": 0, "angle": 0}, {"time": 1, "angle": 90}]}}},
    "punch": {"duration": 0.5, "events": [{"time": 0.25, "name": "strike"}, {"time": 0.5, "name": "end"}],
              "bones": {"lower": {"translate": [{"time": 0, "x": 0}, {"time": 0.5, "x": 4, "curve": "stepped"}]}}},
    "spin": {"duration": 2, "events": [{"time": 0, "name": "strike"}],
             "slots": {"head": {"attachment": [{"time": 0, "name": "round"}, {"time": 1, "name": "square"}]},
                       "lower": {"color": [{"time": 0, "color": "#000000"}, {"time": 2, "color": "#ffffff"}]}}}
  }
})";

// Parses the text anew on each call, so no test shares data with another. A parse failure is
// recorded with its message but null is still returned.
std::shared_ptr<const SkeletonData> Arm() {
    std::string err;
    auto d = ParseSkeletonJson(kArm, "Test/arm", &err);
    EXPECT_TRUE(d) << err;
    return d;
}

// The listeners capture this recorder's address, so it must not be copied or moved and has to live
// as long as the state is updated. Only names are logged, which lets the tests compare order but
// not times.
struct Recorder {
    std::vector<std::string> log;  // "event:name@track-time" / "complete:name"
    explicit Recorder(AnimationState& s) {
        s.AddEventListener([this](const TrackEntry& e, const EventData& ev) { log.push_back("event:" + ev.name); (void)e; });
        s.AddCompleteListener([this](const TrackEntry& e) { log.push_back("complete:" + e.name()); });
    }
};

}  // namespace

TEST(SkeletonJson, ContentErrorsNameTheField) {
    struct Case { const char* json; const char* expect; };
    // Each text is meant to break one rule, and the expected words are only a part of the message.
    // The misspelt length field is deliberate: an unknown key has to be an error rather than be
    // ignored.
    const Case cases[] = {
        {R"({"bones": []})", "bones"},
        {R"({"bones": [{"name": "a", "parent": "b"}]})", "bones[0].parent"},
        {R"({"bones": [{"name": "a", "lenght": 1}]})", "unknown field \"lenght\""},
        {R"({"bones": [{"name": "a"}], "slots": [{"name": "s", "bone": "x"}]})", "slots[0].bone"},
        {R"({"bones": [{"name": "a"}], "slots": [{"name": "s", "bone": "a", "attachment": "nope"}]})", "not in the default skin"},
        {R"({"bones": [{"name": "a"}], "animations": {"x": {"events": [{"time": 0, "name": "hit"}]}}})", "not defined"},
        {R"({"bones": [{"name": "a"}], "animations": {"x": {"bones": {"a": {"rotate": [{"time": 1}, {"time": 0.5}]}}}}})", "out of time order"},
        {R"({"bones": [{"name": "a"}], "animations": {"x": {"bones": {"a": {"rotate": [{"time": 0, "curve": "bouncy"}]}}}}})", "curve"},
        {R"({"bones": [{"name": "a"}], "slots": [{"name": "s", "bone": "a"}], "skins": [{"name": "default", "attachments": {"s": {"c": {"type": "capsule", "length": 2}}}}]})", "width"},
        {R"({"bones": [{"name": "a"}]} trailing)", "Test/bad"},
    };
    for (const auto& c : cases) {
        std::string err;
        EXPECT_FALSE(ParseSkeletonJson(c.json, "Test/bad", &err)) << c.json;
        EXPECT_NE(err.find(c.expect), std::string::npos) << c.json << " -> " << err;
        // The asset name must be in every message too; for the trailing text case it is the only
        // thing asked for.
        EXPECT_NE(err.find("Test/bad"), std::string::npos) << err;
    }
}

TEST(SkeletonJson, LoadsDurationsAndEventValues) {
    auto d = Arm();
    ASSERT_TRUE(d);
    // "swing" states no duration, so its length has to come from the rotate key at 1 s.
    EXPECT_FLOAT_EQ(d->FindAnimation("swing")->duration, 1.f);  // from the last key
    EXPECT_FLOAT_EQ(d->FindAnimation("punch")->duration, 0.5f);
    const EventData* strike = d->FindEvent("strike");
    ASSERT_TRUE(strike);
    EXPECT_EQ(strike->intValue, 3);
    EXPECT_FLOAT_EQ(strike->floatValue, 1.5f);
    EXPECT_EQ(strike->stringValue, "fist");
    EXPECT_EQ(LoadSkeletonData("../etc/passwd"), nullptr);
}

// Each case plays one animation and steps the given dts; the log must match exactly.
TEST(AnimationState, PlaybackTable) {
    struct Case {
        const char* name;
        const char* anim;
        bool loop;
        std::vector<float> steps;
        std::vector<std::string> log;
        float trackTime;
    };
    // In the first case the steps end at 0.2, 0.3 and 0.6: the strike at 0.25 falls in the second,
    // the end event and the completion at 0.5 in the third. The looping "spin" passes 0, 2, 4 and
    // 6 in one step of 6.5, which makes four strikes and three completions. At each wrap the
    // completion comes before the next loop's event at 0.
    const std::vector<Case> cases = {
        {"event then completion at the end", "punch", false, {0.2f, 0.1f, 0.3f},
         {"event:strike", "event:end", "complete:punch"}, 0.6f},
        {"finished entry holds and stays quiet", "punch", false, {0.6f, 1.f, 1.f},
         {"event:strike", "event:end", "complete:punch"}, 2.6f},
        // A key exactly on a step boundary belongs to the later step.
        {"completion lands exactly at the end", "punch", false, {0.25f, 0.25f},
         {"event:strike", "event:end", "complete:punch"}, 0.5f},
        {"every loop completes, event at 0 each loop", "spin", true, {1.f, 1.5f, 2.f},
         {"event:strike", "complete:spin", "event:strike", "complete:spin", "event:strike"}, 4.5f},
        {"one big step spans several loops", "spin", true, {6.5f},
         {"event:strike", "complete:spin", "event:strike", "complete:spin", "event:strike", "complete:spin",
          "event:strike"}, 6.5f},
        {"zero step does nothing", "punch", false, {0.f, 0.f}, {}, 0.f},
    };
    for (const auto& c : cases) {
        auto d = Arm();
        AnimationState s(d);
        Recorder r(s);
        ASSERT_TRUE(s.SetAnimation(0, c.anim, c.loop)) << c.name;
        // Events and completions come out of Update alone; no skeleton is posed here.
        for (float dt : c.steps) s.Update(dt);
        EXPECT_EQ(r.log, c.log) << c.name;
        // Track time is neither wrapped by a loop nor stopped at the end: the held punch reaches
        // 2.6 though it lasts 0.5.
        EXPECT_NEAR(s.GetCurrent(0)->trackTime, c.trackTime, 1e-4f) << c.name;
    }
}

TEST(AnimationState, PlaySameAnimationIsANoOpButLoopChangeReplaces) {
    auto d = Arm();
    AnimationState s(d);
    Recorder r(s);
    TrackEntry* first = s.Play(0, "punch", false);
    s.Update(0.7f);  // finished, holding
    // The same pointer must come back, which shows that the finished entry was kept and not
    // restarted.
    EXPECT_EQ(s.Play(0, "punch", false), first);
    EXPECT_FLOAT_EQ(s.GetCurrent(0)->trackTime, 0.7f);
    s.Update(0.1f);
    // The three entries are the strike, the end event and the one completion, all from the first
    // update.
    EXPECT_EQ(r.log.size(), 3u);  // no second completion while holding
    // A different loop flag is enough to make a new entry, which starts again from time 0.
    TrackEntry* looping = s.Play(0, "punch", true);
    EXPECT_TRUE(looping->loop);
    EXPECT_FLOAT_EQ(looping->trackTime, 0.f);
    EXPECT_EQ(s.SetAnimation(0, "nope", true), nullptr);
    EXPECT_EQ(s.GetCurrent(0)->name(), "punch");  // unknown names leave the track alone
}

TEST(AnimationState, ListenerReplacingTheEntryDropsItsLaterNotices) {
    auto d = Arm();
    AnimationState s(d);
    std::vector<std::string> log;
    s.AddCompleteListener([&](const TrackEntry& e) {
        log.push_back("complete:" + e.name());
        // The switch happens while Update is still reporting on "spin". The entry passed in is not
        // read after this call, since it has just been replaced.
        if (e.name() == "spin") s.SetAnimation(0, "punch", false);
    });
    s.AddEventListener([&](const TrackEntry& e, const EventData& ev) { log.push_back(e.name() + ":" + ev.name); });
    s.SetAnimation(0, "spin", true);
    s.Update(5.f);  // would report three loops; the first completion switches to punch
    // The strikes that "spin" would still report at 2 and 4 must not appear. The rest of the 5 s
    // is not handed to "punch" either, so its track time stays 0 and its own events stay silent.
    EXPECT_EQ(log, (std::vector<std::string>{"spin:strike", "complete:spin"}));
    EXPECT_EQ(s.GetCurrent(0)->name(), "punch");
    EXPECT_FLOAT_EQ(s.GetCurrent(0)->trackTime, 0.f);
}

TEST(AnimationState, TimeScalesMultiply) {
    auto d = Arm();
    AnimationState s(d);
    s.SetAnimation(0, "swing", false)->timeScale = 0.5f;
    s.timeScale = 2;
    s.Update(0.3f);
    // The step is multiplied by both scales: 0.3 * 2 * 0.5 = 0.3. With the state's scale at 0 the
    // next full second adds nothing.
    EXPECT_FLOAT_EQ(s.GetCurrent(0)->trackTime, 0.3f);
    s.timeScale = 0;
    s.Update(1.f);
    EXPECT_FLOAT_EQ(s.GetCurrent(0)->trackTime, 0.3f);
}

TEST(Skeleton, WorldTransformsAfterPose) {
    auto d = Arm();
    Skeleton sk(d);
    AnimationState s(d);
    s.SetAnimation(0, "swing", false);
    s.Update(0.5f);  // upper at 45 degrees
    // The order matters: setup pose first, then the animation on top of it, then the world
    // transforms, which are worked out from the local values.
    sk.SetBonesToSetupPose();
    s.Apply(sk);
    sk.UpdateWorldTransform();
    const Bone* upper = sk.FindBone("upper");
    const Bone* lower = sk.FindBone("lower");
    EXPECT_NEAR(upper->WorldRotation(), 45.f, 1e-4f);
    float r = std::sqrt(0.5f);
    // "upper" stands at (1, 2) and "lower" begins 10 along it. At 45 degrees both the cosine and
    // the sine are r, so each axis gains 10 * r.
    EXPECT_NEAR(lower->worldX, 1 + 10 * r, 1e-4f);
    EXPECT_NEAR(lower->worldY, 2 + 10 * r, 1e-4f);
    // lower is scaled 2 along its x: its 8-long tip sits 16 further along 45 degrees.
    Vector2 tip = lower->Tip();
    // The distance from the start of "upper" is 10 + 8 * 2 = 26.
    EXPECT_NEAR(tip.x, 1 + 26 * r, 1e-3f);
    EXPECT_NEAR(tip.y, 2 + 26 * r, 1e-3f);
    EXPECT_NEAR(lower->WorldScale().x, 2.f, 1e-4f);

    s.Update(10.f);  // holds the last pose
    // Applied without going back to the setup pose. The result must be exactly 90 and not 45 + 90,
    // so a rotate key sets the angle and does not add to the last pose.
    s.Apply(sk);
    sk.UpdateWorldTransform();
    EXPECT_NEAR(upper->WorldRotation(), 90.f, 1e-4f);
}

TEST(Skeleton, CurvesSlotTimelinesAndSkins) {
    auto d = Arm();
    Skeleton sk(d);
    AnimationState s(d);
    s.SetAnimation(0, "punch", false);
    s.Update(0.49f);
    s.Apply(sk);
    // 0.49 of 0.5 s is 0.98 of the way from 0 to 4, added to the setup x of 10. The stepped curve
    // sits on the second key and so has no say before it.
    EXPECT_NEAR(sk.FindBone("lower")->x, 10 + 4 * 0.98f, 1e-3f);  // linear key into the stepped one

    // The "head" slot names no attachment in its setup, and "punch" has no timeline for it, so it
    // is still empty.
    EXPECT_EQ(sk.FindSlot("head")->attachment, nullptr);
    s.SetAnimation(0, "spin", true);
    s.Update(1.5f);
    s.Apply(sk);
    EXPECT_EQ(sk.FindSlot("head")->attachmentName, "square");
    // At 1.5 of 2 s, the colour is three quarters of the way from black to white. The attachment
    // has switched already, as its second key is at 1 s.
    EXPECT_NEAR(sk.FindSlot("lower")->color.r, 0.75f, 1e-4f);
    s.Update(1.f);  // wrapped to 0.5
    s.Apply(sk);
    EXPECT_EQ(sk.FindSlot("head")->attachmentName, "round");

    Slot* upper = sk.FindSlot("upper");
    EXPECT_FLOAT_EQ(upper->attachment->width, 4.f);
    EXPECT_TRUE(sk.SetSkin("red"));
    // The slot pointer was taken before the skin change and is still good: the skin swaps the
    // attachment inside the slot, not the slot itself.
    EXPECT_FLOAT_EQ(upper->attachment->width, 6.f);  // re-resolved in the new skin
    // The green comes from the skin's own slot colours; the red written on the attachment does not
    // end up in the slot.
    EXPECT_EQ(upper->color, Color(0, 1, 0, 1));
    EXPECT_FLOAT_EQ(sk.FindSlot("lower")->attachment->width, 3.f);  // falls back to default
    EXPECT_FALSE(sk.SetSkin("blue"));
    // An unknown attachment and an unknown slot are both refused by a false return.
    EXPECT_FALSE(sk.SetAttachment("head", "missing"));
    EXPECT_FALSE(sk.SetAttachment("nobody", "round"));
    sk.ClearAttachments();
    for (const auto& slot : sk.slots()) EXPECT_EQ(slot.attachment, nullptr);
}

TEST(Curve, BezierEasesAndStaysInEnds) {
    Curve c;
    c.kind = Curve::Bezier;
    c.cx1 = 0.42f; c.cy1 = 0; c.cx2 = 1; c.cy2 = 1;  // ease-in
    // With these handles the value at 0.5 is about 0.32. The two bounds only ask for a clear
    // ease-in and leave room for how the curve is solved.
    EXPECT_LT(c.Apply(0.5f), 0.5f);
    EXPECT_GT(c.Apply(0.5f), 0.2f);
    EXPECT_FLOAT_EQ(c.Apply(0.f), 0.f);
    EXPECT_FLOAT_EQ(c.Apply(1.f), 1.f);
    c.cx1 = 0.25f; c.cy1 = 0.25f; c.cx2 = 0.75f; c.cy2 = 0.75f;  // the straight line
    // With both handles on the diagonal the output equals the input, but only if the curve is
    // solved for its x. Using 0.3 directly as the curve parameter would give about 0.279 and fail.
    EXPECT_NEAR(c.Apply(0.3f), 0.3f, 1e-4f);
}
