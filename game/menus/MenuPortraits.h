// Fighter portraits on the menu screens: the canvas factor k (canvas pixel height / scale
// factor / 1080) the screens multiply portrait sizes by, and a portrait placed by its sprite's
// pivot, optionally standing on its bottom edge.
#pragma once
#include "engine/ui/Image.h"

namespace menu_portraits {

float CanvasK();
// The full portrait of fighter `id` at `scale` times its pixel size, at (0, 0) from its anchor;
// with `standing` the pivot's y is 0 (the portrait stands on its anchor). Shows the image and
// returns true; hides it and returns false when the fighter or its portrait is missing.
bool Show(eng::ui::Image* image, int id, float scale, bool standing = false);

}  // namespace menu_portraits
