// Plays top-level tweens: advances each by scaled or unscaled time once a frame, kills those
// whose target died, and drops finished ones. Tweens created or killed by a callback during
// an update are safe; a tween created during an update first moves in the next one.
#pragma once
#include <vector>

#include "engine/tween/Tween.h"

namespace eng {

class TweenRunner {
public:
    // Plays a tween; ignores one that is nested in a sequence or already played.
    void Add(const TweenPtr& tween);
    void Update(float dt, float unscaledDt);
    // Kills every playing tween whose target key is `key`; returns how many.
    int Kill(const void* key, bool complete = false);
    void KillAll(bool complete = false);
    bool IsTweening(const void* key) const;
    int ActiveCount() const;

private:
    void Sweep();
    std::vector<TweenPtr> tweens_;
    int updating_ = 0;
};

}  // namespace eng
