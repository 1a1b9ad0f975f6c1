/*
 * Writes small JSON templates and scenes into a temporary folder, points Resources at it and
 * checks what loading them gives. A test component with one field of each interesting kind carries
 * the values from the JSON through Serialize into live objects, where the tests compare them. The
 * fixture redirects the global resource root before each test and puts it back afterwards, so
 * files have to be written after SetUp and before the load that reads them. The tests cover
 * references inside copied object trees, error messages, paths leaving the root, and scenes loaded
 * side by side.
 */
#include <filesystem>
#include <fstream>

#include "engine/assets/Archive.h"
#include "engine/assets/ComponentRegistry.h"
#include "engine/assets/Resources.h"
#include "support/WorldFixture.h"

using namespace eng;

namespace {
struct Hit {
    int damage = 1;
    float push = 0;
    // The strings are the keys looked up in the JSON, and a key left out keeps the member's
    // default: {"damage":5} says nothing of push, which stays 0.
    void Serialize(Archive& ar) { ar("damage", damage)("push", push); }
};
struct Linker : Behaviour {
    int count = 3;  // default kept when absent
    std::string label;
    Color tint;
    std::vector<Hit> hits;
    Ref<Transform> hand;
    Ref<Linker> other;
    // Stays -1 until Awake runs and is not passed to Serialize, so it can tell apart no Awake at
    // all (-1), Awake before the fields were read (3) and Awake after them (the value in the
    // JSON).
    int awakeSawCount = -1;
    void Serialize(Archive& ar) override {
        ar("count", count)("label", label)("tint", tint)("hits", hits)("hand", hand)("other", other);
    }
    void Awake() override { awakeSawCount = count; }
};
// Makes "Linker" known as a component type, which the "type" entries in the JSON below depend on.
KORVANE_COMPONENT(Linker);

class TemplateTest : public WorldTest {
protected:
    std::filesystem::path dir;
    void SetUp() override {
        WorldTest::SetUp();
        dir = std::filesystem::temp_directory_path() / ("korvane_tpl_" + std::to_string(::getpid()));
        std::filesystem::create_directories(dir);
        Resources::SetRoot(dir.string());
        Resources::ClearErrors();
    }
    // The root is put back to the real assets before the folder is deleted, and the base fixture
    // is torn down last, the reverse of SetUp.
    void TearDown() override {
        Resources::SetRoot(KORVANE_ASSET_DIR);
        std::filesystem::remove_all(dir);
        WorldTest::TearDown();
    }
    // The name comes without its extension and may contain folders, as "Scenes/Start" does, so the
    // parent folder is made first. The stream is a temporary that closes at the end of the
    // statement, so the file is complete when Write returns.
    void Write(const std::string& name, const std::string& text) {
        std::filesystem::create_directories((dir / name).parent_path());
        std::ofstream(dir / (name + ".json")) << text;
    }
};
}  // namespace

TEST_F(TemplateTest, InstantiateRemapsReferencesIntoTheCopy) {
    // Reference paths start at the root of the template, not at the object holding the component:
    // "." on the Hand means the Fighter. Root and Hand point at each other, so both directions are
    // tested.
    Write("Fighter", R"({"name":"Fighter","components":[{"type":"Linker","label":"root","tint":"#ff000080",
        "hits":[{"damage":5},{"damage":7,"push":1.5}],"hand":"Body/Hand","other":"Body/Hand"}],
        "children":[{"name":"Body","children":[{"name":"Hand","transform":{"position":[1,2]},
        "components":[{"type":"Linker","count":9,"other":"."}]}]}]})");
    GameObject* tpl = Resources::LoadTemplate("Fighter");
    ASSERT_NE(tpl, nullptr);
    GameObject* a = Instantiate(tpl);
    GameObject* b = Instantiate(tpl);
    auto* la = a->GetComponent<Linker>();
    ASSERT_NE(la, nullptr);
    EXPECT_EQ(la->count, 3);
    EXPECT_EQ(la->label, "root");
    // The last two hex digits are the alpha: 0x80 is 128, and 128 / 255 is about 0.502.
    EXPECT_FLOAT_EQ(la->tint.a, 128.f / 255.f);
    ASSERT_EQ(la->hits.size(), 2u);
    EXPECT_EQ(la->hits[1].damage, 7);
    EXPECT_FLOAT_EQ(la->hits[1].push, 1.5f);
    Transform* handA = a->transform()->Find("Body/Hand");
    EXPECT_EQ(la->hand.get(), handA);
    EXPECT_EQ(la->other.get(), handA->GetComponent<Linker>());
    EXPECT_EQ(handA->GetComponent<Linker>()->other.get(), la);
    EXPECT_NE(b->GetComponent<Linker>()->hand.get(), handA) << "each copy points into itself";
    EXPECT_EQ(handA->GetComponent<Linker>()->awakeSawCount, 9) << "fields are set before Awake";
    EXPECT_EQ(handA->localPosition(), Vector3(1, 2, 0));

    // Copying a live copy keeps references to objects outside the copied tree.
    GameObject* c = Instantiate(handA->gameObject());
    // Only the Hand is copied here, so the root's Linker lies outside the copied tree and the
    // reference still leads to the original.
    EXPECT_EQ(c->GetComponent<Linker>()->other.get(), la);
}

