// Exception-free JSON parsing and dumping.
#include "engine/assets/Json.h"

namespace eng {

// Parses with exceptions off, so nlohmann marks bad text as a discarded value, which becomes
// nullopt here; the ordered versions differ in keeping object keys in file order.
std::optional<Json> ParseJson(const std::string& text) {
    Json j = Json::parse(text, nullptr, false);
    if (j.is_discarded()) return std::nullopt;
    return j;
}

std::optional<OrderedJson> ParseOrderedJson(const std::string& text) {
    OrderedJson j = OrderedJson::parse(text, nullptr, false);
    if (j.is_discarded()) return std::nullopt;
    return j;
}

// A negative indent gives a single line; non-ASCII text is written unescaped.
std::string DumpJson(const Json& j, int indent) {
    return j.dump(indent, ' ', false, Json::error_handler_t::replace);
}

std::string DumpJson(const OrderedJson& j, int indent) {
    return j.dump(indent, ' ', false, OrderedJson::error_handler_t::replace);
}

}  // namespace eng
