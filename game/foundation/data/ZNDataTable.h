// A table asset: rows of records in content order, looked up by the int field that
// `primaryKeyName` names (resolved once per table object). Lookups of a missing key return
// null / -1 / nullopt; callers decide.
#pragma once
#include <optional>
#include <string>
#include <string_view>
#include <type_traits>
#include <vector>

#include "engine/core/Log.h"

template <class T>
class ZNDataTable {
public:
    std::vector<T> records;
    std::string primaryKeyName = "id";

    // First row in table order whose key equals value.
    T* GetRecord(int value) {
        int i = GetRecordIndex(value);
        return i < 0 ? nullptr : &records[static_cast<size_t>(i)];
    }
    int GetRecordIndex(int value) {
        if (!ResolveKey()) return -1;
        for (size_t i = 0; i < records.size(); ++i)
            if (KeyOf(records[i]) == value) return static_cast<int>(i);
        return -1;
    }
    // Binary search over rows sorted by key; the rows below the hit come first in descending
    // index order, then the hit and the rows above it. nullopt (not an empty list) when none.
    std::optional<std::vector<T*>> GetRecords(int value) {
        if (!ResolveKey() || records.empty()) return std::nullopt;
        int low = 0, high = static_cast<int>(records.size()) - 1, mid = -1;
        while (low <= high) {
            int m = low + (high - low) / 2;
            int k = KeyOf(records[static_cast<size_t>(m)]);
            if (k == value) {
                mid = m;
                break;
            }
            if (k > value) high = m - 1;
            else low = m + 1;
        }
        if (mid < 0) return std::nullopt;
        std::vector<T*> out;
        for (int i = mid - 1; i >= 0 && KeyOf(records[static_cast<size_t>(i)]) == value; --i)
            out.push_back(&records[static_cast<size_t>(i)]);
        out.push_back(&records[static_cast<size_t>(mid)]);
        for (size_t i = static_cast<size_t>(mid) + 1; i < records.size() && KeyOf(records[i]) == value; ++i)
            out.push_back(&records[i]);
        return out;
    }

    // "" while the key resolves; otherwise the content error of the first lookup.
    const std::string& KeyError() {
        ResolveKey();
        return keyError_;
    }

    template <class Ar>
    void Serialize(Ar& ar) {
        ar("primaryKeyName", primaryKeyName);
        ar("records", records);
    }

private:
    struct Probe {
        std::string_view want;
        int index = 0, hit = -1;
        bool isInt = false;
        template <class F>
        void operator()(const char* name, F&) {
            if (hit < 0 && want == name) {
                hit = index;
                isInt = std::is_same_v<F, int>;
            }
            ++index;
        }
    };
    struct Reader {
        int target, index = 0, value = 0;
        template <class F>
        void operator()(const char*, F& f) {
            if constexpr (std::is_same_v<F, int>)
                if (index == target) value = f;
            ++index;
        }
    };

    bool ResolveKey() {
        if (keyField_ == kUnresolved) {
            T probeRecord{};
            Probe p{primaryKeyName};
            probeRecord.Serialize(p);
            if (p.hit < 0 || !p.isInt) {
                keyField_ = kMissing;
                keyError_ = "primaryKeyName \"" + primaryKeyName + "\" names no int field of the record";
                eng::log::Error("content error: ", keyError_);
            } else {
                keyField_ = p.hit;
            }
        }
        return keyField_ >= 0;
    }
    int KeyOf(const T& rec) const {
        Reader r{keyField_};
        const_cast<T&>(rec).Serialize(r);  // the reader only looks
        return r.value;
    }

    static constexpr int kUnresolved = -2, kMissing = -1;
    int keyField_ = kUnresolved;
    std::string keyError_;
};
