// Asset root, caches, typed loaders, templates and the scene content loader.
#include "engine/assets/Resources.h"

#include <cstdlib>
#include <fstream>
#include <map>
#include <mutex>
#include <sstream>
#include <unordered_map>

#include "engine/assets/TemplateBuilder.h"
#include "engine/core/Layers.h"
#include "engine/core/Log.h"
#include "engine/core/Scene.h"
#include "engine/core/World.h"

namespace eng {
namespace {
// Turns relative asset paths into text, JSON, typed assets, templates and scene objects, with one
// shared State behind it all. Typed loads go through LoadErased: the cache first, then the loader
// registered for that type, whose result is cached even when empty. Templates have a map of their
// own, and loaded ones stay across ClearCache. Scenes reach LoadSceneContent through a hook set
// during static initialisation. ReportError both logs a content error and keeps it for Errors().
struct State {
    std::string root;
    std::unordered_map<std::type_index, std::function<std::shared_ptr<void>(const std::string&)>> loaders;
    std::map<std::pair<std::type_index, std::string>, std::shared_ptr<void>> cache;
    std::unordered_map<const void*, std::string> pathOf;
    std::unordered_map<std::string, GameObject*> templates;
    std::unordered_map<const GameObject*, std::string> templatePath;
    std::vector<std::string> errors;
    bool layersLoaded = false;
};
// The root is filled in on any call that finds it empty: KORVANE_ASSETS if set and not empty, else
// the built-in directory. SetRoot with an empty string therefore returns to that default.
State& S() {
    static State s;
    if (s.root.empty()) {
        const char* env = std::getenv("KORVANE_ASSETS");
        s.root = env && *env ? env : KORVANE_ASSET_DIR;
    }
    return s;
}

// Refuses empty and absolute paths, backslashes and NUL bytes, then compares whole parts between
// slashes: "a/../b" fails, while "a/b..c" passes because no part equals "..".
bool SafeRelative(const std::string& p) {
    if (p.empty() || p[0] == '/' || p.find('\\') != std::string::npos || p.find('\0') != std::string::npos)
        return false;
    std::stringstream ss(p);
    std::string part;
    while (std::getline(ss, part, '/'))
        if (part == "..") return false;
    return true;
}

void LoadLayers() {
    State& s = S();
    if (s.layersLoaded) return;
    // Set before reading, so a missing or malformed layer file is not tried again until SetRoot.
    s.layersLoaded = true;
    auto j = Resources::LoadJson("Settings/Layers");
    if (!j || !j->is_object()) return;
    for (auto it = j->begin(); it != j->end(); ++it) {
        // atoi gives 0 for a key that is not a number, so such keys are dropped along with layer
        // 0; 1 to 31 can be named here.
        int layer = std::atoi(it.key().c_str());
        if (it.value().is_string() && layer > 0 && layer < 32) LayerMask::SetLayerName(layer, it.value().get<std::string>());
    }
}

bool LoadSceneContent(Scene& scene, const std::string& path) {
    auto j = Resources::LoadJson(path);
    if (!j || !j->is_object() || !(*j)["objects"].is_array()) {
        Resources::ReportError(Resources::FullPath(path) + ": a scene needs an \"objects\" list");
        return false;
    }
    LoadLayers();
    ArchiveContext ctx;
    ctx.asset = Resources::FullPath(path);
    std::vector<GameObject*> roots;
    const Json& objs = (*j)["objects"];
    for (size_t i = 0; i < objs.size(); ++i) {
        // Cleared per entry so that Build makes the entry's own top object the root, and reference
        // paths start from there.
        ctx.root = nullptr;
        GameObject* g = TemplateBuilder::Build(objs[i], ctx, false, scene.handle(), nullptr,
                                               "objects[" + std::to_string(i) + "]");
        if (g) {
            ctx.root = g;
            ctx.ResolveFixups();
            roots.push_back(g);
        }
    }
    for (auto& e : ctx.errors) Resources::ReportError(e);
    // One error anywhere refuses the whole scene, including roots that were built without trouble.
    if (!ctx.errors.empty()) {
        for (GameObject* g : roots) {
            World::Get().Activate(g);
            Destroy(g);
        }
        return false;
    }
    // Starts only after every root is built and its references resolved, so no root is activated
    // while later ones are still missing.
    for (GameObject* g : roots) World::Get().Activate(g);
    return true;
}

const bool kSceneLoaderInstalled = [] {
    SceneManager::SetContentLoader(LoadSceneContent);
    return true;
}();
}  // namespace

void Resources::SetRoot(std::string dir) {
    S().root = std::move(dir);
    S().layersLoaded = false;
}
const std::string& Resources::root() { return S().root; }

std::string Resources::FullPath(const std::string& path, const std::string& ext) {
    if (!SafeRelative(path)) return {};
    return S().root + "/" + path + ext;
}

bool Resources::Exists(const std::string& path, const std::string& ext) {
    std::string f = FullPath(path, ext);
    return !f.empty() && std::ifstream(f).good();
}

std::optional<std::string> Resources::LoadText(const std::string& pathWithExt) {
    std::string f = FullPath(pathWithExt, "");
    if (f.empty()) {
        ReportError("unsafe asset path '" + pathWithExt + "'");
        return std::nullopt;
    }
    std::ifstream in(f, std::ios::binary);
    // A missing file is not reported here; LoadTemplate and LoadSceneContent add their own error.
    if (!in) return std::nullopt;
    std::stringstream ss;
    ss << in.rdbuf();
    return ss.str();
}

std::optional<Json> Resources::LoadJson(const std::string& path) {
    auto text = LoadText(path + ".json");
    if (!text) return std::nullopt;
    auto j = ParseJson(*text);
    if (!j) ReportError(FullPath(path) + ": malformed JSON");
    return j;
}

GameObject* Resources::LoadTemplate(const std::string& path) {
    State& s = S();
    if (auto it = s.templates.find(path); it != s.templates.end()) return it->second;
    LoadLayers();
    // The null entry also ends a template that includes itself: the inner load finds it and
    // returns nullptr.
    s.templates[path] = nullptr;  // a broken template is reported once
    auto j = LoadJson(path);
    if (!j) {
        ReportError(FullPath(path) + ": missing template");
        return nullptr;
    }
    ArchiveContext ctx;
    ctx.asset = FullPath(path);
    GameObject* g = TemplateBuilder::Build(*j, ctx, true, -1, nullptr, "");
    ctx.root = g;
    ctx.ResolveFixups();
    for (auto& e : ctx.errors) ReportError(e);
    // Any error leaves the null entry in place, so later loads return nullptr without building
    // again.
    if (!ctx.errors.empty() || !g) return nullptr;
    s.templates[path] = g;
    s.templatePath[g] = path;
    return g;
}

std::string Resources::TemplatePathOf(const GameObject* g) {
    auto& m = S().templatePath;
    auto it = m.find(g);
    return it == m.end() ? std::string() : it->second;
}

void Resources::AddLoader(const std::type_info& type, std::function<std::shared_ptr<void>(const std::string&)> f) {
    S().loaders[std::type_index(type)] = std::move(f);
}

std::shared_ptr<void> Resources::LoadErased(const std::type_info& type, const std::string& path) {
    State& s = S();
    // The type is part of the key, so one path can hold assets of different types.
    auto key = std::make_pair(std::type_index(type), path);
    if (auto it = s.cache.find(key); it != s.cache.end()) return it->second;
    auto lit = s.loaders.find(std::type_index(type));
    if (lit == s.loaders.end()) {
        ReportError("no loader for assets of type " + std::string(type.name()) + " ('" + path + "')");
        return nullptr;
    }
    if (!SafeRelative(path)) {
        ReportError("unsafe asset path '" + path + "'");
        return nullptr;
    }
    std::shared_ptr<void> p = lit->second(path);
    s.cache[key] = p;  // a missing asset is looked up once
    // The cache's shared_ptr keeps the asset alive, so its address stays a valid key until
    // ClearCache drops both.
    if (p) s.pathOf[p.get()] = path;
    return p;
}

// Finds typed assets cached by LoadErased; template roots are kept apart, under TemplatePathOf.
const std::string* Resources::PathOf(const void* asset) {
    auto& m = S().pathOf;
    auto it = m.find(asset);
    return it == m.end() ? nullptr : &it->second;
}

const std::vector<std::string>& Resources::Errors() { return S().errors; }
void Resources::ReportError(const std::string& message) {
    S().errors.push_back(message);
    log::Error(message);
}
void Resources::ClearErrors() { S().errors.clear(); }
// Null template entries are erased too, so a template that failed is tried again on its next load.
void Resources::ClearCache() {
    State& s = S();
    s.cache.clear();
    s.pathOf.clear();
    for (auto it = s.templates.begin(); it != s.templates.end();)
        it = it->second ? std::next(it) : s.templates.erase(it);
}

}  // namespace eng
