/*
 * Numbers objects from 1 and creates the life token that expires with them.
 */
#include "engine/core/Object.h"

namespace engine::core {
namespace {
unsigned long long nextInstanceId = 1;
}

Object::Object() : life_(std::make_shared<int>(0)), instanceId_(nextInstanceId++) {}
Object::~Object() = default;

} // namespace engine::core
