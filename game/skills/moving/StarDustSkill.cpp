// Star flight, ground and contact bursts.
#include "skills/moving/StarDustSkill.h"

#include "battle/fighter/BaseCharacter.h"
#include "engine/assets/Archive.h"
#include "engine/assets/ComponentRegistry.h"
#include "engine/assets/Resources.h"
#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/physics/Collider2D.h"
#include "skills/SkillCommon.h"
#include "skills/SkillMotion.h"
#include "skills/SkillSpawn.h"

namespace {
// Flies an object along a direction fixed at the start until one of several events removes it.
// Update counts the age, moves the star and then tests its contacts; both the ground test in Move
// and a hurt box in HitCheck lead to Burst, which isEndSkill limits to one run. Of the ways out,
// only the beam sends the end message from here; a burst passes the owner on to the object it
// creates.
constexpr float kGroundY = 5;  // the stage floor is at y 0
}

void StarDustSkill::Awake() {
    hitCollider = GetComponent<eng::Collider2D>();
}

void StarDustSkill::StartSkill(BaseCharacter* o) {
    BaseSkill::StartSkill(o);
    isOneHit = true;
    hitData = skills::FetchHit(o, HitDataIndexName::ULTIMATE_MOVE_0);
    hitNormal = skills::FetchHit(o, HitDataIndexName::ULTIMATE_MOVE_1);
    moveDirection = skills::AimAtOpponent(o, transform()->position(), targetOffset);
    if (!DirectionOPP) {
        // Normalised again so that the level flight keeps its full speed: (0.6, -0.8) becomes
        // (0.6, 0) and then (1, 0).
        moveDirection.y = 0;
        moveDirection = moveDirection.normalized();
    }
    currentSpeed = moveSpeed;
}

void StarDustSkill::Update() {
    // The age counts even without an owner, so a star that was never started is removed too.
    currentTime += eng::Time::deltaTime();
    // Without an owner it waits where it was made (it has nothing to aim at yet).
    if (owner && !isEndSkill) {
        Move();
        HitCheck();
    }
    if (currentTime >= DestroyTime) eng::Destroy(gameObject());
}

void StarDustSkill::Move() {
    transform()->Translate(moveDirection * (currentSpeed * eng::Time::deltaTime()));
    eng::Collider2D* col = hitCollider.get();
    if (!col) return;
    eng::Bounds b = col->bounds();
    // The lower edge of the bounds counts, not the centre: a star 40 tall centred at y 24 has its
    // edge at 4 and bursts.
    if (b.min().y <= kGroundY) {
        Burst(transform()->position(), nullptr);
    } else if (!offScreenNoted_ && skills::BoundsOffScreen(b)) {
        // The star flies on and can still burst in those 5 s. DestroyTime may come first: leaving
        // at 3 s means removal at 8 s with a DestroyTime of 12, but at 5 s with the default.
        offScreenNoted_ = true;
        eng::Destroy(gameObject(), 5);
    }
}

void StarDustSkill::HitCheck() {
    eng::Collider2D* col = hitCollider.get();
    if (!col) return;
    auto hits = skills::OverlapBounds(*col, skills::ZAngle(col->transform()), targetMask);
    if (hits.empty()) currentSpeed = moveSpeed;
    for (const auto& h : hits) {
        skills::Contact c = skills::Classify(h, transform());
        if (c.kind == skills::ContactKind::Self) continue;
        if (c.kind == skills::ContactKind::Blast) {
            skills::DestroyBlast(c);
        } else if (c.kind == skills::ContactKind::Beam) {
            SendPlainEnd();
            skills::SpawnHitFx(owner.get(), hitData, c.point);
            eng::Destroy(gameObject());
            return;
        } else if (isOneHit) {
            // Only the first other collider counts: a fighter's hurt box bursts the star there.
            isOneHit = false;
            if (c.kind == skills::ContactKind::HurtBox)
                Burst(c.point, c.fighter);
            else
                currentSpeed = moveSpeed;
        }
    }
}

void StarDustSkill::Burst(eng::Vector3 position, BaseCharacter* fighter) {
    // A star that reached the ground and touches a fighter in the same frame bursts once.
    if (isEndSkill) return;
    isEndSkill = true;
    BaseCharacter* o = owner.get();
    if (fighter && hitNormal) {
        fighter->OnGetHit(hitNormal, position);
        skills::SpawnHitFx(o, hitNormal, position);
    }
    if (eng::GameObject* tpl = eng::Resources::LoadTemplate(HitSkill)) {
        eng::GameObject* g = eng::Instantiate(tpl);
        // The burst stands at the star's own position; the position argument serves only the hit
        // and its effect.
        g->transform()->SetPosition(transform()->position());
        g->transform()->SetLocalScale(g->transform()->localScale() * 20.f);
        if (BaseSkill* s = g->GetComponent<BaseSkill>(); s && o) s->StartSkill(o);
    }
    eng::Destroy(gameObject());
}

void StarDustSkill::Serialize(eng::Archive& ar) {
    ar("moveSpeed", moveSpeed);
    ar("targetOffset", targetOffset);
    ar("HitSkill", HitSkill);
    ar("DestroyTime", DestroyTime);
    ar("DirectionOPP", DirectionOPP);
}

KORVANE_COMPONENT(StarDustSkill);
