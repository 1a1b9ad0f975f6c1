// The scripted player.
#include "dev/BattleAutoPilot.h"

#include <cmath>

#include "battle/fighter/BaseCharacter.h"
#include "battle/flow/BattleManager.h"
#include "battle/flow/BattleServices.h"
#include "engine/input/TouchControls.h"

using eng::input::TouchControls;

namespace {
constexpr float kMeleeReach = 26;  // the fighters stop 20 apart; a blow reaches a few units beyond
}

// Lifts CHARGE only when this pilot holds it, and centres the stick either way. The charge
// countdown is kept, so a charge cut short by a guard in Update goes on with its remaining frames
// later.
void BattleAutoPilot::Release() {
    if (holding_) TouchControls::ScriptHold("CHARGE", false);
    holding_ = false;
    TouchControls::ScriptStick({0, 0});
}

void BattleAutoPilot::OnDisable() {
    Release();
}

void BattleAutoPilot::Update() {
    BattleManager* m = BattleManager::IsInstanceValid() ? BattleManager::I() : nullptr;
    BaseCharacter* me = m && m->PlayerInfo ? m->PlayerInfo->CurrentCharacter() : nullptr;
    BaseCharacter* op = m && m->NPCInfo ? m->NPCInfo->CurrentCharacter() : nullptr;
    // The lesson has its own pilot; only the highlighted control would answer anyway.
    if (!me || !op || !m->FightStarted() || m->Outcome() != 0 || me->isDead() ||
        BattleTutorial::I().OnTutorial()) {
        Release();
        return;
    }
    ++frame_;
    // A charge is a countdown from 50 that takes over the whole frame. On its 45th frame the
    // counter reads 5, and only then is the charge counted, so the 2nd, 4th and so on tap ATK with
    // CHARGE still held. The hold ends on the first frame after the countdown reaches 0.
    if (charging_ > 0) {
        --charging_;
        if (!holding_) TouchControls::ScriptHold("CHARGE", true);
        holding_ = true;
        TouchControls::ScriptStick({0, 0});
        // Every other charge ends in the super (attack while charging).
        if (charging_ == 5 && (++charges_ % 2) == 0) TouchControls::ScriptTap("ATK");
        return;
    }
    if (holding_) {
        TouchControls::ScriptHold("CHARGE", false);
        holding_ = false;
    }
    float dx = op->transform()->position().x - me->transform()->position().x;
    CharacterInfo* lv = me->currentPowerData();
    float ultimateCost = lv ? lv->ultimateMoveData.kiCost : 100.f;
    float ki = me->KI();
    if (ki >= ultimateCost && frame_ % 150 == 0) {
        TouchControls::ScriptStick({0, 0});
        TouchControls::ScriptTap("ULTIMATE");
        return;
    }
    if (std::fabs(dx) > kMeleeReach) {
        // Only the countdown is set here; the hold and the centred stick follow on the next frame.
        // With an ultimate cost of 60, a pool of 30 starts a charge only when chargeForUltimates
        // is set, since the plain threshold is 20.
        if (ki < (chargeForUltimates ? ultimateCost : 20.f) && frame_ % 120 == 0) {
            charging_ = 50;
            return;
        }
        if (frame_ % 80 == 0) TouchControls::ScriptTap("KI");
        TouchControls::ScriptStick({dx > 0 ? 1.f : -1.f, 0});
    } else {
        TouchControls::ScriptStick({0, 0});
        if (frame_ % 5 == 0) TouchControls::ScriptTap("ATK");
    }
}
