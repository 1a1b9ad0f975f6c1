// Shine routine on tweens.
#include "foundation/ui/UIFlashFX.h"

#include "engine/assets/Archive.h"
#include "engine/assets/ComponentRegistry.h"
#include "engine/core/GameObject.h"
#include "engine/core/Random.h"
#include "engine/tween/Tweens.h"

// Runs an endless coroutine that starts three tweens together, on the alpha and position of the
// child image and on the scale of the item, and then waits for the next round. OnEnable finds the
// image once and starts the routine only if there is one. Each property has its own tween key, and
// each round kills the old tween and resets its property before starting a new one.
KORVANE_COMPONENT(UIFlashFX);

namespace {
// Tween keys per property, so each kind can be stopped on its own.
const void* ColorKey(eng::ui::Image* i) { return &i->color; }
const void* PositionKey(eng::ui::Image* i) { return i->rectTransform(); }
}  // namespace

void UIFlashFX::Awake() { mOriginScale = transform()->localScale(); }

void UIFlashFX::OnEnable() {
    if (!mLookedUp) {
        // Set before the search, so a missing child is not looked for again on later enables.
        mLookedUp = true;
        if (eng::Transform* t = transform()->Find("UIFlashFX")) {
            mFlashFX = t->gameObject()->GetComponent<eng::ui::Image>();
            // The start position is taken only on this first lookup, before a sweep has moved the
            // image; a later reading could catch it partway.
            if (mFlashFX) mFXInitPos = mFlashFX->rectTransform()->anchoredPosition();
        }
    }
    if (mFlashFX) StartCoroutine(CRFX());
}

eng::Routine UIFlashFX::CRFX() {
    float delay = DelayTime < 0 ? eng::Random::Range(0.f, 1.f) : DelayTime;
    co_await eng::WaitForSeconds(delay);
    while (true) {
        eng::ui::Image* fx = mFlashFX.get();
        // The image may be destroyed during a wait, so it is fetched anew each round and the
        // routine ends without it.
        if (!fx) co_return;
        eng::Ref<eng::ui::Image> fxRef = fx;
        eng::Ref<eng::Transform> self = transform();
        auto fxAlive = [fxRef] { return static_cast<bool>(fxRef); };
        // An interrupted pulse could leave the item enlarged, and the scale tween below starts
        // from the current value.
        transform()->SetLocalScale(mOriginScale);

        eng::Tweens::Kill(ColorKey(fx));
        fx->color = {1, 1, 1, 0};
        // Two yoyo loops of half the Duration give one full fade: with 1 s, alpha rises to 0.8 in
        // 0.5 s and is back at 0 after 1 s.
        eng::Tweens::FadeAlpha(
            eng::TweenTarget(ColorKey(fx), fxAlive), [fxRef] { return fxRef ? fxRef->color : eng::Color{}; },
            [fxRef](eng::Color c) {
                if (fxRef) fxRef->color = c;
            },
            0.8f, Duration / 2)
            ->SetLoops(2, eng::LoopType::Yoyo);

        eng::Tweens::Kill(PositionKey(fx));
        eng::ui::RectTransform* rt = fx->rectTransform();
        eng::Ref<eng::ui::RectTransform> rtRef = rt;
        rt->SetAnchoredPosition(mFXInitPos);
        // The sweep ends at the negated start: from (-120, 30) the image travels to (120, -30),
        // through the anchor point.
        eng::Tweens::To<eng::Vector2>(
            eng::TweenTarget(PositionKey(fx), [rtRef] { return static_cast<bool>(rtRef); }),
            [rtRef] { return rtRef ? rtRef->anchoredPosition() : eng::Vector2{}; },
            [rtRef](eng::Vector2 v) {
                if (rtRef) rtRef->SetAnchoredPosition(v);
            },
            -mFXInitPos, Duration);

        eng::Tweens::Kill(transform());
        eng::Tweens::To<eng::Vector3>(
            eng::TweenTarget(transform(), [self] { return static_cast<bool>(self); }),
            [self] { return self ? self->localScale() : eng::Vector3{}; },
            [self](eng::Vector3 v) {
                if (self) self->SetLocalScale(v);
            },
            eng::Vector3{ScaleSize, ScaleSize, ScaleSize}, Duration / 2)
            ->SetEase(eng::Ease::OutCubic)
            .SetLoops(2, eng::LoopType::Yoyo);

        // The wait begins together with the tweens, so Interval runs from the start of one shine
        // to the start of the next. If it is shorter than Duration, the next round cuts the tweens
        // off.
        co_await eng::WaitForSeconds(Interval);
    }
}

void UIFlashFX::Serialize(eng::Archive& ar) {
    ar("Duration", Duration)("Interval", Interval)("ScaleSize", ScaleSize)("DelayTime", DelayTime);
}
