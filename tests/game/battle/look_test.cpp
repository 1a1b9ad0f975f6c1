// How a battle looks to a player: fighters face each other from the first frame and after they
// cross over, the winner reaches its win state and plays its pose after the last KO, and the two
// fighters' bodies do not stand inside each other outside the states that pass through.
#include "BattleFixture.h"
#include "battle/states/OutsideStates.h"
#include "dev/BattleAutoPilot.h"
#include "engine/anim/SkeletonAnimation.h"
#include "engine/anim/SkeletonDraw.h"
#include "engine/render/Camera.h"

namespace {

float Facing(BaseCharacter* f) {
    return f->bodyTrans()->localScale().x;
}

eng::SkeletonAnimation* Body(BaseCharacter* f) {
    eng::Transform* t = f->AnimatorTransform();
    return t ? t->gameObject()->GetComponent<eng::SkeletonAnimation>() : nullptr;
}

// The world box of a fighter's body as drawn this frame: torso and head, and the thighs unless it
// strikes (arms and legs that strike reach into the other fighter).
struct Span {
    float x0 = 1e9f, x1 = -1e9f, y0 = 1e9f, y1 = -1e9f;
    bool valid() const { return x0 <= x1; }
    // How far two boxes reach into each other (negative when apart).
    float Depth(const Span& o) const {
        return std::min(std::min(x1, o.x1) - std::max(x0, o.x0), std::min(y1, o.y1) - std::max(y0, o.y0));
    }
};
Span Trunk(BaseCharacter* f) {
    Span s;
    eng::SkeletonAnimation* body = Body(f);
    eng::anim::Skeleton* sk = body ? body->skeleton() : nullptr;
    if (!sk) return s;
    const StateID id = f->stateID();
    const bool striking =
        id == StateID::AtkComboStateID || id == StateID::CounterStateID || id == StateID::SuperSkillStateID;
    for (const char* slot : {"torso", "head", "thigh_front", "thigh_back"}) {
        if (striking && slot[0] == 't' && slot[1] == 'h') continue;
        int i = sk->data().FindSlot(slot);
        if (i < 0) continue;
        for (eng::Vector2 p : eng::anim::SlotOutline(*sk, i)) {
            eng::Vector3 w = body->SkeletonToWorld(p);
            s.x0 = std::min(s.x0, w.x), s.x1 = std::max(s.x1, w.x);
            s.y0 = std::min(s.y0, w.y), s.y1 = std::max(s.y1, w.y);
        }
    }
    return s;
}

// Everything a fighter draws (but its aura), as a world box.
Span Drawn(BaseCharacter* f) {
    Span s;
    eng::SkeletonAnimation* body = Body(f);
    eng::anim::Skeleton* sk = body ? body->skeleton() : nullptr;
    if (!sk) return s;
    for (int i = 0; i < static_cast<int>(sk->slots().size()); ++i) {
        if (sk->slots()[i].data->name == "aura") continue;
        for (eng::Vector2 p : eng::anim::SlotOutline(*sk, i)) {
            eng::Vector3 w = body->SkeletonToWorld(p);
            s.x0 = std::min(s.x0, w.x), s.x1 = std::max(s.x1, w.x);
            s.y0 = std::min(s.y0, w.y), s.y1 = std::max(s.y1, w.y);
        }
    }
    return s;
}

// The part of the world the battle camera shows this frame.
Span View() {
    eng::Camera* cam = BattleCamera::I()->MainCamera();
    eng::Vector3 c = cam->transform()->position();
    float h = cam->orthographicSize, w = h * cam->aspect();
    return {c.x - w, c.x + w, c.y - h, c.y + h};
}

bool Inside(const Span& body, const Span& view) {
    return body.x0 >= view.x0 && body.x1 <= view.x1 && body.y0 >= view.y0 && body.y1 <= view.y1;
}

}  // namespace

class LookTest : public BattleTest {};

