// "Popup/PolicyPopup": the privacy notice shown once at first play, closed by OK or the back
// key. The first-play routine waits on IsClosedPolicyPopup; opening and closing are reported
// to analytics once the analytics service is up, from routines on the game manager so they
// outlive the hidden popup.
#pragma once
#include "engine/ui/Button.h"
#include "foundation/framework/ui/BaseUIMenu.h"

class PolicyPopup : public BaseUIMenu {
public:
    eng::Ref<eng::ui::Button> ButtonOk;

    // True at program start, false from Init until Pop.
    static inline bool IsClosedPolicyPopup = true;

    void Awake() override;
    void Init(const UIParams& initParams) override;
    void Pop() override;
    void HandleSafeChoice() override;
    void Serialize(eng::Archive& ar) override;

    // Waits for the analytics service, then reports "ENTER_POLICY" (enter) or "EXIT_POLICY".
    static eng::Routine CRReport(bool enter);
};
