// Texture ownership and its grey twin.
#include "engine/render/Texture.h"

namespace eng {

Texture::Texture(Image image, std::string name) : image_(std::move(image)), name_(std::move(name)) {}

std::shared_ptr<Texture> Texture::Grey() const {
    if (!grey_) {
        grey_ = std::make_shared<Texture>(MakeGrey(image_), name_ + "#grey");
        grey_->smooth = smooth;
    }
    return grey_;
}

}  // namespace eng
