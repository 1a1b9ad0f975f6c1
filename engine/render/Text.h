// Text primitives on SDL_ttf with the DejaVu fonts: metrics, measuring, word wrap, alignment and
// cached run textures. Runs are rendered white and tinted when drawn, so a colour change costs
// nothing; a text, size or weight change renders a new texture (cached by that key).
// Main thread only. Rich text (tags, mixed runs) is built on these by the UI.
#pragma once
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/Math.h"
#include "engine/render/Renderer.h"
#include "engine/render/Texture.h"

namespace eng::text {

// Defaults: /usr/share/fonts/truetype/dejavu/DejaVuSans.ttf and DejaVuSans-Bold.ttf.
void SetFontFiles(std::string regular, std::string bold);
// False (logged once) when the font cannot be opened; metrics then read 0.
bool Available(int size, bool bold = false);

// Distance between baselines of two lines.
int LineHeight(int size, bool bold = false);
int Ascent(int size, bool bold = false);
// Advance width in pixels of one run (UTF-8), on one line.
int MeasureWidth(std::string_view run, int size, bool bold = false);

// Lines of at most maxWidth pixels, broken at spaces; "\n" always breaks; a word wider than the
// line is split between characters. An empty text gives one empty line.
std::vector<std::string> Wrap(std::string_view text, int size, bool bold, float maxWidth);

// White glyphs of one run; null for an empty run or when the font is missing.
TexturePtr RenderRun(std::string_view run, int size, bool bold = false);
// Drops every cached run texture.
void ClearCache();
size_t CacheSize();

enum class HAlign { Left, Center, Right };
enum class VAlign { Top, Middle, Bottom };
// Offset of content inside a box along one axis.
float AlignOffset(HAlign a, float content, float box);
float AlignOffset(VAlign a, float content, float box);

// Draws a run texture with its top-left at `topLeft`, tinted.
void DrawRun(Renderer& r, const TexturePtr& run, Vector2 topLeft, Color color, float scale = 1);

// A retained label: keeps its texture until text, size or weight changes.
class Label {
public:
    // True when the texture had to be rendered again.
    bool Set(std::string_view text, int size, bool bold = false);
    const TexturePtr& texture() const { return texture_; }
    const std::string& text() const { return text_; }
    int renders() const { return renders_; }

private:
    std::string text_;
    int size_ = 0;
    bool bold_ = false;
    bool set_ = false;
    int renders_ = 0;
    TexturePtr texture_;
};

}  // namespace eng::text
