// The skill contract: start, end messages and their gating, the last-created handle, the spawn
// protocol (x20, mirrored offsets, turn, delayed start) and the caster's body collider.
#include <gtest/gtest.h>

#include <functional>

#include "SkillFixture.h"
#include "engine/core/Layers.h"
#include "engine/physics/Collider2D.h"
#include "foundation/anim/TSBaseAnimator.h"
#include "skills/BodyColliderSkills.h"
#include "skills/SkillInstance.h"
#include "skills/kiblast/KiBlast.h"

namespace {

// Checks what every skill object has to honour, using bare skills and a few small real ones
// instead of full attacks. The calls come in a fixed order: an object is created or spawned, may
// be given its owner, and is then started, which fills in its owner, its target mask and, in the
// ultimate state, its skill id. End messages are read from the list kept by the caster's ultimate
// state. NoteSkill exists only to register itself as the last created of its class when it awakes.
class NoteSkill : public BaseSkill, public LastCreated<NoteSkill> {
public:
    void Awake() override { NoteCreated(this); }
};

// A plain BaseSkill on the SKILL layer, not yet started, so the tests see the base behaviour with
// nothing added by a subclass.
BaseSkill* MakeBare(const char* name = "Bare") {
    eng::GameObject* g = eng::GameObject::Create(name);
    g->SetLayer(eng::LayerMask::NameToLayer("SKILL"));
    return g->AddComponent<BaseSkill>();
}

}  // namespace

class ContractTest : public SkillTest {};

TEST_F(ContractTest, StartSetsOwnerMaskAndTheUltimatesSkillId) {
    BaseSkill* s = MakeBare();
    EXPECT_FALSE(s->IsStarted());  // the activation hook clears it
    // Set beforehand so that a start which overwrote the id would show. The second skill, started
    // inside the ultimate, takes 17 from the state.
    s->skillId = 4;
    s->StartSkill(player);
    EXPECT_TRUE(s->IsStarted());
    EXPECT_EQ(s->owner.get(), player);
    EXPECT_EQ(s->targetMask, eng::LayerMask::Bit(eng::LayerMask::NameToLayer("SKILL")) | player->opMask);
    EXPECT_NE(player->opMask & eng::LayerMask::Bit(eng::LayerMask::NameToLayer("NPC")), 0u);
    EXPECT_EQ(s->skillId, 4) << "outside the ultimate state the id keeps its value";

    EnterUltimate(player, 17);
    BaseSkill* u = MakeBare();
    u->StartSkill(player);
    EXPECT_EQ(u->skillId, 17);

    BaseSkill* f = MakeBare();
    // Sets the owner and nothing else: the skill is not started and its mask stays 0, so it has no
    // targets yet.
    f->ForceOwner(npc);
    EXPECT_EQ(f->owner.get(), npc);
    EXPECT_FALSE(f->IsStarted());
    EXPECT_EQ(f->targetMask, 0u);
}

TEST_F(ContractTest, EndMessagesReachOnlyTheUltimateStateOfALivingOwner) {
    struct Case {
        const char* name;
        std::function<void(BaseSkill&)> send;
        bool end, clash, lose;
    };
    // A miss is an end that also loses, and a lost beam sets all three flags. A clash does not end
    // anything.
    const Case cases[] = {
        {"plain end", [](BaseSkill& s) { s.SendPlainEnd(); }, true, false, false},
        {"miss", [](BaseSkill& s) { s.SendMiss(); }, true, false, true},
        {"lost beam", [](BaseSkill& s) { s.SendLostBeam(); }, true, true, true},
        {"clash", [](BaseSkill& s) { s.SendClash(); }, false, true, false},
    };
    EnterUltimate(player, 9);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // The state is entered once for all cases, so the list is emptied to leave exactly one
        // message for each.
        Ultimate(player).messages.clear();
        BaseSkill* s = MakeBare();
        s->StartSkill(player);
        c.send(*s);
        ASSERT_EQ(Ultimate(player).messages.size(), 1u);
        auto m = Ultimate(player).messages[0];
        EXPECT_EQ(m.skillId, 9);
        EXPECT_EQ(m.end, c.end);
        EXPECT_EQ(m.clash, c.clash);
        EXPECT_EQ(m.lose, c.lose);
    }

    // The owner left the ultimate (a super skill object keeps id 0 and never ends its state).
    Ultimate(player).messages.clear();
    BaseSkill* s = MakeBare();
    s->StartSkill(player);
    // The state changes after the start, so the check must be made when the message is sent and
    // not remembered from StartSkill.
    player->ChangeState(player->superSkillState);
    s->SendPlainEnd();
    EXPECT_TRUE(Ultimate(player).messages.empty());

    // The owner is gone.
    BaseSkill* orphan = MakeBare();
    orphan->StartSkill(npc);
    eng::Destroy(npc->gameObject());
    // Sending with the owner gone must do nothing harmful, as a skill can outlive its caster.
    orphan->SendPlainEnd();
    EXPECT_FALSE(orphan->OwnerInUltimate());
}

