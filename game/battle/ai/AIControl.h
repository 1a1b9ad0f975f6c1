// The computer opponent of one computer fighter ("AIControl" on the fighter's root, next to
// NpcControl). It keeps a plan (TaskIndex) drawn from its AI table record and carries it out by
// changing the fighter's states; the NPC states call the thinking routines from their next-state
// checks. Inputs: distance to the enemy in play, the KI pool, both power levels, its own state
// and random draws. Delayed changes are routines of this component: nothing cancels them.
#pragma once
#include "battle/ai/TaskIndex.h"
#include "engine/core/Behaviour.h"
#include "engine/core/Object.h"
#include "foundation/data/ConfigRecords.h"

class BasicState;
class MapInfo;
class NpcControl;

class AIControl : public eng::Behaviour {
public:
    eng::Ref<NpcControl> _parent;
    eng::Ref<eng::Transform> _mTrans;
    ConfigAIRecord aiParam;  // a copy of the drawn record
    TaskIndex currentTask = TaskIndex::None;
    bool isChangingState = false;
    float mDelayThink = -1;
    eng::Ref<MapInfo> mMapInfo;  // kept, never consulted

    // Set-up, from the fighter's InitFighter before the base set-up.
    void InitData();

    // --- decision primitives ---
    bool WillActive(int rate);
    TaskIndex ChooseMeleeTask();
    float GetOpDistance() const;

    // --- plan and state operations ---
    void ForceExecuteState(BasicState* next);
    // Starts the delayed change as a routine of this component.
    void ExecuteState(BasicState* next, float delay);
    void ForceChangeTask(TaskIndex task);
    void EndCurrentTask();
    void CompleteTask();

    // --- thinking routines, called by the NPC states ---
    void IdleStateThinking();
    void MoveStateThinking();
    // False: the combo step goes back to idle.
    bool AtkComboThinking(int comboIndex, bool isHitOp, bool isHitGuard);
    void ChargeEnergyStateThinking(bool isMaxKi);
    void CounterThinging();
    void NormalMoveThinging();
    void StrongAtkThinging();
    void GetNewTask();

private:
    eng::Routine CRExecuteState(BasicState* next, float delay);
    bool Blocked() const;  // tutorial or a pending delayed change
    void ChangeState(BasicState* next);
    void SetMoveDirection(eng::Vector2 d);
    // "After action_delay": delayed when the record has one, else at once.
    void AfterActionDelay(BasicState* next);
};
