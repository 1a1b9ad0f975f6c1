// One timed blast check, then a linger.
#include "skills/explosion/ExplosionSkill.h"

#include "battle/fighter/BaseCharacter.h"
#include "engine/assets/Archive.h"
#include "engine/assets/ComponentRegistry.h"
#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/physics/CircleCollider2D.h"
#include "engine/physics/Physics2D.h"
#include "skills/SkillCommon.h"

// Counts time from its start, makes one blast check and later removes itself. checkHit is both the
// content's switch for the check and the mark that it is still due. HitCheck sorts what the circle
// meets into blasts to destroy, fighters to strike and beams that end the ultimate.
void ExplosionSkill::Awake() {
    collider2D = GetComponent<eng::CircleCollider2D>();
    if (PlayBackTime != 1) skills::SetParticleSpeed(gameObject(), PlayBackTime);
}

void ExplosionSkill::StartSkill(BaseCharacter* o) {
    currentTime = 0;
    BaseSkill::StartSkill(o);
    hitData = skills::FetchHit(o, HitDataIndexName::ULTIMATE_MOVE_0);
}

float ExplosionSkill::HitRadius() const {
    eng::CircleCollider2D* c = collider2D.get();
    // The full width serves as radius: a collider of world radius 3 has bounds 6 wide, so the cast
    // uses 6. No collider gives 0.
    return c ? c->bounds().size.x : 0.f;
}

void ExplosionSkill::Update() {
    if (!IsStarted()) return;
    currentTime += eng::Time::deltaTime();
    // The check comes first, so a long frame that passes both times still checks and leaves
    // removal to the next one. A DestroyTime of 0.5 with a checkHitTime of 1 removes the object
    // unchecked.
    if (checkHit && currentTime >= checkHitTime) {
        checkHit = false;
        // Its hit comes from the owner's level: an owner gone by then hits nothing.
        if (owner) HitCheck();
    } else if (currentTime >= DestroyTime) {
        eng::Destroy(gameObject());
    }
}

void ExplosionSkill::HitCheck() {
    eng::Vector3 p = transform()->position();
    auto hits = eng::Physics2D::CircleCastAll({p.x, p.y}, HitRadius(), {1, 0}, 1, targetMask);
    BaseCharacter* o = owner.get();
    for (const auto& h : hits) {
        skills::Contact c = skills::Classify(h, transform());
        if (c.kind == skills::ContactKind::Self) continue;
        if (c.kind == skills::ContactKind::Blast) {
            skills::DestroyBlast(c);
        } else if (c.kind == skills::ContactKind::Beam) {
            // A beam stops the scan at once: fighters earlier in the results have been struck,
            // later ones are not.
            SendPlainEnd();
            return;
        } else if (c.kind == skills::ContactKind::HurtBox) {
            skills::Strike(o, c.fighter, hitData, c.point, 1.5f, 0.5f);
        }
    }
}

void ExplosionSkill::Serialize(eng::Archive& ar) {
    ar("checkHitTime", checkHitTime);
    ar("PlayBackTime", PlayBackTime);
    ar("DestroyTime", DestroyTime);
    ar("checkHit", checkHit);
}

KORVANE_COMPONENT(ExplosionSkill);
