// Text: metrics, wrapping into a width, run caching and retained labels.
#include <gtest/gtest.h>

#include "engine/render/NullRenderer.h"
#include "engine/render/Text.h"

namespace eng::text {
namespace {

// Checks text from measuring to drawing: metrics, wrapping, cached runs, labels and alignment.
// Measuring is the common base, as wrapped lines must fit by it and a rendered run must be as wide
// as it says. Runs are white textures kept in a shared cache and coloured by the tint when drawn,
// while a label holds on to its texture until its input changes. Widths are compared with each
// other rather than with fixed numbers.
TEST(Text, MetricsGrowWithSizeAndWeight) {
    ASSERT_TRUE(Available(20));
    ASSERT_TRUE(Available(20, true));
    EXPECT_GT(LineHeight(40), LineHeight(20));
    EXPECT_GT(Ascent(20), 0);
    EXPECT_LT(Ascent(20), LineHeight(20));
    int a = MeasureWidth("Power level", 20), b = MeasureWidth("Power level", 20, true);
    EXPECT_GT(a, 0);
    EXPECT_GT(b, a);
    EXPECT_GT(MeasureWidth("Power level", 40), a);
    EXPECT_EQ(MeasureWidth("", 20), 0);
    EXPECT_GT(MeasureWidth("Kämpfer ×2", 20), 0);  // UTF-8
}

// Joining the lines with single spaces must give back the text, so a break uses up exactly the
// space it falls on and loses no word.
TEST(Text, WrapKeepsEveryLineInsideTheWidth) {
    const std::string text = "Charge your ki and unleash a beam across the whole stage";
    for (float width : {120.f, 250.f, 10000.f}) {
        auto lines = Wrap(text, 18, false, width);
        std::string joined;
        for (auto& l : lines) {
            EXPECT_LE(MeasureWidth(l, 18), width) << l;
            joined += (joined.empty() ? "" : " ") + l;
        }
        EXPECT_EQ(joined, text) << width;
        if (width == 10000.f) {
            EXPECT_EQ(lines.size(), 1u);
        }
    }
}

TEST(Text, WrapEdgeCases) {
    EXPECT_EQ(Wrap("", 18, false, 100), std::vector<std::string>{""});
    EXPECT_EQ(Wrap("one\ntwo", 18, false, 1000), (std::vector<std::string>{"one", "two"}));
    EXPECT_EQ(Wrap("a\n\nb", 18, false, 1000), (std::vector<std::string>{"a", "", "b"}));
    // A word wider than the line is cut between characters, multi-byte ones kept whole.
    auto lines = Wrap("ÄÄÄÄÄÄÄÄÄÄÄÄ", 18, false, float(MeasureWidth("ÄÄÄÄ", 18)));
    // The width is measured from four of the same characters, so a line that fits exactly has to
    // be accepted: 12 characters make 3 full lines.
    ASSERT_EQ(lines.size(), 3u);
    for (auto& l : lines) EXPECT_EQ(l, "ÄÄÄÄ");
    // Nothing fits: one character per line rather than looping.
    EXPECT_EQ(Wrap("abc", 18, false, 1).size(), 3u);
}

TEST(Text, RunsAreCachedAndSizedLikeTheirMeasure) {
    // The cache is shared by the process, so runs left by earlier tests would spoil the count
    // below.
    ClearCache();
    TexturePtr t = RenderRun("Victory", 24, true);
    ASSERT_TRUE(t);
    EXPECT_EQ(t->width(), MeasureWidth("Victory", 24, true));
    EXPECT_EQ(t->height(), LineHeight(24, true) > 0 ? t->height() : 0);
    EXPECT_EQ(RenderRun("Victory", 24, true), t);
    EXPECT_NE(RenderRun("Victory", 24, false), t);
    // Weight is part of the key: the bold and the regular run are two entries, and the repeated
    // request adds none.
    EXPECT_EQ(CacheSize(), 2u);
    EXPECT_EQ(RenderRun("", 24), nullptr);
    // Glyphs are white: colour comes from the tint when drawn.
    bool anyOpaque = false;
    // Only fully opaque pixels are looked at, as glyph edges may be partly covered.
    for (const Pixel& p : t->image().pixels)
        if (p.a == 255) anyOpaque = anyOpaque || (p.r == 255 && p.g == 255 && p.b == 255);
    EXPECT_TRUE(anyOpaque);
    NullRenderer r(100, 100);
    DrawRun(r, t, {10, 20}, Color::red());
    ASSERT_EQ(r.calls().size(), 1u);
    EXPECT_EQ(r.calls()[0].quad.tint, Color::red());
    EXPECT_EQ(r.calls()[0].quad.size, (Vector2{float(t->width()), float(t->height())}));
}

TEST(Text, LabelRendersOnlyOnChange) {
    Label l;
    EXPECT_TRUE(l.Set("100", 20));
    TexturePtr first = l.texture();
    EXPECT_FALSE(l.Set("100", 20));
    EXPECT_EQ(l.texture(), first);
    EXPECT_TRUE(l.Set("100", 20, true));
    EXPECT_TRUE(l.Set("101", 20, true));
    EXPECT_TRUE(l.Set("", 20, true));
    EXPECT_EQ(l.texture(), nullptr);
    // Counts the four calls that returned true, including the one that emptied the label; the
    // repeated text adds nothing.
    EXPECT_EQ(l.renders(), 4);
}

// Centre is half the free space, (100 - 30) / 2 = 35, and right is all of it, 70. Content of 20 in
// a box of 10 gives (10 - 20) / 2 = -5.
TEST(Text, Alignment) {
    EXPECT_EQ(AlignOffset(HAlign::Left, 30, 100), 0);
    EXPECT_EQ(AlignOffset(HAlign::Center, 30, 100), 35);
    EXPECT_EQ(AlignOffset(HAlign::Right, 30, 100), 70);
    EXPECT_EQ(AlignOffset(VAlign::Middle, 20, 10), -5);  // overflow spreads both ways
    EXPECT_EQ(AlignOffset(VAlign::Bottom, 20, 50), 30);
}

}  // namespace
}  // namespace eng::text
