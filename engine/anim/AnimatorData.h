// Content of a screen-effect animator ("controller" file, format in engine/anim/README.md):
// named states, each with one clip of property keys on child paths, integer parameters with
// defaults, and parameter-driven transitions. Immutable once loaded; cached by asset path.
#pragma once
#include <cstdint>
#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/Math.h"

namespace eng::anim {

enum class AnimProperty { Position, Scale, Rotation, Alpha, Color, Active };

struct PropertyKey {
    float time = 0;
    float v[4] = {0, 0, 0, 0};  // position/scale x,y(,z); rotation z; alpha; colour rgba; active 0/1
    bool stepped = false;
};

struct PropertyCurve {
    std::string path;  // child path from the animator's object, "" = the object itself
    AnimProperty property = AnimProperty::Position;
    int components = 2;  // position: 2 keeps z, 3 sets it
    std::vector<PropertyKey> keys;
    // Value at time t (clamped to the first/last key).
    void Sample(float t, float out[4]) const;
};

struct AnimatorClip {
    float length = 0;
    bool loop = false;
    std::vector<PropertyCurve> curves;
};

struct AnimatorStateData {
    std::string name;
    int32_t hash = 0;  // StringHash(name)
    float speed = 1;
    AnimatorClip clip;
};

struct AnimatorTransition {
    std::string parameter;
    int equals = 0;
    int to = 0;  // state index
};

struct AnimatorControllerData {
    std::string path;
    std::vector<AnimatorStateData> states;
    int defaultState = 0;
    std::map<std::string, int> parameters;  // integer parameters and their defaults
    std::vector<AnimatorTransition> transitions;

    int FindState(std::string_view name) const;
    int FindState(int32_t hash) const;
};

std::shared_ptr<const AnimatorControllerData> ParseAnimatorJson(std::string_view text, const std::string& path,
                                                                std::string* error = nullptr);
// "assets/<path>.json", loaded once; missing or bad files log once and give nullptr.
std::shared_ptr<const AnimatorControllerData> LoadAnimatorController(const std::string& path);

}  // namespace eng::anim
