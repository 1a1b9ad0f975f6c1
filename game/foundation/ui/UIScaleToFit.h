// Fits an element to its parent once, a frame after it starts (when layouts are done):
// ScaleMode Height scales it so its height fills the parent's; KeepSize Width then narrows its
// rect so it looks as wide as before. The other two options are not supported.
#pragma once
#include "engine/core/Behaviour.h"

enum class eRectOption { None = 0, Height = 1, Width = 2 };

class UIScaleToFit : public eng::Behaviour {
public:
    eRectOption ScaleMode = eRectOption::None;
    eRectOption KeepSize = eRectOption::None;

    void Start() override;
    void Serialize(eng::Archive& ar) override;
    // The fitting itself (public for tests).
    void Fit();

private:
    eng::Routine CRFit();
};
