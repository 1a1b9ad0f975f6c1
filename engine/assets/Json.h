// The JSON type of the engine (nlohmann, 64-bit integers kept) and safe parse/dump helpers:
// parsing never throws, dumping replaces invalid UTF-8 instead of throwing.
#pragma once
#include <optional>
#include <string>

#include <nlohmann/json.hpp>

namespace eng {

using Json = nlohmann::json;
using OrderedJson = nlohmann::ordered_json;

// nullopt on malformed text.
std::optional<Json> ParseJson(const std::string& text);
std::optional<OrderedJson> ParseOrderedJson(const std::string& text);
std::string DumpJson(const Json& j, int indent = -1);
std::string DumpJson(const OrderedJson& j, int indent = -1);

}  // namespace eng
