#pragma once

#include "engine/core/Component.h"

#include <glm/glm.hpp>
#include <memory>

namespace engine::render {
class Texture;
}

namespace engine::ui {

/// A UI rectangle that shows a texture stretched over it.
class RawImage : public engine::core::Component {
public:
    std::shared_ptr<engine::render::Texture> texture;
    glm::vec4 color{1.0f};
};

} // namespace engine::ui
