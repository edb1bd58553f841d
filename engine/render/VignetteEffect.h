#pragma once

#include "engine/core/Component.h"

#include <memory>

namespace engine::render {

class Material;

/// A camera post effect that darkens the picture's edges through the built-in "Hidden/Vignette" shader.
class VignetteEffect : public engine::core::Component {
public:
    VignetteEffect();
    VignetteEffect(const VignetteEffect& other);

    /// Strength written to the material's "_VignettePower": 0 leaves the picture as it is, 2 blacks out the
    /// corners; kept within [0, 6].
    float power = 0.4f;
    std::shared_ptr<Material> material;

    void OnRenderImage(RenderTexture& source, RenderTexture* destination) override;
    bool HasRenderImage() const override { return true; }
};

} // namespace engine::render
