// Software rasterizer: spans per canvas row, bilinear quads, triangles by edge functions.
#include "engine/render/SoftRaster.h"

#include <algorithm>
#include <cmath>
#include <cstring>

#ifdef __SSE2__
#include <emmintrin.h>
#endif

#include "engine/render/SoftScaled.h"
#include "engine/render/SpriteDraw.h"

namespace eng::soft {

namespace {

// Rects and unrotated quads land on whole pixels the way SDL's renderers place them: start and
// length each cut to an integer (a fill at least one pixel), so layouts stay where they were.
float Whole(float v) {
    // The clamp keeps a later conversion to int in range, and the cut is towards zero, so -0.5
    // becomes 0. Start and length are cut separately: a start of 10.7 with length 5.6 gives pixels
    // 10 to 14, whatever the fractional far edge was.
    return std::trunc(std::clamp(v, -1e8f, 1e8f));
}

// There is no bounds check: callers clamp y to the source rect before asking for the row.
const Pixel* Row(const Texture& tex, int y) {
    return tex.image().pixels.data() + size_t(y) * size_t(tex.width());
}

// Bilinear texel at texel position (u, v) (texel centres at .5), clamped to the source rect.
uint32_t Bilinear(const Texture& tex, const int src[4], float u, float v) {
    // Texel centres sit at .5, so half a texel comes off before splitting into index and fraction.
    // With u = 3.25, pu is 2.75, i0 is 2 and fx is 192: texel 2 goes 192/256 of the way to texel
    // 3. A fraction that rounds up to 256 is still valid for LerpTexel.
    float pu = u - 0.5f, pv = v - 0.5f;
    float fu = std::floor(pu), fv = std::floor(pv);
    int i0 = int(fu), j0 = int(fv);
    uint32_t fx = uint32_t((pu - fu) * 256.f + 0.5f), fy = uint32_t((pv - fv) * 256.f + 0.5f);
    // Inclusive last texels of the source rect. Both neighbours are clamped to them, so a picture
    // that is part of a larger sheet does not pick up colour from the one beside it.
    int x0 = src[0], y0 = src[1], x1 = src[0] + src[2] - 1, y1 = src[1] + src[3] - 1;
    int ia = std::clamp(i0, x0, x1), ib = std::clamp(i0 + 1, x0, x1);
    int ja = std::clamp(j0, y0, y1), jb = std::clamp(j0 + 1, y0, y1);
    const Pixel* ra = Row(tex, ja);
    const Pixel* rb = Row(tex, jb);
    uint32_t top = LerpTexel(LoadTexel(ra + ia), LoadTexel(ra + ib), fx);
    uint32_t bottom = LerpTexel(LoadTexel(rb + ia), LoadTexel(rb + ib), fx);
    return LerpTexel(top, bottom, fy);
}

uint32_t Nearest(const Texture& tex, const int src[4], float u, float v) {
    // The clamp matters at the far edge: AffineQuad can pass u equal to src[0] + src[2], which is
    // one texel past the rect.
    int i = std::clamp(int(std::floor(u)), src[0], src[0] + src[2] - 1);
    int j = std::clamp(int(std::floor(v)), src[1], src[1] + src[3] - 1);
    return LoadTexel(Row(tex, j) + i);
}

}  // namespace

// Draws n texels over n canvas pixels, four at a time where SSE2 is present and singly for the
// rest. Both paths must round alike, because the start and length of a span decide which pixels
// land in the tail.
void BlendTexels(uint32_t* dst, const uint32_t* texels, int n, const Tint& tint, BlendMode blend) {
    int i = 0;
    bool white = tint.white();
#ifdef __SSE2__
    const __m128i zero = _mm_setzero_si128(), half = _mm_set1_epi16(128), full = _mm_set1_epi16(255);
    // _mm_set_epi16 lists lanes from the highest down, so red ends up in lane 0, matching the byte
    // order of an unpacked texel.
    const __m128i mod = _mm_set_epi16(short(tint.a), short(tint.b), short(tint.g), short(tint.r),
                                      short(tint.a), short(tint.b), short(tint.g), short(tint.r));
    const __m128i noAlpha = _mm_set_epi16(0, -1, -1, -1, 0, -1, -1, -1);
    // Mul255's rounding in unsigned 16-bit lanes. The largest sum is 255 * 255 + 128 + 254 =
    // 65407, so it does not wrap; the shifts must stay logical because such values have the top
    // bit set.
    auto div255 = [&](__m128i v) {
        __m128i t = _mm_add_epi16(v, half);
        return _mm_srli_epi16(_mm_add_epi16(t, _mm_srli_epi16(t, 8)), 8);
    };
    // Two texels (16-bit lanes R G B A) to premultiplied canvas order (B G R 0) and their alphas.
    auto shade = [&](__m128i x, __m128i& alpha) {
        // The tint goes in first, because the alpha spread over the lanes in the next step has to
        // include the tint's alpha.
        if (!white) x = div255(_mm_mullo_epi16(x, mod));
        alpha = _mm_shufflehi_epi16(_mm_shufflelo_epi16(x, 0xFF), 0xFF);
        __m128i p = div255(_mm_mullo_epi16(x, alpha));
        // Swaps lanes 0 and 2, red and blue, turning texel order into canvas order. The mask then
        // clears the alpha lane so that it adds nothing to the unused top byte of the canvas word.
        p = _mm_shufflehi_epi16(_mm_shufflelo_epi16(p, _MM_SHUFFLE(3, 0, 1, 2)), _MM_SHUFFLE(3, 0, 1, 2));
        return _mm_and_si128(p, noAlpha);
    };
    const __m128i alphaBits = _mm_set1_epi32(int(0xFF000000u)), low = _mm_set1_epi32(0xFF),
                  green = _mm_set1_epi32(0xFF00);
    // A plain copy is right only for Normal: an opaque additive texel still needs the canvas value
    // beneath it.
    const bool copies = white && blend == BlendMode::Normal;
    for (; i + 4 <= n; i += 4) {
        __m128i t = _mm_loadu_si128(reinterpret_cast<const __m128i*>(texels + i));
        __m128i* out = reinterpret_cast<__m128i*>(dst + i);
        // Four clear texels change nothing; four opaque ones through no tint are their colours.
        __m128i alphas = _mm_and_si128(t, alphaBits);
        // This holds for both blend modes and any tint, since a zero alpha stays zero when
        // multiplied and premultiplies the colour to zero.
        if (_mm_movemask_epi8(_mm_cmpeq_epi32(alphas, zero)) == 0xFFFF) continue;
        if (copies && _mm_movemask_epi8(_mm_cmpeq_epi32(alphas, alphaBits)) == 0xFFFF) {
            // Exchanges the red and blue bytes and drops alpha: texel 0xFF332211 becomes canvas
            // 0x00112233.
            __m128i rb = _mm_or_si128(_mm_slli_epi32(_mm_and_si128(t, low), 16),
                                      _mm_and_si128(_mm_srli_epi32(t, 16), low));
            _mm_storeu_si128(out, _mm_or_si128(rb, _mm_and_si128(t, green)));
            continue;
        }
        __m128i d = _mm_loadu_si128(out);
        __m128i alo, ahi;
        __m128i plo = shade(_mm_unpacklo_epi8(t, zero), alo), phi = shade(_mm_unpackhi_epi8(t, zero), ahi);
        if (blend == BlendMode::Additive) {
            _mm_storeu_si128(out, _mm_adds_epu8(d, _mm_packus_epi16(plo, phi)));
            continue;
        }
        // The canvas is scaled by 255 - alpha as in Over. A premultiplied channel is at most
        // alpha, so the sum below stays within 255 and the pack has nothing to saturate.
        __m128i dlo = div255(_mm_mullo_epi16(_mm_unpacklo_epi8(d, zero), _mm_sub_epi16(full, alo)));
        __m128i dhi = div255(_mm_mullo_epi16(_mm_unpackhi_epi8(d, zero), _mm_sub_epi16(full, ahi)));
        _mm_storeu_si128(out, _mm_packus_epi16(_mm_add_epi16(dlo, plo), _mm_add_epi16(dhi, phi)));
    }
#endif
    // Finishes the last zero to three pixels, or the whole span when built without SSE2.
    for (; i < n; ++i) dst[i] = Put(dst[i], Shade(texels[i], tint, white), blend);
}

// Starts afresh on a canvas: band, clip and a clear not yet flushed are all dropped. Call it
// before SetBand and SetClip, and Flush the previous canvas first if its clear still matters. The
// pitch counts 32-bit words, not bytes.
void Raster::SetTarget(Target t) {
    t_ = t;
    clearPending_ = false;
    by0_ = 0, by1_ = t_.height;
    SetClip(nullptr);
}

void Raster::SetBand(int y0, int y1) {
    // Rows outside the canvas are cut off, and a y1 below y0 gives an empty band rather than a
    // reversed one.
    by0_ = std::clamp(y0, 0, t_.height);
    by1_ = std::clamp(y1, by0_, t_.height);
    // The clip window was computed for the old band, so it is rebuilt from the kept rect, which is
    // stored uncut for this purpose.
    SetClip(hasClip_ ? &clip_ : nullptr);
}

// Turns the clip into whole pixel bounds cx0_..cx1_, cy0_..cy1_ (ends exclusive) that the drawing
// methods pass to PixelRange. Without a clip they are the full width and the rows of the band.
void Raster::SetClip(const Rect* clip) {
    hasClip_ = clip != nullptr;
    if (clip) clip_ = *clip;
    cx0_ = 0, cy0_ = by0_, cx1_ = t_.width, cy1_ = by1_;
    if (!clip) return;
    // Rounded outwards, so a pixel the clip only partly covers is still drawn: x from 10.3 to 20.2
    // gives columns 10 to 20.
    cx0_ = std::clamp(int(std::floor(clip->xMin())), 0, t_.width);
    cy0_ = std::clamp(int(std::floor(clip->yMin())), by0_, by1_);
    // Using cx0_ as the lower limit makes a clip that lies off the canvas an empty window instead
    // of a negative one.
    cx1_ = std::clamp(int(std::ceil(clip->xMax())), cx0_, t_.width);
    cy1_ = std::clamp(int(std::ceil(clip->yMax())), cy0_, by1_);
}

// Only notes the colour, with alpha forced to 1; Flush writes it. Waiting lets AxisQuad drop a
// clear that an opaque picture would cover entirely, and of two clears in a row only the later is
// written.
void Raster::Clear(Color c) {
    Src s = SolidSrc({c.r, c.g, c.b, 1});
    clearValue_ = s.rb | (s.g << 8);
    clearPending_ = true;
}

// Writes the pending clear. A method must call this before it touches pixels, or the clear would
// later wipe out what it drew; a frame also ends with it, in case nothing was drawn after the
// clear.
void Raster::Flush() {
    if (!clearPending_) return;
    clearPending_ = false;
    // The prepare pass writes no pixels, so there the clear is merely forgotten.
    if (pass_ == Pass::Prepare) return;
    // Covers the rows of the band at full width, regardless of the clip.
    for (int y = by0_; y < by1_; ++y)
        std::fill_n(t_.pixels + size_t(y) * size_t(t_.pitch), t_.width, clearValue_);
}

void Raster::PutSpan(uint32_t* row, int count, const Src& s, BlendMode blend) {
    // A range wholly outside the window can come back from PixelRange with its end before its
    // start, so a negative count is normal here.
    if (count <= 0) return;
    int i = 0;
    if (blend == BlendMode::Additive) {
        // The colour is premultiplied, so this catches black as well as a zero alpha: neither adds
        // anything.
        if ((s.rb | s.g) == 0) return;
#ifdef __SSE2__
        // Four pixels at a time, saturating per byte: the same sums as Add.
        const __m128i src = _mm_set1_epi32(int(s.rb | (s.g << 8)));
        for (; i + 4 <= count; i += 4) {
            __m128i* p = reinterpret_cast<__m128i*>(row + i);
            _mm_storeu_si128(p, _mm_adds_epu8(_mm_loadu_si128(p), src));
        }
#endif
        for (; i < count; ++i) row[i] = Add(row[i], s);
        return;
    }
    if (s.a == 0) return;
    // An opaque colour replaces the canvas without reading it.
    if (s.a == 255) {
        std::fill_n(row, count, s.rb | (s.g << 8));
        return;
    }
#ifdef __SSE2__
    // Four pixels at a time with Over's rounding: dst * (255 - a) / 255 + premultiplied source.
    const __m128i src = _mm_set1_epi32(int(s.rb | (s.g << 8)));
    const __m128i inv = _mm_set1_epi16(short(255 - s.a)), half = _mm_set1_epi16(128),
                  zero = _mm_setzero_si128();
    auto scale = [&](__m128i v) {
        __m128i t = _mm_add_epi16(_mm_mullo_epi16(v, inv), half);
        return _mm_srli_epi16(_mm_add_epi16(t, _mm_srli_epi16(t, 8)), 8);
    };
    for (; i + 4 <= count; i += 4) {
        __m128i* p = reinterpret_cast<__m128i*>(row + i);
        __m128i d = _mm_loadu_si128(p);
        __m128i lo = scale(_mm_unpacklo_epi8(d, zero)), hi = scale(_mm_unpackhi_epi8(d, zero));
        // A per-byte add without saturation is enough. With alpha 128 the source channel is at
        // most 128 and the scaled canvas at most 127, so no carry reaches the next channel.
        _mm_storeu_si128(p, _mm_add_epi8(_mm_packus_epi16(lo, hi), src));
    }
#endif
    for (; i < count; ++i) row[i] = Over(row[i], s);
}

void Raster::FillRect(const Rect& r, Color c, BlendMode blend) {
    // Leaving before Flush keeps a pending clear pending. The prepare pass has no work here, as a
    // solid colour needs nothing from a texture.
    if (c.a <= 0 || r.width <= 0 || r.height <= 0 || pass_ == Pass::Prepare) return;
    Flush();
    int x0, x1, y0, y1;
    // A rect at x = 10.7 and 0.4 wide becomes start 10, length 1, and so fills column 10.
    PixelRange(Whole(r.x), std::max(Whole(r.width), 1.f), cx0_, cx1_, x0, x1);
    PixelRange(Whole(r.y), std::max(Whole(r.height), 1.f), cy0_, cy1_, y0, y1);
    Src s = SolidSrc(c);
    for (int y = y0; y < y1; ++y) PutSpan(t_.pixels + size_t(y) * size_t(t_.pitch) + x0, x1 - x0, s, blend);
}

// Brings the quad to a positive size, then picks the cheapest route: FillRect or two triangles for
// a solid colour, AxisQuad for an upright picture, AffineQuad for a rotated one.
void Raster::DrawQuad(const Quad& in) {
    Quad q = in;
    // A negative size means mirrored. Mirroring the pivot too keeps the quad in place: centre 100,
    // size -40, pivot 0.25 spans 70 to 110, and so does size 40 with pivot 0.75.
    if (q.size.x < 0) q.size.x = -q.size.x, q.flipX = !q.flipX, q.pivot.x = 1 - q.pivot.x;
    if (q.size.y < 0) q.size.y = -q.size.y, q.flipY = !q.flipY, q.pivot.y = 1 - q.pivot.y;
    if (q.size.x <= 0 || q.size.y <= 0 || q.tint.a <= 0) return;
    // A camera at rest leaves float dust in rotations; a hundredth of a degree moves no pixel.
    if (std::fabs(q.rotation) < 0.01f) q.rotation = 0;
    if (!q.texture) {
        if (q.rotation == 0) {
            FillRect(
                {q.center.x - q.pivot.x * q.size.x, q.center.y - q.pivot.y * q.size.y, q.size.x, q.size.y},
                q.tint, q.blend);
            return;
        }
        // Four corners in order around the quad, cut along the diagonal from corner 0 to corner 2.
        QuadCorners c = CornersOf(q);
        std::vector<Vertex> v{
            {c.p[0], q.tint, {}}, {c.p[1], q.tint, {}}, {c.p[2], q.tint, {}}, {c.p[3], q.tint, {}}};
        DrawTriangles(nullptr, v, {0, 1, 2, 0, 2, 3}, q.blend);
        return;
    }
    const Texture& tex = *q.texture;
    if (tex.image().empty()) return;
    // Worked out here, before threads replaying the frame read them.
    if (pass_ == Pass::Prepare) tex.opaque();
    // A picture of one colour is drawn as a solid quad with that colour multiplied into the tint.
    // The recursion goes one level deep, since the copy has no texture.
    if (Pixel texel; tex.uniform(&texel)) {
        Quad solid = q;
        solid.texture = nullptr;
        solid.tint = q.tint * ToColor(texel);
        return DrawQuad(solid);
    }
    int src[4] = {0, 0, tex.width(), tex.height()};
    // A source rect without a positive width and height means the whole picture.
    if (q.src.width > 0 && q.src.height > 0) {
        // The start stays on an existing texel, which leaves at least one texel of room and keeps
        // the limits of the size clamps below in order.
        int x = std::clamp(int(q.src.x), 0, tex.width() - 1),
            y = std::clamp(int(q.src.y), 0, tex.height() - 1);
        src[0] = x, src[1] = y;
        src[2] = std::clamp(int(q.src.width), 1, tex.width() - x);
        src[3] = std::clamp(int(q.src.height), 1, tex.height() - y);
    }
    Tint tint = TintOf(q.tint);
    if (q.rotation == 0) {
        AxisQuad(tex, src, q.center.x - q.pivot.x * q.size.x, q.center.y - q.pivot.y * q.size.y, q.size.x,
                 q.size.y, q.flipX, q.flipY, tint, q.blend);
        return;
    }
    // Rotated pictures are sampled straight from the texture and use no resampled copy, so there
    // is nothing to prepare.
    if (pass_ == Pass::Prepare) return;
    Flush();
    QuadCorners c = CornersOf(q);
    // The picture's width runs from corner 0 to corner 1 and its height from corner 0 to corner 3.
    // No flip flags are passed, so mirroring has to be in the corners already.
    AffineQuad(tex, src, c.p[0], c.p[1] - c.p[0], c.p[3] - c.p[0], tint, q.blend);
}

// Gives each canvas pixel from p0 to p1 its source texel along one axis, and how far to blend
// towards the next one in 256ths. With 4 texels over 8 pixels, pixel 3 has its centre at texel
// position 1.75, hence index 1 and fraction 64.
void Raster::Axis(std::vector<Frac>& out, int p0, int p1, float d0, float dlen, int slen, bool flip,
                  bool smooth) {
    out.resize(size_t(std::max(0, p1 - p0)));
    double k = double(slen) / double(dlen);
    for (int i = p0; i < p1; ++i) {
        double u = (double(i) + 0.5 - double(d0)) * k;
        // Mirrored, the indices run downwards; callers therefore take the minimum and maximum of
        // the first and last entries.
        if (flip) u = double(slen) - u;
        Frac& f = out[size_t(i - p0)];
        if (!smooth) {
            f = {std::clamp(int(std::floor(u)), 0, slen - 1), 0};
            continue;
        }
        double pos = u - 0.5, fl = std::floor(pos);
        int idx = int(fl);
        uint32_t fr = uint32_t((pos - fl) * 256.0 + 0.5);
        // A fraction that rounds to 256 becomes the next texel with fraction 0, so the row
        // blending can take its shortcut for a zero fraction.
        if (fr >= 256) ++idx, fr = 0;
        // The outer half texel at either end has no neighbour to blend with and shows the edge
        // texel alone.
        if (idx < 0) idx = 0, fr = 0;
        if (idx >= slen - 1) idx = slen - 1, fr = 0;
        f = {idx, fr};
    }
}

void Raster::AxisQuad(const Texture& tex, const int src[4], float x0, float y0, float w, float h, bool flipX,
                      bool flipY, const Tint& tint, BlendMode blend) {
    x0 = Whole(x0), y0 = Whole(y0), w = Whole(w), h = Whole(h);
    // A picture less than one pixel wide or high is cut to zero and not drawn, unlike a fill,
    // which keeps one pixel.
    if (w <= 0 || h <= 0) return;
    // Drawn 1:1: texel for pixel, as a copy would.
    bool smooth = tex.smooth && (int(w) != src[2] || int(h) != src[3]);
    int px0, px1, py0, py1;
    PixelRange(x0, w, cx0_, cx1_, px0, px1);
    PixelRange(y0, h, cy0_, cy1_, py0, py1);
    // Besides saving work, this guarantees that cols_ and rows_ have a first and last entry below.
    if (px0 >= px1 || py0 >= py1) return;
    const int iw = int(w), ih = int(h);
    // Flat art scaled up at least twice (a stage layer) goes by runs below; any other picture drawn
    // at one size again and again (the HUD) comes from a copy resampled once, its empty texels
    // skipped.
    const bool copied = !(smooth && 2 * src[2] <= iw);
    // Holds what decides the resampled pixels. Position is not needed: starts are whole numbers,
    // so the fractions are the same anywhere on the canvas. The tint is applied while blending.
    const ScaledKey key{{src[0], src[1], src[2], src[3]}, iw, ih, flipX, flipY, smooth};
    auto fill = [&](Scaled& out) { Resample(tex, src, key, out.own); };
    // The prepare pass makes the copy so that the replaying threads need only look it up.
    if (pass_ == Pass::Prepare) {
        if (copied) FindScaled(tex, key, fill);
        return;
    }
    // Covering every row of the band hides the band's clear.
    bool hidesAll = px0 == 0 && py0 == by0_ && px1 == t_.width && py1 == by1_ && blend == BlendMode::Normal &&
                    tint.a == 255 && tex.opaque();
    // Each pixel of the band is about to be overwritten by an opaque one, so filling it first
    // would be wasted.
    if (hidesAll) clearPending_ = false;
    Flush();
    if (copied) {
        // Replay only peeks, as several threads do this at once. If no copy is found, the picture
        // is sampled directly below.
        if (const Scaled* copy = pass_ == Pass::Replay ? PeekScaled(tex, key) : FindScaled(tex, key, fill)) {
            const int ix0 = int(x0), iy0 = int(y0);
            for (int y = py0; y < py1; ++y) {
                const int j = y - iy0;
                const Scaled::Span& sp = copy->rows[size_t(j)];
                // Columns of the copy that are both non-empty and inside the window. A picture
                // starting at x = -5 with the window at 0 begins at column 5 of the copy.
                const int c0 = std::max(sp.first, px0 - ix0), c1 = std::min(sp.end, px1 - ix0);
                if (c0 < c1)
                    BlendTexels(t_.pixels + size_t(y) * size_t(t_.pitch) + ix0 + c0,
                                copy->texels + size_t(j) * size_t(copy->stride) + c0, c1 - c0, tint, blend);
            }
            return;
        }
    }
    Axis(cols_, px0, px1, x0, w, src[2], flipX, smooth);
    Axis(rows_, py0, py1, y0, h, src[3], flipY, smooth);
    const int span = px1 - px0;
    // Scratch that only grows, shared by the draws of this Raster; hence a Raster serves one
    // thread at a time.
    if (texels_.size() < size_t(span)) texels_.resize(size_t(span));
    // The source columns in use, from the lowest index to one past the highest for blending, but
    // not beyond the source rect.
    int cmin = std::min(cols_.front().index, cols_.back().index);
    int cmax = std::min(std::max(cols_.front().index, cols_.back().index) + 1, src[2] - 1);
    bool white = tint.white();

    const int count = cmax - cmin + 1;  // texel columns the row uses
    line_.resize(size_t(count));
    // Scaled up at least twice (flat art on a stage): runs of pixels between the same two texels,
    // a flat run filled in one go.
    if (smooth && 2 * count <= span) {
        // Runs depend only on the columns, so they are found once and serve all rows. Indices 0 0
        // 0 1 1 1 give two runs of three.
        runs_.clear();
        for (int i = 0; i < span; ++i) {
            if (runs_.empty() || runs_.back().col != cols_[size_t(i)].index)
                runs_.push_back({cols_[size_t(i)].index, i, 0});
            ++runs_.back().count;
        }
        for (int y = py0; y < py1; ++y) {
            const Frac& rf = rows_[size_t(y - py0)];
            BlendRows(rf, Row(tex, src[1] + rf.index) + src[0],
                      Row(tex, src[1] + std::min(rf.index + 1, src[3] - 1)) + src[0], cmin, cmax);
            uint32_t* out = t_.pixels + size_t(y) * size_t(t_.pitch) + px0;
            // Pixels between two different texels gather into one batch until a flat run.
            int batch = 0;
            // Draws the mixed pixels gathered since `batch`, which are stored in texels_ at the
            // same offsets as on the canvas row.
            auto flush = [&](int end) {
                if (end > batch) BlendTexels(out + batch, texels_.data() + batch, end - batch, tint, blend);
            };
            for (const Run& run : runs_) {
                uint32_t a = line_[size_t(run.col - cmin)];
                // In the last column the neighbour is the texel itself, so its run counts as flat.
                uint32_t b = line_[size_t(std::min(run.col + 1, cmax) - cmin)];
                if (a == b) {
                    // The mixed pixels before the flat run go out first; then `batch` moves past
                    // it, even when the run is clear and gets skipped.
                    flush(run.start);
                    batch = run.start + run.count;
                    if (blend == BlendMode::Normal && (a >> 24) == 0) continue;
                    PutSpan(out + run.start, run.count, Shade(a, tint, white), blend);
                    continue;
                }
                for (int i = run.start; i < run.start + run.count; ++i)
                    texels_[size_t(i)] = LerpTexel(a, b, cols_[size_t(i)].f);
            }
            // A row may end in mixed pixels with no flat run after them to send them out.
            flush(span);
        }
        return;
    }
    for (int y = py0; y < py1; ++y) {
        SampleRow(tex, src, rows_[size_t(y - py0)], cols_.data(), span, cmin, cmax, smooth, texels_.data(),
                  src[2] <= 2 * iw);
        BlendTexels(t_.pixels + size_t(y) * size_t(t_.pitch) + px0, texels_.data(), span, tint, blend);
    }
}

// Blends two source rows into line_, whose entry 0 is column cmin. The row pointers come in at the
// left edge of the source rect.
void Raster::BlendRows(const Frac& rf, const Pixel* r0, const Pixel* r1, int cmin, int cmax) {
    const int n = cmax - cmin + 1;
    line_.resize(size_t(n));
    uint32_t* out = line_.data();
    r0 += cmin, r1 += cmin;
    // Exactly on a texel row, the second row has no weight and a copy gives the same result.
    if (!rf.f) {
        std::memcpy(out, r0, size_t(n) * sizeof(uint32_t));
        return;
    }
    int k = 0;
#ifdef __SSE2__
    // LerpTexel four at a time: each channel (a * (256 - f) + b * f) >> 8 fits a 16-bit lane.
    const __m128i zero = _mm_setzero_si128(), f = _mm_set1_epi16(short(rf.f)),
                  g = _mm_set1_epi16(short(256 - rf.f));
    auto mix = [&](__m128i a, __m128i b) {
        return _mm_srli_epi16(_mm_add_epi16(_mm_mullo_epi16(a, g), _mm_mullo_epi16(b, f)), 8);
    };
    for (; k + 4 <= n; k += 4) {
        __m128i a = _mm_loadu_si128(reinterpret_cast<const __m128i*>(r0 + k));
        __m128i b = _mm_loadu_si128(reinterpret_cast<const __m128i*>(r1 + k));
        __m128i lo = mix(_mm_unpacklo_epi8(a, zero), _mm_unpacklo_epi8(b, zero));
        __m128i hi = mix(_mm_unpackhi_epi8(a, zero), _mm_unpackhi_epi8(b, zero));
        _mm_storeu_si128(reinterpret_cast<__m128i*>(out + k), _mm_packus_epi16(lo, hi));
    }
#endif
    for (; k < n; ++k) out[k] = LerpTexel(LoadTexel(r0 + k), LoadTexel(r1 + k), rf.f);
}

// Produces n unblended, untinted texels for one canvas row. Each index in `cols` must lie between
// cmin and cmax, as line_ holds only those columns.
void Raster::SampleRow(const Texture& tex, const int src[4], const Frac& rf, const Frac* cols, int n,
                       int cmin, int cmax, bool smooth, uint32_t* out, bool near) {
    const Pixel* r0 = Row(tex, src[1] + rf.index) + src[0];
    const Pixel* r1 = Row(tex, src[1] + std::min(rf.index + 1, src[3] - 1)) + src[0];
    const int count = cmax - cmin + 1;
    if (!smooth) {
        // Nearest (1:1 text and icons, pixel art): a texel per pixel.
        for (int i = 0; i < n; ++i) out[i] = LoadTexel(r0 + cols[i].index);
    } else if (near) {
        // Near 1:1 either way: blend the texel rows once, then one step across per pixel.
        BlendRows(rf, r0, r1, cmin, cmax);
        const uint32_t* line = line_.data();
        // The two neighbouring texels in the blended line; at its last entry both are the same.
        auto pair = [&](const Frac& cf, uint32_t& a, uint32_t& b) {
            int k = cf.index - cmin;
            a = line[k], b = line[std::min(k + 1, count - 1)];
        };
        int i = 0;
#ifdef __SSE2__
        // LerpTexel four at a time, each pixel with its own fraction (as BlendRows does).
        const __m128i zero = _mm_setzero_si128(), whole = _mm_set1_epi16(256);
        for (; i + 4 <= n; i += 4) {
            uint32_t a[4], b[4];
            for (int j = 0; j < 4; ++j) pair(cols[i + j], a[j], b[j]);
            const short f0 = short(cols[i].f), f1 = short(cols[i + 1].f), f2 = short(cols[i + 2].f),
                        f3 = short(cols[i + 3].f);
            const __m128i flo = _mm_set_epi16(f1, f1, f1, f1, f0, f0, f0, f0),
                          fhi = _mm_set_epi16(f3, f3, f3, f3, f2, f2, f2, f2);
            const __m128i va = _mm_loadu_si128(reinterpret_cast<const __m128i*>(a)),
                          vb = _mm_loadu_si128(reinterpret_cast<const __m128i*>(b));
            auto mix = [&](__m128i x, __m128i y, __m128i f) {
                return _mm_srli_epi16(
                    _mm_add_epi16(_mm_mullo_epi16(x, _mm_sub_epi16(whole, f)), _mm_mullo_epi16(y, f)), 8);
            };
            const __m128i lo = mix(_mm_unpacklo_epi8(va, zero), _mm_unpacklo_epi8(vb, zero), flo);
            const __m128i hi = mix(_mm_unpackhi_epi8(va, zero), _mm_unpackhi_epi8(vb, zero), fhi);
            _mm_storeu_si128(reinterpret_cast<__m128i*>(out + i), _mm_packus_epi16(lo, hi));
        }
#endif
        for (; i < n; ++i) {
            uint32_t a, b;
            pair(cols[i], a, b);
            out[i] = LerpTexel(a, b, cols[i].f);
        }
    } else {
        // Scaled well down: four texels per pixel.
        for (int i = 0; i < n; ++i) {
            // A row of 1000 texels shrunk to 100 pixels needs at most 200 of them, so blending
            // whole rows first would mostly be waste.
            const Frac& cf = cols[i];
            int k1 = std::min(cf.index + 1, src[2] - 1);
            uint32_t top = LerpTexel(LoadTexel(r0 + cf.index), LoadTexel(r0 + k1), cf.f);
            // With no vertical fraction the second row is not read at all.
            out[i] = rf.f
                         ? LerpTexel(top, LerpTexel(LoadTexel(r1 + cf.index), LoadTexel(r1 + k1), cf.f), rf.f)
                         : top;
        }
    }
}

// Fills `out` with the whole picture at key.w by key.h, rows packed without padding. Both sizes
// must be at least 1. It samples through Axis and SampleRow with the same `near` rule as the
// direct path, so a copy and a direct draw round alike.
void Raster::Resample(const Texture& tex, const int src[4], const ScaledKey& key,
                      std::vector<uint32_t>& out) {
    std::vector<Frac> cols, rows;
    Axis(cols, 0, key.w, 0, float(key.w), src[2], key.flipX, key.smooth);
    Axis(rows, 0, key.h, 0, float(key.h), src[3], key.flipY, key.smooth);
    const int cmin = std::min(cols.front().index, cols.back().index);
    const int cmax = std::min(std::max(cols.front().index, cols.back().index) + 1, src[2] - 1);
    out.resize(size_t(key.w) * size_t(key.h));
    for (int j = 0; j < key.h; ++j)
        SampleRow(tex, src, rows[size_t(j)], cols.data(), key.w, cmin, cmax, key.smooth,
                  out.data() + size_t(j) * size_t(key.w), src[2] <= 2 * key.w);
}

void Raster::AffineQuad(const Texture& tex, const int src[4], Vector2 o, Vector2 ex, Vector2 ey,
                        const Tint& tint, BlendMode blend) {
    // The cross product of the two edges, whose size is the quad's area. Near zero the quad has
    // collapsed to a line and the division below would blow up.
    double det = double(ex.x) * ey.y - double(ex.y) * ey.x;
    if (std::fabs(det) < 1e-9) return;
    // Picture coordinates (U, V) in 0..1 of a canvas point, and their steps along x and y.
    double dUdx = ey.y / det, dUdy = -ey.x / det, dVdx = -ex.y / det, dVdy = ex.x / det;
    auto uvAt = [&](double x, double y, double& U, double& V) {
        double dx = x - o.x, dy = y - o.y;
        U = dx * dUdx + dy * dUdy;
        V = dx * dVdx + dy * dVdy;
    };
    Vector2 corners[4] = {o, o + ex, o + ex + ey, o + ey};
    float minX = corners[0].x, maxX = minX, minY = corners[0].y, maxY = minY;
    // The bounding box of the corners, cut to the clip window, bounds the rows and columns to look
    // at.
    for (const Vector2& c : corners) {
        minX = std::min(minX, c.x), maxX = std::max(maxX, c.x);
        minY = std::min(minY, c.y), maxY = std::max(maxY, c.y);
    }
    int px0, px1, py0, py1;
    PixelRange(minX, maxX - minX, cx0_, cx1_, px0, px1);
    PixelRange(minY, maxY - minY, cy0_, cy1_, py0, py1);
    for (int y = py0; y < py1; ++y) {
        double yc = y + 0.5;
        // The centres x with 0 <= U < 1 and 0 <= V < 1 on this row.
        double lo = px0 + 0.5, hi = px1 - 0.5;
        double U0, V0;
        uvAt(0, yc, U0, V0);
        // Narrows lo..hi to where one coordinate, a0 at x = 0 and growing by `slope` per pixel,
        // lies in 0..1. With a0 = -0.5 and slope 0.01 that is x from 50 to 150.
        auto limit = [&](double a0, double slope) {
            if (slope == 0) {
                // The coordinate is constant along the row, so the row is either unaffected or
                // wholly outside. Later calls only narrow the range, so an emptied one stays
                // empty.
                if (a0 < 0 || a0 >= 1) hi = lo - 1;
                return;
            }
            double t0 = -a0 / slope, t1 = (1 - a0) / slope;
            // With a falling coordinate the value 1 is met before 0, so the two ends trade places.
            if (slope < 0) std::swap(t0, t1);
            lo = std::max(lo, t0);
            hi = std::min(hi, t1);
        };
        limit(U0, dUdx);
        limit(V0, dVdx);
        if (hi < lo) continue;
        // From centre positions back to pixel indices, end exclusive: lo = 50.2 and hi = 60.4 give
        // pixels 50 to 59, whose centres are 50.5 to 59.5.
        int i0 = std::max(px0, int(std::ceil(lo - 0.5))), i1 = std::min(px1, int(std::floor(hi - 0.5)) + 1);
        if (i0 >= i1) continue;
        uint32_t* out = t_.pixels + size_t(y) * size_t(t_.pitch);
        if (texels_.size() < size_t(i1 - i0)) texels_.resize(size_t(i1 - i0));
        // U and V are worked out at the first centre and then stepped. Adding the step repeatedly
        // can drift slightly past 0 or 1, which the clamps in the loop absorb.
        double U = U0 + dUdx * (i0 + 0.5), V = V0 + dVdx * (i0 + 0.5);
        for (int i = i0; i < i1; ++i, U += dUdx, V += dVdx) {
            float u = float(src[0] + std::clamp(U, 0.0, 1.0) * src[2]);
            float v = float(src[1] + std::clamp(V, 0.0, 1.0) * src[3]);
            texels_[size_t(i - i0)] = tex.smooth ? Bilinear(tex, src, u, v) : Nearest(tex, src, u, v);
        }
        BlendTexels(out + i0, texels_.data(), i1 - i0, tint, blend);
    }
}

}  // namespace eng::soft
