// The game's view of an animated body: play by name or id, speed, on/off, normalized time, and
// the event and completion notifications. The base stores its properties and plays nothing;
// TSSpineAnimator (skeletons) and TSEngineAnimator (screen-effect animators) do the work.
#pragma once
#include <string>
#include <variant>
#include <vector>

#include "engine/core/Behaviour.h"
#include "engine/core/Event.h"

// One boxed event argument: the event definition's integer, float and string values, in that order.
using AnimEventArg = std::variant<int, float, std::string>;

class TSBaseAnimator : public eng::Behaviour {
public:
    eng::Event<const std::string&, const std::vector<AnimEventArg>&> onAnimTriggerEvent;
    eng::Event<const std::string&> onAnimCompleteCallback;

    virtual float normalizedTime() { return 0; }
    virtual bool status() { return status_; }
    virtual void SetStatus(bool value) { status_ = value; }
    virtual float playSpeed() { return playSpeed_; }
    virtual void SetPlaySpeed(float value) { playSpeed_ = value; }
    virtual void Play(const std::string& animationName, bool loop, bool force) {
        (void)animationName, (void)loop, (void)force;
    }
    virtual void Play(int animationId, bool loop, bool force) { (void)animationId, (void)loop, (void)force; }
    // String literals pick the name overload.
    void Play(const char* animationName, bool loop, bool force) { Play(std::string(animationName), loop, force); }

private:
    bool status_ = true;
    float playSpeed_ = 1;
};
