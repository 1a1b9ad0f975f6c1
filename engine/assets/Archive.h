// Serialised fields of components and records. A type lists its fields once:
//   void Serialize(eng::Archive& ar) { ar("speed", speed); ar("target", target); }
// and the same function reads templates and writes copies. Reading keeps the default of a field
// that is absent; a key that names no field is a content error (path and field in the message).
// Field kinds: bool, integers, float, double, enums (as numbers), std::string, Vector2/3,
// Vector2Int, Quaternion (Euler degrees [x,y,z]), Color ([r,g,b,a] or "#rrggbb[aa]"), Rect,
// std::vector/std::array of fields, nested types with Serialize, Ref<T> (objects: "" none,
// "Child/Path" inside the template, "." the root, "@Asset/Path" a template asset, "#Type" suffix
// to pick a component), std::shared_ptr<T> (assets by path, loaded through Resources).
#pragma once
#include <array>
#include <cmath>
#include <functional>
#include <limits>
#include <map>
#include <memory>
#include <string>
#include <type_traits>
#include <vector>

#include "engine/assets/Json.h"
#include "engine/core/GameObject.h"
#include "engine/core/Math.h"
#include "engine/core/Object.h"

namespace eng {

class Archive;

// Shared state of one template read or object copy: object references wait here until the
// whole tree exists.
struct ArchiveContext {
    // Prefix-free location of the content being read; it belongs to the whole context, while each
    // error also brings its own `where`.
    std::string asset;  // where errors point ("assets/Characters/PLAYER.json")
    bool cloneMode = false;
    std::vector<GameObject*> byIndex;                 // copy: pre-order objects of the source/new tree
    std::map<const GameObject*, int> indexOf;         // copy (write): source object -> index
    std::map<uint64_t, Object*> external;             // copy: references to objects outside the tree
    GameObject* root = nullptr;
    std::vector<std::string> errors;
    struct Fixup {
        // The reference as text, with its "#Type" suffix if it had one; `where` is the field to
        // name in an error.
        std::string path;
        std::string where;
        // Stores the found object in the waiting Ref. It returns false for a null object or when
        // the object lacks the wanted component.
        std::function<bool(GameObject*, const std::string& type)> assign;
    };
    std::vector<Fixup> fixups;
    void Error(const std::string& where, const std::string& msg);
    // Resolves every pending reference against the built tree.
    void ResolveFixups();
    GameObject* Lookup(const std::string& path, const std::string& where);
};

// Declared without a body, so a field of an unsupported type fails to compile. `Enable` lets the
// specialisations below select whole families of types, such as integers or enums.
template <class T, class Enable = void>
struct Serializer;

// Walks one JSON object in one direction, chosen at construction. It holds the node by reference
// and the context by plain pointer, so both must outlive it. Nested records get an Archive of
// their own that shares the context, which gathers errors and pending references from every level.
class Archive {
public:
    Archive(bool reading, Json& node, ArchiveContext* ctx, std::string where)
        : reading_(reading), node_(node), ctx_(ctx), where_(std::move(where)) {}
    bool reading() const { return reading_; }
    bool writing() const { return !reading_; }
    ArchiveContext* context() const { return ctx_; }
    const std::string& where() const { return where_; }
    Json& node() { return node_; }

