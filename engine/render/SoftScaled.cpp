// Resampled copies of textures for the software rasterizer, with a shared byte budget.
#include "engine/render/SoftScaled.h"

#include <algorithm>
#include <memory>
#include <mutex>

namespace eng::soft {

namespace {

constexpr size_t kBudget = size_t(64) << 20;    // all copies together
constexpr size_t kMaxTexels = size_t(1) << 20;  // one copy; a bigger picture is drawn as it is
constexpr size_t kSizesPerTexture = 48;         // sizes remembered per texture (a 9-slice panel uses nine)

struct Entry {
    ScaledKey key;
    uint64_t used = 0;
    bool made = false;
    size_t bytes = 0;
    Scaled copy;
};

class Copies;

// Every texture's copies, for the budget. Never destroyed: textures in static caches may be freed
// after it would be.
struct Registry {
    std::mutex mutex;
    std::vector<Copies*> all;
    size_t bytes = 0;
    uint64_t clock = 0;
};

Registry& Reg() {
    static Registry* r = new Registry;
    return *r;
}

class Copies final : public BackendTexture {
public:
    Copies() {
        std::lock_guard lock(Reg().mutex);
        Reg().all.push_back(this);
    }
    ~Copies() override {
        Registry& reg = Reg();
        std::lock_guard lock(reg.mutex);
        for (Entry& e : entries) reg.bytes -= e.bytes;
        reg.all.erase(std::find(reg.all.begin(), reg.all.end(), this));
    }
    uint64_t owner() const override { return 0; }
    std::vector<Entry> entries;
};

void Forget(Registry& reg, Entry& e) {
    reg.bytes -= e.bytes;
    e.bytes = 0;
    e.made = false;
    e.copy = Scaled{};
}

// Frees the least recently drawn copies (not `keep`) until `need` more bytes fit; false when
// they cannot.
bool MakeRoom(Registry& reg, size_t need, const Entry* keep) {
    while (reg.bytes + need > kBudget) {
        Entry* oldest = nullptr;
        for (Copies* c : reg.all)
            for (Entry& e : c->entries)
                if (e.made && &e != keep && (!oldest || e.used < oldest->used)) oldest = &e;
        if (!oldest) return false;
        Forget(reg, *oldest);
    }
    return true;
}

void FindSpans(Scaled& s, int w, int h) {
    s.rows.resize(size_t(h));
    for (int j = 0; j < h; ++j) {
        const uint32_t* row = s.texels + size_t(j) * size_t(s.stride);
        int first = 0, end = w;
        while (first < end && (row[first] >> 24) == 0) ++first;
        while (end > first && (row[end - 1] >> 24) == 0) --end;
        s.rows[size_t(j)] = {first, end};
    }
}

}  // namespace

const Scaled* FindScaled(const Texture& tex, const ScaledKey& key, const ScaledFill& fill) {
    if (key.w <= 0 || key.h <= 0 || size_t(key.w) * size_t(key.h) > kMaxTexels) return nullptr;
    auto* copies = static_cast<Copies*>(tex.rasterData());
    if (!copies) {
        auto made = std::make_unique<Copies>();
        copies = made.get();
        tex.SetRasterData(std::move(made));
    }
    Registry& reg = Reg();
    std::lock_guard lock(reg.mutex);
    const uint64_t now = ++reg.clock;
    for (Entry& e : copies->entries) {
        if (!(e.key == key)) continue;
        e.used = now;
        if (e.made) return &e.copy;
        const size_t bytes = size_t(key.w) * size_t(key.h) * 4 + size_t(key.h) * sizeof(Scaled::Span);
        if (!MakeRoom(reg, bytes, &e)) return nullptr;
        fill(e.copy);
        if (!e.copy.own.empty()) e.copy.texels = e.copy.own.data(), e.copy.stride = key.w;
        if (!e.copy.texels) return nullptr;
        FindSpans(e.copy, key.w, key.h);
        e.bytes = e.copy.own.size() * 4 + e.copy.rows.size() * sizeof(Scaled::Span);
        reg.bytes += e.bytes;
        e.made = true;
        return &e.copy;
    }
    // First sighting: remembered only, in place of the least recently drawn size.
    if (copies->entries.size() >= kSizesPerTexture) {
        auto oldest = std::min_element(copies->entries.begin(), copies->entries.end(),
                                       [](const Entry& a, const Entry& b) { return a.used < b.used; });
        Forget(reg, *oldest);
        *oldest = Entry{};
    } else {
        copies->entries.emplace_back();
    }
    Entry& fresh = *std::find_if(copies->entries.begin(), copies->entries.end(),
                                 [](const Entry& e) { return e.used == 0; });
    fresh.key = key;
    fresh.used = now;
    return nullptr;
}

const Scaled* PeekScaled(const Texture& tex, const ScaledKey& key) {
    auto* copies = static_cast<const Copies*>(tex.rasterData());
    if (!copies) return nullptr;
    std::lock_guard lock(Reg().mutex);
    for (const Entry& e : copies->entries)
        if (e.key == key) return e.made ? &e.copy : nullptr;
    return nullptr;
}

size_t ScaledBytes() {
    std::lock_guard lock(Reg().mutex);
    return Reg().bytes;
}

void DropScaled() {
    Registry& reg = Reg();
    std::lock_guard lock(reg.mutex);
    for (Copies* c : reg.all)
        for (Entry& e : c->entries) Forget(reg, e);
}

}  // namespace eng::soft
