// CPU-side RGBA pixel buffers: what sprite recipes draw into, what PNG files load to, what
// screenshots read back. Straight (not premultiplied) alpha, rows top to bottom.
#pragma once
#include <cstdint>
#include <string>
#include <vector>

#include "engine/core/Math.h"

namespace eng {

struct Pixel {
    uint8_t r = 0, g = 0, b = 0, a = 0;
    constexpr bool operator==(const Pixel&) const = default;
};

struct Image {
    int width = 0, height = 0;
    std::vector<Pixel> pixels;  // width * height, row-major from the top

    Image() = default;
    Image(int w, int h) : width(w), height(h), pixels(static_cast<size_t>(w) * h) {}
    bool empty() const { return width <= 0 || height <= 0; }
    Pixel& at(int x, int y) { return pixels[static_cast<size_t>(y) * width + x]; }
    const Pixel& at(int x, int y) const { return pixels[static_cast<size_t>(y) * width + x]; }
};

Pixel ToPixel(const Color& c);
Color ToColor(const Pixel& p);

// Loads a PNG (or any format SDL_image reads); empty image and a logged error on failure.
Image LoadImageFile(const std::string& path);
// Writes a PNG; false (logged) on failure.
bool SavePng(const Image& image, const std::string& path);

// Luminance copy with the alpha kept: the disabled look of a picture.
Image MakeGrey(const Image& src);

}  // namespace eng
