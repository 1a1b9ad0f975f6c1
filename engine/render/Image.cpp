// Image file I/O through SDL_image, colour conversion and the grey copy.
#include "engine/render/Image.h"

#include <SDL.h>
#include <SDL_image.h>

#include <cstring>

#include "engine/core/Log.h"

namespace eng {

namespace {
// Loads image files as 8-bit RGBA, saves them as PNG, converts between float and byte colours and
// makes grey copies. Failures are logged and returned: LoadImageFile gives an empty Image, SavePng
// false. Float channels are clamped to 0..1 and rounded, so 0.5 becomes 128.
uint8_t ToByte(float v) { return static_cast<uint8_t>(Mathf::Clamp01(v) * 255.f + 0.5f); }
}  // namespace

Pixel ToPixel(const Color& c) { return {ToByte(c.r), ToByte(c.g), ToByte(c.b), ToByte(c.a)}; }
Color ToColor(const Pixel& p) { return {p.r / 255.f, p.g / 255.f, p.b / 255.f, p.a / 255.f}; }

Image LoadImageFile(const std::string& path) {
    SDL_Surface* loaded = IMG_Load(path.c_str());
    if (!loaded) {
        log::Error("image: cannot load ", path, ": ", IMG_GetError());
        return {};
    }
    // RGBA32 means r, g, b, a in memory order on either endianness, as the raw copy into Pixel
    // needs.
    SDL_Surface* rgba = SDL_ConvertSurfaceFormat(loaded, SDL_PIXELFORMAT_RGBA32, 0);
    SDL_FreeSurface(loaded);
    if (!rgba) {
        log::Error("image: cannot convert ", path, ": ", SDL_GetError());
        return {};
    }
    Image img(rgba->w, rgba->h);
    SDL_LockSurface(rgba);
    // Row by row, since the surface may pad its rows to a pitch above width * 4.
    for (int y = 0; y < rgba->h; ++y)
        std::memcpy(&img.at(0, y), static_cast<uint8_t*>(rgba->pixels) + y * rgba->pitch, size_t(rgba->w) * 4);
    SDL_UnlockSurface(rgba);
    SDL_FreeSurface(rgba);
    return img;
}

bool SavePng(const Image& image, const std::string& path) {
    if (image.empty()) {
        log::Error("image: nothing to save to ", path);
        return false;
    }
    // The surface borrows the image's pixels, and freeing it leaves them alone.
    SDL_Surface* s = SDL_CreateRGBSurfaceWithFormatFrom(const_cast<Pixel*>(image.pixels.data()), image.width,
                                                        image.height, 32, image.width * 4, SDL_PIXELFORMAT_RGBA32);
    if (!s) {
        log::Error("image: cannot wrap pixels for ", path, ": ", SDL_GetError());
        return false;
    }
    bool ok = IMG_SavePNG(s, path.c_str()) == 0;
    if (!ok) log::Error("image: cannot write ", path, ": ", IMG_GetError());
    SDL_FreeSurface(s);
    return ok;
}

Image MakeGrey(const Image& src) {
    Image out = src;
    for (Pixel& p : out.pixels) {
        // The weights add up to 1000, so white stays 255, and 500 rounds to nearest: pure red
        // gives 76. Alpha is kept.
        auto l = static_cast<uint8_t>((299 * p.r + 587 * p.g + 114 * p.b + 500) / 1000);
        p.r = p.g = p.b = l;
    }
    return out;
}

}  // namespace eng
