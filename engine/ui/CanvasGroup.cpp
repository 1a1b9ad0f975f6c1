// Canvas groups and rect masks.
#include "engine/ui/CanvasGroup.h"

#include "engine/assets/Archive.h"
#include "engine/assets/ComponentRegistry.h"
#include "engine/core/GameObject.h"

namespace eng::ui {

// Folds the group settings of an object and its ancestors into one state, walking from the object
// to the root. Disabled groups are skipped, and an object without groups gets the defaults: alpha
// 1 and both flags true.
KORVANE_COMPONENT_AS(eng::ui::CanvasGroup, "CanvasGroup");
KORVANE_COMPONENT_AS(eng::ui::RectMask, "RectMask");

void CanvasGroup::Serialize(Archive& ar) {
    ar("alpha", alpha)("interactable", interactable)("blocksRaycasts", blocksRaycasts)("ignoreParentGroups",
                                                                                      ignoreParentGroups);
}

GroupState GroupStateOf(const GameObject* g) {
    GroupState s;
    for (const Transform* t = g->transform(); t; t = t->parent()) {
        bool stop = false;
        for (auto* cg : t->gameObject()->GetComponents<CanvasGroup>()) {
            if (!cg->enabled()) continue;
            s.alpha *= cg->alpha;
            s.interactable = s.interactable && cg->interactable;
            s.blocksRaycasts = s.blocksRaycasts && cg->blocksRaycasts;
            // Only marks the stop, so other groups on the same object still count. With alpha 0.5
            // here and 0.5 above, the result is 0.25, or 0.5 when this flag is set.
            if (cg->ignoreParentGroups) stop = true;
        }
        if (stop) break;
    }
    return s;
}

}  // namespace eng::ui
