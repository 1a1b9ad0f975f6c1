// Insertion-ordered key -> value list: the order of registration is the order in the file.
// Look-ups go through a hash index, so reading a file with many keys stays linear.
#pragma once
#include <string>
#include <unordered_map>
#include <utility>
#include <vector>

template <class V>
class OrderedDictionary {
public:
    // Replacing an existing key keeps its place in the order.
    void Set(const std::string& key, V value) {
        auto [it, added] = index_.try_emplace(key, items_.size());
        if (!added) {
            items_[it->second].second = std::move(value);
            return;
        }
        items_.emplace_back(key, std::move(value));
    }
    const V* Find(const std::string& key) const {
        auto it = index_.find(key);
        return it == index_.end() ? nullptr : &items_[it->second].second;
    }
    void Clear() {
        items_.clear();
        index_.clear();
    }
    size_t size() const { return items_.size(); }
    bool empty() const { return items_.empty(); }
    // Values may be changed through the iterators; keys must not.
    auto begin() { return items_.begin(); }
    auto end() { return items_.end(); }
    auto begin() const { return items_.begin(); }
    auto end() const { return items_.end(); }

private:
    std::vector<std::pair<std::string, V>> items_;
    std::unordered_map<std::string, size_t> index_;
};

class ISaveData;
using SaveGameDictionary = OrderedDictionary<ISaveData*>;
// A value absent from the file (null, or a key past the end of "_values") is an empty text.
using LoadGameDictionary = OrderedDictionary<std::string>;
