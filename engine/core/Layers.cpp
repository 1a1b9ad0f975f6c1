// The layer name table.
#include "engine/core/Layers.h"

#include <array>

namespace eng::LayerMask {
namespace {
// Every lookup and rename below goes through this one table, built on the first call, so a name
// set later shows in the next lookup or mask.
std::array<std::string, 32>& Names() {
    static std::array<std::string, 32> names = [] {
        std::array<std::string, 32> n;
        n[0] = "Default";
        n[1] = "TransparentFX";
        n[2] = "Ignore Raycast";
        n[4] = "Water";
        n[5] = "UI";
        return n;
    }();
    return names;
}
}  // namespace

int NameToLayer(std::string_view name) {
    // Unnamed slots hold empty strings, so without this an empty name would match the first of
    // them, slot 3 at start.
    if (name.empty()) return -1;
    auto& n = Names();
    for (int i = 0; i < 32; ++i)
        if (n[static_cast<size_t>(i)] == name) return i;
    return -1;
}

std::string LayerToName(int layer) {
    return layer >= 0 && layer < 32 ? Names()[static_cast<size_t>(layer)] : std::string();
}

void SetLayerName(int layer, std::string name) {
    if (layer >= 0 && layer < 32) Names()[static_cast<size_t>(layer)] = std::move(name);
}

uint32_t GetMask(std::initializer_list<std::string_view> names) {
    uint32_t m = 0;
    // An unknown name gives -1, which Bit turns into 0; "Water" and "UI" at 4 and 5 give 16 | 32 =
    // 48.
    for (auto n : names) m |= Bit(NameToLayer(n));
    return m;
}

}  // namespace eng::LayerMask