    template <class T>
    Archive& operator()(const char* name, T& value) {
        if (reading_) {
            // Recorded even when the key is absent, and before the value is read, so a field with
            // a bad value is reported once for its type and not again as unknown.
            used_.push_back(name);
            if (!node_.is_object() || !node_.contains(name)) return *this;
            // The location grows by one name per level: field "speed" read at "PLAYER.body"
            // reports errors at "PLAYER.body.speed".
            Serializer<T>::Read(*this, node_[name], value, where_ + "." + name);
        } else {
            Json out;
            Serializer<T>::Write(*this, out, value);
            node_[name] = std::move(out);
        }
        return *this;
    }
    void Error(const std::string& where, const std::string& msg) {
        if (ctx_) ctx_->Error(where, msg);
    }
    // Keys of the node that no field consumed (read mode), skipping `ignore`.
    std::vector<std::string> UnusedKeys(std::initializer_list<const char*> ignore = {}) const;
    void ReportUnused(std::initializer_list<const char*> ignore = {});

private:
    bool reading_;
    Json& node_;
    ArchiveContext* ctx_;
    std::string where_;
    std::vector<std::string> used_;
};

namespace detail {
template <class T>
concept HasSerialize = requires(T t, Archive& a) { t.Serialize(a); };
template <class T>
struct IsRef : std::false_type {};
template <class T>
struct IsRef<Ref<T>> : std::true_type {};
// These are defined in Archive.cpp, so the templates here can use Resources and ComponentRegistry
// without this header including them.
std::shared_ptr<void> LoadAssetErased(const std::type_info& t, const std::string& path);
const std::string* AssetPathOf(const void* p);
GameObject* LoadTemplateForRef(const std::string& path);
std::string TemplatePathOf(const GameObject* g);
const std::string* ComponentName(const Component& c);
Component* FindComponentByTypeName(GameObject* g, const std::string& type);
}  // namespace detail

inline void TypeError(Archive& ar, const std::string& where, const char* expected) {
    ar.Error(where, std::string("expected ") + expected);
}

template <>
struct Serializer<bool> {
    static void Read(Archive& ar, const Json& j, bool& v, const std::string& w) {
        if (j.is_boolean()) v = j.get<bool>();
        else if (j.is_number_integer()) v = j.get<int64_t>() != 0;
        else TypeError(ar, w, "a boolean");
    }
    static void Write(Archive&, Json& j, const bool& v) { j = v; }
};

template <class T>
struct Serializer<T, std::enable_if_t<std::is_integral_v<T> && !std::is_same_v<T, bool>>> {
    static void Read(Archive& ar, const Json& j, T& v, const std::string& w) {
        if (j.is_number_integer()) {
            if constexpr (std::is_signed_v<T>) {
                int64_t x = j.get<int64_t>();
                // Compared in 64 bits before the cast, so 300 for an int8_t field is an error
                // instead of wrapping to 44. The field keeps its old value.
                if (x < static_cast<int64_t>(std::numeric_limits<T>::min()) ||
                    x > static_cast<int64_t>(std::numeric_limits<T>::max()))
                    return TypeError(ar, w, "an integer in range");
                v = static_cast<T>(x);
            } else {
                // The unsigned test comes first so that values above the int64_t maximum are
                // accepted without passing through a signed conversion.
                if (j.is_number_unsigned() || j.get<int64_t>() >= 0) {
                    uint64_t x = j.get<uint64_t>();
                    if (x > static_cast<uint64_t>(std::numeric_limits<T>::max()))
                        return TypeError(ar, w, "an integer in range");
                    v = static_cast<T>(x);
                } else {
                    TypeError(ar, w, "a non-negative integer");
                }
            }
        } else if (j.is_number_float() && std::fabs(j.get<double>()) < 9.0e18 &&
                   j.get<double>() == std::floor(j.get<double>())) {
            // A float without a fraction counts as an integer: 5.0 becomes 5 and goes through Read
            // again for the range check, while 2.5 is an error. The 9.0e18 bound lies below the
            // int64_t maximum, about 9.22e18, so this cast cannot overflow.
            Json k = static_cast<int64_t>(j.get<double>());
            Read(ar, k, v, w);
        } else {
            TypeError(ar, w, "an integer");
        }
    }
    static void Write(Archive&, Json& j, const T& v) { j = v; }
};

template <class T>
struct Serializer<T, std::enable_if_t<std::is_floating_point_v<T>>> {
    static void Read(Archive& ar, const Json& j, T& v, const std::string& w) {
        if (!j.is_number()) return TypeError(ar, w, "a number");
        const double d = j.get<double>();
        // The limit is that of the field's own type: 1e300 fits a double but is an error for a
        // float, where the cast would be undefined.
        if (!std::isfinite(d) || std::fabs(d) > static_cast<double>(std::numeric_limits<T>::max()))
            return TypeError(ar, w, "a number in range");
        v = static_cast<T>(d);
    }
    static void Write(Archive&, Json& j, const T& v) { j = v; }
};

template <class T>
struct Serializer<T, std::enable_if_t<std::is_enum_v<T>>> {
    static void Read(Archive& ar, const Json& j, T& v, const std::string& w) {
        using U = std::underlying_type_t<T>;
        // Starts from the current value, so a failed read hands the same value back. Only the
        // range of the underlying type is checked, not whether the number names an enumerator.
        U u = static_cast<U>(v);
        Serializer<U>::Read(ar, j, u, w);
        v = static_cast<T>(u);
    }
    static void Write(Archive&, Json& j, const T& v) { j = static_cast<std::underlying_type_t<T>>(v); }
};

template <>
struct Serializer<std::string> {
    static void Read(Archive& ar, const Json& j, std::string& v, const std::string& w) {
        if (j.is_string()) v = j.get<std::string>();
        else if (j.is_null()) v.clear();
        else TypeError(ar, w, "a string");
    }
    static void Write(Archive&, Json& j, const std::string& v) { j = v; }
};

// Fixed-size float tuples share one reader.
bool ReadFloats(const Json& j, float* out, size_t n, size_t minN);

template <>
struct Serializer<Vector2> {
    static void Read(Archive& ar, const Json& j, Vector2& v, const std::string& w) {
        float f[2] = {v.x, v.y};
        if (!ReadFloats(j, f, 2, 2)) return TypeError(ar, w, "[x, y]");
        v = {f[0], f[1]};
    }
    static void Write(Archive&, Json& j, const Vector2& v) { j = Json::array({v.x, v.y}); }
};
template <>
struct Serializer<Vector3> {
    static void Read(Archive& ar, const Json& j, Vector3& v, const std::string& w) {
        // Two numbers are enough: [3, 4] gives (3, 4, 0). A missing z becomes 0 and does not keep
        // the field's earlier z.
        float f[3] = {v.x, v.y, 0};
        if (!ReadFloats(j, f, 3, 2)) return TypeError(ar, w, "[x, y, z]");
        v = {f[0], f[1], f[2]};
    }
    static void Write(Archive&, Json& j, const Vector3& v) { j = Json::array({v.x, v.y, v.z}); }
};
template <>
struct Serializer<Vector2Int> {
    static void Read(Archive& ar, const Json& j, Vector2Int& v, const std::string& w) {
        float f[2];
        if (!ReadFloats(j, f, 2, 2)) return TypeError(ar, w, "[x, y]");
        v = {static_cast<int>(f[0]), static_cast<int>(f[1])};
    }
    static void Write(Archive&, Json& j, const Vector2Int& v) { j = Json::array({v.x, v.y}); }
};
template <>
struct Serializer<Quaternion> {
    static void Read(Archive& ar, const Json& j, Quaternion& v, const std::string& w) {
        float f[4] = {0, 0, 0, 0};
        // The count decides the meaning: three numbers are Euler degrees, four are the raw x, y,
        // z, w. Write emits the four-number form, so a copy gets the same components back without
        // a trip through angles.
        if (ReadFloats(j, f, 3, 3) && j.size() == 3) v = Quaternion::Euler(f[0], f[1], f[2]);
        else if (ReadFloats(j, f, 4, 4)) v = {f[0], f[1], f[2], f[3]};
        else TypeError(ar, w, "Euler angles [x, y, z]");
    }
    static void Write(Archive&, Json& j, const Quaternion& v) { j = Json::array({v.x, v.y, v.z, v.w}); }
};
template <>
struct Serializer<Color> {
    static void Read(Archive& ar, const Json& j, Color& v, const std::string& w) {
        if (j.is_string()) {
            if (!Color::FromHex(j.get<std::string>().c_str(), v)) TypeError(ar, w, "a colour \"#rrggbb[aa]\"");
            return;
        }
        // Alpha starts at 1, so [0.5, 0, 0] is an opaque colour.
        float f[4] = {1, 1, 1, 1};
        if (!ReadFloats(j, f, 4, 3)) return TypeError(ar, w, "a colour [r, g, b, a]");
        v = {f[0], f[1], f[2], f[3]};
    }
    static void Write(Archive&, Json& j, const Color& v) { j = Json::array({v.r, v.g, v.b, v.a}); }
};
template <>
struct Serializer<Rect> {
    static void Read(Archive& ar, const Json& j, Rect& v, const std::string& w) {
        float f[4];
        if (!ReadFloats(j, f, 4, 4)) return TypeError(ar, w, "[x, y, width, height]");
        v = {f[0], f[1], f[2], f[3]};
    }
    static void Write(Archive&, Json& j, const Rect& v) { j = Json::array({v.x, v.y, v.width, v.height}); }
};

template <class T>
struct Serializer<std::vector<T>> {
    static void Read(Archive& ar, const Json& j, std::vector<T>& v, const std::string& w) {
        if (!j.is_array()) return TypeError(ar, w, "a list");
        v.clear();
        // Sized once before any element is read: a Ref inside an element queues a fixup holding
        // its address, and growing the vector during the loop would leave that address dangling.
        // Elements start from T's defaults, not from the list's earlier contents.
        v.resize(j.size());
        for (size_t i = 0; i < j.size(); ++i)
            Serializer<T>::Read(ar, j[i], v[i], w + "[" + std::to_string(i) + "]");
    }
    static void Write(Archive& ar, Json& j, const std::vector<T>& v) {
        j = Json::array();
        for (const T& e : v) {
            Json x;
            Serializer<T>::Write(ar, x, e);
            j.push_back(std::move(x));
        }
    }
};
// std::vector<bool> hands out proxy objects instead of bool&, so the general version cannot bind
// its elements; each one is read into a local bool first.
template <>
struct Serializer<std::vector<bool>> {
    static void Read(Archive& ar, const Json& j, std::vector<bool>& v, const std::string& w) {
        if (!j.is_array()) return TypeError(ar, w, "a list");
        v.assign(j.size(), false);
        for (size_t i = 0; i < j.size(); ++i) {
            bool b = false;
            Serializer<bool>::Read(ar, j[i], b, w);
            v[i] = b;
        }
    }
    static void Write(Archive&, Json& j, const std::vector<bool>& v) {
        j = Json::array();
        for (bool b : v) j.push_back(b);
    }
};
template <class T, size_t N>
struct Serializer<std::array<T, N>> {
    static void Read(Archive& ar, const Json& j, std::array<T, N>& v, const std::string& w) {
        // A shorter list is allowed: two entries for an array of four set the first two and leave
        // the others at their current values.
        if (!j.is_array() || j.size() > N) return TypeError(ar, w, ("a list of at most " + std::to_string(N)).c_str());
        for (size_t i = 0; i < j.size(); ++i) Serializer<T>::Read(ar, j[i], v[i], w + "[" + std::to_string(i) + "]");
    }
    static void Write(Archive& ar, Json& j, const std::array<T, N>& v) {
        j = Json::array();
        for (const T& e : v) {
            Json x;
            Serializer<T>::Write(ar, x, e);
            j.push_back(std::move(x));
        }
    }
};

template <class T>
struct Serializer<T, std::enable_if_t<detail::HasSerialize<T> && !std::is_base_of_v<Component, T>>> {
    static void Read(Archive& ar, const Json& j, T& v, const std::string& w) {
        if (!j.is_object()) return TypeError(ar, w, "an object");
        // Archive needs a mutable node and j is const, hence the copy. The separate Archive also
        // keeps its own list of used names, so unknown fields are checked for this record alone.
        Json copy = j;
        Archive sub(true, copy, ar.context(), w);
        v.Serialize(sub);
        sub.ReportUnused();
    }
    static void Write(Archive& ar, Json& j, const T& v) {
        j = Json::object();
        Archive sub(false, j, ar.context(), ar.where());
        // One Serialize serves both directions and is therefore not const. In write mode
        // operator() only passes the fields on to Write, which takes them as const.
        const_cast<T&>(v).Serialize(sub);
    }
};

// Object references.
template <class T>
struct Serializer<Ref<T>> {
    // A null object leaves the slot alone. A missing component clears the slot and returns false.
    // With a type name, the named component must also be a T, or the dynamic_cast gives null. For
    // GameObject and Transform the type is ignored.
    static bool Assign(Ref<T>& slot, GameObject* g, const std::string& type) {
        if (!g) return false;
        if constexpr (std::is_same_v<T, GameObject>) {
            slot = g;
            return true;
        } else if constexpr (std::is_same_v<T, Transform>) {
            slot = g->transform();
            return true;
        } else {
            T* c = nullptr;
            if (type.empty()) c = g->GetComponent<T>();
            else c = dynamic_cast<T*>(detail::FindComponentByTypeName(g, type));
            slot = c;
            return c != nullptr;
        }
    }
    static void Read(Archive& ar, const Json& j, Ref<T>& v, const std::string& w) {
        if (j.is_null()) {
            v.reset();
            return;
        }
        if (!j.is_string()) return TypeError(ar, w, "an object path");
        std::string s = j.get<std::string>();
        if (s.empty()) {
            v.reset();
            return;
        }
        std::string type;
        // Splits at the last '#': "Child/Path#Door" gives path "Child/Path" and type "Door". A '#'
        // in first place is not split off, so s is never empty when s[0] is read below.
        if (auto h = s.rfind('#'); h != std::string::npos && h > 0) {
            type = s.substr(h + 1);
            s = s.substr(0, h);
        }
        if (s[0] == '@') {
            // Templates are separate from the tree being built, so this reference is resolved at
            // once instead of waiting for a fixup.
            GameObject* g = detail::LoadTemplateForRef(s.substr(1));
            if (!Assign(v, g, type)) ar.Error(w, "no template or component at '" + s + "'");
            return;
        }
        ArchiveContext* ctx = ar.context();
        if (!ctx) return;
        // The fixup keeps this raw address, so the field must not move or be destroyed before the
        // fixups are resolved.
        Ref<T>* slot = &v;
        ctx->fixups.push_back({s, w, [slot](GameObject* g, const std::string& t) { return Assign(*slot, g, t); }});
        // The type goes back onto the path because the lambda does not capture it; `assign`
        // receives it as an argument.
        ctx->fixups.back().path = s + (type.empty() ? "" : "#" + type);
    }
    static void Write(Archive& ar, Json& j, const Ref<T>& v) {
        T* p = v.get();
        if (!p) {
            j = nullptr;
            return;
        }
        GameObject* g;
        std::string suffix;
        if constexpr (std::is_same_v<T, GameObject>) {
            g = p;
        } else {
            g = p->gameObject();
            if constexpr (!std::is_same_v<T, Transform>) {
                if (const std::string* n = detail::ComponentName(*p)) suffix = "#" + *n;
            }
        }
        ArchiveContext* ctx = ar.context();
        if (ctx) {
            // Tried before the template and outside cases, so a reference within the copied tree
            // is written as an index, for example "$3#Door", and can lead to the new object
            // instead of the source.
            auto it = ctx->indexOf.find(g);
            if (it != ctx->indexOf.end()) {
                // Appended, not "$" + text: g++ 12 reports a false -Wrestrict on that form.
                std::string ref = "$";
                ref.append(std::to_string(it->second)).append(suffix);
                j = std::move(ref);
                return;
            }
        }
        std::string tpl = detail::TemplatePathOf(g);
        if (!tpl.empty()) {
            j = "@" + tpl + suffix;
            return;
        }
        if (ctx) {
            // Objects outside the tree are written by instance id, as in "$id42". The map always
            // stores the GameObject, even for a component reference; the suffix says which
            // component was meant.
            ctx->external[g->GetInstanceID()] = g;
            j = "$id" + std::to_string(g->GetInstanceID()) + suffix;
            return;
        }
        j = nullptr;
    }
};

// Asset references (sprites, clips, skeletons, data assets) by path.
template <class T>
struct Serializer<std::shared_ptr<T>> {
    static void Read(Archive& ar, const Json& j, std::shared_ptr<T>& v, const std::string& w) {
        if (j.is_null() || (j.is_string() && j.get<std::string>().empty())) {
            v.reset();
            return;
        }
        if (!j.is_string()) return TypeError(ar, w, "an asset path");
        // The loader returns an untyped pointer, and the static cast below relies on it really
        // pointing to the T asked for through typeid. If nothing is found, an error is recorded
        // and the field becomes null.
        auto p = detail::LoadAssetErased(typeid(T), j.get<std::string>());
        if (!p) ar.Error(w, "missing asset '" + j.get<std::string>() + "'");
        v = std::static_pointer_cast<T>(p);
    }
    static void Write(Archive&, Json& j, const std::shared_ptr<T>& v) {
        const std::string* path = v ? detail::AssetPathOf(v.get()) : nullptr;
        j = path ? Json(*path) : Json(nullptr);
    }
};

// Reads a record with Serialize (table rows, power levels) from a JSON value; false on content errors.
template <class T>
bool ReadRecord(const Json& j, T& value, ArchiveContext& ctx, const std::string& where) {
    // The context may already hold errors from other records, so success means that no new ones
    // were added. On false, `value` may be partly filled. Object references are only queued here,
    // so a true result says nothing about whether their targets exist.
    size_t before = ctx.errors.size();
    Json copy = j;
    Archive ar(true, copy, &ctx, where);
    Serializer<T>::Read(ar, copy, value, where);
    return ctx.errors.size() == before;
}

}  // namespace eng
