// The splash screen, the first screen of a run. Unlike other screens it is destroyed when it
// closes: it is shown once per run.
#pragma once
#include "engine/ui/Text.h"
#include "foundation/framework/ui/BaseUIMenu.h"

class FlashScreen : public BaseUIMenu {
public:
    eng::Ref<eng::ui::Text> LoadingText;
    void Pop() override;
    void Serialize(eng::Archive& ar) override;
};
