// Aimed sphere: aim once at the start, then move, leave or grind.
#include "skills/sphere/Nova.h"

#include "battle/fighter/BaseCharacter.h"
#include "engine/assets/Archive.h"
#include "engine/assets/ComponentRegistry.h"
#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/physics/Collider2D.h"
#include "skills/SkillMotion.h"
#include "skills/SkillSpawn.h"
#include "skills/sphere/SphereGrind.h"

// Each frame after the start, Update calls Step, which moves the sphere and then looks for hits.
// currentSpeed and lastHitCharacter go into the shared grind and come back changed, so the speed
// it returns drives the next frame's move. Once isEndSkill is set the sphere still flies but no
// longer hits, until Move despawns it.
void Nova::Awake() {
    hitCollider = GetComponent<eng::Collider2D>();
    if (PlaybackSpeed != 1) skills::SetParticleSpeed(gameObject(), PlaybackSpeed);
}

void Nova::StartSkill(BaseCharacter* o) {
    BaseSkill::StartSkill(o);
    hitData = skills::FetchHit(o, HitDataIndexName::ULTIMATE_MOVE_0);
    hitNormal = skills::FetchHit(o, HitDataIndexName::ULTIMATE_MOVE_1);
    BaseCharacter* op = o ? o->Opponent() : nullptr;
    if (op) {
        eng::Vector3 d = op->transform()->position() + targetOffset - transform()->position();
        // The direction is fixed here and does not follow the opponent later. From (0, 4) to a
        // target at (3, 0) it is (0.6, -0.8); with DirectionOPP off, only the side is left, (1,
        // 0).
        moveDirection = eng::Vector3{d.x, d.y, 0}.normalized();
        if (!DirectionOPP) moveDirection = eng::Vector3{moveDirection.x, 0, 0}.normalized();
    }
    currentSpeed = moveSpeed;
    lastHitCharacter = nullptr;
}

void Nova::Update() {
    if (IsStarted()) Step();
}

void Nova::Step() {
    Move();
    // Move may just have despawned the sphere or ended the skill, and then nothing more may be
    // hit.
    if (!IsDestroyed() && !isEndSkill) CheckHit();
}

void Nova::Move() {
    transform()->SetPosition(transform()->position() +
                             moveDirection * (currentSpeed * eng::Time::deltaTime()));
    eng::Collider2D* col = hitCollider.get();
    if (skills::Reeling(owner.get()) || (col && skills::BoundsOffScreen(col->bounds()))) {
        // The end message goes out before the despawn, and only if the big hit has not already
        // sent it.
        if (!isEndSkill) ForceEndSKill();
        skills::Despawn(*this);
    }
}

void Nova::CheckHit() {
    eng::Collider2D* col = hitCollider.get();
    if (!col) return;
    // Filled by position, so the values must stay in the order of GrindRule's fields.
    skills::GrindRule rule{MaxNormalHit,      SpeedDivWhenHit, IntervalHit,   amplitudeNormalHit,
                           durationNormalHit, amplitudeBigHit, durationBigHit};
    skills::GrindOutcome out =
        skills::Grind(*this, *col, hits, rule, hitNormal, hitData, moveSpeed,
                      {currentSpeed, lastHitCharacter.get()}, [this] { ForceEndSKill(); });
    currentSpeed = out.speed;
    lastHitCharacter = out.lastHit;
}

// Sends the message on every call; the callers check isEndSkill first, so that the ultimate ends
// once.
void Nova::ForceEndSKill() {
    isEndSkill = true;
    SendPlainEnd();
}

void Nova::Serialize(eng::Archive& ar) {
    ar("moveSpeed", moveSpeed);
    ar("PlaybackSpeed", PlaybackSpeed);
    ar("IntervalHit", IntervalHit);
    ar("amplitudeNormalHit", amplitudeNormalHit);
    ar("amplitudeBigHit", amplitudeBigHit);
    ar("durationNormalHit", durationNormalHit);
    ar("durationBigHit", durationBigHit);
    ar("DirectionOPP", DirectionOPP);
    ar("MaxNormalHit", MaxNormalHit);
    ar("SpeedDivWhenHit", SpeedDivWhenHit);
    ar("targetOffset", targetOffset);
}

KORVANE_COMPONENT(Nova);
