// A component with lifecycle hooks and routines. Hook order: Awake and OnEnable inside
// Instantiate (for active objects), Start once before the first Update, OnDisable/OnDestroy at
// the end of the frame of a Destroy (OnDestroy only if Awake ran). Hooks of one phase run in
// creation order.
#pragma once
#include <functional>

#include "engine/core/Component.h"
#include "engine/core/Routine.h"

namespace eng {

class Behaviour : public Component {
public:
    virtual void Awake() {}
    virtual void OnEnable() {}
    virtual void Start() {}
    virtual void Update() {}
    virtual void FixedUpdate() {}
    virtual void LateUpdate() {}
    virtual void OnDisable() {}
    virtual void OnDestroy() {}
    virtual void OnApplicationPause(bool /*paused*/) {}
    virtual void OnApplicationFocus(bool /*focused*/) {}
    virtual void OnApplicationQuit() {}

    bool enabled() const { return enabled_; }
    void SetEnabled(bool e);
    bool isActiveAndEnabled() const;

    // Runs the routine up to its first wait now; returns 0 when the object is inactive.
    CoroutineId StartCoroutine(Routine r);
    void StopCoroutine(CoroutineId id);
    void StopAllCoroutines();
    // A delayed call in scaled time, as a routine of this behaviour (dies with the object).
    CoroutineId Invoke(std::function<void()> fn, float delay);

private:
    friend class World;
    friend class GameObject;
    friend class TemplateBuilder;
    bool enabled_ = true;
    bool awoken_ = false;
    bool enableDelivered_ = false;
    bool started_ = false;
    bool startQueued_ = false;
};

}  // namespace eng
