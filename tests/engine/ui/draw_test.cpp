#include <memory>

#include "UiFixture.h"
#include "engine/render/Renderer.h"
#include "engine/render/SpriteRecipe.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/RichText.h"
#include "engine/ui/SpriteFlipbook.h"
#include "engine/ui/Text.h"

using namespace eng;
using namespace eng::ui;

namespace {
// Draws the canvases into a small software frame and reads pixels back (x, y from the top).
class DrawTest : public UiTest {
protected:
    void SetUp() override {
        UiTest::SetUp();
        Display::SetSize(192, 108);  // a tenth of the reference: 0.1 pixel per unit
        r = CreateSoftwareRenderer(192, 108);
    }
    Pixel At(int x, int y) {
        r->Clear(Color::black());
        UpdateLayout();
        DrawAll(*r);
        eng::Image img;
        EXPECT_TRUE(r->ReadPixels(img));
        return img.at(x, y);
    }
    ui::Image* Solid(const std::string& name, GameObject* parent, Vector2 pos, Vector2 size, Color c) {
        auto* img = Box(name, parent, pos, size)->GetComponent<ui::Image>();
        img->color = c;
        return img;
    }
    std::unique_ptr<Renderer> r;
};
bool Near(Pixel p, int R, int G, int B) {
    return std::abs(p.r - R) <= 2 && std::abs(p.g - G) <= 2 && std::abs(p.b - B) <= 2;
}
}  // namespace

TEST_F(DrawTest, SiblingOrderGroupsMasksAndFills) {
    auto* back = Solid("back", canvas->gameObject(), {0, 0}, {1000, 800}, {1, 0, 0, 1});
    auto* front = Solid("front", canvas->gameObject(), {0, 0}, {200, 200}, {0, 0, 1, 1});
    EXPECT_TRUE(Near(At(96, 54), 0, 0, 255));  // the later sibling on top
    front->transform()->SetAsFirstSibling();
    EXPECT_TRUE(Near(At(96, 54), 255, 0, 0));
    front->transform()->SetAsLastSibling();
    // A group at alpha 0.5 halves what it covers.
    auto* g = front->gameObject()->AddComponent<CanvasGroup>();
    g->alpha = 0.5f;
    EXPECT_TRUE(Near(At(96, 54), 128, 0, 128));
    g->alpha = 0;
    EXPECT_TRUE(Near(At(96, 54), 255, 0, 0));
    g->alpha = 1;
    // A rect mask clips a child that reaches outside it.
    back->gameObject()->AddComponent<RectMask>();
    auto* wide = Solid("wide", back->gameObject(), {0, 0}, {1600, 100}, {0, 1, 0, 1});
    EXPECT_TRUE(Near(At(10, 54), 0, 0, 0));    // outside the mask: the clear colour
    EXPECT_TRUE(Near(At(50, 54), 0, 255, 0));  // inside it
    wide->gameObject()->SetActive(false);
    // Horizontal fill from the left shows the left part only.
    front->type = ui::Image::Type::Filled;
    front->fillMethod = ui::Image::FillMethod::Horizontal;
    front->fillAmount = 0.5f;
    EXPECT_TRUE(Near(At(90, 54), 0, 0, 255));
    EXPECT_TRUE(Near(At(102, 54), 255, 0, 0));
    // Radial fill from the top, clockwise, a quarter: the top-right quadrant.
    front->fillMethod = ui::Image::FillMethod::Radial360;
    front->fillOrigin = 2;
    front->fillAmount = 0.25f;
    EXPECT_TRUE(Near(At(101, 50), 0, 0, 255));
    EXPECT_TRUE(Near(At(91, 50), 255, 0, 0));
    EXPECT_TRUE(Near(At(101, 58), 255, 0, 0));
    front->grey = true;
    front->fillAmount = 1;
    Pixel p = At(96, 54);
    EXPECT_EQ(p.r, p.g);
    EXPECT_EQ(p.g, p.b);
    // A tinted sprite greys with its tint.
    std::string error;
    front->sprite = SpriteFromRecipe(
        {{"size", {8, 8}}, {"shapes", nlohmann::json::array({{{"type", "rect"}}})}}, "white", error);
    ASSERT_TRUE(front->sprite) << error;
    front->color = {0, 1, 0, 1};
    p = At(96, 54);
    EXPECT_EQ(p.r, p.g);
    EXPECT_EQ(p.g, p.b);
    EXPECT_GT(p.g, 100);
}

