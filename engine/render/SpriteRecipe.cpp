// Recipe rasteriser: every shape is a signed distance field sampled at pixel centres, so edges
// get one pixel of anti-aliasing; layers are composited source-over in straight alpha.
#include "engine/render/SpriteRecipe.h"

#include <cmath>
#include <functional>
#include <stdexcept>
#include <vector>

#include "engine/assets/JsonCheck.h"
#include "engine/render/AssetPath.h"

namespace eng {
namespace {

using json = nlohmann::json;

// Turns a JSON recipe into an image or a sprite. The parsing helpers report bad content by
// throwing, and the three public functions catch it at their boundary and hand back text, so no
// fault leaves as an exception. RasterizeRecipe makes the base canvas, then passes each shape in
// turn to DrawShape, which reduces it to a signed distance function plus bounds. ForPixels walks
// those bounds and Blend composites each sample. SpriteFromRecipe wraps the finished image with
// its pivot, scale and border.
struct Fault : std::runtime_error {
    using std::runtime_error::runtime_error;
};

Color ParseColor(const json& j, const char* what) {
    Color c;
    if (!j.is_string() || !Color::FromHex(j.get<std::string>().c_str(), c))
        throw Fault(std::string(what) + ": expected \"#rrggbb\" or \"#rrggbbaa\", got " + j.dump());
    return c;
}

// Recipe numbers are pixels of images at most 4096 wide: anything past this bound is a typo, and
// would overflow the pixel loops' integer conversions.
constexpr double kMaxCoord = 100000;

// The range check runs on the double, before narrowing to float, so later float arithmetic starts
// from bounded values.
float Coord(const json& j, const std::string& what) {
    return float(json_check::Number(j, what, -kMaxCoord, kMaxCoord));
}

// Each component is labelled, as in "center[1]", so an error names the number at fault and not
// just the pair.
Vector2 ParseVec(const json& j, const char* what) {
    if (!j.is_array() || j.size() != 2) throw Fault(std::string(what) + ": expected [x, y], got " + j.dump());
    return {Coord(j[0], std::string(what) + "[0]"), Coord(j[1], std::string(what) + "[1]")};
}

// The default applies only when the key is absent. A key that is present, even with null, goes
// through Coord.
float Num(const json& obj, const char* key, float def) {
    auto it = obj.find(key);
    if (it == obj.end()) return def;
    return Coord(*it, key);
}

// A member the shape cannot do without.
const json& Required(const json& obj, const char* key) {
    auto it = obj.find(key);
    if (it == obj.end()) throw Fault(std::string(key) + ": missing");
    return *it;
}

// A fill: flat colour or a gradient evaluated per pixel.
struct Paint {
    enum Kind { Flat, Linear, Radial } kind = Flat;
    Color color = Color::white();
    Vector2 a, b;  // linear: from, to; radial: centre, (radius, 0)
    // Must hold at least one entry for a gradient, since At reads the front without checking;
    // ParsePaint rejects an empty list. The order is expected to be ascending.
    std::vector<std::pair<float, Color>> stops;

