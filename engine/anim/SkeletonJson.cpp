// Skeleton file reader: strict about names and fields so content typos surface at load.
#include "engine/anim/SkeletonJson.h"

#include <algorithm>
#include <fstream>
#include <initializer_list>
#include <mutex>
#include <nlohmann/json.hpp>
#include <sstream>
#include <stdexcept>
#include <unordered_map>

#include "engine/anim/AssetFiles.h"
#include "engine/assets/JsonCheck.h"
#include "engine/core/Log.h"

namespace eng::anim {

namespace {

using json = nlohmann::json;

// Turns skeleton JSON text into read-only SkeletonData and shares the result per asset path.
// ParseSkeletonJson runs the section readers in a fixed order, because each one resolves names
// against what earlier ones put in the same SkeletonData: slots need bones, skins need slots,
// animations need all of these and the events. The readers carry a `where` path down, and the
// first problem throws through Fail, so that the catch in ParseSkeletonJson makes one message of
// it and no partial skeleton gets out. LoadSkeletonData puts a mutex-guarded cache in front, which
// keeps failures as well as successes.
struct ContentError : std::runtime_error {
    using std::runtime_error::runtime_error;
};

[[noreturn]] void Fail(const std::string& where, const std::string& what) {
    throw ContentError(where + ": " + what);
}

// Also serves as the object check for its callers, which go on to use find() without testing the
// type again. Names must match exactly, so "scalex" is an error and not a silently default scale.
void OnlyFields(const json& j, const std::string& where, std::initializer_list<const char*> allowed) {
    if (!j.is_object()) Fail(where, "expected an object");
    for (auto it = j.begin(); it != j.end(); ++it) {
        bool ok = std::any_of(allowed.begin(), allowed.end(), [&](const char* a) { return it.key() == a; });
        if (!ok) Fail(where, "unknown field \"" + it.key() + "\"");
    }
}

float Num(const json& j, const char* key, float def, const std::string& where) {
    auto it = j.find(key);
    if (it == j.end()) return def;
    return json_check::Float(*it, where + "." + key);
}

// An optional string that is absent comes back as "", so callers treat missing and empty alike: no
// parent, no setup attachment, the region type.
std::string Str(const json& j, const char* key, const std::string& where, bool required = false) {
    auto it = j.find(key);
    if (it == j.end()) {
        if (required) Fail(where, std::string("missing \"") + key + "\"");
        return {};
    }
    if (!it->is_string()) Fail(where + "." + key, "expected a string");
    return it->get<std::string>();
}

Color ColorOf(const json& j, const char* key, Color def, const std::string& where) {
    auto it = j.find(key);
    if (it == j.end()) return def;
    Color c;
    if (!it->is_string() || !Color::FromHex(it->get<std::string>().c_str(), c))
        Fail(where + "." + key, "expected a colour \"#rrggbb\" or \"#rrggbbaa\"");
    return c;
}

Curve CurveOf(const json& key, const std::string& where) {
    Curve c;
    auto it = key.find("curve");
    if (it == key.end()) return c;
    if (it->is_string()) {
        std::string s = it->get<std::string>();
        if (s == "linear")
            c.kind = Curve::Linear;
        else if (s == "stepped")
            c.kind = Curve::Stepped;
        else
            Fail(where + ".curve", "expected \"linear\", \"stepped\" or [cx1, cy1, cx2, cy2]");
        return c;
    }
    if (!it->is_array() || it->size() != 4 ||
        !std::all_of(it->begin(), it->end(), [](const json& v) { return v.is_number(); }))
        Fail(where + ".curve", "expected \"linear\", \"stepped\" or [cx1, cy1, cx2, cy2]");
    c.kind = Curve::Bezier;
    // Both control x values are held to 0..1, which keeps an easing curve from (0,0) to (1,1) from
    // turning back in time. The y values stay free and may overshoot: [1.2, -0.5, 0.3, 1.5]
    // becomes cx1 = 1, cy1 = -0.5, cx2 = 0.3, cy2 = 1.5.
    c.cx1 = std::clamp(json_check::Float((*it)[0], where + ".curve[0]"), 0.f, 1.f);
    c.cy1 = json_check::Float((*it)[1], where + ".curve[1]");
    c.cx2 = std::clamp(json_check::Float((*it)[2], where + ".curve[2]"), 0.f, 1.f);
    c.cy2 = json_check::Float((*it)[3], where + ".curve[3]");
    return c;
}

// Key lists: an array of objects with ascending, non-negative "time".
template <class Key, class Fn>
std::vector<Key> Keys(const json& list, const std::string& where, Fn&& read) {
    if (!list.is_array()) Fail(where, "expected an array of keys");
    std::vector<Key> keys;
    // Starts below any accepted time, so the first key may sit at 0. Equal times pass: 0, 0.5, 0.5
    // is accepted, while 0, 0.5, 0.2 fails at [2].time. An omitted time counts as 0 and so fails
    // after a later one.
    float last = -1;
    for (size_t i = 0; i < list.size(); ++i) {
        std::string w = where + "[" + std::to_string(i) + "]";
        const json& k = list[i];
        if (!k.is_object()) Fail(w, "expected an object");
        Key key;
        key.time = Num(k, "time", 0, w);
        if (key.time < 0) Fail(w + ".time", "negative time");
        if (key.time < last) Fail(w + ".time", "keys out of time order");
        last = key.time;
        read(k, w, key);
        keys.push_back(std::move(key));
    }
    return keys;
}

AttachmentData AttachmentOf(const std::string& name, const json& j, const std::string& where) {
    OnlyFields(j, where,
               {"type", "sprite", "x", "y", "rotation", "scaleX", "scaleY", "width", "height", "length",
                "radius", "color"});
    AttachmentData a;
    a.name = name;
    std::string type = Str(j, "type", where);
    if (type.empty() || type == "region")
        a.type = AttachmentType::Region;
    else if (type == "capsule")
        a.type = AttachmentType::Capsule;
    else if (type == "disc")
        a.type = AttachmentType::Disc;
    else
        Fail(where + ".type", "unknown attachment type \"" + type + "\"");
    a.sprite = Str(j, "sprite", where);
    a.x = Num(j, "x", 0, where);
    a.y = Num(j, "y", 0, where);
    a.rotation = Num(j, "rotation", 0, where);
    a.scaleX = Num(j, "scaleX", 1, where);
    a.scaleY = Num(j, "scaleY", 1, where);
    a.width = Num(j, "width", 0, where);
    a.height = Num(j, "height", 0, where);
    a.length = Num(j, "length", 0, where);
    a.radius = Num(j, "radius", 0, where);
    a.color = ColorOf(j, "color", Color::white(), where);
    // These checks wait until the fields are read, because which sizes matter depends on the type.
    // Fields meant for another type are accepted and stored, and a region's width and height may
    // stay 0. Only the sprite's name is tested here, not whether such a sprite exists.
    if (a.type == AttachmentType::Region && a.sprite.empty()) Fail(where, "a region needs \"sprite\"");
    if (a.type == AttachmentType::Capsule && (a.width <= 0 || a.length < 0))
        Fail(where, "a capsule needs \"width\" > 0 and \"length\" >= 0");
    if (a.type == AttachmentType::Disc && a.radius <= 0) Fail(where, "a disc needs \"radius\" > 0");
    return a;
}

// List order is index order. A parent is looked up among the bones already pushed, so its index is
// lower than the child's: with hip then spine, spine gets parent 0, whereas spine listed first, or
// a bone naming itself, fails. That rules out cycles and lets a pass in list order meet each
// parent before its children.
void ReadBones(SkeletonData& d, const json& root) {
    auto it = root.find("bones");
    if (it == root.end() || !it->is_array() || it->empty()) Fail("bones", "at least one bone is required");
    for (size_t i = 0; i < it->size(); ++i) {
        const json& b = (*it)[i];
        std::string w = "bones[" + std::to_string(i) + "]";
        OnlyFields(b, w, {"name", "parent", "x", "y", "rotation", "scaleX", "scaleY", "length"});
        BoneData bone;
        bone.name = Str(b, "name", w, true);
        bone.index = static_cast<int>(i);
        if (d.FindBone(bone.name) >= 0) Fail(w + ".name", "duplicate bone \"" + bone.name + "\"");
        std::string parent = Str(b, "parent", w);
        if (!parent.empty()) {
            bone.parent = d.FindBone(parent);
            if (bone.parent < 0) Fail(w + ".parent", "\"" + parent + "\" is not a bone listed before it");
        }
        bone.x = Num(b, "x", 0, w);
        bone.y = Num(b, "y", 0, w);
        bone.rotation = Num(b, "rotation", 0, w);
        bone.scaleX = Num(b, "scaleX", 1, w);
        bone.scaleY = Num(b, "scaleY", 1, w);
        bone.length = Num(b, "length", 0, w);
        d.bones.push_back(bone);
    }
}

// Slots are optional, and several may share a bone. The setup attachment is only stored here,
// since the skins that hold it are not read yet; ReadSkins checks it at its end.
void ReadSlots(SkeletonData& d, const json& root) {
    auto it = root.find("slots");
    if (it == root.end()) return;
    if (!it->is_array()) Fail("slots", "expected an array");
    for (size_t i = 0; i < it->size(); ++i) {
        const json& s = (*it)[i];
        std::string w = "slots[" + std::to_string(i) + "]";
        OnlyFields(s, w, {"name", "bone", "color", "attachment"});
        SlotData slot;
        slot.name = Str(s, "name", w, true);
        slot.index = static_cast<int>(i);
        if (d.FindSlot(slot.name) >= 0) Fail(w + ".name", "duplicate slot \"" + slot.name + "\"");
        std::string bone = Str(s, "bone", w, true);
        slot.bone = d.FindBone(bone);
        if (slot.bone < 0) Fail(w + ".bone", "unknown bone \"" + bone + "\"");
        slot.color = ColorOf(s, "color", Color::white(), w);
        slot.attachment = Str(s, "attachment", w);
        d.slots.push_back(slot);
    }
}

void ReadSkins(SkeletonData& d, const json& root) {
    // Goes in first whether or not the file lists skins, so skins[0] is the default skin for the
    // check at the end.
    d.skins.push_back(SkinData{"default", {}, {}, {}});
    auto it = root.find("skins");
    if (it != root.end() && !it->is_array()) Fail("skins", "expected an array");
    for (size_t i = 0; it != root.end() && i < it->size(); ++i) {
        const json& s = (*it)[i];
        std::string w = "skins[" + std::to_string(i) + "]";
        OnlyFields(s, w, {"name", "attachments", "colors", "outline"});
        std::string name = Str(s, "name", w, true);
        SkinData* skin = nullptr;
        // An entry named "default" fills the skin made above, but only as the first in the list.
        // Further down, FindSkin finds skins[0] and the entry is refused as a duplicate.
        if (name == "default" && d.skins[0].attachments.empty() && d.skins[0].colors.empty() && i == 0) {
            skin = &d.skins[0];
        } else {
            if (d.FindSkin(name)) Fail(w + ".name", "duplicate skin \"" + name + "\"");
            d.skins.push_back(SkinData{name, {}, {}, {}});
            // Taken after the push, which may move the vector's elements. The pointer holds for
            // the rest of this pass, as no skin is added until the next one.
            skin = &d.skins.back();
        }
        if (auto a = s.find("attachments"); a != s.end()) {
            if (!a->is_object()) Fail(w + ".attachments", "expected an object of slots");
            for (auto sl = a->begin(); sl != a->end(); ++sl) {
                std::string ws = w + ".attachments." + sl.key();
                int slot = d.FindSlot(sl.key());
                if (slot < 0) Fail(ws, "unknown slot");
                if (!sl->is_object()) Fail(ws, "expected an object of attachments");
                for (auto at = sl->begin(); at != sl->end(); ++at)
                    skin->attachments[slot][at.key()] = AttachmentOf(at.key(), *at, ws + "." + at.key());
            }
        }
        // An outline left out keeps OutlineData's defaults, while one that is present sets all
        // four fields: {"inkWidth": 2} gives opaque black ink of width 2 and a fully transparent
        // rim of width 0.
        if (auto o = s.find("outline"); o != s.end()) {
            std::string wo = w + ".outline";
            OnlyFields(*o, wo, {"ink", "inkWidth", "rim", "rimWidth"});
            OutlineData& out = skin->outline;
            out.ink = ColorOf(*o, "ink", Color(0, 0, 0, 1), wo);
            out.inkWidth = Num(*o, "inkWidth", 0, wo);
            out.rim = ColorOf(*o, "rim", Color(0, 0, 0, 0), wo);
            out.rimWidth = Num(*o, "rimWidth", 0, wo);
            if (out.inkWidth < 0 || out.rimWidth < 0) Fail(wo, "negative width");
        }
        if (auto c = s.find("colors"); c != s.end()) {
            if (!c->is_object()) Fail(w + ".colors", "expected an object of slot colours");
            for (auto sl = c->begin(); sl != c->end(); ++sl) {
                int slot = d.FindSlot(sl.key());
                if (slot < 0) Fail(w + ".colors." + sl.key(), "unknown slot");
                skin->colors[slot] = ColorOf(*c, sl.key().c_str(), Color::white(), w + ".colors");
            }
        }
    }
    // Runs once all skins are read, and also when the file has none. A slot's setup attachment
    // must be in the default skin itself; having it only in another skin is an error.
    for (const auto& slot : d.slots)
        if (!slot.attachment.empty() && !d.skins[0].Find(slot.index, slot.attachment))
            Fail("slots." + slot.name + ".attachment",
                 "\"" + slot.attachment + "\" is not in the default skin");
}

// nlohmann::json keeps object keys sorted, so events are stored by name and not in file order:
// "step" then "hit" in the file gives hit index 0 and step index 1. The keys built in AnimationOf
// refer to these indices.
void ReadEvents(SkeletonData& d, const json& root) {
    auto it = root.find("events");
    if (it == root.end()) return;
    if (!it->is_object()) Fail("events", "expected an object of event definitions");
    for (auto e = it->begin(); e != it->end(); ++e) {
        std::string w = "events." + e.key();
        OnlyFields(*e, w, {"int", "float", "string"});
        EventData ev;
        ev.name = e.key();
        if (auto v = e->find("int"); v != e->end()) {
            ev.intValue = json_check::Int(*v, w + ".int");
        }
        ev.floatValue = Num(*e, "float", 0, w);
        ev.stringValue = Str(*e, "string", w);
        d.events.push_back(ev);
    }
}

// Looser than the setup check in ReadSkins: an animation may name an attachment that only some
// skins supply, and it is refused only if no skin has it for this slot.
bool AttachmentInAnySkin(const SkeletonData& d, int slot, const std::string& name) {
    return std::any_of(d.skins.begin(), d.skins.end(), [&](const SkinData& s) { return s.Find(slot, name); });
}

AnimationData AnimationOf(const SkeletonData& d, const std::string& name, const json& j) {
    std::string w = "animations." + name;
    OnlyFields(j, w, {"duration", "bones", "slots", "events"});
    AnimationData a;
    a.name = name;
    float end = 0;
    auto track = [&end](float t) { end = std::max(end, t); };
    if (auto bs = j.find("bones"); bs != j.end()) {
        if (!bs->is_object()) Fail(w + ".bones", "expected an object of bones");
        for (auto b = bs->begin(); b != bs->end(); ++b) {
            std::string wb = w + ".bones." + b.key();
            BoneTimeline tl;
            tl.bone = d.FindBone(b.key());
            if (tl.bone < 0) Fail(wb, "unknown bone");
            OnlyFields(*b, wb, {"rotate", "translate", "scale"});
            if (auto r = b->find("rotate"); r != b->end())
                tl.rotate = Keys<FloatKey>(*r, wb + ".rotate",
                                           [&](const json& k, const std::string& wk, FloatKey& key) {
                                               OnlyFields(k, wk, {"time", "angle", "curve"});
                                               key.value = Num(k, "angle", 0, wk);
                                               key.curve = CurveOf(k, wk);
                                               track(key.time);
                                           });
            for (const char* kind : {"translate", "scale"}) {
                auto t = b->find(kind);
                if (t == b->end()) continue;
                // A component left out of a key takes the neutral value: a scale key with only x =
                // 1.5 gets y = 1, a translate key would get 0. `def` also picks the destination
                // below, so the two defaults must stay different.
                float def = std::string(kind) == "scale" ? 1.f : 0.f;
                auto keys = Keys<Vec2Key>(*t, wb + "." + kind,
                                          [&](const json& k, const std::string& wk, Vec2Key& key) {
                                              OnlyFields(k, wk, {"time", "x", "y", "curve"});
                                              key.x = Num(k, "x", def, wk);
                                              key.y = Num(k, "y", def, wk);
                                              key.curve = CurveOf(k, wk);
                                              track(key.time);
                                          });
                (def == 1.f ? tl.scale : tl.translate) = std::move(keys);
            }
            a.bones.push_back(std::move(tl));
        }
    }
    if (auto ss = j.find("slots"); ss != j.end()) {
        if (!ss->is_object()) Fail(w + ".slots", "expected an object of slots");
        for (auto s = ss->begin(); s != ss->end(); ++s) {
            std::string ws = w + ".slots." + s.key();
            SlotTimeline tl;
            tl.slot = d.FindSlot(s.key());
            if (tl.slot < 0) Fail(ws, "unknown slot");
            OnlyFields(*s, ws, {"attachment", "color"});
            if (auto at = s->find("attachment"); at != s->end())
                tl.attachment = Keys<AttachmentKey>(
                    *at, ws + ".attachment", [&](const json& k, const std::string& wk, AttachmentKey& key) {
                        OnlyFields(k, wk, {"time", "name"});
                        key.name = Str(k, "name", wk);
                        // An empty or missing name skips this lookup and is stored as "".
                        if (!key.name.empty() && !AttachmentInAnySkin(d, tl.slot, key.name))
                            Fail(wk + ".name", "\"" + key.name + "\" is in no skin of this slot");
                        track(key.time);
                    });
            if (auto c = s->find("color"); c != s->end())
                tl.color = Keys<ColorKey>(*c, ws + ".color",
                                          [&](const json& k, const std::string& wk, ColorKey& key) {
                                              OnlyFields(k, wk, {"time", "color", "curve"});
                                              key.color = ColorOf(k, "color", Color::white(), wk);
                                              key.curve = CurveOf(k, wk);
                                              track(key.time);
                                          });
            a.slots.push_back(std::move(tl));
        }
    }
    if (auto es = j.find("events"); es != j.end()) {
        a.events =
            Keys<EventKey>(*es, w + ".events", [&](const json& k, const std::string& wk, EventKey& key) {
                OnlyFields(k, wk, {"time", "name"});
                std::string ev = Str(k, "name", wk, true);
                const EventData* def = d.FindEvent(ev);
                if (!def) Fail(wk + ".name", "event \"" + ev + "\" is not defined in \"events\"");
                // The event's position in d.events, taken from the pointer FindEvent returned. The
                // index stays right if the vector's storage moves, but events must not be removed
                // or reordered once animations are read.
                key.event = static_cast<int>(def - d.events.data());
                track(key.time);
            });
    }
    // Read last, when the key callbacks have raised `end` to the latest key time. With a last
    // rotate key at 0.8 and an event at 1.2 the duration is 1.2; an explicit value wins, even one
    // shorter than the keys, and no keys at all gives 0.
    a.duration = Num(j, "duration", end, w);
    if (a.duration < 0) Fail(w + ".duration", "negative duration");
    return a;
}

}  // namespace

// Works without the cache or its lock. Content errors and JSON syntax errors end in the same
// catch, and the half-filled data is freed with its shared_ptr.
std::shared_ptr<const SkeletonData> ParseSkeletonJson(std::string_view text, const std::string& path,
                                                      std::string* error) {
    auto data = std::make_shared<SkeletonData>();
    data->path = path;
    try {
        // The last two arguments make syntax errors throw and make comments in the file a syntax
        // error.
        json root = json::parse(text.begin(), text.end(), nullptr, true, false);
        OnlyFields(root, "file", {"bones", "slots", "skins", "events", "animations"});
        ReadBones(*data, root);
        ReadSlots(*data, root);
        ReadSkins(*data, root);
        ReadEvents(*data, root);
        if (auto an = root.find("animations"); an != root.end()) {
            if (!an->is_object()) Fail("animations", "expected an object of animations");
            for (auto a = an->begin(); a != an->end(); ++a)
                data->animations.push_back(AnimationOf(*data, a.key(), *a));
        }
    } catch (const std::exception& e) {
        if (error) *error = "skeleton \"" + path + "\": " + e.what();
        return nullptr;
    }
    return data;
}

namespace {
std::mutex gCacheMutex;
std::unordered_map<std::string, std::shared_ptr<const SkeletonData>>& Cache() {
    static std::unordered_map<std::string, std::shared_ptr<const SkeletonData>> cache;
    return cache;
}
}  // namespace

// The lock is held through the read and the parse, so two threads asking for one path load it
// once, and a request for another path waits meanwhile.
std::shared_ptr<const SkeletonData> LoadSkeletonData(const std::string& path) {
    std::lock_guard lock(gCacheMutex);
    auto& cache = Cache();
    // A hit may hold nullptr: a path that failed stays failed, with no new read, until
    // ClearSkeletonCache.
    if (auto it = cache.find(path); it != cache.end()) return it->second;
    std::string text, error;
    std::shared_ptr<const SkeletonData> data;
    if (!ReadAssetText(path + ".json", text))
        error = "skeleton \"" + path + "\": file not found";
    else
        data = ParseSkeletonJson(text, path, &error);
    if (!data) log::Error(error);
    cache[path] = data;  // a bad file is reported once, not every frame
    return data;
}

// Drops only the cache's own references: skeleton data already handed out lives on for its
// holders, and the next load of a path reads the file again and returns a different object.
void ClearSkeletonCache() {
    std::lock_guard lock(gCacheMutex);
    Cache().clear();
}

}  // namespace eng::anim
