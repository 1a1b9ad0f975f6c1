// The fighter's kinematic mover: fixed-step integration and the capsule's ray tests.
#include "battle/physics/FighterPhysicController.h"

#include <cmath>
#include <string_view>

#include "battle/fighter/BaseCharacter.h"
#include "battle/fighter/LayerMaskField.h"
#include "engine/assets/ComponentRegistry.h"
#include "engine/core/GameObject.h"
#include "engine/core/Layers.h"
#include "engine/core/Time.h"
#include "engine/physics/CapsuleCollider2D.h"
#include "engine/physics/Physics2D.h"

// Turns the displacements gathered during frames into one collision-tested move per fixed step.
// m_NextMovement is a distance still to be travelled, while onAirMovement_ is a velocity that
// gravity changes and that is scaled by the step time. FixedUpdate adds the second to the first,
// lets CheckCapsuleCollisions shorten the sum, commits it to the transform and clears it. Update
// only places the shadow.
KORVANE_COMPONENT(FighterPhysicController);

namespace {
bool StartsWith(std::string_view s, std::string_view prefix) { return s.substr(0, prefix.size()) == prefix; }
eng::Vector2 Pos2(eng::Transform* t) {
    eng::Vector3 p = t->position();
    return {p.x, p.y};
}
}  // namespace

void FighterPhysicController::Serialize(eng::Archive& ar) {
    LayerMaskField(ar, "mOpponentLayerMask", mOpponentLayerMask);
    ar("mShadow", mShadow);
    ar("ShadowMaxScale", ShadowMaxScale);
    ar("mGravity", mGravity);
    ar("mGroundYPos", mGroundYPos);
}

void FighterPhysicController::Awake() {
    m_Capsule = GetComponentInChildren<eng::CapsuleCollider2D>(true);
    m_CurrentPosition = m_PreviousPosition = Pos2(transform());
    mCharacter = GetComponent<BaseCharacter>();
    StartCoroutine(ProbeFloor());
}

// Drops movement queued before the fighter was disabled. With the grounded flag off, gravity can
// act again and the next floor test decides afresh.
void FighterPhysicController::OnEnable() {
    m_NextMovement = {};
    isGrounded_ = false;
}

// Waits a frame so that the stage can build its floor collider in Start. If the ray misses,
// mGroundYPos keeps its loaded value.
eng::Routine FighterPhysicController::ProbeFloor() {
    co_await eng::NextFrame();
    eng::RaycastHit2D hit = eng::Physics2D::Raycast({0, 1}, {0, -1}, 100, eng::LayerMask::GetMask({"MAP"}));
    if (hit) mGroundYPos = hit.point.y;
}

float FighterPhysicController::GravityEfforts() const {
    BaseCharacter* c = mCharacter.get();
    return c ? c->GravityEfforts() : 1.f;
}

void FighterPhysicController::Update() {
    eng::Transform* shadow = mShadow.get();
    if (!shadow) return;
    // The cap keeps the scale from going below zero: with the limit at 100, a height of 25 gives
    // 0.75 of ShadowMaxScale, and 100 or more gives 0.
    float h = std::min(transform()->position().y - mGroundYPos, sMaxHighShadow);
    float s = ShadowMaxScale * (1 - h / sMaxHighShadow);
    shadow->SetLocalScale({s, s, 0});
    shadow->SetRotation(eng::Quaternion::identity());
    eng::Vector3 p = shadow->position();
    shadow->SetPosition({p.x, mGroundYPos, p.z});
}

void FighterPhysicController::FixedUpdate() {
    float dt = eng::Time::fixedDeltaTime();
    // Cleared before the collision pass, which may set it again, so a landing is reported for one
    // fixed step.
    becameGrounded_ = false;
    float g = GravityEfforts();
    // A grounded fighter keeps no falling speed, but an upward one is left alone. Zero gravity
    // effort or IsAir also wipes the speed, so no fall builds up meanwhile.
    if ((isGrounded_ && onAirMovement_.y <= 0) || g == 0 || IsAir) {
        onAirMovement_ = {};
    } else {
        // With gravity 1000, effort 1 and a 0.02 s step, the speed drops by 20 per step: a fall
        // from rest covers 0.4 units in the first step and 0.8 in the second.
        onAirMovement_.y -= mGravity * dt * g;
        m_NextMovement += onAirMovement_ * dt;
    }
    // Read back from the transform, so a position set from elsewhere since the last step is the
    // new starting point.
    m_PreviousPosition = Pos2(transform());
    CheckCapsuleCollisions();
    m_CurrentPosition = m_PreviousPosition + m_NextMovement;
    // Measured after the collision cut, so a fighter held by a wall shows the speed it really has.
    velocity_ = dt > 0 ? (m_CurrentPosition - m_PreviousPosition) / dt : eng::Vector2{};
    transform()->SetPosition({m_CurrentPosition.x, m_CurrentPosition.y, 0});
    m_NextMovement = {};
}

// Assigns instead of adding: a hit cancels the movement queued so far and any jump or fall. Later
// Move calls still add to it.
void FighterPhysicController::GetHit(eng::Vector2 movement) {
    onAirMovement_ = {};
    m_NextMovement = movement;
}