TEST_F(TemplateTest, ContentErrorsNameFileAndField) {
    Write("Bad", R"({"name":"Bad","components":[{"type":"Linker","cuont":2}]})");
    Write("BadType", R"({"name":"X","components":[{"type":"Linker","count":"two"}]})");
    Write("NoClass", R"({"name":"X","components":[{"type":"Nope"}]})");
    Write("BadRef", R"({"name":"X","components":[{"type":"Linker","hand":"Missing/Bone"}]})");
    const std::pair<const char*, const char*> cases[] = {
        {"Bad", "unknown field 'cuont'"},
        {"BadType", "count: expected an integer"},
        {"NoClass", "unknown component type 'Nope'"},
        {"BadRef", "no object at 'Missing/Bone'"},
    };
    for (auto [name, msg] : cases) {
        // Clearing in each round makes front() the error of this case and not one left by the case
        // before.
        Resources::ClearErrors();
        EXPECT_EQ(Resources::LoadTemplate(name), nullptr) << name;
        ASSERT_FALSE(Resources::Errors().empty()) << name;
        const std::string& e = Resources::Errors().front();
        EXPECT_NE(e.find(std::string(name) + ".json"), std::string::npos) << e;
        EXPECT_NE(e.find(msg), std::string::npos) << e;
    }
}

TEST_F(TemplateTest, UnsafePathsAreRefused) {
    EXPECT_EQ(Resources::FullPath("../etc/passwd"), "");
    EXPECT_EQ(Resources::FullPath("/etc/passwd"), "");
    // The first ".." only undoes "a"; the second one climbs out of the root.
    EXPECT_EQ(Resources::LoadTemplate("a/../../x"), nullptr);
}

TEST_F(TemplateTest, SceneLoadsAdditivelyAndUnloads) {
    Write("Scenes/Start", R"({"objects":[{"name":"Manager","components":[{"type":"Linker"}]}]})");
    Write("Scenes/Battle", R"({"objects":[{"name":"Arena","children":[{"name":"Floor"}]}]})");
    // The position in this list is the build index: 0 is Start and 1 is Battle.
    SceneManager::SetBuildScenes({"Scenes/Start", "Scenes/Battle"});
    ASSERT_NE(SceneManager::LoadScene(0), nullptr);
    auto op = SceneManager::LoadSceneAsync(1, LoadSceneMode::Additive);
    EXPECT_FALSE(op->isDone);
    // The asynchronous load finishes within a frame step, not inside the call, which is why isDone
    // is checked on both sides of it.
    Step();
    EXPECT_TRUE(op->isDone);
    EXPECT_NE(GameObject::Find("Arena/Floor"), nullptr);
    EXPECT_EQ(SceneManager::GetActiveScene()->buildIndex(), 0) << "additive loads keep the active scene";
    // Counted before the kept-objects scene first exists (making it must not move the list).
    EXPECT_EQ(SceneManager::sceneCount(), 2);
    SceneManager::UnloadSceneAsync(1);
    Step(2);
    EXPECT_EQ(SceneManager::sceneCount(), 1);
    EXPECT_EQ(GameObject::Find("Arena"), nullptr);
    EXPECT_NE(GameObject::Find("Manager"), nullptr);
    // Only the Manager is left, so the unload destroyed Arena together with its child Floor.
    EXPECT_EQ(World::Get().LiveObjectCount(), 1u);
}
