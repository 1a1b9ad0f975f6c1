// Mapping between plain records and JSON. A record lists its fields once, in declaration order:
//     template <class Ar> void Serialize(Ar& ar) { ar("id", id); ar("name", name); }
// and the same list reads it (RecordReader) and writes it (RecordWriter). Reading fills only the
// fields present; a value of the wrong type or out of range is reported with its field path and
// leaves the field as it was, so a damaged save falls back to defaults field by field.
#pragma once
#include <cmath>
#include <cstdint>
#include <deque>
#include <limits>
#include <nlohmann/json.hpp>
#include <optional>
#include <string>
#include <type_traits>
#include <unordered_set>
#include <utility>
#include <vector>

#include "engine/core/Math.h"

namespace record {

using Json = nlohmann::ordered_json;

// Valid range of an enum read from data; specialise next to each enum.
template <class E>
struct EnumRange;

// A dictionary kept as two parallel lists {"_keys":[...],"_values":[...]}, in insertion order.
template <class K, class V>
struct PairDict {
    std::vector<std::pair<K, V>> items;
    V* Find(const K& key) {
        for (auto& [k, v] : items)
            if (k == key) return &v;
        return nullptr;
    }
    const V* Find(const K& key) const { return const_cast<PairDict*>(this)->Find(key); }
    V& operator[](const K& key) {
        if (V* v = Find(key)) return *v;
        items.emplace_back(key, V{});
        return items.back().second;
    }
    size_t size() const { return items.size(); }
    bool operator==(const PairDict&) const = default;
};

class RecordReader;
class RecordWriter;

template <class T>
concept Record = requires(T& t, RecordReader& r) { t.Serialize(r); };

class RecordReader {
public:
    // `where` names the source in messages (a file path, "SaveGameData"); errors may be null.
    RecordReader(const Json& object, std::string where, std::vector<std::string>* errors)
        : obj_(object), where_(std::move(where)), errors_(errors) {}

    template <class T>
    void operator()(const char* name, T& value) {
        if (!obj_.is_object()) return;
        auto it = obj_.find(name);
        if (it == obj_.end() || it->is_null()) return;
        Read(*it, value, where_ + "." + name);
    }

    // Reads a whole record from an object; a non-object is reported and changes nothing.
    template <class T>
    static void ReadRecord(const Json& j, T& value, const std::string& where, std::vector<std::string>* errors) {
        RecordReader r(j, where, errors);
        r.Read(j, value, where);
    }

    template <class T>
    void Read(const Json& j, T& v, const std::string& path) {
        if constexpr (std::is_same_v<T, bool>) {
            if (j.is_boolean()) v = j.get<bool>();
            else Fail(path, "expected true or false");
        } else if constexpr (std::is_enum_v<T>) {
            long long n;
            if (!Integer(j, n, path)) return;
            if (n < EnumRange<T>::min || n > EnumRange<T>::max) return Fail(path, "value " + std::to_string(n) + " out of range");
            v = static_cast<T>(n);
        } else if constexpr (std::is_integral_v<T>) {
            long long n;
            if (!Integer(j, n, path)) return;
            if (n < std::numeric_limits<T>::min() || n > static_cast<long long>(std::numeric_limits<T>::max()))
                return Fail(path, "value " + std::to_string(n) + " out of range");
            v = static_cast<T>(n);
        } else if constexpr (std::is_floating_point_v<T>) {
            if (!j.is_number()) return Fail(path, "expected a number");
            double d = j.get<double>();
            if (!std::isfinite(d) || std::fabs(d) > 3.0e38) return Fail(path, "number out of range");
            v = static_cast<T>(d);
        } else if constexpr (std::is_same_v<T, std::string>) {
            if (j.is_string()) v = j.get<std::string>();
            else Fail(path, "expected text");
        } else if constexpr (std::is_same_v<T, eng::Vector2>) {
            ReadFloats(j, path, {&v.x, &v.y});
        } else if constexpr (std::is_same_v<T, eng::Vector3>) {
            ReadFloats(j, path, {&v.x, &v.y, &v.z});
        } else if constexpr (std::is_same_v<T, eng::Color>) {
            if (j.is_string()) {
                if (!eng::Color::FromHex(j.get<std::string>().c_str(), v)) Fail(path, "expected a colour \"#rrggbb[aa]\"");
            } else if (j.is_array() && j.size() == 3) {
                v.a = 1;
                ReadFloats(j, path, {&v.r, &v.g, &v.b});
            } else {
                ReadFloats(j, path, {&v.r, &v.g, &v.b, &v.a});
            }
        } else if constexpr (IsVector<T>::value) {
            if (!j.is_array()) return Fail(path, "expected a list");
            T out;
            if constexpr (requires { out.reserve(size_t{}); }) out.reserve(j.size());
            for (size_t i = 0; i < j.size(); ++i) {
                // A bad element keeps its default in place, so later elements keep their index.
                typename T::value_type item{};
                Read(j[i], item, path + "[" + std::to_string(i) + "]");
                out.push_back(std::move(item));
            }
            v = std::move(out);
        } else if constexpr (IsOptional<T>::value) {
            // Present once the value has the right shape; bad elements inside a list keep
            // their defaults rather than dropping the whole list.
            typename T::value_type inner{};
            size_t before = ErrorCount();
            Read(j, inner, path);
            if (ErrorCount() == before || (IsVector<typename T::value_type>::value && j.is_array())) v = std::move(inner);
        } else if constexpr (IsPairDict<T>::value) {
            ReadDict(j, v, path);
        } else {
            static_assert(Record<T>, "no reader for this field type");
            if (!j.is_object()) return Fail(path, "expected an object");
            RecordReader inner(j, path, errors_);
            inner.failures_ = failures_;
            v.Serialize(inner);
            failures_ = inner.failures_;
        }
    }

