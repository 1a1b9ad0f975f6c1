// Sprites by asset path, loaded once: "<path>.sprite.json" (a recipe, which may start from a
// PNG) or "<path>.png"; a path naming its file kind (".png", ".json") is taken as it stands.
// A missing or broken sprite is logged once with its path and reads as null.
#pragma once
#include <string>

#include "engine/render/Sprite.h"

namespace eng {

SpritePtr LoadSprite(const std::string& path);
// Forgets every cached sprite (tests; content reload).
void ClearSpriteCache();

}  // namespace eng
