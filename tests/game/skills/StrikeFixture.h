// Skill tests whose fighters have a skeleton body playing the animations the carried strikes
// name, at known lengths, and test templates for what those skills make directly (clones, the
// catch, the rope, a mark) and hand over to (a one-check hard hit). A run records the caster's
// animations in the order they started, the opponent's HP drops and the caster's positions.
#pragma once
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "SkillFixture.h"
#include "engine/anim/SkeletonAnimation.h"
#include "engine/anim/SkeletonJson.h"
#include "engine/assets/Resources.h"
#include "foundation/anim/TSSpineAnimator.h"
#include "skills/SkillMotion.h"

class StrikeTest : public SkillTest {
protected:
    // Animation lengths of the test skeleton.
    static constexpr float kWind = 0.3f, kLead = 0.2f, kStrike = 0.4f, kFinal = 0.3f, kFinish = 0.25f,
                           kVanish = 0.2f, kPain = 0.3f, kPhaseA = 0.3f, kPhaseB = 0.35f, kUlt = 0.6f;
    static constexpr const char* kHit = "TestSkills/strike_hit";  // one hard check 0.02 s after its start
    // A normal check 0.02 s after its start and a hard one at 3 s.
    static constexpr const char* kLasting = "TestSkills/lasting_hit";

    static void SetUpTestSuite() {
        FighterTest::SetUpTestSuite();
        namespace fs = std::filesystem;
        fs::path dir = fs::temp_directory_path() / ("korvane_strike_" + std::to_string(::getpid()));
        fs::create_directories(dir / "TestSkeletons");
        fs::create_directories(dir / "TestBodies");
        fs::create_directories(dir / "TestSkills");
        auto anim = [](const char* name, float d) {
            return std::string("\"") + name + "\": {\"duration\": " + std::to_string(d) + "}";
        };
        std::ofstream(dir / "TestSkeletons/strike.json")
            << R"({"bones": [{"name": "root"}], "slots": [{"name": "body", "bone": "root", "attachment": "q"}],)"
               R"("skins": [{"name": "default", "attachments": {"body": {"q": {"type": "disc", "radius": 1}}}}],)"
               R"("animations": {)"
            << anim("idle", 1) << "," << anim("run", 0.2f) << "," << anim("ult", kUlt) << ","
            << anim("wind", kWind) << "," << anim("lead", kLead) << "," << anim("strike", kStrike) << ","
            << anim("final", kFinal) << "," << anim("finish", kFinish) << "," << anim("teleport_in", kVanish)
            << "," << anim("skill_ultimate_pain_phase_01", kPain) << "," << anim("phase_a", kPhaseA) << ","
            << anim("phase_b", kPhaseB) << "}}";
        std::ofstream(dir / "TestBodies/strike.json")
            << R"({"name": "BodyS", "components": [{"type": "SkeletonAnimation", "skeletonDataAsset": "TestSkeletons/strike",)"
               R"("animationName": "idle", "loop": true}]})";
        std::ofstream(dir / "TestSkills/strike_hit.json")
            << R"({"name": "StrikeHit", "layer": "SKILL", "components": [{"type": "BoxCollider2D", "size": [2, 3]},)"
               R"({"type": "DelayMultiHitSkill", "HitCheckTime": [0.02]}]})";
        std::ofstream(dir / "TestSkills/lasting_hit.json")
            << R"({"name": "LastingHit", "layer": "SKILL", "components": [{"type": "BoxCollider2D", "size": [2, 3]},)"
               R"({"type": "DelayMultiHitSkill", "HitCheckTime": [0.02, 3]}]})";
        // A clone (made directly, so its sizes are world units x its set scale of 20).
        std::ofstream(dir / "TestSkills/clone.json")
            << R"({"name": "Clone", "layer": "SKILL", "components": [{"type": "BoxCollider2D", "size": [2.5, 2.5]},)"
               R"({"type": "SkeletonAnimation", "skeletonDataAsset": "TestSkeletons/strike", "animationName": "strike"},)"
               R"({"type": "SkillCloneShadow", "explosionHitHard": {"prefab": "TestSkills/strike_hit", "offset": [0, 0, 0]},)"
               R"("minusSec": 0.15, "eventHit": true}]})";
        std::ofstream(dir / "TestSkills/clone_idle.json")
            << R"({"name": "Clone", "layer": "SKILL", "components": [{"type": "BoxCollider2D", "size": [1.5, 2.5]},)"
               R"({"type": "SkeletonAnimation", "skeletonDataAsset": "TestSkeletons/strike", "animationName": "finish"},)"
               R"({"type": "SkillCloneShadow", "minusSec": 0.1}]})";
        // The illusion (through the spawner: x20): its own 0.4 s animation and a box 60 wide ahead.
        std::ofstream(dir / "TestSkills/illusion.json")
            << R"({"name": "Illusion", "layer": "SKILL", "components": [{"type": "BoxCollider2D", "size": [3, 2], "offset": [1.5, 0]},)"
               R"({"type": "SkeletonAnimation", "skeletonDataAsset": "TestSkeletons/strike", "animationName": "strike"},)"
               R"({"type": "SkillIllusion", "cloneShadow": ["TestSkills/clone", "TestSkills/clone", "TestSkills/clone",)"
               R"("TestSkills/clone"], "distanceSpawnShadow": 25, "minusSec": 0.1, "plusSec": 0.05}]})";
        std::ofstream(dir / "TestSkills/catch.json")
            << R"({"name": "Catch", "layer": "SKILL", "components": [{"type": "BoxCollider2D", "size": [0.5, 0.5]},)"
               R"({"type": "BindCatchSkill", "moveSpeed": 300, "amplitude": 1, "duration": 0.2}]})";
        std::ofstream(dir / "TestSkills/rope.json")
            << R"({"name": "Rope", "layer": "SKILL", "components": [{"type": "BindRope", "moveSpeedForward": 200,)"
               R"("moveSpeedReturn": 150}]})";
        std::ofstream(dir / "TestSkills/mark.json")
            << R"({"name": "Mark", "transform": {"position": [0, 20, 0]}})";
        std::string old = eng::Resources::root();
        eng::Resources::SetRoot(dir.string());
        ASSERT_TRUE(eng::anim::LoadSkeletonData("TestSkeletons/strike"));
        for (const char* t :
             {"TestBodies/strike", kHit, kLasting, "TestSkills/clone", "TestSkills/clone_idle",
              "TestSkills/illusion", "TestSkills/catch", "TestSkills/rope", "TestSkills/mark"})
            ASSERT_TRUE(eng::Resources::LoadTemplate(t)) << t;
        eng::Resources::SetRoot(old);
        fs::remove_all(dir);
    }

