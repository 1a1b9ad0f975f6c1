// Message box with a fighter.
#include "shop/FighterMessagePopup.h"

#include "engine/assets/Archive.h"
#include "engine/assets/ComponentRegistry.h"
#include "engine/core/GameObject.h"
#include "menus/MenuPortraits.h"

// Adds a fighter portrait to the message box; Init hides it and SetCharacter fills it in, so
// SetCharacter has to be called after Init or the portrait is hidden again.
KORVANE_COMPONENT(FighterMessagePopup);

void FighterMessagePopup::Init(const UIParams& p) {
    MessagePopup::Init(p);
    if (auto* i = CharacterIcon.get()) i->gameObject()->SetActive(false);
}

void FighterMessagePopup::SetCharacter(int id) {
    menu_portraits::Show(CharacterIcon.get(), id, 1.f, true);
}

void FighterMessagePopup::Serialize(eng::Archive& ar) {
    MessagePopup::Serialize(ar);
    ar("CharacterIcon", CharacterIcon);
}
