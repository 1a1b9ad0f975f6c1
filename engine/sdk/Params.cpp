// Parameter tags and text forms.
#include "engine/sdk/Params.h"

#include <charconv>

namespace eng::sdk {
namespace {
// Names the type an AnyValue holds and writes its value as text. KindName relies on the order of
// the variant's alternatives, TextForm on their types.
template <class F>
std::string Shortest(F f) {
    char buf[64];
    auto r = std::to_chars(buf, buf + sizeof buf, f);
    return std::string(buf, r.ptr);
}
}  // namespace

const char* KindName(const AnyValue& v) {
    // Index for index the order of AnyValue: int64_t is alternative 6 and gives "i64". A change to
    // the variant needs the same change here.
    static const char* const kNames[] = {"none", "s", "f", "d", "i16", "i32", "i64", "b"};
    return kNames[v.index()];
}

std::string TextForm(const AnyValue& v) {
    return std::visit(
        [](const auto& x) -> std::string {
            using T = std::decay_t<decltype(x)>;
            // bool has its own branch because std::to_string would give "1" for true.
            if constexpr (std::is_same_v<T, std::monostate>)
                return "";
            else if constexpr (std::is_same_v<T, std::string>)
                return x;
            else if constexpr (std::is_same_v<T, bool>)
                return x ? "true" : "false";
            else if constexpr (std::is_floating_point_v<T>)
                return Shortest(x);
            else
                return std::to_string(x);
        },
        v);
}

}  // namespace eng::sdk
