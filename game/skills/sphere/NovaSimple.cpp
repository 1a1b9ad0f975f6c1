// Straight sphere with the fixed grind.
#include "skills/sphere/NovaSimple.h"

#include "battle/fighter/BaseCharacter.h"
#include "engine/assets/Archive.h"
#include "engine/assets/ComponentRegistry.h"
#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/physics/Collider2D.h"
#include "skills/SkillMotion.h"
#include "skills/SkillSpawn.h"
#include "skills/sphere/SphereGrind.h"

// A sphere that is not aimed and whose speed is set in Awake, so it already flies before
// StartSkill; only its hits wait for an owner. Update does the whole frame: move, leave if the
// caster reels or the screen is left behind, then grind. isEndSkill, set by either way of ending,
// keeps the end message from going out twice.
void NovaSimple::Awake() {
    hitCollider = GetComponent<eng::Collider2D>();
    if (PlaybackSpeed != 1) skills::SetParticleSpeed(gameObject(), PlaybackSpeed);
    currentSpeed = moveSpeed;
}

void NovaSimple::StartSkill(BaseCharacter* o) {
    BaseSkill::StartSkill(o);
    hitData = skills::FetchHit(o, HitDataIndexName::ULTIMATE_MOVE_0);
    hitNormal = skills::FetchHit(o, HitDataIndexName::ULTIMATE_MOVE_1);
}

void NovaSimple::Update() {
    transform()->Translate(transform()->right() * (currentSpeed * eng::Time::deltaTime()));
    eng::Collider2D* col = hitCollider.get();
    if (skills::Reeling(owner.get()) || (col && skills::BoundsOffScreen(col->bounds()))) {
        if (!isEndSkill) {
            isEndSkill = true;
            SendPlainEnd();
        }
        skills::Despawn(*this);
        return;
    }
    // Before its start it has no targets: nothing to meet, nothing to score.
    if (isEndSkill || !col || !owner) return;
    // In order: 5 normal hits, speed divisor 6, 0.15 seconds between hits, then amplitude 1 for
    // 0.3 on normal hits and 1.5 for 0.5 on the big one.
    static const skills::GrindRule rule{5, 6, 0.15f, 1, 0.3f, 1.5f, 0.5f};
    // Only the speed is carried over to the next frame; the last fighter hit is passed as null
    // each time.
    skills::GrindOutcome out = skills::Grind(*this, *col, hits, rule, hitNormal, hitData, moveSpeed,
                                             {currentSpeed, nullptr}, [this] {
                                                 isEndSkill = true;
                                                 SendPlainEnd();
                                             });
    currentSpeed = out.speed;
}

void NovaSimple::Serialize(eng::Archive& ar) {
    ar("moveSpeed", moveSpeed);
    ar("PlaybackSpeed", PlaybackSpeed);
}

KORVANE_COMPONENT(NovaSimple);
