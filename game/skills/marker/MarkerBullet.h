// The marker bullets' shared core: the first part of a two-part ultimate. A marker flies (or
// holds, or is placed) with its own skeleton; at its first contact with a hurt box it raises its
// hit flag, stops, gives that fighter the broken hit with a camera shake and plays its finishing
// animation before it goes; a marker-driven skill reads the flag through the class's newest
// instance. A marker that leaves the view by 20 units ends the ultimate (the skill end).
//
// The flag lives in a cell the class's registry keeps too, so a reader that saw a marker hit
// still knows it after the marker is gone.
#pragma once
#include <memory>
#include <string>

#include "engine/core/Object.h"
#include "engine/core/Routine.h"
#include "skills/BaseSkill.h"
#include "skills/SkillInstance.h"

namespace eng {
class Collider2D;
class SkeletonAnimation;
}  // namespace eng

class MarkerBullet : public BaseSkill {
public:
    std::string animFinish;
    float moveSpeed = 0;

    eng::Ref<eng::Transform> thisTrans;
    eng::Ref<eng::Collider2D> collider2D;
    eng::Ref<eng::SkeletonAnimation> skeletonAnimation;
    bool isMove = true;
    bool isOneHit = true;
    HitData* hitBroken = nullptr;

    bool HitFlag() const { return *flag_; }
    void SetHitFlag(bool v) { *flag_ = v; }
    const std::shared_ptr<bool>& FlagCell() const { return flag_; }

    void Awake() override;
    void StartSkill(BaseCharacter* owner) override;
    void Update() override;
    void Serialize(eng::Archive& ar) override;

protected:
    // Where the hit's effect goes: none, at the contact point, or following the opponent.
    enum class HitFx { None, AtPoint, OnOpponent };
    HitFx hitFx_ = HitFx::None;
    bool offScreenMiss_ = true;   // the 20-units-outside test, every frame of its life
    bool shakeAfterHit_ = false;  // the camera shake after the hit and its effect

    // The box test's first hurt box while `isOneHit`: the flag, the stop, the hit, the finish.
    virtual void CheckHit();
    virtual void AfterHit() { StartCoroutine(PlayAnimFinish()); }
    // `animFinish` on its own skeleton, its end waited out, then gone.
    eng::Routine PlayAnimFinish();
    // The hurt box's fighter takes the broken hit (with the effect this marker brings).
    void DeliverBroken(BaseCharacter* fighter, eng::Vector3 point);
    bool OutsideView() const;

private:
    std::shared_ptr<bool> flag_ = std::make_shared<bool>(false);
};

// A marker class: its newest instance (`I`) and the flag cell of the newest instance, which
// outlives it.
template <class T>
class Marker : public MarkerBullet, public LastCreated<T> {
public:
    static inline std::shared_ptr<bool> lastFlag;
    // The newest instance's flag as last raised, also after that instance has gone.
    static bool LastFlag() { return lastFlag && *lastFlag; }

    void Awake() override {
        MarkerBullet::Awake();
        static const bool registered = (skill_statics::Register([] { lastFlag.reset(); }), true);
        (void)registered;
        this->NoteCreated(static_cast<T*>(this));
        lastFlag = FlagCell();
    }
};
