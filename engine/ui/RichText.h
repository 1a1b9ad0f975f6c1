// Rich text for labels: the tags <color=#rrggbb[aa]>, <size=N>, <b> (and <i>, which is read and
// ignored, having no italic face) with their closing tags, and word-wrapped layout of the
// styled runs. Unknown or broken tags stay as literal text.
#pragma once
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/Math.h"

namespace eng::ui {

struct TextStyle {
    int size = 30;         // pixels
    bool bold = false;
    bool hasColor = false;  // false: the label's own colour
    Color color = Color::white();
    bool operator==(const TextStyle& o) const {
        return size == o.size && bold == o.bold && hasColor == o.hasColor &&
               (!hasColor || (color.r == o.color.r && color.g == o.color.g && color.b == o.color.b && color.a == o.color.a));
    }
};

struct StyledPiece {
    std::string text;
    TextStyle style;
};

// `sizeScale` turns <size=N> (canvas units) into pixels.
std::vector<StyledPiece> ParseRichText(std::string_view text, TextStyle base, float sizeScale, bool rich = true);

struct LaidRun {
    std::string text;
    TextStyle style;
    float x = 0;
    float width = 0;
};
struct LaidLine {
    std::vector<LaidRun> runs;
    float width = 0;
    float height = 0;  // line advance
    float ascent = 0;
};

// Lines of at most maxWidth pixels (no limit when maxWidth <= 0), broken at spaces; "\n" breaks.
std::vector<LaidLine> LayoutText(const std::vector<StyledPiece>& pieces, float maxWidth, float lineSpacing = 1);

}  // namespace eng::ui
