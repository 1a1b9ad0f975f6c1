// Component that shows a skeleton asset on its object: owns the posed Skeleton, the skin, the
// sorting layer/order, tint and flips, and maps skeleton space to the world through its
// transform. The render pass draws live instances with Draw; SkeletonAnimation adds playback.
#pragma once
#include <memory>
#include <utility>
#include <string>
#include <vector>

#include "engine/anim/Skeleton.h"
#include "engine/core/Behaviour.h"
#include "engine/core/Object.h"
#include "engine/render/CameraView.h"
#include "engine/render/RenderComponent.h"
#include "engine/render/Renderer.h"

namespace eng {

class SkeletonRenderer : public RenderComponent {
public:
    // Serialised fields.
    std::string skeletonDataAsset;  // asset path of the skeleton file, e.g. "Skeletons/stick_fighter"
    std::string initialSkinName;    // empty = "default"
    Color color = Color::white();
    bool flipX = false, flipY = false;
    bool additive = false;  // glows: colours add to what is behind

    void Serialize(Archive& ar) override;
    void Awake() override;
    void OnDestroy() override;

    // Loads the asset and builds the skeleton (again when the path changed); false when the
    // asset is missing or bad (logged by the loader).
    bool Initialize();
    bool valid() const { return skeleton_ != nullptr; }
    anim::Skeleton* skeleton();
    std::shared_ptr<const anim::SkeletonData> skeletonData();

    // Skeleton space to world space: flips, then this object's transform.
    Vector3 SkeletonToWorld(Vector2 p) const;
    // A bone's origin and x-axis angle (degrees about z) in world space; false for unknown bones.
    bool BoneWorldPose(const std::string& bone, Vector3& position, float& rotationZ) const;

    // Draws the current pose with `camera`; nothing when inactive, disabled or invalid.
    void Draw(Renderer& renderer, const CameraView& camera) const;
    // The world render pass's entry (sorted with sprites and particles).
    void Draw(Renderer& renderer, const CameraView& camera) override { std::as_const(*this).Draw(renderer, camera); }

    // Live, awake renderers in creation order (for the render pass).
    static std::vector<SkeletonRenderer*> Live();

protected:
    // After a (re)build: subclasses set up playback and the first pose.
    virtual void OnSkeletonBuilt() {}
    std::unique_ptr<anim::Skeleton> skeleton_;

private:
    std::string builtFrom_;
};

}  // namespace eng
