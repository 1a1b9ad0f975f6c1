// Canvas registry and scaler.
#include "engine/ui/Canvas.h"

#include <algorithm>
#include <cmath>

#include "engine/assets/Archive.h"
#include "engine/assets/ComponentRegistry.h"
#include "engine/core/GameObject.h"
#include "engine/ui/Display.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UISystem.h"

namespace eng::ui {

// Keeps a registry of enabled canvases and computes how each maps its reference resolution to the
// window. OnEnable adds a canvas once and OnDisable removes it; RootCanvases filters and sorts
// that list on each call. SyncRoot writes the scale and position into the root transform, so it
// has to run again after the window size changes.
KORVANE_COMPONENT_AS(eng::ui::Canvas, "Canvas");

namespace {
std::vector<Ref<Canvas>>& Registry() {
    static std::vector<Ref<Canvas>> list;
    return list;
}
uint64_t gSerial = 0;
}  // namespace

float Canvas::scaleFactor() const {
    float rw = referenceResolution.x > 0 ? referenceResolution.x : 1920;
    float rh = referenceResolution.y > 0 ? referenceResolution.y : 1080;
    // Blending the logarithms makes opposite ratios cancel out: width ratio 2 and height ratio 0.5
    // at t 0.5 give 2^0, a scale of 1.
    float lw = std::log2(Display::width() / rw), lh = std::log2(Display::height() / rh);
    float t = Mathf::Clamp01(matchWidthOrHeight);
    return std::pow(2.f, lw + (lh - lw) * t);
}

Vector2 Canvas::canvasSize() const {
    float s = scaleFactor();
    return {Display::width() / s, Display::height() / s};
}

bool Canvas::isRootCanvas() const {
    for (Transform* p = transform()->parent(); p; p = p->parent())
        if (p->gameObject()->GetComponent<Canvas>()) return false;
    return true;
}

void Canvas::SyncRoot() {
    float s = scaleFactor();
    RectTransform* r = RectOf(gameObject());
    Vector2 size = canvasSize();
    Vector2 pv = r->pivot();
    // The object's position is its pivot point, so a 1280x720 window with pivot 0.5, 0.5 puts it
    // at 640, 360.
    transform()->SetLocalPosition({size.x * pv.x * s, size.y * pv.y * s, 0});
    transform()->SetLocalScale({s, s, 1});
    transform()->SetLocalRotation({});
}

void Canvas::Serialize(Archive& ar) {
    ar("sortingOrder", sortingOrder)("referenceResolution", referenceResolution)("matchWidthOrHeight",
                                                                                 matchWidthOrHeight);
}

void Canvas::OnEnable() {
    EnsureHooks();
    // Given once and kept through disabling, so a canvas that is switched off and on keeps its
    // place among equal sorting orders.
    if (!serial_) serial_ = ++gSerial;
    auto& reg = Registry();
    for (auto& c : reg)
        if (c.get() == this) return;
    reg.emplace_back(this);
}

void Canvas::OnDisable() {
    auto& reg = Registry();
    // Entries whose canvas is gone are swept out along with this one.
    reg.erase(std::remove_if(reg.begin(), reg.end(), [this](const Ref<Canvas>& c) { return !c || c.get() == this; }),
              reg.end());
}

void Canvas::OnDestroy() { OnDisable(); }

std::vector<Canvas*> Canvas::RootCanvases() {
    std::vector<Canvas*> out;
    for (auto& r : Registry())
        if (Canvas* c = r.get(); c && c->isActiveAndEnabled() && c->isRootCanvas()) out.push_back(c);
    std::stable_sort(out.begin(), out.end(), [](Canvas* a, Canvas* b) {
        return a->sortingOrder != b->sortingOrder ? a->sortingOrder < b->sortingOrder : a->serial_ < b->serial_;
    });
    return out;
}

}  // namespace eng::ui
