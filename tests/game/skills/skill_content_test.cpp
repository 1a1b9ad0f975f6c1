// Skill content: every template under Skills/ loads cleanly, sits on the skill layer with the
// tag its kind needs, every skill reference of the power levels names a loadable template, and
// the bodies and skill skeletons hold the animations the skills play.
#include <gtest/gtest.h>

#include <filesystem>
#include <map>
#include <set>
#include <string>
#include <vector>

#include "../../support/WorldFixture.h"
#include "battle/data/CharacterInfo.h"
#include "engine/anim/SkeletonJson.h"
#include "engine/assets/Resources.h"
#include "engine/core/GameObject.h"
#include "engine/core/Layers.h"
#include "foundation/data/ContentLoader.h"
#include "skills/BaseSkill.h"
#include "skills/beam/KiWave.h"
#include "skills/beam/KiWaveNew.h"
#include "skills/kiblast/KiBlast.h"
#include "skills/kiblast/UltimateKiBlast.h"

// Checks the shipped content files, with no battle running. One test walks the skill templates on
// disk and checks their layers and tags, another loads each power level and the skill templates it
// names, and the third follows the references from a level through its skill templates to find the
// animations they play. That third test gathers names from the raw JSON with Collect, guided by a
// table of component fields, and then looks them up in the skeleton data. New files in these
// folders are picked up by themselves, but a new component that animates the caster needs an entry
// in the table.
class SkillContentTest : public WorldTest {};

TEST_F(SkillContentTest, TemplatesLoadOnTheSkillLayerWithTheirTags) {
    namespace fs = std::filesystem;
    fs::path root = fs::path(eng::Resources::root()) / "Skills";
    int count = 0;
    // The error list is shared, so it is emptied first; what it holds at the end then comes from
    // this walk.
    eng::Resources::ClearErrors();
    for (auto& e : fs::recursive_directory_iterator(root)) {
        if (e.path().extension() != ".json") continue;
        // Turns a file path into the name templates are loaded by: relative to the resource root,
        // without extension and with forward slashes. The file kai.json in Skills/KiWaveNew
        // becomes Skills/KiWaveNew/kai.
        std::string rel = fs::relative(e.path(), eng::Resources::root()).replace_extension().generic_string();
        SCOPED_TRACE(rel);
        eng::GameObject* t = eng::Resources::LoadTemplate(rel);
        ASSERT_NE(t, nullptr);
        ++count;
        if (!t->GetComponent<BaseSkill>()) continue;  // a plain effect (muzzle flash)
        EXPECT_EQ(eng::LayerMask::LayerToName(t->layer()), "SKILL");
        bool blast = t->GetComponent<KiBlast>() || t->GetComponent<UltimateKiBlast>();
        bool beam = t->GetComponent<KiWave>() || t->GetComponent<KiWaveNew>();
        // Comparing for equality checks both directions: a blast must carry the tag, and a skill
        // of another kind must not.
        EXPECT_EQ(t->CompareTag(kKiBlastTag), blast);
        EXPECT_EQ(t->CompareTag(kKiBeamTag), beam);
        if (beam)
            for (const char* piece : {"Start", "Mid", "End"}) {
                // The three pieces are looked up by name, so renaming one in a template fails
                // here, and each must lie on a different layer from the beam's root.
                eng::Transform* p = t->transform()->Find(piece);
                ASSERT_NE(p, nullptr) << piece;
                EXPECT_EQ(eng::LayerMask::LayerToName(p->gameObject()->layer()), "Ignore Raycast") << piece;
            }
    }
    // Guards against a wrong root or an almost empty folder, where the loop would check next to
    // nothing and still pass.
    EXPECT_GT(count, 16);
    // The message is built only when the check fails, so front() is not called on an empty list.
    EXPECT_TRUE(eng::Resources::Errors().empty()) << eng::Resources::Errors().front();
}

