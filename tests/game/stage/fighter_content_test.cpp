// Content the fighter and the battle rely on: every body build has every animation the states
// and skills play, strike events exactly where the states open the attack box, every power level
// of the roster has its skin and body, no KO pose reaches below the floor, every stage of the map
// table loads with sane lines, and the stock effects and fighter sounds load.
#include <gtest/gtest.h>

#include <map>
#include <set>

#include "battle/effects/FighterEffectSpam.h"
#include "battle/stage/MapInfo.h"
#include "engine/anim/AnimationState.h"
#include "engine/anim/BoneFollower.h"
#include "engine/anim/SkeletonAnimation.h"
#include "engine/anim/SkeletonDraw.h"
#include "engine/anim/SkeletonJson.h"
#include "engine/assets/Resources.h"
#include "engine/audio/AudioClip.h"
#include "engine/core/GameObject.h"
#include "engine/core/Layers.h"
#include "engine/render/SpriteRecipe.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/render/Texture.h"
#include "support/WorldFixture.h"

using namespace eng;

namespace {
std::vector<std::string> Split(const std::string& s) {
    std::vector<std::string> out;
    size_t a = 0;
    while (a <= s.size()) {
        size_t b = s.find(',', a);
        if (b == std::string::npos) b = s.size();
        if (b > a) out.push_back(s.substr(a, b - a));
        a = b + 1;
    }
    return out;
}

// What a slot draws, in skeleton space: a sprite by its opaque pixels (not its canvas box), a
// limb or disc by its outline.
std::vector<Vector2> DrawnPoints(const anim::Skeleton& sk, int slot) {
    std::vector<Vector2> quad = anim::SlotOutline(sk, slot);
    const anim::AttachmentData* a = sk.slots()[slot].attachment;
    if (!a || a->type != anim::AttachmentType::Region || quad.size() != 4) return quad;
    static std::map<std::string, Image> images;
    auto it = images.find(a->sprite);
    if (it == images.end()) {
        auto recipe = Resources::LoadJson(a->sprite + ".sprite");
        std::string error;
        it = images.emplace(a->sprite, recipe ? RasterizeRecipe(*recipe, error) : Image{}).first;
    }
    const Image& img = it->second;
    std::vector<Vector2> out;
    for (int y = 0; y < img.height; y += 2)
        for (int x = 0; x < img.width; x += 2) {
            if (img.pixels[static_cast<size_t>(y * img.width + x)].a < 128) continue;
            float u = (x + 0.5f) / img.width,
                  v = 1 - (y + 0.5f) / img.height;  // quad corners from bottom-left
            out.push_back(quad[0] + (quad[1] - quad[0]) * u + (quad[3] - quad[0]) * v);
        }
    return out;
}

// One skeleton file per body build.
const char* const kBuilds[] = {"Skeletons/fighter", "Skeletons/fighter_heavy", "Skeletons/fighter_slim",
                               "Skeletons/fighter_tall"};

std::vector<std::string> LevelNames() {
    std::vector<std::string> out;
    auto t = Resources::LoadJson("DataTable/ConfigFighter");
    if (!t) return out;
    for (auto& r : (*t)["records"])
        for (auto& n : Split(r["level_data"].get<std::string>())) out.push_back(n);
    return out;
}

class FighterContent : public WorldTest {
protected:
    void SetUp() override {
        WorldTest::SetUp();
        Resources::ClearErrors();
        auto j = Resources::LoadJson("Settings/Layers");
        ASSERT_TRUE(j);
        for (auto it = j->begin(); it != j->end(); ++it)
            LayerMask::SetLayerName(std::stoi(it.key()), it.value().get<std::string>());
    }
};
}  // namespace

