// A timeline of tweens: appended, joined or inserted at a time, with intervals and callbacks.
// The sequence owns its children and drives them by its own clock, so time left over at the
// end of one step carries into the next. Build it before it starts; later additions are
// refused with a warning.
#pragma once
#include <vector>

#include "engine/tween/Tween.h"

namespace eng {

class Sequence : public Tween {
public:
    Sequence();

    Sequence& Append(TweenPtr tween);
    // Starts together with the step (tween, interval or callback) added last.
    Sequence& Join(TweenPtr tween);
    Sequence& Insert(float at, TweenPtr tween);
    Sequence& AppendInterval(float seconds);
    Sequence& PrependInterval(float seconds);
    Sequence& AppendCallback(Callback fn);
    Sequence& InsertCallback(float at, Callback fn);

protected:
    void Render(float position) override;
    void ReleaseCallbacks() override;

private:
    struct Item {
        float start;
        TweenPtr tween;
    };
    bool Add(float at, const TweenPtr& tween);

    std::vector<Item> items_;
    float lastStart_ = 0;
    float cursor_ = 0;
};

using SequencePtr = std::shared_ptr<Sequence>;

}  // namespace eng
