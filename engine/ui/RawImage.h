#pragma once

#include "engine/ui/Graphic.h"

#include <glm/glm.hpp>
#include <memory>

namespace engine::render {
class Texture;
}

namespace engine::ui {

/// A UI rectangle that shows a texture stretched over it (video frames, camera pictures).
class RawImage : public Graphic {
public:
    std::shared_ptr<engine::render::Texture> texture;
    /// The part of the texture shown (u0, v0, u1, v1), v = 0 at its bottom row.
    glm::vec4 uvRect{0.0f, 0.0f, 1.0f, 1.0f};
};

} // namespace engine::ui
