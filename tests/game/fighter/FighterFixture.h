// A small stage (floor "bottom", walls "left"/"right") and fighters built from the real fighter
// templates, with power levels made in code and two test bodies whose strike markers sit at
// known places. States are recording stand-ins, so tests see the messages the hit rules send.
#pragma once
#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <memory>
#include <vector>

#include "../../support/WorldFixture.h"
#include "battle/fighter/BaseCharacter.h"
#include "battle/fighter/BattleLink.h"
#include "battle/fighter/FighterSide.h"
#include "battle/physics/FighterPhysicController.h"
#include "engine/assets/Resources.h"
#include "engine/core/GameObject.h"
#include "engine/core/Layers.h"
#include "engine/physics/BoxCollider2D.h"
#include "foundation/config/GameConfig.h"
#include "foundation/config/GlobalInfo.h"
#include "foundation/progress/GameData.h"

// Builds the world a fighter test runs in and records what the hit rules do to it. SetUp resets
// the save, hooks InstallRecordingStates in for both kinds of fighter, publishes the link and lays
// out floor and walls, all before a test calls Spawn. Spawn puts a template copy on one of the two
// sides and initialises it against the other. From then on the states, sides and link mostly count
// calls or keep the last value, and tests read those back. Physics moves only when a test steps it
// through Fixed or Settle.
struct RecordingState : BasicState {
    using BasicState::BasicState;
    int reloads = 0, enters = 0;
    bool lastHitOP = false, lastHitBlock = false, lastWasAtk = false;
    void ReloadState(ReloadStateParam* p) override {
        ++reloads;
        // The cast gives null for any other parameter type, so lastWasAtk describes the latest
        // reload, while the two hit flags keep their values from the last attack message.
        auto* a = dynamic_cast<AtkReloadParam*>(p);
        lastWasAtk = a != nullptr;
        if (a) lastHitOP = a->isHitOP, lastHitBlock = a->isHitBlock;
    }
    void EnterState() override { ++enters; }
};
struct RecordingBlock : BlockStateBase {
    eng::Vector2 force;
    // Stays at -1 until SetForce is called, so a push that never came can be told from one of zero
    // length.
    float time = -1;
    int reloads = 0;
    void SetForce(eng::Vector2 f, float t) override { force = f, time = t; }
    void ReloadState(ReloadStateParam*) override { ++reloads; }
};
struct RecordingHit : HitStateBase {
    using HitStateBase::HitStateBase;
    int reloads = 0;
    void ReloadState(ReloadStateParam*) override { ++reloads; }
};

// Both combo steps share one StateID, so tests tell them apart by pointer, not by id. States not
// assigned here, such as deadState and jumpInState, are not recorders and must not be cast to one.
inline void InstallRecordingStates(BaseCharacter& f) {
    f.atkComboState[0] = f.MakeState<RecordingState>(StateID::AtkComboStateID);
    f.atkComboState[1] = f.MakeState<RecordingState>(StateID::AtkComboStateID);
    f.blockState = f.MakeState<RecordingBlock>();
    f.counterState = f.MakeState<RecordingState>(StateID::CounterStateID);
    f.superSkillState = f.MakeState<RecordingState>(StateID::SuperSkillStateID);
    f.hitNormalState = f.MakeState<RecordingHit>(StateID::HitNormalStateID);
    f.hitHardState = f.MakeState<RecordingHit>(StateID::HitHardStateID);
    f.idleState = f.MakeState<RecordingState>(StateID::IdleStateID);
}

class TestSide : public FighterSide {
public:
    std::vector<BaseCharacter*> fighters;
    int current = 0;
    int switches = 0;
    float lastHP = -1;
    TestSide() {
        // The callback captures this object's address, so a copied side would still write into the
        // original. The value is a fraction of full health: 1000 of 1000 arrives as 1, and -1
        // means nothing was reported yet.
        UpdateHP = [this](float f) { lastHP = f; };
    }
    BaseCharacter* CurrentCharacter() const override {
        // A side with no fighters yet answers null, which is what the first fighter spawned finds
        // as its opponent.
        return current < static_cast<int>(fighters.size()) ? fighters[current] : nullptr;
    }
    int AliveCount() const override {
        int n = 0;
        for (auto* f : fighters) n += f->isDead() ? 0 : 1;
        return n;
    }
    // Only counted: current stays as it is, so a KO never brings in another fighter by itself.
    void SwitchCharacter(int, bool) override { ++switches; }
};

// Stands in for the battle around the fighters. Tests set modifier, tutorial and player as inputs
// and read ends and shakes as results; BattleEnd stops nothing, so a test can go on after a KO.
class TestLink : public BattleLink {
public:
    FighterSide* player = nullptr;
    float modifier = 1;
    bool tutorial = false;
    int ends = 0, shakes = 0;
    FighterSide* PlayerInfo() override { return player; }
    float GlobalDamageModifier() override { return modifier; }
    void BattleEnd(bool) override { ++ends; }
    void Shake(float, float) override { ++shakes; }
    bool OnTutorial() override { return tutorial; }
};

