// The computer opponent's plan cycle: choose, wait the think delay, walk into range, act, and
// let the states' thinking routines continue, change or end the plan.
#include "battle/ai/AIControl.h"

#include "battle/ai/NpcStateSeams.h"
#include "battle/fighter/BattleLink.h"
#include "battle/fighter/FighterSide.h"
#include "battle/fighter/NpcControl.h"
#include "battle/stage/MapInfo.h"
#include "engine/assets/ComponentRegistry.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "engine/core/Time.h"
#include "foundation/data/ConfigDataManager.h"
#include "foundation/startup/GameManager.h"

// Drives a computer fighter by keeping one current task and turning it into state changes. Idle
// thinking picks a task when there is none, counts down a think delay, then either starts the
// action or starts moving; move thinking starts the action once in range. The routines for
// attacks, charging and skills then chain on, swap the task or clear it, and returning to idle
// restarts the cycle. InitData must run first, since it finds the fighter and loads the rates and
// ranges that the decisions use.
KORVANE_COMPONENT(AIControl);

namespace {
// The fighter calls the AI's set-up through this hook (installed once with the component type).
const bool kInstalled = [] {
    NpcControl::sInitAI = [](NpcControl& f) {
        if (AIControl* ai = f.GetAIControl<AIControl>()) ai->InitData();
    };
    return true;
}();
}  // namespace

// Drops any plan from before and looks up the map, the owning fighter and the difficulty record
// again. If the record is missing, an error is logged and aiParam keeps its previous values.
void AIControl::InitData() {
    _mTrans = transform();
    eng::GameObject* map = eng::GameObject::FindWithTag("MAP");
    mMapInfo = map ? map->GetComponent<MapInfo>() : nullptr;
    _parent = GetComponentInParent<NpcControl>(true);
    currentTask = TaskIndex::None;
    int id = GameManager::RandomAILevel();
    ConfigAIRecord* rec = ConfigDataManager::configAI ? ConfigDataManager::configAI->GetRecord(id) : nullptr;
    if (rec) aiParam = *rec;
    else eng::log::Error("AIControl: no AI record for the current difficulty (id ", id, ")");
    // A value of zero or less makes the next idle think without a task roll a fresh delay.
    mDelayThink = -1;
}

// --- primitives ---

bool AIControl::WillActive(int rate) { return eng::Random::Range(0, 10000) % 100 < rate; }

// One roll is split into bands. With combo 50 and strong 30, 0 to 49 attacks, 50 to 79 is a strong
// attack and 80 to 99 counters, so the counter gets whatever the two rates leave.
TaskIndex AIControl::ChooseMeleeTask() {
    int r = eng::Random::Range(0, 10000) % 100;
    if (r < aiParam.atk_combo_rate) return TaskIndex::WantToAtk;
    if (r < aiParam.atk_combo_rate + aiParam.atk_strong_rate) return TaskIndex::WantToStrongAtk;
    return TaskIndex::WantToCounter;
}

float AIControl::GetOpDistance() const {
    NpcControl* self = _parent.get();
    eng::Transform* own = _mTrans.get();
    BaseCharacter* op = self ? self->Opponent() : nullptr;
    // The huge distance fails every range check, so a missing opponent never triggers a
    // close-range action.
    if (!own || !op) return 1e9f;  // nobody to fight: far away
    return (op->transform()->position() - own->position()).magnitude();
}

// --- plan and state operations ---

void AIControl::ChangeState(BasicState* next) {
    if (NpcControl* f = _parent.get(); f && next) f->ChangeState(next);
}

void AIControl::ForceExecuteState(BasicState* next) { ChangeState(next); }

void AIControl::ExecuteState(BasicState* next, float delay) { StartCoroutine(CRExecuteState(next, delay)); }

eng::Routine AIControl::CRExecuteState(BasicState* next, float delay) {
    // Makes Blocked true during the wait. Without it, idle thinking would start another coroutine
    // on every call until the first one fired.
    isChangingState = true;
    co_await eng::WaitForSeconds(delay);
    // Cleared before the change, so the new state's thinking is not blocked from the start.
    isChangingState = false;
    ChangeState(next);
}

// Sets the task before going idle, so idle thinking finds a plan and does not roll a new one. A
// think delay that has already run out is not renewed, so the task is acted on without another
// wait.
void AIControl::ForceChangeTask(TaskIndex task) {
    currentTask = task;
    if (NpcControl* f = _parent.get()) ChangeState(f->idleState);
}

