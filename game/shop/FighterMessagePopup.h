// "Popup/FighterMessagePopup": a message box with one fighter's portrait beside the text. The
// parameters are the message box's; SetCharacter then shows the fighter.
#pragma once
#include "engine/ui/Image.h"
#include "modes/popups/MessagePopup.h"

class FighterMessagePopup : public MessagePopup {
public:
    eng::Ref<eng::ui::Image> CharacterIcon;

    void Init(const UIParams& initParams) override;
    // Shows fighter `id`'s portrait; an unknown id leaves it hidden.
    void SetCharacter(int id);
    void Serialize(eng::Archive& ar) override;
};
