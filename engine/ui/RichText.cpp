// Tag parsing and styled line breaking.
#include "engine/ui/RichText.h"

#include <cmath>
#include <cstdlib>

#include "engine/render/Text.h"

namespace eng::ui {

namespace {
// Turns tagged text into styled pieces, and pieces into measured lines. ParseRichText keeps a
// stack of styles and gives each stretch of text the style on top. LayoutText cuts the pieces into
// words, spaces and breaks, fills lines by measured width, then joins neighbours of equal style
// into positioned runs. ParseColor serves the color tag: it strips a leading quote together with
// the last character, tries the name table, then a hex value starting with '#', and returns false
// for the rest, which leaves the tag as text.
bool ParseColor(std::string_view v, Color& c) {
    std::string s(v);
    if (!s.empty() && (s.front() == '"' || s.front() == '\'')) s = s.substr(1, s.size() >= 2 ? s.size() - 2 : 0);
    static const struct {
        const char* name;
        Color c;
    } kNames[] = {{"red", {1, 0, 0, 1}},   {"green", {0, 0.5f, 0, 1}}, {"blue", {0, 0, 1, 1}},
                  {"white", {1, 1, 1, 1}}, {"black", {0, 0, 0, 1}},    {"yellow", {1, 0.92f, 0.016f, 1}},
                  {"orange", {1, 0.65f, 0, 1}}};
    for (auto& n : kNames)
        if (s == n.name) {
            c = n.c;
            return true;
        }
    return !s.empty() && s[0] == '#' && Color::FromHex(s.c_str(), c);
}

// Reads a character's byte count from its first UTF-8 byte: 0xE4 gives 3. A stray or invalid byte
// counts as 1, so a loop stepping by this result moves on.
size_t Utf8Len(unsigned char b) { return b < 0x80 ? 1 : (b >> 5) == 6 ? 2 : (b >> 4) == 14 ? 3 : (b >> 3) == 30 ? 4 : 1; }

// The unit of line breaking. Spaces and breaks carry a style too, since a space is measured in it
// and an empty line takes its height from its break.
struct Token {
    std::string text;
    TextStyle style;
    enum Kind { Word, Space, Break } kind;
};
}  // namespace

std::vector<StyledPiece> ParseRichText(std::string_view text, TextStyle base, float sizeScale, bool rich) {
    std::vector<StyledPiece> out;
    // The base style is never popped: a closing tag needs an entry in kinds, which is one shorter
    // than this stack.
    std::vector<TextStyle> stack{base};
    std::vector<char> kinds;  // which tag opened each pushed style
    std::string cur;
    auto flush = [&] {
        if (cur.empty()) return;
        // Equal neighbours are joined, so an empty pair of tags does not split the text:
        // "a<b></b>b" gives one piece.
        if (!out.empty() && out.back().style == stack.back()) out.back().text += cur;
        else out.push_back({cur, stack.back()});
        cur.clear();
    };
    size_t i = 0;
    while (i < text.size()) {
        if (rich && text[i] == '<') {
            size_t close = text.find('>', i);
            if (close != std::string_view::npos) {
                std::string_view tag = text.substr(i + 1, close - i - 1);
                // Starts from the current style, so nested tags add up, such as bold inside a
                // colour. If the tag is refused this copy is dropped.
                TextStyle st = stack.back();
                char kind = 0;
                bool ok = true, closing = !tag.empty() && tag[0] == '/';
                std::string_view name = closing ? tag.substr(1) : tag;
                std::string_view value;
                if (auto eq = name.find('='); eq != std::string_view::npos) {
                    value = name.substr(eq + 1);
                    name = name.substr(0, eq);
                }
                if (name == "color") {
                    kind = 'c';
                    if (!closing) ok = ParseColor(value, st.color), st.hasColor = true;
                } else if (name == "size") {
                    kind = 's';
                    if (!closing) {
                        char* end = nullptr;
                        std::string v(value);
                        double n = std::strtod(v.c_str(), &end);
                        // The whole value must be a number: "12px" stops at the "p" and is
                        // refused.
                        ok = !v.empty() && end && *end == 0 && n > 0 && n < 1000;
                        // Rounded to whole pixels and at least 1: size 25 at a scale of 0.5 gives
                        // 13.
                        if (ok) st.size = std::max(1, static_cast<int>(std::lround(n * sizeScale)));
                    }
                } else if (name == "b") {
                    kind = 'b';
                    st.bold = true;
                    ok = value.empty();
                } else if (name == "i") {
                    kind = 'i';
                    ok = value.empty();
                } else {
                    ok = false;
                }
                // A closing tag must match the tag opened last. In "<b><size=20>x</b>" the "</b>"
                // stays as text, because the size is still open.
                if (ok && closing) ok = !kinds.empty() && kinds.back() == kind;
                if (ok) {
                    // The text gathered so far belongs to the old style, so it goes out before the
                    // stack changes.
                    flush();
                    if (closing) {
                        stack.pop_back();
                        kinds.pop_back();
                    } else {
                        stack.push_back(st);
                        kinds.push_back(kind);
                    }
                    i = close + 1;
                    continue;
                }
            }
        }
        // A refused tag gives up just its '<' as text and the scan goes on with the next
        // character. In "a < <b>x</b>" the first '<' is therefore literal and the <b> after it
        // still works.
        cur += text[i++];
    }
    flush();
    return out;
}

std::vector<LaidLine> LayoutText(const std::vector<StyledPiece>& pieces, float maxWidth, float lineSpacing) {
    std::vector<Token> tokens;
    for (auto& p : pieces) {
        size_t i = 0;
        while (i < p.text.size()) {
            char ch = p.text[i];
            if (ch == '\n') {
                tokens.push_back({"", p.style, Token::Break});
                ++i;
            } else if (ch == ' ' || ch == '\t') {
                // A tab becomes one space. Each space is its own token, so several in a row keep
                // their width.
                tokens.push_back({" ", p.style, Token::Space});
                ++i;
            } else {
                // A word also ends where its piece ends, so a style change inside a word is a
                // place where the line may break.
                size_t j = i;
                while (j < p.text.size() && p.text[j] != ' ' && p.text[j] != '\n' && p.text[j] != '\t') ++j;
                tokens.push_back({p.text.substr(i, j - i), p.style, Token::Word});
                i = j;
            }
        }
    }
    std::vector<LaidLine> lines(1);
    struct Piece {
        std::string text;
        TextStyle style;
    };
    std::vector<std::vector<Piece>> raw(1);
    std::vector<float> widths(1, 0.f);
    auto width = [](const std::string& s, const TextStyle& st) {
        return static_cast<float>(text::MeasureWidth(s, st.size, st.bold));
    };
    auto newLine = [&] {
        raw.emplace_back();
        widths.push_back(0);
    };
    auto append = [&](const std::string& s, const TextStyle& st) {
        raw.back().push_back({s, st});
        widths.back() += width(s, st);
    };
    for (auto& t : tokens) {
        if (t.kind == Token::Break) {
            if (raw.back().empty()) raw.back().push_back({"", t.style});  // an empty line keeps its height
            newLine();
            continue;
        }
        float w = width(t.text, t.style);
        if (t.kind == Token::Space) {
            // When wrapping, spaces at the start of a line are dropped; with no width limit they
            // are kept.
            if (!raw.back().empty() || maxWidth <= 0) append(t.text, t.style);
            continue;
        }
        // With a limit of 100 and 70 used, a word of 40 moves to the next line. The last test
        // keeps a too-wide word from leaving a blank line before it.
        if (maxWidth > 0 && widths.back() + w > maxWidth && widths.back() > 0) {
            // Trailing spaces do not count on a broken line.
            while (!raw.back().empty() && raw.back().back().text == " ") {
                widths.back() -= width(" ", raw.back().back().style);
                raw.back().pop_back();
            }
            newLine();
        }
        if (maxWidth > 0 && w > maxWidth) {
            // A word wider than the line is split between characters.
            std::string part;
            for (size_t i = 0; i < t.text.size();) {
                size_t n = Utf8Len(static_cast<unsigned char>(t.text[i]));
                std::string ch = t.text.substr(i, n);
                // The part is measured as one string. A single character is accepted even when
                // wider than the limit, so each line takes at least one and the loop ends.
                if (!part.empty() && widths.back() + width(part + ch, t.style) > maxWidth) {
                    append(part, t.style);
                    part.clear();
                    newLine();
                }
                part += ch;
                i += n;
            }
            // The remainder stays on the open line, so the next word can follow it.
            if (!part.empty()) append(part, t.style);
            continue;
        }
        append(t.text, t.style);
    }
    lines.assign(raw.size(), {});
    // Gives a height to lines without runs, such as the one after a final "\n" or the single line
    // of an empty text.
    TextStyle fallback = pieces.empty() ? TextStyle{} : pieces.front().style;
    for (size_t li = 0; li < raw.size(); ++li) {
        LaidLine& L = lines[li];
        for (auto& p : raw[li]) {
            if (!L.runs.empty() && L.runs.back().style == p.style) L.runs.back().text += p.text;
            else L.runs.push_back({p.text, p.style, 0, 0});
        }
        float x = 0, h = 0, asc = 0;
        for (auto& r : L.runs) {
            r.x = x;
            // Measured again on the joined text, not summed from its tokens.
            r.width = width(r.text, r.style);
            x += r.width;
            // The largest run sets the height and ascent for the whole line, so mixed sizes can
            // share a baseline.
            h = std::max(h, static_cast<float>(text::LineHeight(r.style.size, r.style.bold)));
            asc = std::max(asc, static_cast<float>(text::Ascent(r.style.size, r.style.bold)));
        }
        if (L.runs.empty()) {
            h = static_cast<float>(text::LineHeight(fallback.size, fallback.bold));
            asc = static_cast<float>(text::Ascent(fallback.size, fallback.bold));
        }
        L.width = x;
        // Spacing stretches the advance and leaves the ascent alone: height 40 at 1.5 advances 60.
        L.height = h * lineSpacing;
        L.ascent = asc;
    }
    // A text ending in "\n" has no extra empty line to draw, but keeps it for height like most UIs.
    return lines;
}

}  // namespace eng::ui
