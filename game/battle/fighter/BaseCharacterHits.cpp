// Hits given and taken: the attack box opened by animation events, the attacker's side of a
// melee hit, the reactions of the fighter hit, and the damage formula.
#include <set>
#include <utility>

#include "battle/fighter/BaseCharacter.h"
#include "battle/fighter/BattleLink.h"
#include "battle/fighter/CheckAtkCollider.h"
#include "battle/fighter/FighterEffectsSeam.h"
#include "battle/fighter/FighterSide.h"
#include "battle/fighter/RedirectHitDataIndex.h"
#include "engine/core/GameObject.h"
#include "engine/core/Layers.h"
#include "engine/core/Log.h"
#include "engine/physics/BoxCollider2D.h"
#include "foundation/config/GlobalInfo.h"
#include "foundation/sound/AudioHandle.h"

namespace {
// World units added past the farthest hit marker, so the box reaches slightly beyond it on either
// side.
constexpr float kReachBeyondMarker = 0.5f;
constexpr float kWeaponMinWidth = 30.f;
constexpr float kDashAtkGrowth = 0.4f;
constexpr float kMeleeFxDistance = 10.f;
constexpr float kShakeAmplitude = 0.7f;
constexpr float kShakeDuration = 0.3f;
}  // namespace

HitData* BaseCharacter::GetHitData(HitDataIndexName index) const {
    CharacterInfo* lv = currentPowerData();
    return lv ? lv->FindHitData(index) : nullptr;
}

// The set is shared by all fighters, and insert reports true only for a new level and slot pair,
// so a repeated attack does not flood the log. The result can still be null and callers must test
// it.
HitData* BaseCharacter::RequireHitData(HitDataIndexName index) const {
    HitData* h = GetHitData(index);
    if (!h) {
        static std::set<std::pair<const CharacterInfo*, int>> logged;
        const CharacterInfo* lv = currentPowerData();
        if (logged.insert({lv, static_cast<int>(index)}).second)
            eng::log::Error("fighter \"", name(), "\" level \"", lv ? lv->fighterName : std::string("?"),
                            "\": no hit record ", ToString(index), "; the hit is skipped");
    }
    return h;
}

// --- the attack box ---

void BaseCharacter::OnAnimationEvent(const std::string& eventName, const std::vector<AnimEventArg>& args) {
    // The opening does not depend on the event's name: each event that arrives sizes the box and
    // switches it on. ATK_COMBO_1 is only a starting slot for combos; hitOpponent replaces it with
    // the slot of the current combo step.
    SetHitDataIndex(stateID() == StateID::CounterStateID ? HitDataIndexName::COUNTER_ATK
                                                         : HitDataIndexName::ATK_COMBO_1);
    // A body may name its slot explicitly; it comes after the generic opening, so it wins.
    if (eventName != "redirect_hit" || args.empty()) return;
    const int* slot = std::get_if<int>(&args[0]);
    TSBaseAnimator* a = animator.get();
    RedirectHitDataIndex* r = a ? a->gameObject()->GetComponent<RedirectHitDataIndex>() : nullptr;
    // Content supplies the slot number, so it is range-checked before the cast to the enum.
    if (slot && r && *slot >= 0 && *slot < kHitDataIndexCount) r->SetHitDataIndex(static_cast<HitDataIndexName>(*slot));
}

