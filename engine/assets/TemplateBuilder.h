// Builds object trees from template JSON and copies live trees (Instantiate). Internal to the
// engine: game code uses Resources::LoadTemplate and eng::Instantiate.
#pragma once
#include <string>

#include "engine/assets/Archive.h"

namespace eng {

class TemplateBuilder {
public:
    // A tree from JSON: template objects when asTemplate, else scene objects of `sceneHandle`,
    // held back from hooks (call World::Activate on the root when placed).
    static GameObject* Build(const Json& node, ArchiveContext& ctx, bool asTemplate, int sceneHandle,
                             Transform* parent, const std::string& where);
    // A copy of `src` with its serialised fields; references inside the tree point into the copy.
    static GameObject* Clone(const GameObject* src, bool asTemplate, int sceneHandle);

private:
    static Json WriteNode(const GameObject* g, ArchiveContext& ctx);
    static void IndexTree(const GameObject* g, ArchiveContext& ctx);
};

}  // namespace eng
