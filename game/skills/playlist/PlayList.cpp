// The sequencers' play list, attack ray and flurry.
#include "skills/playlist/PlayList.h"

#include "battle/fighter/BaseCharacter.h"
#include "engine/core/GameObject.h"
#include "engine/physics/Physics2D.h"
#include "skills/BaseSkill.h"
#include "skills/SkillSpawn.h"
#include "skills/area/DelayMultiHitSkill.h"

namespace skills {

// Walks a list of timed animations in order and calls the handlers with each entry's index, so a
// sequencer hangs its actions on list positions. RayToOpponent and FlurryOn serve those handlers:
// one finds the fighter ahead, the other sets a flurry on it.
eng::Routine RunPlayList(BaseSkill* self, std::vector<SequenceAnimData> list, size_t minNameLength,
                         std::function<void(int)> begin, std::function<void(int)> complete) {
    for (size_t i = 0; i < list.size(); ++i) {
        // Refers into the routine's own copy of the list, so it stays valid across the waits.
        const SequenceAnimData& e = list[i];
        // A time of 0 does not suspend: after an entry with no PlayTime, the next one with no
        // DelayTime begins in the same frame.
        if (e.DelayTime > 0) co_await eng::WaitForSeconds(e.DelayTime);
        begin(static_cast<int>(i));
        if (BaseCharacter* o = self->owner.get())
            if (e.AnimName.size() > minNameLength) o->PlayAnimation(e.AnimName, false, false);
        if (e.PlayTime > 0) co_await eng::WaitForSeconds(e.PlayTime);
        complete(static_cast<int>(i));
    }
}

Contact RayToOpponent(BaseCharacter& caster, float length) {
    eng::Vector3 p = caster.transform()->position();
    eng::RaycastHit2D h = eng::Physics2D::Raycast({p.x, p.y}, caster.GetOpDirection(), length, caster.opMask);
    return h ? Classify(h, nullptr) : Contact{};
}

void FlurryOn(BaseCharacter& caster, const std::string& prefab, BaseCharacter& fighter, eng::Vector3 at) {
    eng::Transform* t = Spawn(caster, prefab, {}, caster.GetOpDirection());
    if (!t) return;
    t->SetPosition(at);
    // Held as a Ref and tested again after Start, in case starting the flurry removes the fighter.
    eng::Ref<BaseCharacter> target = &fighter;
    // Another kind of skill in the template is started too, but follows nobody.
    auto* flurry = dynamic_cast<DelayMultiHitSkill*>(Start(caster, t));
    if (flurry && target) flurry->FollowHitTarget(target->transform());
}

}  // namespace skills
