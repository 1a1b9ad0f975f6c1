// The registry of render components.
#include "engine/render/RenderComponent.h"

#include <algorithm>

namespace eng {
namespace {
// Keeps live render components in creation order: the base constructor appends, the destructor
// erases without reordering. The function-local static exists before the first component
// registers, even during static initialisation.
std::vector<RenderComponent*>& List() {
    static std::vector<RenderComponent*> list;
    return list;
}
uint64_t gSerial = 0;
}  // namespace

RenderComponent::RenderComponent() : serial_(++gSerial) { List().push_back(this); }

RenderComponent::~RenderComponent() {
    auto& l = List();
    l.erase(std::remove(l.begin(), l.end(), this), l.end());
}

const std::vector<RenderComponent*>& RenderComponent::All() { return List(); }

}  // namespace eng
