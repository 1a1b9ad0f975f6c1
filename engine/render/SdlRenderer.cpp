// SDL_Renderer back end: OpenGL on a window, drawing into an XRGB target texture that Present
// copies to the window; and SDL's software renderer on an XRGB surface, kept as the reference
// the engine's own rasterizer is checked against.
#include <SDL.h>

#include <algorithm>
#include <cmath>

#include <memory>

#include "engine/core/Log.h"
#include "engine/render/Renderer.h"

namespace eng {
namespace {

// Draws through an SDL_Renderer, either into a canvas texture that Present copies to the window or
// straight into a caller-made surface. Draw calls are normalised, culled and turned into SDL
// calls; textures are uploaded on first use and cached on the Texture itself. A serial tells which
// renderer owns a cached upload, and a shared Alive token tells whether that renderer still
// exists. With a window, the canvas stays the render target between calls, so code that unbinds it
// must bind it again.
struct Alive {};
uint64_t lastSerial = 0;

// An uploaded texture; freed with its renderer when that goes first (SDL frees them itself).
class SdlTexture final : public BackendTexture {
public:
    SdlTexture(SDL_Texture* t, std::weak_ptr<Alive> alive, uint64_t owner)
        : tex(t), alive_(std::move(alive)), owner_(owner) {}
    ~SdlTexture() override {
        // The renderer drops the token before it destroys its SDL textures, so an expired token
        // means this one is already gone and must not be destroyed again.
        if (!alive_.expired()) SDL_DestroyTexture(tex);
    }
    uint64_t owner() const override { return owner_; }
    SDL_Texture* tex;

private:
    std::weak_ptr<Alive> alive_;
    uint64_t owner_;
};

SDL_BlendMode ToSdl(BlendMode b) { return b == BlendMode::Additive ? SDL_BLENDMODE_ADD : SDL_BLENDMODE_BLEND; }
// Rounds to nearest after clamping: 0.5 becomes 127.5 + 0.5 = 128.
Uint8 Byte(float v) { return static_cast<Uint8>(Mathf::Clamp01(v) * 255.f + 0.5f); }
SDL_Color ToSdl(const Color& c) { return {Byte(c.r), Byte(c.g), Byte(c.b), Byte(c.a)}; }

class SdlRenderer final : public Renderer {
public:
    SdlRenderer(SDL_Renderer* r, SDL_Surface* surface, SDL_Window* window)
        : r_(r), surface_(surface), window_(window), alive_(std::make_shared<Alive>()) {
        SDL_RendererInfo info{};
        SDL_GetRendererInfo(r_, &info);
        name_ = info.name ? info.name : "sdl";
        // MakeCanvas also sets the width and height, so both branches leave the size known.
        if (window_) MakeCanvas();
        else SDL_GetRendererOutputSize(r_, &w_, &h_);
    }
    ~SdlRenderer() override {
        alive_.reset();  // SDL_DestroyRenderer frees every texture made on it
        SDL_DestroyRenderer(r_);
        // The surface goes last because the software renderer draws into it.
        if (surface_) SDL_FreeSurface(surface_);
    }
    // False when a windowed renderer got no canvas; CreateSdlRenderer then gives it up.
    bool ok() const { return window_ == nullptr || canvas_ != nullptr; }

    int width() const override { return w_; }
    int height() const override { return h_; }
    std::string backendName() const override { return name_; }

    void BeginFrame() override {
        if (!window_) return;
        int w = 0, h = 0;
        // With a target bound, SDL reports the target's size, so the canvas must be unbound for a
        // window resize to show.
        SDL_SetRenderTarget(r_, nullptr);
        SDL_GetRendererOutputSize(r_, &w, &h);
        if (w != w_ || h != h_) MakeCanvas();
        else SDL_SetRenderTarget(r_, canvas_);
    }

    void Clear(Color c) override {
        SDL_Color s = ToSdl(c);
        SDL_SetRenderDrawColor(r_, s.r, s.g, s.b, 255);
        SDL_RenderClear(r_);
    }

