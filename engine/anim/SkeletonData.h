// Immutable skeleton content: bones, slots, skins with attachments, event definitions and
// animations, as read from a skeleton JSON file (format in engine/anim/README.md). Shared
// between every instance that plays it; never modified after loading.
#pragma once
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/Math.h"

namespace eng::anim {

struct BoneData {
    std::string name;
    int index = 0;
    int parent = -1;  // index into SkeletonData::bones, -1 for a root
    float x = 0, y = 0, rotation = 0, scaleX = 1, scaleY = 1, length = 0;
};

enum class AttachmentType { Region, Capsule, Disc };

// What a slot can show. Offsets are in the bone's local space; a capsule runs along the bone's
// x axis from `x,y` for `length` with rounded ends of diameter `width`.
struct AttachmentData {
    std::string name;
    AttachmentType type = AttachmentType::Region;
    std::string sprite;  // Region: sprite asset path of the render module
    float x = 0, y = 0, rotation = 0, scaleX = 1, scaleY = 1;
    float width = 0, height = 0;  // Region size (0 = the sprite's own); Capsule thickness
    float length = 0;             // Capsule
    float radius = 0;             // Disc
    Color color = Color::white();
};

struct SlotData {
    std::string name;
    int index = 0;
    int bone = 0;
    Color color = Color::white();
    std::string attachment;  // setup attachment name, empty = none
};

// A drawn edge around a skin's opaque attachments: `ink` follows every part (drawn just behind
// it, so limbs read against the body), `rim` runs round the whole figure outside the ink (so a
// dark figure still reads on a dark backdrop). Widths in skeleton units; 0 = none.
struct OutlineData {
    Color ink = Color(0, 0, 0, 0);
    float inkWidth = 0;
    Color rim = Color(0, 0, 0, 0);
    float rimWidth = 0;
};

struct SkinData {
    std::string name;
    // slot index -> attachment name -> attachment
    std::map<int, std::map<std::string, AttachmentData>> attachments;
    std::map<int, Color> colors;  // slot colour overrides
    OutlineData outline;
    const AttachmentData* Find(int slot, const std::string& name) const;
};

struct EventData {
    std::string name;
    int intValue = 0;
    float floatValue = 0;
    std::string stringValue;
};

// Easing from one key to the next.
struct Curve {
    enum Kind { Linear, Stepped, Bezier } kind = Linear;
    float cx1 = 0, cy1 = 0, cx2 = 1, cy2 = 1;
    // Eased fraction for a linear fraction t in [0,1].
    float Apply(float t) const;
};

struct FloatKey {
    float time = 0;
    float value = 0;
    Curve curve;
};
struct Vec2Key {
    float time = 0;
    float x = 0, y = 0;
    Curve curve;
};
struct ColorKey {
    float time = 0;
    Color color;
    Curve curve;
};
struct AttachmentKey {
    float time = 0;
    std::string name;
};  // empty name clears the slot
struct EventKey {
    float time = 0;
    int event = 0;
};  // index into SkeletonData::events

struct BoneTimeline {
    int bone = 0;
    std::vector<FloatKey> rotate;    // degrees added to the setup rotation
    std::vector<Vec2Key> translate;  // added to the setup position
    std::vector<Vec2Key> scale;      // multiplies the setup scale
};
struct SlotTimeline {
    int slot = 0;
    std::vector<AttachmentKey> attachment;
    std::vector<ColorKey> color;
};

struct AnimationData {
    std::string name;
    float duration = 0;
    std::vector<BoneTimeline> bones;
    std::vector<SlotTimeline> slots;
    std::vector<EventKey> events;  // sorted by time
};

struct SkeletonData {
    std::string path;             // asset path it was loaded from (for messages)
    std::vector<BoneData> bones;  // parents before children
    std::vector<SlotData> slots;  // setup draw order, back to front
    std::vector<SkinData> skins;  // skins[0] is "default"
    std::vector<EventData> events;
    std::vector<AnimationData> animations;

    int FindBone(const std::string& name) const;
    int FindSlot(const std::string& name) const;
    const SkinData* FindSkin(const std::string& name) const;
    const AnimationData* FindAnimation(const std::string& name) const;
    const EventData* FindEvent(const std::string& name) const;
};

}  // namespace eng::anim
