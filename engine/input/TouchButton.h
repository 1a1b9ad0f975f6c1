// An on-screen control button of the touch-controls kit: held while any pointer that pressed
// it is down (a finger sliding off keeps it held until it lifts), named by `control`.
#pragma once
#include <set>
#include <string>
#include <vector>

#include "engine/ui/Graphic.h"
#include "engine/ui/PointerEvents.h"

namespace eng::input {

class TouchButton : public Behaviour, public ui::IPointerDownHandler, public ui::IPointerUpHandler {
public:
    std::string control = "ATK";
    Ref<ui::Graphic> targetGraphic;
    Color pressedColor{0.75f, 0.75f, 0.75f, 1};

    bool held() const { return !pointers_.empty(); }
    void OnPointerDown(ui::PointerEventData& e) override;
    void OnPointerUp(ui::PointerEventData& e) override;
    void OnEnable() override;
    void OnDisable() override;
    void Serialize(Archive& ar) override;

    // Enabled buttons of active objects (for the test helpers and the tutorial).
    static std::vector<TouchButton*> All();
    static TouchButton* Find(std::string_view control);

private:
    void Tint();
    std::set<int> pointers_;
};

}  // namespace eng::input
