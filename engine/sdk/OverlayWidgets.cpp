// Builders for the stand-ins' screens.
#include "engine/sdk/OverlayWidgets.h"

#include "engine/core/Transform.h"
#include "engine/render/SpriteCache.h"
#include "engine/ui/RectTransform.h"

namespace eng::sdk::widgets {

// Builds interface objects in code. Element and Centered create a child object with a placed rect,
// while Picture and Label add a drawable component to an object that already exists, so a picture
// takes two calls. FillLabel does both steps for text.
Color Hex(const char* hex) {
    Color c;
    Color::FromHex(hex, c);
    return c;
}

GameObject* Element(const char* name, GameObject* parent, Vector2 anchorMin, Vector2 anchorMax, Vector2 pos,
                    Vector2 size, Vector2 pivot) {
    GameObject* g = GameObject::Create(name, parent->transform());
    ui::RectTransform* r = ui::RectOf(g);
    r->SetAnchors(anchorMin, anchorMax);
    r->SetPivot(pivot);
    r->SetSizeDelta(size);
    r->SetAnchoredPosition(pos);
    return g;
}

GameObject* Centered(const char* name, GameObject* parent, Vector2 pos, Vector2 size) {
    // Both anchors sit at the parent's centre and Element's default pivot is the rect's own
    // centre, so pos is the offset between the two centres and {0, 0} puts one on the other.
    return Element(name, parent, {0.5f, 0.5f}, {0.5f, 0.5f}, pos, size);
}

ui::Image* Picture(GameObject* g, const char* sprite, Color color, bool sliced) {
    auto* img = g->AddComponent<ui::Image>();
    if (sprite) img->sprite = LoadSprite(sprite);
    img->color = color;
    img->type = sliced ? ui::Image::Type::Sliced : ui::Image::Type::Simple;
    return img;
}

ui::Text* Label(GameObject* g, const std::string& text, int size, bool bold, Color color,
                ui::TextAnchor align) {
    auto* t = g->AddComponent<ui::Text>();
    t->SetText(text);
    t->fontSize = size;
    t->bold = bold;
    t->color = color;
    t->alignment = align;
    return t;
}

ui::Text* FillLabel(GameObject* parent, const char* name, const std::string& text, int size, bool bold,
                    Color color, ui::TextAnchor align) {
    GameObject* g = GameObject::Create(name, parent->transform());
    // The rect takes its size from the parent, so no size is passed and align places the text
    // within the parent's whole area.
    ui::RectOf(g)->Stretch();
    return Label(g, text, size, bold, color, align);
}

}  // namespace eng::sdk::widgets
