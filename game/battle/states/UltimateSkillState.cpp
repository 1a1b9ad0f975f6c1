// The ultimate state of both kinds of fighter.
#include "battle/states/UltimateSkillState.h"

#include <algorithm>
#include <climits>
#include <set>

#include "battle/effects/EffectComponents.h"
#include "battle/effects/FighterEffectSpam.h"
#include "battle/fighter/BaseCharacter.h"
#include "battle/fighter/BattleLink.h"
#include "battle/fighter/FighterSide.h"
#include "battle/fighter/PlayerControl.h"
#include "battle/input/Controller.h"
#include "battle/physics/FighterPhysicController.h"
#include "battle/states/StateUtil.h"
#include "engine/core/GameObject.h"
#include "engine/core/Hash.h"
#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "engine/physics/Collider2D.h"
#include "foundation/config/GlobalInfo.h"
#include "skills/BaseSkill.h"

using namespace fighter_state;
using SkillType = UltimateMoveData::UltimateSKillType;

namespace {

// Runs the ultimate from its charge to its cleanup. EnterState pays the ki, fixes the direction
// and darkens the screen; ExcuseState then brings out prepare effects, aura effects and
// projectiles as the clock passes their times. The projectile's skill answers through ReloadState,
// which can start a clash, lose it or end the state. Objects that do not remove themselves are
// listed and despawned in ExitState, which also undoes the screen and fighter flags.
constexpr float kBlackAlpha = 220.f / 255.f;

void DestroyAll(BaseCharacter& f, std::vector<eng::Ref<eng::Transform>>& list) {
    for (auto& r : list) Despawn(f, r.get());
    list.clear();
}

}  // namespace

void CharacterUltimateSkillState::LoadData() {
    CharacterInfo* lv = _parent->currentPowerData();
    // Points into the power level's data instead of copying it, so LoadData must run again when
    // the level changes.
    stateData = lv ? &lv->ultimateMoveData : nullptr;
    const UltimateMoveData& d = Data();
    isSpawnProjectile.assign(d.projectiles.size(), false);
    if (FighterEffectSpam* s = Spawner(*_parent)) {
        for (const ParticleEffect& e : d.prepareFx) s->AddNewPrefab(e.prefab, 1, 5);
        for (const ParticleEffect& e : d.auraFx) s->AddNewPrefab(e.prefab, 1, 5);
        for (const Projectile& p : d.projectiles) s->AddNewPrefab(p.prefab, 1, 1);
    }
}

bool CharacterUltimateSkillState::CanEnterState() {
    return _parent->KI() >= Data().kiCost;
}

void CharacterUltimateSkillState::EnterState() {
    BaseCharacter& f = *_parent;
    const UltimateMoveData& data = Data();
    BattleLink& link = BattleLink::I();
    // Marks this run; ReloadState compares it to drop messages from a skill of an earlier one.
    SkillId = eng::Random::Range(INT_MIN, INT_MAX);
    f.ForceFacingEnemy();
    bool assist = f.IsAssist();
    // An assist performs its ultimate without paying ki.
    if (!assist) f.SetKI(f.KI() - data.kiCost);
    Sound(f, SoundIndex::FINAL_SKILL_CHARGE);
    f.PlayAnimation(eng::StringHash(data.SkillAnimation), false, false);
    eng::Vector2 d = f.GetOpDirection();
    // Fixed for the whole run, so later objects fly the same way even if the fighters change
    // sides.
    atkDirection = {d.x, d.y, 0};
    _runStateTime = 0;
    spawnPrepareFxIndex = 0;
    spawnAuraFxIndex = 0;
    isSpawnProjectile.assign(data.projectiles.size(), false);
    hitUltimateSkill = false;

    BaseCharacter* enemy = f.Opponent();
    // Slow motion is for the player's own ultimate against an enemy already in a hard hit. The
    // chance is rolled last, after those conditions hold.
    if (dynamic_cast<PlayerControl*>(&f) && !assist && enemy && enemy->stateID() == StateID::HitHardStateID &&
        eng::Random::Range(0, 100) < GlobalInfo::SlowFXChance) {
        link.StartSlowMotionFX(3.5f, false);
        link.BlackEffect(0.5f, 3.5f, 0.3f);
    }

    // A Nova holds its first object back until the first prepare effect is out. Without any
    // object it is an ordinary ultimate (a content fault the validator reports).
    if (data.SkillType == SkillType::Nova && !data.projectiles.empty()) {
        // Marked as spawned so that the loop in ExcuseState leaves this entry to the delayed call
        // below.
        isSpawnProjectile[0] = true;
        float wait = data.prepareFx.empty() ? 0.f : data.prepareFx[0].timeCreate;
        // With a prepare effect at 0.5 and the projectile at 1.2, the object is created at 0.5 and
        // started 0.7 later, still at 1.2.
        float startDelay = data.projectiles[0].timeCreate - wait;
        BaseCharacter* owner = &f;
        f.Invoke(
            [this, owner, startDelay] {
                // The state may have been left, or its data reloaded, during the wait, so both are
                // checked when the call fires.
                if (owner->stateID() == StateID::UltimateSkillStateID && !Data().projectiles.empty())
                    CreateProjectile(0, startDelay);
            },
            wait);
    }
    if (link.OnTutorial()) link.SetPlaySuperKI();
    link.StartBlackFX(kBlackAlpha, 0.3f);
}