    const char* BodyName() const override { return "TestBodies/strike"; }

    void SetUp() override {
        SkillTest::SetUp();
        player->PlayAnimation("ult", false, false);  // what the ultimate state would be playing
    }
    // A fresh world and pair of fighters for the next case of a table.
    void Fresh() {
        playerSide.fighters.clear();
        npcSide.fighters.clear();
        shakes.shakeLog.clear();
        shakes.halfWidth = 150;
        SetUp();
    }

    // A controller built in code at the caster's hands (no collider), inactive until `setup` ran.
    template <class T>
    static T* MakeController(BaseCharacter* caster,
                             const std::type_identity_t<std::function<void(T&)>>& setup = {}) {
        eng::GameObject* g = eng::GameObject::Create("Controller");
        g->SetActive(false);
        g->SetLayer(eng::LayerMask::NameToLayer("SKILL"));
        g->transform()->SetPosition(caster->CalculatorSpawnPosition({12, 16, 0}));
        skills::PointRightAxis(g->transform(), caster->GetAtkDirection());
        T* t = g->AddComponent<T>();
        if (setup) setup(*t);
        g->SetActive(true);
        return t;
    }

    static std::string Playing(BaseCharacter* f) {
        eng::SkeletonAnimation* sk = skills::CasterSkeleton(f);
        return sk ? sk->currentAnimationName() : "";
    }
    static float X(BaseCharacter* f) { return f->transform()->position().x; }
    // Both fighters turned towards each other (their bodies and their facing flags).
    void Face() {
        for (BaseCharacter* f : {player, npc}) {
            f->ForceFacingEnemy();
            f->isFacingRight = X(f->Opponent()) > X(f);
        }
    }
    // The caster's ultimate has had its message.
    bool Ended() { return !Ultimate(player).messages.empty(); }

    struct Timeline {
        std::vector<std::string> anims;  // the caster's animations, in the order they started
        std::vector<Drop> drops;         // the opponent's HP drops
    };
    // Steps up to `frames` frames (or until `until` holds), recording the caster's animations
    // and the opponent's HP drops.
    Timeline Record(BaseCharacter* caster, BaseCharacter* target, int frames,
                    const std::function<bool()>& until = {}) {
        Timeline t;
        t.anims.push_back(Playing(caster));
        for (int i = 0; i < frames && !(until && until()); ++i) {
            int before = target->HP();
            Step();
            if (target->HP() != before) t.drops.push_back({before - target->HP(), eng::Time::time()});
            std::string now = Playing(caster);
            if (now != t.anims.back()) t.anims.push_back(now);
        }
        return t;
    }
};
