// One fighter on the stage: hit points, power levels, the animation body, facing, the input
// snapshot, the state machine and the attack box, tied to its side of the battle. Lives on the
// root of a fighter template; PlayerControl and NpcControl are the only kinds instanced.
// InitFighter must run (in the frame the fighter is instanced) before its first Update.
#pragma once
#include <array>
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "battle/data/CharacterInfo.h"
#include "battle/data/HitData.h"
#include "battle/state/BasicState.h"
#include "engine/core/Behaviour.h"
#include "engine/core/Math.h"
#include "engine/core/Object.h"
#include "foundation/anim/TSBaseAnimator.h"

namespace eng {
class Collider2D;
class BoxCollider2D;
class Transform;
}  // namespace eng
class AudioHandle;
class CheckAtkCollider;
class Controller;
class FighterEffectSpam;
class FighterPhysicController;
class FighterSide;
class GhostEffectSkeleton;

class BaseCharacter : public eng::Behaviour {
public:
    using LevelList = std::vector<std::shared_ptr<CharacterInfo>>;
    // Fills the state slots of a fighter (the state-machine module installs one per kind of
    // fighter). Without one, every slot holds an inert state of the right id.
    using StateSetFactory = std::function<void(BaseCharacter&)>;
    static inline StateSetFactory sPlayerStates;
    static inline StateSetFactory sNpcStates;

    BaseCharacter();
    ~BaseCharacter() override;

    // --- data (order as the fighter record lists it) ---
    int CharacterId = 0;
    FighterSide* BattleInfo = nullptr;  // own side (plain object owned by the battle)
    FighterSide* _opponent = nullptr;   // the other side
    uint32_t opMask = 0;                // content: layers of the other side's fighters
    eng::Ref<TSBaseAnimator> animator;
    std::vector<eng::Ref<TSBaseAnimator>> animatorEffects;
    eng::Ref<FighterEffectSpam> effectSpam;
    eng::Ref<GhostEffectSkeleton> ghostEffect;
    eng::Ref<AudioHandle> audioHandle;
    eng::Ref<FighterPhysicController> physicHandler;
    LevelList levelPowerInfo;
    int currentPowerLevel = 0;
    eng::Ref<eng::Transform> tmpTrans;
    bool isFacingRight = false;
    bool canBeTeleportAtk = false;
    bool canCounterAtk = false;
    float _damageMultiplier = 1;
    bool _isDead = false;
    BasicState* currentState = nullptr;
    std::vector<BasicState*> mForceStates;  // a stack: back() comes out first
    bool _isPause = false;
    int maxHP = 0;
    int _hp = 0;
    eng::Ref<eng::BoxCollider2D> mHitCollider;
    eng::Ref<CheckAtkCollider> mHitColliderCheckScript;
    std::vector<eng::Ref<eng::Transform>> mHitObjectList;
    bool mCustomAnimFlow = false;
    std::unique_ptr<Controller> inputCtr;
    BasicState* nullState = nullptr;
    BasicState* idleState = nullptr;
    BasicState* moveState = nullptr;
    std::array<BasicState*, 6> atkComboState{};  // entries 0-3 used
    BasicState* teleportState = nullptr;
    BasicState* dashState = nullptr;
    BlockStateBase* blockState = nullptr;
    BasicState* counterState = nullptr;
    BasicState* chargeEnergyState = nullptr;
    BasicState* normalSkillState = nullptr;
    UltimateStateBase* ultimateSkillState = nullptr;
    BasicState* superSkillState = nullptr;
    HitStateBase* hitNormalState = nullptr;
    HitStateBase* hitHardState = nullptr;
    BasicState* deadState = nullptr;
    BasicState* winState = nullptr;
    BasicState* jumpInState = nullptr;
    BasicState* jumpOutState = nullptr;
    HitDataIndexName currentHitDataIndex = HitDataIndexName::NONE;

    void Serialize(eng::Archive& ar) override;
    void Update() override;  // the per-frame step

    // --- virtual operations, in slot order ---
    virtual void Reborn(float percent);
    virtual void InitFighter(int id, FighterSide* ourInfo, FighterSide* enemyInfo, LevelList lvPowerInfo);
    virtual void StartFight();
    virtual void PlayAnimation(int animHash, bool loop, bool force);
    virtual void PlayAnimation(const std::string& animName, bool loop, bool force);
    virtual void PlayCustomAnimation(int animHash, bool loop, bool force);
    virtual void PlayCustomAnimation(const std::string& animName, bool loop, bool force);
    virtual void StopCustomAnim();
    virtual void SetAnimatorStatus(bool newStatus);
    // `hit` points into a power level; a null hit (missing content) is skipped.
    virtual void OnGetHit(HitData* hit, eng::Vector3 position);
    virtual void OnGetDame(int dame);
    virtual void hitOpponent(eng::Vector3 position);
    virtual void OnDead();
    virtual void OnWin();
    virtual void OnPause();
    virtual void OnResume();
    virtual void OnUpdate() {}
    virtual void MakeFSM();
    virtual void LoadLevelPower();
    virtual eng::Vector2 GetAtkDirection();
    virtual void UpdateFacingEnemy();
    virtual void ForceFacingEnemy();
    virtual void StopFacingEnemy();
    virtual void RecoveryKI();
    virtual eng::Vector2 GetOpDirection();
    virtual bool PowerUpLevel();
    virtual void ChangeAnimationController(const std::string& animatorController);
    virtual void AlertAI(StateID stateID) { (void)stateID; }
    virtual void AlertUltimateSkill() {}

