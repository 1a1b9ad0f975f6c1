// Fighter choice grid cell.
#include "menus/FighterChooseAvatar.h"

#include "engine/assets/Archive.h"
#include "engine/assets/ComponentRegistry.h"
#include "engine/core/GameObject.h"
#include "foundation/progress/GameData.h"

// Sets the look of one fighter cell: one path returns it to the plain unpicked state, the other
// picks a status badge from the fighter's unlock state and price kind.
KORVANE_COMPONENT(FighterChooseAvatar);

void FighterChooseAvatar::ForceReset() {
    IsSelected = false;
    if (auto* a = FighterAvatar.get()) a->grey = false;
    if (auto* b = FighterButton.get()) b->interactable = true;
    transform()->SetLocalScale({1, 1, 1});
}

void FighterChooseAvatar::UpdateStatus() {
    // With no fighter there is nothing to look up, and the empty check also keeps size() - 1 below
    // from wrapping round to a huge index.
    if (!FighterData || CharacterStatus.empty()) return;
    // The last badge stands for "unlocked". With five badges an unlocked fighter shows index 4,
    // while a locked one shows the index equal to its price_type value.
    size_t shown = GameData::I()->IsUnlockedFighter(FighterData->id)
                       ? CharacterStatus.size() - 1
                       : static_cast<size_t>(FighterData->price_type);
    for (size_t i = 0; i < CharacterStatus.size(); ++i)
        if (eng::GameObject* g = CharacterStatus[i].get()) g->SetActive(i == shown);
}

void FighterChooseAvatar::Serialize(eng::Archive& ar) {
    ar("FighterButton", FighterButton)("AvatarBG", AvatarBG)("AvatarBorder", AvatarBorder)(
        "FighterAvatar", FighterAvatar)("CommingSoonImage", CommingSoonImage)("TrialImage", TrialImage)(
        "CharacterStatus", CharacterStatus);
}
