// Fit to parent.
#include "foundation/ui/UIScaleToFit.h"

#include "engine/assets/Archive.h"
#include "engine/assets/ComponentRegistry.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/ui/EnumField.h"
#include "engine/ui/RectTransform.h"

// Waits one frame after Start and then adjusts scale and rect size in a single pass. The scaling
// step comes first because the width step divides by the resulting scale.
KORVANE_COMPONENT(UIScaleToFit);

void UIScaleToFit::Start() { StartCoroutine(CRFit()); }

eng::Routine UIScaleToFit::CRFit() {
    co_await eng::NextFrame();
    Fit();
}

void UIScaleToFit::Fit() {
    eng::ui::RectTransform* self = eng::ui::RectOf(gameObject());
    if (ScaleMode == eRectOption::Height) {
        eng::ui::RectTransform* parent = self->parentRect();
        float own = self->rect().height;
        // The factor multiplies the current scale, so calling Fit again builds on the last result.
        // A parent height of 600 over an own height of 400 turns scale 1 into 1.5.
        if (parent && own > 0) transform()->SetLocalScale(transform()->localScale() * (parent->rect().height / own));
    } else if (ScaleMode == eRectOption::Width) {
        eng::log::Error("TODO");
    }
    if (KeepSize == eRectOption::Width) {
        // Dividing by the scale cancels it out: a width of 300 at scale 1.5 becomes 200, which is
        // drawn 300 wide. A zero scale is skipped to avoid the division.
        float sx = transform()->localScale().x;
        if (sx != 0)
            self->SetSizeWithCurrentAnchors(eng::ui::RectTransform::Axis::Horizontal, self->rect().width / sx);
    } else if (KeepSize == eRectOption::Height) {
        eng::log::Error("TODO");
    }
}

void UIScaleToFit::Serialize(eng::Archive& ar) {
    eng::ui::EnumField(ar, "ScaleMode", ScaleMode, {"None", "Height", "Width"});
    eng::ui::EnumField(ar, "KeepSize", KeepSize, {"None", "Height", "Width"});
}
