// Reads content assets (JSON under the engine's asset root) by resource path, synchronously,
// into plain records. Every error names the resource path and, for a bad value, the field.
#pragma once
#include <optional>
#include <string>
#include <vector>

#include "foundation/data/RecordIO.h"

namespace content {

// Tests and tools point the engine's root at another tree (and drop cached assets); empty goes
// back to the root in use at start.
void SetAssetRoot(const std::string& root);
std::string AssetRoot();
std::string FilePath(const std::string& resourcePath);

std::optional<record::Json> LoadJson(const std::string& resourcePath, std::string& error);

// `type`, when set, must equal the file's "type" member: an asset of another class is refused.
template <class T>
bool LoadRecord(const std::string& resourcePath, const char* type, T& out, std::string& error) {
    auto j = LoadJson(resourcePath, error);
    if (!j) return false;
    if (!j->is_object()) {
        error = resourcePath + ": not a JSON object";
        return false;
    }
    if (type) {
        auto t = j->find("type");
        if (t == j->end() || !t->is_string() || t->get<std::string>() != type) {
            error = resourcePath + ": not a " + std::string(type) + " asset";
            return false;
        }
    }
    std::vector<std::string> errors;
    T value{};
    record::RecordReader::ReadRecord(*j, value, resourcePath, &errors);
    if (!errors.empty()) {
        error = errors.front();
        if (errors.size() > 1) error += " (and " + std::to_string(errors.size() - 1) + " more)";
        return false;
    }
    out = std::move(value);
    return true;
}

}  // namespace content
