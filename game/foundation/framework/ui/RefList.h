// Small helpers of screens over their widget lists: the entry at an index (null past either
// end or for a missing entry) and showing or hiding a widget that may be missing.
#pragma once
#include <vector>

#include "engine/core/GameObject.h"

namespace ref_list {

template <class T>
T* At(const std::vector<eng::Ref<T>>& v, int i) {
    return i >= 0 && i < static_cast<int>(v.size()) ? v[static_cast<size_t>(i)].get() : nullptr;
}

inline void Show(eng::Component* c, bool on) {
    if (c) c->gameObject()->SetActive(on);
}

}  // namespace ref_list