void BaseCharacter::SetHitDataIndex(HitDataIndexName index) {
    // Stored before the box is looked up, so the slot changes even on a fighter without a box.
    currentHitDataIndex = index;
    eng::BoxCollider2D* box = mHitCollider.get();
    if (!box) return;
    float fighterX = transform()->position().x;
    // Starting below zero lets the first live marker win even at distance 0. With no marker at
    // all, markerX stays on the fighter and the width comes out as 0.5.
    float best = -1;
    float markerX = fighterX;
    for (auto& m : mHitObjectList) {
        eng::Transform* t = m.get();
        if (!t) continue;
        float x = t->position().x;
        float d = std::fabs(x - fighterX);
        if (d > best) {
            best = d;
            markerX = x;
        }
    }
    // Measured from the fighter to the farthest marker plus the margin. With the fighter at x 10,
    // a marker at 40 gives 30.5, and so does one at -20. The offset is half the width, which puts
    // the box's near edge at its own origin.
    float width = markerX > fighterX ? std::fabs(markerX + kReachBeyondMarker - fighterX)
                                     : std::fabs(markerX - kReachBeyondMarker - fighterX);
    box->size.x = width;
    box->offset.x = width / 2;
    if (box->size.x < GlobalInfo::MinHitColliderX) {
        CharacterInfo* lv = currentPowerData();
        float g = (lv && lv->isWeaponts ? kWeaponMinWidth : GlobalInfo::MinHitColliderX) - box->size.x;
        // Moving the centre by half of the growth keeps the near edge in place, so only the far
        // edge moves. A weapon level with width 0.5 grows by 29.5, to width 30 and offset 15.
        box->offset.x += g / 2;
        box->size.x += g;
    }
    // Applied after the minimum, so a dash always gains its share: width 50 and offset 25 become
    // 70 and 35.
    if (index == HitDataIndexName::DASH_ATK) {
        float g = kDashAtkGrowth * box->size.x;
        box->offset.x += g / 2;
        box->size.x += g;
    }
    // Switched on last, so the overlap check sees the final size and offset.
    box->gameObject()->SetActive(true);
}

// --- attacker side ---

void BaseCharacter::hitOpponent(eng::Vector3 position) {
    BaseCharacter* target = Opponent();
    // A super skill does nothing to a target in the middle of its attack combo: no damage, effect
    // or sound.
    if (stateID() == StateID::SuperSkillStateID && target && target->stateID() == StateID::AtkComboStateID) return;
    if (InAtkCombo() && currentHitDataIndex >= HitDataIndexName::ATK_COMBO_1 &&
        currentHitDataIndex <= HitDataIndexName::ATK_COMBO_4) {
        // The combo step picks the record, which relies on the four slots being consecutive: step
        // 2 turns ATK_COMBO_1 into ATK_COMBO_3. Slots outside that range are left as they were
        // set.
        int k = AtkComboIndexOf(currentState);
        if (k >= 0 && k < 4)
            currentHitDataIndex = static_cast<HitDataIndexName>(static_cast<int>(HitDataIndexName::ATK_COMBO_1) + k);
    }
    HitData* hit = RequireHitData(currentHitDataIndex);
    if (!hit || !target) return;

    // Uses the same conditions as BlockOrCounter. A countered attacker gets no hit effect, hit
    // sound or combo reload. The target's state is read here, before OnGetHit can change it.
    bool countered = target->canCounterAtk && target->stateID() == StateID::CounterStateID && hit->canCounter;
    if (!countered) {
        if (target->stateID() != StateID::BlockStateID || hit->canBreakBlock) {
            if (!hit->hitFx.empty())
                if (eng::Transform* fx = fighter_fx::SpawnPrefab(*this, hit->hitFx))
                    fx->SetPosition(position + eng::Vector3(GetOpDirection() * kMeleeFxDistance));
            if (AudioHandle* a = audioHandle.get()) a->PlaySound(hit->hitSound);
            if (InAtkCombo()) {
                // The parameter is a local passed by address, so the state must not keep the
                // pointer. currentState needs no null test because InAtkCombo is false without a
                // state.
                AtkReloadParam landed(true, false);
                currentState->ReloadState(&landed);
            }
        } else {
            AtkReloadParam blocked(false, true);
            if (currentState) currentState->ReloadState(&blocked);
            // Tested after the reload, so the block effect appears only if the attacker is still
            // in its combo.
            if (InAtkCombo()) {
                fighter_fx::SpawnBlockFX(*this, position);
                if (AudioHandle* a = audioHandle.get()) a->PlaySound(SoundIndex::HIT_3);
            }
        }
    }
    if (currentHitDataIndex == HitDataIndexName::SUPER_ATK_PUSH && currentState) currentState->ReloadState(nullptr);
    target->OnGetHit(hit, position);
}

// --- defender side ---

