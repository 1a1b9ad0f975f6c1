// Bases of the game's UI: BaseUIComp for every UI part, BaseUIMenu for screens and popups
// opened by path on the screen stack (CanvasManager). A screen fixes the layout of its init
// parameters; it closes itself through Pop.
#pragma once
#include <functional>
#include <string>

#include "engine/core/Behaviour.h"
#include "foundation/framework/ui/UIParams.h"

// Drawing layers; the value is also the index of the layer's root and of its open list.
enum class eUILayer { Background = 0, Menu = 1, Popup = 2, AlwaysOnTop = 3 };
constexpr int kUILayerCount = 4;

namespace eng::ui {
class Button;
}

class BaseUIComp : public eng::Behaviour {};

class BaseUIMenu : public BaseUIComp {
public:
    eUILayer _UILayer = eUILayer::Menu;
    bool _Unique = true;
    std::string UIIdentifier;

    eUILayer UILayer() const { return _UILayer; }
    bool IsUnique() const { return _Unique; }

    virtual void Init(const UIParams& initParams);
    // Closes this screen (hidden and kept for reuse).
    virtual void Pop();
    // The answer to the device back key.
    virtual void HandleSafeChoice() {}
    // A back key that presses `button` (its click handlers run even while it is hidden), or runs
    // `otherwise` when the layout has no such button.
    static void PressBack(eng::ui::Button* button, const std::function<void()>& otherwise);

    void Serialize(eng::Archive& ar) override;
};