    void PlayAnimation(const char* animName, bool loop, bool force) {
        PlayAnimation(std::string(animName), loop, force);
    }
    // Every animator at play speed 1 and running (the fight's start, the winner's pose).
    void ResumeAnimators();
    void PlayCustomAnimation(const char* animName, bool loop, bool force) {
        PlayCustomAnimation(std::string(animName), loop, force);
    }

    // --- state machine ---
    void ChangeState(BasicState* nextState);
    void SwitchToMultipleState(const std::vector<BasicState*>& inputStates);
    void ClearForceState() { mForceStates.clear(); }
    StateID stateID() const { return currentState ? currentState->ID() : StateID::NullStateID; }
    void LoadStateData();
    // Takes ownership of a state made for one of the slots (state factories use it).
    template <class T, class... A>
    T* MakeState(A&&... args) {
        auto s = std::make_unique<T>(std::forward<A>(args)...);
        T* raw = s.get();
        mStates.push_back(std::move(s));
        return raw;
    }

    // --- properties ---
    bool IsAssist() const;
    TSBaseAnimator* Animator() const { return animator.get(); }
    eng::Transform* AnimatorTransform() const;
    float AnimatorNormalizedTime() const;
    CharacterInfo* currentPowerData() const;
    CharacterInfo* previousPowerData() const;
    bool isMaxPowerLevel() const { return currentPowerLevel + 1 >= static_cast<int>(levelPowerInfo.size()); }
    bool showPowerAura() const { return currentPowerLevel > 0; }
    eng::Transform* bodyTrans() const { return bodyTrans_.get(); }
    eng::Collider2D* bodyCollider() const;
    float GravityEfforts() const;
    float damageMultiplier() const { return _damageMultiplier; }
    bool isDead() const { return _isDead; }
    bool isTraining() const;
    int HP() const { return _hp; }
    void SetHP(int value);
    float maxKI() const;
    float KI() const;
    void SetKI(float value);
    // The fighter in play on the other side, or null.
    BaseCharacter* Opponent() const;

    // --- other operations ---
    void HideCharacter();
    void ShowCharacter();
    bool IsMaxKi() const;
    eng::Vector3 CalculatorSpawnPosition(eng::Vector3 offset);
    static void CriticalHitCameraEffect();
    // First record of the current level for the slot, or null (nothing cached).
    HitData* GetHitData(HitDataIndexName index) const;
    void SetHitDataIndex(HitDataIndexName index);
    void OnAnimationEvent(const std::string& eventName, const std::vector<AnimEventArg>& args);

protected:
    // The three reactions, called only by OnGetHit.
    bool BlockOrCounter(HitData* hit, eng::Vector3 position, bool counterFx);
    void TakeHit(HitData* hit, HitStateBase* state);
    void OnGetNormalHit(HitData* hit, eng::Vector3 position);
    void OnGetHardHit(HitData* hit, eng::Vector3 position);
    void OnGetBrokenHit(HitData* hit, eng::Vector3 position);
    // Shared by both kinds: the KO flow when a teammate is still standing.
    void SwitchToTeammateAfterKO();
    // Fills every slot with an inert state of the right id, then lets `factory` replace them.
    void BuildStates(const StateSetFactory& factory);
    // Lowers the sorting order of every renderer below the animator (drawn under the other side).
    void LowerBodySortingOrder(int by);
    // A missing hit record: logged once per level and slot (R22).
    HitData* RequireHitData(HitDataIndexName index) const;
    bool InAtkCombo() const { return stateID() == StateID::AtkComboStateID; }
    int AtkComboIndexOf(const BasicState* s) const;

private:
    void PlayOnAll(const std::function<void(TSBaseAnimator&)>& fn);
    void CollectHitPoints();
    // A KO'd body is drawn behind every living fighter (a team-mate coming in where it lies
    // stands in front of it); revived, it comes forward again.
    void DrawBehindTheLiving(bool behind);
    bool mDrawnBehind = false;

    eng::Ref<eng::Transform> bodyTrans_;
    eng::Ref<eng::Collider2D> bodyCollider_;
    eng::Ref<eng::GameObject> animatorHolder_;
    std::vector<std::unique_ptr<BasicState>> mStates;
};
