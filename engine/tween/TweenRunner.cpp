// The tween runner's frame step and kill-by-target.
#include "engine/tween/TweenRunner.h"

#include <algorithm>

#include "engine/tween/Sequence.h"

namespace eng {

// Keeps the list of playing tweens and steps it by index, since callbacks may add to it mid-pass.
// Dead or newly nested tweens are skipped and stay listed until the outermost pass brings
// updating_ back to zero, when Sweep removes them.
void TweenRunner::Add(const TweenPtr& tween) {
    if (!tween || tween->parent_ || tween->killed_) return;
    if (std::find(tweens_.begin(), tweens_.end(), tween) != tweens_.end()) return;
    tweens_.push_back(tween);
}

void TweenRunner::Update(float dt, float unscaledDt) {
    ++updating_;
    // The count is fixed up front, so tweens added by callbacks wait for the next update.
    size_t n = tweens_.size();
    for (size_t i = 0; i < n; ++i) {
        TweenPtr t = tweens_[i];  // callbacks may add tweens and grow the vector
        if (t->parent_ || t->killed_) continue;
        // Die rather than Kill(true): onKill_ still fires, but nothing is rendered.
        if (!t->target_.alive()) {
            t->Die();
            continue;
        }
        t->Advance(t->unscaled_ ? unscaledDt : dt);
    }
    --updating_;
    Sweep();
}

void TweenRunner::Sweep() {
    if (updating_) return;
    auto dead = [](const TweenPtr& t) { return t->parent_ || t->killed_; };
    // Keeps the removed tweens alive until the erase is done, so none is destroyed while the list
    // is being shifted.
    std::vector<TweenPtr> gone;
    for (auto& t : tweens_)
        if (dead(t)) gone.push_back(t);
    tweens_.erase(std::remove_if(tweens_.begin(), tweens_.end(), dead), tweens_.end());
    // A tween that moved into a sequence still needs its callbacks.
    for (auto& t : gone)
        if (!t->parent_) t->ReleaseCallbacks();
}

int TweenRunner::Kill(const void* key, bool complete) {
    // Tweens without a target have a null key, so a null search would otherwise match them all.
    if (!key) return 0;
    int count = 0;
    ++updating_;
    for (size_t i = 0; i < tweens_.size(); ++i) {
        TweenPtr t = tweens_[i];
        if (t->parent_ || t->killed_ || t->target_.key() != key) continue;
        t->Kill(complete);
        ++count;
    }
    --updating_;
    Sweep();
    return count;
}

void TweenRunner::KillAll(bool complete) {
    ++updating_;
    for (size_t i = 0; i < tweens_.size(); ++i) {
        TweenPtr t = tweens_[i];
        if (!t->parent_) t->Kill(complete);
    }
    --updating_;
    Sweep();
}

bool TweenRunner::IsTweening(const void* key) const {
    return key && std::any_of(tweens_.begin(), tweens_.end(), [key](const TweenPtr& t) {
               return !t->parent_ && !t->killed_ && t->target_.key() == key;
           });
}

int TweenRunner::ActiveCount() const {
    return static_cast<int>(std::count_if(tweens_.begin(), tweens_.end(),
                                          [](const TweenPtr& t) { return !t->parent_ && !t->killed_; }));
}

}  // namespace eng
