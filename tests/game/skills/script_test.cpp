// Scripted sequencers: the teleport phases (placement, vanishes of each kind, the hit on the way
// through, the damage objects at their times, the faster animations and the mark fixed once),
// the thunder path in world offsets with its drops beside the opponent, the immune caster's
// delayed starts turning with it; and, for every skill that makes the caster unhittable or
// faster, the caster as it was again at each way out (the end, a KO mid-skill).
#include <gtest/gtest.h>

#include "StrikeFixture.h"
#include "engine/physics/BoxCollider2D.h"
#include "foundation/anim/TSSpineAutoAnim.h"
#include "skills/area/DelayMultiHitSkill.h"
#include "skills/dash/CatchAndHitSkillControl.h"
#include "skills/dash/RunAndHitSkillControl.h"
#include "skills/phase/SkillDashAndHit.h"
#include "skills/phase/SkillPull.h"
#include "skills/phase/SkillTeleportAndFireBullet.h"
#include "skills/phase/SkillTeleportAndHit.h"
#include "skills/phase/SkillTeleportAndHitS3.h"
#include "skills/script/ImmuteSkillControl.h"
#include "skills/script/TeleportSkillControl.h"
#include "skills/script/ThunderSkillControl.h"

// Checks scripted skills that move the caster, make it unhittable or change its animation speed. A
// test enters the ultimate state, builds a skill with MakeController, MakeSkill or by hand, starts
// it and steps the world at 64 frames a second, comparing positions, animations and damage with
// the configured times. The caster's collider and skeleton time scale are the shared state a skill
// borrows, so most tests end by destroying the controller and reading them again. The last test
// repeats that check over a table of skills, once to the end and once with a KO.
class ScriptTest : public StrikeTest {
protected:
    // Reads the speed from the caster's skeleton itself, the value the skills change, so 1 means
    // that nothing is left of a skill's speed-up.
    static float TimeScale(BaseCharacter* f) { return skills::CasterSkeleton(f)->timeScale; }
    // Only x of the target place varies here; y and z stay 0. The place is relative to the
    // opponent and to the side the caster comes from, so two phases that both say 20 end on
    // opposite sides: first npcX + 20, then npcX - 20.
    static TeleportSkillPhase Phase(const char* anim, float x, bool vanish, bool hitOnTheWay = false,
                                    Projectile damage = {}) {
        TeleportSkillPhase p;
        p.SkillAnimation = anim;
        p.TargetPosition = {x, 0, 0};
        p.NeedTeleportIn = vanish;
        p.HitWhenTeleport = hitOnTheWay;
        p.DamageObject = damage;
        return p;
    }
};

