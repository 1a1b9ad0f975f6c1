// "The instance created last" of a skill class: `T::I` names the newest instance, is never
// cleared by the instance itself, and reads as absent once that instance is destroyed (a checked
// handle). A class opts in by deriving from LastCreated<T> and calling NoteCreated(this) from its
// Awake. Every such reference, and every static skill flag registered here, is reset at battle
// set-up through ResetSkillStatics().
#pragma once
#include <functional>
#include <vector>

#include "engine/core/Object.h"

namespace skill_statics {
// Adds a reset step (run by ResetSkillStatics, in registration order).
void Register(std::function<void()> reset);
}  // namespace skill_statics

// Called by the battle set-up: every `I` absent, every registered static flag back to default.
void ResetSkillStatics();

template <class T>
class LastCreated {
public:
    static inline eng::Ref<T> I;

protected:
    void NoteCreated(T* self) {
        static const bool registered = (skill_statics::Register([] { I.reset(); }), true);
        (void)registered;
        I = self;
    }
};
