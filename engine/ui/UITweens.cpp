// UI property tweens on the global runner.
#include "engine/ui/UITweens.h"

#include "engine/tween/ObjectTarget.h"
#include "engine/tween/Tweens.h"

namespace eng::ui::tweens {

// Each function builds a tween from a getter, a setter, an end value and a duration, and hands it
// to the shared runner keyed by the component. The lambdas hold a Ref rather than the raw pointer
// and test it on every call, so once the component is gone the getter yields a default and the
// setter does nothing.
std::shared_ptr<ValueTween<Vector2>> AnchorPos(RectTransform* r, Vector2 to, float duration) {
    Ref<RectTransform> ref = r;
    return Tweens::To<Vector2>(
        TargetOf(r), [ref] { return ref ? ref->anchoredPosition() : Vector2{}; },
        [ref](Vector2 v) {
            if (ref) ref->SetAnchoredPosition(v);
        },
        to, duration);
}

std::shared_ptr<ValueTween<Vector2>> SizeDelta(RectTransform* r, Vector2 to, float duration) {
    Ref<RectTransform> ref = r;
    return Tweens::To<Vector2>(
        TargetOf(r), [ref] { return ref ? ref->sizeDelta() : Vector2{}; },
        [ref](Vector2 v) {
            if (ref) ref->SetSizeDelta(v);
        },
        to, duration);
}

// The lambdas pass the whole colour because alpha is one of its members, while the tween itself
// runs on a single float.
std::shared_ptr<ValueTween<float>> Fade(Graphic* g, float alpha, float duration) {
    Ref<Graphic> ref = g;
    return Tweens::FadeAlpha(
        TargetOf(g), [ref] { return ref ? ref->color : Color{}; },
        [ref](Color c) {
            if (ref) ref->color = c;
        },
        alpha, duration);
}

// Moves the group's own alpha, which multiplies into everything drawn beneath it, and leaves the
// colours of those graphics alone.
std::shared_ptr<ValueTween<float>> Fade(CanvasGroup* g, float alpha, float duration) {
    Ref<CanvasGroup> ref = g;
    return Tweens::To<float>(
        TargetOf(g), [ref] { return ref ? ref->alpha : 0.f; },
        [ref](float a) {
            if (ref) ref->alpha = a;
        },
        alpha, duration);
}

std::shared_ptr<ValueTween<float>> FillAmount(Image* img, float to, float duration) {
    Ref<Image> ref = img;
    return Tweens::To<float>(
        TargetOf(img), [ref] { return ref ? ref->fillAmount : 0.f; },
        [ref](float f) {
            if (ref) ref->fillAmount = f;
        },
        to, duration);
}

}  // namespace eng::ui::tweens