// Going idle with no task makes the next idle think choose a new plan.
void AIControl::EndCurrentTask() {
    currentTask = TaskIndex::None;
    if (NpcControl* f = _parent.get()) ChangeState(f->idleState);
}

// Clears the plan but leaves the current state running, unlike EndCurrentTask.
void AIControl::CompleteTask() { currentTask = TaskIndex::None; }

bool AIControl::Blocked() const { return BattleLink::I().OnTutorial() || isChangingState; }

void AIControl::SetMoveDirection(eng::Vector2 d) {
    NpcControl* f = _parent.get();
    // The direction is dropped silently when the move state does not implement NpcMoveSeam.
    if (auto* m = f ? dynamic_cast<NpcMoveSeam*>(f->moveState) : nullptr) m->moveDirection = d;
}

void AIControl::AfterActionDelay(BasicState* next) {
    if (aiParam.action_delay > 0) ExecuteState(next, aiParam.action_delay);
    else ChangeState(next);
}

// --- thinking ---

void AIControl::IdleStateThinking() {
    NpcControl* f = _parent.get();
    if (!f || Blocked() || f->isTraining()) return;
    BaseCharacter* op = f->Opponent();
    // Checked before the task and the delay, so a win interrupts any plan.
    if (op && op->isDead()) {
        ChangeState(f->winState);
        return;
    }
    if (currentTask == TaskIndex::None) {
        // With think_delay 1 the wait is between 0.3 and 1 second. If no task comes out of this
        // call, the positive delay is kept and not rolled again on the next.
        if (mDelayThink <= 0) mDelayThink = eng::Random::Range(0.3f * aiParam.think_delay, aiParam.think_delay);
        GetNewTask();
        return;
    }
    mDelayThink -= eng::Time::deltaTime();
    if (mDelayThink > 0) return;

    float d = GetOpDistance();
    FighterSide* side = f->BattleInfo;
    switch (currentTask) {
    case TaskIndex::WantToAtk:
        if (d < aiParam.melee_range) {
            AfterActionDelay(f->atkComboState[0]);
        } else if (side && side->CanRequestAssist() && eng::Random::Range(0, 100) < aiParam.diffcult * 8 + 7) {
            // Keeps the melee plan and returns to idle before the assist is requested, so the
            // attack is tried again afterwards.
            ForceChangeTask(TaskIndex::WantToAtk);
            side->RequestAssist();
        } else {
            ChangeState(f->moveState);
        }
        break;
    case TaskIndex::WantToStrongAtk:
        if (d < aiParam.strong_atk_range) AfterActionDelay(f->superSkillState);
        else ChangeState(f->moveState);
        break;
    case TaskIndex::WantToCounter:
        if (d < aiParam.melee_range) AfterActionDelay(f->counterState);
        else ChangeState(f->moveState);
        break;
    case TaskIndex::WantToUltimateMove:
        if (f->ultimateSkillState && f->ultimateSkillState->CanEnterState()) {
            if (side && side->CanRequestAssist() && eng::Random::Range(0, 100) <= 69) {
                ForceChangeTask(TaskIndex::WantToAtk);
                side->RequestAssist();
            } else {
                ChangeState(f->ultimateSkillState);
                if (side) side->AssistPerson();
            }
        } else {
            // The skill cannot be entered yet, so the fighter charges instead. The task stays set
            // until charge thinking replaces or ends it.
            ChangeState(f->chargeEnergyState);
        }
        break;
    case TaskIndex::WantToTransform:
    case TaskIndex::WantToChargeEnergy:
        ChangeState(f->chargeEnergyState);
        break;
    case TaskIndex::WantToNormalMove:
        if (f->normalSkillState && f->normalSkillState->CanEnterState()) ChangeState(f->normalSkillState);
        else ChangeState(f->chargeEnergyState);
        break;
    case TaskIndex::None:
        break;
    }
}