TEST_F(LookTest, FightersFaceEachOtherFromTheFirstFrame) {
    GameManager::P1FighterID = {0, 2};
    GameManager::P2FighterID = {4, 5};
    ASSERT_TRUE(eng::SceneManager::LoadScene(1, eng::LoadSceneMode::Additive));
    BattleManager* m = BattleManager::I();
    m->forcedMapIndex = 0;
    m->StartActionPhase();
    // The first frame in which both sides stand on the stage.
    int i = 0;
    for (; i < 400 && !(m->PlayerInfo && m->NPCInfo && m->NPCInfo->CurrentCharacter()); ++i) Frame();
    ASSERT_LT(i, 400);
    BaseCharacter* p = m->PlayerInfo->CurrentCharacter();
    BaseCharacter* n = m->NPCInfo->CurrentCharacter();
    ASSERT_LT(p->transform()->position().x, n->transform()->position().x);
    EXPECT_EQ(Facing(p), 1);
    EXPECT_EQ(Facing(n), -1) << "the computer's fighter starts with its back to the player";
    for (; i < 400 && !m->FightStarted(); ++i) {
        Frame();
        EXPECT_EQ(Facing(n), -1) << "during the start sequence";
    }
}

TEST_F(LookTest, FightersTurnToFaceEachOtherAfterCrossingOver) {
    BattleManager* m = Begin({0, 2}, {4, 5});
    ASSERT_TRUE(m);
    Freeze(*m->NPCInfo);
    BaseCharacter* p = m->PlayerInfo->CurrentCharacter();
    BaseCharacter* n = m->NPCInfo->CurrentCharacter();
    struct Case {
        const char* what;
        float playerX, npcX;
    };
    const Case cases[] = {
        {"player placed to the right", 60, 0}, {"back to the left", -60, 0}, {"far right", 150, -20}};
    for (const Case& c : cases) {
        p->physicHandler->Teleport({c.playerX, p->transform()->position().y});
        n->physicHandler->Teleport({c.npcX, n->transform()->position().y});
        Seconds(0.3f);
        bool playerLeft = c.playerX < c.npcX;
        EXPECT_EQ(Facing(p), playerLeft ? 1 : -1) << c.what;
        EXPECT_EQ(Facing(n), playerLeft ? -1 : 1) << c.what;
    }
    // A jump over the opponent: the jumper lands on the far side and turns round.
    p->physicHandler->Teleport({-30, p->transform()->position().y});
    n->physicHandler->Teleport({0, n->transform()->position().y});
    Seconds(0.2f);
    eng::input::TouchControls::ScriptStick({1, 1});
    Seconds(0.15f);
    eng::input::TouchControls::ScriptStick({1, 0});
    for (int k = 0; k < 200 && !(p->physicHandler->IsGrounded() && p->transform()->position().x > 10); ++k)
        Frame();
    eng::input::TouchControls::ScriptStick({0, 0});
    Seconds(0.3f);
    ASSERT_GT(p->transform()->position().x, n->transform()->position().x) << "the jump did not carry over";
    EXPECT_EQ(Facing(p), -1);
    EXPECT_EQ(Facing(n), 1);
}

TEST_F(LookTest, WinnerReachesItsWinStateAndStrikesItsPoseAfterTheLastKo) {
    struct Case {
        const char* what;
        bool playerWins;
    };
    for (const Case& c : {Case{"the player's side wins", true}, Case{"the computer's side wins", false}}) {
        SCOPED_TRACE(c.what);
        BattleManager* m = Begin({0, 2}, {4, 5});
        ASSERT_TRUE(m);
        Freeze(*m->NPCInfo);
        BattleInformation& losers = c.playerWins ? *m->NPCInfo : *m->PlayerInfo;
        BattleInformation& winners = c.playerWins ? *m->PlayerInfo : *m->NPCInfo;
        // The first KO brings the partner in; the second ends the battle.
        KO(losers.CurrentCharacter());
        Seconds(1.5f);
        EXPECT_EQ(m->Outcome(), 0);
        BaseCharacter* last = losers.CurrentCharacter();
        ASSERT_FALSE(last->isDead());
        KO(last);
        BaseCharacter* winner = winners.CurrentCharacter();
        EXPECT_EQ(winner->currentState, winner->winState);
        EXPECT_NE(m->Outcome(), 0);
        // The last blow's frame holds, then the pose plays and runs to its end.
        Seconds(CharacterWinState::kHoldTime + 0.1f);
        eng::SkeletonAnimation* body = Body(winner);
        ASSERT_TRUE(body);
        EXPECT_EQ(body->currentAnimationName(), CharacterWinState::kPose);
        float before = winner->AnimatorNormalizedTime();
        Seconds(0.3f);
        EXPECT_GT(winner->AnimatorNormalizedTime(), before) << "the pose is frozen";
        EXPECT_EQ(winner->currentState, winner->winState);
        EXPECT_TRUE(eng::SceneManager::UnloadScene(1));
        Frame(2);
        TearDown();
        SetUp();
    }
}

