// A skill object's subscription to its caster's animator completion callback: set at most once
// at a time, removed when cleared or when the skill object goes.
#pragma once
#include <functional>
#include <string>

#include "engine/core/Event.h"
#include "engine/core/Object.h"

class TSBaseAnimator;

namespace skills {

class AnimCompleteHook {
public:
    AnimCompleteHook() = default;
    AnimCompleteHook(const AnimCompleteHook&) = delete;
    AnimCompleteHook& operator=(const AnimCompleteHook&) = delete;
    ~AnimCompleteHook() { Clear(); }

    // Replaces any earlier subscription; nothing without an animator.
    void Set(TSBaseAnimator* animator, std::function<void(const std::string&)> onComplete);
    void Clear();
    bool active() const;

private:
    eng::Ref<TSBaseAnimator> animator_;
    eng::EventToken token_ = 0;
};

}  // namespace skills