void BaseCharacter::OnGetHit(HitData* hit, eng::Vector3 position) {
    if (!hit) return;  // missing content: nothing to react to (R22, logged by the sender)
    BattleLink& link = BattleLink::I();
    if (link.OnTutorial() && stateID() == StateID::BlockStateID) link.SetBlockSuccess();
    // A fighter jumping out ignores the hit completely: no reaction, shake or hit count.
    if (stateID() == StateID::AssitJumpOutID) return;
    switch (hit->hitType) {
        case HitType::Broken: OnGetBrokenHit(hit, position); break;
        case HitType::Hard: OnGetHardHit(hit, position); break;
        default: OnGetNormalHit(hit, position); break;
    }
    if (hit->hitDirection != HitDirection::None) link.Shake(kShakeAmplitude, kShakeDuration);
    // Blocked and countered hits are counted too. The flag is true when this fighter's opponents
    // are exactly the player layer, meaning the player's side struck.
    link.OnHitCount(GlobalInfo::PlayerMask >= 0 && opMask == eng::LayerMask::Bit(GlobalInfo::PlayerMask));
}

// Block and counter answer normal and hard hits alike; true when one of them took the hit.
// Only a normal hit's counter shows the counter's hit effect.
bool BaseCharacter::BlockOrCounter(HitData* hit, eng::Vector3 position, bool counterFx) {
    BasicState* s = currentState;
    if (s && s->ID() == StateID::BlockStateID) {
        if (blockState) {
            // A block costs no HP; the hit's push and move time go to the block state before it
            // restarts.
            blockState->SetForce(hit->pushVector, hit->moveTime);
            blockState->ReloadState(nullptr);
        }
        return true;
    }
    if (canCounterAtk && s && s->ID() == StateID::CounterStateID && hit->canCounter) {
        // The counter sends its own record back through the attacker's OnGetHit. If that record is
        // missing, the incoming hit is still consumed.
        HitData* c = RequireHitData(HitDataIndexName::COUNTER);
        if (BaseCharacter* op = Opponent(); op && c) op->OnGetHit(c, {0, 0, 0});
        if (counterState) counterState->ReloadState(nullptr);
        if (counterFx && c && !c->hitFx.empty())
            if (eng::Transform* fx = fighter_fx::SpawnPrefab(*this, c->hitFx))
                fx->SetPosition(position + eng::Vector3(GetOpDirection()));
        return true;
    }
    return false;
}

// Damage, then the hit state (restarted when the fighter is already in it).
void BaseCharacter::TakeHit(HitData* hit, HitStateBase* state) {
    // Read before the damage, so the choice between restart and change rests on the state at
    // contact, even if OnGetDame alters it.
    BasicState* s = currentState;
    OnGetDame(hit->dame);
    if (!state) return;
    // Set before the state starts, so the state finds this hit and not the previous one.
    state->hitData = hit;
    if (s == state) state->ReloadState(nullptr);
    else ChangeState(state);
}

void BaseCharacter::OnGetNormalHit(HitData* hit, eng::Vector3 position) {
    if (!BlockOrCounter(hit, position, true)) TakeHit(hit, hitNormalState);
}

void BaseCharacter::OnGetHardHit(HitData* hit, eng::Vector3 position) {
    if (!BlockOrCounter(hit, position, false)) TakeHit(hit, hitHardState);
}

// Skips BlockOrCounter, so the hit gets through a block or a counter stance.
void BaseCharacter::OnGetBrokenHit(HitData* hit, eng::Vector3 /*position*/) { TakeHit(hit, hitNormalState); }

void BaseCharacter::OnGetDame(int dame) {
    BattleLink& link = BattleLink::I();
    // Tutorial hits cost no HP, but TakeHit still plays the hit state.
    if (link.OnTutorial()) return;
    BaseCharacter* op = Opponent();
    // The multiplier belongs to the attacking side's fighter in play, or is 1 when there is none.
    // With multiplier 1.5, damage 101 and modifier 0.5, raw is 75.75 and 76 HP is taken off.
    float m = op ? op->damageMultiplier() : 1.f;
    float g = link.GlobalDamageModifier();
    float raw = (m * static_cast<float>(dame)) * g;  // single precision, in this order
    SetHP(HP() - eng::Mathf::RoundToInt(raw));
}