void CharacterUltimateSkillState::ExcuseState() {
    BaseCharacter& f = *_parent;
    const UltimateMoveData& data = Data();
    bool open = _runStateTime < data.chargeEnergyTime;
    // The old flag is compared before it is overwritten, so the enemy is alerted once, on the
    // frame the window opens, and not throughout the charge.
    if (open && !f.canBeTeleportAtk)
        if (BaseCharacter* enemy = f.Opponent()) enemy->AlertUltimateSkill();
    f.canBeTeleportAtk = open;

    for (int i = 0; i < static_cast<int>(data.prepareFx.size()); ++i) {
        const ParticleEffect& e = data.prepareFx[i];
        // As in the counter stance, the index counts handled entries, so the effects must be
        // listed in order of timeCreate.
        if (_runStateTime > e.timeCreate && i >= spawnPrepareFxIndex) {
            ++spawnPrepareFxIndex;
            eng::Transform* t = Create(f, e.prefab, f.CalculatorSpawnPosition(e.offset), atkDirection);
            if (!t) continue;
            if (!e.isAutoDestroy) prepareFxSpawn.emplace_back(t);
            if (SpineFollow* follow = t->gameObject()->GetComponent<SpineFollow>()) follow->Init(&f);
        }
    }
    for (int i = 0; i < static_cast<int>(data.auraFx.size()); ++i) {
        const ParticleEffect& e = data.auraFx[i];
        if (_runStateTime > e.timeCreate && i >= spawnAuraFxIndex) {
            ++spawnAuraFxIndex;
            eng::Transform* t = Create(f, e.prefab, f.CalculatorSpawnPosition(e.offset), atkDirection);
            if (t && !e.isAutoDestroy) auraFxSpawn.emplace_back(t);
        }
    }
    // The flags were sized on loading or entering while the data is read afresh, so the shorter
    // length bounds the loop. With a flag per entry, projectiles need no order in time.
    for (int i = 0; i < static_cast<int>(std::min(data.projectiles.size(), isSpawnProjectile.size())); ++i) {
        if (!isSpawnProjectile[i] && _runStateTime > data.projectiles[i].timeCreate) {
            CreateProjectile(i, 0);
            isSpawnProjectile[i] = true;
        }
    }
    // A clash is pushed by screen taps; an object that already ended is not pushed.
    if (hitUltimateSkill && Input(f).screenTab)
        if (BaseSkill* s = superSkill.get()) s->OwnerPushSpeed(data.pushSpeed);
    _runStateTime += Dt();
}

