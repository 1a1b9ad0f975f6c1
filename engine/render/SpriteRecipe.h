// Procedural sprites: a small JSON recipe (shapes, gradients, glows, outlines) rasterised into an
// image at load, anti-aliased. The format is documented in engine/render/README.md.
#pragma once
#include <nlohmann/json.hpp>
#include <string>

#include "engine/render/Image.h"
#include "engine/render/Sprite.h"

namespace eng {

// Draws the recipe's shapes; on a content fault returns an empty image and says why in `error`.
Image RasterizeRecipe(const nlohmann::json& recipe, std::string& error);
// Empty when every glow of the recipe fades out inside its canvas; otherwise which one does not
// (a glow cut by the canvas edge shows as a hard-edged box).
std::string GlowOutsideCanvas(const nlohmann::json& recipe);
// Image plus pivot, pixels per unit and borders from the recipe; null with `error` on a fault.
SpritePtr SpriteFromRecipe(const nlohmann::json& recipe, const std::string& name, std::string& error);

}  // namespace eng
