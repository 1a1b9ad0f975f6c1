// The menu tour's click marker.
#include "battle_screens/TutorialButton.h"

#include "engine/assets/ComponentRegistry.h"
#include "engine/core/GameObject.h"
#include "engine/ui/Button.h"

KORVANE_COMPONENT(TutorialButton);

void TutorialButton::StartTutorial() {
    auto* button = GetComponent<eng::ui::Button>();
    if (!button) return;
    eng::Ref<TutorialButton> self = this;
    // One listener however often a tour starts on this button.
    button->onClick.RemoveOwner(this);
    button->onClick.Add(
        [self] {
            if (TutorialButton* t = self.get()) t->Clicked = true;
        },
        this);
}
