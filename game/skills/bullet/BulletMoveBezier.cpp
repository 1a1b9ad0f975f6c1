// Random placement, a homing curve and one hit.
#include "skills/bullet/BulletMoveBezier.h"

#include "battle/fighter/BaseCharacter.h"
#include "engine/assets/Archive.h"
#include "engine/assets/ComponentRegistry.h"
#include "engine/core/GameObject.h"
#include "engine/core/Random.h"
#include "engine/core/Time.h"
#include "engine/physics/Collider2D.h"
#include "skills/SkillCommon.h"
#include "skills/SkillMotion.h"
#include "skills/SkillSpawn.h"
#include "skills/bullet/BulletCommon.h"

// Flies a bullet along a three-point curve and spends it on one hurt box. StartSkill picks the
// start point and the bend and sets the removal timer. Update then grows the bullet, moves the
// curve's end to the opponent, advances tParam and runs HitCheck. OnHurtBox lowers isMove and
// isOneHit, which stops both flight and scanning, before it delivers the hit and removes the
// bullet.
void BulletMoveBezier::Awake() {
    collider2D = GetComponent<eng::Collider2D>();
}

void BulletMoveBezier::StartSkill(BaseCharacter* o) {
    BaseSkill::StartSkill(o);
    hitNormal = skills::FetchHit(o, HitDataIndexName::ULTIMATE_MOVE_1);
    hitBroken = skills::FetchHit(o, HitDataIndexName::ULTIMATE_MOVE_2);
    hitHard = skills::FetchHit(o, HitDataIndexName::ULTIMATE_MOVE_0);
    maxScaleRandom = isRandomScale ? eng::Random::Range(minScale, maxScale) : maxScale;
    BaseCharacter* op = o ? o->Opponent() : nullptr;
    eng::Transform* t = transform();
    eng::Vector3 p = t->position();
    float x = isRandomPosX ? eng::Random::Range(p.x + minRandomPosX, p.x + maxRandomPosX)
                           : p.x + posX * skills::AwaySign(o, op);  // towards the opponent
    float y = eng::Random::Range(p.y + minRandomPosY, p.y + maxRandomPosY);
    randomSpawnPos = {x, y, p.z};
    t->SetPosition(randomSpawnPos);
    V2Pos0 = {x, y};
    eng::Vector3 aim = skills::BodyCentre(op);
    V2Pos1 = (V2Pos0 + eng::Vector2{aim.x, aim.y}) * 0.5f;
    // The bend goes away from valuePosSpawn. With a start at y 60, an aim at 20 and a threshold of
    // 50, the middle point 40 is raised by the random amount; a start below 50 lowers it. A start
    // exactly at the threshold gets no bend.
    if (valuePosSpawn < y)
        V2Pos1.y += eng::Random::Range(minBY, maxBY);
    else if (valuePosSpawn > y)
        V2Pos1.y -= eng::Random::Range(minBY, maxBY);
    // Update refreshes this end point, while the start and the bend point keep the values set
    // here.
    V2Pos2 = {aim.x, aim.y};
    eng::Destroy(gameObject(), 5);
}

void BulletMoveBezier::Update() {
    BaseCharacter* o = owner.get();
    if (!o || !isMove) return;
    eng::Transform* t = transform();
    // Grow returns false at the limit, which switches growth off for good.
    if (isScale) isScale = skills::Grow(t, scaleSpeed, maxScaleRandom);
    // Without an opponent the curve keeps its last end point.
    if (BaseCharacter* op = o->Opponent()) {
        eng::Vector3 c = skills::BodyCentre(op);
        V2Pos2 = {c.x, c.y};
    }
    // At a moveSpeed of 0.5 the parameter reaches 1 after 2 s.
    tParam += eng::Time::deltaTime() * moveSpeed;
    skills::CurveStep(t, V2Pos0, V2Pos1, V2Pos2, tParam);
    HitCheck();
}

void BulletMoveBezier::HitCheck() {
    BaseCharacter* o = owner.get();
    eng::Collider2D* col = collider2D.get();
    if (!col || !isOneHit) return;
    // Only the first hurt box counts; other results are ignored.
    skills::ForEachHurtBox(*col, skills::BodyAngle(o), targetMask, transform(),
                           [this](const skills::Contact& c) { return OnHurtBox(c); });
}

bool BulletMoveBezier::OnHurtBox(const skills::Contact& c) {
    BaseCharacter* o = owner.get();
    isMove = false;
    isOneHit = false;
    // The big hit wins when both flags are set.
    HitData* hit = isBigHit ? hitHard : isStun ? hitBroken : hitNormal;
    bool big = isBigHit || isStun;
    if (hit) c.fighter->OnGetHit(hit, c.point);
    if (isBigHit)
        skills::Shake(5, 0.5f);
    else
        skills::Shake(3, 0.3f);
    // The effect follows the struck fighter.
    skills::SpawnHitFxOn(o, big ? hitBroken : hitNormal, c.fighter);
    skills::Despawn(*this);
    return false;
}

void BulletMoveBezier::Serialize(eng::Archive& ar) {
    ar("moveSpeed", moveSpeed);
    ar("posX", posX);
    ar("minRandomPosX", minRandomPosX);
    ar("maxRandomPosX", maxRandomPosX);
    ar("minRandomPosY", minRandomPosY);
    ar("maxRandomPosY", maxRandomPosY);
    ar("minBY", minBY);
    ar("maxBY", maxBY);
    ar("valuePosSpawn", valuePosSpawn);
    ar("scaleSpeed", scaleSpeed);
    ar("minScale", minScale);
    ar("maxScale", maxScale);
    ar("isBigHit", isBigHit);
    ar("isScale", isScale);
    ar("isRandomScale", isRandomScale);
    ar("isStun", isStun);
    ar("isRandomPosX", isRandomPosX);
}

KORVANE_COMPONENT(BulletMoveBezier);