TEST_F(ContractTest, LastCreatedReadsAbsentOnceThatInstanceIsDestroyed) {
    auto make = [] {
        eng::GameObject* g = eng::GameObject::Create("Note");
        return g->AddComponent<NoteSkill>();
    };
    NoteSkill* first = make();
    EXPECT_EQ(NoteSkill::I.get(), first);
    NoteSkill* second = make();
    EXPECT_EQ(NoteSkill::I.get(), second);
    eng::Destroy(second->gameObject());
    EXPECT_EQ(NoteSkill::I.get(), nullptr) << "absent at once, not the older instance";
    Step();
    EXPECT_EQ(NoteSkill::I.get(), nullptr);
    NoteSkill* third = make();
    // Clears only the handle; the object itself lives on, as the last line checks.
    ResetSkillStatics();
    EXPECT_EQ(NoteSkill::I.get(), nullptr);
    EXPECT_FALSE(third->IsDestroyed());
}

TEST_F(ContractTest, SpawnsAreScaledAndMirroredByTheCastersFacing) {
    struct Case {
        BaseCharacter* caster;
        float side;
    };
    for (const Case& c : {Case{player, 1}, Case{npc, -1}}) {
        eng::Transform* t =
            skills::Spawn(*c.caster, "Skills/KiBlast/kai", {12, 16, 0}, c.caster->GetAtkDirection());
        ASSERT_NE(t, nullptr);
        eng::Vector3 root = c.caster->transform()->position();
        EXPECT_NEAR(t->position().x, root.x + 12 * c.side, 1e-3);
        EXPECT_NEAR(t->position().y, root.y + 16, 1e-3);
        // The scale stays positive for both casters. The npc's mirroring comes from turning the
        // object, so its right points to -x and its offset of 12 becomes -12.
        EXPECT_NEAR(t->localScale().x, 20, 1e-4);
        EXPECT_NEAR(t->right().x, c.side, 1e-5);
        EXPECT_NEAR(t->up().y, 1, 1e-5) << "up stays up when turned to -x";
        EXPECT_FALSE(t->gameObject()->GetComponent<BaseSkill>()->IsStarted());
    }
}

TEST_F(ContractTest, DelayedStartSetsTheOwnerNowAndStartsLaterUnlessTheObjectIsGone) {
    eng::Transform* a = skills::Spawn(*player, "Skills/KiBlast/kai", {12, 16, 0}, {1, 0});
    eng::Transform* b = skills::Spawn(*player, "Skills/KiBlast/kai", {12, 30, 0}, {1, 0});
    a->gameObject()->GetComponent<KiBlast>()->moveSpeed = 0;  // stays where it was made
    BaseSkill* sa = skills::Start(*player, a, 0.3f);
    BaseSkill* sb = skills::Start(*player, b, 0.3f);
    EXPECT_EQ(sa->owner.get(), player);
    EXPECT_FALSE(sa->IsStarted());
    // Destroyed while its delayed start is still pending. When the 0.3 s are over, that start must
    // find the object gone and leave it alone.
    eng::Destroy(b->gameObject());
    // Ten frames are about 0.16 s, before the 0.3 s delay. With the next fifteen it is about 0.39
    // s, after it.
    Step(10);
    EXPECT_FALSE(sa->IsStarted());
    Step(15);
    EXPECT_TRUE(sa->IsStarted());
    (void)sb;
}

TEST_F(ContractTest, AutoDisableBodyColliderIsOffForItsTimeAndNeverRevivesAKOdCaster) {
    eng::Collider2D* body = player->bodyCollider();
    auto make = [&](float t) {
        eng::GameObject* g = eng::GameObject::Create("AutoDisable");
        auto* s = g->AddComponent<AutoDisableBodyCollider>();
        s->timeToEnableBodyCollider = t;
        s->StartSkill(player);
        return s;
    };
    make(0);
    Step();
    EXPECT_FALSE(body->enabled()) << "off from the object's first run";
    Step();
    EXPECT_TRUE(body->enabled()) << "a 0 s wait comes back one frame later";

    // The KO comes during the 0.5 s wait, and the full second stepped afterwards goes well beyond
    // the moment when the collider would have come back.
    make(0.5f);
    Step();
    EXPECT_FALSE(body->enabled());
    player->BaseCharacter::OnDead();
    Step(64);
    EXPECT_FALSE(body->enabled()) << "a KO'd caster stays unhittable";
}

TEST_F(ContractTest, TurnOnOffColliderWaitsForTheNextAnimationCompletion) {
    eng::Collider2D* body = player->bodyCollider();
    struct Case {
        bool isOff, dead, onAfter;
    };
    for (const Case& c : {Case{false, false, true}, Case{true, false, false}, Case{false, true, false}}) {
        // An earlier case may have left the collider off, which would make the first check below
        // pass without proof.
        body->SetEnabled(true);
        eng::GameObject* g = eng::GameObject::Create("TurnOnOff");
        eng::Ref<eng::GameObject> ref = g;
        auto* s = g->AddComponent<ManagerTurnOnOffCollider>();
        s->isOff = c.isOff;
        s->StartSkill(player);
        EXPECT_FALSE(body->enabled());
        // Set after the start, so the skill has to look at the caster's state when the animation
        // completes.
        if (c.dead) player->_isDead = true;
        Step(3);
        EXPECT_FALSE(body->enabled());
        ASSERT_NE(player->Animator(), nullptr);
        // Fires the completion by hand. The collider is checked without another frame, so the
        // change has to happen inside the callback.
        player->Animator()->onAnimCompleteCallback.Invoke("idle");
        EXPECT_EQ(body->enabled(), c.onAfter);
        Step();
        EXPECT_FALSE(ref) << "it removes itself after the completion";
        player->_isDead = false;
    }
}
