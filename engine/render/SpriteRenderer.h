#pragma once

#include "engine/core/Component.h"

#include <glm/glm.hpp>
#include <memory>
#include <vector>

namespace engine::render {

class Texture;

/// A flat picture in the world, facing along the object's -z, tinted by `color`, centred on the object and
/// alpha blended; seen from both sides.
class SpriteRenderer : public engine::core::Component {
public:
    SpriteRenderer() = default;
    SpriteRenderer(const SpriteRenderer& other) = default;
    ~SpriteRenderer() override;

    std::shared_ptr<Texture> sprite;
    glm::vec4 color{1.0f};
    /// Texture pixels per metre of the picture's size in the world (> 0).
    float pixelsPerUnit = 100.0f;

    /// Enabled sprites on active objects, in the order they were enabled.
    static const std::vector<SpriteRenderer*>& All();

protected:
    void OnEnable() override;
    void OnDisable() override;
};

} // namespace engine::render
