// Enum fields written by name in templates ("Sliced", "MiddleCenter"), so screens stay readable.
#pragma once
#include <initializer_list>
#include <string>

#include "engine/assets/Archive.h"

namespace eng::ui {

// Passes an enum through the archive as a string, using its numeric value as an index into names,
// so names must follow the enum's order from 0 without gaps. On reading, an unknown name leaves
// value unchanged and reports an error listing the accepted ones.
template <class E>
void EnumField(Archive& ar, const char* key, E& value, std::initializer_list<const char*> names) {
    int cur = static_cast<int>(value);
    std::string s = cur >= 0 && cur < static_cast<int>(names.size()) ? names.begin()[cur] : "";
    ar(key, s);
    if (!ar.reading()) return;
    int i = 0;
    for (const char* n : names) {
        if (s == n) {
            value = static_cast<E>(i);
            return;
        }
        ++i;
    }
    std::string list;
    for (const char* n : names) list += std::string(list.empty() ? "" : ", ") + n;
    ar.Error(ar.where() + "." + key, "unknown value '" + s + "' (one of " + list + ")");
}

}  // namespace eng::ui
