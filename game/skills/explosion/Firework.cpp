// Volley timing, the leap, the dive and the burst.
#include "skills/explosion/Firework.h"

#include <cmath>

#include "battle/fighter/BaseCharacter.h"
#include "battle/fighter/BattleLink.h"
#include "engine/assets/Archive.h"
#include "engine/assets/ComponentRegistry.h"
#include "engine/core/GameObject.h"
#include "engine/core/Random.h"
#include "engine/core/Time.h"
#include "engine/physics/Collider2D.h"
#include "engine/tween/TransformTweens.h"
#include "skills/SkillCommon.h"
#include "skills/SkillInstance.h"
#include "skills/SkillSpawn.h"

namespace {
// No volley open: the first rocket opens one whatever the clock reads (a 0 would leave rockets
// of the run's first 3 s unsynchronised).
constexpr float kNoVolley = -1e9f;
// Registers a reset of the shared volley time. The comma expression makes the registration run as
// part of initialising this constant.
const bool kRegistered = (skill_statics::Register([] { Firework::sSyncTime = kNoVolley; }), true);
}  // namespace

float Firework::sSyncTime = kNoVolley;

void Firework::Awake() {
    (void)kRegistered;
    hitCollider = GetComponent<eng::Collider2D>();
}

void Firework::StartSkill(BaseCharacter* o) {
    float now = eng::Time::time();
    // All rockets share sSyncTime. At time 10 with an old value of 5, a new volley is set for
    // 11.5; rockets started up to 14.5 join it, and a later one opens the next.
    if (sSyncTime < now - 3) sSyncTime = now + 1.5f;
    BaseSkill::StartSkill(o);
    isEndSkill = false;
    hitData = skills::FetchHit(o, HitDataIndexName::ULTIMATE_MOVE_1);
    BaseCharacter* op = o ? o->Opponent() : nullptr;
    eng::Transform* t = transform();
    eng::Vector3 p0 = t->position();
    if (!op) {
        Burst(p0);  // nothing to fly at
        return;
    }
    // A close camera still gives sizeable arcs.
    float r = std::max(BattleLink::I().CurrentCameraRatio(), 0.45f);
    eng::Vector2 c = eng::Random::insideUnitCircle() * (randomRadius * r);
    // The scatter is folded upwards, so it can raise the apex but not lower it.
    c.y = std::fabs(c.y);
    eng::Vector3 op0 = op->transform()->position();
    // The apex lies a third of the way to the opponent: from x 0 towards 300 it is 100 plus
    // scatter. With r 1 and heights 50 to 100, it is 150 to 200 above the opponent's position,
    // plus scatter.
    eng::Vector3 apex{p0.x + (op0.x - p0.x) / 3 + c.x,
                      op0.y + maxHeight * r + eng::Random::Range(minHeight * r, maxHeight * r) + c.y, p0.z};
    float power = eng::Random::Range(minHeight * r, maxHeight * r);
    // Timed by horizontal distance at 30% of moveSpeed: 90 units at speed 300 take 1 second.
    float duration = std::fabs(apex.x - p0.x) / (moveSpeed * 0.3f);
    eng::Tweens::Jump(t, apex, power, 1, duration)->SetEase(eng::Ease::Linear).OnComplete([this, apex, r] {
        Dive(apex, r);
    });
}

// Second leg, entered from the leap's completion. It aims at where the opponent is now, holds the
// rocket at the apex until the volley time, then flies straight and bursts on arrival.
void Firework::Dive(eng::Vector3 apex, float r) {
    if (IsDestroyed()) return;
    BaseCharacter* o = owner.get();
    BaseCharacter* op = o ? o->Opponent() : nullptr;
    // With no opponent left the target stays the apex, so the rocket waits there and bursts on the
    // spot.
    eng::Vector3 target = apex;
    if (op) {
        eng::Vector2 c2 = eng::Random::insideUnitCircle() * (randomRadius * 0.5f * r);
        eng::Vector3 at = op->transform()->position();
        target = {at.x + c2.x, at.y + c2.y, transform()->position().z};
    }
    float duration = std::fabs(target.x - apex.x) / moveSpeed;
    // With a volley time of 11.5, a rocket at its apex at 11.2 waits 0.3 seconds; one arriving
    // after 11.5 dives at once.
    float wait = std::max(sSyncTime - eng::Time::time(), 0.f);
    eng::Transform* t = transform();
    eng::Tweens::Move(t, target, duration)->SetEase(eng::Ease::Linear).SetDelay(wait).OnComplete([this] {
        if (!IsDestroyed()) Burst(transform()->position());
    });
}

void Firework::Update() {
    if (isEndSkill || !owner) return;
    HitCheck();
}

void Firework::HitCheck() {
    eng::Collider2D* col = hitCollider.get();
    if (!col) return;
    auto hits = skills::OverlapBounds(*col, skills::ZAngle(col->transform()), targetMask);
    for (const auto& h : hits) {
        skills::Contact c = skills::Classify(h, transform());
        if (c.kind == skills::ContactKind::Self) continue;
        // Any ki object, with or without a skill of its own, stops the rocket.
        eng::GameObject* g = c.collider->gameObject();
        // Tested before the hurt box case, and it returns: a ki object ends the scan, so fighters
        // later in the results are not struck.
        if (g->CompareTag(kKiBlastTag) || g->CompareTag(kKiBeamTag)) {
            Burst(c.point);
            return;
        }
        if (c.kind == skills::ContactKind::HurtBox) {
            skills::Strike(owner.get(), c.fighter, hitData, c.point, 1.5f, 0.5f);
            // The hit's own effect is the burst: Strike shows it already.
            isEndSkill = true;
            // The loop goes on after this, so other hurt boxes overlapped in the same frame are
            // struck too.
            skills::Despawn(*this);
        }
    }
}

void Firework::Burst(eng::Vector3 position) {
    // Set first so that Update makes no more contact checks on a rocket that has already burst.
    isEndSkill = true;
    skills::SpawnHitFx(owner.get(), hitData, position);
    skills::Despawn(*this);
}

void Firework::Serialize(eng::Archive& ar) {
    ar("moveSpeed", moveSpeed);
    ar("randomRadius", randomRadius);
    ar("minHeight", minHeight);
    ar("maxHeight", maxHeight);
}

KORVANE_COMPONENT(Firework);
