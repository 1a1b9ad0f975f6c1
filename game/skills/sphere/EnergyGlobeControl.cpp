// The globe's path, dive and landing.
#include "skills/sphere/EnergyGlobeControl.h"

#include "battle/fighter/BaseCharacter.h"
#include "engine/assets/Archive.h"
#include "engine/assets/ComponentRegistry.h"
#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/physics/CircleCollider2D.h"
#include "skills/CasterPath.h"
#include "skills/SkillSpawn.h"

namespace {
// Works in two states split by attackStarted. While it is false, Update only keeps the globe at
// its offset from the caster, whom the tweened path carries; CompleteMove then picks a fixed
// direction and turns it true, and from there Update moves the caster itself, with the globe
// following. HitCheck serves both the dive and the landing, and its result tells Update whether a
// beam has already ended the ultimate.
void Show(eng::Transform* t, bool on) {
    if (t) t->gameObject()->SetActive(on);
}
}  // namespace

void EnergyGlobeControl::Awake() {
    hitCollider = GetComponent<eng::CircleCollider2D>();
    Show(BeginEffect.get(), false);
    Show(AttackEffect.get(), false);
    // Off until the dive, so the globe touches nothing on the way there.
    if (eng::CircleCollider2D* c = hitCollider.get()) c->SetEnabled(false);
}

void EnergyGlobeControl::StartSkill(BaseCharacter* o) {
    BaseSkill::StartSkill(o);
    hitData = skills::FetchHit(o, HitDataIndexName::ULTIMATE_MOVE_0);
    hitNormal = skills::FetchHit(o, HitDataIndexName::ULTIMATE_MOVE_1);
    if (!o) return;
    eng::Vector3 d = transform()->position() - o->transform()->position();
    // The distance at the start is kept for the whole skill; z is dropped so the globe shares the
    // caster's depth.
    offsetWithOwner = {d.x, d.y, 0};
    Show(BeginEffect.get(), true);
    // The path may report a step after the globe is gone, so the callback holds a reference it can
    // test.
    eng::Ref<EnergyGlobeControl> self = this;
    moveSeq = skills::CasterPath(*o, MoveData, [self](int i) {
        if (EnergyGlobeControl* g = self.get()) g->CompleteMove(i);
    });
}

void EnergyGlobeControl::CompleteMove(int step) {
    // Steps count from 0, so this is the end of the second one; other steps change nothing.
    if (step != 1) return;
    Show(BeginEffect.get(), false);
    Show(AttackEffect.get(), true);
    attackStarted = true;
    if (eng::CircleCollider2D* c = hitCollider.get()) c->SetEnabled(true);
    BaseCharacter* o = owner.get();
    BaseCharacter* op = o ? o->Opponent() : nullptr;
    if (!op) return;
    eng::Vector3 e = op->transform()->position();
    // Aimed from the caster, as it is the caster that Update moves. From (0, 9) towards an
    // opponent at x 6 the difference is (6, -8), which gives the direction (0.6, -0.8).
    eng::Vector3 d = eng::Vector3{e.x, 1, e.z} - o->transform()->position();
    moveDirection = eng::Vector3{d.x, d.y, 0}.normalized();
    skills::PointRightAxis(AttackEffect.get(), {moveDirection.x, moveDirection.y});
}

void EnergyGlobeControl::Update() {
    BaseCharacter* o = owner.get();
    if (!o) return;
    eng::Transform* caster = o->transform();
    if (!attackStarted) {
        transform()->SetPosition(caster->position() + offsetWithOwner);
        return;
    }
    caster->SetPosition(caster->position() + moveDirection * (MoveSpeed * eng::Time::deltaTime()));
    transform()->SetPosition(caster->position() + offsetWithOwner);
    if (!HitCheck(false)) return;
    eng::Vector3 c = caster->position();
    // Height 5 is the landing line. At speed 500 a frame of 0.02 seconds covers 10 units, so a
    // dive from y 9 along (0.6, -0.8) would reach y 1; the caster is put back to 5 and keeps its
    // x.
    if (c.y >= 5) return;
    caster->SetPosition({c.x, 5, c.z});
    // It lands once: the dive and the explosion are not repeated while the globe lingers.
    attackStarted = false;
    // When a beam stops this last scan the end message has already gone out, so neither the
    // explosion nor a second message follows.
    if (!HitCheck(true)) return;
    eng::Vector3 g = transform()->position();
    if (eng::Transform* boom = skills::Spawn(*o, ExplodePrefab, {}, o->GetOpDirection())) {
        boom->SetPosition({g.x, 0, g.z});
        skills::Start(*o, boom);
    }
    SendPlainEnd();
}

// The big hit ignores the count and the spacing. Small hits are limited for each fighter to
// SmallHitNum and must be more than 0.15 seconds apart: after one at 10.00 a touch at 10.10 is
// passed over and one at 10.20 counts. A blast is destroyed and the scan goes on. Without a
// collider the result is true, so the landing still happens.
bool EnergyGlobeControl::HitCheck(bool big) {
    eng::CircleCollider2D* col = hitCollider.get();
    if (!col) return true;
    float now = eng::Time::time();
    for (const auto& h : skills::OverlapBounds(*col, skills::ZAngle(col->transform()), targetMask)) {
        skills::Contact c = skills::Classify(h, transform());
        if (c.kind == skills::ContactKind::Blast) {
            skills::DestroyBlast(c);
        } else if (c.kind == skills::ContactKind::Beam) {
            SendPlainEnd();
            return false;
        } else if (c.kind == skills::ContactKind::HurtBox) {
            // References into the hit book, so the changes below last into later frames.
            int& count = hits.hitTime(c.fighter);
            float& last = hits.lastHitTime(c.fighter);
            if (big) {
                skills::Strike(owner.get(), c.fighter, hitData, c.point, 1.5f, 0.5f);
            } else if (count < SmallHitNum && now - last > 0.15f) {
                ++count;
                last = now;
                skills::Strike(owner.get(), c.fighter, hitNormal, c.point, 1, 0.3f);
            }
        }
    }
    return true;
}

void EnergyGlobeControl::OnDestroy() {
    // Otherwise the path would go on moving the caster without the globe.
    if (moveSeq) moveSeq->Kill();
    moveSeq.reset();
}

void EnergyGlobeControl::Serialize(eng::Archive& ar) {
    ar("ExplodePrefab", ExplodePrefab);
    ar("BeginEffect", BeginEffect);
    ar("AttackEffect", AttackEffect);
    ar("SmallHitNum", SmallHitNum);
    ar("MoveData", MoveData);
    ar("MoveSpeed", MoveSpeed);
}

KORVANE_COMPONENT(EnergyGlobeControl);
