// The hit rules every skill object shares: what a cast result is (a ki blast, a ki beam, a
// fighter's hurt box, anything else), the casts of an object's own collider, delivering a hit
// (the fighter's OnGetHit, the hit effect, the camera shake), the per-target multi-hit
// bookkeeping, the caster's body collider (never switched back on for a KO'd caster), and the
// hit definitions fetched from the owner (a missing one is logged once and skipped).
#pragma once
#include <cstdint>
#include <functional>
#include <map>
#include <vector>

#include "battle/data/HitData.h"
#include "engine/core/Math.h"
#include "engine/physics/Physics2D.h"

namespace eng {
class Collider2D;
class GameObject;
class Transform;
}  // namespace eng
class BaseCharacter;
class BaseSkill;

namespace skills {

enum class ContactKind { Self, Blast, Beam, HurtBox, Other };

struct Contact {
    ContactKind kind = ContactKind::Other;
    eng::Collider2D* collider = nullptr;
    BaseSkill* skill = nullptr;        // Blast and Beam: the skill object met (Blast may lack one)
    BaseCharacter* fighter = nullptr;  // HurtBox: the hurt box's fighter (`parent`)
    eng::Vector3 point;                // the cast's contact point, z = 0
};

// `self` is the casting object: results on it, or on one of its own children, read as Self
// (so a beam never meets its own pieces). A "KI_BEAM" collider without a skill object is not
// a beam; a hurt box whose fighter is gone reads as Other.
Contact Classify(const eng::RaycastHit2D& hit, const eng::Transform* self);
// Calls GetDestroy on a met blast's skill object (a blast without one is skipped).
void DestroyBlast(const Contact& c);

// The z angle of a transform in degrees (what box casts turn by).
float ZAngle(const eng::Transform* t);
// A box of the collider's world bounds (centre, size) turned by `angle`, tested where it stands.
std::vector<eng::RaycastHit2D> OverlapBounds(const eng::Collider2D& c, float angle, uint32_t mask);

// The fighters' hurt boxes met by a box of the collider's bounds turned by `angle`, in result
// order (own results and everything else skipped); `visit` returns false to stop.
void ForEachHurtBox(const eng::Collider2D& c, float angle, uint32_t mask, const eng::Transform* self,
                    const std::function<bool(const Contact&)>& visit);

// Normal -> Broken on the shared hit definition (it stays so for the rest of the run); true when
// it changed. Hard and broken definitions are left alone.
bool BreakHit(HitData* hit);

// The owner's hit definition for the slot; null (logged once per level and slot) when missing.
HitData* FetchHit(const BaseCharacter* owner, HitDataIndexName index);
// The hit definition's effect through the owner's spawner, placed at `point`; nothing when the
// definition has none or the owner is gone.
void SpawnHitFx(BaseCharacter* owner, const HitData* hit, eng::Vector3 point);
// The battle camera's shake; nothing for a zero amplitude or duration.
void Shake(float amplitude, float duration);
// OnGetHit(hit, point) on the fighter, then the hit effect and the shake. A missing hit
// definition or fighter skips it all.
void Strike(BaseCharacter* owner, BaseCharacter* target, HitData* hit, eng::Vector3 point, float amplitude,
            float duration);

// Per-target bookkeeping of the multi-hit objects: hits given so far and the game time of the
// last one, created at (0, 0) the first time a fighter is touched. Keys are instance ids, so a
// destroyed fighter never aliases a new one.
class HitBook {
public:
    int& hitTime(const BaseCharacter* f);
    float& lastHitTime(const BaseCharacter* f);
    void Clear() { entries_.clear(); }

private:
    struct Entry {
        int hits = 0;
        float last = 0;
    };
    Entry& At(const BaseCharacter* f);
    std::map<uint64_t, Entry> entries_;
};

// The caster's body collider (what makes it hittable). On never revives a KO'd caster.
void CasterColliderOff(BaseCharacter* owner);
void CasterColliderOn(BaseCharacter* owner);

// Simulation speed of every particle system under the object (inactive ones included).
void SetParticleSpeed(eng::GameObject* root, float speed);

// Screen-edge miss test of dashing skills: 20 units inside the visible edge in the direction
// of travel (dir.x > 0 right, < 0 left).
bool PastScreenEdge(float x, float dirX);

}  // namespace skills