// Checks run in priority order and each rolls anew, so a later rate applies only to what earlier
// ones let through: melee 40 and normal skill 50 give the skill 0.6 * 50 = 30 percent once melee
// is reached. The task can stay None, in which case the next idle think tries again.
void AIControl::GetNewTask() {
    NpcControl* f = _parent.get();
    if (!f) return;
    BaseCharacter* op = f->Opponent();
    float d = GetOpDistance();
    float ki = f->KI();
    if (f->IsMaxKi() && !f->isMaxPowerLevel()) {
        // An opponent at full power level forces the transformation without depending on the roll.
        if (WillActive(aiParam.transorm_rate) || (op && op->isMaxPowerLevel())) {
            currentTask = TaskIndex::WantToTransform;
            return;
        }
    }
    if (d > aiParam.melee_range) {
        // Below 30 ki at a distance, charging is certain; from 30 up to 100 it depends on
        // charge_rate.
        if (ki < 30) {
            currentTask = TaskIndex::WantToChargeEnergy;
            return;
        }
        if (ki < 100 && WillActive(aiParam.charge_rate)) {
            currentTask = TaskIndex::WantToChargeEnergy;
            return;
        }
        if (!f->isMaxPowerLevel() && WillActive(aiParam.transorm_rate)) {
            currentTask = TaskIndex::WantToTransform;
            return;
        }
    }
    if (WillActive(aiParam.melee_rate)) {
        currentTask = ChooseMeleeTask();
        return;
    }
    // Up close, the ranged skills below are not considered.
    if (d <= aiParam.melee_range) return;
    if (WillActive(aiParam.normal_skill_rate)) {
        currentTask = TaskIndex::WantToNormalMove;
        return;
    }
    if (WillActive(aiParam.super_skill_rate)) currentTask = TaskIndex::WantToUltimateMove;
}

void AIControl::MoveStateThinking() {
    NpcControl* f = _parent.get();
    if (!f || Blocked()) return;
    float d = GetOpDistance();
    if (d < aiParam.melee_range) {
        // Stops the walk before leaving the state, so no old direction remains in the move state.
        SetMoveDirection({0, 0});
        if (currentTask == TaskIndex::WantToCounter) ChangeState(f->counterState);
        else if (currentTask == TaskIndex::WantToAtk) ChangeState(f->atkComboState[0]);
        else EndCurrentTask();
    } else if (d < aiParam.strong_atk_range && currentTask == TaskIndex::WantToStrongAtk) {
        SetMoveDirection({0, 0});
        ChangeState(f->superSkillState);
    } else {
        // Aims again on every call, so the walk follows an opponent who moves.
        SetMoveDirection(f->GetOpDirection());
    }
}

bool AIControl::AtkComboThinking(int comboIndex, bool isHitOp, bool isHitGuard) {
    NpcControl* f = _parent.get();
    if (!f || Blocked()) return false;
    // Only 0 to 2 have a following hit, as the next state is read at comboIndex + 1. Outside that
    // range the plan is cleared without changing state, and the combo ends.
    if (comboIndex >= 3 || comboIndex < 0) {
        currentTask = TaskIndex::None;
        return false;
    }
    BasicState* next = f->atkComboState[static_cast<size_t>(comboIndex + 1)];
    if (isHitOp) {
        // A clean hit chains at once. A blocked hit either switches to a strong attack or
        // continues after 0.05 s, and a miss either gives up or continues after 0.1 s.
        ChangeState(next);
    } else if (isHitGuard) {
        if (WillActive(aiParam.counter_block_rate)) ForceChangeTask(TaskIndex::WantToStrongAtk);
        else ExecuteState(next, 0.05f);
    } else {
        if (WillActive(aiParam.stop_atk_rate)) EndCurrentTask();
        else ExecuteState(next, 0.1f);
    }
    return true;
}

void AIControl::ChargeEnergyStateThinking(bool isMaxKi) {
    if (!_parent || Blocked()) return;
    if (isMaxKi) {
        EndCurrentTask();
        return;
    }
    // The roll repeats on every call while the opponent is near, so even a low melee_rate tends to
    // break off a long charge.
    if (GetOpDistance() < aiParam.defend_move_range && WillActive(aiParam.melee_rate))
        ForceChangeTask(ChooseMeleeTask());
}

void AIControl::CounterThinging() {
    if (!_parent || BattleLink::I().OnTutorial()) return;
    // A counter that ends in melee range leads straight into an attack plan; otherwise a new plan
    // is chosen.
    if (GetOpDistance() < aiParam.melee_range) ForceChangeTask(TaskIndex::WantToAtk);
    else EndCurrentTask();
}

void AIControl::NormalMoveThinging() {
    NpcControl* f = _parent.get();
    if (!f) return;
    BasicState* s = f->normalSkillState;
    auto* again = dynamic_cast<NpcNormalSkillSeam*>(s);
    // Repeats the skill through ResetSkill without leaving the state, for 60 of the 100 possible
    // remainders. A state that lacks NpcNormalSkillSeam ends the task instead.
    if (s && s->CanEnterState() && eng::Random::Range(0, 10000) % 100 <= 59 && again) again->ResetSkill();
    else EndCurrentTask();
}

void AIControl::StrongAtkThinging() {
    if (!_parent || BattleLink::I().OnTutorial()) return;
    EndCurrentTask();
}