    void DrawQuad(const Quad& in) override {
        Quad q = in;
        // A negative size mirrors the quad in place. Width -40 with pivot 0.25 at x = 100 spans 70
        // to 110; width 40 with pivot 0.75 and the flip toggled covers the same span. The checks
        // and the SDL calls below then see positive sizes only.
        if (q.size.x < 0) { q.size.x = -q.size.x; q.flipX = !q.flipX; q.pivot.x = 1 - q.pivot.x; }
        if (q.size.y < 0) { q.size.y = -q.size.y; q.flipY = !q.flipY; q.pivot.y = 1 - q.pivot.y; }
        if (q.size.x <= 0 || q.size.y <= 0 || q.tint.a <= 0) return;
        // A camera at rest still leaves float dust in rotations; a hundredth of a degree moves
        // no on-screen pixel, and the unrotated path is the fast one.
        if (std::fabs(q.rotation) < 0.01f) q.rotation = 0;
        if (!q.texture) return SolidQuad(q);
        SDL_Texture* t = Upload(*q.texture);
        if (!t) return;
        SDL_Color c = ToSdl(q.tint);
        // Colour, alpha and blend mode stay set on the SDL texture, and other quads share it, so
        // they are set for every draw.
        SDL_SetTextureColorMod(t, c.r, c.g, c.b);
        SDL_SetTextureAlphaMod(t, c.a);
        SDL_SetTextureBlendMode(t, ToSdl(q.blend));
        SDL_Rect src{int(q.src.x), int(q.src.y), int(q.src.width), int(q.src.height)};
        bool whole = q.src.width <= 0 || q.src.height <= 0;
        SDL_FRect dst{q.center.x - q.pivot.x * q.size.x, q.center.y - q.pivot.y * q.size.y, q.size.x, q.size.y};
        int flip = (q.flipX ? SDL_FLIP_HORIZONTAL : 0) | (q.flipY ? SDL_FLIP_VERTICAL : 0);
        // Only for unrotated quads: dst does not bound a rotated one, so testing it against the
        // screen could drop visible parts.
        if (q.rotation == 0 && !VisibleWindow(*q.texture, q.flipX, q.flipY, whole, src, dst)) return;
        if (q.rotation == 0 && flip == 0) {
            SDL_RenderCopyF(r_, t, whole ? nullptr : &src, &dst);
        } else {
            // SDL takes the pivot in pixels from the corner of dst and turns clockwise, hence the
            // negated angle.
            SDL_FPoint pivot{q.pivot.x * q.size.x, q.pivot.y * q.size.y};
            SDL_RenderCopyExF(r_, t, whole ? nullptr : &src, &dst, -q.rotation, &pivot, SDL_RendererFlip(flip));
        }
    }

    // The software scaler allocates the whole destination: a stage backdrop thousands of pixels
    // wide costs tens of milliseconds a frame. For an unrotated quad larger than the screen, keep
    // only the texels that land on screen (whole texels, so the mapping is unchanged). False when
    // nothing is visible.
    bool VisibleWindow(const Texture& tex, bool flipX, bool flipY, bool& whole, SDL_Rect& src, SDL_FRect& dst) {
        float vw = float(width()), vh = float(height());
        if (dst.x >= vw || dst.y >= vh || dst.x + dst.w <= 0 || dst.y + dst.h <= 0) return false;
        // A quad no larger than the screen is copied whole, even when part of it hangs over an
        // edge.
        if (dst.w <= vw && dst.h <= vh) return true;
        SDL_Rect s = whole ? SDL_Rect{0, 0, tex.width(), tex.height()} : src;
        // Keeps a zero texel count out of the division in axis.
        if (s.w <= 0 || s.h <= 0) return true;
        auto axis = [](float d0, float dlen, float view, int s0, int slen, bool flip, float& outD0, float& outDlen,
                       int& outS0, int& outSlen) {
            // Pixels per texel; the visible range is widened to whole texels. With d0 = -1005,
            // length 4000, view 800 and 400 texels, k is 10 and the range 100.5 to 180.5 becomes
            // 100 to 181, drawn from -5 with length 810. Flipped, the source starts at 400 - 181 =
            // 219, because the left of the screen then shows the right of the texture.
            float k = dlen / float(slen);
            float a = std::max(0.f, -d0) / k, b = (std::min(view, d0 + dlen) - d0) / k;
            int i0 = std::clamp(int(std::floor(a)), 0, slen), i1 = std::clamp(int(std::ceil(b)), i0, slen);
            outD0 = d0 + float(i0) * k;
            outDlen = float(i1 - i0) * k;
            outS0 = s0 + (flip ? slen - i1 : i0);
            outSlen = i1 - i0;
        };
        SDL_FRect d = dst;
        SDL_Rect n = s;
        axis(dst.x, dst.w, vw, s.x, s.w, flipX, d.x, d.w, n.x, n.w);
        axis(dst.y, dst.h, vh, s.y, s.h, flipY, d.y, d.h, n.y, n.h);
        if (n.w <= 0 || n.h <= 0) return false;
        dst = d;
        src = n;
        whole = false;
        return true;
    }

    void FillRect(const Rect& r, Color c, BlendMode blend) override {
        if (c.a <= 0 || r.width <= 0 || r.height <= 0) return;
        SDL_Color s = ToSdl(c);
        // The blend mode is renderer state shared with untextured geometry, so both set it before
        // drawing.
        SDL_SetRenderDrawBlendMode(r_, ToSdl(blend));
        SDL_SetRenderDrawColor(r_, s.r, s.g, s.b, s.a);
        SDL_FRect f{r.x, r.y, r.width, r.height};
        SDL_RenderFillRectF(r_, &f);
    }

