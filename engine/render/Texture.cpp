// Texture ownership, its grey twin, its opacity and uniformity.
#include "engine/render/Texture.h"

#include <algorithm>

namespace eng {

// Derives a grey copy and two properties from an image, each computed on first request and kept in
// mutable members; this holds because the pixels never change after construction.
Texture::Texture(Image image, std::string name) : image_(std::move(image)), name_(std::move(name)) {}

std::shared_ptr<Texture> Texture::Grey() const {
    if (!grey_) {
        grey_ = std::make_shared<Texture>(MakeGrey(image_), name_ + "#grey");
        grey_->smooth = smooth;
    }
    return grey_;
}

bool Texture::opaque() const {
    if (opaque_ < 0) {
        opaque_ = !image_.empty() && std::all_of(image_.pixels.begin(), image_.pixels.end(),
                                                 [](const Pixel& p) { return p.a == 255; });
    }
    return opaque_ == 1;
}

bool Texture::uniform(Pixel* texel) const {
    if (uniform_ < 0) {
        const auto& px = image_.pixels;
        // An empty image counts as not uniform, so front() below always has a pixel to read.
        uniform_ =
            !px.empty() && std::all_of(px.begin(), px.end(), [&](const Pixel& p) { return p == px.front(); });
    }
    if (uniform_ == 1 && texel) *texel = image_.pixels.front();
    return uniform_ == 1;
}

}  // namespace eng