TEST_F(ScriptTest, TeleportPhasesPlaceTheCasterPlayTheirAnimationsAndHitOnTheWay) {
    struct Case {
        const char* name;
        bool pain, gale, bulletHit;
        std::vector<std::string> anims;
        float speed;  // the caster's animation speed during the skill
    };
    // Each row changes one flag against the plain one. Pain and gale step swap only the middle
    // animation, the vanish, while the mark leaves the animations alone and raises the speed to
    // 1.2.
    const Case cases[] = {
        {"plain vanish", false, false, false, {"phase_a", "teleport_in", "phase_b"}, 1},
        {"pained vanish", true, false, false, {"phase_a", "skill_ultimate_pain_phase_01", "phase_b"}, 1},
        {"the prepare animation as the vanish", false, true, false, {"phase_a", "wind", "phase_b"}, 1},
        {"faster, with a mark", false, false, true, {"phase_a", "teleport_in", "phase_b"}, 1.2f},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Fresh();
        EnterUltimate(player, 31);
        auto* ctl = MakeController<TeleportSkillControl>(player, [&](TeleportSkillControl& s) {
            s.PrepareAnim = "wind";
            s.isPain = c.pain;
            s.isGaleStep = c.gale;
            s.isBulletHit = c.bulletHit;
            s.bulletHit = "TestSkills/mark";
            // Behind the opponent with a hit 0.1 s in, then back through it to its near side.
            s.TeleportPhases = {Phase("phase_a", 20, false, false, {kHit, 0.1f, {-10, 16, 0}, false}),
                                Phase("phase_b", 20, true, true)};
        });
        eng::Ref<TeleportSkillControl> ref = ctl;
        float npcX = X(npc);
        ctl->StartSkill(player);
        // No frame has been stepped yet: the placement, the disabled collider and the speed must
        // all come from StartSkill itself.
        EXPECT_NEAR(X(player), npcX + 20, 0.3f) << "phase 0 starts behind the opponent";
        EXPECT_FALSE(player->bodyCollider()->enabled());
        EXPECT_FLOAT_EQ(TimeScale(player), c.speed);
        if (c.bulletHit) {
            // The prepare animation set on the body first: the mark comes when it completes.
            EXPECT_EQ(Playing(player), "phase_a") << "phase 0 replaced it at once";
        }
        // 128 frames are 2 s, room for both phases and the vanish between them.
        Timeline t = Record(player, npc, 64 * 2);
        EXPECT_EQ(t.anims, c.anims);
        // The damage object's hard check, then the hit on the way through.
        EXPECT_EQ(Amounts(t.drops), (std::vector<int>{kUlt0, kUlt1}));
        EXPECT_NEAR(X(player), npcX - 20, 0.3f) << "the vanish ends on the opponent's other side";
        EXPECT_TRUE(Ultimate(player).messages.empty()) << "the ultimate ends at its own time";
        // The speed is still raised after the last phase, so the return to 1 checked below belongs
        // to the controller's destruction and not to the end of its phases.
        EXPECT_FLOAT_EQ(TimeScale(player), c.speed);
        eng::Destroy(ref->gameObject());
        Step();
        EXPECT_TRUE(player->bodyCollider()->enabled());
        EXPECT_FLOAT_EQ(TimeScale(player), 1) << "the animator's own speed again";
    }
}

TEST_F(ScriptTest, TheMarkIsFixedToTheOpponentOnceWhenThePrepareAnimationCompletes) {
    EnterUltimate(player, 32);
    auto* ctl = MakeController<TeleportSkillControl>(player, [](TeleportSkillControl& s) {
        s.PrepareAnim = "wind";
        s.isBulletHit = true;
        s.bulletHit = "TestSkills/mark";
        // With another animation here the prepare animation would be replaced at once, as in the
        // test above, and would not reach its completion, which is what places the mark.
        s.TeleportPhases = {Phase("wind", 20, false)};  // the phase replays the prepare animation
    });
    ctl->StartSkill(player);
    Step(32);
    ASSERT_TRUE(ctl->currentBulletHit);
    EXPECT_EQ(ctl->currentBulletHit->parent(), npc->transform());
    // The mark hangs under the opponent but keeps the template's own local height of 20 instead of
    // being reset to the opponent's origin.
    EXPECT_NEAR(ctl->currentBulletHit->localPosition().y, 20, 1e-4) << "at the template's place";
    // The prepare animation is started again and given another 0.5 s to complete. The count
    // staying at 1 shows that a later completion adds no second mark.
    player->PlayAnimation("wind", false, false);
    player->PlayAnimation("idle", true, false);
    player->PlayAnimation("wind", false, false);
    Step(32);
    EXPECT_EQ(CountNamed("Mark"), 1);
}

