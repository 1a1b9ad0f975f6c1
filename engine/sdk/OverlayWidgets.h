// Small builders for the stand-ins' own screens (made in code, above every screen layer, never
// part of a scene's content): rect elements, pictures and labels with the game's flat look.
#pragma once
#include <string>

#include "engine/core/GameObject.h"
#include "engine/core/Math.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"

namespace eng::sdk::widgets {

Color Hex(const char* hex);
// A child rect of `parent`.
GameObject* Element(const char* name, GameObject* parent, Vector2 anchorMin, Vector2 anchorMax, Vector2 pos,
                    Vector2 size, Vector2 pivot = {0.5f, 0.5f});
// A child rect anchored at the parent's centre.
GameObject* Centered(const char* name, GameObject* parent, Vector2 pos, Vector2 size);
// An image on `g`; no sprite draws a plain colour.
ui::Image* Picture(GameObject* g, const char* sprite, Color color, bool sliced = false);
ui::Text* Label(GameObject* g, const std::string& text, int size, bool bold, Color color,
                ui::TextAnchor align = ui::TextAnchor::MiddleCenter);
// A label on a new child filling its parent.
ui::Text* FillLabel(GameObject* parent, const char* name, const std::string& text, int size, bool bold,
                    Color color, ui::TextAnchor align = ui::TextAnchor::MiddleCenter);

}  // namespace eng::sdk::widgets
