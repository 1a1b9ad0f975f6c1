// Tweens of UI properties: anchored position, graphic and canvas-group alpha, image fill. Each
// is keyed by the component it moves, so Tweens::Kill(component) stops it, and it dies with it.
#pragma once
#include <memory>

#include "engine/tween/Tweeners.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"

namespace eng::ui::tweens {

std::shared_ptr<ValueTween<Vector2>> AnchorPos(RectTransform* r, Vector2 to, float duration);
std::shared_ptr<ValueTween<Vector2>> SizeDelta(RectTransform* r, Vector2 to, float duration);
std::shared_ptr<ValueTween<float>> Fade(Graphic* g, float alpha, float duration);
std::shared_ptr<ValueTween<float>> Fade(CanvasGroup* g, float alpha, float duration);
std::shared_ptr<ValueTween<float>> FillAmount(Image* img, float to, float duration);

}  // namespace eng::ui::tweens
