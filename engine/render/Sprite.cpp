// Sprite geometry and the grey twin.
#include "engine/render/Sprite.h"

namespace eng {

Sprite::Sprite(TexturePtr tex, std::string n) : texture(std::move(tex)), name(std::move(n)) {
    if (texture) {
        rect = {0, 0, float(texture->width()), float(texture->height())};
        // The centre is equally far from top and bottom, so the y-up pivot needs no flip here.
        pivot = {rect.width / 2, rect.height / 2};
    }
}

Sprite::Sprite(TexturePtr tex, Rect r, Vector2 p, float ppu, SpriteBorder b, std::string n)
    : texture(std::move(tex)), rect(r), pivot(p), pixelsPerUnit(ppu > 0 ? ppu : kPixelsPerUnit), border(b),
      name(std::move(n)) {}

Vector2 Sprite::normalizedPivot() const {
    // An empty region has nothing to divide by, so its pivot reads as the centre.
    return {rect.width > 0 ? pivot.x / rect.width : 0.5f, rect.height > 0 ? pivot.y / rect.height : 0.5f};
}

std::shared_ptr<const Sprite> Sprite::Grey() const {
    // Built on the first call and kept; a sprite without a texture gets a twin without one.
    if (!grey_) {
        auto g = std::make_shared<Sprite>(texture ? texture->Grey() : nullptr, rect, pivot, pixelsPerUnit, border,
                                          name + "#grey");
        grey_ = g;
    }
    return grey_;
}

}  // namespace eng
