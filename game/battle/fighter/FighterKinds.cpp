// What the player's and the computer's fighters add to the base fighter.
#include "battle/fighter/BattleLink.h"
#include "battle/fighter/FighterSide.h"
#include "battle/fighter/NpcControl.h"
#include "battle/fighter/PlayerControl.h"
#include "battle/input/Controller.h"
#include "engine/assets/ComponentRegistry.h"
#include "engine/core/GameObject.h"
#include "engine/device/Haptics.h"
#include "foundation/progress/GameData.h"
#include "modes/data/StoryModeMission.h"

// Adapts the base fighter to the player's side and to the computer's, mostly by calling the base
// method and then adjusting what it set. The level-load overrides scale HP once the base values
// are in place, for boosters, story missions or early matches. On a KO, both kinds enter the dead
// state first and bring in a teammate if one still stands. Otherwise they report through the
// battle link, which ends the fight or, in survival, calls the next wave.
KORVANE_COMPONENT(PlayerControl);
KORVANE_COMPONENT(NpcControl);

namespace {
// Passed to LowerBodySortingOrder after each controller change; the two sides use different
// amounts.
constexpr int kPlayerSortingDrop = 50;
constexpr int kNpcSortingDrop = 100;
}  // namespace

// --- player ---

void PlayerControl::InitFighter(int id, FighterSide* ourInfo, FighterSide* enemyInfo, LevelList lvPowerInfo) {
    BaseCharacter::InitFighter(id, ourInfo, enemyInfo, std::move(lvPowerInfo));
    inputCtr = std::make_unique<PlayerInputManager>();
}

void PlayerControl::OnGetHit(HitData* hit, eng::Vector3 position) {
    BaseCharacter::OnGetHit(hit, position);
    if (hit && hit->hitDirection != HitDirection::None && GameData::I()->GetVibrationStatus())
        eng::haptics::Vibrate();
}

void PlayerControl::OnDead() {
    // A fighter already dead stops here, so a repeated call does not report the loss again.
    if (isDead()) return;
    ChangeState(deadState);
    // Counted before this fighter is marked KO: 1 means no teammate is left.
    if (!BattleInfo || BattleInfo->AliveCount() <= 1) {
        BattleLink& link = BattleLink::I();
        link.BattleEnd(false);
        link.ActEndFight(false);
        if (BaseCharacter* op = Opponent()) op->OnWin();
        BaseCharacter::OnDead();
    } else {
        SwitchToTeammateAfterKO();
    }
}

void PlayerControl::OnWin() {
    BaseCharacter::OnWin();
    ChangeState(winState);
}

void PlayerControl::LoadLevelPower() {
    BaseCharacter::LoadLevelPower();
    GameData* data = GameData::I();
    if (data->IsBoosterEnabled(BoosterType::HP)) {
        // A loaded maxHP of 1000 becomes 1500, and SetHP then brings the current HP up to the new
        // maximum.
        maxHP = eng::Mathf::RoundToInt(static_cast<float>(maxHP) * 1.5f);
        SetHP(maxHP);
    }
    if (data->IsBoosterEnabled(BoosterType::KI) && BattleInfo) SetKI(BattleInfo->TotalMaxKi);
}

bool PlayerControl::PowerUpLevel() {
    bool up = BaseCharacter::PowerUpLevel();
    if (up && GameData::I()->IsBoosterEnabled(BoosterType::HP))
        if (CharacterInfo* before = previousPowerData()) {
            float now = static_cast<float>(maxHP);
            // With 1200 after the base call and 1000 in the previous level's data, this gives 1800
            // + 100 = 1900. Only the maximum changes here, not the current HP.
            maxHP = eng::Mathf::RoundToInt(1.5f * now + 0.5f * (now - static_cast<float>(before->maxHP)));
        }
    return up;
}

void PlayerControl::ChangeAnimationController(const std::string& path) {
    BaseCharacter::ChangeAnimationController(path);
    LowerBodySortingOrder(kPlayerSortingDrop);
}

// --- computer ---

void NpcControl::InitFighter(int id, FighterSide* ourInfo, FighterSide* enemyInfo, LevelList lvPowerInfo) {
    aiControl.reset();
    for (auto& c : gameObject()->components()) {
        // Matching on the registered name means the AIControl class need not be defined here.
        // Destroyed components are skipped, and a later match replaces an earlier one.
        const std::string* type = c->IsDestroyed() ? nullptr : eng::ComponentRegistry::NameOf(*c);
        if (type && *type == "AIControl") aiControl = dynamic_cast<eng::Behaviour*>(c.get());
    }
    if (aiControl && sInitAI) sInitAI(*this);
    BaseCharacter::InitFighter(id, ourInfo, enemyInfo, std::move(lvPowerInfo));
    inputCtr = std::make_unique<Controller>();
}

void NpcControl::OnGetDame(int dame) {
    // The player's booster acts on the damage this fighter takes: 100 becomes 130 before the base
    // applies it.
    if (GameData::I()->IsBoosterEnabled(BoosterType::POWER))
        dame = eng::Mathf::RoundToInt(static_cast<float>(dame) * 1.3f);
    BaseCharacter::OnGetDame(dame);
}

void NpcControl::OnDead() {
    if (isDead()) return;
    ChangeState(deadState);
    if (BattleInfo && BattleInfo->AliveCount() > 1) {
        SwitchToTeammateAfterKO();
        return;
    }
    BattleLink& link = BattleLink::I();
    // While the survival run goes on, the player's fighter gets no OnWin and BattleEnd is not
    // called; only the next wave is requested.
    if (GameData::I()->CurrentGameMode() == GameMode::SURVIVAL && !link.CheckEndSurvivalMode()) {
        link.ShowNewEnemy();
        BaseCharacter::OnDead();
        return;
    }
    if (BaseCharacter* op = Opponent()) op->OnWin();
    link.BattleEnd(true);
    link.ActEndFight(true);
    BaseCharacter::OnDead();
}

void NpcControl::OnWin() {
    BaseCharacter::OnWin();
    ChangeState(winState);
}

void NpcControl::MakeFSM() {
    BuildStates(sNpcStates);
    LoadLevelPower();
    // The computer's fighter starts in a null state of its own, not its nullState slot.
    currentState = MakeState<NullState>();
}

void NpcControl::LoadLevelPower() {
    BaseCharacter::LoadLevelPower();
    GameData* data = GameData::I();
    GameMode mode = data->CurrentGameMode();
    // A story battle without a mission keeps the base values and never falls through to the
    // early-match scaling below.
    if (mode == GameMode::STORY) {
        if (const StoryModeMission* m = BattleLink::I().CurrentMission()) {
            _damageMultiplier = m->DamageScale;
            maxHP = eng::Mathf::RoundToInt(m->HPScale * static_cast<float>(maxHP));
            SetHP(maxHP);
        }
    } else if (mode != GameMode::TRAINING && data->GetMatchCount() <= 1) {
        // Outside story and training, a match count of 0 or 1 gives a weaker opponent: 1000 HP
        // becomes 300.
        _damageMultiplier = 0.2f;
        maxHP = eng::Mathf::RoundToInt(static_cast<float>(maxHP) * 0.3f);
        SetHP(maxHP);
    }
}

void NpcControl::ChangeAnimationController(const std::string& path) {
    BaseCharacter::ChangeAnimationController(path);
    LowerBodySortingOrder(kNpcSortingDrop);
}
