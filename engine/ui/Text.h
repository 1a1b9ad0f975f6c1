// A text label: DejaVu at fontSize canvas units (bold optional), rich-text tags, word wrap
// inside the rect and one of nine alignments, with an optional drop shadow and outline (copies
// of the glyphs drawn behind in one colour, so labels stay readable over busy pictures). Glyphs
// are rendered at the window's pixel size and cached by the text module; layout is kept until
// text, size or width changes.
#pragma once
#include <string>
#include <vector>

#include "engine/ui/Graphic.h"
#include "engine/ui/RichText.h"

namespace eng::ui {

enum class TextAnchor {
    UpperLeft, UpperCenter, UpperRight, MiddleLeft, MiddleCenter, MiddleRight, LowerLeft, LowerCenter, LowerRight
};

class Text : public Graphic {
public:
    Text() { raycastTarget = false; }
    const std::string& text() const { return text_; }
    void SetText(std::string t) { text_ = std::move(t); }
    int fontSize = 30;
    bool bold = false;
    TextAnchor alignment = TextAnchor::MiddleCenter;
    bool wrap = true;
    bool richText = true;
    float lineSpacing = 1;
    // Canvas units of one <size=N> unit, for texts written against another font scale.
    float richSizeScale = 1;
    // Off while their alpha is 0. Offsets and widths in canvas units (y up).
    Color shadowColor{0, 0, 0, 0};
    Vector2 shadowOffset{3, -4};
    Color outlineColor{0, 0, 0, 0};
    float outlineWidth = 3;

    // Size the text needs, in canvas units (width unlimited, or wrapped at the rect width).
    Vector2 PreferredSize(bool wrapped = false) const;
    // The laid-out lines at the current window scale (tests and layout read them).
    const std::vector<LaidLine>& Lines(float canvasScale) const;

    void Draw(const DrawState& s) override;
    void Serialize(Archive& ar) override;

private:
    float CanvasScale() const;
    std::string text_;
    struct Cache {
        std::string text;
        int px = -1;
        bool bold = false, rich = true;
        float maxWidth = -2, spacing = 1, sizeScale = 0;
        std::vector<LaidLine> lines;
    };
    mutable Cache cache_;
    const std::vector<LaidLine>& Layout(int px, float maxWidth, float sizeScale) const;
};

}  // namespace eng::ui
