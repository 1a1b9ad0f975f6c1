// Badge pulse.
#include "modes/badges/NotificationEffect.h"

#include "engine/assets/Archive.h"
#include "engine/assets/ComponentRegistry.h"
#include "engine/core/GameObject.h"
#include "engine/tween/ObjectTarget.h"
#include "engine/tween/TransformTweens.h"
#include "engine/tween/Tweens.h"

// Runs an endless two-step scale sequence on its own transform, built anew in OnEnable and killed
// in OnDisable. With the default values one cycle takes 1.6 s, from 1 to 1.2 and back.
KORVANE_COMPONENT(NotificationEffect);

void NotificationEffect::OnEnable() {
    eng::Transform* t = transform();
    // The last showing may have been stopped halfway, so the scale is reset before the sequence is
    // built.
    t->SetLocalScale(ScaleFrom);
    mEffect = eng::Tweens::NewSequence(eng::TargetOf(t));
    mEffect->Append(eng::Tweens::Scale(t, ScaleTo, ScaleTime))
        .Append(eng::Tweens::Scale(t, ScaleFrom, ScaleTime));
    mEffect->SetLoops(-1);
}

void NotificationEffect::OnDisable() {
    // An endless sequence never completes by itself; left alive, it would run beside the one the
    // next OnEnable makes.
    if (mEffect) mEffect->Kill();
    mEffect = nullptr;
}

void NotificationEffect::Serialize(eng::Archive& ar) {
    ar("ScaleFrom", ScaleFrom)("ScaleTo", ScaleTo)("ScaleTime", ScaleTime);
}
