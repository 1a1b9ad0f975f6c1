// Turns a posed skeleton into renderer triangles: limb capsules and discs as solid fans, sprite
// regions as textured quads, slot by slot in draw order. Knows nothing of components or cameras:
// the caller maps skeleton space to screen pixels.
#pragma once
#include <functional>

#include "engine/anim/Skeleton.h"
#include "engine/render/Renderer.h"

namespace eng::anim {

using SkeletonToScreen = std::function<Vector2(Vector2 skeletonSpace)>;

// Draws every slot with an attachment; `tint` multiplies slot and attachment colours.
// Returns the number of attachments drawn.
int DrawSkeleton(Renderer& renderer, const Skeleton& skeleton, const SkeletonToScreen& toScreen,
                 Color tint = Color::white(), BlendMode blend = BlendMode::Normal);

// The outline of an attachment in its bone's space (capsule and disc as polygons, region as its
// four corners, counter-clockwise). Exposed for tests and bounds.
std::vector<Vector2> AttachmentOutline(const AttachmentData& a, Vector2 regionSize = {});

// What a slot shows, as drawn, in skeleton space (a sprite's quad placed by its pivot); empty
// when the slot shows nothing or a sprite that does not load.
std::vector<Vector2> SlotOutline(const Skeleton& skeleton, int slot);

}  // namespace eng::anim