    void DrawGeometry(const Texture* texture, const std::vector<Vertex>& vertices, const std::vector<int>& indices,
                      BlendMode blend) override {
        if (vertices.empty()) return;
        SDL_Texture* t = texture ? Upload(*texture) : nullptr;
        // A texture that cannot be uploaded draws nothing, rather than falling back to plain
        // coloured triangles.
        if (texture && !t) return;
        verts_.resize(vertices.size());
        for (size_t i = 0; i < vertices.size(); ++i) {
            const Vertex& v = vertices[i];
            verts_[i] = {{v.position.x, v.position.y}, ToSdl(v.color), {v.uv.x, v.uv.y}};
        }
        if (t) {
            // The vertices carry the colour here; a tint left on the texture by DrawQuad would
            // multiply it again.
            SDL_SetTextureColorMod(t, 255, 255, 255);
            SDL_SetTextureAlphaMod(t, 255);
            SDL_SetTextureBlendMode(t, ToSdl(blend));
        } else {
            SDL_SetRenderDrawBlendMode(r_, ToSdl(blend));
        }
        SDL_RenderGeometry(r_, t, verts_.data(), int(verts_.size()), indices.empty() ? nullptr : indices.data(),
                           int(indices.size()));
    }

    bool ReadPixels(Image& out) override {
        // Rows are packed with four bytes a pixel, matching the pitch passed to SDL. On failure
        // the image is emptied again, so the caller never gets a blank picture of full size.
        out = Image(w_, h_);
        if (SDL_RenderReadPixels(r_, nullptr, SDL_PIXELFORMAT_RGBA32, out.pixels.data(), w_ * 4) != 0) {
            log::Error("render: cannot read pixels: ", SDL_GetError());
            out = Image();
            return false;
        }
        return true;
    }

    void Present() override {
        if (!window_) return;
        SDL_SetRenderTarget(r_, nullptr);
        // A clip left on the window would cut the canvas copy.
        SDL_RenderSetClipRect(r_, nullptr);
        SDL_SetTextureBlendMode(canvas_, SDL_BLENDMODE_NONE);
        SDL_RenderCopy(r_, canvas_, nullptr, nullptr);
        SDL_RenderPresent(r_);
        // Later drawing and read-back must reach the canvas again, and the clip has to be set anew
        // after the change of target.
        SDL_SetRenderTarget(r_, canvas_);
        Reclip();
    }

protected:
    void ApplyClip(const Rect* r) override {
        if (!r) {
            SDL_RenderSetClipRect(r_, nullptr);
            return;
        }
        // Rounds outwards so partly covered pixels stay inside: 10.4 to 20.2 becomes 10 to 21.
        int x0 = int(std::floor(r->xMin())), y0 = int(std::floor(r->yMin()));
        int x1 = int(std::ceil(r->xMax())), y1 = int(std::ceil(r->yMax()));
        // An empty clip would mean "no clip" to SDL: clip to a point off the canvas instead.
        SDL_Rect s = x1 > x0 && y1 > y0 ? SDL_Rect{x0, y0, x1 - x0, y1 - y0} : SDL_Rect{-2, -2, 1, 1};
        SDL_RenderSetClipRect(r_, &s);
    }

private:
    void Reclip() {
        if (hasClip()) {
            Rect c = clip();
            ApplyClip(&c);
        } else {
            ApplyClip(nullptr);
        }
    }

    void MakeCanvas() {
        if (canvas_) SDL_DestroyTexture(canvas_);
        // Cleared at once so that a failed creation cannot leave a pointer to the destroyed
        // texture.
        canvas_ = nullptr;
        SDL_SetRenderTarget(r_, nullptr);
        SDL_GetRendererOutputSize(r_, &w_, &h_);
        // A window without area still gets a one-pixel canvas, since SDL refuses textures of zero
        // size.
        canvas_ = SDL_CreateTexture(r_, SDL_PIXELFORMAT_RGB888, SDL_TEXTUREACCESS_TARGET, std::max(w_, 1),
                                    std::max(h_, 1));
        if (!canvas_ || SDL_SetRenderTarget(r_, canvas_) != 0) {
            log::Error("render: cannot make the XRGB canvas: ", SDL_GetError());
            if (canvas_) SDL_DestroyTexture(canvas_);
            canvas_ = nullptr;
            return;
        }
        Reclip();
    }