// jumpVec is a velocity in units per second. The jump is refused in the step of landing, and while
// upward movement or a downward one of 0.001 or more is queued.
void FighterPhysicController::Jump(eng::Vector2 jumpVec) {
    if (!isGrounded_ || becameGrounded_ || !(m_NextMovement.y > -0.001f && m_NextMovement.y <= 0)) return;
    isGrounded_ = false;
    onAirMovement_ = jumpVec;
}

void FighterPhysicController::Teleport(eng::Vector2 position) {
    // A teleport straight up or down counts as a move to the right. Queued vertical movement is
    // kept.
    eng::Vector2 d = position - m_CurrentPosition;
    // The nudge makes the next pass test the side the fighter moved to.
    m_NextMovement.x = d.x < 0 ? -0.1f : 0.1f;
    m_PreviousPosition += d;
    m_CurrentPosition = position;
    transform()->SetPosition({position.x, position.y, 0});
    mForceUpdateCollision = true;
}

void FighterPhysicController::CheckCapsuleCollisions() {
    // A fighter at rest skips the tests and keeps its grounded and wall flags from the last pass.
    if (m_NextMovement.sqrMagnitude() == 0 && !mForceUpdateCollision) return;
    mForceUpdateCollision = false;
    eng::CapsuleCollider2D* cap = m_Capsule.get();
    if (!cap) return;

    eng::Vector3 scale = cap->transform()->lossyScale();
    const float W = cap->size.x * std::fabs(scale.x), H = cap->size.y * std::fabs(scale.y);
    // The offset keeps the sign of the scale, so it flips with a mirrored fighter, while the size
    // above must stay positive.
    const eng::Vector2 o{cap->offset.x * scale.x, cap->offset.y * scale.y};
    const eng::Vector2 P = Pos2(transform());
    const eng::Vector2 C = P + m_NextMovement + o;

    // Floor.
    eng::RaycastHit2D floor = eng::Physics2D::Raycast(C, {0, -1}, H / 2, eng::LayerMask::GetMask({"MAP"}));
    if (!floor) {
        isGrounded_ = false;
    } else if (StartsWith(floor.collider->gameObject()->name(), "bottom")) {
        if (!isGrounded_) becameGrounded_ = true;
        isGrounded_ = true;
        // Rests the capsule on the floor. With the floor at -10, H 20, o.y 10 and P.y -8, a queued
        // fall of 2.4 becomes -10 + 10 - 10 + 8 = -2, which puts the root at -10.
        m_NextMovement.y = floor.point.y + H / 2 - o.y - P.y;
    }

    // Sides.
    isHitWall_ = false;
    if (m_NextMovement.x == 0) return;
    const bool left = m_NextMovement.x < 0;
    const eng::Vector2 dir{left ? -1.f : 1.f, 0};
    const uint32_t mask = mOpponentLayerMask | eng::LayerMask::GetMask({"WALL"});
    eng::RaycastHit2D side = eng::Physics2D::Raycast(C, dir, W / 2, mask);
    if (!side) {
        // The second try, just above the feet, can meet a fighter that the ray from the centre
        // passes over.
        eng::Vector2 foot{C.x, cap->bounds().min().y + 0.1f};
        side = eng::Physics2D::Raycast(foot, dir, W / 2, mask);
    }
    if (!side) return;

    eng::Collider2D* hitCol = side.collider.get();
    const std::string& hitName = hitCol->gameObject()->name();
    eng::Bounds b = hitCol->bounds();
    // The wall must match the direction of travel, so these name prefixes have to agree with the
    // ones MapInfo gives its boxes.
    if ((left && StartsWith(hitName, "left")) || (!left && StartsWith(hitName, "right"))) {
        isHitWall_ = true;
        // With a left wall's face at -95, W 10, no offset and P.x -89, a move of -3 is cut to -95
        // + 5 + 89 = -1.
        m_NextMovement.x = left ? b.max().x + W / 2 - o.x - P.x : b.min().x - W / 2 - o.x - P.x;
        return;
    }
    BaseCharacter* me = mCharacter.get();
    BaseCharacter* op = me ? me->Opponent() : nullptr;
    // The test is for equality, so it passes only when mOpponentLayerMask holds exactly one layer.
    if (!op || eng::LayerMask::Bit(hitCol->layer()) != mOpponentLayerMask) return;
    float opX = op->transform()->position().x, ownX = transform()->position().x;
    // Only an opponent ahead blocks; one level with or behind the fighter does not, so overlapping
    // fighters can separate.
    if (left ? !(opX < ownX) : !(opX > ownX)) return;
    // A fighter being knocked down slides through.
    if (me->stateID() != StateID::HitHardStateID)
        m_NextMovement.x = left ? b.max().x + W / 2 - o.x - P.x : b.min().x - W / 2 - o.x - P.x;
    // A dash pushes the opponent along by 2 units. Move only queues this, so the opponent's own
    // fixed step still tests it against the walls.
    if (me->stateID() == StateID::DashStateID)
        if (FighterPhysicController* other = op->physicHandler.get()) other->Move({left ? -2.f : 2.f, 0});
}
