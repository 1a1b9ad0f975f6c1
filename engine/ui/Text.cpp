// Label layout and drawing.
#include "engine/ui/Text.h"

#include <cmath>

#include "engine/assets/Archive.h"
#include "engine/assets/ComponentRegistry.h"
#include "engine/core/GameObject.h"
#include "engine/render/Text.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/EnumField.h"

namespace eng::ui {

// Lays text out in window pixels and converts back to canvas units only for measuring. Drawing
// goes through Lines, which turns the canvas scale into a pixel font size and wrap width, then
// through Layout, which reuses the last result while its inputs are unchanged. The laid-out runs
// are then drawn once per pass: shadow, outline copies, then the label itself.
KORVANE_COMPONENT_AS(eng::ui::Text, "Text");

// Climbs past nested canvases to the outermost one reachable, since that one's scale factor is
// used for the whole tree. Without a canvas the scale is 1.
float Text::CanvasScale() const {
    if (Canvas* c = gameObject()->GetComponentInParent<Canvas>(true)) {
        while (!c->isRootCanvas()) {
            Transform* p = c->transform()->parent();
            Canvas* up = p ? p->gameObject()->GetComponentInParent<Canvas>(true) : nullptr;
            if (!up) break;
            c = up;
        }
        return c->scaleFactor();
    }
    return 1;
}

const std::vector<LaidLine>& Text::Layout(int px, float maxWidth, float sizeScale) const {
    // Every input that affects the lines must be compared here and stored below, or a change to it
    // would leave stale lines. The initial px of -1 cannot match, because callers pass at least 1.
    // The returned reference is overwritten by the next layout with different inputs.
    if (cache_.px == px && cache_.text == text_ && cache_.bold == bold && cache_.rich == richText &&
        cache_.maxWidth == maxWidth && cache_.spacing == lineSpacing && cache_.sizeScale == sizeScale)
        return cache_.lines;
    TextStyle base;
    base.size = px;
    base.bold = bold;
    cache_.lines = LayoutText(ParseRichText(text_, base, sizeScale, richText), maxWidth, lineSpacing);
    cache_.text = text_;
    cache_.px = px;
    cache_.bold = bold;
    cache_.rich = richText;
    cache_.maxWidth = maxWidth;
    cache_.spacing = lineSpacing;
    cache_.sizeScale = sizeScale;
    return cache_.lines;
}

// A font size of 30 at scale 1.5 gives 45 pixels, and the wrap width is scaled the same way. A
// width of 0 means no wrapping, so an empty rect also lays out unwrapped.
const std::vector<LaidLine>& Text::Lines(float s) const {
    int px = std::max(1, static_cast<int>(std::lround(fontSize * s)));
    float maxW = wrap ? rectTransform()->rect().width * s : 0;
    return Layout(px, maxW > 0 ? maxW : 0, s * richSizeScale);
}

// Builds its own lines instead of calling Layout, so measuring with another width leaves the
// cached lines and references to them intact. The result is the widest line and the summed
// heights, divided back by the scale.
Vector2 Text::PreferredSize(bool wrapped) const {
    float s = CanvasScale();
    int px = std::max(1, static_cast<int>(std::lround(fontSize * s)));
    float maxW = wrapped ? rectTransform()->rect().width * s : 0;
    auto lines = LayoutText(ParseRichText(text_, {px, bold, false, {}}, s * richSizeScale, richText), maxW,
                            lineSpacing);
    float w = 0, h = 0;
    for (auto& l : lines) {
        w = std::max(w, l.width);
        h += l.height;
    }
    return {w / s, h / s};
}

void Text::Draw(const DrawState& st) {
    if (!st.renderer || text_.empty()) return;
    Color base = DrawColor(st.alpha);
    if (base.a <= 0.001f) return;
    RectTransform* rt = rectTransform();
    Rect local = rt->rect();
    if (local.height <= 0 || local.width <= 0) return;
    PixelBox box = PixelBoxOf(*rt);
    float s = st.canvasScale;
    // A rect 40 units high at canvas scale 2 that covers 120 pixels gives k = 1.5. Glyphs are laid
    // out at the canvas scale and stretched by k when drawn. The size check above keeps this
    // division from hitting zero.
    float k = box.size.y / (local.height * s);  // the element's own scale on top of the canvas
    if (k <= 0.001f) return;
    const auto& lines = Lines(s);
    float total = 0;
    for (auto& l : lines) total += l.height;
    float boxW = local.width * s, boxH = local.height * s;
    int a = static_cast<int>(alignment);
    // Relies on TextAnchor listing three columns per row: MiddleRight is 5, so the column is 5 % 3
    // = 2 and the row is 5 / 3 = 1.
    text::HAlign ha = static_cast<text::HAlign>(a % 3);
    text::VAlign va = static_cast<text::VAlign>(a / 3);
    Vector2 origin = box.center - Vector2{boxW, boxH} * (k / 2);
    float top0 = text::AlignOffset(va, total, boxH);
    // One pass of every run, moved by `shift` pixels; `flat` draws every run in that colour.
    auto pass = [&](Vector2 shift, const Color* flat) {
        float y = top0;
        for (auto& line : lines) {
            float x = text::AlignOffset(ha, line.width, boxW);
            for (auto& run : line.runs) {
                if (run.text.empty()) continue;
                TexturePtr tex = text::RenderRun(run.text, run.style.size, run.style.bold);
                if (!tex) continue;
                // Puts runs of different sizes on one baseline: with a line ascent of 40 and a run
                // ascent of 25, the run starts 15 pixels lower.
                float top = y + line.ascent - text::Ascent(run.style.size, run.style.bold);
                // A colour tag replaces the label's colour but still takes its alpha, so tagged
                // words fade with the rest.
                Color c = flat                 ? *flat
                          : run.style.hasColor ? Color{run.style.color.r, run.style.color.g,
                                                       run.style.color.b, run.style.color.a * base.a}
                                               : base;
                text::DrawRun(*st.renderer, tex, origin + Vector2{x + run.x, top} * k + shift, c, k);
            }
            y += line.height;
        }
    };
    float px = s * k;  // window pixels per canvas unit for this label
    if (shadowColor.a > 0) {
        Color c{shadowColor.r, shadowColor.g, shadowColor.b, shadowColor.a * base.a};
        // Offsets are y up while drawing is y down, hence the sign: {3, -4} at 2 pixels per unit
        // becomes {6, 8}, right and down.
        pass({shadowOffset.x * px, -shadowOffset.y * px}, &c);
    }
    if (outlineColor.a > 0 && outlineWidth > 0) {
        Color c{outlineColor.r, outlineColor.g, outlineColor.b, outlineColor.a * base.a};
        float w = outlineWidth * px;
        // Scales the diagonals to unit length, so all eight copies lie equally far from the
        // glyphs.
        const float d = 0.7071f;
        const Vector2 dirs[8] = {{1, 0}, {-1, 0}, {0, 1}, {0, -1}, {d, d}, {-d, d}, {d, -d}, {-d, -d}};
        for (Vector2 dir : dirs) pass(dir * w, &c);
    }
    pass({0, 0}, nullptr);
}

void Text::Serialize(Archive& ar) {
    Graphic::Serialize(ar);
    ar("text", text_)("fontSize", fontSize)("bold", bold);
    EnumField(ar, "alignment", alignment,
              {"UpperLeft", "UpperCenter", "UpperRight", "MiddleLeft", "MiddleCenter", "MiddleRight",
               "LowerLeft", "LowerCenter", "LowerRight"});
    ar("wrap", wrap)("richText", richText)("lineSpacing", lineSpacing)("richSizeScale", richSizeScale);
    ar("shadowColor", shadowColor)("shadowOffset", shadowOffset)("outlineColor", outlineColor)("outlineWidth",
                                                                                               outlineWidth);
}

}  // namespace eng::ui
