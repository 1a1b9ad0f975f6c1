// Orb growth, its one aimed flight and its series.
#include "skills/bullet/SpawnBulletSpiralS3Move.h"

#include "battle/fighter/BaseCharacter.h"
#include "engine/assets/Archive.h"
#include "engine/assets/ComponentRegistry.h"
#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/physics/Collider2D.h"
#include "skills/SkillCommon.h"
#include "skills/SkillMotion.h"
#include "skills/bullet/BulletCommon.h"

namespace {
// Grows an orb and, after a delay, sends it to a point sampled once, dealing a spaced series of
// hits to the opponent on contact. StartSkill sets two independent timers, one for removal and one
// that raises isMoveBullet; Update moves the orb and runs HitCheck only after the second has
// fired. OnHurtBox takes the contacts, with the end point, hit count and latch all kept in series.
// Clearing series.isOneHit ends the hits but not the movement.
constexpr float kFullScale = 20;  // the orb stops growing at this local x scale
}

void SpawnBulletSpiralS3Move::Awake() {
    collider2D = GetComponent<eng::Collider2D>();
}

void SpawnBulletSpiralS3Move::StartSkill(BaseCharacter* o) {
    BaseSkill::StartSkill(o);
    hitNormal = skills::FetchHit(o, HitDataIndexName::ULTIMATE_MOVE_1);
    hitHard = skills::FetchHit(o, HitDataIndexName::ULTIMATE_MOVE_0);
    series.targetpos = transform()->position();
    // The 5 s run from the start of the skill, not of the flight: with timeToMove 2, about 3 s are
    // left to fly and hit.
    eng::Destroy(gameObject(), 5);
    Invoke([this] { isMoveBullet = true; }, timeToMove);
}

void SpawnBulletSpiralS3Move::Update() {
    // Growing comes before the owner and isMoveBullet checks, so neither holds it back. Storing
    // the result of Grow in isScale makes the end of growth final.
    eng::Transform* t = transform();
    // Growth goes on before and during the flight.
    if (isScale) isScale = skills::Grow(t, scaleSpeed, kFullScale);
    BaseCharacter* o = owner.get();
    if (!o || !isMoveBullet) return;
    if (isSetPoint) {
        isSetPoint = false;  // taken once: where the opponent stands as it sets off
        // Assigned directly and only here, so the opponent's later movement does not bend the
        // course. With no opponent the point stays at the orb's starting position and it does not
        // travel.
        if (BaseCharacter* op = o->Opponent()) series.targetpos = skills::BodyPosition(op);
    }
    t->SetPosition(
        eng::Vector3::MoveTowards(t->position(), series.targetpos, moveSpeed * eng::Time::deltaTime()));
    HitCheck();
}

void SpawnBulletSpiralS3Move::HitCheck() {
    eng::Collider2D* col = collider2D.get();
    if (!col) return;
    // The box is tested at the collider's own z angle, not at the angle of the caster's body.
    skills::ForEachHurtBox(*col, skills::ZAngle(col->transform()), targetMask, transform(),
                           [this](const skills::Contact& c) { return OnHurtBox(c); });
}

bool SpawnBulletSpiralS3Move::OnHurtBox(const skills::Contact& c) {
    BaseCharacter* o = owner.get();
    if (!series.isOneHit) return false;
    BaseCharacter* target = o->Opponent();
    if (series.FirstContact(o, valueToEndPoint, -valueToEndPoint)) moveSpeed /= 6;
    if (!series.Done(numHit)) {
        series.NormalHitIfDue(o, target, hitNormal, c.point, timeToHit, 2);
        return true;
    }
    if (isBigHit) skills::Strike(o, target, hitHard, c.point, 5, 0.5f);
    // Cleared with or without a big hit, so the first contact after the last normal hit closes the
    // series either way.
    series.isOneHit = false;
    return false;
}

void SpawnBulletSpiralS3Move::Serialize(eng::Archive& ar) {
    ar("numHit", numHit);
    ar("moveSpeed", moveSpeed);
    ar("timeToHit", timeToHit);
    ar("isBigHit", isBigHit);
    ar("valueToEndPoint", valueToEndPoint);
    ar("scaleSpeed", scaleSpeed);
    ar("timeToMove", timeToMove);
}

KORVANE_COMPONENT(SpawnBulletSpiralS3Move);
