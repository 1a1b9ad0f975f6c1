// Instance ids and life tokens.
#include "engine/core/Object.h"

namespace eng {
namespace {
uint64_t gNextId = 1;
}

Object::Object() : life_(std::make_shared<LifeState>()), id_(gNextId++) {}
Object::~Object() { life_->alive = false; }

}  // namespace eng