    int failures() const { return failures_; }

private:
    template <class T> struct IsVector : std::false_type {};
    template <class T> struct IsVector<std::vector<T>> : std::true_type {};
    template <class T> struct IsVector<std::deque<T>> : std::true_type {};
    template <class T> struct IsOptional : std::false_type {};
    template <class T> struct IsOptional<std::optional<T>> : std::true_type {};
    template <class T> struct IsPairDict : std::false_type {};
    template <class K, class V> struct IsPairDict<PairDict<K, V>> : std::true_type {};

    size_t ErrorCount() const { return static_cast<size_t>(failures_); }

    void Fail(const std::string& path, const std::string& what) {
        ++failures_;
        if (errors_) errors_->push_back(path + ": " + what);
    }

    bool Integer(const Json& j, long long& out, const std::string& path) {
        if (j.is_number_integer()) {
            if (j.is_number_unsigned() && j.get<unsigned long long>() > static_cast<unsigned long long>(std::numeric_limits<long long>::max())) {
                Fail(path, "value out of range");
                return false;
            }
            out = j.get<long long>();
            return true;
        }
        if (j.is_number_float()) {
            double d = j.get<double>();
            if (std::isfinite(d) && d == std::floor(d) && std::fabs(d) < 9.0e15) {
                out = static_cast<long long>(d);
                return true;
            }
        }
        Fail(path, "expected a whole number");
        return false;
    }

    // Vectors and colours are arrays, as in templates: [x, y], [x, y, z], [r, g, b, a]; a colour
    // may also be "#rrggbb[aa]".
    void ReadFloats(const Json& j, const std::string& path, std::initializer_list<float*> dst) {
        if (!j.is_array() || j.size() != dst.size())
            return Fail(path, "expected a list of " + std::to_string(dst.size()) + " numbers");
        size_t i = 0;
        for (float* d : dst) {
            Read(j[i], *d, path + "[" + std::to_string(i) + "]");
            ++i;
        }
    }

    template <class K, class V>
    void ReadDict(const Json& j, PairDict<K, V>& v, const std::string& path) {
        if (!j.is_object()) return Fail(path, "expected an object with _keys and _values");
        std::vector<K> keys;
        std::vector<V> values;
        if (auto it = j.find("_keys"); it != j.end() && !it->is_null()) Read(*it, keys, path + "._keys");
        if (auto it = j.find("_values"); it != j.end() && !it->is_null()) Read(*it, values, path + "._values");
        if (keys.size() != values.size()) Fail(path, "_keys and _values differ in length");
        PairDict<K, V> out;
        std::unordered_set<K> seen;  // linear in the number of keys, for large saved lists
        for (size_t i = 0; i < keys.size() && i < values.size(); ++i)
            if (seen.insert(keys[i]).second) out.items.emplace_back(keys[i], values[i]);
        v = std::move(out);
    }

    const Json& obj_;
    std::string where_;
    std::vector<std::string>* errors_;
    int failures_ = 0;
};

namespace detail {
template <class F>
struct IsOptionalField : std::false_type {};
template <class F>
struct IsOptionalField<std::optional<F>> : std::true_type {};
struct MissingLister {
    const Json& j;
    std::vector<std::string> missing;
    template <class F>
    void operator()(const char* name, F&) {
        if constexpr (!IsOptionalField<F>::value)
            if (!j.is_object() || !j.contains(name)) missing.emplace_back(name);
    }
};
}  // namespace detail

// The names of a record's fields that `object` lacks, optional fields aside (older files may
// lack those). Reading fills what is present; a save section uses this to tell a damaged text
// from a whole record.
template <class T>
std::vector<std::string> MissingFields(const Json& object) {
    T probe{};
    detail::MissingLister l{object, {}};
    probe.Serialize(l);
    return l.missing;
}

class RecordWriter {
public:
    template <class T>
    void operator()(const char* name, T& value) {
        obj_[name] = Write(value);
    }

    template <class T>
    static Json Write(T& v) {
        if constexpr (std::is_same_v<T, bool> || std::is_arithmetic_v<T> || std::is_same_v<T, std::string>) {
            if constexpr (std::is_same_v<T, uint8_t> || std::is_same_v<T, int16_t>) return Json(static_cast<int>(v));
            else return Json(v);
        } else if constexpr (std::is_enum_v<T>) {
            return Json(static_cast<int>(v));
        } else if constexpr (std::is_same_v<T, eng::Vector2>) {
            return Json::array({v.x, v.y});
        } else if constexpr (std::is_same_v<T, eng::Vector3>) {
            return Json::array({v.x, v.y, v.z});
        } else if constexpr (std::is_same_v<T, eng::Color>) {
            return Json::array({v.r, v.g, v.b, v.a});
        } else if constexpr (requires { v.items; v.Find(v.items.front().first); }) {
            Json keys = Json::array(), values = Json::array();
            for (auto& [k, val] : v.items) {
                keys.push_back(Write(k));
                values.push_back(Write(val));
            }
            Json o = Json::object();
            o["_keys"] = std::move(keys);
            o["_values"] = std::move(values);
            return o;
        } else if constexpr (requires { v.has_value(); *v; }) {
            if (!v) return Json::array();  // an absent list is written empty
            return Write(*v);
        } else if constexpr (requires { v.begin(); v.end(); v.push_back(*v.begin()); }) {
            Json a = Json::array();
            for (auto& item : v) a.push_back(Write(item));
            return a;
        } else {
            RecordWriter w;
            v.Serialize(w);
            return std::move(w.obj_);
        }
    }

    Json& json() { return obj_; }

private:
    Json obj_ = Json::object();
};

}  // namespace record
