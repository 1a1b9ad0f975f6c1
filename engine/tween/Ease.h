// Easing curves for tweens: maps a progress fraction in [0, 1] to an eased fraction (which may
// overshoot for Back and Elastic). Ends are exact: 0 -> 0 and 1 -> 1 for every curve.
#pragma once

namespace eng {

enum class Ease {
    Linear,
    InSine, OutSine, InOutSine,
    InQuad, OutQuad, InOutQuad,
    InCubic, OutCubic, InOutCubic,
    InQuart, OutQuart, InOutQuart,
    InQuint, OutQuint, InOutQuint,
    InExpo, OutExpo, InOutExpo,
    InCirc, OutCirc, InOutCirc,
    InElastic, OutElastic, InOutElastic,
    InBack, OutBack, InOutBack,
    InBounce, OutBounce, InOutBounce,
};

float EaseValue(Ease ease, float t);

}  // namespace eng
