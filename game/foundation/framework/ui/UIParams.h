// Screen init parameters: the loosely typed argument array a screen's Init receives. Readers
// never throw and never read past the end: a missing or mistyped item counts as none.
#pragma once
#include <any>
#include <functional>
#include <optional>
#include <string>
#include <vector>

using UIParams = std::vector<std::any>;

namespace uiparams {

// A parameterless action that is set; anything else is none.
inline std::function<void()> Action(const UIParams& p, size_t i) {
    if (i >= p.size()) return {};
    if (auto* f = std::any_cast<std::function<void()>>(&p[i])) return *f;
    return {};
}

inline std::optional<std::string> String(const UIParams& p, size_t i) {
    if (i >= p.size()) return std::nullopt;
    if (auto* s = std::any_cast<std::string>(&p[i])) return *s;
    if (auto* c = std::any_cast<const char*>(&p[i]); c && *c) return std::string(*c);
    return std::nullopt;
}

// An int, or an enum passed as its own type E.
template <class E = int>
std::optional<int> Int(const UIParams& p, size_t i) {
    if (i >= p.size()) return std::nullopt;
    if (auto* v = std::any_cast<int>(&p[i])) return *v;
    if constexpr (!std::is_same_v<E, int>)
        if (auto* e = std::any_cast<E>(&p[i])) return static_cast<int>(*e);
    return std::nullopt;
}

}  // namespace uiparams