TEST_F(ScriptTest, ThunderCarriesTheCasterByWorldOffsetsAndDropsBesideTheOpponent) {
    for (bool fromRight : {false, true}) {
        SCOPED_TRACE(fromRight ? "from the right" : "from the left");
        Fresh();
        // The fixture's own placing covers the left side. For the right side both the transform
        // and the physics handler are moved, so that they agree on the caster's place before the
        // skill reads it.
        if (fromRight) {
            player->transform()->SetPosition({80, player->transform()->position().y, 0});
            player->physicHandler->Teleport({80, player->transform()->position().y});
        }
        // Facing is set after the move, because the opponent is now on the caster's other side.
        Face();
        EnterUltimate(player, 33);
        auto* ctl = MakeController<ThunderSkillControl>(player, [](ThunderSkillControl& s) {
            // The steps add up to (10, 30) and take 0.2 + 0.1 + 0.2 = 0.5 s, so the path is
            // finished within the 40 frames (0.625 s) stepped below.
            s.MoveData = {SequenceMoveData{0, {0, 30, 0}, 0.2f}, SequenceMoveData{0.1f, {10, 0, 0}, 0.2f}};
            // The entries differ in their fourth value as well as in time and side, and only one
            // of the two objects ends up in bulletList. The cut-short test below shows an object
            // made with false there going away with its controller.
            s.BulletConfig = {Projectile{kLasting, 0.1f, {-6, 20, 0}, false},
                              Projectile{kLasting, 0.3f, {6, 20, 0}, true}};
        });
        eng::Ref<ThunderSkillControl> ref = ctl;
        eng::Vector3 p0 = player->transform()->position();
        ctl->StartSkill(player);
        std::vector<eng::Vector3> drops;
        std::vector<float> at;
        // Taken after StartSkill and before the first step, so the recorded times count from the
        // start of the skill.
        float start = eng::Time::time();
        for (int i = 0; i < 40; ++i) {
            Step();
            // Dropped objects last, so each frame sees the earlier ones again; a new one is told
            // apart by an x different from the last recorded. The limit of two matters: once the
            // drop at +6 is recorded, the one at -6 would differ from it and be added a second
            // time.
            for (auto& g : eng::World::Get().objects())
                if (!g->IsDestroyed() && g->name().rfind("LastingHit", 0) == 0 && drops.size() < 2 &&
                    (drops.empty() || g->transform()->position().x != drops.back().x)) {
                    drops.push_back(g->transform()->position());
                    at.push_back(eng::Time::time() - start);
                }
        }
        eng::Vector3 p = player->transform()->position();
        EXPECT_NEAR(p.x - p0.x, 10, 0.3f) << "the same world offsets whichever way it faces";
        EXPECT_NEAR(p.y - p0.y, 30, 0.3f);
        ASSERT_EQ(drops.size(), 2u);
        EXPECT_NEAR(drops[0].x, X(npc) - 6, 1e-3) << "the offset's x is not mirrored";
        EXPECT_NEAR(drops[0].y, 20, 1e-3) << "from the floor up";
        EXPECT_NEAR(drops[1].x, X(npc) + 6, 1e-3);
        // Objects are noticed only at frame ends, so the time may be off by up to two frames,
        // about 0.03 s.
        EXPECT_NEAR(at[0], 0.1f, 2.f / 64);
        EXPECT_NEAR(at[1], 0.3f, 2.f / 64);
        ASSERT_EQ(ctl->bulletList.size(), 1u);
    }
}

TEST_F(ScriptTest, ThunderCutShortLeavesTheCasterWhereItWasAndRemovesWhatItKept) {
    EnterUltimate(player, 34);
    auto* ctl = MakeController<ThunderSkillControl>(player, [](ThunderSkillControl& s) {
        s.MoveData = {SequenceMoveData{0, {0, 30, 0}, 0.4f}};
        s.BulletConfig = {Projectile{kLasting, 0.05f, {0, 20, 0}, false}};
    });
    ctl->StartSkill(player);
    // 13 frames are 0.2 s: the object due at 0.05 s exists, and the caster is about halfway along
    // its 0.4 s path.
    Step(13);
    ASSERT_EQ(CountNamed("LastingHit"), 1);
    eng::Destroy(ctl->gameObject());
    Step();
    float y = player->transform()->position().y;
    // 20 frames are 0.31 s, longer than the 0.2 s the path had left, so a path that survived its
    // controller would show as a change in height.
    Step(20);
    EXPECT_NEAR(player->transform()->position().y, y, 1e-3) << "its path is killed where it stands";
    EXPECT_EQ(CountNamed("LastingHit"), 0);
}

