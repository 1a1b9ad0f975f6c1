// Shared steps of the carried-strike skills.
#include "skills/phase/PhaseSteps.h"

#include <cmath>
#include <set>

#include "battle/data/HitData.h"
#include "battle/fighter/BaseCharacter.h"
#include "battle/physics/FighterPhysicController.h"
#include "engine/assets/Resources.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/physics/BoxCollider2D.h"
#include "skills/BaseSkill.h"
#include "skills/SkillMotion.h"
#include "skills/SkillSpawn.h"

namespace skills {

// Gives the strike skills their common steps as free functions that hold no skill's state: the
// caller passes in its boxes, offsets and flags. StrikeOnce chains BoxHitTest, BrokenHit and the
// finishing spawn, while TeleportBeside builds on BesideOpponent. SkillEnd belongs last in a
// skill, as it destroys the object.
float PhaseWait(eng::SkeletonAnimation* sk, float minus, float plus) {
    // Not clamped: a track end of 1.2 with minus 0.3 and plus 0.1 gives 1.0, and a large minus
    // gives a negative wait.
    return TrackEnd(sk) - minus + plus;
}

eng::Vector3 BesideOpponent(BaseCharacter& caster, eng::Vector3 offset) {
    BaseCharacter* op = caster.Opponent();
    // With no opponent the caster's own position comes back, so TeleportBeside leaves its x and y
    // as they are.
    if (!op) return caster.transform()->position();
    float d = caster.GetOpDirection().x;
    // Only x follows the side: a height above the opponent stays above it from either side.
    float side = std::fabs(d);
    // For an offset of (-80, 30), d = 1 gives (-80, 30), d = -1 gives (80, 30) and d = 0 drops the
    // offset.
    return op->transform()->position() + eng::Vector3{offset.x * d, offset.y * side, offset.z * side};
}

eng::Vector3 TeleportBeside(BaseCharacter& caster, eng::Vector3 offset, bool targetY, eng::Transform* obj) {
    eng::Vector3 target = BesideOpponent(caster, offset);
    float y = targetY ? target.y : caster.transform()->position().y;
    if (FighterPhysicController* ph = caster.physicHandler.get())
        ph->Teleport({target.x, y});
    else
        caster.transform()->SetPosition({target.x, y, 0});
    if (obj) obj->SetPosition({target.x, y, target.z});
    return {target.x, y, target.z};
}

void BrokenHit(BaseCharacter& caster, BaseCharacter* fighter, HitData* hit, eng::Vector3 point) {
    if (!fighter || !hit) return;
    // The hit may lead to the caster's removal, so a ref is kept and checked before the effect is
    // made.
    eng::Ref<BaseCharacter> keep = &caster;
    fighter->OnGetHit(hit, point);
    if (BaseCharacter* c = keep.get()) SpawnHitFxOn(c, hit, c->Opponent());
}

std::vector<Contact> BoxHitTest(const eng::Collider2D* box, const BaseCharacter* caster, uint32_t mask,
                                const eng::Transform* self) {
    std::vector<Contact> out;
    if (!box) return out;
    for (const auto& h : OverlapBounds(*box, BodyAngle(caster), mask)) {
        Contact c = Classify(h, self);
        if (c.kind != ContactKind::Self) out.push_back(c);
    }
    return out;
}

void ResizeBox(eng::BoxCollider2D* box, eng::Vector2 offset, eng::Vector2 size) {
    if (!box) return;
    box->offset = offset;
    box->size = size;
}

void StrikeOnce(BaseSkill& self, BaseCharacter& caster, const eng::Collider2D* box, HitData* hitBroken,
                const Projectile& finish, bool& once) {
    for (const Contact& c : BoxHitTest(box, &caster, self.targetMask, self.transform())) {
        // The flag belongs to the caller, so once cleared it also blocks the strike in later
        // frames.
        if (c.kind != ContactKind::HurtBox || !once) continue;
        BrokenHit(caster, caster.Opponent(), hitBroken, c.point);
        FinishingSpawn(caster, finish.prefab, finish.offset, self.transform());
        once = false;
    }
}

eng::Transform* MakeDirect(const std::string& prefab, eng::Transform* parent) {
    // An empty path counts as a missing template and is logged once like one.
    eng::GameObject* tpl = prefab.empty() ? nullptr : eng::Resources::LoadTemplate(prefab);
    if (!tpl) {
        static std::set<std::string> logged;  // missing content: skipped (R22)
        if (logged.insert(prefab).second) eng::log::Error("skill template \"", prefab, "\" cannot be made");
        return nullptr;
    }
    return eng::Instantiate(tpl, parent)->transform();
}

void SkillEnd(BaseSkill& skill) {
    CasterColliderOn(skill.owner.get());
    skill.SendPlainEnd();
    eng::Destroy(skill.gameObject());
}

}  // namespace skills