    void SolidQuad(const Quad& q) {
        if (q.rotation == 0) {
            FillRect({q.center.x - q.pivot.x * q.size.x, q.center.y - q.pivot.y * q.size.y, q.size.x, q.size.y},
                     q.tint, q.blend);
            return;
        }
        // Screen y points down, so the angle is negated to turn counter-clockwise as seen. At 90
        // degrees a corner 10 pixels right of the pivot lands 10 pixels above it.
        float rad = -q.rotation * Mathf::Deg2Rad, cs = std::cos(rad), sn = std::sin(rad);
        std::vector<Vertex> v(4);
        const Vector2 corners[4] = {{0, 0}, {1, 0}, {1, 1}, {0, 1}};
        for (int i = 0; i < 4; ++i) {
            Vector2 l{(corners[i].x - q.pivot.x) * q.size.x, (corners[i].y - q.pivot.y) * q.size.y};
            v[i] = {{q.center.x + l.x * cs - l.y * sn, q.center.y + l.x * sn + l.y * cs}, q.tint, {}};
        }
        DrawGeometry(nullptr, v, {0, 1, 2, 0, 2, 3}, q.blend);
    }

    // Returns this renderer's cached texture or makes one; null means there is nothing to draw.
    // Pixels and the smooth flag are read only when uploading, so changing them does not affect an
    // upload that is still cached.
    SDL_Texture* Upload(const Texture& tex) {
        if (auto* b = tex.backend(); b && b->owner() == serial_) return static_cast<SdlTexture*>(b)->tex;
        if (tex.image().empty()) return nullptr;
        SDL_Texture* t = SDL_CreateTexture(r_, SDL_PIXELFORMAT_RGBA32, SDL_TEXTUREACCESS_STATIC, tex.width(),
                                           tex.height());
        if (!t) {
            log::Error("render: cannot upload texture ", tex.name(), ": ", SDL_GetError());
            return nullptr;
        }
        SDL_UpdateTexture(t, nullptr, tex.image().pixels.data(), tex.width() * 4);
        SDL_SetTextureScaleMode(t, tex.smooth ? SDL_ScaleModeLinear : SDL_ScaleModeNearest);
        tex.SetBackend(std::make_unique<SdlTexture>(t, alive_, serial_));
        return t;
    }

    SDL_Renderer* r_;
    SDL_Surface* surface_;
    SDL_Window* window_;
    SDL_Texture* canvas_ = nullptr;
    std::shared_ptr<Alive> alive_;
    // Identifies the owner of an upload; an address would not do, as a new renderer may get that
    // of a destroyed one.
    uint64_t serial_ = ++lastSerial;
    std::string name_;
    int w_ = 0, h_ = 0;
    std::vector<SDL_Vertex> verts_;
};

// Returns the index SDL_CreateRenderer expects. The caller must check for -1, which SDL would take
// as a request for the first suitable driver.
int FindDriver(const char* name) {
    for (int i = 0, n = SDL_GetNumRenderDrivers(); i < n; ++i) {
        SDL_RendererInfo info{};
        if (SDL_GetRenderDriverInfo(i, &info) == 0 && info.name && std::string(info.name) == name) return i;
    }
    return -1;
}

}  // namespace

std::unique_ptr<Renderer> CreateSdlSoftwareRenderer(int width, int height) {
    SDL_Surface* s = SDL_CreateRGBSurfaceWithFormat(0, width, height, 32, SDL_PIXELFORMAT_RGB888);
    if (!s) {
        log::Error("render: cannot make a ", width, "x", height, " surface: ", SDL_GetError());
        return nullptr;
    }
    SDL_Renderer* r = SDL_CreateSoftwareRenderer(s);
    if (!r) {
        log::Error("render: cannot make a software renderer: ", SDL_GetError());
        SDL_FreeSurface(s);
        return nullptr;
    }
    // From here the SdlRenderer owns both the renderer and the surface; the failure path above
    // frees the surface itself.
    return std::make_unique<SdlRenderer>(r, s, nullptr);
}

std::unique_ptr<Renderer> CreateSdlRenderer(void* sdlWindow, bool preferGL) {
    auto* window = static_cast<SDL_Window*>(sdlWindow);
    if (!window) return nullptr;
    SDL_Renderer* r = nullptr;
    if (preferGL) {
        int gl = FindDriver("opengl");
        // Target texture support is requested because MakeCanvas renders into a texture.
        if (gl >= 0) r = SDL_CreateRenderer(window, gl, SDL_RENDERER_ACCELERATED | SDL_RENDERER_TARGETTEXTURE);
        if (!r) log::Info("render: no OpenGL renderer (", SDL_GetError(), "), using software");
    }
    if (!r) return CreateWindowSoftwareRenderer(window);
    auto out = std::make_unique<SdlRenderer>(r, nullptr, window);
    // Dropping the object here also destroys the SDL renderer; there is no second try with the
    // software one.
    if (!out->ok()) return nullptr;
    log::Info("render: ", out->backendName(), " renderer ", out->width(), "x", out->height());
    return out;
}

}  // namespace eng
