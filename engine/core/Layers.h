// Layer names (0-31) and tags. The table starts with the engine's built-in layers; the game adds
// its own names at start-up (or from assets/Settings/Layers.json through the assets module).
#pragma once
#include <cstdint>
#include <initializer_list>
#include <string>
#include <string_view>

namespace eng::LayerMask {

// -1 when the name is unknown.
int NameToLayer(std::string_view name);
std::string LayerToName(int layer);
void SetLayerName(int layer, std::string name);
// Bit mask of the named layers; unknown names are skipped.
uint32_t GetMask(std::initializer_list<std::string_view> names);
constexpr uint32_t Bit(int layer) { return layer >= 0 && layer < 32 ? (1u << layer) : 0u; }
constexpr uint32_t kEverything = 0xffffffffu;

}  // namespace eng::LayerMask
