// Alpha, interactable and raycast blocking for a whole subtree. Groups nest by multiplying
// alpha and and-ing the flags, unless ignoreParentGroups is set.
#pragma once
#include "engine/core/Behaviour.h"

namespace eng::ui {

class CanvasGroup : public Behaviour {
public:
    float alpha = 1;
    bool interactable = true;
    bool blocksRaycasts = true;
    bool ignoreParentGroups = false;
    void Serialize(Archive& ar) override;
};

// Effective group state at an object (its own groups included).
struct GroupState {
    float alpha = 1;
    bool interactable = true;
    bool blocksRaycasts = true;
};
GroupState GroupStateOf(const GameObject* g);

// A rect clip for the subtree (the element's own rect, axis-aligned on screen).
class RectMask : public Behaviour {
public:
    void Serialize(Archive&) override {}
};

}  // namespace eng::ui