class FighterTest : public WorldTest {
protected:
    static void SetUpTestSuite() {
        // Fighter templates from the game's content, test bodies from a scratch tree; both stay cached.
        ASSERT_TRUE(eng::Resources::LoadTemplate(GameConfig::PLAYER_PATH));
        ASSERT_TRUE(eng::Resources::LoadTemplate(GameConfig::NPC_PATH));
        // The process id keeps test processes running at the same time out of each other's scratch
        // tree.
        auto dir = std::filesystem::temp_directory_path() / ("korvane_fighter_" + std::to_string(::getpid()));
        std::filesystem::create_directories(dir / "TestBodies");
        // Markers in body units (x20 by the fighter): A strikes 3 units ahead, B 9.5 and 2.
        std::ofstream(dir / "TestBodies/a.json")
            << R"({"name":"BodyA","children":[{"name":"GameHitPoint","transform":{"position":[0.15,1,0]}}]})";
        // The far marker comes first and the near one last, so code that simply took the last
        // marker would measure 2 units instead of 9.5.
        std::ofstream(dir / "TestBodies/b.json")
            << R"({"name":"BodyB","children":[{"name":"GameHitPoint","transform":{"position":[0.475,1,0]}},)"
               R"({"name":"GameHitPoint","transform":{"position":[0.1,1.2,0]}}]})";
        std::string old = eng::Resources::root();
        // The root is global, so it points at the scratch tree only for these two loads and is
        // then put back for the game's own content.
        eng::Resources::SetRoot(dir.string());
        ASSERT_TRUE(eng::Resources::LoadTemplate("TestBodies/a"));
        ASSERT_TRUE(eng::Resources::LoadTemplate("TestBodies/b"));
        eng::Resources::SetRoot(old);
        std::filesystem::remove_all(dir);
    }

    void SetUp() override {
        WorldTest::SetUp();
        GlobalInfo::PlayerMask = eng::LayerMask::NameToLayer("PLAYER");
        GlobalInfo::NPCMask = eng::LayerMask::NameToLayer("NPC");
        GlobalInfo::IgnoreRaycastMask = eng::LayerMask::NameToLayer("Ignore Raycast");
        GameData* d = GameData::I();
        // Starting from an empty save keeps progress from an earlier test out of this one.
        d->SetData("{}");
        d->StartBattle();
        d->StartBattle();
        d->SetCurrentGameMode(GameMode::VERSUS);
        // A booster used by one test would otherwise change the damage numbers of the next.
        d->ResetCurrentBooster();
        // The hooks are static and must be in place before the first Spawn, or the casts to
        // recorder types in the tests would be wrong.
        BaseCharacter::sPlayerStates = InstallRecordingStates;
        BaseCharacter::sNpcStates = InstallRecordingStates;
        link.player = &playerSide;
        BattleLink::Set(&link);
        // Positions are box centres: a height of 20 centred at -10 puts the floor's top at y 0,
        // and the walls' inner faces stand at x -100 and 100.
        MakeWall("bottom", {0, -10}, {1000, 20}, "MAP");
        MakeWall("left", {-105, 50}, {10, 200}, "WALL");
        MakeWall("right", {105, 50}, {10, 200}, "WALL");
    }
    void TearDown() override {
        // The link is a member of this fixture and the hooks are static, so both are cleared
        // before the fixture goes away and leaves a dangling pointer behind.
        BattleLink::Set(nullptr);
        BaseCharacter::sPlayerStates = nullptr;
        BaseCharacter::sNpcStates = nullptr;
        WorldTest::TearDown();
    }

    static void MakeWall(const char* name, eng::Vector2 pos, eng::Vector2 size, const char* layer) {
        eng::GameObject* g = eng::GameObject::Create(name);
        g->SetLayer(eng::LayerMask::NameToLayer(layer));
        g->transform()->SetPosition({pos.x, pos.y, 0});
        g->AddComponent<eng::BoxCollider2D>()->size = size;
    }

    // The level starts with no hit records; a test adds the ones it needs with AddHit before
    // passing the level to Spawn.
    static std::shared_ptr<CharacterInfo> Level(int hp, const char* body = "TestBodies/a") {
        auto lv = std::make_shared<CharacterInfo>();
        lv->fighterName = "test";
        lv->animatorController = body;
        lv->maxHP = hp;
        lv->maxKI = 100;
        return lv;
    }
    // The push of 40 and the time of 0.12 are what the block test expects to arrive at the
    // blocker. Use the returned reference before adding another hit, since growing the list may
    // move the records.
    static HitData& AddHit(CharacterInfo& lv, HitDataIndexName index, int dame, HitType type = HitType::Normal) {
        HitData h;
        h.index = index;
        h.dame = dame;
        h.hitType = type;
        h.pushVector = {40, 0};
        h.moveTime = 0.12f;
        lv.hitDataList.push_back(h);
        return lv.hitDataList.back();
    }

    // A fighter standing with its feet (capsule bottom) on the floor at y 0.
    BaseCharacter* Spawn(bool player, float x, BaseCharacter::LevelList levels) {
        eng::GameObject* tpl = eng::Resources::LoadTemplate(player ? GameConfig::PLAYER_PATH : GameConfig::NPC_PATH);
        eng::GameObject* g = eng::Instantiate(tpl);
        g->transform()->SetPosition({x, 9, 0});
        auto* f = g->GetComponent<BaseCharacter>();
        TestSide& own = player ? playerSide : npcSide;
        // Added before InitFighter, so the number passed is counted from 1 and the side can
        // already name its fighter. Later fighters on the same side do not become current, as
        // current stays 0.
        own.fighters.push_back(f);
        f->InitFighter(static_cast<int>(own.fighters.size()), &own, player ? &npcSide : &playerSide, std::move(levels));
        return f;
    }
    static void Fixed(BaseCharacter* f, int steps = 1) {
        for (int i = 0; i < steps; ++i) f->physicHandler->FixedUpdate();
    }
    static void Settle(BaseCharacter* f) {
        // Stops after 200 steps even if the fighter never lands, and reports no failure itself.
        for (int i = 0; i < 200 && !f->physicHandler->IsGrounded(); ++i) Fixed(f);
    }

    TestSide playerSide, npcSide;
    TestLink link;
};
