// The stand-ins' screens: canvas, parts and the hold on input.
#include "engine/sdk/ModalOverlay.h"

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/input/Input.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/RectTransform.h"

namespace eng::sdk {

GameObject* ModalOverlay::Part(const char* path) const {
    Transform* t = transform()->Find(path);
    return t ? t->gameObject() : nullptr;
}

void ModalOverlay::MakeRootCanvas(int sortingOrder) {
    ui::RectOf(gameObject());
    gameObject()->AddComponent<ui::Canvas>()->sortingOrder = sortingOrder;
}

void ModalOverlay::Capture(bool on) {
    if (on == capturing_) return;
    capturing_ = on;
    if (on) {
        Input::CaptureKeys(this);
        // A finger or button held when the overlay took over lets go now, so nothing stays pressed below.
        if (auto* es = ui::EventSystem::current()) es->CancelAll();
    } else {
        Input::ReleaseKeys(this);
    }
}

}  // namespace eng::sdk
