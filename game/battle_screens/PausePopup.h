// "Popup/PausePopup": stops game time (its own time-scale layer, held over slow motion) and
// offers to resume, to read the control help or to leave the battle; leaving a tournament
// battle asks first, since it counts as a loss. Pushed by the HUD after it paused both sides.
#pragma once
#include <string>

#include "engine/ui/Button.h"
#include "foundation/framework/ui/BaseUIMenu.h"

class PausePopup : public BaseUIMenu {
public:
    eng::Ref<eng::ui::Button> ButtonResume;
    eng::Ref<eng::ui::Button> ButtonHelp;
    eng::Ref<eng::ui::Button> ButtonExit;
    // True while this screen's leave routine runs (the back key waits).
    static inline bool sIsUnloadScene = false;

    void Init(const UIParams& initParams) override;
    void HandleSafeChoice() override;
    void Resume();
    void Help();
    void Exit();

    void Awake() override;
    void OnDisable() override;
    void Serialize(eng::Archive& ar) override;

private:
    void Leave(const std::string& menu);
};