TEST_F(SkillContentTest, PowerLevelsReferenceLoadableSkillTemplates) {
    namespace fs = std::filesystem;
    for (auto& e : fs::directory_iterator(fs::path(eng::Resources::root()) / "CharacterInfo")) {
        std::string name = e.path().stem().string();
        SCOPED_TRACE(name);
        auto lv = CharacterInfo::Load(name);
        // Ends the test at the first level that does not load, since the lines below dereference
        // it.
        ASSERT_TRUE(lv);
        // Names outside Skills/, the empty one included, are passed over, because a move may have
        // no projectile or one of another kind.
        auto check = [&](const std::string& prefab) {
            if (prefab.rfind("Skills/", 0) == 0) {
                EXPECT_NE(eng::Resources::LoadTemplate(prefab), nullptr) << prefab;
            }
        };
        check(lv->normalMoveData.projectile.prefab);
        // The check above lets an empty name pass, so the normal move needs this test of its own.
        EXPECT_FALSE(lv->normalMoveData.projectile.prefab.empty()) << "every fighter throws ki";
        for (auto& p : lv->ultimateMoveData.projectiles) check(p.prefab);
        for (auto& p : lv->superMoveData.Projectiles) check(p.prefab);
        for (auto& p : lv->counterStateData.projectile) check(p.prefab);
    }
}

namespace {

// The caster's animations a skill component names, by component type and field.
const std::map<std::string, std::vector<std::string>>& CasterAnimationFields() {
    // A component type missing from this table adds no names, and its animations then go unchecked
    // without any failure. The animations inside TeleportPhases are nested one level deeper, so
    // Collect reads them separately.
    static const std::map<std::string, std::vector<std::string>> fields = {
        {"RunAndHitSkillControl", {"PrepareAnim", "DashAnim", "SkillAnim"}},
        {"RunAndTeleportSkillControl", {"PrepareAnim", "DashAnim", "SkillAnim", "SkillAnimFinal"}},
        {"CatchAndHitSkillControl", {"PrepareAnim", "DashAnim", "SkillAnim"}},
        {"DashAndHitSkillControl", {"PrepareAnim", "DashAnim", "SkillAnim"}},
        {"SkillTeleportAndHit", {"animPhase01", "animPhase02"}},
        {"SkillTeleportAndHitS3", {"animPhase01", "animPhase02", "animPhase03"}},
        {"SkillDashAndHit", {"animPhase01", "animPhase02", "animPhase03"}},
        {"SkillPull", {"animFinish"}},
        {"SkillTeleportAndFireBullet", {"AnimPhase01", "AnimPhase02"}},
        {"TeleportSkillControl", {"PrepareAnim"}},
        {"SkillCircleExpand", {"animSkill"}},
    };
    return fields;
}

// Gathers the names of one level over all its templates. The two groups are kept apart because
// they are looked up in different skeletons: the level's body, or the object's own asset.
struct Named {
    std::set<std::string> caster;                                  // played on the caster's body
    std::vector<std::pair<std::string, std::string>> ownSkeleton;  // (skeleton, animation) of objects
};

// Walks one JSON tree recursively, adding to out and to templates without clearing them, so one
// level can call it for many files. A string value starting with Skills/ counts as a reference
// wherever it stands, whatever its key. casterList tells whether an object further up, or this
// one, has an immune controller.
void Collect(const record::Json& j, bool casterList, Named& out, std::vector<std::string>& templates) {
    if (j.is_object()) {
        if (auto c = j.find("components"); c != j.end() && c->is_array()) {
            bool immune = false;
            // Settled before the children are walked, since the play list may stand anywhere among
            // the components, even ahead of the controller.
            for (auto& comp : *c) immune |= comp.value("type", "") == "ImmuteSkillControl";
            for (auto& comp : *c) {
                std::string type = comp.value("type", "");
                if (auto f = CasterAnimationFields().find(type); f != CasterAnimationFields().end())
                    for (const std::string& field : f->second)
                        if (std::string name = comp.value(field, ""); !name.empty()) out.caster.insert(name);
                if (type == "TeleportSkillControl")
                    for (auto& phase : comp.value("TeleportPhases", record::Json::array()))
                        out.caster.insert(phase.value("SkillAnimation", ""));
                if (type == "SkeletonAnimation" && comp.contains("animationName"))
                    out.ownSkeleton.emplace_back(comp.value("skeletonDataAsset", ""),
                                                 comp.value("animationName", ""));
            }
            // Passed down by value, so it reaches everything below this object but not its
            // siblings.
            casterList = casterList || immune;
        }
        // A play list under an immune controller drives the caster.
        for (auto& [key, value] : j.items()) {
            // A play list with no immune controller at or above it is skipped, as its names are
            // not taken to be the caster's.
            if (key == "AnimFlowData" && casterList)
                for (auto& step : value)
                    if (std::string name = step.value("name", ""); !name.empty()) out.caster.insert(name);
            Collect(value, casterList, out, templates);
        }
    } else if (j.is_array()) {
        for (auto& v : j) Collect(v, casterList, out, templates);
    } else if (j.is_string()) {
        const std::string& s = j.get_ref<const std::string&>();
        // Repeats are left in, because the caller drops paths it has already seen.
        if (s.rfind("Skills/", 0) == 0) templates.push_back(s);
    }
}

}  // namespace

