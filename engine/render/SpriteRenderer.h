#pragma once

#include "engine/core/Component.h"

#include <glm/glm.hpp>
#include <memory>

namespace engine::render {

class Texture;

/// A flat picture in the world, facing along the object's -z, tinted by `color`.
class SpriteRenderer : public engine::core::Component {
public:
    std::shared_ptr<Texture> sprite;
    glm::vec4 color{1.0f};
};

} // namespace engine::render