TEST_F(ScriptTest, ImmuteStartsEachObjectAfterItsDelayTurningItWithTheCasterUntilThen) {
    EnterUltimate(player, 35);
    eng::GameObject* g = eng::GameObject::Create("Immute");
    // Built by hand and inactive because the controller needs a play list component on the same
    // object; it is switched on only when the list, the reference to it and the objects are all
    // set.
    g->SetActive(false);
    auto* list = g->AddComponent<TSSpineAutoAnim>();
    list->AnimFlowData = {AutoAnimInfo{"wind", false, 0}, AutoAnimInfo{"phase_a", false, 0}};
    auto* ctl = g->AddComponent<ImmuteSkillControl>();
    ctl->CharacterAutoAnim = list;
    // The second value is when the object is made and the last how long it then waits to start.
    // The first is made at 0.1 s and starts at 0.4 s; the second is made at 0.15 s and starts at
    // once.
    ctl->BulletConfig = {Projectile{kLasting, 0.1f, {12, 16, 0}, false, 0.3f},
                         Projectile{kLasting, 0.15f, {12, 30, 0}, false, 0}};
    g->SetActive(true);
    eng::Ref<ImmuteSkillControl> ref = ctl;
    ctl->StartSkill(player);
    EXPECT_FALSE(player->bodyCollider()->enabled());
    // At this moment both objects have been made, but the first still has about 0.2 s to wait, so
    // one waiting and one started object can be compared.
    Timeline t = Record(player, npc, 12);  // 0.19 s
    ASSERT_EQ(ctl->bulletList.size(), 2u);
    eng::Ref<BaseSkill> delayed = ctl->bulletList[0], prompt = ctl->bulletList[1];
    EXPECT_FALSE(delayed->IsStarted());
    EXPECT_FALSE(delayed->owner) << "its owner stays unset until its start";
    EXPECT_TRUE(prompt->IsStarted());
    // The opponent goes round: the caster turns, and the waiting object with it.
    npc->transform()->SetPosition({-90, npc->transform()->position().y, 0});
    npc->physicHandler->Teleport({-90, npc->transform()->position().y});
    // Now 15 frames in, or 0.23 s, still before the first object's start at 0.4 s, so it must
    // follow the caster's turn.
    Step(3);
    EXPECT_LT(delayed->transform()->right().x, -0.99f) << "turned with the caster";
    EXPECT_GT(prompt->transform()->right().x, 0.99f) << "a started object keeps its way";
    // 31 frames in, or 0.48 s, the wait is over.
    Step(16);
    EXPECT_TRUE(delayed->IsStarted());
    EXPECT_EQ(delayed->owner.get(), player);
    // The opponent returns to the right, which gives the caster a reason to turn back; the object,
    // now started, must keep pointing left.
    npc->transform()->SetPosition({50, npc->transform()->position().y, 0});
    npc->physicHandler->Teleport({50, npc->transform()->position().y});
    t = Record(player, npc, 20);
    EXPECT_LT(delayed->transform()->right().x, -0.99f) << "fixed once started";
    EXPECT_EQ(Playing(player), "phase_a") << "its play list animates the caster";
    eng::Destroy(ref->gameObject());
    Step();
    EXPECT_TRUE(player->bodyCollider()->enabled());
    EXPECT_EQ(CountNamed("LastingHit"), 2) << "it never removes what it made";
}

