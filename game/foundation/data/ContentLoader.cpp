// Content files from the asset folder.
#include "foundation/data/ContentLoader.h"

#include "engine/assets/Resources.h"
#include "engine/device/Files.h"
#include "foundation/data/SafeJson.h"

namespace content {
namespace {
// The engine's root when first asked: what SetAssetRoot("") goes back to.
const std::string& DefaultRoot() {
    // A function-local static is set once, on the first call, and keeps that root afterwards.
    static const std::string root = eng::Resources::root();
    return root;
}
}  // namespace

void SetAssetRoot(const std::string& root) {
    // Called for its side effect: the starting root must be captured before SetRoot replaces it,
    // or an empty root could no longer lead back to it.
    DefaultRoot();
    eng::Resources::SetRoot(root.empty() ? DefaultRoot() : root);
    // Assets cached from the old tree would otherwise still be served under the same paths.
    eng::Resources::ClearCache();
}

std::string AssetRoot() {
    std::string r = eng::Resources::root();
    // Adds the slash that callers can append to: "assets" becomes "assets/", while an empty root
    // stays empty.
    if (!r.empty() && r.back() != '/') r += '/';
    return r;
}

std::string FilePath(const std::string& resourcePath) { return eng::Resources::FullPath(resourcePath); }

// Gives nullopt with error set on a bad path, a failed read or a failed parse; on success error is
// left untouched.
std::optional<record::Json> LoadJson(const std::string& resourcePath, std::string& error) {
    const std::string file = FilePath(resourcePath);
    if (resourcePath.empty() || file.empty()) {  // absolute or climbing out of the root
        error = resourcePath + ": not a resource path";
        return std::nullopt;
    }
    std::string text;
    if (auto r = eng::file::Read(file, text); !r.ok) {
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
