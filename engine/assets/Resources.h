// Content by path under the asset root (assets/ of the source tree unless set otherwise):
// templates (JSON object trees), plain JSON and text, and typed assets through loaders that
// modules register (sprites, clips, skeletons, data assets). Loads are cached; a missing or
// broken asset returns empty and its content error names the file and field.
// Paths are relative and may not climb out of the root ("..") or be absolute.
#pragma once
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <typeindex>
#include <vector>

#include "engine/assets/Json.h"

namespace eng {

class GameObject;

class Resources {
public:
    static void SetRoot(std::string dir);
    static const std::string& root();
    // Full file path of a relative asset path plus extension; empty when the path is unsafe.
    static std::string FullPath(const std::string& path, const std::string& ext = ".json");
    static bool Exists(const std::string& path, const std::string& ext = ".json");

    // A template root (never updated; copy it with Instantiate). nullptr when missing or broken.
    static GameObject* LoadTemplate(const std::string& path);
    // Plain JSON of assets/<path>.json, not cached (tables are read once by their owners).
    static std::optional<Json> LoadJson(const std::string& path);
    static std::optional<std::string> LoadText(const std::string& pathWithExt);

    template <class T>
    using Loader = std::function<std::shared_ptr<T>(const std::string& path)>;
    template <class T>
    static void RegisterLoader(Loader<T> loader) {
        AddLoader(typeid(T), [loader](const std::string& p) { return std::static_pointer_cast<void>(loader(p)); });
    }
    template <class T>
    static std::shared_ptr<T> Load(const std::string& path) {
        return std::static_pointer_cast<T>(LoadErased(typeid(T), path));
    }
    static std::shared_ptr<void> LoadErased(const std::type_info& type, const std::string& path);
    // Path an asset or template was loaded from, or nullptr.
    static const std::string* PathOf(const void* asset);
    static std::string TemplatePathOf(const GameObject* g);

    // Content errors seen so far ("assets/X.json: field: message"), for tests and the validator.
    static const std::vector<std::string>& Errors();
    static void ReportError(const std::string& message);
    static void ClearErrors();
    // Forgets cached typed assets (templates stay); tests use it after writing files.
    static void ClearCache();

private:
    static void AddLoader(const std::type_info& type, std::function<std::shared_ptr<void>(const std::string&)> f);
};

}  // namespace eng
