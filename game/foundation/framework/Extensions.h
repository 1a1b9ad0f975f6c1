// List and scene-tree helpers: shuffles with the engine's random, deep child search, layers.
#pragma once
#include <stdexcept>
#include <string_view>
#include <utility>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/Random.h"

namespace IListExtensions {

template <class T>
void Shuffle(std::vector<T>& list) {
    int n = static_cast<int>(list.size());
    while (n >= 2) {
        int k = eng::Random::Range(0, n);
        std::swap(list[static_cast<size_t>(k)], list[static_cast<size_t>(n - 1)]);
        --n;
    }
}

template <class T>
T RandomItem(const std::vector<T>& list) {
    if (list.empty()) throw std::out_of_range("Cannot select a random item from an empty list");
    return list[static_cast<size_t>(eng::Random::Range(0, static_cast<int>(list.size())))];
}

template <class T>
T RemoveRandom(std::vector<T>& list) {
    if (list.empty()) throw std::out_of_range("Cannot remove a random item from an empty list");
    size_t i = static_cast<size_t>(eng::Random::Range(0, static_cast<int>(list.size())));
    T item = list[i];
    list.erase(list.begin() + static_cast<std::ptrdiff_t>(i));
    return item;
}

}  // namespace IListExtensions

namespace TranformExtensions {
// Pre-order search of the descendants: each child before its own subtree.
eng::Transform* FindDeepChild(const eng::Transform* aParent, std::string_view aName);
}  // namespace TranformExtensions

void SetLayerRecursively(eng::GameObject* obj, int newLayer);
