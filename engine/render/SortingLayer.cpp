// The sorting-layer table.
#include "engine/render/SortingLayer.h"

#include <set>

#include "engine/core/Log.h"

namespace eng::SortingLayer {

const std::vector<std::string>& Names() {
    // A name's index here is its layer value: "Map" gives 2, so inserting or moving a name shifts
    // the value of those after it.
    static const std::vector<std::string> names = {"Default", "Background", "Map", "Character",
                                                   "Effect",  "Foreground", "UI"};
    return names;
}

int ValueOf(std::string_view name) {
    const auto& n = Names();
    for (size_t i = 0; i < n.size(); ++i)
        if (n[i] == name) return int(i);
    static std::set<std::string, std::less<>> warned;
    if (warned.insert(std::string(name)).second) log::Warning("render: unknown sorting layer \"", name, "\"");
    // 0 is the index of "Default", which therefore has to stay first.
    return 0;
}

}  // namespace eng::SortingLayer
