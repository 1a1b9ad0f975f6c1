// A texture: an immutable RGBA image plus whatever a back end uploaded for it. Textures are made
// without a renderer (loading, recipes, text) and uploaded lazily on first draw, so assets can
// load before the window exists and tests can run on the null back end.
#pragma once
#include <cstdint>
#include <memory>
#include <string>

#include "engine/render/Image.h"

namespace eng {

// What a back end keeps per texture (an SDL_Texture, say). Owned by the texture.
class BackendTexture {
public:
    virtual ~BackendTexture() = default;
    // Serial of the back end that made it (not its address: a new renderer may reuse that).
    virtual uint64_t owner() const = 0;
};

// Shared (TexturePtr) so a renderer that draws a frame later can keep the ones it was given.
class Texture : public std::enable_shared_from_this<Texture> {
public:
    explicit Texture(Image image, std::string name = {});
    int width() const { return image_.width; }
    int height() const { return image_.height; }
    const Image& image() const { return image_; }
    const std::string& name() const { return name_; }
    // Linear filtering when scaled (default); pixel art and golden tests may want nearest.
    bool smooth = true;

    // The desaturated copy, made once and kept.
    std::shared_ptr<Texture> Grey() const;
    // Every texel fully opaque (worked out once): drawing it hides what lies below.
    bool opaque() const;
    // Every texel the same (worked out once): then `texel` is it, and drawing is a plain fill.
    bool uniform(Pixel* texel = nullptr) const;

    // Back-end slot; only renderers touch it.
    BackendTexture* backend() const { return backend_.get(); }
    void SetBackend(std::unique_ptr<BackendTexture> b) const { backend_ = std::move(b); }
    // The software rasterizer's own slot (resampled copies), apart from the back-end one so a
    // GPU renderer in the same process never throws it away.
    BackendTexture* rasterData() const { return raster_.get(); }
    void SetRasterData(std::unique_ptr<BackendTexture> d) const { raster_ = std::move(d); }

private:
    Image image_;
    std::string name_;
    mutable std::unique_ptr<BackendTexture> backend_, raster_;
    mutable std::shared_ptr<Texture> grey_;
    mutable int opaque_ = -1, uniform_ = -1;
};

using TexturePtr = std::shared_ptr<Texture>;

}  // namespace eng
