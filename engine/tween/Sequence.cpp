// Sequence playback: children are put at the sequence's time, in order when time moves
// forward and in reverse order when it moves back, so the latest step wins either way.
#include "engine/tween/Sequence.h"

#include <algorithm>

#include "engine/core/Log.h"

namespace eng {

namespace {
// Zero-length step that only fires its completion.
class CallbackStep : public Tween {
public:
    CallbackStep() : Tween(0, Ease::Linear) {}

protected:
    void Render(float) override {}
};
}  // namespace

Sequence::Sequence() : Tween(0, Ease::Linear) {}

// Every step with a tween comes through here. Once started, the timeline is fixed, since playback
// may already have passed the requested time.
bool Sequence::Add(float at, const TweenPtr& tween) {
    if (started_) {
        log::Warning("tween sequence: a step added after the sequence started is ignored");
        return false;
    }
    // A tween that has a parent or is already running is refused, so no step is driven by two
    // clocks.
    if (!tween || tween.get() == this || tween->parent_ || tween->started_) return false;
    at = std::max(0.0f, at);
    tween->parent_ = this;
    items_.push_back({at, tween});
    lastStart_ = at;
    // The length only grows. A 3-second step inserted at 1 into a 2-second sequence makes it 4;
    // one that ends earlier changes nothing.
    SetDuration(std::max(Duration(), at + tween->FullDuration()));
    return true;
}

Sequence& Sequence::Append(TweenPtr tween) {
    Add(Duration(), tween);
    return *this;
}

Sequence& Sequence::Join(TweenPtr tween) {
    Add(lastStart_, tween);
    return *this;
}

Sequence& Sequence::Insert(float at, TweenPtr tween) {
    Add(at, tween);
    return *this;
}

Sequence& Sequence::AppendInterval(float seconds) {
    if (started_) return *this;
    // Records where the gap begins, so a following Join runs alongside it.
    lastStart_ = Duration();
    SetDuration(Duration() + std::max(0.0f, seconds));
    return *this;
}

Sequence& Sequence::PrependInterval(float seconds) {
    if (started_) return *this;
    seconds = std::max(0.0f, seconds);
    // All starts move together, and lastStart_ with them, so a later Join still lines up with its
    // step.
    for (Item& it : items_) it.start += seconds;
    lastStart_ += seconds;
    SetDuration(Duration() + seconds);
    return *this;
}

Sequence& Sequence::AppendCallback(Callback fn) { return InsertCallback(Duration(), std::move(fn)); }

Sequence& Sequence::InsertCallback(float at, Callback fn) {
    auto step = std::make_shared<CallbackStep>();
    // The callback rides on the completion of a zero-length child, so it is ordered and skipped
    // like any other step.
    step->OnComplete(std::move(fn));
    Add(at, step);
    return *this;
}

void Sequence::Render(float position) {
    float time = position * Duration();
    // Rounding in position * Duration() could leave a child just short of its end, so at the end
    // each one is given its full length instead.
    bool atEnd = position >= 1;
    // Equal time counts as forward, so a zero-length sequence of callbacks fires in the order
    // added.
    bool forward = time >= cursor_;
    cursor_ = time;
    auto put = [&](Item& it) {
        Tween& c = *it.tween;
        // A step that was killed or lost its target is passed over; the others play on.
        if (c.killed_ || !c.target_.alive()) return;
        float full = c.FullDuration();
        float local = atEnd ? full : std::min(time - it.start, full);
        // A finished child is left alone, so its completion does not fire again on later frames.
        if (local >= full && c.complete_) return;
        // A child whose turn has not come is not touched, so it does not start early. One that has
        // already moved passes this test when time runs back, and is put back to its beginning.
        if (local < c.delay_ && (!c.started_ || c.atStart_)) return;
        c.Goto(local);
    };
    if (forward) {
        for (size_t i = 0; i < items_.size(); ++i) put(items_[i]);
    } else {
        // The decrement sits in the condition because the index is unsigned: it visits the last
        // item first and stops after item 0.
        for (size_t i = items_.size(); i-- > 0;) put(items_[i]);
    }
}

void Sequence::ReleaseCallbacks() {
    Tween::ReleaseCallbacks();
    // Children hold callbacks of their own, so releasing only the sequence's would keep their
    // captures alive.
    for (Item& it : items_) it.tween->ReleaseCallbacks();
}

}  // namespace eng
