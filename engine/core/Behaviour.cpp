// Enabling, routines and delayed calls of behaviours.
#include "engine/core/Behaviour.h"

#include "engine/core/GameObject.h"
#include "engine/core/World.h"

namespace eng {

// Setting the same state again notifies nobody. The flag changes before the world is told, so code
// run from that call already sees the new state.
void Behaviour::SetEnabled(bool e) {
    if (enabled_ == e) return;
    enabled_ = e;
    World::Get().OnBehaviourEnabled(this, e);
}

bool Behaviour::isActiveAndEnabled() const {
    return enabled_ && !IsDestroyed() && gameObject() && gameObject()->activeInHierarchy() &&
           !gameObject()->isTemplate();
}

CoroutineId Behaviour::StartCoroutine(Routine r) { return World::Get().routines().Start(this, std::move(r)); }
void Behaviour::StopCoroutine(CoroutineId id) { World::Get().routines().Stop(id); }
void Behaviour::StopAllCoroutines() { World::Get().routines().StopOwner(this); }

namespace {
// Parameters are taken by value so the coroutine keeps its own copies after Invoke has returned.
// An empty function just waits.
Routine DelayedCall(std::function<void()> fn, float delay) {
    co_await WaitForSeconds(delay);
    if (fn) fn();
}
}  // namespace

CoroutineId Behaviour::Invoke(std::function<void()> fn, float delay) {
    return StartCoroutine(DelayedCall(std::move(fn), delay));
}

}  // namespace eng
