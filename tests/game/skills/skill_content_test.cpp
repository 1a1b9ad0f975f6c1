// Skill content: every template under Skills/ loads cleanly, sits on the skill layer with the
// tag its kind needs, and every skill reference of the power levels names a loadable template.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "../../support/WorldFixture.h"
#include "battle/data/CharacterInfo.h"
#include "engine/assets/Resources.h"
#include "engine/core/GameObject.h"
#include "engine/core/Layers.h"
#include "skills/BaseSkill.h"
#include "skills/beam/KiWave.h"
#include "skills/beam/KiWaveNew.h"
#include "skills/kiblast/KiBlast.h"
#include "skills/kiblast/UltimateKiBlast.h"

class SkillContentTest : public WorldTest {};

TEST_F(SkillContentTest, TemplatesLoadOnTheSkillLayerWithTheirTags) {
    namespace fs = std::filesystem;
    fs::path root = fs::path(eng::Resources::root()) / "Skills";
    int count = 0;
    eng::Resources::ClearErrors();
    for (auto& e : fs::recursive_directory_iterator(root)) {
        if (e.path().extension() != ".json") continue;
        std::string rel = fs::relative(e.path(), eng::Resources::root()).replace_extension().generic_string();
        SCOPED_TRACE(rel);
        eng::GameObject* t = eng::Resources::LoadTemplate(rel);
        ASSERT_NE(t, nullptr);
        ++count;
        if (!t->GetComponent<BaseSkill>()) continue;  // a plain effect (muzzle flash)
        EXPECT_EQ(eng::LayerMask::LayerToName(t->layer()), "SKILL");
        bool blast = t->GetComponent<KiBlast>() || t->GetComponent<UltimateKiBlast>();
        bool beam = t->GetComponent<KiWave>() || t->GetComponent<KiWaveNew>();
        EXPECT_EQ(t->CompareTag(kKiBlastTag), blast);
        EXPECT_EQ(t->CompareTag(kKiBeamTag), beam);
        if (beam)
            for (const char* piece : {"Start", "Mid", "End"}) {
                eng::Transform* p = t->transform()->Find(piece);
                ASSERT_NE(p, nullptr) << piece;
                EXPECT_EQ(eng::LayerMask::LayerToName(p->gameObject()->layer()), "Ignore Raycast") << piece;
            }
    }
    EXPECT_GT(count, 16);
    EXPECT_TRUE(eng::Resources::Errors().empty()) << eng::Resources::Errors().front();
}

TEST_F(SkillContentTest, PowerLevelsReferenceLoadableSkillTemplates) {
    namespace fs = std::filesystem;
    for (auto& e : fs::directory_iterator(fs::path(eng::Resources::root()) / "CharacterInfo")) {
        std::string name = e.path().stem().string();
        SCOPED_TRACE(name);
        auto lv = CharacterInfo::Load(name);
        ASSERT_TRUE(lv);
        auto check = [&](const std::string& prefab) {
            if (prefab.rfind("Skills/", 0) == 0) {
                EXPECT_NE(eng::Resources::LoadTemplate(prefab), nullptr) << prefab;
            }
        };
        check(lv->normalMoveData.projectile.prefab);
        EXPECT_FALSE(lv->normalMoveData.projectile.prefab.empty()) << "every fighter throws ki";
        for (auto& p : lv->ultimateMoveData.projectiles) check(p.prefab);
        for (auto& p : lv->superMoveData.Projectiles) check(p.prefab);
        for (auto& p : lv->counterStateData.projectile) check(p.prefab);
    }
}
