// The tutorial overlay: masks, blockers, hands, message box, dimming.
#include "battle_screens/TutorialCanvas.h"

#include <algorithm>

#include "battle_screens/TutorialManager.h"
#include "engine/anim/Animator.h"
#include "engine/assets/Archive.h"
#include "engine/assets/ComponentRegistry.h"
#include "engine/core/GameObject.h"
#include "engine/tween/TransformTweens.h"
#include "engine/tween/Tweens.h"
#include "engine/ui/UITweens.h"

// Draws one tutorial step at a time by moving UI elements that the template already holds.
// ShowTutorial comes first: it measures the canvas, and the message position and the blocker
// layout are worked out from that size. SetMask then lights a target and, for an input step, fits
// the blockers round it and places the hand. DoneTutorial closes the hole until the next SetMask,
// and HideTutorial puts masks, blockers, hands and box away. LateUpdate works out the shade from
// what is visible, so SetMask and the hiding methods need not touch it.
KORVANE_COMPONENT(TutorialCanvas);

using eng::Vector2;
using eng::ui::RectTransform;

namespace {
eng::Ref<TutorialCanvas> gCurrent;

void Show(eng::Component* c, bool on) {
    if (c) c->gameObject()->SetActive(on);
}
bool Shown(const eng::Component* c) {
    return c && c->gameObject()->activeSelf();
}
// Moves an element to a world point; one never laid out (hidden so far) is synced first, or
// its layout would put it back.
void PlaceAt(RectTransform* r, Vector2 world) {
    if (!r) return;
    r->SyncChain();
    r->transform()->SetPosition({world.x, world.y, 0});
    r->Sync();
}
}  // namespace

TutorialCanvas* TutorialCanvas::Current() {
    return gCurrent.get();
}

float TutorialCanvas::WorldScale() const {
    return transform()->lossyScale().x;
}

void TutorialCanvas::Awake() {
    // The first overlay stays current; a later one leaves it alone, and OnDestroy clears the
    // handle only for its holder.
    if (!gCurrent) gCurrent = this;
    HideMasks();
    Show(FadeBG.get(), false);
    Show(MC.get(), false);
    Show(TutorialProgressText.get(), false);
    HideHands();
    Show(MaskShade.get(), false);
    if (auto* b = SkipButton.get()) b->onClick.Add([] { TutorialManager::I()->SkipTutorial(); }, this);
}

void TutorialCanvas::OnDestroy() {
    if (gCurrent.get() == this) gCurrent.reset();
}

RectTransform* TutorialCanvas::Blocker(size_t i) const {
    return i < IgnoreImage.size() && IgnoreImage[i] ? IgnoreImage[i]->rectTransform() : nullptr;
}

// Sizes are clamped at zero because a target reaching past the canvas edge gives a negative strip:
// on a 1000-wide canvas, a right edge at 520 leaves 500 - 520 = -20.
void TutorialCanvas::PlaceBlocker(size_t i, Vector2 center, Vector2 size) {
    if (RectTransform* r = Blocker(i)) {
        r->SetAnchoredPosition(center);
        r->SetSizeDelta({std::max(0.f, size.x), std::max(0.f, size.y)});
    }
}

void TutorialCanvas::HideHands() {
    for (auto& h : HandHolder) Show(h.get(), false);
}

void TutorialCanvas::HideMasks() {
    for (auto& m : Mask) Show(m.get(), false);
}

void TutorialCanvas::ShowTutorial() {
    mCanvasSize = eng::ui::RectOf(gameObject())->size();
    for (auto& b : IgnoreImage) Show(b.get(), true);
}

void TutorialCanvas::ShowFadeBG() {
    eng::ui::Graphic* bg = FadeBG.get();
    if (!bg) return;
    Show(bg, true);
    eng::Tweens::Kill(bg);
    bg->color.a = 0;
    eng::ui::tweens::Fade(bg, kFadeAlpha, kFadeInTime);
}