TEST(RichTextTest, TagsStyleRunsAndBrokenTagsStayText) {
    TextStyle base;
    base.size = 20;
    auto pieces = ParseRichText("<color=#ff0000ff><size=30>Hold</size></color> to <b>charge</b>", base, 1);
    ASSERT_EQ(pieces.size(), 3u);
    EXPECT_EQ(pieces[0].text, "Hold");
    EXPECT_TRUE(pieces[0].style.hasColor);
    EXPECT_EQ(pieces[0].style.color.r, 1.f);
    EXPECT_EQ(pieces[0].style.size, 30);
    EXPECT_EQ(pieces[1].text, " to ");
    EXPECT_FALSE(pieces[1].style.hasColor);
    EXPECT_EQ(pieces[1].style.size, 20);
    EXPECT_TRUE(pieces[2].style.bold);
    EXPECT_EQ(pieces[2].text, "charge");
    // Canvas units scale to pixels.
    EXPECT_EQ(ParseRichText("<size=30>x</size>", base, 0.5f)[0].style.size, 15);
    struct Case {
        const char* text;
    } broken[] = {{"a < b"}, {"<color=nothex>x</color>"}, {"<size=abc>x"}, {"<b>x</i>"}, {"<unknown>x"}};
    for (auto& c : broken) {
        SCOPED_TRACE(c.text);
        std::string all;
        for (auto& p : ParseRichText(c.text, base, 1)) all += p.text;
        EXPECT_NE(all.find('<'), std::string::npos);  // left as literal text
    }
    // Rich text off: tags are text.
    EXPECT_EQ(ParseRichText("<b>x</b>", base, 1, false)[0].text, "<b>x</b>");
}

TEST(RichTextTest, WrapBreaksAtSpacesAndSplitsLongWords) {
    TextStyle base;
    base.size = 20;
    auto lines = LayoutText(ParseRichText("one two three four", base, 1), 80);
    ASSERT_GE(lines.size(), 2u);
    for (auto& l : lines) EXPECT_LE(l.width, 80.f);
    std::string joined;
    for (auto& l : lines)
        for (auto& r : l.runs) joined += r.text + "|";
    EXPECT_EQ(joined.find(" |"), std::string::npos);  // no trailing space on a broken line
    auto hard = LayoutText(ParseRichText("a\n\nb", base, 1), 0);
    EXPECT_EQ(hard.size(), 3u);
    EXPECT_GT(hard[1].height, 0.f);  // an empty line keeps its height
    auto longWord = LayoutText(ParseRichText("abcdefghijklmnopqrstuvwxyz", base, 1), 60);
    EXPECT_GT(longWord.size(), 2u);
    for (auto& l : longWord) EXPECT_LE(l.width, 60.f);
}

TEST_F(UiTest, FlipbookCyclesFramesAndStopsOnTheLastWhenNotLooping) {
    auto* g = Box("anim", canvas->gameObject(), {0, 0}, {100, 100});
    g->SetActive(false);
    auto* book = g->AddComponent<SpriteFlipbook>();
    for (int i = 0; i < 3; ++i) book->frames.push_back(std::make_shared<Sprite>());
    book->fps = 10;
    book->loop = false;
    g->SetActive(true);
    auto* img = g->GetComponent<ui::Image>();
    EXPECT_EQ(img->sprite, book->frames[0]);
    Step(7, 1.f / 64);  // 0.11 s
    EXPECT_EQ(img->sprite, book->frames[1]);
    Step(64, 1.f / 64);
    EXPECT_EQ(img->sprite, book->frames[2]);
    EXPECT_FALSE(book->isPlaying());
    book->loop = true;
    book->Play();
    Step(20, 1.f / 64);  // 0.31 s: wrapped to the first frame
    EXPECT_EQ(img->sprite, book->frames[0]);
}
