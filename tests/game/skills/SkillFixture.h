// Two fighters on the test stage (player at -50, computer at +50, facing each other) with the
// hit slots skills use, distinct damages so the HP drops tell which hit landed, a recording
// ultimate state, and a link that records camera shakes.
#pragma once
#include <functional>
#include <string>
#include <utility>
#include <vector>

#include "../fighter/FighterFixture.h"
#include "engine/core/Layers.h"
#include "engine/core/Time.h"
#include "engine/physics/BoxCollider2D.h"
#include "skills/BaseSkill.h"
#include "skills/SkillSpawn.h"

struct RecordingUltimate : UltimateStateBase {
    struct Msg {
        int skillId;
        bool end, clash, lose;
    };
    std::vector<Msg> messages;
    void ReloadState(ReloadStateParam* p) override {
        if (auto* m = dynamic_cast<SuperSkillReloadParam*>(p))
            messages.push_back({m->skillId, m->isEndSkill, m->isHitSuperSkill, m->isLosehitFight});
    }
    int Count(bool end, bool clash, bool lose) const {
        int n = 0;
        for (auto& m : messages) n += m.end == end && m.clash == clash && m.lose == lose;
        return n;
    }
};

class ShakeLink : public TestLink {
public:
    std::vector<std::pair<float, float>> shakeLog;
    float halfWidth = 150;  // the visible stage: x in [-150, 150]
    float cameraRatio = 0;  // the closest zoom
    void Shake(float a, float d) override { shakeLog.push_back({a, d}); }
    float CameraLeft() override { return -halfWidth; }
    float CameraRight() override { return halfWidth; }
    float CurrentCameraRatio() override { return cameraRatio; }
};

inline void InstallSkillTestStates(BaseCharacter& f) {
    InstallRecordingStates(f);
    f.ultimateSkillState = f.MakeState<RecordingUltimate>();
}

class SkillTest : public FighterTest {
protected:
    // Damages by slot: the HP drop names the hit.
    static constexpr int kNormalMove = 3, kUlt1 = 10, kUlt0 = 100, kUlt2 = 1000, kLose = 7;

    void SetUp() override {
        FighterTest::SetUp();
        BaseCharacter::sPlayerStates = InstallSkillTestStates;
        BaseCharacter::sNpcStates = InstallSkillTestStates;
        shakes.player = &playerSide;
        BattleLink::Set(&shakes);
        player = Spawn(true, -50, {SkillLevel(BodyName())});
        npc = Spawn(false, 50, {SkillLevel(BodyName())});
        Settle(player);
        Settle(npc);
        player->ForceFacingEnemy();
        npc->ForceFacingEnemy();
        player->isFacingRight = true;
        npc->isFacingRight = false;
    }

    // The fighters' animation body.
    virtual const char* BodyName() const { return "TestBodies/a"; }

    static std::shared_ptr<CharacterInfo> SkillLevel(const char* body = "TestBodies/a") {
        auto lv = Level(100000, body);
        // No hit direction: the fighter's own hit shake stays out of the shake log.
        auto add = [&](HitDataIndexName i, int dame, HitType t, const char* fx = "") {
            HitData& h = AddHit(*lv, i, dame, t);
            h.hitDirection = HitDirection::None;
            h.hitFx = fx;
        };
        add(HitDataIndexName::NORMAL_MOVE, kNormalMove, HitType::Normal, "Effects/hit_spark_small");
        add(HitDataIndexName::ULTIMATE_MOVE_1, kUlt1, HitType::Normal);
        add(HitDataIndexName::ULTIMATE_MOVE_0, kUlt0, HitType::Hard, "Effects/hit_spark_big");
        add(HitDataIndexName::ULTIMATE_MOVE_2, kUlt2, HitType::Broken, "Effects/wall_hit");
        add(HitDataIndexName::ULTIMATE_MOVE_LOSE, kLose, HitType::Hard);
        return lv;
    }

    static RecordingUltimate& Ultimate(BaseCharacter* f) {
        return *static_cast<RecordingUltimate*>(f->ultimateSkillState);
    }
    static void EnterUltimate(BaseCharacter* f, int skillId) {
        f->ultimateSkillState->SkillId = skillId;
        f->ChangeState(f->ultimateSkillState);
    }

    // A skill object built in code on the skill layer at `pos` with a collider of type C (world
    // units: the object is at scale 1), inactive until `setup` has set its fields, since its
    // Awake caches what it needs.
    template <class T, class C = eng::BoxCollider2D>
    static T* MakeSkill(eng::Vector3 pos,
                        const std::type_identity_t<std::function<void(T&, C&)>>& setup = {}) {
        eng::GameObject* g = eng::GameObject::Create("Skill");
        g->SetActive(false);
        g->SetLayer(eng::LayerMask::NameToLayer("SKILL"));
        g->transform()->SetPosition(pos);
        C* c = g->AddComponent<C>();
        T* t = g->AddComponent<T>();
        if (setup) setup(*t, *c);
        g->SetActive(true);
        return t;
    }

    // A plain collider on the skill layer: something a skill object meets that is no fighter.
    static eng::GameObject* MakeBlocker(eng::Vector3 pos, eng::Vector2 size) {
        eng::GameObject* g = eng::GameObject::Create("Blocker");
        g->SetLayer(eng::LayerMask::NameToLayer("SKILL"));
        g->transform()->SetPosition(pos);
        g->AddComponent<eng::BoxCollider2D>()->size = size;
        return g;
    }

    // A skill template spawned and started the way the fighter states do it.
    template <class T = BaseSkill>
    static T* Cast(BaseCharacter* f, const std::string& prefab, eng::Vector3 offset = {12, 16, 0}) {
        eng::Transform* t = skills::Spawn(*f, prefab, offset, f->GetAtkDirection());
        EXPECT_NE(t, nullptr) << prefab;
        if (!t) return nullptr;
        skills::Start(*f, t);
        return t->gameObject()->GetComponent<T>();
    }

    // Steps frames, noting every HP drop of `target` with the game time it happened at.
    struct Drop {
        int amount;
        float time;
    };
    std::vector<Drop> Run(BaseCharacter* target, int frames) {
        std::vector<Drop> out;
        for (int i = 0; i < frames; ++i) {
            int before = target->HP();
            Step();
            if (target->HP() != before) out.push_back({before - target->HP(), eng::Time::time()});
        }
        return out;
    }
    static std::vector<int> Amounts(const std::vector<Drop>& d) {
        std::vector<int> a;
        for (auto& x : d) a.push_back(x.amount);
        return a;
    }
    static int CountNamed(const std::string& prefix) {
        int n = 0;
        for (auto& g : eng::World::Get().objects())
            if (!g->IsDestroyed() && g->name().rfind(prefix, 0) == 0) ++n;
        return n;
    }

    ShakeLink shakes;
    BaseCharacter* player = nullptr;
    BaseCharacter* npc = nullptr;
};