// `pos` is a fraction of the canvas, counted from the lower left corner: {0.3, 1} on a 1000 x 600
// canvas at world scale 2 becomes {600, 1200}. It is used only with `zoomFX`; without it the box
// keeps its last place and goes to full size.
void TutorialCanvas::SetMessage(bool isShow, const std::string& message, Vector2 pos, bool zoomFX) {
    RectTransform* box = MC.get();
    if (!box) return;
    Show(box, isShow);
    if (!isShow) return;
    eng::Transform* t = box->transform();
    eng::Tweens::Kill(t);  // an interrupted shrink neither ends nor hides the box
    if (zoomFX) {
        float k = WorldScale();
        PlaceAt(box, {pos.x * mCanvasSize.x * k, pos.y * mCanvasSize.y * k});
        t->SetLocalScale({kMessageZoomFrom, kMessageZoomFrom, 1});
        eng::Tweens::Scale(t, 1.f, kZoomTime)->SetEase(eng::Ease::OutBack);
    } else {
        t->SetLocalScale({1, 1, 1});
    }
    if (auto* text = TutorialText.get()) text->SetText(message);
}

void TutorialCanvas::SetMask(int maskIndex, Vector2 targetPos, Vector2 targetSize, bool zoomFX,
                             Vector2 handPos, eTutorialInputType inputType, float maskScale) {
    if (maskIndex < 0 || maskIndex >= NumMask() || !Mask[static_cast<size_t>(maskIndex)]) return;
    const size_t i = static_cast<size_t>(maskIndex);
    eng::ui::Image* mask = Mask[i].get();
    RectTransform* mr = mask->rectTransform();
    Show(mask, true);
    PlaceAt(mr, targetPos);
    mr->SetSizeDelta(targetSize * maskScale);
    if (i < MaskWindow.size())
        if (RectTransform* w = MaskWindow[i].get()) w->SetSizeDelta(targetSize);
    if (zoomFX) {
        eng::Tweens::Kill(mask->transform());
        mask->transform()->SetLocalScale({kMaskZoomFrom, kMaskZoomFrom, 1});
        eng::Tweens::Scale(mask->transform(), 1.f, kZoomTime);
    }
    // With None the mask is only something to look at: blockers and hands stay as they were, so
    // the lit area does not become touchable.
    if (inputType != eTutorialInputType::None) {
        // The hole: the target size (without the mask scale) around the mask's place.
        eng::Vector3 local = transform()->InverseTransformPoint(mask->transform()->position());
        const float W = mCanvasSize.x, H = mCanvasSize.y;
        const float w = targetSize.x, h = targetSize.y;
        const float cx = local.x, xMin = cx - w / 2, xMax = cx + w / 2;
        const float yMin = local.y - h / 2, yMax = local.y + h / 2;
        // Four strips fill the canvas around the hole. With W = 1000 and a target 100 wide at x =
        // 200, the hole runs from 150 to 250; the right strip is 250 wide, centred on 375, and the
        // left one 650 wide, centred on -175. The strips below and above are only as wide as the
        // hole.
        if (i == 0) {
            PlaceBlocker(0, {(xMax + W / 2) / 2, 0}, {W / 2 - xMax, H});
            PlaceBlocker(1, {(xMin - W / 2) / 2, 0}, {W / 2 + xMin, H});
            PlaceBlocker(2, {cx, (yMin - H / 2) / 2}, {w, H / 2 + yMin});
            PlaceBlocker(3, {cx, (yMax + H / 2) / 2}, {w, H / 2 - yMax});
        } else {
            PlaceBlocker(4, {(xMax + W / 2) / 2, 0}, {W / 2 - xMax, H});
            // Needs a preceding SetMask for mask 0, because it cuts down the strip that call left.
            // With that strip at 250 to 500 and a second window from 300 to 400, blocker 4 is 100
            // wide, d is 200, and blocker 0 ends up 50 wide, centred on 275.
            if (RectTransform* b0 = Blocker(0)) {
                // Blocker 0 then spans from mask 0's right edge to this window's left edge.
                RectTransform* b4 = Blocker(4);
                float d = w + (b4 ? b4->sizeDelta().x : 0);
                b0->SetAnchoredPosition(b0->anchoredPosition() - Vector2{d / 2, 0});
                b0->SetSizeDelta({std::max(0.f, b0->sizeDelta().x - d), b0->sizeDelta().y});
            }
            PlaceBlocker(5, {cx, (yMin - H / 2) / 2}, {w, H / 2 + yMin});
            PlaceBlocker(6, {cx, (yMax + H / 2) / 2}, {w, H / 2 - yMax});
        }
        if (i < HandHolder.size())
            if (RectTransform* hand = HandHolder[i].get()) {
                Show(hand, true);
                PlaceAt(hand, handPos);
                if (auto* anim = hand->gameObject()->GetComponentInChildren<eng::Animator>())
                    anim->SetInteger("StateIndex", static_cast<int>(inputType));
            }
    }
    if (RectTransform* box = MC.get()) box->transform()->SetAsLastSibling();
}

