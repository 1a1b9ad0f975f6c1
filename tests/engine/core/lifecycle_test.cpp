/*
 * Pins down when component hooks run and how long objects live. Probe components append their hook
 * names to a shared log, the tests advance the world with Step, and the log is compared as a
 * whole, so an extra or misplaced call fails too. The later tests leave the log mostly aside and
 * look at handles, delayed destruction, lookups and transforms. Tests that care only about later
 * hooks clear the log after their setup.
 */
#include <string>
#include <vector>

#include "engine/core/GameObject.h"
#include "support/WorldFixture.h"

using namespace eng;

namespace {
std::vector<std::string> gLog;

struct Probe : Behaviour {
    std::string tag;
    void Awake() override { gLog.push_back(tag + ".Awake"); }
    void OnEnable() override { gLog.push_back(tag + ".OnEnable"); }
    void Start() override { gLog.push_back(tag + ".Start"); }
    void Update() override { gLog.push_back(tag + ".Update"); }
    void OnDisable() override { gLog.push_back(tag + ".OnDisable"); }
    void OnDestroy() override { gLog.push_back(tag + ".OnDestroy"); }
};

// On an active object Awake and OnEnable run inside AddComponent, so they log an empty tag, as in
// ".Awake". On an inactive object they wait for activation and then carry the tag.
Probe* AddProbe(GameObject* g, const std::string& tag) {
    auto* p = g->AddComponent<Probe>();
    p->tag = tag;  // set after Awake ran: tests below read the order, not the tag, of the first hooks
    return p;
}

class LifecycleTest : public WorldTest {
protected:
    void SetUp() override {
        WorldTest::SetUp();
        // Cleared after the base SetUp, so anything logged while the world is being prepared is
        // dropped as well.
        gLog.clear();
    }
};
}  // namespace

TEST_F(LifecycleTest, AwakeAndEnableAtOnceStartBeforeFirstUpdate) {
    GameObject* g = GameObject::Create("a");
    AddProbe(g, "a");
    EXPECT_EQ(gLog, (std::vector<std::string>{".Awake", ".OnEnable"}));
    gLog.clear();
    Step();
    EXPECT_EQ(gLog, (std::vector<std::string>{"a.Start", "a.Update"}));
}

TEST_F(LifecycleTest, InactiveObjectAwakesOnFirstActivation) {
    GameObject* g = GameObject::Create("a");
    g->SetActive(false);
    Probe* p = AddProbe(g, "a");
    Step();
    EXPECT_TRUE(gLog.empty());
    g->SetActive(true);
    Step();
    // Activation delivers the postponed Awake and OnEnable, and the next frame delivers Start and
    // then Update. The earlier Step on the inactive object counted for nothing.
    EXPECT_EQ(gLog, (std::vector<std::string>{"a.Awake", "a.OnEnable", "a.Start", "a.Update"}));
    gLog.clear();
    g->SetActive(false);
    EXPECT_EQ(gLog, (std::vector<std::string>{"a.OnDisable"}));
    (void)p;
}

TEST_F(LifecycleTest, OnDestroyOnlyAfterAwake) {
    GameObject* never = GameObject::Create("never");
    never->SetActive(false);
    AddProbe(never, "never");
    GameObject* woke = GameObject::Create("woke");
    AddProbe(woke, "woke");
    gLog.clear();
    Destroy(never);
    Destroy(woke);
    Step();
    // The object that never woke leaves no trace. The other gets OnDisable before OnDestroy,
    // although it was destroyed before its Start could run.
    EXPECT_EQ(gLog, (std::vector<std::string>{"woke.OnDisable", "woke.OnDestroy"}));
}

