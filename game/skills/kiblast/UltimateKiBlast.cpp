// Ultimate ki shot: box test of its own collider, every contact of the frame scored.
#include "skills/kiblast/UltimateKiBlast.h"

#include "battle/fighter/BaseCharacter.h"
#include "engine/assets/Archive.h"
#include "engine/assets/ComponentRegistry.h"
#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/physics/Collider2D.h"
#include "skills/SkillCommon.h"
#include "skills/SkillSpawn.h"

// Each frame tests the shot's own collider box first and moves it afterwards, so contacts are
// taken where the last frame left it. The start fetches both hits from the owner's power level and
// sets the life time; until there is an owner the shot flies without testing. CheckHit scores the
// contacts and despawns the shot.
void UltimateKiBlast::Awake() { collider2D = GetComponent<eng::Collider2D>(); }

void UltimateKiBlast::StartSkill(BaseCharacter* o) {
    BaseSkill::StartSkill(o);
    hitNormal = skills::FetchHit(o, HitDataIndexName::ULTIMATE_MOVE_1);
    hitHard = skills::FetchHit(o, HitDataIndexName::ULTIMATE_MOVE_0);
    eng::Destroy(gameObject(), lifeTime);
}

void UltimateKiBlast::GetDestroy() { skills::Despawn(*this); }

void UltimateKiBlast::Update() {
    if (owner) CheckHit();
    // The test may have despawned the shot, which must then not be moved any further.
    if (IsDestroyed()) return;
    eng::Vector3 r = transform()->right();
    transform()->Translate(r * (moveSpeed * eng::Time::deltaTime()));
}

void UltimateKiBlast::CheckHit() {
    eng::Collider2D* col = collider2D.get();
    if (!col) return;
    auto hits = skills::OverlapBounds(*col, skills::ZAngle(col->transform()), targetMask);
    eng::Vector3 pos = transform()->position();
    bool gone = false;
    for (const auto& h : hits) {
        skills::Contact c = skills::Classify(h, transform());
        if (c.kind == skills::ContactKind::Self) continue;
        // With isKiBlast off, a blast is treated like any other contact: it gets a spark and ends
        // this shot, but is not cancelled itself.
        if (isKiBlast && c.kind == skills::ContactKind::Blast) {
            if (!c.skill) continue;
            c.skill->GetDestroy();
            skills::Despawn(*this);
            // Contacts later in the list go unscored, while fighters earlier in it have already
            // taken their hit.
            return;
        }
        HitData* hit = useHitHard ? hitHard : hitNormal;
        // A missing hit means no damage and no shake, yet the contact still ends the shot.
        if (c.kind == skills::ContactKind::HurtBox && hit) {
            c.fighter->OnGetHit(hit, pos);
            if (useHitHard) skills::Shake(amplitudeBigHit, durationBigHit);
            else skills::Shake(amplitudeNormalHit, durationNormalHit);
        }
        // Every contact shows its spark; the shot goes once the whole frame is scored.
        skills::SpawnHitFx(owner.get(), hit, c.point);
        gone = true;
    }
    if (gone) skills::Despawn(*this);
}

void UltimateKiBlast::Serialize(eng::Archive& ar) {
    ar("moveSpeed", moveSpeed);
    ar("lifeTime", lifeTime);
    ar("amplitudeNormalHit", amplitudeNormalHit);
    ar("amplitudeBigHit", amplitudeBigHit);
    ar("durationNormalHit", durationNormalHit);
    ar("durationBigHit", durationBigHit);
    ar("useHitHard", useHitHard);
    ar("isKiBlast", isKiBlast);
}

KORVANE_COMPONENT(UltimateKiBlast);
