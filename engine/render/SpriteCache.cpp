// The sprite cache and file-kind resolution.
#include "engine/render/SpriteCache.h"

#include <fstream>
#include <mutex>
#include <unordered_map>

#include "engine/assets/Resources.h"
#include "engine/core/Log.h"
#include "engine/render/AssetPath.h"
#include "engine/render/SpriteRecipe.h"

namespace eng {
namespace {

// A function-local static is built on first use, so the cache is ready even for a call made during
// static initialisation.
std::unordered_map<std::string, SpritePtr>& Cache() {
    static std::unordered_map<std::string, SpritePtr> cache;
    return cache;
}

bool EndsWith(const std::string& s, const char* tail) {
    std::string t(tail);
    return s.size() >= t.size() && s.compare(s.size() - t.size(), t.size(), t) == 0;
}

bool Exists(const std::string& file) { return !file.empty() && std::ifstream(file).good(); }

SpritePtr FromPng(const std::string& file, const std::string& path) {
    Image img = LoadImageFile(file);
    // Nothing is logged here for an empty image, and since Resolve has set found, LoadSprite does
    // not report it as missing either.
    if (img.empty()) return nullptr;
    return std::make_shared<Sprite>(std::make_shared<Texture>(std::move(img), path), path);
}

SpritePtr FromRecipe(const std::string& file, const std::string& path) {
    // The false turns exceptions off: a malformed file yields a discarded value, tested next.
    nlohmann::json j = nlohmann::json::parse(std::ifstream(file), nullptr, false);
    if (j.is_discarded()) {
        log::Error("sprite ", path, ": ", file, " is not valid JSON");
        return nullptr;
    }
    std::string error;
    SpritePtr s = SpriteFromRecipe(j, path, error);
    if (!s) log::Error("sprite ", path, ": ", error);
    return s;
}

// Sets found when a file exists, even if loading it then fails, so LoadSprite can tell a missing
// sprite from a broken one. For "ui/a" it tries "ui/a.sprite.json" before "ui/a.png", so the
// recipe wins when both exist.
SpritePtr Resolve(const std::string& path, bool& found) {
    found = true;
    if (EndsWith(path, ".png") && Exists(AssetPath(path))) return FromPng(AssetPath(path), path);
    if (EndsWith(path, ".json") && Exists(AssetPath(path))) return FromRecipe(AssetPath(path), path);
    if (std::string f = AssetPath(path + ".sprite.json"); Exists(f)) return FromRecipe(f, path);
    if (std::string f = AssetPath(path + ".png"); Exists(f)) return FromPng(f, path);
    found = false;
    return nullptr;
}

}  // namespace

SpritePtr LoadSprite(const std::string& path) {
    auto& cache = Cache();
    if (auto it = cache.find(path); it != cache.end()) return it->second;
    bool found = false;
    SpritePtr s = Resolve(path, found);
    if (!found) log::Error("sprite ", path, ": no such sprite under ", AssetRoot());
    // Null results are stored too, so a failing path is not read or logged again until
    // ClearSpriteCache.
    cache.emplace(path, s);
    return s;
}

void ClearSpriteCache() { Cache().clear(); }

// Templates name sprites by path (std::shared_ptr<const Sprite> fields load through here).
static const bool registered = [] {
    // The loader hands out the cached sprite itself with const cast away, so a write through that
    // pointer would show for every holder.
    Resources::RegisterLoader<Sprite>(
        [](const std::string& path) { return std::const_pointer_cast<Sprite>(LoadSprite(path)); });
    return true;
}();

}  // namespace eng
