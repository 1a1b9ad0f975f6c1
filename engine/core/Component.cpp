// Component accessors that need the full GameObject.
#include "engine/core/Component.h"

#include "engine/core/GameObject.h"

namespace eng {

Transform* Component::transform() const { return go_->transform(); }
const std::string& Component::name() const { return go_->name(); }
const std::string& Component::tag() const { return go_->tag(); }
bool Component::CompareTag(std::string_view t) const { return go_->CompareTag(t); }

}  // namespace eng
