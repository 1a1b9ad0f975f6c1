// Guarded JSON parsing and compact dumping.
#include "foundation/data/SafeJson.h"

namespace safejson {

// Counts open brackets in a single pass without building anything. Brackets inside strings don't
// count, and an escaped quote doesn't end a string, so ["[\"["] has depth 1.
bool DepthWithin(std::string_view text, int maxDepth) {
    int depth = 0;
    bool inString = false, escaped = false;
    for (char c : text) {
        if (inString) {
            if (escaped) escaped = false;
            else if (c == '\\') escaped = true;
            else if (c == '"') inString = false;
            continue;
        }
        if (c == '"') inString = true;
        else if (c == '[' || c == '{') {
            // Depth is raised before the test, so with a limit of 128 the 128th open level passes
            // and the 129th fails.
            if (++depth > maxDepth) return false;
        } else if (c == ']' || c == '}') {
            --depth;
        }
    }
    return true;
}

std::optional<nlohmann::ordered_json> Parse(std::string_view text, std::string* error) {
    if (!DepthWithin(text)) {
        if (error) *error = "nesting deeper than " + std::to_string(kMaxDepth);
        return std::nullopt;
    }
    try {
        return nlohmann::ordered_json::parse(text.begin(), text.end());
    } catch (const std::exception& e) {
        if (error) *error = e.what();
        return std::nullopt;
    }
}

std::string Dump(const nlohmann::ordered_json& j) {
    // Indent -1 gives one line and false leaves non-ASCII unescaped; the default error handler
    // would throw on invalid UTF-8.
    return j.dump(-1, ' ', false, nlohmann::ordered_json::error_handler_t::replace);
}

}  // namespace safejson
