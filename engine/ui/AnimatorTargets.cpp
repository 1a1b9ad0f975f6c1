// The UI's colour targets for the screen-effect animator: alpha and colour keys on an object
// reach its graphics (images, labels), and alpha keys on an object with a canvas group fade the
// whole group. Registered once at start-up, so effect clips can fade any UI element.
#include "engine/anim/Animator.h"
#include "engine/core/GameObject.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Graphic.h"

namespace eng::ui {
namespace {

bool GraphicColor(GameObject& g, Color& out) {
    auto* gr = g.GetComponent<Graphic>();
    if (!gr) return false;
    out = gr->color;
    return true;
}

void SetGraphicColor(GameObject& g, const Color& c) {
    for (auto* gr : g.GetComponents<Graphic>()) gr->color = c;
}

// A group has no colour of its own: it reads as white at its alpha and takes only the alpha.
bool GroupColor(GameObject& g, Color& out) {
    auto* cg = g.GetComponent<CanvasGroup>();
    if (!cg) return false;
    out = {1, 1, 1, cg->alpha};
    return true;
}

void SetGroupColor(GameObject& g, const Color& c) {
    for (auto* cg : g.GetComponents<CanvasGroup>()) cg->alpha = c.a;
}

const bool kRegistered = [] {
    Animator::RegisterColorTarget({GraphicColor, SetGraphicColor});
    Animator::RegisterColorTarget({GroupColor, SetGroupColor});
    return true;
}();

}  // namespace
}  // namespace eng::ui
