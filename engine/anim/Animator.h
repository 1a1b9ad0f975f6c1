// The screen-effect animator: plays one state of its controller at a time, writing the state's
// property keys (position, scale, rotation, alpha, colour, active) onto child objects found by
// path. Advanced in the AfterUpdate phase by scaled time * speed * the state's speed. Integer
// parameters drive the controller's transitions. Alpha and colour go to whatever colour target
// a module registered for the object (sprites, UI graphics).
#pragma once
#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <string_view>

#include "engine/anim/AnimatorData.h"
#include "engine/core/Behaviour.h"

namespace eng {

class GameObject;

struct AnimatorStateInfo {
    int32_t nameHash = 0;
    float normalizedTime = 0;  // grows past 1 (loops count whole numbers, a finished clip holds)
    float length = 0;
    bool loop = false;
};

class Animator : public Behaviour {
public:
    // Serialised fields.
    std::string controller;  // asset path of the controller file, e.g. "Animators/hit_count"
    float speed = 1;

    void Serialize(Archive& ar) override;
    void Awake() override;

    bool Initialize();
    bool valid() const { return data_ != nullptr; }

    // Starts a state from normalizedTime (0 = its beginning); unknown states are logged and
    // change nothing. The layer is accepted for call-site symmetry; there is one layer.
    bool Play(std::string_view stateName, int layer = 0, float normalizedTime = 0);
    bool Play(int32_t stateHash, int layer = 0, float normalizedTime = 0);
    AnimatorStateInfo GetCurrentAnimatorStateInfo(int layer = 0) const;
    float currentClipLength() const;
    // Seconds into the current state.
    float playbackTime() const { return time_; }
    void SetPlaybackTime(float t);

    void SetInteger(const std::string& name, int value);
    int GetInteger(const std::string& name) const;

    // Advances (dt already scaled by game time) and writes the pose.
    void Step(float dt);
    // Writes the current state's values onto the targets now.
    void Sample();

    // A colour target: `get` reads the object's colour and returns false when the object has
    // no graphic of that module; `set` writes it.
    struct ColorTarget {
        std::function<bool(GameObject&, Color&)> get;
        std::function<void(GameObject&, const Color&)> set;
    };
    static void RegisterColorTarget(ColorTarget target);

    static void EnsureFrameHook();

private:
    void ApplyTransitions();
    std::shared_ptr<const anim::AnimatorControllerData> data_;
    std::string builtFrom_;
    int state_ = -1;
    float time_ = 0;
    std::map<std::string, int> ints_;
};

}  // namespace eng
