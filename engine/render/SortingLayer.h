// Sorting layers: named bands drawn back to front in table order, before sorting order.
#pragma once
#include <string>
#include <string_view>
#include <vector>

namespace eng::SortingLayer {

// "Default", "Background", "Map", "Character", "Effect", "Foreground", "UI", back to front.
const std::vector<std::string>& Names();
// Position in the table; an unknown name draws as "Default" (warned once per name).
int ValueOf(std::string_view name);

}  // namespace eng::SortingLayer
