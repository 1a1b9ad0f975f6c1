// Content files from the asset folder.
#include "foundation/data/ContentLoader.h"

#include "engine/device/Files.h"
#include "foundation/data/SafeJson.h"

#ifndef KORVANE_ASSET_DIR
#define KORVANE_ASSET_DIR "assets"
#endif

namespace content {
namespace {
std::string& Root() {
    static std::string root;
    return root;
}
}  // namespace

void SetAssetRoot(const std::string& root) { Root() = root; }

std::string AssetRoot() {
    std::string r = Root().empty() ? std::string(KORVANE_ASSET_DIR) : Root();
    if (!r.empty() && r.back() != '/') r += '/';
    return r;
}

std::string FilePath(const std::string& resourcePath) { return AssetRoot() + resourcePath + ".json"; }

std::optional<record::Json> LoadJson(const std::string& resourcePath, std::string& error) {
    // Resource paths are relative names from our own content; refuse anything that climbs out.
    if (resourcePath.empty() || resourcePath.front() == '/' || resourcePath.find("..") != std::string::npos) {
        error = resourcePath + ": not a resource path";
        return std::nullopt;
    }
    std::string text;
    if (auto r = eng::file::Read(FilePath(resourcePath), text); !r.ok) {
        error = resourcePath + ": cannot be loaded (" + r.message + ")";
        return std::nullopt;
    }
    std::string parseError;
    auto j = safejson::Parse(text, &parseError);
    if (!j) {
        error = resourcePath + ": not valid JSON (" + parseError + ")";
        return std::nullopt;
    }
    return j;
}

}  // namespace content