TEST_F(LifecycleTest, HandlesReadAbsentAtOnceAndMemoryLivesToFrameEnd) {
    GameObject* g = GameObject::Create("a");
    GameObject* child = GameObject::Create("child", g->transform());
    Probe* p = AddProbe(child, "c");
    Ref<GameObject> rg = g;
    Ref<Probe> rp = p;
    Destroy(g);
    EXPECT_FALSE(rg);
    // Destroying the parent makes handles to components on its children read as absent too, not
    // just handles to the parent itself.
    EXPECT_FALSE(rp);
    EXPECT_EQ(rp.get(), nullptr);
    EXPECT_EQ(child->name(), "child");  // still allocated until the end of the frame
    Destroy(g);                          // idempotent
    // The raw pointers g, child and p must not be used after this step, which releases the
    // objects.
    Step();
    EXPECT_EQ(World::Get().LiveObjectCount(), 0u);
    EXPECT_EQ(GameObject::Find("child"), nullptr);
}

TEST_F(LifecycleTest, DelayedDestroyCountsScaledTime) {
    GameObject* g = GameObject::Create("a");
    Ref<GameObject> r = g;
    // The delay is 32 frames of 1/64 s. After 31 the object still exists, and after 33 it must be
    // gone.
    Destroy(g, 0.5f);
    Step(31);  // 31/64 s
    EXPECT_TRUE(r);
    Step(2);
    EXPECT_FALSE(r);
}

TEST_F(LifecycleTest, ObjectCreatedDuringUpdateStartsSameFrame) {
    struct Spawner : Behaviour {
        bool done = false;
        void Update() override {
            // Without this guard each later Update would create another object.
            if (done) return;
            done = true;
            AddProbe(GameObject::Create("late"), "late");
        }
    };
    GameObject::Create("s")->AddComponent<Spawner>();
    Step();
    // The new object gets its Start in the frame that created it, but no Update: that begins with
    // the next frame.
    EXPECT_EQ(gLog, (std::vector<std::string>{".Awake", ".OnEnable", "late.Start"}));
}

TEST_F(LifecycleTest, LookupsSkipDestroyedAndInactive) {
    GameObject* root = GameObject::Create("root");
    GameObject* a = GameObject::Create("A", root->transform());
    GameObject::Create("X", a->transform());
    GameObject* b = GameObject::Create("B", root->transform());
    b->SetTag("Enemy");
    AddProbe(b, "b");
    // The search passes A and its child X, which have no Probe, and goes on to B.
    EXPECT_EQ(root->GetComponentInChildren<Probe>(), b->GetComponent<Probe>());
    EXPECT_EQ(GameObject::FindWithTag("Enemy"), b);
    EXPECT_EQ(FindObjectOfType<Probe>(), b->GetComponent<Probe>());
    b->SetActive(false);
    EXPECT_EQ(root->GetComponentInChildren<Probe>(), nullptr);
    // The argument true includes inactive objects, so the Probe on B is found again.
    EXPECT_NE(root->GetComponentInChildren<Probe>(true), nullptr);
    EXPECT_EQ(FindObjectOfType<Probe>(), nullptr);
    EXPECT_EQ(GameObject::Find("root/A/X")->name(), "X");
}

TEST_F(LifecycleTest, TransformWorldPoseFollowsParent) {
    GameObject* p = GameObject::Create("p");
    p->transform()->SetPosition({10, 0, 0});
    p->transform()->SetLocalScale({2, 2, 1});
    GameObject* c = GameObject::Create("c", p->transform());
    c->transform()->SetLocalPosition({1, 1, 0});
    // The local offset is scaled by the parent and then moved: 10 + 2 * 1 = 12 and 0 + 2 * 1 = 2.
    EXPECT_EQ(c->transform()->position(), Vector3(12, 2, 0));
    // Flip the parent about y: children mirror in x.
    p->transform()->SetRotation(Quaternion::Euler(0, 180, 0));
    // Half a turn about y negates the scaled x offset: 10 - 2 = 8. The y value is untouched.
    Vector3 w = c->transform()->position();
    EXPECT_NEAR(w.x, 8, 1e-4);
    EXPECT_NEAR(w.y, 2, 1e-4);
    // With true the world position is kept, so x stays 8 instead of falling back to the local
    // value 1.
    c->transform()->SetParent(nullptr, true);
    EXPECT_NEAR(c->transform()->position().x, 8, 1e-4);
}
