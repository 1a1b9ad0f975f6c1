// Event parameters as the game hands them to an analytics back end: (key, value) pairs in the
// order given. A value keeps its exact type, since each back end types values its own way; the
// empty alternative is an absent value.
#pragma once
#include <cstdint>
#include <string>
#include <utility>
#include <variant>
#include <vector>

namespace eng::sdk {

using AnyValue = std::variant<std::monostate, std::string, float, double, int16_t, int32_t, int64_t, bool>;
using EventParams = std::vector<std::pair<std::string, AnyValue>>;

// "none", "s", "f", "d", "i16", "i32", "i64", "b": the tag of the value in the log files.
const char* KindName(const AnyValue& v);
// Digits for integers, "true"/"false", the shortest text that reads back as the same float or
// double, "" for none.
std::string TextForm(const AnyValue& v);

}  // namespace eng::sdk
