// Animator controller files: parsing, validation and the cache.
#include "engine/anim/AnimatorData.h"

#include <algorithm>
#include <mutex>
#include <nlohmann/json.hpp>
#include <stdexcept>
#include <unordered_map>

#include "engine/anim/AssetFiles.h"
#include "engine/assets/JsonCheck.h"
#include "engine/core/Hash.h"
#include "engine/core/Log.h"

namespace eng::anim {

namespace {

using json = nlohmann::json;

// Turns controller JSON into checked, read-only data and samples its curves.
// LoadAnimatorController looks in the cache, reads the file and hands the text to
// ParseAnimatorJson, which builds states through StateOf and ValueOf and then resolves names to
// state indices. A content problem at any depth throws this type through Fail; the parser's single
// catch turns it into an error string and a null result, so a half-built controller never gets
// out. PropertyCurve::Sample relies on what parsing enforces: at least one key, in time order.
struct ContentError : std::runtime_error {
    using std::runtime_error::runtime_error;
};
// where is a path into the file, giving messages such as "states[0].curves[1].keys: expected at
// least one key". Being noreturn, it lets PropertyOf end without a return value.
[[noreturn]] void Fail(const std::string& where, const std::string& what) { throw ContentError(where + ": " + what); }

// Rejects unknown names so that a misspelt optional field is reported instead of silently taking
// its default. It also proves j is an object, which the member lookups after each call depend on.
void OnlyFields(const json& j, const std::string& where, std::initializer_list<const char*> allowed) {
    if (!j.is_object()) Fail(where, "expected an object");
    for (auto it = j.begin(); it != j.end(); ++it)
        if (std::none_of(allowed.begin(), allowed.end(), [&](const char* a) { return it.key() == a; }))
            Fail(where, "unknown field \"" + it.key() + "\"");
}

AnimProperty PropertyOf(const std::string& s, const std::string& where) {
    if (s == "position") return AnimProperty::Position;
    if (s == "scale") return AnimProperty::Scale;
    if (s == "rotation") return AnimProperty::Rotation;
    if (s == "alpha") return AnimProperty::Alpha;
    if (s == "color") return AnimProperty::Color;
    if (s == "active") return AnimProperty::Active;
    Fail(where, "unknown property \"" + s + "\" (position, scale, rotation, alpha, color, active)");
}

// Fills k.v in the layout Sample's users expect for the property. The property must already be set
// on c, as StateOf does before reading keys.
void ValueOf(const json& v, PropertyCurve& c, PropertyKey& k, const std::string& where) {
    // Checks the array's size and element types, copies it into k.v and returns the count. The
    // upper limit must stay at 4 or less, the size of k.v.
    auto numbers = [&](size_t lo, size_t hi) {
        if (!v.is_array() || v.size() < lo || v.size() > hi ||
            !std::all_of(v.begin(), v.end(), [](const json& x) { return x.is_number(); })) {
            // Appended, not "-" + text: g++ 12 reports a false -Wrestrict on that form.
            std::string what = "expected ";
            what.append(std::to_string(lo));
            if (lo != hi) what.append("-").append(std::to_string(hi));
            Fail(where, what + " numbers");
        }
        for (size_t i = 0; i < v.size(); ++i)
            k.v[i] = json_check::Float(v[i], where + "[" + std::to_string(i) + "]");
        return v.size();
    };
    switch (c.property) {
        // [1, 2] gives 2 components, so the animator keeps the target's z; [1, 2, 5] gives 3 and
        // sets z to 5.
        case AnimProperty::Position: c.components = static_cast<int>(numbers(2, 3)); break;
        case AnimProperty::Scale: numbers(2, 2); break;
        case AnimProperty::Color: {
            Color col;
            // A colour is either a hex string or an array of four numbers; in the array case the
            // call in the condition below does the copying.
            if (v.is_string()) {
                if (!Color::FromHex(v.get<std::string>().c_str(), col)) Fail(where, "bad colour");
                k.v[0] = col.r; k.v[1] = col.g; k.v[2] = col.b; k.v[3] = col.a;
            } else if (numbers(4, 4) != 4) {
                Fail(where, "expected a colour");
            }
            break;
        }
        case AnimProperty::Rotation:
        case AnimProperty::Alpha:
            k.v[0] = json_check::Float(v, where);
            break;
        case AnimProperty::Active:
            if (!v.is_boolean()) Fail(where, "expected true or false");
            k.v[0] = v.get<bool>() ? 1.f : 0.f;
            // On and off have nothing in between, so these keys hold their value until the next
            // one whatever the file's "curve" says.
            k.stepped = true;
            break;
    }
}

AnimatorStateData StateOf(const json& s, const std::string& where) {
    OnlyFields(s, where, {"name", "speed", "length", "loop", "curves"});
    AnimatorStateData st;
    if (!s.contains("name") || !s["name"].is_string()) Fail(where, "missing \"name\"");
    st.name = s["name"].get<std::string>();
    st.hash = StringHash(st.name);
    st.speed = json_check::FloatMember(s, "speed", 1.f, where);
    st.clip.loop = json_check::BoolMember(s, "loop", false, where);
    // Latest key time over all curves, used as the clip length when the file gives none: curves
    // ending at 0.3 and 0.5 make a 0.5 s clip.
    float end = 0;
    if (auto cs = s.find("curves"); cs != s.end()) {
        if (!cs->is_array()) Fail(where + ".curves", "expected an array");
        for (size_t i = 0; i < cs->size(); ++i) {
            std::string wc = where + ".curves[" + std::to_string(i) + "]";
            const json& cj = (*cs)[i];
            OnlyFields(cj, wc, {"path", "property", "keys"});
            PropertyCurve c;
            c.path = json_check::StringMember(cj, "path", "", wc);
            c.property = PropertyOf(json_check::StringMember(cj, "property", "", wc), wc + ".property");
            // Presence is tested first because operator[] on a const json must not be given a
            // missing key. The null value used instead fails the array check below.
            const json& keys = cj.contains("keys") ? cj["keys"] : json();
            if (!keys.is_array() || keys.empty()) Fail(wc + ".keys", "expected at least one key");
            // Starts below zero so that a first key at 0 passes the order check.
            float last = -1;
            for (size_t n = 0; n < keys.size(); ++n) {
                std::string wk = wc + ".keys[" + std::to_string(n) + "]";
                OnlyFields(keys[n], wk, {"time", "value", "curve"});
                PropertyKey k;
                k.time = json_check::FloatMember(keys[n], "time", 0.f, wk);
                // Equal times are allowed and make a jump: with keys at 0, 0.5 and 0.5, sampling
                // at 0.5 gives the third key's value.
                if (k.time < 0 || k.time < last) Fail(wk + ".time", "keys must be in time order from 0");
                last = k.time;
                if (!keys[n].contains("value")) Fail(wk, "missing \"value\"");
                ValueOf(keys[n]["value"], c, k, wk + ".value");
                if (auto cv = keys[n].find("curve"); cv != keys[n].end()) {
                    // "linear" leaves the flag alone, so an active key stays stepped.
                    if (*cv == "stepped") k.stepped = true;
                    else if (*cv != "linear") Fail(wk + ".curve", "expected \"linear\" or \"stepped\"");
                }
                end = std::max(end, k.time);
                c.keys.push_back(k);
            }
            st.clip.curves.push_back(std::move(c));
        }
    }
    // An explicit length may differ from the last key: a longer one holds the final values before
    // the end or the next loop, a shorter one cuts the later keys off.
    st.clip.length = json_check::FloatMember(s, "length", end, where);
    if (st.clip.length < 0) Fail(where + ".length", "negative length");
    return st;
}

}  // namespace

void PropertyCurve::Sample(float t, float out[4]) const {
    // Finds the last key at or before t. Before the first key i stays 0 and f stays 0, which gives
    // the first key's value.
    size_t i = 0;
    while (i + 1 < keys.size() && keys[i + 1].time <= t) ++i;
    const PropertyKey& a = keys[i];
    float f = 0;
    // Keys at 1 s and 3 s with values 10 and 20 give f = 0.5 and a result of 15 at 2 s.
    if (i + 1 < keys.size() && !a.stepped && t > a.time) {
        float span = keys[i + 1].time - a.time;
        f = span > 0 ? std::min(1.f, (t - a.time) / span) : 1.f;
    }
    // The f == 0 test also protects the last key, where keys[i + 1] does not exist.
    for (int n = 0; n < 4; ++n) out[n] = f == 0 ? a.v[n] : a.v[n] + (keys[i + 1].v[n] - a.v[n]) * f;
}

// Returns the first match or -1. The parser also uses it on the partly filled list to detect
// duplicates and resolve names.
int AnimatorControllerData::FindState(std::string_view name) const {
    for (size_t i = 0; i < states.size(); ++i) if (states[i].name == name) return static_cast<int>(i);
    return -1;
}
int AnimatorControllerData::FindState(int32_t hash) const {
    for (size_t i = 0; i < states.size(); ++i) if (states[i].hash == hash) return static_cast<int>(i);
    return -1;
}

std::shared_ptr<const AnimatorControllerData> ParseAnimatorJson(std::string_view text, const std::string& path,
                                                                std::string* error) {
    auto d = std::make_shared<AnimatorControllerData>();
    d->path = path;
    try {
        // The last two arguments make syntax errors throw, so they reach the catch below, and make
        // comments in the file an error.
        json root = json::parse(text.begin(), text.end(), nullptr, true, false);
        OnlyFields(root, "file", {"states", "defaultState", "parameters", "transitions"});
        const json& states = root.contains("states") ? root["states"] : json();
        if (!states.is_array() || states.empty()) Fail("states", "at least one state is required");
        for (size_t i = 0; i < states.size(); ++i) {
            auto st = StateOf(states[i], "states[" + std::to_string(i) + "]");
            // Tested before the push, or the state would find itself.
            if (d->FindState(st.name) >= 0) Fail("states[" + std::to_string(i) + "].name", "duplicate state \"" + st.name + "\"");
            d->states.push_back(std::move(st));
        }
        // Parameters are read before transitions, which may name only declared ones.
        if (auto p = root.find("parameters"); p != root.end()) {
            if (!p->is_object()) Fail("parameters", "expected an object of integer defaults");
            for (auto it = p->begin(); it != p->end(); ++it) {
                d->parameters[it.key()] = json_check::Int(*it, "parameters." + it.key());
            }
        }
        if (auto ds = root.find("defaultState"); ds != root.end()) {
            // A value that is not a string becomes -1 and fails like an unknown name. Without the
            // field, index 0 stands, which exists because states cannot be empty.
            d->defaultState = ds->is_string() ? d->FindState(ds->get<std::string>()) : -1;
            if (d->defaultState < 0) Fail("defaultState", "not a state name");
        }
        if (auto ts = root.find("transitions"); ts != root.end()) {
            if (!ts->is_array()) Fail("transitions", "expected an array");
            for (size_t i = 0; i < ts->size(); ++i) {
                std::string w = "transitions[" + std::to_string(i) + "]";
                const json& t = (*ts)[i];
                OnlyFields(t, w, {"parameter", "equals", "to"});
                AnimatorTransition tr;
                tr.parameter = json_check::StringMember(t, "parameter", "", w);
                if (!d->parameters.count(tr.parameter)) Fail(w + ".parameter", "not a declared parameter");
                tr.equals = json_check::IntMember(t, "equals", 0, w);
                // Stored as an index, which stays right because states no longer changes after its
                // loop.
                tr.to = d->FindState(json_check::StringMember(t, "to", "", w));
                if (tr.to < 0) Fail(w + ".to", "not a state name");
                d->transitions.push_back(tr);
            }
        }
    } catch (const std::exception& e) {
        if (error) *error = "animator \"" + path + "\": " + e.what();
        return nullptr;
    }
    return d;
}

std::shared_ptr<const AnimatorControllerData> LoadAnimatorController(const std::string& path) {
    static std::mutex m;
    static std::unordered_map<std::string, std::shared_ptr<const AnimatorControllerData>> cache;
    // Held through reading and parsing, so two threads asking for the same path cannot both load
    // it.
    std::lock_guard lock(m);
    if (auto it = cache.find(path); it != cache.end()) return it->second;
    std::string text, error;
    std::shared_ptr<const AnimatorControllerData> d;
    if (!ReadAssetText(path + ".json", text)) error = "animator \"" + path + "\": file not found";
    else d = ParseAnimatorJson(text, path, &error);
    if (!d) log::Error(error);
    // Failures are cached as null too: later calls return at the lookup without reading or logging
    // again, and a file added afterwards is not noticed while the program runs.
    cache[path] = d;
    return d;
}

}  // namespace eng::anim
