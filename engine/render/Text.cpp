// Font cache (per size and weight), run-texture cache with a bounded size, and word wrap.
#include "engine/render/Text.h"

#include <SDL.h>
#include <SDL_ttf.h>

#include <cstring>
#include <map>
#include <unordered_map>

#include "engine/core/Log.h"

namespace eng::text {
namespace {

// Measures, wraps and renders UTF-8 text through two caches: open fonts by size and weight, and
// finished textures by size, weight and string. Metrics, Wrap and RenderRun get their font from
// Font, which opens it on first use. Label sits on top and calls RenderRun only when its inputs
// change, and DrawRun turns the texture into a tinted quad. The caches are unlocked globals, so
// calls must stay on one thread. SetFontFiles empties both caches, since their keys do not include
// the file names.
struct Fonts {
    std::string files[2] = {"/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf",
                            "/usr/share/fonts/truetype/dejavu/DejaVuSans-Bold.ttf"};
    std::map<std::pair<int, bool>, TTF_Font*> open;  // null entries: failed, logged
};
// Kept for the whole run (fonts outlive every texture made from them).
Fonts& State() {
    static Fonts* f = new Fonts;
    return *f;
}

// A failed open is stored as null, so it is neither retried nor logged again until SetFontFiles
// clears the map. A size of zero or less returns null without an entry or a log line.
TTF_Font* Font(int size, bool bold) {
    if (size <= 0) return nullptr;
    Fonts& f = State();
    auto key = std::make_pair(size, bold);
    if (auto it = f.open.find(key); it != f.open.end()) return it->second;
    if (!TTF_WasInit() && TTF_Init() != 0) log::Error("text: TTF_Init failed: ", TTF_GetError());
    // The bool serves as index: false picks the regular file, true the bold one.
    TTF_Font* font = TTF_OpenFont(f.files[bold].c_str(), size);
    if (!font) log::Error("text: cannot open font ", f.files[bold], " at ", size, ": ", TTF_GetError());
    f.open[key] = font;
    return font;
}

struct CachedRun {
    TexturePtr texture;
    uint64_t lastUse = 0;
};
constexpr size_t kMaxRuns = 2048;
std::unordered_map<std::string, CachedRun>& Runs() {
    // Allocated and never deleted, so no static destructor frees textures during program exit.
    static auto* runs = new std::unordered_map<std::string, CachedRun>;
    return *runs;
}
// Counts uses, not time. Each use takes a fresh value, so no two cached runs share a lastUse.
uint64_t useClock = 0;

void Evict() {
    auto& runs = Runs();
    if (runs.size() <= kMaxRuns) return;
    // Drop the least recently used half in one go.
    std::vector<uint64_t> uses;
    for (auto& [k, v] : runs) uses.push_back(v.lastUse);
    // Only the median is needed, so a partial sort is enough. At 2049 runs the cut is the value at
    // index 1024: 1024 older runs go and 1025 stay. The run just added has the highest value and
    // survives. Textures still held elsewhere live on through their shared pointers.
    std::nth_element(uses.begin(), uses.begin() + uses.size() / 2, uses.end());
    uint64_t cut = uses[uses.size() / 2];
    for (auto it = runs.begin(); it != runs.end();) it = it->second.lastUse < cut ? runs.erase(it) : std::next(it);
}

// Reads the length from the lead byte's high bits. A stray continuation byte counts as 1, so
// callers always advance, and a sequence cut short is limited to the bytes that are left.
size_t Utf8Len(std::string_view s, size_t i) {
    auto c = static_cast<unsigned char>(s[i]);
    size_t n = c < 0x80 ? 1 : (c >> 5) == 6 ? 2 : (c >> 4) == 14 ? 3 : (c >> 3) == 30 ? 4 : 1;
    return std::min(n, s.size() - i);
}

}  // namespace

void SetFontFiles(std::string regular, std::string bold) {
    Fonts& f = State();
    for (auto& [k, font] : f.open)
        if (font) TTF_CloseFont(font);
    f.open.clear();
    f.files[0] = std::move(regular);
    f.files[1] = std::move(bold);
    ClearCache();
}

bool Available(int size, bool bold) { return Font(size, bold) != nullptr; }

int LineHeight(int size, bool bold) {
    TTF_Font* f = Font(size, bold);
    return f ? TTF_FontLineSkip(f) : 0;
}

int Ascent(int size, bool bold) {
    TTF_Font* f = Font(size, bold);
    return f ? TTF_FontAscent(f) : 0;
}

// Returns 0 without a font, so Wrap then finds that every word fits and breaks only at newlines.
int MeasureWidth(std::string_view run, int size, bool bold) {
    TTF_Font* f = Font(size, bold);
    if (!f || run.empty()) return 0;
    std::string s(run);
    int w = 0, h = 0;
    if (TTF_SizeUTF8(f, s.c_str(), &w, &h) != 0) return 0;
    return w;
}

// Fills each line greedily, one paragraph per newline. A trailing newline yields a final empty
// line, because the last paragraph is pushed even when empty.
std::vector<std::string> Wrap(std::string_view text, int size, bool bold, float maxWidth) {
    std::vector<std::string> lines;
    auto fits = [&](const std::string& s) { return MeasureWidth(s, size, bold) <= maxWidth; };
    size_t p = 0;
    while (true) {
        size_t nl = text.find('\n', p);
        std::string_view para = text.substr(p, nl == std::string_view::npos ? std::string_view::npos : nl - p);
        std::string line;
        size_t i = 0;
        while (i < para.size()) {
            size_t sp = para.find(' ', i);
            std::string word(para.substr(i, sp == std::string_view::npos ? std::string_view::npos : sp - i));
            i = sp == std::string_view::npos ? para.size() : sp + 1;
            std::string joined = line.empty() ? word : line + " " + word;
            if (fits(joined)) {
                line = std::move(joined);
                continue;
            }
            if (!line.empty()) lines.push_back(std::move(line));
            // A moved-from string has no guaranteed content, so it is cleared before reuse.
            line.clear();
            // A word too long for a line on its own is cut between characters.
            while (!word.empty() && !fits(word)) {
                size_t cut = 0;
                // Grows the piece by whole characters until the next would not fit. If each is 10
                // pixels wide and maxWidth is 25, "abcde" gives "ab" and "cd", and "e" starts the
                // next line, where following words may join it.
                while (cut < word.size()) {
                    size_t n = Utf8Len(word, cut);
                    if (!fits(word.substr(0, cut + n))) break;
                    cut += n;
                }
                if (cut == 0) cut = Utf8Len(word, 0);  // not even one character fits: one per line
                // The last character is left in word even if too wide; it becomes the current
                // line, and the loop ends.
                if (cut >= word.size()) break;
                lines.push_back(word.substr(0, cut));
                word.erase(0, cut);
            }
            line = std::move(word);
        }
        lines.push_back(std::move(line));
        if (nl == std::string_view::npos) break;
        p = nl + 1;
    }
    return lines;
}

TexturePtr RenderRun(std::string_view run, int size, bool bold) {
    if (run.empty()) return nullptr;
    // Size and weight come first, as in "12b:Hi", so the same string in another style gets its own
    // entry.
    std::string key = std::to_string(size) + (bold ? "b:" : "r:");
    key.append(run);
    auto& runs = Runs();
    if (auto it = runs.find(key); it != runs.end()) {
        it->second.lastUse = ++useClock;
        return it->second.texture;
    }
    TTF_Font* f = Font(size, bold);
    if (!f) return nullptr;
    std::string s(run);
    SDL_Surface* glyphs = TTF_RenderUTF8_Blended(f, s.c_str(), SDL_Color{255, 255, 255, 255});
    // Failures are not cached, so the next call for this run tries again.
    if (!glyphs) {
        log::Warning("text: cannot render \"", s, "\": ", TTF_GetError());
        return nullptr;
    }
    SDL_Surface* rgba = SDL_ConvertSurfaceFormat(glyphs, SDL_PIXELFORMAT_RGBA32, 0);
    SDL_FreeSurface(glyphs);
    if (!rgba) return nullptr;
    Image img(rgba->w, rgba->h);
    SDL_LockSurface(rgba);
    // Copied row by row because the surface's pitch may exceed width times 4.
    for (int y = 0; y < rgba->h; ++y)
        std::memcpy(&img.at(0, y), static_cast<uint8_t*>(rgba->pixels) + y * rgba->pitch, size_t(rgba->w) * 4);
    SDL_UnlockSurface(rgba);
    SDL_FreeSurface(rgba);
    auto tex = std::make_shared<Texture>(std::move(img), s);
    runs[key] = {tex, ++useClock};
    Evict();
    return tex;
}

void ClearCache() { Runs().clear(); }
size_t CacheSize() { return Runs().size(); }

// Content larger than the box gives a negative offset when centred or aligned to the far side: 120
// in 100 centred starts at -10.
float AlignOffset(HAlign a, float content, float box) {
    return a == HAlign::Left ? 0 : a == HAlign::Center ? (box - content) / 2 : box - content;
}
float AlignOffset(VAlign a, float content, float box) {
    return a == VAlign::Top ? 0 : a == VAlign::Middle ? (box - content) / 2 : box - content;
}

void DrawRun(Renderer& r, const TexturePtr& run, Vector2 topLeft, Color color, float scale) {
    if (!run) return;
    Quad q;
    q.texture = run.get();
    q.center = topLeft;
    q.pivot = {0, 0};
    q.size = {run->width() * scale, run->height() * scale};
    q.tint = color;
    r.DrawQuad(q);
}

bool Label::Set(std::string_view text, int size, bool bold) {
    // Without set_, a first call with empty text, size 0 and regular weight would match the
    // initial members and report no change.
    if (set_ && text == text_ && size == size_ && bold == bold_) return false;
    set_ = true;
    text_ = text;
    size_ = size;
    bold_ = bold;
    texture_ = RenderRun(text_, size_, bold_);
    ++renders_;
    return true;
}

}  // namespace eng::text