// Every animation a level's skills play on the caster is in that level's body, and every skill
// object's own skeleton has the animation it starts with (a missing one would leave a phase
// without an end time or a clone with no strike).
TEST_F(SkillContentTest, BodiesHoldEveryAnimationTheirSkillsPlay) {
    namespace fs = std::filesystem;
    for (auto& e : fs::directory_iterator(fs::path(eng::Resources::root()) / "CharacterInfo")) {
        std::string level = e.path().stem().string();
        SCOPED_TRACE(level);
        auto lv = CharacterInfo::Load(level);
        ASSERT_TRUE(lv);
        std::string error;
        auto body = content::LoadJson(lv->animatorController, error);
        ASSERT_TRUE(body) << error;
        std::string skeleton;
        // The body's skeleton is named by its SkeletonAnimation component; with more than one, the
        // last would be used.
        for (auto& c : (*body)["components"])
            if (c.value("type", "") == "SkeletonAnimation") skeleton = c.value("skeletonDataAsset", "");
        auto data = eng::anim::LoadSkeletonData(skeleton);
        ASSERT_TRUE(data) << skeleton;
        Named named;
        // The ultimate's own animation is named by the level and not by a template, so it is added
        // by hand.
        named.caster.insert(lv->ultimateMoveData.SkillAnimation);
        std::vector<std::string> todo;
        for (auto& p : lv->ultimateMoveData.projectiles) todo.push_back(p.prefab);
        for (auto& p : lv->superMoveData.Projectiles) todo.push_back(p.prefab);
        for (auto& p : lv->counterStateData.projectile) todo.push_back(p.prefab);
        std::set<std::string> seen;
        // Works through the references until none are left: a template found by Collect joins the
        // list and is read in turn, so a skill spawned by another skill is covered too.
        while (!todo.empty()) {
            std::string path = todo.back();
            todo.pop_back();
            // insert() reports false for a path already seen. This saves repeated work and also
            // ends the loop when two templates name each other.
            if (path.rfind("Skills/", 0) != 0 || !seen.insert(path).second) continue;
            auto j = content::LoadJson(path, error);
            ASSERT_TRUE(j) << error;
            Collect(*j, false, named, todo);
        }
        // EXPECT and not ASSERT, so one run lists all the missing animations of a level.
        for (const std::string& anim : named.caster) EXPECT_TRUE(data->FindAnimation(anim)) << anim;
        for (auto& [asset, anim] : named.ownSkeleton) {
            auto own = eng::anim::LoadSkeletonData(asset);
            ASSERT_TRUE(own) << asset;
            EXPECT_TRUE(own->FindAnimation(anim)) << asset << " " << anim;
        }
    }
}
