// Tweened caster paths.
#include "skills/CasterPath.h"

#include "battle/fighter/BaseCharacter.h"
#include "battle/physics/FighterPhysicController.h"
#include "engine/core/Object.h"
#include "engine/tween/TransformTweens.h"
#include "engine/tween/Tweens.h"

namespace skills {

// Builds a sequence of linear moves for the caster, with an optional wait before each one. Targets
// are summed up front from the position at the call, not read as the steps run: from x = 100,
// offsets 30 and -10 give targets 130 and 120. Each move update forces a collision refresh, and
// the callbacks hold a Ref, so they do nothing to a caster that is gone. An empty step list
// returns null, which callers must allow for.
eng::SequencePtr CasterPath(BaseCharacter& caster, const std::vector<SequenceMoveData>& steps,
                            std::function<void(int)> onStep) {
    if (steps.empty()) return nullptr;
    eng::Transform* t = caster.transform();
    eng::Ref<BaseCharacter> who = &caster;
    eng::SequencePtr seq =
        eng::Tweens::NewSequence(eng::TweenTarget(t, [who] { return static_cast<bool>(who); }));
    eng::Vector3 target = t->position();
    for (size_t i = 0; i < steps.size(); ++i) {
        const SequenceMoveData& step = steps[i];
        target = target + step.MoveOffset;
        if (step.DelayTime > 0) seq->AppendInterval(step.DelayTime);
        auto move = eng::Tweens::Move(t, target, step.MoveTime);
        move->SetEase(eng::Ease::Linear).OnUpdate([who] {
            if (BaseCharacter* c = who.get())
                if (FighterPhysicController* ph = c->physicHandler.get()) ph->ForceUpdateCollision();
        });
        if (onStep) move->OnComplete([onStep, i] { onStep(static_cast<int>(i)); });
        seq->Append(move);
    }
    return seq;
}

}  // namespace skills
