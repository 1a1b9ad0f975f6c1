// Insertion-ordered key -> value list: the order of registration is the order in the file.
#pragma once
#include <string>
#include <utility>
#include <vector>

template <class V>
class OrderedDictionary {
public:
    // Replacing an existing key keeps its place in the order.
    void Set(const std::string& key, V value) {
        for (auto& [k, v] : items_)
            if (k == key) {
                v = std::move(value);
                return;
            }
        items_.emplace_back(key, std::move(value));
    }
    const V* Find(const std::string& key) const {
        for (auto& [k, v] : items_)
            if (k == key) return &v;
        return nullptr;
    }
    void Clear() { items_.clear(); }
    size_t size() const { return items_.size(); }
    bool empty() const { return items_.empty(); }
    auto begin() { return items_.begin(); }
    auto end() { return items_.end(); }
    auto begin() const { return items_.begin(); }
    auto end() const { return items_.end(); }

private:
    std::vector<std::pair<std::string, V>> items_;
};

class ISaveData;
using SaveGameDictionary = OrderedDictionary<ISaveData*>;
// A value absent from the file (null, or a key past the end of "_values") is an empty text.
using LoadGameDictionary = OrderedDictionary<std::string>;
