// One posable copy of a skeleton: bone locals and world transforms, slot colours and shown
// attachments, the current skin. Posing writes bone locals; UpdateWorldTransform derives world
// matrices in skeleton space (y up, degrees counter-clockwise). Owned by its component.
#pragma once
#include <memory>
#include <string>
#include <vector>

#include "engine/anim/SkeletonData.h"

namespace eng::anim {

struct Bone {
    const BoneData* data = nullptr;
    float x = 0, y = 0, rotation = 0, scaleX = 1, scaleY = 1;  // local pose
    // World matrix: world = (a*lx + b*ly + worldX, c*lx + d*ly + worldY).
    float a = 1, b = 0, c = 0, d = 1, worldX = 0, worldY = 0;

    float WorldRotation() const;  // degrees of the bone's x axis in skeleton space
    Vector2 WorldScale() const;   // lengths of the bone's axes
    Vector2 LocalToWorld(Vector2 local) const;
    Vector2 Tip() const { return LocalToWorld({data->length, 0}); }
};

struct Slot {
    const SlotData* data = nullptr;
    Color color = Color::white();
    std::string attachmentName;  // empty = nothing shown
    const AttachmentData* attachment = nullptr;
};

class Skeleton {
public:
    explicit Skeleton(std::shared_ptr<const SkeletonData> data);

    const SkeletonData& data() const { return *data_; }
    const std::shared_ptr<const SkeletonData>& dataPtr() const { return data_; }
    std::vector<Bone>& bones() { return bones_; }
    const std::vector<Bone>& bones() const { return bones_; }
    std::vector<Slot>& slots() { return slots_; }
    const std::vector<Slot>& slots() const { return slots_; }
    // Slot indices back to front.
    const std::vector<int>& drawOrder() const { return drawOrder_; }

    void SetToSetupPose();
    void SetBonesToSetupPose();
    void SetSlotsToSetupPose();    // colours and setup attachments
    void SetSlotColorsToSetup();   // colours only (skin overrides applied)
    void UpdateWorldTransform();

    Bone* FindBone(const std::string& name);
    const Bone* FindBone(const std::string& name) const;
    Slot* FindSlot(const std::string& name);

    // Switches skin; slots keep their attachment names, re-resolved in the new skin. False (and
    // nothing changed) for an unknown skin.
    bool SetSkin(const std::string& name);
    const SkinData* skin() const { return skin_; }
    // The attachment `name` of a slot: the current skin first, then the default skin.
    const AttachmentData* GetAttachment(int slot, const std::string& name) const;
    // Shows `attachmentName` on the slot (empty clears it). False for an unknown slot or
    // attachment (nothing changed).
    bool SetAttachment(const std::string& slotName, const std::string& attachmentName);
    bool SetAttachment(int slot, const std::string& attachmentName);
    void ClearAttachments();

private:
    std::shared_ptr<const SkeletonData> data_;
    std::vector<Bone> bones_;
    std::vector<Slot> slots_;
    std::vector<int> drawOrder_;
    const SkinData* skin_ = nullptr;
};

// Poses `skeleton` with the animation at `time` seconds (already wrapped or clamped): keyed
// bones relative to their setup pose, keyed slot attachments and colours.
void ApplyAnimation(const AnimationData& animation, Skeleton& skeleton, float time);

}  // namespace eng::anim
