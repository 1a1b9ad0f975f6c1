// Parsing of JSON that may be damaged or hostile (save files, content): never throws, refuses
// nesting deep enough to exhaust the stack, and dumps with invalid UTF-8 replaced.
#pragma once
#include <nlohmann/json.hpp>
#include <optional>
#include <string>
#include <string_view>

namespace safejson {

constexpr int kMaxDepth = 128;

// True when no array/object nesting (outside strings) goes deeper than maxDepth.
bool DepthWithin(std::string_view text, int maxDepth = kMaxDepth);
// nullopt for text that is not JSON or nests too deep; `error` gets the parser's message.
std::optional<nlohmann::ordered_json> Parse(std::string_view text, std::string* error = nullptr);
// Compact text, no spaces between tokens, UTF-8 kept as is, invalid bytes replaced.
std::string Dump(const nlohmann::ordered_json& j);

}  // namespace safejson
