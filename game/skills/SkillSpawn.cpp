// Placing, turning and starting spawned skill objects.
#include "skills/SkillSpawn.h"

#include <cmath>

#include "battle/data/SpawnRecords.h"
#include "battle/effects/FighterEffectSpam.h"
#include "battle/fighter/BaseCharacter.h"
#include "battle/fighter/FighterEffectsSeam.h"
#include "engine/core/GameObject.h"
#include "skills/BaseSkill.h"

namespace skills {

// Turns a template into a running skill object and later removes it. Spawn places and points the
// object, Start finds its BaseSkill and starts it now or after a delay, and Despawn hands it back
// to the owner's effect spawner. FinishingSpawn follows the same path from another object's
// transform. MakeDue and DestroyKept work on lists that the caller owns.
void PointRightAxis(eng::Transform* t, eng::Vector2 d) {
    if (!t || (d.x == 0 && d.y == 0)) return;
    // Straight up or down takes this branch: (0, 1) gives 90 degrees. For (-1, 1) the other branch
    // tilts by atan2(1, 1) = 45 degrees after the half turn.
    if (d.x >= 0) {
        t->SetRotation(eng::Quaternion::Euler(0, 0, std::atan2(d.y, d.x) * eng::Mathf::Rad2Deg));
    } else {
        // Half turn about y, then the remaining tilt about z (a -x direction keeps up as +y).
        t->SetRotation(eng::Quaternion::Euler(0, 180, std::atan2(d.y, -d.x) * eng::Mathf::Rad2Deg));
    }
}

eng::Transform* Spawn(BaseCharacter& owner, const std::string& prefab, eng::Vector3 offset,
                      eng::Vector2 direction) {
    eng::Transform* t = fighter_fx::SpawnPrefab(owner, prefab);
    if (!t) return nullptr;
    t->SetPosition(owner.CalculatorSpawnPosition(offset));
    PointRightAxis(t, direction);
    return t;
}

BaseSkill* Start(BaseCharacter& owner, eng::Transform* obj, float startDelay) {
    BaseSkill* s = obj ? obj->gameObject()->GetComponent<BaseSkill>() : nullptr;
    if (!s) return nullptr;
    if (startDelay <= 0) {
        s->StartSkill(&owner);
        return s;
    }
    s->ForceOwner(&owner);
    // Either object may be destroyed during the wait, so the callback holds checked handles
    // instead of raw pointers.
    eng::Ref<BaseSkill> ref = s;
    eng::Ref<BaseCharacter> who = &owner;
    owner.Invoke(
        [ref, who] {
            BaseSkill* skill = ref.get();
            BaseCharacter* o = who.get();
            if (skill && o) skill->StartSkill(o);
        },
        startDelay);
    return s;
}

void Despawn(BaseSkill& skill) {
    BaseCharacter* o = skill.owner.get();
    // An owner without an effect spawner also ends in the plain Destroy.
    FighterEffectSpam* spam = o ? o->effectSpam.get() : nullptr;
    if (spam)
        spam->DespawnPrefab(skill.transform());
    else
        eng::Destroy(skill.gameObject());
}

void MakeDue(const std::vector<Projectile>& table, std::vector<bool>& made, float elapsed,
             const std::function<void(const Projectile&)>& make) {
    // The shorter list sets the limit, so `made` must be sized to the table beforehand or the
    // extra entries are skipped.
    for (size_t i = 0; i < table.size() && i < made.size(); ++i) {
        // One long step can make several entries: elapsed 1.0 with times 0.2, 0.6 and 1.4 makes
        // the first two.
        if (made[i] || elapsed < table[i].timeCreate) continue;
        made[i] = true;
        make(table[i]);
    }
}

void DestroyKept(std::vector<eng::Ref<eng::Transform>>& kept) {
    for (auto& r : kept)
        if (eng::Transform* t = r.get()) eng::Destroy(t->gameObject());
    kept.clear();
}

BaseSkill* FinishingSpawn(BaseCharacter& owner, const std::string& prefab, eng::Vector3 offset,
                          const eng::Transform* from) {
    if (!from) return nullptr;
    eng::Transform* t = fighter_fx::SpawnPrefab(owner, prefab);
    if (!t) return nullptr;
    eng::Vector3 r = from->right();
    // Only offset.x follows the facing: with a right axis x of -1, an offset.x of 2 lands 2 units
    // to the left. A tilt shortens it, so at 60 degrees the same 2 becomes 1.
    t->SetPosition(from->position() + eng::Vector3{r.x * offset.x, offset.y, offset.z});
    PointRightAxis(t, {r.x, r.y});
    return Start(owner, t);
}

}  // namespace skills
