#pragma once

#include "engine/ui/Graphic.h"

#include <glm/glm.hpp>

#include <memory>

namespace engine::render {
class Texture;
}

namespace engine::ui {

/// A UI rectangle filled with a colour or with a sprite: a texture (tinted by `color`) or a part of one.
class Image : public Graphic {
public:
    /// The sprite's picture; nullptr fills the rectangle with plain `color`.
    std::shared_ptr<engine::render::Texture> texture;
    /// The part of the texture shown (u0, v0, u1, v1), v = 0 at its bottom row (a sprite in an atlas).
    glm::vec4 uvRect{0.0f, 0.0f, 1.0f, 1.0f};
};

} // namespace engine::ui
