// A fighter's kinematic mover. States and skills add displacements (Move) during frames; each
// fixed step adds gravity, casts at most three rays from the capsule against the stage floor
// ("bottom..." on "MAP"), the side walls ("left"/"right" on "WALL") and the other side's fighter,
// cuts the movement so the capsule rests against what it met, and moves the root. Also jumps,
// teleports, knock-backs and the ground shadow.
#pragma once
#include <cstdint>

#include "engine/core/Behaviour.h"
#include "engine/core/Math.h"
#include "engine/core/Object.h"

namespace eng {
class CapsuleCollider2D;
class Transform;
}  // namespace eng
class BaseCharacter;

class FighterPhysicController : public eng::Behaviour {
public:
    eng::Ref<eng::CapsuleCollider2D> m_Capsule;
    eng::Vector2 m_PreviousPosition;
    eng::Vector2 m_CurrentPosition;
    eng::Vector2 m_NextMovement;
    uint32_t mOpponentLayerMask = 0;  // content: one layer
    bool IsAir = false;
    float mGroundYPos = 22.505f;
    static inline float sMaxHighShadow = 100;
    eng::Ref<eng::Transform> mShadow;  // content, may be absent
    float ShadowMaxScale = 1;          // content
    float mGravity = 1000;
    eng::Ref<BaseCharacter> mCharacter;
    bool mForceUpdateCollision = false;

    void Serialize(eng::Archive& ar) override;
    void Awake() override;
    void OnEnable() override;
    void Update() override;       // the shadow
    void FixedUpdate() override;  // gravity, collisions, position

    void Move(eng::Vector2 movement) { m_NextMovement += movement; }
    void GetHit(eng::Vector2 movement);
    void Jump(eng::Vector2 jumpVec);
    void Teleport(eng::Vector2 position);
    void ForceUpdateCollision() { mForceUpdateCollision = true; }

    eng::CapsuleCollider2D* PhysicCollider() const { return m_Capsule.get(); }
    bool IsAirMovement() const { return IsAir; }
    void SetIsAirMovement(bool v) { IsAir = v; }
    bool IsGrounded() const { return isGrounded_; }
    bool IsHitWall() const { return isHitWall_; }
    bool BecameGroundedThisFrame() const { return becameGrounded_; }
    eng::Vector2 Velocity() const { return velocity_; }
    eng::Vector2 OnAirMovement() const { return onAirMovement_; }
    void SetOnAirMovement(eng::Vector2 v) { onAirMovement_ = v; }

    void CheckCapsuleCollisions();

private:
    eng::Routine ProbeFloor();
    float GravityEfforts() const;

    bool isGrounded_ = false;
    bool isHitWall_ = false;
    bool becameGrounded_ = false;
    eng::Vector2 velocity_;
    eng::Vector2 onAirMovement_;
};
