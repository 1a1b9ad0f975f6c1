// Components that place their children (layout groups) or their content (scroll views)
// implement this; the UI passes call it on an object before they visit its children.
#pragma once

namespace eng::ui {

class ILayoutController {
public:
    virtual ~ILayoutController() = default;
    virtual void ApplyLayout() = 0;
};

}  // namespace eng::ui
