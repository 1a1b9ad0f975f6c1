// The pulse of a notice badge: while its object is visible it grows from ScaleFrom to ScaleTo
// and back, each half ScaleTime seconds, without end; hidden, it stops where it is, and the
// next showing starts again from ScaleFrom. Nothing calls it: the badge's owner only shows or
// hides the object.
#pragma once
#include "engine/core/Behaviour.h"
#include "engine/core/Math.h"
#include "engine/tween/Sequence.h"

class NotificationEffect : public eng::Behaviour {
public:
    eng::Vector3 ScaleFrom{1, 1, 1};
    eng::Vector3 ScaleTo{1.2f, 1.2f, 1.2f};
    float ScaleTime = 0.8f;
    eng::SequencePtr mEffect;

    void OnEnable() override;
    void OnDisable() override;
    void Serialize(eng::Archive& ar) override;
};