    // Projects p onto a 0..1 position t, then finds the pair of stops around it. Linear from (0,0)
    // to (10,0) at p (2.5, 7) gives 25 / 100 = 0.25: the offset across the axis has no effect.
    // Radial with radius 4 at distance 3 gives 0.75. A gradient of no length keeps t at 0 instead
    // of dividing by zero.
    Color At(Vector2 p) const {
        if (kind == Flat) return color;
        float t;
        if (kind == Linear) {
            Vector2 d = b - a;
            float len2 = d.sqrMagnitude();
            t = len2 > 0 ? Vector2::Dot(p - a, d) / len2 : 0;
        } else {
            t = b.x > 0 ? Vector2::Distance(p, a) / b.x : 0;
        }
        t = Mathf::Clamp01(t);
        if (t <= stops.front().first) return stops.front().second;
        for (size_t i = 1; i < stops.size(); ++i) {
            // Earlier stops have already failed this test, so t lies strictly past the previous
            // one. Two stops at one position therefore make a hard step: at 0.5 itself the first
            // colour shows, just past it the second.
            if (t <= stops[i].first) {
                float span = stops[i].first - stops[i - 1].first;
                return Color::Lerp(stops[i - 1].second, stops[i].second,
                                   span > 0 ? (t - stops[i - 1].first) / span : 1);
            }
        }
        return stops.back().second;
    }
};

Paint ParsePaint(const json& j) {
    Paint p;
    if (j.is_string()) {
        p.color = ParseColor(j, "fill");
        return p;
    }
    if (!j.is_object()) throw Fault("fill: expected a colour or a gradient, got " + j.dump());
    std::string type = json_check::StringMember(j, "type", "", "fill");
    if (type == "linear") {
        p.kind = Paint::Linear;
        p.a = ParseVec(Required(j, "from"), "from");
        p.b = ParseVec(Required(j, "to"), "to");
    } else if (type == "radial") {
        p.kind = Paint::Radial;
        p.a = ParseVec(Required(j, "center"), "center");
        // Only x is used by the radial case. A missing radius becomes 0, which makes the whole
        // fill take the colour at t = 0.
        p.b = {Num(j, "radius", 0), 0};
    } else {
        throw Fault("gradient type must be \"linear\" or \"radial\", got \"" + type + "\"");
    }
    const json& stops = Required(j, "stops");
    if (!stops.is_array() || stops.size() < 1) throw Fault("gradient stops: expected [[t, colour], ...]");
    for (const json& s : stops) {
        if (!s.is_array() || s.size() != 2) throw Fault("gradient stop: expected [t, colour]");
        p.stops.emplace_back(Coord(s[0], "gradient stop"), ParseColor(s[1], "gradient stop"));
    }
    return p;
}

float Length(Vector2 v) {
    return v.magnitude();
}

// Measures against the box shrunk by r, then subtracts r to grow it back with round corners.
// Outside, the length of the positive part counts; inside, the nearer side does. With half (5, 5)
// and r 0, an offset of (8, 9) gives q (3, 4) and distance 5, while (1, 2) gives q (-4, -3) and
// distance -3.
float SdBox(Vector2 p, Vector2 c, Vector2 half, float r) {
    // A radius larger than the box allows is cut to the shorter half side: a 10 by 4 box with
    // radius 8 uses 2 and becomes a pill.
    r = std::min({r, half.x, half.y});
    Vector2 q{std::fabs(p.x - c.x) - (half.x - r), std::fabs(p.y - c.y) - (half.y - r)};
    Vector2 m{std::max(q.x, 0.f), std::max(q.y, 0.f)};
    return Length(m) + std::min(std::max(q.x, q.y), 0.f) - r;
}

float SdSegment(Vector2 p, Vector2 a, Vector2 b) {
    Vector2 pa = p - a, ba = b - a;
    float len2 = ba.sqrMagnitude();
    // Clamping h keeps the nearest point on the segment, which rounds the capsule's ends. When
    // both ends coincide h is 0 and the capsule is a circle.
    float h = len2 > 0 ? Mathf::Clamp01(Vector2::Dot(pa, ba) / len2) : 0;
    return Length(pa - ba * h);
}

// Keeps the smallest squared distance to an edge, taking the root once at the end. The sign starts
// positive (outside) and flips for each edge crossed by a ray from p towards +x, so an odd count
// means inside. Winding direction does not matter, and areas covered twice count as outside.
float SdPolygon(Vector2 p, const std::vector<Vector2>& v) {
    float d = (p - v[0]).sqrMagnitude();
    float s = 1;
    // Starting j at the last vertex closes the outline, so recipes need not repeat the first
    // point.
    for (size_t i = 0, j = v.size() - 1; i < v.size(); j = i, ++i) {
        Vector2 e = v[j] - v[i], w = p - v[i];
        Vector2 b = w - e * Mathf::Clamp01(Vector2::Dot(w, e) / e.sqrMagnitude());
        d = std::min(d, b.sqrMagnitude());
        // One end of the height test is inclusive and the other strict, so a ray passing exactly
        // through a shared vertex does not count both edges that continue through it.
        bool c1 = p.y >= v[i].y, c2 = p.y<v[j].y, c3 = e.x * w.y> e.y * w.x;
        if ((c1 && c2 && c3) || (!c1 && !c2 && !c3)) s = -s;
    }
    return s * std::sqrt(d);
}

// Coverage is clamped here, so callers may pass the raw distance expression. Colours are weighted
// by their alpha and divided by the result's: half-transparent red over opaque blue averages the
// two with alpha 1, while over a clear pixel it stays pure red at alpha 0.5, not darkened.
void Blend(Pixel& dst, Color src, float coverage) {
    float sa = src.a * Mathf::Clamp01(coverage);
    if (sa <= 0) return;
    Color d = ToColor(dst);
    float oa = sa + d.a * (1 - sa);
    auto mix = [&](float s, float dc) { return oa > 0 ? (s * sa + dc * d.a * (1 - sa)) / oa : 0; };
    dst = ToPixel({mix(src.r, d.r), mix(src.g, d.g), mix(src.b, d.b), oa});
}

struct Bounds {
    float x0, y0, x1, y1;
};

// Runs `shade` over every pixel centre inside the (padded) bounds.
void ForPixels(Image& img, Bounds b, const std::function<void(Pixel&, Vector2)>& shade) {
    // The extra pixel leaves room for the anti-aliased edge, which reaches half a pixel past the
    // shape. Bounds 2 to 5 visit pixels 1 to 5. Clamping to the image lets shapes hang over the
    // canvas or miss it entirely.
    int x0 = std::max(0, int(std::floor(b.x0)) - 1), y0 = std::max(0, int(std::floor(b.y0)) - 1);
    int x1 = std::min(img.width, int(std::ceil(b.x1)) + 1),
        y1 = std::min(img.height, int(std::ceil(b.y1)) + 1);
    for (int y = y0; y < y1; ++y)
        for (int x = x0; x < x1; ++x) shade(img.at(x, y), {x + 0.5f, y + 0.5f});
}

// Used by both the drawing and the canvas check, so they agree on the extent. The default is a
// circle of half the shorter side: 16 on a 64 by 32 canvas. One number gives a circle, a pair an
// ellipse.
Vector2 GlowRadius(const json& s, float W, float H) {
    Vector2 r{std::min(W, H) / 2, std::min(W, H) / 2};
    if (s.contains("radius")) {
        if (s["radius"].is_array())
            r = ParseVec(s["radius"], "radius");
        else
            r.x = r.y = Num(s, "radius", r.x);
    }
    if (r.x <= 0 || r.y <= 0) throw Fault("glow: radius must be positive");
    return r;
}

// Glows are drawn directly and return early. Other types only set up sd and bounds, then share the
// fill and outline passes below.
void DrawShape(Image& img, const json& s) {
    if (!s.is_object()) throw Fault("shape: expected an object");
    std::string type = json_check::StringMember(s, "type", "", "shape");
    float W = float(img.width), H = float(img.height);
    Vector2 centre = s.contains("center") ? ParseVec(s["center"], "center") : Vector2{W / 2, H / 2};

    if (type == "glow") {
        // Radial falloff for ki light: alpha * (1 - d/r)^falloff, brightest at the centre. An
        // [rx, ry] radius stretches it into an ellipse.
        Vector2 r = GlowRadius(s, W, H);
        float falloff = Num(s, "falloff", 2);
        Color c = s.contains("color") ? ParseColor(s["color"], "color") : Color::white();
        // Zero from half a pixel inside the radius: the outermost pixels of a glow that fills its
        // canvas are fully clear, so a scaled-up glow shows no edge.
        Vector2 fade{std::max(r.x - 0.5f, 0.5f), std::max(r.y - 0.5f, 0.5f)};
        ForPixels(img, {centre.x - r.x, centre.y - r.y, centre.x + r.x, centre.y + r.y},
                  [&](Pixel& px, Vector2 p) {
                      Vector2 q{(p.x - centre.x) / fade.x, (p.y - centre.y) / fade.y};
                      float t = 1 - q.magnitude();
                      // The test also keeps pow away from a negative base, which with a fractional
                      // falloff would give NaN.
                      if (t > 0) Blend(px, c, std::pow(t, falloff));
                  });
        return;
    }

    // Negative inside, positive outside, in pixels. The lambdas stored here capture by value
    // because they run after the branch that made them has ended.
    std::function<float(Vector2)> sd;
    Bounds bounds{0, 0, W, H};
    if (type == "rect" || type == "roundedRect") {
        Rect r{0, 0, W, H};
        if (s.contains("rect")) {
            const json& a = s["rect"];
            if (!a.is_array() || a.size() != 4) throw Fault("rect: expected [x, y, w, h]");
            r = {Coord(a[0], "rect[0]"), Coord(a[1], "rect[1]"), Coord(a[2], "rect[2]"),
                 Coord(a[3], "rect[3]")};
        }
        float radius = type == "roundedRect" ? Num(s, "radius", 0) : 0;
        Vector2 c = r.center(), half{r.width / 2, r.height / 2};
        sd = [=](Vector2 p) { return SdBox(p, c, half, radius); };
        bounds = {r.xMin(), r.yMin(), r.xMax(), r.yMax()};
    } else if (type == "circle" || type == "ring") {
        float r = Num(s, "radius", std::min(W, H) / 2);
        if (type == "circle") {
            sd = [=](Vector2 p) { return Vector2::Distance(p, centre) - r; };
        } else {
            float w = Num(s, "width", 2);
            // The radius is the ring's outer edge and the width grows inwards: radius 10 and width
            // 2 centre the band on 9, covering distances 8 to 10. The bounds below can therefore
            // use r alone.
            sd = [=](Vector2 p) { return std::fabs(Vector2::Distance(p, centre) - (r - w / 2)) - w / 2; };
        }
        bounds = {centre.x - r, centre.y - r, centre.x + r, centre.y + r};
    } else if (type == "capsule") {
        Vector2 a = ParseVec(Required(s, "from"), "from"), b = ParseVec(Required(s, "to"), "to");
        float r = Num(s, "radius", 1);
        sd = [=](Vector2 p) { return SdSegment(p, a, b) - r; };
        bounds = {std::min(a.x, b.x) - r, std::min(a.y, b.y) - r, std::max(a.x, b.x) + r,
                  std::max(a.y, b.y) + r};
    } else if (type == "triangle" || type == "polygon") {
        const json& pts = Required(s, "points");
        if (!pts.is_array()) throw Fault("points: expected a list of [x, y]");
        std::vector<Vector2> v;
        for (const json& p : pts) v.push_back(ParseVec(p, "points"));
        if (v.size() < 3 || (type == "triangle" && v.size() != 3))
            throw Fault(type + ": needs " + (type == "triangle" ? "3" : "at least 3") + " points");
        bounds = {v[0].x, v[0].y, v[0].x, v[0].y};
        for (Vector2 p : v)
            bounds = {std::min(bounds.x0, p.x), std::min(bounds.y0, p.y), std::max(bounds.x1, p.x),
                      std::max(bounds.y1, p.y)};
        sd = [v](Vector2 p) { return SdPolygon(p, v); };
    } else {
        throw Fault("unknown shape type \"" + type + "\"");
    }

    // A missing fill means plain white; an explicit null means none, which leaves an outline-only
    // shape.
    bool hasFill = !s.contains("fill") || !s["fill"].is_null();
    Paint fill = hasFill && s.contains("fill") ? ParsePaint(s["fill"]) : Paint{};
    // Coverage is 1 from half a pixel inside the edge, 0.5 on it and 0 from half a pixel outside.
    if (hasFill) ForPixels(img, bounds, [&](Pixel& px, Vector2 p) { Blend(px, fill.At(p), 0.5f - sd(p)); });
    if (s.contains("outline")) {
        const json& o = s["outline"];
        if (!o.is_object()) throw Fault("outline: expected {\"color\", \"width\"}");
        Color c = o.contains("color") ? ParseColor(o["color"], "outline color") : Color::black();
        float w = Num(o, "width", 1);
        ForPixels(img, bounds, [&](Pixel& px, Vector2 p) {
            float d = sd(p);
            // The outline lies inside the edge, between d = 0 and d = -w, so it covers the fill
            // drawn before it and needs no wider bounds. With w = 2, d = -1 gives coverage 1.5,
            // clamped to 1; d = -3 gives -0.5, nothing.
            Blend(px, c, 0.5f - std::max(d, -d - w));
        });
    }
}

}  // namespace

std::string GlowOutsideCanvas(const json& recipe) {
    try {
        // A recipe based on an image file without a size is not checked, because the canvas size
        // is unknown without loading it.
        if (!recipe.is_object() || !recipe.contains("size") || !recipe.contains("shapes")) return {};
        Vector2 size = ParseVec(recipe["size"], "size");
        int i = 0;
        for (const json& s : recipe["shapes"]) {
            if (s.is_object() && s.value("type", "") == "glow") {
                Vector2 c = s.contains("center") ? ParseVec(s["center"], "center") : size * 0.5f;
                Vector2 r = GlowRadius(s, size.x, size.y);
                // Half a pixel of slack: the last ring is already transparent.
                if (c.x - r.x < -0.5f || c.y - r.y < -0.5f || c.x + r.x > size.x + 0.5f ||
                    c.y + r.y > size.y + 0.5f)
                    return "shapes[" + std::to_string(i) +
                           "]: the glow reaches past the canvas, so it ends in a hard edge";
            }
            // Counts shapes of every type, so the reported index matches the recipe's array. Only
            // the first offending glow is reported.
            ++i;
        }
    } catch (const std::exception& e) {
        // A malformed recipe is reported through the same string, so a non-empty result can also
        // be a parse fault.
        return e.what();
    }
    return {};
}

Image RasterizeRecipe(const json& recipe, std::string& error) {
    // Catching std::exception covers the JSON library's own errors as well as Fault. A fault in a
    // late shape discards the whole image, and error is written only on failure.
    try {
        if (!recipe.is_object()) throw Fault("a sprite recipe is a JSON object");
        Image img;
        // With an image, its own dimensions set the canvas and size is not read; shapes are then
        // painted over it.
        if (recipe.contains("image")) {
            const std::string name = json_check::String(recipe["image"], "image");
            std::string file = AssetPath(name);
            img = file.empty() ? Image() : LoadImageFile(file);
            if (img.empty()) throw Fault("cannot load image \"" + name + "\"");
        } else {
            Vector2 size = ParseVec(Required(recipe, "size"), "size");
            // Fractions are cut off before the check, so 64.9 becomes 64 and 0.5 becomes 0, which
            // is rejected.
            int w = int(size.x), h = int(size.y);
            if (w <= 0 || h <= 0 || w > 4096 || h > 4096) throw Fault("size must be 1..4096 pixels each way");
            img = Image(w, h);
        }
        if (recipe.contains("shapes")) {
            if (!recipe["shapes"].is_array()) throw Fault("shapes: expected an array");
            for (const json& s : recipe["shapes"]) DrawShape(img, s);
        }
        return img;
    } catch (const std::exception& e) {
        error = e.what();
        return {};
    }
}

SpritePtr SpriteFromRecipe(const json& recipe, const std::string& name, std::string& error) {
    Image img = RasterizeRecipe(recipe, error);
    // The error text has already been filled in by RasterizeRecipe.
    if (img.empty()) return nullptr;
    try {
        Vector2 pivot{0.5f, 0.5f};
        if (recipe.contains("pivot")) pivot = ParseVec(recipe["pivot"], "pivot");
        float ppu = Num(recipe, "pixelsPerUnit", kPixelsPerUnit);
        // SpriteRenderer divides by this value to get world units.
        if (ppu <= 0) throw Fault("pixelsPerUnit must be positive");
        SpriteBorder border;
        if (recipe.contains("border")) {
            const json& b = recipe["border"];
            if (!b.is_array() || b.size() != 4) throw Fault("border: expected [left, bottom, right, top]");
            border = {Coord(b[0], "border[0]"), Coord(b[1], "border[1]"), Coord(b[2], "border[2]"),
                      Coord(b[3], "border[3]")};
        }
        // The image is moved out here, so the dimensions below are read from the texture.
        auto tex = std::make_shared<Texture>(std::move(img), name);
        tex->smooth = json_check::BoolMember(recipe, "smooth", true, "");
        Rect r{0, 0, float(tex->width()), float(tex->height())};
        // The recipe gives the pivot as a fraction of the image, the sprite wants pixels: (0.5, 0)
        // on a 64 by 32 image becomes (32, 0).
        return std::make_shared<Sprite>(tex, r, Vector2{pivot.x * r.width, pivot.y * r.height}, ppu, border,
                                        name);
    } catch (const std::exception& e) {
        error = e.what();
        return nullptr;
    }
}

}  // namespace eng