TEST_F(FighterContent, EveryBuildHasEveryAnimationTheFighterPlays) {
    for (const char* build : kBuilds) {
        SCOPED_TRACE(build);
        auto d = anim::LoadSkeletonData(build);
        ASSERT_TRUE(d);
        // name, loops in play (a looping one must not be relied on to end), strike events it carries
        struct Need {
            const char* name;
            int strikes;
        };
        const Need needs[] = {
            {"idle", 0},
            {"run", 0},
            {"run_back", 0},
            {"jump", 0},
            {"guard", 0},
            {"counter_prepare", 0},
            {"counter", 1},
            {"charge", 0},
            {"basic_attack_01", 1},
            {"basic_attack_02", 1},
            {"basic_attack_03", 1},
            {"basic_attack_04", 1},
            {"basic_attack_05", 0},
            {"dash_forward", 0},
            {"basic_attack_throw_01", 0},
            {"hit_01", 0},
            {"hit_02", 0},
            {"hit_03", 0},
            {"stun", 0},
            {"die", 0},
            {"teleport_in", 0},
            {"teleport_out", 0},
            {"skill_ultimate_pain_phase_01", 0},
            {"ultimate_skill_start", 0},
        };
        for (const Need& n : needs) {
            const anim::AnimationData* a = d->FindAnimation(n.name);
            ASSERT_TRUE(a) << n.name;
            EXPECT_GT(a->duration, 0) << n.name;
            EXPECT_EQ(static_cast<int>(a->events.size()), n.strikes) << n.name;
            for (const auto& e : a->events) {
                // The strike lands after the lunge starts and well before the move ends.
                EXPECT_GT(e.time, 0) << n.name;
                EXPECT_LT(e.time, a->duration * 0.6f) << n.name;
                EXPECT_EQ(d->events[e.event].name, "hit") << n.name;
            }
        }
        // No other animation opens the attack box: every event of the body does.
        std::set<std::string> striking;
        for (const Need& n : needs)
            if (n.strikes) striking.insert(n.name);
        for (const auto& a : d->animations)
            if (!striking.count(a.name)) {
                EXPECT_TRUE(a.events.empty()) << a.name;
            }
        // The jump-out and jump-in states wait 0.25 s and 0.18 s for these.
        EXPECT_NEAR(d->FindAnimation("teleport_in")->duration, 0.25f, 1e-4);
        EXPECT_NEAR(d->FindAnimation("teleport_out")->duration, 0.18f, 1e-4);
    }
}

TEST_F(FighterContent, EveryPowerLevelHasItsSkinAndBody) {
    std::vector<std::string> levels = LevelNames();
    ASSERT_GE(levels.size(), 16u);
    std::set<std::string> buildsUsed;
    for (const std::string& lvl : levels) {
        GameObject* tpl = Resources::LoadTemplate("Bodies/" + lvl);
        ASSERT_TRUE(tpl) << lvl;
        auto* sa = tpl->GetComponent<SkeletonAnimation>();
        ASSERT_TRUE(sa) << lvl;
        auto d = anim::LoadSkeletonData(sa->skeletonDataAsset);
        ASSERT_TRUE(d) << lvl << " " << sa->skeletonDataAsset;
        buildsUsed.insert(sa->skeletonDataAsset);
        EXPECT_TRUE(d->FindSkin(lvl)) << lvl;
        EXPECT_EQ(sa->initialSkinName, lvl);
        int hitPoints = 0, shadows = 0;
        for (Transform* c : tpl->transform()->children()) {
            auto* f = c->gameObject()->GetComponent<BoneFollower>();
            if (!f) continue;
            EXPECT_GE(d->FindBone(f->boneName), 0) << lvl << " " << f->boneName;
            hitPoints += c->gameObject()->name() == "GameHitPoint";
            shadows += c->gameObject()->name() == "SHADOW";
        }
        EXPECT_GE(hitPoints, 4) << lvl;
        EXPECT_EQ(shadows, 1) << lvl;
    }
    // Builds vary through the roster: more than one body shape is in play.
    EXPECT_GE(buildsUsed.size(), 3u);
    auto d = anim::LoadSkeletonData("Skeletons/fighter");
    ASSERT_TRUE(d);
    // The dressing list every level hands to SetupAttachments names real slots and attachments.
    auto dressing = Resources::LoadJson("Bodies/attachments");
    ASSERT_TRUE(dressing);
    for (auto& e : (*dressing)["attachmentConfigs"]) {
        std::vector<std::string> parts;
        std::string s = e.get<std::string>();
        for (size_t a = 0, b; (b = s.find('/', a)) != std::string::npos || a < s.size(); a = b + 1) {
            if (b == std::string::npos) b = s.size();
            parts.push_back(s.substr(a, b - a));
        }
        ASSERT_EQ(parts.size(), 3u) << s;
        EXPECT_GE(d->FindSlot(parts[1]), 0) << s;
    }
    EXPECT_TRUE(Resources::Errors().empty()) << Resources::Errors().front();
}

