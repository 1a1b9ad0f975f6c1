// What the stand-ins' own screens share (the ad overlay, the store's confirmation): one object
// with a root canvas of its own above every screen, its parts found by path, and the modal hold
// on input: while it captures, it holds every key (others read none) and pointers already
// pressed are let go. Built once when the object is made; the hold ends with the object.
#pragma once
#include "engine/core/Behaviour.h"

namespace eng::sdk {

class ModalOverlay : public Behaviour {
public:
    // A part by its path below the overlay's object ("Dialog/Card/Title"); null when absent.
    GameObject* Part(const char* path) const;

    void Awake() override { Build(); }
    void OnDestroy() override { Capture(false); }

protected:
    virtual void Build() = 0;
    // Makes the overlay's object a root canvas drawn at `sortingOrder`.
    void MakeRootCanvas(int sortingOrder);
    void Capture(bool on);
    bool capturing_ = false;
};

}  // namespace eng::sdk