// Blocker 0 grows over the whole canvas so nothing underneath can be touched between steps; the
// next SetMask for mask 0 makes it a side strip again.
void TutorialCanvas::DoneTutorial(const std::string& content) {
    HideMasks();
    HideHands();
    PlaceBlocker(0, {0, 0}, mCanvasSize);
    if (auto* text = TutorialText.get()) text->SetText(content);
}

void TutorialCanvas::HideTutorial() {
    if (eng::ui::Graphic* bg = FadeBG.get()) {
        eng::Tweens::Kill(bg);
        eng::ui::tweens::Fade(bg, 0.f, kFadeOutTime);
    }
    if (RectTransform* box = MC.get()) {
        eng::Transform* t = box->transform();
        eng::Tweens::Kill(t);
        // The box stays active until the shrink is over, so the callback holds a checked handle in
        // case the box is destroyed first.
        eng::Ref<RectTransform> keep = box;
        eng::Tweens::Scale(t, kMessageZoomFrom, kZoomTime)->OnComplete([keep] { Show(keep.get(), false); });
    }
    HideMasks();
    for (auto& b : IgnoreImage) Show(b.get(), false);
    HideHands();
}

void TutorialCanvas::HideSkipButton() {
    Show(SkipButton.get(), false);
}

void TutorialCanvas::DisableAllMask() {
    HideMasks();
}

void TutorialCanvas::LateUpdate() {
    // The shade dims around the windows while a mask shows; over the menu's dimming it only
    // tops the darkness up to its own, so the two never stack.
    eng::ui::HoleMask* shade = MaskShade.get();
    if (!shade) return;
    bool any = std::any_of(Mask.begin(), Mask.end(), [](auto& m) { return Shown(m.get()); });
    float fade = Shown(FadeBG.get()) ? FadeBG->color.a : 0.f;
    // Two layers leave (1 - fade) * (1 - a) of the light, which has to equal 1 - ShadeAlpha. With
    // 0.55 and a fade of 0.3, a = 0.25 / 0.7 = 0.36, leaving 0.7 * 0.64 = 0.45. The test on 1 also
    // prevents a division by zero.
    float a = fade >= ShadeAlpha || fade >= 1 ? 0.f : (ShadeAlpha - fade) / (1 - fade);
    shade->color.a = a;
    Show(shade, any && a > 0.001f);
}

void TutorialCanvas::Serialize(eng::Archive& ar) {
    ar("Mask", Mask)("FadeBG", FadeBG)("IgnoreImage", IgnoreImage)("HandHolder", HandHolder)("MC", MC);
    ar("TutorialText", TutorialText)("TutorialProgressText", TutorialProgressText)("SkipButton", SkipButton);
    ar("MaskWindow", MaskWindow)("MaskShade", MaskShade)("ShadeAlpha", ShadeAlpha);
}
