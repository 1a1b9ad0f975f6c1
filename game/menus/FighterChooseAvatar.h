// One cell of the fighter choice grid: the fighter's portrait on a background of its price
// kind, a border whose colour tells focused, picked, locked or free, a badge of its price kind
// (or of "unlocked"), and a mark when it can be tried for free.
#pragma once
#include <vector>

#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "foundation/data/ConfigRecords.h"
#include "foundation/framework/ui/BaseUIMenu.h"

class FighterChooseAvatar : public BaseUIComp {
public:
    eng::Ref<eng::ui::Button> FighterButton;
    eng::Ref<eng::ui::Image> AvatarBG;
    eng::Ref<eng::ui::Image> AvatarBorder;
    eng::Ref<eng::ui::Image> FighterAvatar;
    eng::Ref<eng::ui::Image> CommingSoonImage;
    eng::Ref<eng::ui::Image> TrialImage;
    // One badge per price kind in CurrencyType order, then one for "unlocked".
    std::vector<eng::Ref<eng::GameObject>> CharacterStatus;

    bool IsSelected = false;
    const ConfigFighterRecord* FighterData = nullptr;

    // Not picked: normal look, clickable, scale 1.
    void ForceReset();
    // Exactly one badge: "unlocked", or the fighter's price kind.
    void UpdateStatus();
    void Serialize(eng::Archive& ar) override;
};