// Every skill that makes the caster unhittable (or faster), ended by its own course or by the
// ultimate state's exit after a KO mid-skill: hittable again unless KO'd, at its own speed.
TEST_F(ScriptTest, EveryWayOutRestoresTheCasterUnlessKOd) {
    using Make = std::function<BaseSkill*()>;
    struct Case {
        const char* name;
        Make make;
    };
    // The makers capture this and not the fighters, so they read player when they are called,
    // which is after Fresh() and EnterUltimate().
    const Case cases[] = {
        {"run and hit",
         [this]() -> BaseSkill* {
             return MakeController<RunAndHitSkillControl>(player, [](RunAndHitSkillControl& s) {
                 s.PrepareAnim = "run", s.DashAnim = "lead", s.SkillAnim = "strike", s.DetectOffset = 14;
             });
         }},
        {"catch and hit",
         [this]() -> BaseSkill* {
             return MakeController<CatchAndHitSkillControl>(player, [](CatchAndHitSkillControl& s) {
                 s.PrepareAnim = "wind", s.DashAnim = "run", s.SkillAnim = "strike", s.DetectOffset = 14;
                 s.bulletObject = "TestSkills/catch";
             });
         }},
        {"teleport and hit",
         [this]() -> BaseSkill* {
             return MakeSkill<SkillTeleportAndHit>(
                 {-38, 25, 0}, [](SkillTeleportAndHit& k, eng::BoxCollider2D& b) {
                     k.explosionHitHard.prefab = kHit;
                     b.size = {30, 40}, k.animPhase01 = "phase_a", k.animPhase02 = "phase_b";
                     k.targetPosTele = {20, 0, 0};
                 });
         }},
        {"three-phase strike",
         [this]() -> BaseSkill* {
             return MakeSkill<SkillTeleportAndHitS3>({-38, 25, 0}, [](SkillTeleportAndHitS3& k,
                                                                      eng::BoxCollider2D& b) {
                 k.explosionHitHard.prefab = kHit;
                 // A width of 120 with its centre at 60 makes the box run from 0 to 120 along the
                 // object's own x, ahead of it and not around it.
                 b.size = {120, 40}, b.offset = {60, 0}, k.animPhase01 = "phase_a", k.animPhase02 = "phase_b";
                 k.minusSec = 0.1f, k.sizeX = 30, k.sizeY = 40, k.targetPosTele = {20, 0, 0};
             });
         }},
        {"dash and hit",
         [this]() -> BaseSkill* {
             return MakeSkill<SkillDashAndHit>({-38, 25, 0}, [](SkillDashAndHit& k, eng::BoxCollider2D& b) {
                 k.explosionHitHard.prefab = kHit;
                 b.size = {30, 40}, k.animPhase01 = "phase_a", k.animPhase02 = "run",
                 k.animPhase03 = "finish";
                 k.moveSpeed = 200;
             });
         }},
        {"pull",
         [this]() -> BaseSkill* {
             return MakeSkill<SkillPull>({-38, 25, 0}, [](SkillPull& k, eng::BoxCollider2D& b) {
                 k.explosionHitHard.prefab = kHit;
                 b.size = {20, 40}, k.animFinish = "finish", k.moveSpeed = 150, k.minusSec = 0.2f,
                 k.sizeX = 60, k.sizeY = 40;
             });
         }},
        {"teleport with clones",
         [this]() -> BaseSkill* {
             return MakeSkill<SkillTeleportAndFireBullet>({-38, 25, 0}, [](SkillTeleportAndFireBullet& k,
                                                                           eng::BoxCollider2D& b) {
                 k.explosionHitHard.prefab = kHit;
                 b.size = {30, 40}, k.AnimPhase01 = "phase_a", k.AnimPhase02 = "phase_b", k.minusSec = 0.1f;
                 k.targetPosTele = {20, 0, 0}, k.cloneShadow01 = k.cloneShadow02 = "TestSkills/clone_idle";
             });
         }},
        {"teleport phases",
         [this]() -> BaseSkill* {
             return MakeController<TeleportSkillControl>(player, [](TeleportSkillControl& s) {
                 // The mark raises the animation speed to 1.2, as the first test shows, so in this
                 // case the final speed check has a real change to undo.
                 s.isBulletHit = true, s.PrepareAnim = "wind";
                 s.TeleportPhases = {Phase("phase_a", 20, false), Phase("phase_b", 20, true)};
             });
         }},
        {"immune", [this]() -> BaseSkill* { return MakeController<ImmuteSkillControl>(player); }},
    };
    for (const Case& c : cases)
        for (bool ko : {false, true}) {
            SCOPED_TRACE(testing::Message() << c.name << (ko ? ", KO'd mid-skill" : ", to its end"));
            Fresh();
            EnterUltimate(player, 40);
            // A skill may remove itself while it is being recorded. The reference then turns
            // empty, which stops the recording and skips the destruction below.
            eng::Ref<BaseSkill> s = c.make();
            s->StartSkill(player);
            EXPECT_FALSE(player->bodyCollider()->enabled()) << "unhittable while it runs";
            if (ko) {
                Step(10);
                // The qualified call runs BaseCharacter's own OnDead and bypasses any override in
                // the player's class.
                player->BaseCharacter::OnDead();
            } else {
                // Up to 3 s, stopped early once the ultimate has ended or the skill is gone.
                Record(player, npc, 64 * 3, [&] { return Ended() || !s; });
            }
            // The ultimate state's exit removes what it kept.
            if (s) eng::Destroy(s->gameObject());
            Step(2);
            // Without a KO the collider must be on again. After a KO it must stay off, so a
            // skill's clean-up may not simply switch it on.
            EXPECT_EQ(player->bodyCollider()->enabled(), !ko) << "a KO'd caster is never made hittable again";
            EXPECT_FLOAT_EQ(TimeScale(player), 1);
        }
}