// States that pass through the opponent: a knock-down slides through (the physics lets it), the
// ultimate's skills and the switch's jumps place fighters, a KO'd or hidden fighter has no
// collider, and a jump carries over or onto the other fighter.
bool PassesThrough(BaseCharacter* f) {
    if (!f->physicHandler->IsGrounded()) return true;
    switch (f->stateID()) {
        case StateID::HitHardStateID:
        case StateID::UltimateSkillStateID:
        case StateID::AssitJumpInID:
        case StateID::AssitJumpOutID:
        case StateID::NullStateID:
            return true;
        default:
            return f->isDead();
    }
}

// Sampled every frame of seeded battles (the standard and the heavy builds): outside the states
// that pass through, the two fighters' trunks never overlap.
TEST_F(LookTest, BodiesStayApartOverASeededBattle) {
    struct Case {
        uint64_t seed;
        std::array<int, 2> p1, p2;
    };
    for (const Case& c : {Case{3, {0, 2}, {4, 5}}, Case{8, {10, 15}, {2, 4}}}) {
        eng::Random::InitState(c.seed);
        GameData::I()->SetDifficulty(GameMode::VERSUS, GameDifficult::HARD);
        BattleManager* m = Begin(c.p1, c.p2, GameMode::VERSUS, 1);
        ASSERT_TRUE(m);
        m->gameObject()->AddComponent<BattleAutoPilot>()->chargeForUltimates = true;
        int frames = 0, overlaps = 0;
        for (int i = 0; i < 200 * 45 && m->Outcome() == 0; ++i) {
            Frame();
            BaseCharacter* p = m->PlayerInfo->CurrentCharacter();
            BaseCharacter* n = m->NPCInfo->CurrentCharacter();
            if (PassesThrough(p) || PassesThrough(n)) continue;
            Span a = Trunk(p), b = Trunk(n);
            if (!a.valid() || !b.valid()) continue;
            ++frames;
            if (a.Depth(b) > 0.5f) {
                ++overlaps;
                ADD_FAILURE() << "seed " << c.seed << " frame " << i << ": trunks overlap by " << a.Depth(b)
                              << " (player state " << int(p->stateID()) << ", computer state "
                              << int(n->stateID())
                              << (n->physicHandler->IsGrounded() ? "" : ", computer in the air")
                              << (p->physicHandler->IsGrounded() ? "" : ", player in the air") << ") at "
                              << p->transform()->position().x << " and " << n->transform()->position().x;
            }
        }
        EXPECT_GT(frames, 45 * 30) << "seed " << c.seed << ": too short a battle to judge";
        EXPECT_EQ(overlaps, 0) << "seed " << c.seed;
        EXPECT_TRUE(eng::SceneManager::UnloadScene(1));
        Frame(2);
        TearDown();
        SetUp();
    }
}

