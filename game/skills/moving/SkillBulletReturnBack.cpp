// The boomerang's four passes and their hits.
#include "skills/moving/SkillBulletReturnBack.h"

#include "battle/data/AnimationIndex.h"
#include "battle/fighter/BaseCharacter.h"
#include "engine/assets/Archive.h"
#include "engine/assets/ComponentRegistry.h"
#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/physics/Collider2D.h"
#include "skills/SkillCommon.h"
#include "skills/SkillMotion.h"

// Flies a hit box back and forth in four passes, with Update moving it before testing its
// contacts. countRound and isReturnBack pick the goal of each pass, and Turn switches to the next
// one and re-arms the hit state that HitCheck uses up. countHit rises along with countRound and
// tells HitCheck when the last pass has come. Finish turns the caster's collider, switched off in
// StartSkill, back on before it ends the ultimate.
void SkillBulletReturnBack::Awake() {
    thisTrans = transform();
    collider2D = GetComponent<eng::Collider2D>();
}

void SkillBulletReturnBack::StartSkill(BaseCharacter* o) {
    BaseSkill::StartSkill(o);
    hitBig = skills::FetchHit(o, HitDataIndexName::ULTIMATE_MOVE_0);
    hitNormal = skills::FetchHit(o, HitDataIndexName::ULTIMATE_MOVE_1);
    skills::CasterColliderOff(o);
    isMoveSlow = true;
    isReturnBack = false;
    isOneHit = true;
    countRound = 0;
    currentMoveBullet = moveSpeed;
    BaseCharacter* op = o ? o->Opponent() : nullptr;
    // The collider reports its geometric bounds while it is off.
    originPos = skills::BodyCentre(o);
    eng::Vector3 target = op ? skills::BodyCentre(op) : originPos;
    left_ = skills::BodyPosition(o).x < skills::BodyPosition(op).x;
    // The goal lies past the opponent at the caster's own height, so the flight out is level:
    // caster at 0 and opponent at 200 give x 250.
    targetPos = {target.x + (left_ ? 50.f : -50.f), originPos.y, target.z};
}

void SkillBulletReturnBack::Update() {
    if (!owner) return;
    Movement();
    HitCheck();  // also in the frame of the end
}

void SkillBulletReturnBack::Movement() {
    BaseCharacter* o = owner.get();
    if (IsDestroyed()) return;
    // The side is refreshed each frame, while targetPos stays as StartSkill set it; with no
    // opponent the last side holds.
    if (BaseCharacter* op = o->Opponent())
        left_ = o->transform()->position().x < op->transform()->position().x;
    eng::Transform* t = transform();
    float step = currentMoveBullet * eng::Time::deltaTime();
    if (!isReturnBack) {
        t->SetPosition(eng::Vector3::MoveTowards(t->position(), targetPos, step));
        float x = t->position().x;
        if (left_ ? x >= targetPos.x : x <= targetPos.x) Turn();
        return;
    }
    goBackPos = countRound < 2
                    ? eng::Vector3{targetPos.x + (left_ ? -distanceX : distanceX), targetPos.y, targetPos.z}
                    : o->transform()->position();
    t->SetPosition(eng::Vector3::MoveTowards(t->position(), goBackPos, step));
    float x = t->position().x;
    if (!(left_ ? x <= goBackPos.x : x >= goBackPos.x)) return;
    // Return passes arrive here with countRound 1 or 3: 1 turns for another pass out, 3 goes on to
    // the end.
    if (countRound < 3) {
        Turn();
        return;
    }
    float ox = o->transform()->position().x;
    if (left_ ? x <= ox : x >= ox) Finish();
}

void SkillBulletReturnBack::Turn() {
    hitTime = 0;
    isOneHit = true;
    isMoveSlow = true;
    ++countHit;
    ++countRound;
    isReturnBack = !isReturnBack;
    eng::Transform* t = transform();
    eng::Vector3 s = t->localScale();
    t->SetLocalScale({-s.x, s.y, s.z});
}

void SkillBulletReturnBack::Finish() {
    BaseCharacter* o = owner.get();
    skills::CasterColliderOn(o);
    o->PlayAnimation(AnimationIndex::TELEPORT_SHOW, false, false);
    eng::Destroy(gameObject());
    SendPlainEnd();
}

void SkillBulletReturnBack::HitCheck() {
    BaseCharacter* o = owner.get();
    eng::Collider2D* col = collider2D.get();
    if (!col || !o) return;
    raycastHit = skills::OverlapBounds(*col, skills::BodyAngle(o), targetMask);
    for (const auto& h : raycastHit) {
        if (!isOneHit) return;
        skills::Contact c = skills::Classify(h, transform());
        if (c.kind == skills::ContactKind::Self) continue;
        // Contacts other than a hurt box bring back full speed; isMoveSlow stays as it is, so a
        // pass already slowed is not slowed again.
        if (c.kind != skills::ContactKind::HurtBox) {
            currentMoveBullet = moveSpeed;
            continue;
        }
        BaseCharacter* target = o->Opponent();
        if (countHit < 3) {
            // With numHit 3, three spaced hits land, and the next contact after them ends this
            // pass's hits and restores the speed.
            if (hitTime >= numHit) {
                isOneHit = false;  // this pass hits no more
                currentMoveBullet = moveSpeed;
                continue;
            }
            if (isMoveSlow) {
                isMoveSlow = false;
                currentMoveBullet /= 10;
            }
        } else {
            if (isMoveSlow) {
                isMoveSlow = false;
                currentMoveBullet /= 10;
            }
            // The big hit needs numHit normal hits in this pass and then one more contact; with
            // numHit 0 it comes at the first contact.
            if (hitTime >= numHit) {
                currentMoveBullet = moveSpeed;
                skills::Strike(o, target, hitBig, c.point, 5, 0.5f);
                isOneHit = false;
                continue;
            }
        }
        float now = eng::Time::time();
        // lastHitTime is set at each hit, so with timeToHit at 0 or more, several results in one
        // frame still give one normal hit.
        if (now - lastHitTime > timeToHit) {
            ++hitTime;
            lastHitTime = now;
            skills::Strike(o, target, hitNormal, c.point, 3, 0.3f);
        }
    }
}

void SkillBulletReturnBack::Serialize(eng::Archive& ar) {
    ar("numHit", numHit);
    ar("moveSpeed", moveSpeed);
    ar("distanceX", distanceX);
    ar("timeToHit", timeToHit);
}

KORVANE_COMPONENT(SkillBulletReturnBack);
