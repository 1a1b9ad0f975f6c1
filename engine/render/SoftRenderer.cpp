// The software back end over the engine's own rasterizer. Headless it draws into a buffer it
// owns; on a window it draws into the window's surface and shows it with
// SDL_UpdateWindowSurface, asking SDL for the plain framebuffer (no OpenGL texture upload per
// frame, which costs more than the drawing on X11). Same rasterizer either way, so windowed and
// headless frames are byte-identical. A tall enough canvas records each frame and draws it on
// several threads (SoftBands) when it is shown or read back.
#include <SDL.h>

#include <algorithm>
#include <atomic>
#include <memory>
#include <thread>
#include <vector>

#include "engine/core/Log.h"
#include "engine/render/Renderer.h"
#include "engine/render/SoftBands.h"
#include "engine/render/SoftRaster.h"

namespace eng {
namespace {

std::atomic<int> gDrawThreads{0};

int DrawThreads() {
    const int asked = gDrawThreads.load();
    if (asked > 0) return asked;
    return int(std::clamp(std::thread::hardware_concurrency(), 1u, 4u));
}

bool IsXrgbSurface(const SDL_Surface* s) {
    return s && s->format->BytesPerPixel == 4 && s->format->Rmask == 0x00FF0000u &&
           s->format->Gmask == 0x0000FF00u && s->format->Bmask == 0x000000FFu && !SDL_MUSTLOCK(s) &&
           s->pitch % 4 == 0;
}

class SoftRenderer final : public Renderer {
public:
    SoftRenderer(int w, int h, SDL_Window* window) : window_(window) {
        if (window_)
            BeginFrame();
        else
            Resize(w, h);
        // A window's height can change; its first surface decides, like a canvas's size.
        if (const int threads = DrawThreads(); threads > 1 && raster_.target().height >= kBandedMinHeight) {
            bands_ = std::make_unique<soft::Bands>(threads);
            raster_.SetPass(soft::Raster::Pass::Prepare);
        }
    }

    bool ok() const { return raster_.target().pixels != nullptr; }
    int width() const override { return raster_.target().width; }
    int height() const override { return raster_.target().height; }
    std::string backendName() const override { return "software"; }

    void BeginFrame() override {
        if (!window_) return;
        Finish();  // drawn onto the surface it was meant for
        // Fetched every frame: a resized window gets a new surface.
        SDL_Surface* s = SDL_GetWindowSurface(window_);
        if (!s) {
            if (!warned_) log::Error("render: the window has no surface: ", SDL_GetError());
            warned_ = true;
            return;
        }
        surface_ = s;
        if (IsXrgbSurface(s)) {
            own_.clear();
            SetTarget({static_cast<uint32_t*>(s->pixels), s->w, s->h, s->pitch / 4});
        } else if (raster_.target().width != s->w || raster_.target().height != s->h || own_.empty()) {
            Resize(s->w, s->h);  // drawn here, converted into the window's format on Present
        }
    }

    void Clear(Color c) override {
        if (Recording()) return bands_->Clear(c);
        raster_.Clear(c);
    }
    void DrawQuad(const Quad& q) override {
        raster_.DrawQuad(q);  // recording: makes the resampled copies the bands will find
        if (Recording()) bands_->DrawQuad(q);
    }
    void FillRect(const Rect& r, Color c, BlendMode blend) override {
        if (Recording()) return bands_->FillRect(r, c, blend);
        raster_.FillRect(r, c, blend);
    }
    void DrawGeometry(const Texture* texture, const std::vector<Vertex>& vertices,
                      const std::vector<int>& indices, BlendMode blend) override {
        raster_.DrawTriangles(texture, vertices, indices, blend);
        if (Recording()) bands_->DrawTriangles(texture, vertices, indices, blend);
    }

    bool ReadPixels(Image& out) override {
        const soft::Target& t = raster_.target();
        if (!t.pixels) return false;
        Finish();
        out = Image(t.width, t.height);
        for (int y = 0; y < t.height; ++y) {
            const uint32_t* row = t.pixels + size_t(y) * size_t(t.pitch);
            for (int x = 0; x < t.width; ++x) {
                uint32_t v = row[x];
                out.at(x, y) = {uint8_t(v >> 16), uint8_t(v >> 8), uint8_t(v), 255};
            }
        }
        return true;
    }

    void Present() override {
        Finish();
        if (!window_ || !surface_) return;
        if (!own_.empty()) {
            const soft::Target& t = raster_.target();
            SDL_ConvertPixels(t.width, t.height, SDL_PIXELFORMAT_RGB888, t.pixels, t.pitch * 4,
                              surface_->format->format, surface_->pixels, surface_->pitch);
        }
        if (SDL_UpdateWindowSurface(window_) != 0 && !warned_) {
            log::Error("render: cannot show the frame: ", SDL_GetError());
            warned_ = true;
        }
    }

protected:
    void ApplyClip(const Rect* r) override {
        raster_.SetClip(r);
        if (bands_ && !bands_->empty()) bands_->Clip(r);
    }

private:
    // With bands, true: the draw is recorded, the first of a frame after the clip in force.
    bool Recording() {
        if (!bands_) return false;
        if (bands_->empty()) {
            Rect c = clip();
            bands_->Clip(hasClip() ? &c : nullptr);
        }
        return true;
    }
    void Finish() {
        if (bands_)
            bands_->Run(raster_.target());
        else
            raster_.Flush();
    }
    void Resize(int w, int h) {
        Finish();  // into the buffer it was recorded for
        own_.assign(size_t(std::max(w, 1)) * size_t(std::max(h, 1)), 0);
        SetTarget({own_.data(), std::max(w, 1), std::max(h, 1), std::max(w, 1)});
    }
    void SetTarget(soft::Target t) {
        Finish();
        raster_.SetTarget(t);
        Rect c = clip();
        raster_.SetClip(hasClip() ? &c : nullptr);
    }

    SDL_Window* window_;
    SDL_Surface* surface_ = nullptr;
    std::vector<uint32_t> own_;
    soft::Raster raster_;
    std::unique_ptr<soft::Bands> bands_;  // declared last: its threads stop first
    bool warned_ = false;
};

}  // namespace

void SetSoftwareDrawThreads(int threads) {
    gDrawThreads = std::max(threads, 0);
}

std::unique_ptr<Renderer> CreateSoftwareRenderer(int width, int height) {
    if (width <= 0 || height <= 0 || width > 16384 || height > 16384) {
        log::Error("render: cannot make a ", width, "x", height, " canvas");
        return nullptr;
    }
    return std::make_unique<SoftRenderer>(width, height, nullptr);
}

std::unique_ptr<Renderer> CreateWindowSoftwareRenderer(void* sdlWindow) {
    auto* window = static_cast<SDL_Window*>(sdlWindow);
    if (!window) return nullptr;
    // Before the window's surface exists: SDL would otherwise show it through an OpenGL texture.
    SDL_SetHint(SDL_HINT_FRAMEBUFFER_ACCELERATION, "0");
    auto r = std::make_unique<SoftRenderer>(0, 0, window);
    if (!r->ok()) return nullptr;
    log::Info("render: software renderer ", r->width(), "x", r->height());
    return r;
}

}  // namespace eng