// Jumps of either fighter, a switch's jump-out and jump-in: both fighters stay whole in the frame
// (checked every frame once the camera has had its few frames to follow).
TEST_F(LookTest, CameraKeepsJumpsAndSwitchesInFrame) {
    BattleManager* m = Begin({12, 2}, {13, 5});  // the tall builds: the highest heads
    ASSERT_TRUE(m);
    Freeze(*m->NPCInfo);
    BaseCharacter* p = m->PlayerInfo->CurrentCharacter();
    BaseCharacter* n = m->NPCInfo->CurrentCharacter();
    auto check = [&](const char* what, float seconds) {
        for (double end = eng::Time::timeExact() + seconds; eng::Time::timeExact() < end;) {
            Frame();
            for (BaseCharacter* f : {m->PlayerInfo->CurrentCharacter(), m->NPCInfo->CurrentCharacter()}) {
                Span d = Drawn(f), v = View();
                EXPECT_TRUE(Inside(d, v)) << what << ": " << f->gameObject()->name() << " drawn " << d.x0
                                          << ".." << d.x1 << " x " << d.y0 << ".." << d.y1 << ", view "
                                          << v.x0 << ".." << v.x1 << " x " << v.y0 << ".." << v.y1;
            }
        }
    };
    struct Case {
        const char* what;
        float gap;
        bool playerJumps;
    };
    for (const Case& c :
         {Case{"player jumps, close", 40, true}, Case{"computer jumps, close", 40, false},
          Case{"player jumps, far apart", 160, true}, Case{"computer jumps, far apart", 160, false}}) {
        p->physicHandler->Teleport({-c.gap / 2, p->transform()->position().y});
        n->physicHandler->Teleport({c.gap / 2, n->transform()->position().y});
        Seconds(1.5f);
        if (c.playerJumps)
            p->physicHandler->Jump({0, 335});
        else
            n->physicHandler->Jump({0, 335});
        check(c.what, 0.8f);
    }
    m->PlayerInfo->SwitchCharacter(0, true);
    check("a switch", 0.6f);
}

// A switch hands over in one place: the leaving fighter is gone before the coming one has grown
// back, so the two never show as one figure.
TEST_F(LookTest, SwitchNeverDrawsBothTeamMatesAtOnce) {
    BattleManager* m = Begin({0, 2}, {4, 5});
    ASSERT_TRUE(m);
    Freeze(*m->NPCInfo);
    BaseCharacter* out = m->PlayerInfo->CurrentCharacter();
    BaseCharacter* in = m->PlayerInfo->CharacterArray()[1];
    float full = Trunk(out).x1 - Trunk(out).x0;
    m->PlayerInfo->SwitchCharacter(0, true);
    int both = 0;
    for (double end = eng::Time::timeExact() + 0.5; eng::Time::timeExact() < end;) {
        Frame();
        Span a = Trunk(out), b = Trunk(in);
        bool aShown = a.valid() && a.x1 - a.x0 > 0.3f * full && out->transform()->position().x > -9999;
        bool bShown = b.valid() && b.x1 - b.x0 > 0.3f * full && in->transform()->position().x > -9999;
        both += aShown && bShown && a.Depth(b) > 0;
    }
    EXPECT_EQ(both, 0) << "frames with both team-mates drawn in one place";
    EXPECT_EQ(m->PlayerInfo->CurrentCharacter(), in);
}

// Each side's bodies are lowered once (the player's drawn over the computer's); a KO'd body goes
// behind every living fighter, so a team-mate coming in where it lies stands in front of it, and
// comes forward again when revived.
TEST_F(LookTest, KoBodyIsDrawnBehindTheLiving) {
    BattleManager* m = Begin({0, 2}, {4, 5});
    ASSERT_TRUE(m);
    Freeze(*m->NPCInfo);
    BaseCharacter* p = m->PlayerInfo->CurrentCharacter();
    BaseCharacter* n = m->NPCInfo->CurrentCharacter();
    BaseCharacter* partner = m->PlayerInfo->CharacterArray()[1];
    EXPECT_EQ(Body(p)->sortingOrder, -50);
    EXPECT_EQ(Body(n)->sortingOrder, -100);
    KO(p);
    Seconds(0.3f);
    EXPECT_LT(Body(p)->sortingOrder, Body(n)->sortingOrder);
    EXPECT_LT(Body(p)->sortingOrder, Body(partner)->sortingOrder);
    p->Reborn(0.5f);
    EXPECT_EQ(Body(p)->sortingOrder, -50);
}
