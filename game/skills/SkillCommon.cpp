// Shared hit rules of the skill objects.
#include "skills/SkillCommon.h"

#include <set>
#include <utility>

#include "battle/fighter/BaseCharacter.h"
#include "battle/fighter/BattleLink.h"
#include "battle/fighter/FighterEffectsSeam.h"
#include "battle/fighter/HitboxArea.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/physics/Collider2D.h"
#include "engine/render/ParticleSystem.h"
#include "skills/BaseSkill.h"

namespace skills {

// Sorts cast results into contacts and carries out what follows from them: hits, effects, shakes
// and collider switches. A skill casts with OverlapBounds or ForEachHurtBox, which rely on
// Classify, and passes a fighter it met to Strike with a record from FetchHit. Null owners,
// targets and records are tolerated along that path, so a missing record costs only its hit.
Contact Classify(const eng::RaycastHit2D& hit, const eng::Transform* self) {
    Contact c;
    c.collider = hit.collider.get();
    c.point = {hit.point.x, hit.point.y, 0};
    eng::Transform* t = hit.transform.get();
    // A result without a collider or transform also reads as Self, so callers that skip Self skip
    // it too.
    if (!c.collider || !t || (self && (t == self || t->IsChildOf(self)))) {
        c.kind = ContactKind::Self;
        return c;
    }
    eng::GameObject* g = c.collider->gameObject();
    // Tags are tested before the hurt box, so an object tagged as a blast is never reported as a
    // fighter, even when it has no skill object.
    if (g->CompareTag(kKiBlastTag)) {
        c.kind = ContactKind::Blast;
        c.skill = g->GetComponent<BaseSkill>();
        return c;
    }
    if (g->CompareTag(kKiBeamTag)) {
        if (BaseSkill* s = g->GetComponent<BaseSkill>()) {
            c.kind = ContactKind::Beam;
            c.skill = s;
            return c;
        }
    }
    if (HitboxArea* box = g->GetComponent<HitboxArea>()) {
        if (BaseCharacter* f = box->parent.get()) {
            c.kind = ContactKind::HurtBox;
            c.fighter = f;
        }
    }
    return c;
}

void DestroyBlast(const Contact& c) {
    if (c.kind == ContactKind::Blast && c.skill) c.skill->GetDestroy();
}

float ZAngle(const eng::Transform* t) {
    return t ? t->eulerAngles().z : 0.f;
}

std::vector<eng::RaycastHit2D> OverlapBounds(const eng::Collider2D& c, float angle, uint32_t mask) {
    eng::Bounds b = c.bounds();
    // A zero direction and zero distance turn the box cast into an overlap test at the spot.
    return eng::Physics2D::BoxCastAll({b.center.x, b.center.y}, {b.size.x, b.size.y}, angle, {0, 0}, 0, mask);
}

void ForEachHurtBox(const eng::Collider2D& c, float angle, uint32_t mask, const eng::Transform* self,
                    const std::function<bool(const Contact&)>& visit) {
    // Visits are per hurt box, not per fighter: a fighter with two boxes in the area is passed
    // twice, so a visitor that must hit once has to keep count. Only self and its children are
    // excluded here; the mask decides whether the caster's own boxes can appear.
    for (const auto& h : OverlapBounds(c, angle, mask)) {
        Contact hit = Classify(h, self);
        if (hit.kind == ContactKind::HurtBox && !visit(hit)) return;
    }
}

bool BreakHit(HitData* hit) {
    if (!hit || hit->hitType != HitType::Normal) return false;
    hit->hitType = HitType::Broken;
    return true;
}

HitData* FetchHit(const BaseCharacter* owner, HitDataIndexName index) {
    if (!owner) return nullptr;
    HitData* h = owner->GetHitData(index);
    if (!h) {
        // The set is static and keyed by level data and slot, so fighters sharing the same level
        // data log a missing slot once between them.
        static std::set<std::pair<const CharacterInfo*, int>> logged;
        const CharacterInfo* lv = owner->currentPowerData();
        if (logged.insert({lv, static_cast<int>(index)}).second)
            eng::log::Error("skill of \"", owner->name(), "\" level \"",
                            lv ? lv->fighterName : std::string("?"), "\": no hit record ", ToString(index),
                            "; its hits are skipped");
    }
    return h;
}

void SpawnHitFx(BaseCharacter* owner, const HitData* hit, eng::Vector3 point) {
    if (!owner || !hit || hit->hitFx.empty()) return;
    if (eng::Transform* fx = fighter_fx::SpawnPrefab(*owner, hit->hitFx)) fx->SetPosition(point);
}

void Shake(float amplitude, float duration) {
    if (amplitude <= 0 || duration <= 0) return;
    BattleLink::I().Shake(amplitude, duration);
}

void Strike(BaseCharacter* owner, BaseCharacter* target, HitData* hit, eng::Vector3 point, float amplitude,
            float duration) {
    if (!target || !hit) return;
    // OnGetHit runs other code that may end the owner, so the Ref is read again afterwards; if it
    // is null the shake still plays but the effect is skipped.
    eng::Ref<BaseCharacter> keep = owner;
    target->OnGetHit(hit, point);
    Shake(amplitude, duration);
    SpawnHitFx(keep.get(), hit, point);
}

HitBook::Entry& HitBook::At(const BaseCharacter* f) {
    // Indexing creates a zeroed entry on first use. A null fighter uses key 0. References into a
    // std::map survive later insertions, so a returned counter stays valid until Clear.
    return entries_[f ? f->GetInstanceID() : 0];
}
int& HitBook::hitTime(const BaseCharacter* f) {
    return At(f).hits;
}
float& HitBook::lastHitTime(const BaseCharacter* f) {
    return At(f).last;
}

void CasterColliderOff(BaseCharacter* owner) {
    if (!eng::Alive(owner)) return;
    if (eng::Collider2D* c = owner->bodyCollider()) c->SetEnabled(false);
}

void CasterColliderOn(BaseCharacter* owner) {
    // Death is checked at the moment of switching on, since the caster may have been knocked out
    // while its collider was off.
    if (!eng::Alive(owner) || owner->isDead()) return;
    if (eng::Collider2D* c = owner->bodyCollider()) c->SetEnabled(true);
}

void SetParticleSpeed(eng::GameObject* root, float speed) {
    if (!root) return;
    for (eng::ParticleSystem* p : root->GetComponentsInChildren<eng::ParticleSystem>(true))
        p->simulationSpeed = speed;
}

bool PastScreenEdge(float x, float dirX) {
    BattleLink& link = BattleLink::I();
    // With the camera at 100 and a right extent of 640, a rightward dash is past the edge beyond x
    // = 720; with a left extent of -640, a leftward one is past it below -520. A zero direction
    // never counts as past.
    if (dirX > 0) return x > link.CameraX() + link.CameraRight() - 20;
    if (dirX < 0) return x < link.CameraX() + link.CameraLeft() + 20;
    return false;
}

}  // namespace skills