void CharacterUltimateSkillState::CreateProjectile(int i, float delay) {
    BaseCharacter& f = *_parent;
    const UltimateMoveData& data = Data();
    if (i < 0 || i >= static_cast<int>(data.projectiles.size())) return;
    const Projectile& p = data.projectiles[i];
    eng::Vector3 pos;
    BaseCharacter* enemy = f.Opponent();
    if (data.SkillType == SkillType::Trap && enemy) {
        eng::Vector3 e = enemy->transform()->position();
        // A trap is set relative to the enemy, with its height taken from the offset alone. With
        // the enemy at x 5, an offset of 2 and a direction of -1, it lands at 3.
        pos = {e.x + p.offset.x * atkDirection.x, p.offset.y, e.z + p.offset.z};
    } else {
        pos = f.CalculatorSpawnPosition(p.offset);
    }
    eng::Transform* t = Create(f, p.prefab, pos, atkDirection);
    if (!t) return;
    superSkill = SkillOf(t);
    // Projectiles share the aura list so that ExitState removes them too.
    if (!p.isAutoDestroy) auraFxSpawn.emplace_back(t);
    // The first projectile ends the preparation, so its effects go now and not at the exit.
    if (!prepareFxSpawn.empty()) DestroyAll(f, prepareFxSpawn);
    if (delay != 0) {
        // The object is already out during the delay, so it gets its owner before it is started.
        if (BaseSkill* s = superSkill.get()) s->ForceOwner(&f);
        f.Invoke([this] { StartLastSkill(); }, delay);
    } else {
        StartLastSkill();
    }
}

// Looks the skill up when called, which may be after a delay; if the object has gone by then,
// neither sound nor start follows.
void CharacterUltimateSkillState::StartLastSkill() {
    BaseSkill* s = superSkill.get();
    if (!s) return;
    Sound(*_parent, SoundIndex::FINAL_SKILL_LAUNCH);
    s->StartSkill(_parent);
}

void CharacterUltimateSkillState::ReloadState(ReloadStateParam* reloadData) {
    auto* m = dynamic_cast<SuperSkillReloadParam*>(reloadData);
    if (!m || m->skillId != SkillId) return;  // absent, another kind, or a late one of an earlier run
    BaseCharacter& f = *_parent;
    // A lost clash comes first: the other flags in the same message are then ignored.
    if (m->isLosehitFight) {
        if (HitData* h = f.GetHitData(HitDataIndexName::ULTIMATE_MOVE_LOSE)) {
            // The loser is struck with a hit from its own data, not from the opponent's.
            f.OnGetHit(h, {0, 0, 0});
        } else {
            static std::set<const CharacterInfo*> logged;  // missing content: skipped (R22)
            CharacterInfo* lv = f.currentPowerData();
            if (logged.insert(lv).second)
                eng::log::Error("level \"", lv ? lv->fighterName : std::string("?"),
                                "\": no ULTIMATE_MOVE_LOSE hit; the lost clash is skipped");
        }
    } else if (m->isEndSkill) {
        f.ChangeState(f.idleState);
    } else if (m->isHitSuperSkill) {
        // From here the time limit no longer ends the state, and screen taps push the skill.
        hitUltimateSkill = true;
    }
}

void CharacterUltimateSkillState::CheckNextState() {
    // During a clash the state waits for the skill's end message or for a change from elsewhere,
    // however long it takes.
    if (!hitUltimateSkill && _runStateTime > Data().endTime) _parent->ChangeState(_parent->idleState);
}

void CharacterUltimateSkillState::ExitState() {
    BaseCharacter& f = *_parent;
    // Closes the teleport window in case the state is left while still charging.
    f.canBeTeleportAtk = false;
    DestroyAll(f, auraFxSpawn);
    DestroyAll(f, prepareFxSpawn);
    if (FighterPhysicController* p = Physics(f)) p->ForceUpdateCollision();
    // The body collider is switched back on for a living fighter; a dead one keeps it as it is.
    if (!f.isDead())
        if (eng::Collider2D* c = f.bodyCollider()) c->SetEnabled(true);
    BattleLink::I().EndBlackFX(0.3f);
}