// A KO'd fighter lies on the floor: from the moment the body lands, nothing any skin draws (hair,
// headgear, hands, weapon) is below the floor line, and the body does rest on it.
TEST_F(FighterContent, NoKoPoseReachesBelowTheFloor) {
    for (const std::string& lvl : LevelNames()) {
        GameObject* tpl = Resources::LoadTemplate("Bodies/" + lvl);
        ASSERT_TRUE(tpl) << lvl;
        auto d = anim::LoadSkeletonData(tpl->GetComponent<SkeletonAnimation>()->skeletonDataAsset);
        ASSERT_TRUE(d) << lvl;
        const anim::AnimationData* die = d->FindAnimation("die");
        ASSERT_TRUE(die);
        for (float t : {0.38f, 0.46f, 0.7f, die->duration}) {
            anim::Skeleton sk(d);
            ASSERT_TRUE(sk.SetSkin(lvl));
            anim::ApplyAnimation(*die, sk, t);
            sk.UpdateWorldTransform();
            float low = 1e9f;
            for (int i = 0; i < static_cast<int>(sk.slots().size()); ++i) {
                if (!sk.slots()[i].attachment || sk.slots()[i].color.a <= 0) continue;
                if (sk.slots()[i].attachment->color.a <= 0) continue;
                for (Vector2 p : DrawnPoints(sk, i)) low = std::min(low, p.y);
            }
            EXPECT_GE(low, -0.005f) << lvl << " at " << t << " s";
            if (t == die->duration) {
                EXPECT_LE(low, 0.1f) << lvl << " rests above the floor";
            }
        }
    }
}

TEST_F(FighterContent, EveryStageOfTheMapTableLoads) {
    auto t = Resources::LoadJson("DataTable/ConfigBattleMap");
    ASSERT_TRUE(t);
    ASSERT_GE((*t)["records"].size(), 4u);
    for (auto& r : (*t)["records"]) {
        std::string path = "Map/" + r["prefab"].get<std::string>();
        GameObject* tpl = Resources::LoadTemplate(path);
        ASSERT_TRUE(tpl) << path;
        auto* m = tpl->GetComponent<MapInfo>();
        ASSERT_TRUE(m) << path;
        EXPECT_LT(m->left, 0) << path;
        EXPECT_GT(m->right, 0) << path;
        EXPECT_LT(m->ground, 0) << path;
        EXPECT_GT(m->sky, 70) << path;  // room for the widest zoom above the floor
        EXPECT_TRUE(m->p1SpawmPoint && m->p2SpawmPoint && m->MapGround) << path;
        EXPECT_TRUE(tpl->CompareTag("MAP")) << path;
        // Scrolling and tiled pictures are opaque: their tiles meet edge to edge, and where two
        // tiles share a pixel column a translucent picture would show a bright seam.
        for (auto* sr : tpl->GetComponentsInChildren<SpriteRenderer>(true)) {
            if (!sr->material().tiles() || !sr->sprite || !sr->sprite->texture) continue;
            const Image& img = sr->sprite->texture->image();
            const Rect& rc = sr->sprite->rect;
            int clear = 0;
            for (int y = int(rc.y); y < int(rc.y + rc.height); ++y)
                for (int x = int(rc.x); x < int(rc.x + rc.width); ++x)
                    clear += img.pixels[static_cast<size_t>(y * img.width + x)].a < 255;
            EXPECT_EQ(clear, 0) << path << " " << sr->gameObject()->name() << ": translucent tiled picture";
            EXPECT_GE(sr->color.a, 1.f) << path << " " << sr->gameObject()->name();
        }
        // The stage is created and its start builds the colliders.
        GameObject* g = Instantiate(tpl);
        Step();
        auto* live = g->GetComponent<MapInfo>();
        ASSERT_TRUE(live->botCollider()) << path;
        // The ground picture reaches at least the 60 units the camera may show below the floor.
        EXPECT_LE(live->MapBound().min().y, m->ground - 60) << path;
        Destroy(g);
        Step();
    }
    EXPECT_TRUE(Resources::Errors().empty()) << Resources::Errors().front();
}

TEST_F(FighterContent, StockEffectsAndFighterSoundsLoad) {
    for (const char* e : {"hit_spark_small", "hit_spark_big", "block_spark", "dust_jump", "dust_run", "smoke",
                          "ground_smash", "wall_hit", "dash_forward", "dash_back", "super_aura"})
        EXPECT_TRUE(Resources::LoadTemplate(std::string("Effects/") + e)) << e;
    for (const char* s : {"TELEPORT",
                          "KI_CHARGE_START",
                          "KI_CHARGE_LOOP",
                          "JUMP",
                          "ATK_1",
                          "ATK_2",
                          "ATK_3",
                          "HIT_1",
                          "HIT_2",
                          "HIT_3",
                          "HIT_4",
                          "HIT_5",
                          "NORMAL_SKILL",
                          "FINAL_SKILL_CHARGE",
                          "FINAL_SKILL_LAUNCH",
                          "TRANSFORM",
                          "COUNTER",
                          "GROUND_SMASH",
                          "DASH",
                          "HIT_START_SKILL",
                          "HIT_SKILL",
                          "HIT_SKILL_FINAL"})
        EXPECT_TRUE(Resources::Load<AudioClip>(std::string("Sounds/Fighter/") + s)) << s;
    EXPECT_TRUE(Resources::Errors().empty()) << Resources::Errors().front();
}
