// Fighters with the real state sets on the fighter tests' stage: a plain input snapshot the
// test writes, an animator that records what it was asked to play, sides that can assist, a
// battle link that records the camera calls, and a skill component that records its pushes.
#pragma once
#include <filesystem>
#include <fstream>

#include "../fighter/FighterFixture.h"
#include "battle/data/AnimationIndex.h"
#include "battle/fighter/NpcControl.h"
#include "battle/input/Controller.h"
#include "battle/states/FighterStates.h"
#include "battle/states/NpcStates.h"
#include "battle/states/OutsideStates.h"
#include "engine/core/Hash.h"
#include "engine/core/Random.h"
#include "engine/core/Time.h"
#include "foundation/anim/TSBaseAnimator.h"
#include "skills/BaseSkill.h"

struct RecordingAnimator : TSBaseAnimator {
    int lastId = 0;
    std::string lastName;
    bool lastLoop = false;
    int plays = 0;
    float norm = 0;
    float normalizedTime() override { return norm; }
    void Play(const std::string& n, bool loop, bool) override {
        lastName = n, lastId = eng::StringHash(n), lastLoop = loop, ++plays;
    }
    void Play(int id, bool loop, bool) override { lastId = id, lastName.clear(), lastLoop = loop, ++plays; }
};

struct RecordingSkill : BaseSkill {
    int starts = 0, pushes = 0;
    float lastPush = 0;
    void StartSkill(BaseCharacter* o) override {
        BaseSkill::StartSkill(o);
        ++starts;
    }
    inline static int allPushes = 0;  // readable after the object is gone
    void OwnerPushSpeed(float s) override { ++pushes, ++allPushes, lastPush = s; }
    void End(bool isEnd, bool clash, bool lose) { SendEndSkill(isEnd, clash, lose); }
};

class AssistSide : public TestSide {
public:
    bool canAssist = false;
    int assistRequests = 0, assistPersons = 0;
    BaseCharacter* last = nullptr;
    bool CanRequestAssist() override { return canAssist; }
    void RequestAssist() override { ++assistRequests; }
    void AssistPerson() override { ++assistPersons; }
    BaseCharacter* LastCharacter() const override { return last; }
};

class StatesLink : public TestLink {
public:
    int blackStarts = 0, blackEnds = 0, slowMotions = 0, superKi = 0;
    float lastSlow = 0;
    float camX = 0, camHalf = 60;
    void StartBlackFX(float, float) override { ++blackStarts; }
    void EndBlackFX(float) override { ++blackEnds; }
    void StartSlowMotionFX(float d, bool) override { ++slowMotions, lastSlow = d; }
    float CameraX() override { return camX; }
    float CameraLeft() override { return -camHalf; }
    float CameraRight() override { return camHalf; }
    void SetPlaySuperKI() override { ++superKi; }
};

class StatesTest : public FighterTest {
protected:
    static constexpr float kDt = 1.f / 64.f;

    void SetUp() override {
        FighterTest::SetUp();
        fighter_state::InstallFactories();
        slink.player = &pSide;
        BattleLink::Set(&slink);
        eng::Random::InitState(7);
    }

    // A level with records for every state the tests drive.
    static std::shared_ptr<CharacterInfo> FullLevel(int hp = 1000, float maxKI = 200) {
        auto lv = Level(hp);
        lv->maxKI = maxKI;
        lv->moveSpd = {64, 0};
        lv->ComboAtkAnim = {"basic_attack_01", "basic_attack_02", "basic_attack_03", "basic_attack_04"};
        for (int i = 0; i < 4; ++i) {
            AtkStateData a;
            a.spdMax = 100, a.friction = 100, a.moveTime = 0.2f, a.endTime = 0.4f, a.changeTime = 0.1f;
            lv->atkData.push_back(a);
        }
        lv->normalMoveData.kiCost = 10, lv->normalMoveData.endTime = 0.3f;
        lv->ultimateMoveData.kiCost = 80, lv->ultimateMoveData.endTime = 1.0f;
        lv->ultimateMoveData.pushSpeed = 3;
        lv->superMoveData.EndTime = 0.5f;
        lv->chargeEnergyData = {50, 0.2f, 0.5f};
        lv->counterStateData.endTime = 0.5f, lv->counterStateData.counterTime = 0.3f;
        for (auto idx : {HitDataIndexName::ATK_COMBO_1, HitDataIndexName::ATK_COMBO_4, HitDataIndexName::DASH_ATK,
                         HitDataIndexName::COUNTER, HitDataIndexName::ULTIMATE_MOVE_LOSE}) {
            HitData& h = AddHit(*lv, idx, 10, idx == HitDataIndexName::ULTIMATE_MOVE_LOSE ? HitType::Hard : HitType::Normal);
            h.stunTime = 0.3f, h.moveTime = 0.1f, h.friction = 5, h.canCounter = true;
        }
        return lv;
    }

    BaseCharacter* Make(bool player, float x, BaseCharacter::LevelList levels = {}, bool settle = true) {
        AssistSide& own = player ? pSide : nSide;
        return MakeIn(own, player ? nSide : pSide, own.fighters, player, x, std::move(levels), settle);
    }
    // A fighter of side `own`, appended to `list` (the side's line-up) before it is set up.
    template <class List>
    BaseCharacter* MakeIn(FighterSide& own, FighterSide& other, List& list, bool player, float x,
                          BaseCharacter::LevelList levels = {}, bool settle = true) {
        if (levels.empty()) levels = {FullLevel()};
        eng::GameObject* tpl = eng::Resources::LoadTemplate(player ? GameConfig::PLAYER_PATH : GameConfig::NPC_PATH);
        eng::GameObject* g = eng::Instantiate(tpl);
        g->transform()->SetPosition({x, 9, 0});
        auto* f = g->GetComponent<BaseCharacter>();
        list.push_back(f);
        f->InitFighter(static_cast<int>(list.size()), &own, &other, std::move(levels));
        f->inputCtr = std::make_unique<Controller>();
        auto* anim = g->AddComponent<RecordingAnimator>();
        f->animator = anim;
        f->animatorEffects.clear();
        // The computer's fighters stand still unless a test gives them a mind.
        if (auto* npc = dynamic_cast<NpcControl*>(f)) npc->aiControl.reset();
        if (settle) Settle(f);
        return f;
    }
    static Controller& In(BaseCharacter* f) { return *f->inputCtr; }
    static RecordingAnimator* Anim(BaseCharacter* f) { return static_cast<RecordingAnimator*>(f->animator.get()); }
    // One frame of the fighter's own step (its state's step and next-state check), then clears
    // the buttons pressed this frame.
    static void Frame(BaseCharacter* f, int n = 1) {
        for (int i = 0; i < n; ++i) {
            Step(1, kDt);
            Controller& c = In(f);
            c.attack = c.ki = c.teleport = c.ultimate = c.assist_ultimate = c.blockPress = c.screenTab = false;
        }
    }
    // Frames until the fighter leaves `id` (at most `max`); returns the frames taken.
    static int FramesIn(BaseCharacter* f, StateID id, int max = 500) {
        int n = 0;
        while (f->stateID() == id && n < max) Frame(f), ++n;
        return n;
    }

    AssistSide pSide, nSide;
    StatesLink slink;
};
